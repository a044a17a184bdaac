// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameSession.h"

#include <cstdlib>
#include <cstring>

#include "ParamIni.h"
#include "Paths.h"

// Runs a game on top of the board model: the puzzle, the clock, the player's operations and the
// trials. An operation changes FModel, notes what it touched in a TGameChange and passes that to
// Finish, which refreshes the checks, tells listeners and, when asked to judge, reports a
// completed puzzle. The clock follows the flags for active, paused and held, and RunClock must be
// called after any of them changes. Trials are snapshots of the marks, kept as a stack and
// compared with the board to tell which trial a mark belongs to.
TGameSession::TGameSession(QObject *parent) : QObject(parent) {
    FClock.setInterval(1000);
    connect(&FClock, &QTimer::timeout, this, &TGameSession::Tick);
}

// --- the puzzle -------------------------------------------------------------------------------

bool TGameSession::LoadCross(const TCrossRecord &rec) {
    if (LoadProblem(rec).isEmpty())
        EndTrials(); // while the board still shows the puzzle they were made on
    const bool colored = FModel.LoadCross(rec);
    // A refused record ends here: FRecord keeps the former puzzle, no signal is sent, and the
    // trials were not ended above either.
    if (!FModel.LastLoadProblem().isEmpty())
        return colored;
    FRecord = rec;
    FModel.CalcDigits();
    emit Loaded();
    emit CluesChanged();
    TGameChange all;
    all.Board.AllCells = true;
    Finish(all, false);
    return colored;
}

void TGameSession::SetWidthCr(uint8_t v) {
    FModel.SetWidthCr(v);
    CalcDigits();
}

void TGameSession::SetHeightCr(uint8_t v) {
    FModel.SetHeightCr(v);
    CalcDigits();
}

void TGameSession::SetVisibleDigit(bool v) {
    FModel.SetVisibleDigit(v);
    CalcDigits();
}

// The checks are refreshed after the clues and before the signal, so listeners of CluesChanged
// find both up to date.
void TGameSession::CalcDigits() {
    FModel.CalcDigits();
    if (ChecksOn())
        FModel.UpdateChecks();
    emit CluesChanged();
}

void TGameSession::ClearCells() {
    EndTrials();
    FModel.ClearCells();
    TGameChange all;
    all.Board.AllCells = true;
    Finish(all, false);
}

// Replaces solution and marks within the current size, without ending trials or judging the
// result. The arrays and SetSolution count from 0 while SetCell counts from 1, hence the + 1.
void TGameSession::ShowPicture(const uint8_t (&marks)[100][100],
                               const uint8_t (&solution)[100][100]) {
    for (int x = 0; x < FModel.WidthCr(); ++x)
        for (int y = 0; y < FModel.HeightCr(); ++y) {
            FModel.SetSolution(x, y, solution[x][y]);
            FModel.SetCell(x + 1, y + 1, marks[x][y]);
        }
    CalcDigits();
    TGameChange all;
    all.Board.AllCells = true;
    Finish(all, false);
}

void TGameSession::SetOptions(const TPlayOptions &o) {
    FOptions = o;
    if (ChecksOn())
        FModel.UpdateChecks();
}

// --- the game ---------------------------------------------------------------------------------

void TGameSession::Start(uint32_t seconds) {
    FActive = true;
    FReadonly = false;
    FPaused = false;
    FHeld = false;
    FSeconds = seconds;
    FHintsUsed = 0;
    RunClock();
    emit StateChanged();
}

// Leaves the board read-only. The undo steps and the trials go with the game, and RunClock comes
// after the flags because it reads them.
void TGameSession::Stop() {
    FActive = false;
    FReadonly = true;
    FPaused = false;
    FHeld = false;
    FModel.ClearUndo();
    EndTrials();
    RunClock();
    emit StateChanged();
}

void TGameSession::SetPaused(bool paused) {
    if (!FActive || paused == FPaused)
        return;
    FPaused = paused;
    // Pausing and resuming both drop a hold, so a resumed game's clock runs even if it was held
    // before the pause.
    FHeld = false;
    Sound(TSound::Pause);
    RunClock();
    emit StateChanged();
}

void TGameSession::HoldClock(bool hold) {
    FHeld = hold;
    RunClock();
}

// start() on a running QTimer begins its interval anew, so a call while the clock runs delays the
// next tick to a full second from now.
void TGameSession::RunClock() {
    if (FActive && !FPaused && !FHeld)
        FClock.start();
    else
        FClock.stop();
}

void TGameSession::Tick() {
    // A clock at its largest value stays there rather than starting again from nothing.
    if (FSeconds < UINT32_MAX)
        ++FSeconds;
    emit Ticked(FSeconds);
}

// Adds 59 seconds here and the last one in Tick, which also sends the signal: 100 becomes 159,
// then 160. Within 59 of the largest value the sum would wrap round, so the clock is set to that
// value, where Tick leaves it.
void TGameSession::ChargeMinute() {
    FSeconds = FSeconds > UINT32_MAX - 59 ? UINT32_MAX : FSeconds + 59;
    Tick();
}

