// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background music's rotation: which of the 14 tracks of the program folder's "midi"
// folder plays next, run once a second by the window's timer. A track that could not be played
// is skipped for the rest of the run. Needs no window: the player is passed in.

#include <cstdint>

class TMusicPlayer;

class TMusicRotation {
  public:
    static constexpr int TrackCount = 14;

    // The first track, drawn at random from 0 to 13.
    void Start();
    // Starts MusicTrack when music is wanted, the device exists and nothing plays, then draws
    // the next one; stops the music when it is not wanted. A null player does nothing.
    void MusicHousekeeping(TMusicPlayer *player, bool musicOn);

    // Tracks that could not be played this run (bit n for track n).
    uint16_t FailedTracks() const { return FFailedTracks; }

    // The number of the next track to play, 0..13.
    uint8_t MusicTrack = 0;

  private:
    void drawNextTrack();

    uint16_t FFailedTracks = 0;
};
