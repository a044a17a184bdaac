// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TMusicPlayer: background music through FluidSynth with a General MIDI SoundFont from the
// system's packages. The synthesizer starts on first use; when it cannot start (no SoundFont,
// no audio output) the player reports no device for the rest of the run and never retries.

#include <functional>
#include <memory>

#include <QString>

#include "SoundFonts.h"

class TMusicPlayer {
  public:
    // renderToFile: play into that WAV file instead of the sound device (tests).
    explicit TMusicPlayer(const QString &renderToFile = {});
    virtual ~TMusicPlayer();
    TMusicPlayer(const TMusicPlayer &) = delete;
    TMusicPlayer &operator=(const TMusicPlayer &) = delete;

    // "A MIDI output device exists": the SoundFont loaded and the audio driver started.
    virtual bool DeviceExists();
    // Opens the file and starts it; false when it cannot be played (not a MIDI file, a
    // damaged one, no device).
    virtual bool Play(const QString &fileName);
    virtual bool Playing();
    virtual void Stop();

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Makes the window's player; tests put a player of their own here (null: the real one).
extern std::function<std::unique_ptr<TMusicPlayer>()> MusicPlayerFactory;
std::unique_ptr<TMusicPlayer> CreateMusicPlayer();
