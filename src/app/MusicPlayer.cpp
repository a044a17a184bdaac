// SPDX-License-Identifier: GPL-3.0-or-later
#include "MusicPlayer.h"
#include "MidiCheck.h"

#include <QFile>
#include <QFileInfo>

#ifdef MOZAIKA_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

std::function<std::unique_ptr<TMusicPlayer>()> MusicPlayerFactory;

std::unique_ptr<TMusicPlayer> CreateMusicPlayer() {
    if (MusicPlayerFactory)
        return MusicPlayerFactory();
    return std::make_unique<TMusicPlayer>();
}

#ifdef MOZAIKA_HAVE_FLUIDSYNTH

// The program keeps no log: FluidSynth's own messages are not wanted on the terminal.
static void quietLog(int, const char *, void *) {}

struct TMusicPlayer::Private {
    QString renderFile;
    bool tried = false;
    bool usable = false;
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_audio_driver_t *driver = nullptr;
    fluid_player_t *player = nullptr;

    // The audio thread drives the player: it goes first, so no player is ever freed under it.
    void stopPlayback() {
        if (driver) {
            delete_fluid_audio_driver(driver);
            driver = nullptr;
        }
        if (player) {
            delete_fluid_player(player);
            player = nullptr;
        }
        if (synth)
            fluid_synth_system_reset(synth);
    }
    bool startDriver() {
        driver = new_fluid_audio_driver(settings, synth);
        if (driver || !renderFile.isEmpty())
            return driver != nullptr;
        char *first = nullptr;
        fluid_settings_dupstr(settings, "audio.driver", &first);
        const QByteArray tried(first ? first : "");
        fluid_free(first);
        // The build's default failed: the desktop's sound servers, then the bare device.
        for (const char *name : {"pulseaudio", "pipewire", "alsa", "sdl2"}) {
            if (tried == name || fluid_settings_setstr(settings, "audio.driver", name) != FLUID_OK)
                continue;
            driver = new_fluid_audio_driver(settings, synth);
            if (driver)
                break;
        }
        return driver != nullptr;
    }
    void start() {
        tried = true;
        const QString font = GeneralMidiSoundFont();
        if (font.isEmpty())
            return;
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, quietLog, nullptr);
        settings = new_fluid_settings();
        if (!settings)
            return;
        // Samples load when a track first needs them: the whole SoundFont would cost over
        // a hundred megabytes of memory.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        if (!renderFile.isEmpty()) {
            fluid_settings_setstr(settings, "audio.driver", "file");
            fluid_settings_setstr(settings, "audio.file.name",
                                  QFile::encodeName(renderFile).constData());
        }
        synth = new_fluid_synth(settings);
        if (!synth ||
            fluid_synth_sfload(synth, font.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
            stopAll();
            return;
        }
        usable = startDriver();
        if (!usable)
            stopAll();
    }
    void stopAll() {
        stopPlayback();
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
        synth = nullptr;
        settings = nullptr;
    }
};

TMusicPlayer::TMusicPlayer(const QString &renderToFile) : d(std::make_unique<Private>()) {
    d->renderFile = renderToFile;
}
TMusicPlayer::~TMusicPlayer() {
    d->stopAll();
}

bool TMusicPlayer::DeviceExists() {
    if (!d->tried)
        d->start();
    return d->usable;
}

bool TMusicPlayer::Play(const QString &fileName) {
    if (!DeviceExists())
        return false;
    d->stopPlayback();
    const QByteArray name = QFile::encodeName(fileName);
    // Checked first: the synthesizer would wait on a pipe given for a file.
    if (!IsWholeMidiFile(fileName) || !fluid_is_midifile(name.constData()))
        return false;
    d->player = new_fluid_player(d->synth);
    if (!d->player)
        return false;
    if (fluid_player_add(d->player, name.constData()) != FLUID_OK || !d->startDriver() ||
        fluid_player_play(d->player) != FLUID_OK) {
        d->stopPlayback();
        return false;
    }
    return fluid_player_get_status(d->player) == FLUID_PLAYER_PLAYING;
}

bool TMusicPlayer::Playing() {
    return d->player && d->driver && fluid_player_get_status(d->player) == FLUID_PLAYER_PLAYING;
}

void TMusicPlayer::Stop() {
    d->stopPlayback();
}

#else

struct TMusicPlayer::Private {};
TMusicPlayer::TMusicPlayer(const QString &) : d(std::make_unique<Private>()) {}
TMusicPlayer::~TMusicPlayer() = default;
bool TMusicPlayer::DeviceExists() {
    return false;
}
bool TMusicPlayer::Play(const QString &) {
    return false;
}
bool TMusicPlayer::Playing() {
    return false;
}
void TMusicPlayer::Stop() {}

#endif
