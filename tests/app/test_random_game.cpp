// SPDX-License-Identifier: GPL-3.0-or-later
// Random puzzles in the real window: made from the menu or the selection, played to the end
// with the result under the puzzle's name, a cancelled dialog that leaves the game alone, and a
// saved random game resumed by the next start. A temporary program folder and home.

#include <cstring>
#include <optional>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AllFun.h"
#include "CrossPole.h"
#include "Fselcr.h"
#include "Generator.h"
#include "IniFile.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "RecordFixture.h"
#include "Sound.h"
#include "URandom.h"
#include "UStopG.h"
#include "Ulodfile.h"
#include "WindowFixture.h"
#include "main.h"

namespace {

TGenerateOptions options(int w, int h, int grade, uint32_t seed) {
    TGenerateOptions o;
    o.Width = w;
    o.Height = h;
    o.Colors = 1;
    o.Grade = grade;
    o.Seed = seed;
    return o;
}

} // namespace

class TestRandomGame : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> program, home;
    QStringList messages;
    bool answer = true;
    // The selection dialog: this row, "Случайный..." with -2, or cancelled with -1.
    int selectRow = -1;
    // The random dialog: made with these options, or cancelled without them.
    std::optional<TGenerateOptions> make;
    QTimer selectPoll, randomPoll;

    QString path(const QString &name) const { return program->path() + '/' + name; }

    // Fills every cell of the solution; the last click solves the puzzle.
    static void solve(TForm1 &w, const TCrossRecord &r) {
        w.Pole->repaint();
        for (int x = 0; x < r.Width; ++x)
            for (int y = 0; y < r.Height; ++y)
                if (r.Picture[x][y] != 0 && w.Game->Active())
                    QTest::mouseClick(w.Pole, Qt::LeftButton, Qt::NoModifier,
                                      w.Pole->CellRect(x + 1, y + 1).center());
    }

  private slots:
    void init() {
        program = std::make_unique<QTemporaryDir>();
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(program->isValid() && home->isValid());
        qputenv("HOME", QFile::encodeName(home->path()));
        SetProgramFolder(program->path());
        const TCrossRecord cross = CrossRecord(QStringLiteral("Крест"));
        QFile f(path(QStringLiteral("default.mzc")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(&cross), sizeof cross);
        f.close();
        messages.clear();
        answer = true;
        selectRow = -1;
        make.reset();
        MessageHook = [this](MsgKind, const QString &, const QString &text) {
            messages << text;
            return answer;
        };
        MusicPlayerFactory = [] { return std::unique_ptr<TMusicPlayer>(new SilentPlayer); };
        connect(&selectPoll, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<TFSelectForm *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            if (selectRow == -2) {
                d->ButtonRandom->click();
            } else if (selectRow >= 0) {
                d->ListBox1->setCurrentRow(selectRow);
                d->Button1->click();
            } else {
                d->Button2->click();
            }
        });
        connect(&randomPoll, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<TFRandomCross *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->Busy())
                return;
            if (!make) {
                d->ButtonCancel->click();
                return;
            }
            d->SetOptions(*make);
            // Shown as asked, so the player can pass the number on.
            QCOMPARE(d->EditSeed->value(), int(make->Seed));
            d->ButtonMake->click();
        });
        selectPoll.start(5);
        randomPoll.start(5);
    }

    void cleanup() {
        selectPoll.stop();
        selectPoll.disconnect();
        randomPoll.stop();
        randomPoll.disconnect();
        MessageHook = nullptr;
        MusicPlayerFactory = nullptr;
    }

    // Made from the menu or from the selection's "Случайный...", the puzzle is the generator's
    // for the number shown, and solving it puts the result under its name.
    void playedToTheEnd_data() {
        QTest::addColumn<bool>("fromSelection");
        QTest::newRow("menu") << false;
        QTest::newRow("selection") << true;
    }
    void playedToTheEnd() {
        QFETCH(bool, fromSelection);
        auto w = StartedWindow();
        QVERIFY(!w->Game->Active());
        make = options(8, 6, 1, 4242);
        if (fromSelection) {
            selectRow = -2;
            w->GameNew->trigger();
        } else {
            w->GameRandom->trigger();
        }
        QVERIFY2(w->Game->Active(), qPrintable(messages.join('\n')));
        w->Game->HoldClock(true);
        const TGenerateResult expected = GeneratePuzzle(*make);
        QVERIFY(expected.Error.isEmpty());
        w->TakeGameRec();
        QVERIFY(std::memcmp(&w->GameRec.Cross, &expected.Record, sizeof expected.Record) == 0);
        QCOMPARE(GameName(*w), QStringLiteral("Корабль 8x6 #4242"));
        QCOMPARE(w->LTime->text(), QStringLiteral("00:00:00"));
        w->TimerSEcTimer();

        QString shownName;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<TFStopGame *>(QApplication::activeModalWidget()));
            auto *d = qobject_cast<TFStopGame *>(QApplication::activeModalWidget());
            shownName = d->Edit3->text();
            d->Edit1->setText(QStringLiteral("Вася"));
            QTest::keyClick(d, Qt::Key_Escape); // back to the board
        });
        solve(*w, expected.Record);
        QVERIFY(!w->Game->Active());
        QCOMPARE(shownName, QStringLiteral("Корабль 8x6 #4242"));
        QStringEncoder enc("windows-1251");
        QCOMPARE(ReadAll(LeadersFileName),
                 QByteArray(enc.encode(QStringLiteral("Корабль 8x6 #4242\bВася\b00:00:01\r\n"))));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    }

    // "Отмена" in the random dialog, after agreeing to end the game: the game goes on as it was,
    // and nothing is counted.
    void cancelLeavesTheGame() {
        auto w = StartedWindow();
        selectRow = 0;
        w->GameNew->trigger();
        selectRow = -1;
        QVERIFY(w->Game->Active());
        w->Pole->repaint();
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier,
                          w->Pole->CellRect(1, 1).center());
        w->Game->SetSeconds(42);
        w->Game->HoldClock(false);
        answer = true;
        w->GameRandom->trigger();
        QVERIFY(w->Game->Active());
        QCOMPARE(GameName(*w), QStringLiteral("Крест"));
        QCOMPARE(w->GameRec.Cells[0][0], uint8_t(1));
        QCOMPARE(w->Game->Seconds(), 42u);
        QVERIFY(w->Game->ClockRunning());
        QCOMPARE(TIniFile(path(QStringLiteral("param.ini")))
                     .ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0),
                 0);
    }

    // A random game saved at exit comes back at the next start, from the saved game alone.
    void savedGameResumedAfterRestart() {
        TCrossRecord made{};
        {
            auto w = StartedWindow();
            make = options(12, 10, 2, 777);
            w->GameRandom->trigger();
            QVERIFY2(w->Game->Active(), qPrintable(messages.join('\n')));
            w->Game->HoldClock(true);
            w->TakeGameRec();
            made = w->GameRec.Cross;
            w->Pole->repaint();
            QTest::mouseClick(w->Pole, Qt::RightButton, Qt::NoModifier,
                              w->Pole->CellRect(2, 3).center());
            w->Game->SetSeconds(65);
            w->close();
        }
        TGameRecord saved;
        QCOMPARE(ReadGameRecord(saved, path(QStringLiteral("quick.mzs"))), QString());
        QCOMPARE(saved.Seconds, 65u);
        make.reset();
        auto w = StartedWindow();
        QVERIFY2(w->Game->Active(), qPrintable(messages.join('\n')));
        w->TakeGameRec();
        QVERIFY(std::memcmp(&w->GameRec.Cross, &made, sizeof made) == 0);
        QCOMPARE(GameName(*w), QStringLiteral("Корабль 12x10 #777"));
        QCOMPARE(w->GameRec.Cells[1][2], uint8_t(128));
        QVERIFY(w->Game->Seconds() >= 65); // and the start-up's tick
        // ... and is played to the end as any other.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<TFStopGame *>(QApplication::activeModalWidget()));
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        solve(*w, made);
        QVERIFY(!w->Game->Active());
        QVERIFY(ReadAll(LeadersFileName)
                    .startsWith(QByteArray("\xca\xee\xf0\xe0\xe1\xeb\xfc 12x10 #777\b")));
    }
};

QTEST_MAIN(TestRandomGame)
#include "test_random_game.moc"
