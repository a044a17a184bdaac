// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundFonts.h"

#include <QFileInfo>

QStringList GeneralMidiSoundFontPaths() {
    return {QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
            QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
            QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2"),
            QStringLiteral("/usr/share/soundfonts/default.sf2")};
}

QString GeneralMidiSoundFont() {
    for (const QString &p : GeneralMidiSoundFontPaths())
        if (QFileInfo(p).isReadable())
            return p;
    return {};
}
