#include "MusicPlayer.h"

#include <QFile>
#include <QFileInfo>

#ifdef MOZAIKA_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

std::function<std::unique_ptr<TMusicPlayer>()> MusicPlayerFactory;

std::unique_ptr<TMusicPlayer> CreateMusicPlayer()
{
    if (MusicPlayerFactory)
        return MusicPlayerFactory();
    return std::make_unique<TMusicPlayer>();
}

QString GeneralMidiSoundFont()
{
    for (const char *p : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                          "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2"})
        if (QFileInfo(QString::fromLatin1(p)).isReadable())
            return QString::fromLatin1(p);
    return {};
}

#ifdef MOZAIKA_HAVE_FLUIDSYNTH

// The program keeps no log: FluidSynth's own messages are not wanted on the terminal.
static void quietLog(int, const char *, void *) {}

struct TMusicPlayer::Private {
    bool tried = false;
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_audio_driver_t *driver = nullptr;
    fluid_player_t *player = nullptr;

    void dropPlayer()
    {
        if (player) {
            fluid_player_stop(player);
            fluid_player_join(player);
            delete_fluid_player(player);
            player = nullptr;
        }
    }
    void start()
    {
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
        synth = new_fluid_synth(settings);
        if (!synth || fluid_synth_sfload(synth, font.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
            stopAll();
            return;
        }
        driver = new_fluid_audio_driver(settings, synth);
        if (!driver) {
            for (const char *name : {"pulseaudio", "pipewire", "alsa", "sdl2"}) {
                if (fluid_settings_setstr(settings, "audio.driver", name) != FLUID_OK)
                    continue;
                driver = new_fluid_audio_driver(settings, synth);
                if (driver)
                    break;
            }
        }
        if (!driver)
            stopAll();
    }
    void stopAll()
    {
        dropPlayer();
        if (driver)
            delete_fluid_audio_driver(driver);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
        driver = nullptr;
        synth = nullptr;
        settings = nullptr;
    }
};

TMusicPlayer::TMusicPlayer() : d(std::make_unique<Private>()) {}
TMusicPlayer::~TMusicPlayer() { d->stopAll(); }

bool TMusicPlayer::DeviceExists()
{
    if (!d->tried)
        d->start();
    return d->driver != nullptr;
}

bool TMusicPlayer::Play(const QString &fileName)
{
    if (!DeviceExists())
        return false;
    d->dropPlayer();
    const QByteArray name = QFile::encodeName(fileName);
    if (!fluid_is_midifile(name.constData()))
        return false;
    d->player = new_fluid_player(d->synth);
    if (!d->player)
        return false;
    if (fluid_player_add(d->player, name.constData()) != FLUID_OK ||
        fluid_player_play(d->player) != FLUID_OK) {
        d->dropPlayer();
        return false;
    }
    return fluid_player_get_status(d->player) == FLUID_PLAYER_PLAYING;
}

bool TMusicPlayer::Playing()
{
    return d->player && fluid_player_get_status(d->player) == FLUID_PLAYER_PLAYING;
}

void TMusicPlayer::Stop()
{
    d->dropPlayer();
    if (d->synth)
        fluid_synth_all_sounds_off(d->synth, -1);
}

#else

struct TMusicPlayer::Private {};
TMusicPlayer::TMusicPlayer() : d(std::make_unique<Private>()) {}
TMusicPlayer::~TMusicPlayer() = default;
bool TMusicPlayer::DeviceExists() { return false; }
bool TMusicPlayer::Play(const QString &) { return false; }
bool TMusicPlayer::Playing() { return false; }
void TMusicPlayer::Stop() {}

#endif
