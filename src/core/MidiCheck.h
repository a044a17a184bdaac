// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a Standard MIDI File has all its chunks: the synthesizer reads the tracks later, on
// its own thread, and would only then find a file cut short.

#include <QByteArray>
#include <QString>

// The most a music file may hold.
constexpr qint64 MaxMidiFileBytes = 16LL << 20;

// The header is there and the chunks it announces follow, none running past the end.
bool IsWholeMidiFile(const QByteArray &bytes);
// The same for a file: only a regular file of at most MaxMidiFileBytes that reads whole.
bool IsWholeMidiFile(const QString &fileName);
