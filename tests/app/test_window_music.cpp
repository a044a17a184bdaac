// SPDX-License-Identifier: GPL-3.0-or-later
// The music through the window: the button, the toggles, tracks that cannot play.

#include "WindowTestKit.h"

// Drives the window's music by clicking its button, triggering its menu item and calling the timer
// handler directly, so no test waits for real time. Results are read from the MusicOn flag, the
// checked states, the list of opened tracks and the failed-track mask. Track files are put in a
// midi folder under the test directory, and whether they exist or are listed as broken decides
// what a tick can do.
class TestWindowMusic : public WindowTest {
    Q_OBJECT

  private slots:
    void init() { Setup(); }
    void cleanup() { Teardown(); }

    void musicButtonShowsTheMusic() {
        // Written before the window starts, so that it comes up with music off.
        writeIni(QStringLiteral("[MCI]\r\nMusic=0\r\n"));
        auto w = startWindow();
        QVERIFY(w->ToolButton7->isCheckable());
        QVERIFY(!w->ToolButton7->isChecked());
        QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
        QVERIFY(MusicOn && w->ViewMusic->isChecked() && w->ToolButton7->isChecked());
        w->ViewMusic->trigger(); // the menu item
        QVERIFY(!MusicOn && !w->ToolButton7->isChecked());
        // Two clicks go on and then off again, so flag, menu item and button must all end where
        // they began.
        QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
        QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
        QVERIFY(!MusicOn && !w->ViewMusic->isChecked() && !w->ToolButton7->isChecked());
    }

    void musicFileThatCannotPlayIsNotRetried() {
        QDir(dir->path()).mkdir(QStringLiteral("midi"));
        // The files exist but are empty: a track has to be found before it can fail to open.
        for (int t = 0; t < 14; ++t) {
            QFile f(path(QStringLiteral("midi/%1.mid").arg(t)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (int t = 0; t < 14; ++t)
            brokenTracks.insert(QStringLiteral("%1.mid").arg(t));
        auto w = startWindow();
        // 40 ticks are far more than the 14 tracks, so any retry would push the list past 14.
        for (int i = 0; i < 40; ++i)
            w->TimerSEcTimer();
        // Each broken track is tried once, then music gives up.
        QCOMPARE(musicOpened.size(), 14);
        // 14 entries and 14 distinct names together prove that no track was opened twice.
        QCOMPARE(QSet<QString>(musicOpened.begin(), musicOpened.end()).size(), 14);
        // One bit per track: 0x3FFF has bits 0 to 13 set.
        QCOMPARE(w->FailedTracks(), uint16_t(0x3FFF));
    }

    void musicToggles() {
        QDir(dir->path()).mkdir(QStringLiteral("midi"));
        for (int t = 0; t < 14; ++t) {
            QFile f(path(QStringLiteral("midi/%1.mid").arg(t)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto w = startWindow();
        w->TimerSEcTimer();
        QCOMPARE(musicOpened.size(), 1);
        QVERIFY(player->playing);
        w->ToolButton7->click();
        QVERIFY(!w->ViewMusic->isChecked());
        QVERIFY(!MusicOn);
        QVERIFY(!player->playing);
        // A tick with music off must open nothing, so the count stays at 1.
        w->TimerSEcTimer();
        QCOMPARE(musicOpened.size(), 1);
        w->ViewMusic->trigger();
        QVERIFY(MusicOn);
        w->TimerSEcTimer();
        QCOMPARE(musicOpened.size(), 2);
    }

    void missingMusicTrackIsTriedAgain() {
        auto w = startWindow();
        for (int i = 0; i < 5; ++i)
            w->TimerSEcTimer();
        // A missing file is not a failure: nothing is opened and no bit is set, which keeps the
        // track eligible later.
        QVERIFY(musicOpened.isEmpty());
        QCOMPARE(w->FailedTracks(), uint16_t(0));
        QDir(dir->path()).mkdir(QStringLiteral("midi"));
        // Only the track currently selected gets a file, so the next tick must try that same one
        // again.
        QFile f(path(QStringLiteral("midi/%1.mid").arg(w->Music.MusicTrack)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w->TimerSEcTimer();
        QCOMPARE(musicOpened, QStringList{QStringLiteral("%1.mid").arg(QFileInfo(f).baseName())});
    }
};

QTEST_MAIN(TestWindowMusic)
#include "test_window_music.moc"
