// The FluidSynth player, rendering into a file instead of a sound device.

#include <QTemporaryDir>
#include <QTest>

#include "MusicPlayer.h"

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
};

QTEST_MAIN(TestMusic)
#include "test_music.moc"
