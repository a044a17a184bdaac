// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects and the music heard: a PulseAudio server of the test's own with a null
// output, the game's own players sending to it, and the output's monitor recorded and measured.

#include <cmath>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "CrossPole.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "Sound.h"
#include "WavePlayer.h"

namespace {

constexpr int Rate = 44100;
constexpr int WindowSamples = Rate / 100; // 10 ms
// A window counts as sound above -50 dBFS RMS; the null sink's silence is exact zeros.
constexpr double Threshold = 0.00316;

// The samples of one of the game's WAV files, which are 16-bit mono at the recording's rate
// (empty for another kind).
QByteArray WavSamples(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    auto le = [&](qsizetype at, int bytes) {
        quint32 v = 0;
        for (int i = bytes; i-- > 0;)
            v = v << 8 | uchar(b[at + i]);
        return v;
    };
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return {};
    bool ours = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const quint32 len = le(at + 4, 4);
        if (b.mid(at, 4) == "fmt " && at + 24 <= b.size())
            ours = le(at + 8, 2) == 1 && le(at + 10, 2) == 1 && le(at + 12, 4) == Rate &&
                   le(at + 22, 2) == 16;
        if (b.mid(at, 4) == "data")
            return ours ? b.mid(at + 8, len) : QByteArray();
        at += 8 + len + (len & 1);
    }
    return {};
}

// What a recording holds: the RMS level of each 10 ms window of 16-bit mono samples.
struct Levels {
    std::vector<double> rms;
    explicit Levels(const QByteArray &pcm) {
        const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
        const qsizetype n = pcm.size() / 2;
        for (qsizetype at = 0; at + WindowSamples <= n; at += WindowSamples) {
            double sum = 0;
            for (int i = 0; i < WindowSamples; ++i)
                sum += double(s[at + i]) * s[at + i];
            rms.push_back(std::sqrt(sum / WindowSamples) / 32768.0);
        }
    }
    int first() const {
        for (size_t i = 0; i < rms.size(); ++i)
            if (rms[i] > Threshold)
                return int(i);
        return -1;
    }
    int last() const {
        for (size_t i = rms.size(); i-- > 0;)
            if (rms[i] > Threshold)
                return int(i);
        return -1;
    }
    // Seconds from the first sound to the end of the last one; 0 for silence.
    double span() const { return first() < 0 ? 0 : (last() - first() + 1) / 100.0; }
    double peak() const {
        double p = 0;
        for (double v : rms)
            p = std::max(p, v);
        return p;
    }
    // The part of the windows from..to (seconds) that hold sound.
    double soundShare(double from, double to) const {
        int heard = 0, all = 0;
        for (int i = int(from * 100); i < int(to * 100) && i < int(rms.size()); ++i, ++all)
            heard += rms[i] > Threshold;
        return all ? double(heard) / all : 0;
    }
};

