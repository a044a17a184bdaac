// SPDX-License-Identifier: GPL-3.0-or-later
// The FluidSynth player, rendering into a file instead of a sound device, and the rotation of
// the tracks, run without a window on a player that only records what it is asked.

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "MusicPlayer.h"
#include "MusicRotation.h"
#include "Paths.h"

namespace {
// A Standard MIDI File of one track: a long note on channel 1.
QByteArray smallMidi() {
    const QByteArray track = QByteArray::fromHex("00903c64"    // note on
                                                 "8f0080 3c00" // after 1920 ticks, note off
                                                 "00ff2f00");  // end of track
    QByteArray f = QByteArray::fromHex("4d546864 00000006 0000 0001 0060");
    f += QByteArray::fromHex("4d54726b");
    const quint32 n = quint32(track.size());
    f += char(n >> 24), f += char(n >> 16), f += char(n >> 8), f += char(n);
    f += track;
    return f;
}

struct RecordingPlayer : TMusicPlayer {
    QStringList opened;
    QSet<QString> broken;
    bool playing = false;
    int stops = 0;
    bool DeviceExists() override { return true; }
    bool Play(const QString &f) override {
        opened << QFileInfo(f).fileName();
        playing = !broken.contains(QFileInfo(f).fileName());
        return playing;
    }
    bool Playing() override { return playing; }
    void Stop() override {
        playing = false;
        ++stops;
    }
};

// A program folder whose "midi" folder holds the given tracks (any bytes: the player is fake).
void makeTracks(const QTemporaryDir &dir, const QList<int> &tracks) {
    QDir(dir.path()).mkpath(QStringLiteral("midi"));
    for (int t : tracks) {
        QFile f(dir.filePath(QStringLiteral("midi/%1.mid").arg(t)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    SetProgramFolder(dir.path());
}
} // namespace

class TestMusic : public QObject {
    Q_OBJECT
  private slots:
    void playsWhatCanBePlayedOnly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("plays");
        QTest::newRow("a MIDI file") << smallMidi() << true;
        QTest::newRow("not a MIDI file") << QByteArray("RIFF....WAVEfmt ") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("header only, track cut off") << smallMidi().left(20) << false;
    }
    void playsWhatCanBePlayedOnly() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plays);
        if (GeneralMidiSoundFont().isEmpty())
            QSKIP("no General MIDI SoundFont installed");
        QTemporaryDir dir;
        const QString midi = dir.filePath(QStringLiteral("0.mid"));
        QFile f(midi);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TMusicPlayer player(dir.filePath(QStringLiteral("out.wav")));
        QVERIFY(player.DeviceExists());
        QVERIFY(!player.Playing());
        QCOMPARE(player.Play(midi), plays);
        QCOMPARE(player.Playing(), plays);
        player.Stop();
        QVERIFY(!player.Playing());
    }

    void nextTrackWhilePlaying() {
        if (GeneralMidiSoundFont().isEmpty())
            QSKIP("no General MIDI SoundFont installed");
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("1.mid")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(smallMidi());
        f.close();
        TMusicPlayer player(dir.filePath(QStringLiteral("out.wav")));
        for (int i = 0; i < 5; ++i) {
            QVERIFY(player.Play(f.fileName()));
            QVERIFY(player.Playing());
        }
        // Destroyed while playing.
    }

    void rotationPlaysOneTrackAtATime() {
        QTemporaryDir dir;
        QList<int> all;
        for (int t = 0; t < TMusicRotation::TrackCount; ++t)
            all << t;
        makeTracks(dir, all);
        ProgramRandom().seed(7);
        TMusicRotation r;
        r.Start();
        QVERIFY(r.MusicTrack < 14);
        RecordingPlayer p;
        const uint8_t first = r.MusicTrack;
        r.MusicHousekeeping(&p, true);
        QCOMPARE(p.opened, QStringList{QStringLiteral("%1.mid").arg(first)});
        QVERIFY(r.MusicTrack < 14);
        // Nothing new while a track plays; the next one starts once it has ended.
        r.MusicHousekeeping(&p, true);
        QCOMPARE(p.opened.size(), 1);
        const uint8_t next = r.MusicTrack;
        p.playing = false;
        r.MusicHousekeeping(&p, true);
        QCOMPARE(p.opened.last(), QStringLiteral("%1.mid").arg(next));
        QCOMPARE(r.FailedTracks(), uint16_t(0));
        // Music switched off stops what plays and starts nothing.
        r.MusicHousekeeping(&p, false);
        QCOMPARE(p.stops, 1);
        r.MusicHousekeeping(&p, false);
        QCOMPARE(p.opened.size(), 2);
        QCOMPARE(p.stops, 1);
        r.MusicHousekeeping(nullptr, true); // no player: nothing to do
    }

    void rotationSkipsTracksThatCannotBePlayed() {
        QTemporaryDir dir;
        QList<int> all;
        for (int t = 0; t < TMusicRotation::TrackCount; ++t)
            all << t;
        makeTracks(dir, all);
        ProgramRandom().seed(11);
        TMusicRotation r;
        r.Start();
        RecordingPlayer p;
        for (int t = 0; t < 14; ++t)
            if (t != 5)
                p.broken << QStringLiteral("%1.mid").arg(t);
        // Each failed track is tried once; then only track 5 is left and plays whenever the
        // player is free.
        for (int tick = 0; tick < 40; ++tick) {
            r.MusicHousekeeping(&p, true);
            p.playing = false;
        }
        QSet<QString> triedBroken;
        for (const QString &f : p.opened)
            if (f != QStringLiteral("5.mid")) {
                QVERIFY2(!triedBroken.contains(f), qPrintable(f + " tried twice"));
                triedBroken << f;
            }
        QCOMPARE(r.FailedTracks() & (1u << 5), 0u);
        QCOMPARE(r.MusicTrack, uint8_t(5));
        QVERIFY(p.opened.count(QStringLiteral("5.mid")) > 10);
        // With every track failed nothing is opened any more.
        p.broken << QStringLiteral("5.mid");
        for (int tick = 0; tick < 3; ++tick)
            r.MusicHousekeeping(&p, true);
        QCOMPARE(r.FailedTracks(), uint16_t(0x3FFF));
        const qsizetype before = p.opened.size();
        r.MusicHousekeeping(&p, true);
        QCOMPARE(p.opened.size(), before);
    }

    void rotationWaitsForAMissingTrack() {
        QTemporaryDir dir;
        makeTracks(dir, {});
        ProgramRandom().seed(3);
        TMusicRotation r;
        r.Start();
        const uint8_t track = r.MusicTrack;
        RecordingPlayer p;
        r.MusicHousekeeping(&p, true);
        QVERIFY(p.opened.isEmpty());
        QCOMPARE(r.MusicTrack, track);
        QCOMPARE(r.FailedTracks(), uint16_t(0));
        // The file that appears later is the one played.
        QFile f(dir.filePath(QStringLiteral("midi/%1.mid").arg(track)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        r.MusicHousekeeping(&p, true);
        QCOMPARE(p.opened, QStringList{QStringLiteral("%1.mid").arg(track)});
    }
};

QTEST_MAIN(TestMusic)
#include "test_music.moc"
