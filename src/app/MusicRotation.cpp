// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicRotation.h"

#include <random>

#include <QFileInfo>

#include "MusicPlayer.h"
#include "Paths.h"

void TMusicRotation::Start() {
    MusicTrack = uint8_t(std::uniform_int_distribution<int>(0, 13)(ProgramRandom()));
}

void TMusicRotation::drawNextTrack() {
    int choices[14], n = 0;
    for (int t = 0; t < 14; ++t)
        if (!(FFailedTracks & (1u << t)))
            choices[n++] = t;
    if (n > 0)
        MusicTrack =
            uint8_t(choices[std::uniform_int_distribution<int>(0, n - 1)(ProgramRandom())]);
}

void TMusicRotation::MusicHousekeeping(TMusicPlayer *MusicPlayer, bool MusicOn) {
    if (!MusicPlayer)
        return;
    constexpr uint16_t allTracks = (1u << 14) - 1;
    // MusicOn comes first: the synthesizer is not started for a player who wants no music.
    if (MusicOn && FFailedTracks != allTracks && MusicPlayer->DeviceExists() &&
        !MusicPlayer->Playing()) {
        const QString file = ProgramPath(QStringLiteral("\\midi\\%1.mid").arg(MusicTrack));
        if (!QFileInfo(file).isFile())
            return; // the same track is tried again at the next tick
        if (MusicPlayer->Play(file)) {
            MusicTrack = uint8_t(std::uniform_int_distribution<int>(0, 13)(ProgramRandom()));
            if (FFailedTracks & (1u << MusicTrack))
                drawNextTrack();
        } else {
            // A file that cannot be played is skipped, never retried every second.
            FFailedTracks |= uint16_t(1u << MusicTrack);
            drawNextTrack();
        }
    } else if (!MusicOn && MusicPlayer->Playing()) {
        MusicPlayer->Stop();
    }
}
