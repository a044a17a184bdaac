// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the system's packages put a General MIDI SoundFont, in the order they are tried. The
// music player plays with the first one found, and the settings offer music only when there is
// one.

#include <QString>
#include <QStringList>

QStringList GeneralMidiSoundFontPaths();
// The first readable SoundFont of the list, empty when none is installed.
QString GeneralMidiSoundFont();
