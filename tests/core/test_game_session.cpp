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
        // The largest time a saved game holds stays the largest: no wrap to 0.
        s.SetSeconds(UINT32_MAX - 30);
        s.ChargeMinute();
        QCOMPARE(s.Seconds(), UINT32_MAX);
        s.Tick();
        QCOMPARE(s.Seconds(), UINT32_MAX);
        s.SetSeconds(5);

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

    // Trials: marks since a trial began are its own; cancelling puts the board back in one
    // undoable step, accepting hands them to the trial around it; nesting stops at nine; undo,
    // completion and saved games act on the marks as they stand.
    void trials() {
        TGameSession s;
        QSignalSpy levels(&s, &TGameSession::TrialChanged);
        QSignalSpy done(&s, &TGameSession::Completed);
        s.LoadCross(MakeRecord({"11.", "..1", "1.."}));
        QVERIFY(!s.StartTrial()); // no game
        s.Start();
        s.BeginStep();
        SetMarks(s, {"1"});
        QVERIFY(s.StartTrial());
        QCOMPARE(s.TrialLevel(), 1);
        QCOMPARE(s.TrialLevelOf(0, 0), 0); // marked before the trial
        s.BeginStep();
        s.Mark(2, 1, 1);
        s.Mark(3, 1, CodeCross);
        QCOMPARE(s.TrialLevelOf(1, 0), 1);
        QCOMPARE(s.TrialLevelOf(2, 0), 1);
        // A nested trial: its marks are its own, the outer ones stay the outer trial's.
        QVERIFY(s.StartTrial());
        s.BeginStep();
        s.Mark(3, 2, 1);
        s.Mark(1, 3, 1);
        s.Mark(3, 3, CodeCross);
        QCOMPARE(s.TrialLevelOf(2, 1), 2);
        QCOMPARE(s.TrialLevelOf(1, 0), 1);
        // Undo inside the trial takes back its last step and the look with it.
        s.BeginStep();
        s.Mark(2, 3, 1);
        QCOMPARE(s.TrialLevelOf(1, 2), 2);
        s.Undo();
        QCOMPARE(MarksOfRow(s.Model(), 2), QStringLiteral("1.x"));
        QCOMPARE(s.TrialLevelOf(1, 2), 0);
        s.Redo();
        QCOMPARE(MarksOfRow(s.Model(), 2), QStringLiteral("11x"));
        s.Undo();
        // Cancel: the inner trial's marks go, the outer ones stay; one undo brings them back.
        const TGameChange back = s.CancelTrial();
        QCOMPARE(s.TrialLevel(), 1);
        QCOMPARE(back.Board.Cells.size(), size_t(3));
        QCOMPARE(MarksOfRow(s.Model(), 1), QStringLiteral("..."));
        QCOMPARE(MarksOfRow(s.Model(), 0), QStringLiteral("11x"));
        s.Undo();
        QCOMPARE(MarksOfRow(s.Model(), 1), QStringLiteral("..1"));
        QCOMPARE(s.TrialLevelOf(2, 1), 1); // back as marks of the trial still open
        s.Redo();
        // Accept: the trial's marks become ordinary ones.
        const TGameChange kept = s.AcceptTrial();
        QCOMPARE(s.TrialLevel(), 0);
        QCOMPARE(kept.Board.Cells.size(), size_t(2));
        QCOMPARE(s.TrialLevelOf(1, 0), 0);
        QCOMPARE(MarksOfRow(s.Model(), 0), QStringLiteral("11x"));
        QVERIFY(s.AcceptTrial().Board.Cells.empty()); // none open: nothing
        QVERIFY(s.CancelTrial().Board.Cells.empty());
        QCOMPARE(levels.size(), 4);

        // Nine deep at most; completion inside a trial is a completion.
        for (int i = 1; i <= TGameSession::MaxTrialLevel; ++i)
            QVERIFY(s.StartTrial());
        QVERIFY(!s.StartTrial());
        QCOMPARE(s.TrialLevel(), 9);
        s.BeginStep();
        SetMarks(s, {"11x", "xx1", "1xx"});
        QVERIFY(s.EndStroke(1).Solved);
        QCOMPARE(done.size(), 1);
        QCOMPARE(s.TrialLevelOf(1, 1), 9);

        // A saved game holds the board as it stands, trial marks as ordinary ones.
        TGameRecord g{};
        s.TakeGame(g);
        TGameSession t;
        QVERIFY(t.PlayGame(g));
        QCOMPARE(MarksOfRow(t.Model(), 1), QStringLiteral("xx1"));
        QCOMPARE(t.TrialLevel(), 0);
        QCOMPARE(t.TrialLevelOf(2, 1), 0);
        // The end of the game ends its trials.
        s.Stop();
        QCOMPARE(s.TrialLevel(), 0);
        QCOMPARE(levels.last().at(0).toInt(), 0);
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