void TGameSession::TakeGame(TGameRecord &game) const {
    game.Cross = FRecord;
    game.Seconds = FSeconds;
    FModel.TakeGame(game);
}

bool TGameSession::PlayGame(const TGameRecord &game) {
    // Tested before anything is touched, so a record that cannot be loaded leaves the running game
    // as it is.
    if (!LoadProblem(game.Cross).isEmpty())
        return false;
    LoadCross(game.Cross);
    // The marks go in after the puzzle they belong to is loaded, and Start comes last to set the
    // saved time and run the clock.
    PutGame(game);
    Start(game.Seconds);
    return true;
}

void TGameSession::PutGame(const TGameRecord &game) {
    EndTrials();
    FModel.PutGame(game);
    TGameChange all;
    all.Board.AllCells = true;
    Finish(all, false);
}

QString TGameSession::CountWin() {
    return CountStatistic(TStatistic::Win);
}

QString TGameSession::CountLose() {
    Sound(TSound::Lost);
    return CountStatistic(TStatistic::Lose);
}

// --- operations -------------------------------------------------------------------------------

TGameChange TGameSession::Finish(TGameChange change, bool judge) {
    if (ChecksOn())
        change.Checks = FModel.UpdateChecks();
    // IsComplete is asked only when `judge` is set, so loading, clearing or restoring a full board
    // does not count as solving it.
    change.Solved = judge && FModel.IsComplete();
    // Cells count from 1, so a HintCell of (0, 0) means no hint. An operation that changed nothing
    // sends no Changed signal, though Completed can still follow.
    if (change.Marks() || change.Strike.Changed || !change.Checks.Rows.empty() ||
        !change.Checks.Columns.empty() || change.HintCell != QPoint(0, 0))
        emit Changed(change);
    // Sent after Changed, so listeners have been told of the last mark before they hear that the
    // puzzle is done.
    if (change.Solved)
        emit Completed();
    return change;
}

// Saves the board for undo, so it must come before the change. Mark does not call it: a caller
// that wants a stroke of many cells undone as one step calls it once, before the first Mark.
void TGameSession::BeginStep() {
    FModel.PushUndo();
    emit StepBegun();
}

// Reports the cell only if the model says it changed, and does not judge; a stroke is judged in
// EndStroke.
TGameChange TGameSession::Mark(int column, int row, uint8_t code) {
    TGameChange ch;
    if (FModel.SetCell(column, row, code))
        ch.Board.Cells.push_back(QPoint(column, row));
    return Finish(ch, false);
}

TGameChange TGameSession::EndStroke(uint8_t value, bool judge) {
    TGameChange ch;
    // Only after colour: a stretch of crosses or clearing is the player's own doing, and a line
    // the player clears of crosses keeps them off.
    if (FOptions.AutoCross && value >= 1 && value <= 17)
        ch.Board = FModel.CrossFinishedLines();
    return Finish(ch, judge);
}

TGameChange TGameSession::FillRow(int row, uint8_t value, bool onlyEmpty) {
    // An index off the board returns before the sound, with an empty change and no signal.
    if (row < 1 || row > FModel.HeightCr())
        return {};
    Sound(TSound::Cross);
    TGameChange ch;
    ch.Board = FModel.FillRow(row, value, onlyEmpty);
    if (FOptions.AutoCross && value >= 1 && value <= 17) {
        const TBoardChange more = FModel.CrossFinishedLines();
        // Crosses put into finished lines join the cells of the fill, so listeners get one change
        // for both.
        ch.Board.Cells.insert(ch.Board.Cells.end(), more.Cells.begin(), more.Cells.end());
    }
    return Finish(ch, false);
}

TGameChange TGameSession::FillCol(int col, uint8_t value, bool onlyEmpty) {
    if (col < 1 || col > FModel.WidthCr())
        return {};
    Sound(TSound::Cross);
    TGameChange ch;
    ch.Board = FModel.FillCol(col, value, onlyEmpty);
    if (FOptions.AutoCross && value >= 1 && value <= 17) {
        const TBoardChange more = FModel.CrossFinishedLines();
        ch.Board.Cells.insert(ch.Board.Cells.end(), more.Cells.begin(), more.Cells.end());
    }
    return Finish(ch, false);
}

TGameChange TGameSession::StrikeDigit(int area, int x, int y) {
    TGameChange ch;
    ch.Strike = FModel.StrikeDigit(area, x, y);
    return Finish(ch, false);
}

TGameChange TGameSession::ClearStruck() {
    FModel.ClearStruck();
    TGameChange ch;
    ch.Board.AllCells = true; // the bands with them
    return Finish(ch, false);
}

TGameChange TGameSession::SetRowStruck(int a, int r, bool struck) {
    FModel.SetRowStruck(a, r, struck);
    TGameChange ch;
    // In a strike, area 1 stands for the row clues and 2 for the column clues. The strike is
    // reported as changed even if the clue already had that state.
    ch.Strike = {true, 1, a, r, struck};
    return Finish(ch, false);
}

