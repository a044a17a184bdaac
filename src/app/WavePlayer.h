// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound effects' player. Qt's QSoundEffect closes its stream as soon as the last sample is
// handed over, so the last tenth of a second or so of every sound was never heard (a short
// click not at all); here the samples go to a QAudioSink of our own with silence after them.

#include <QString>

// Starts the PCM samples of a WAV file (8 or 16 bits, mono or stereo), cutting off the sound
// still playing. False when the file is not such a WAV file, or it has no samples.
bool PlayPcmWave(const QString &fileName);