// A WAV file of a 440 Hz tone: format tag, channels, bits and rate as given; dataLength
// overrides the data chunk's stated length (a file cut short states more than it holds).
QByteArray ToneWav(int tag, int channels, int bits, int rate, double seconds,
                   qint64 dataLength = -1) {
    QByteArray data;
    const int frames = int(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        const double v = 0.3 * std::sin(2 * M_PI * 440 * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) {
                data += char(uchar(128 + int(v * 127)));
            } else {
                const qint16 x = qint16(v * 32767);
                data += char(x & 0xff), data += char((x >> 8) & 0xff);
            }
        }
    }
    auto u32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i)
            b += char((v >> (8 * i)) & 0xff);
        return b;
    };
    auto u16 = [&](quint32 v) { return u32(v).left(2); };
    QByteArray fmt = u16(tag) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) +
                     u16(channels * bits / 8) + u16(bits);
    QByteArray body = "WAVE" + QByteArray("fmt ") + u32(fmt.size()) + fmt + "data" +
                      u32(quint32(dataLength < 0 ? data.size() : dataLength)) + data;
    return "RIFF" + u32(body.size()) + body;
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
    QTemporaryDir FDir;
    QProcess FServer, FRecorder;
    QByteArray FRecorded;
    QString FWhyNot;

    QString socketPath() const { return FDir.filePath(QStringLiteral("native")); }

    QProcessEnvironment clientEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socketPath());
        return env;
    }

    // Outside our machines the tools may be missing: then the checks skip, saying why; CI has
    // them installed by scripts/setup.sh, and there a missing one fails.
    bool toolsMissing() {
        for (const char *tool : {"pulseaudio", "parec", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                FWhyNot = QStringLiteral("%1 is not installed (scripts/setup.sh installs it)")
                              .arg(QString::fromLatin1(tool));
                return true;
            }
        return false;
    }

    bool serverAnswers() {
        QProcess pactl;
        pactl.setProcessEnvironment(clientEnvironment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
               pactl.exitCode() == 0;
    }

    // Plays, lets the event loop run for the given seconds, and returns what the monitor got.
    template <typename Play> Levels record(Play play, double seconds) {
        FRecorder.readAllStandardOutput();
        FRecorded.clear();
        play();
        QTest::qWait(int(seconds * 1000));
        return Levels(FRecorded);
    }

  private slots:
    void initTestCase() {
        if (toolsMissing()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable(FWhyNot));
            QSKIP(qPrintable(FWhyNot));
        }
        QVERIFY(FDir.isValid());
        const QString d = FDir.path();
        // A server of our own: its own runtime, state and home folders, a null sink, a socket
        // without authentication, and no configuration read from the machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), d);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), d + QStringLiteral("/config"));
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), d + QStringLiteral("/run"));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), d + QStringLiteral("/state"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        FServer.setProcessEnvironment(env);
        FServer.setProcessChannelMode(QProcess::MergedChannels);
        FServer.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--log-target=stderr"),
             QStringLiteral("--load=module-null-sink sink_name=mozaika_test rate=%1").arg(Rate),
             QStringLiteral("--load=module-native-protocol-unix socket=%1 "
                            "auth-anonymous=1")
                 .arg(socketPath())});
        QVERIFY2(FServer.waitForStarted(5000), qPrintable(FServer.errorString()));
        bool up = false;
        for (int i = 0; i < 100 && !up && FServer.state() == QProcess::Running; ++i) {
            QTest::qWait(50);
            up = QFile::exists(socketPath()) && serverAnswers();
        }
        QVERIFY2(up, FServer.readAll().constData());

        // The game's players are clients like any other: Qt Multimedia and FluidSynth find the
        // server through the environment.
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socketPath()).toLocal8Bit());
        QVERIFY2(!QMediaDevices::audioOutputs().isEmpty(), "Qt Multimedia sees no output");

        FRecorder.setProcessEnvironment(clientEnvironment());
        connect(&FRecorder, &QProcess::readyReadStandardOutput, this,
                [this] { FRecorded += FRecorder.readAllStandardOutput(); });
        FRecorder.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=mozaika_test.monitor"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"),
                         QStringLiteral("--raw")});
        QVERIFY(FRecorder.waitForStarted(5000));
        // The recording runs once data arrives; a short silence is kept before the first sound.
        QTRY_VERIFY_WITH_TIMEOUT(FRecorded.size() > Rate / 5, 5000);

        SetProgramFolder(qEnvironmentVariable("MOZAIKA_BIN_DIR"));
        SoundOn = true;
    }

    void cleanupTestCase() {
        for (QProcess *p : {&FRecorder, &FServer})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
    }

    void eachEffectHeard_data() {
        QTest::addColumn<int>("n");
        for (int n = 0; n <= 10; ++n)
            QTest::addRow("WAV/%d.wav", n) << n;
    }
    void eachEffectHeard() {
        QFETCH(int, n);
        const QByteArray samples = WavSamples(ProgramPath(QStringLiteral("\\WAV\\%1.wav").arg(n)));
        QVERIFY2(!samples.isEmpty(), "not a 16-bit mono WAV file at 44100 Hz");
        const double length = samples.size() / 2.0 / Rate;
        // What the file itself holds above the threshold: a fade's quiet end is not counted
        // in either.
        const double audible = Levels(samples).span();
        const Levels heard = record([n] { PlayWave(n); }, length + 0.25);
        QVERIFY2(heard.peak() > 0.01, qPrintable(QStringLiteral("peak %1").arg(heard.peak())));
        QVERIFY2(std::abs(heard.span() - audible) <= 0.03 + 0.1 * audible,
                 qPrintable(QStringLiteral("heard %1 s of the %2 s the file holds")
                                .arg(heard.span())
                                .arg(audible)));
    }

    // A new effect replaces the one still playing: what is heard ends with the second one,
    // well before the first would have.
    void newEffectCutsOffTheOld_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("9 cut by 0") << 9 << 0;
        QTest::newRow("10 cut by 3") << 10 << 3;
    }
    void newEffectCutsOffTheOld() {
        QFETCH(int, first);
        QFETCH(int, second);
        const double a =
            Levels(WavSamples(ProgramPath(QStringLiteral("\\WAV\\%1.wav").arg(first)))).span();
        const double b =
            Levels(WavSamples(ProgramPath(QStringLiteral("\\WAV\\%1.wav").arg(second)))).span();
        constexpr double After = 0.25;
        QVERIFY(a > After + b + 0.5);
        const Levels heard = record(
            [&] {
                PlayWave(first);
                QTest::qWait(int(After * 1000));
                PlayWave(second);
            },
            a + 0.1);
        QVERIFY(heard.first() >= 0);
        QVERIFY2(
            heard.span() < After + b + 0.2 && heard.span() > After,
            qPrintable(QStringLiteral("heard %1 s, the first effect lasts %2 s, the second %3 s")
                           .arg(heard.span())
                           .arg(a)
                           .arg(b)));
    }

    // WAV files of other kinds, as the folders of older installations hold: 8-bit and stereo
    // samples are heard whole, a data chunk cut short as far as it goes, and a compressed file
    // is left to Qt's own player.
    void otherWaveFiles_data() {
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<double>("seconds");
        QTest::newRow("8-bit mono 22050 Hz") << ToneWav(1, 1, 8, 22050, 0.2) << true << 0.2;
        QTest::newRow("16-bit stereo 48000 Hz") << ToneWav(1, 2, 16, 48000, 0.3) << true << 0.3;
        QTest::newRow("data cut short")
            << ToneWav(1, 1, 16, 44100, 0.15, 44100 * 2) << true << 0.15;
        QTest::newRow("ADPCM") << ToneWav(2, 1, 16, 44100, 0.1) << false << 0.0;
        QTest::newRow("no samples") << ToneWav(1, 1, 16, 44100, 0) << false << 0.0;
        QTest::newRow("not RIFF") << QByteArray("RIFX....WAVEfmt ") << false << 0.0;
    }
    void otherWaveFiles() {
        QFETCH(QByteArray, wav);
        QFETCH(bool, ours);
        QFETCH(double, seconds);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.wav"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav);
        f.close();
        bool played = false;
        const Levels heard = record([&] { played = PlayPcmWave(file); }, seconds + 0.25);
        QCOMPARE(played, ours);
        if (!ours) {
            QCOMPARE(heard.span(), 0.0);
            return;
        }
        QVERIFY2(std::abs(heard.span() - seconds) <= 0.03,
                 qPrintable(QStringLiteral("heard %1 s of %2 s").arg(heard.span()).arg(seconds)));
    }

    // A stretch of the shipped music through the window's player, and silence after Stop().
    void musicHeardAndStopped() {
        if (GeneralMidiSoundFont().isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("no General MIDI SoundFont (scripts/setup.sh installs fluid-soundfont-gm)");
            QSKIP("no General MIDI SoundFont installed");
        }
        TMusicPlayer player;
        QVERIFY(player.DeviceExists());
        const QString midi = ProgramPath(QStringLiteral("\\midi\\0.mid"));
        constexpr double Stretch = 1.5;
        const Levels playing = record([&] { QVERIFY(player.Play(midi)); }, Stretch);
        QVERIFY(player.Playing());
        const int start = playing.first();
        QVERIFY2(start >= 0, "the music is not heard");
        const double share = playing.soundShare(start / 100.0, Stretch);
        QVERIFY2(share > 0.6, qPrintable(QStringLiteral("sound in %1 of the stretch").arg(share)));
        player.Stop();
        QVERIFY(!player.Playing());
        // What was on its way out when stopped may still arrive; then nothing.
        QTest::qWait(300);
        const Levels after = record([] {}, 0.7);
        QVERIFY2(after.span() == 0,
                 qPrintable(QStringLiteral("%1 s heard after Stop()").arg(after.span())));
    }
};

QTEST_MAIN(TestSound)
#include "test_sound.moc"