TGameChange TGameSession::SetColStruck(int b, int c, bool struck) {
    FModel.SetColStruck(b, c, struck);
    TGameChange ch;
    ch.Strike = {true, 2, b, c, struck};
    return Finish(ch, false);
}

TGameChange TGameSession::ClearCrosses() {
    TGameChange ch;
    ch.Board = FModel.ClearCrosses();
    return Finish(ch, false);
}

TGameChange TGameSession::Undo() {
    if (FModel.UndoCount() <= 0)
        return {};
    Sound(TSound::Undo);
    TGameChange ch;
    ch.Board = FModel.Undo();
    return Finish(ch, false);
}

TGameChange TGameSession::Redo() {
    if (FModel.RedoCount() <= 0)
        return {};
    Sound(TSound::Undo);
    TGameChange ch;
    ch.Board = FModel.Redo();
    // Redo can bring back the mark that completes the puzzle, so it is judged while a game is
    // active; Undo is not.
    return Finish(ch, FActive);
}

TGameChange TGameSession::Hint() {
    ++FHintsUsed; // first: a hint that completes the puzzle records the game inside
    BeginStep();
    Sound(TSound::Hint);
    // On a board that is already complete there is no cell to reveal, but the judged Finish still
    // reports the completion.
    if (FModel.IsComplete())
        return Finish({}, true);
    TGameChange ch;
    const QPoint c = FModel.HintCell(ProgramRandom());
    // A zero coordinate means the model found no cell to reveal.
    if (c.x() == 0 || c.y() == 0)
        return Finish(ch, false);
    const uint8_t s = FModel.Solution(c.x() - 1, c.y() - 1);
    FModel.SetCell(c.x(), c.y(), s);
    ch.Board.Cells.push_back(c);
    ch.HintCell = c;
    // The flashes show the cell with what it is not: background for a colour, black for
    // background.
    ch.HintWrong = uint8_t(std::abs(1 - int(s)));
    return Finish(ch, true);
}

// --- trials -----------------------------------------------------------------------------------

void TGameSession::EndTrials() {
    if (FTrials.empty())
        return;
    FTrials.clear();
    emit TrialChanged(0);
}

bool TGameSession::StartTrial() {
    if (!FActive || FReadonly || TrialLevel() >= MaxTrialLevel)
        return false;
    FTrials.emplace_back();
    // Copies the whole 100 x 100 array whatever the puzzle's size; the two arrays must keep the
    // same layout.
    std::memcpy(FTrials.back().Cells, FModel.Cells(), sizeof FTrials.back().Cells);
    emit TrialChanged(TrialLevel());
    return true;
}

TGameChange TGameSession::CancelTrial() {
    if (FTrials.empty() || FReadonly)
        return {};
    // Taken before the marks are put back, so that cancelling a trial can itself be undone.
    BeginStep();
    TGameChange ch;
    const TTrialStart &start = FTrials.back();
    for (int x = 0; x < FModel.WidthCr(); ++x)
        for (int y = 0; y < FModel.HeightCr(); ++y)
            if (FModel.Cell(x, y) != start.Cells[x][y]) {
                FModel.SetCell(x + 1, y + 1, start.Cells[x][y]);
                ch.Board.Cells.push_back(QPoint(x + 1, y + 1));
            }
    // `start` refers to this element, so it is removed only after the loop has finished with it.
    FTrials.pop_back();
    Sound(TSound::Undo);
    emit TrialChanged(TrialLevel());
    return Finish(ch, false);
}

TGameChange TGameSession::AcceptTrial() {
    if (FTrials.empty() || FReadonly)
        return {};
    TGameChange ch; // the trial's marks, which lose their look
    // Level and cells are gathered while the snapshot is still on the stack, since TrialLevelOf
    // compares with it. The marks themselves stay as they are; the cells are listed for redrawing.
    const int level = TrialLevel();
    for (int x = 0; x < FModel.WidthCr(); ++x)
        for (int y = 0; y < FModel.HeightCr(); ++y)
            if (TrialLevelOf(x, y) == level)
                ch.Board.Cells.push_back(QPoint(x + 1, y + 1));
    FTrials.pop_back();
    emit TrialChanged(TrialLevel());
    return Finish(ch, false);
}

// Finds the latest trial whose starting board differs from the cell now. If a cell was 0 when
// trial 1 began and 1 when trial 2 began, and is still 1, level 2 matches and level 1 differs, so
// the answer is 1. A mark cleared during a trial counts too, and a cell equal to all the snapshots
// gives 0.
int TGameSession::TrialLevelOf(int x, int y) const {
    for (int k = TrialLevel(); k >= 1; --k)
        if (FModel.Cell(x, y) != FTrials[size_t(k - 1)].Cells[x][y])
            return k;
    return 0;
}
