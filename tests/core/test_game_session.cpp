// SPDX-License-Identifier: GPL-3.0-or-later
// The game in play without a window: the clock, the pause, completion as operations report it,
// the hint, saved games and the counters of "param.ini".

#include <memory>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "GameSession.h"
#include "ParamIni.h"
#include "Paths.h"
#include "Puzzles.h"

class TestGameSession : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::vector<int> sounds;

    void listen(TGameSession &s) {
        sounds.clear();
        connect(&s, &TGameSession::SoundWanted, this,
                [this](TSound n) { sounds.push_back(int(n)); });
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        SetProgramFolder(dir->path());
    }

    // The clock runs only in a game that is neither paused nor held; a charge is a minute
    // shown by one tick; stopping forgets the undo steps and refuses input.
    void clockAndPause() {
        TGameSession s;
        listen(s);
        QSignalSpy ticks(&s, &TGameSession::Ticked);
        QVERIFY(s.LoadCross(MakeRecord({"1.", ".1"})) == false);
        QVERIFY(!s.Active() && !s.ClockRunning());
        s.Start(5);
        QVERIFY(s.Active() && !s.Readonly() && s.ClockRunning());
        s.Tick();
        QCOMPARE(s.Seconds(), 6u);
        s.ChargeMinute();
        QCOMPARE(s.Seconds(), 66u);
        QCOMPARE(ticks.size(), 2);
        QCOMPARE(ticks.last().at(0).toUInt(), 66u);

        s.SetPaused(true);
        QVERIFY(s.Paused() && !s.ClockRunning());
        s.SetPaused(true); // no second sound for the same state
        QCOMPARE(sounds, std::vector<int>{7});
        s.SetPaused(false);
        QVERIFY(s.ClockRunning());
        s.HoldClock(true);
        QVERIFY(!s.ClockRunning() && s.Active());
        s.HoldClock(false);
        QVERIFY(s.ClockRunning());

        s.BeginStep();
        s.Mark(1, 1, 1);
        QCOMPARE(s.Model().UndoCount(), 1);
        s.Stop();
        QVERIFY(!s.Active() && s.Readonly() && !s.ClockRunning());
        QCOMPARE(s.Model().UndoCount(), 0);
        s.SetPaused(true); // no game: no pause
        QVERIFY(!s.Paused());
        QCOMPARE(sounds, (std::vector<int>{7, 7}));
    }

    // Completion is in the change of the operation that ends a stroke, and Completed is sent
    // once, before the operation returns; the marks alone announce nothing.
    void completionReportedByTheStroke() {
        TGameSession s;
        QSignalSpy done(&s, &TGameSession::Completed);
        s.LoadCross(MakeRecord({"11.", "..1"}));
        s.Start();
        SetMarks(s, {"11x", "x.1"});
        QVERIFY(s.IsSolved());
        QCOMPARE(done.size(), 0);
        const TGameChange ch = s.EndStroke(1);
        QVERIFY(ch.Solved);
        QCOMPARE(done.size(), 1);
        // Off the solution, a stroke reports nothing.
        s.Mark(3, 2, 0);
        QVERIFY(!s.EndStroke(0).Solved);
        QCOMPARE(done.size(), 1);
        // A redo that brings the solution back completes a game in play, not a shown board.
        s.BeginStep();
        s.Mark(3, 2, 1);
        s.Undo();
        QVERIFY(s.Redo().Solved);
        QCOMPARE(done.size(), 2);
        s.Stop();
        s.SetReadonly(false);
        s.Undo();
        QVERIFY(!s.Redo().Solved);
        QCOMPARE(done.size(), 2);
    }

    // The hint writes the answer at once (a step of its own) and tells which cell it opened
    // and what its flashes alternate with; the one that completes the puzzle says so.
    void hintOpensACell() {
        TGameSession s;
        listen(s);
        QSignalSpy done(&s, &TGameSession::Completed);
        s.LoadCross(MakeRecord({"1.", ".1"}));
        s.Start();
        SetMarks(s, {"1x", "x."});
        ProgramRandom().seed(3);
        const TGameChange ch = s.Hint();
        QCOMPARE(ch.HintCell, QPoint(2, 2));
        QCOMPARE(int(ch.HintWrong), 0); // a black cell flashes as background
        QCOMPARE(int(s.Model().Cell(1, 1)), 1);
        QVERIFY(ch.Solved);
        QCOMPARE(done.size(), 1);
        QCOMPARE(sounds, std::vector<int>{5});
        s.Undo();
        QCOMPARE(int(s.Model().Cell(1, 1)), 0);
        QCOMPARE(sounds, (std::vector<int>{5, 6}));
    }

    // Fills sound, keep one undo step and, with AutoCross, cross the lines they finish.
    void fillsAndAutoCross() {
        TGameSession s;
        listen(s);
        s.LoadCross(MakeRecord({"111", "...", "1.."}));
        TPlayOptions o;
        o.AutoCross = true;
        s.SetOptions(o);
        const TGameChange ch = s.FillRow(1, 1, true);
        // Columns 2 and 3 are finished by it; column 1 waits for its second run.
        QCOMPARE(MarksOfRow(s.Model(), 1), QStringLiteral(".xx"));
        QCOMPARE(MarksOfRow(s.Model(), 2), QStringLiteral(".xx"));
        QVERIFY(!ch.Solved); // a fill never judges completion
        QCOMPARE(sounds, std::vector<int>{1});
        QCOMPARE(s.Model().UndoCount(), 1);
        s.Undo();
        QCOMPARE(MarksOfRow(s.Model(), 0), QStringLiteral("..."));
        QVERIFY(s.FillRow(4, 1, false).Board.Cells.empty()); // off the puzzle: nothing
        QCOMPARE(sounds, (std::vector<int>{1, 6}));
    }

    // A saved game comes back whole: record, marks, strike-outs and time, and plays at once.
    void savedGameRoundTrip() {
        TGameSession s;
        TCrossRecord r = MakeRecord({"1.1", ".1."});
        SetRecordText(r.Name, QStringLiteral("Круг"));
        s.LoadCross(r);
        s.CalcDigits();
        s.Start(77);
        SetMarks(s, {"1x", ".?"});
        const int L = s.Model().LeftDigitCols();
        QVERIFY(s.StrikeDigit(1, L, s.Model().TopDigitRows() + 1).Strike.Changed);
        TGameRecord g{};
        s.TakeGame(g);
        QCOMPARE(g.Seconds, 77u);

        TGameSession t;
        QVERIFY(t.PlayGame(g));
        QVERIFY(t.Active() && t.ClockRunning());
        QCOMPARE(t.Seconds(), 77u);
        QCOMPARE(RecordText(t.Model().Name()), QStringLiteral("Круг"));
        QCOMPARE(MarksOfRow(t.Model(), 1), QStringLiteral(".?."));
        QCOMPARE(int(t.Model().RowStruck(L, 1)), 1);
        g.Cross.Width = 0; // a damaged record changes nothing
        QVERIFY(!t.PlayGame(g));
        QCOMPARE(RecordText(t.Model().Name()), QStringLiteral("Круг"));
    }

    // Wins and losses go to "param.ini"; a lost game sounds.
    void countersInTheSettings() {
        TGameSession s;
        listen(s);
        QVERIFY(s.CountWin().isEmpty());
        QVERIFY(s.CountLose().isEmpty());
        QVERIFY(s.CountLose().isEmpty());
        const TStatistics st = ReadStatistics();
        QCOMPARE(st.Win, 1);
        QCOMPARE(st.Lose, 2);
        QCOMPARE(sounds, (std::vector<int>{9, 9}));
    }
};

QTEST_GUILESS_MAIN(TestGameSession)
#include "test_game_session.moc"
