// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TGameSession: one puzzle in play, without a window. It holds the model, the clock, the pause
// and the game's state; every change of the marks goes through its operations, which keep the
// clue checks up to date and report what changed, completion included. The board widget reads
// the model and sends its input here; the main window starts and stops games, runs the clock
// and shows what the session emits.

#include <cstdint>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QTimer>

#include "CrossModel.h"
#include "PlayOptions.h"
#include "Ulodfile.h"

// The sound effects by what plays them; the values are the numbers of the sound files.
enum class TSound : int {
    Paint = 0,    // a release writes colour 1
    Cross = 1,    // a release writes a cross; a line fill
    Question = 2, // a release writes a question mark
    Clear = 3,    // a release empties a cell
    Strike = 4,   // a press on a clue band
    Hint = 5,
    Undo = 6, // an undo or redo that changes the marks
    Pause = 7,
    Close = 8,   // the window asked to close
    Lost = 9,    // a lost game counted
    Fanfare = 10 // the selection opens for a new game; a puzzle is solved
};

// What one operation changed: the cells, a strike-out, the clue lines whose checks changed,
// and whether it completed the puzzle.
struct TGameChange {
    TBoardChange Board;
    TStrikeChange Strike;
    TCrossModel::TCheckChange Checks;
    QPoint HintCell{0, 0}; // the cell a hint opened, (0, 0) for none
    uint8_t HintWrong = 0; // the mark its flashes alternate with
    bool Solved = false;   // the marks are complete after this operation
    bool Marks() const { return Board.Any(); }
};

class TGameSession : public QObject {
    Q_OBJECT
  public:
    explicit TGameSession(QObject *parent = nullptr);

    const TCrossModel &Model() const { return FModel; }

    // --- the puzzle -----------------------------------------------------------------------
    static QString LoadProblem(const TCrossRecord &rec) { return TCrossModel::LoadProblem(rec); }
    // Takes the puzzle with no marks; a refused record leaves everything as it was. Whether
    // the puzzle in force is coloured.
    bool LoadCross(const TCrossRecord &rec);
    // The record of the puzzle in force as it was loaded.
    const TCrossRecord &Record() const { return FRecord; }
    void SetWidthCr(uint8_t v);
    void SetHeightCr(uint8_t v);
    void SetVisibleDigit(bool v);
    void CalcDigits();
    void ClearCells();
    // A picture shown as it is: `marks` as the marks and `solution` as the solution (previews).
    void ShowPicture(const uint8_t (&marks)[100][100], const uint8_t (&solution)[100][100]);
    void SetCurColor(uint8_t c) { FModel.SetCurColor(c); }
    // The checks and aids the game applies (AutoCross, AutoClues, ErrorLines).
    const TPlayOptions &Options() const { return FOptions; }
    void SetOptions(const TPlayOptions &o);
    bool ChecksOn() const { return FOptions.AutoClues || FOptions.ErrorLines; }

    // --- the game -------------------------------------------------------------------------
    // Starts playing the puzzle in force with its clock at `seconds`, ticking.
    void Start(uint32_t seconds = 0);
    // Ends the game: no more input, the clock stopped and emptied of its undo steps.
    void Stop();
    bool Active() const { return FActive; }
    // Input refused: no game, or a board that is only shown.
    bool Readonly() const { return FReadonly; }
    void SetReadonly(bool v) { FReadonly = v; }
    bool Paused() const { return FPaused; }
    // Switches the pause, stopping or restarting the clock; plays the pause sound.
    void SetPaused(bool paused);
    uint32_t Seconds() const { return FSeconds; }
    void SetSeconds(uint32_t s) { FSeconds = s; }
    // The clock ticks each second while the game is neither paused nor held.
    bool ClockRunning() const { return FClock.isActive(); }
    // Holds the clock while a dialog asks what comes next; false lets it run again.
    void HoldClock(bool hold);
    // One second of play (the clock's tick).
    void Tick();
    // A hint or a check costs a minute: 59 seconds and the tick that shows them.
    void ChargeMinute();
    uint8_t Percent() const { return FModel.CorrectPercent(); }
    // The saved game of the play: the record, the marks, strike-outs and the time.
    void TakeGame(TGameRecord &game) const;
    // Puts a saved game on the board and plays it (clock at its time); false when its record
    // cannot be loaded, and then nothing changes.
    bool PlayGame(const TGameRecord &game);
    // The marks and strike-outs of a saved game onto the puzzle in force, not played.
    void PutGame(const TGameRecord &game);
    // Counts a win or a lost game in the settings file (the lost one sounds); the error text.
    [[nodiscard]] QString CountWin();
    [[nodiscard]] QString CountLose();

    // --- operations -----------------------------------------------------------------------
    // A new step of the player's: an undo step, and a new stretch for AutoCross.
    void BeginStep();
    // One cell marked (column, row from 1); nothing off the puzzle.
    TGameChange Mark(int column, int row, uint8_t code);
    // A stretch of marks in `value` ended: AutoCross's crosses, then, with `judge`, the
    // completion check.
    TGameChange EndStroke(uint8_t value, bool judge = true);
    TGameChange FillRow(int row, uint8_t value, bool onlyEmpty);
    TGameChange FillCol(int col, uint8_t value, bool onlyEmpty);
    TGameChange StrikeDigit(int area, int x, int y);
    TGameChange ClearStruck();
    // Sets the flag of clue a of row r (b of column c) as given, all from 1.
    TGameChange SetRowStruck(int a, int r, bool struck);
    TGameChange SetColStruck(int b, int c, bool struck);
    TGameChange ClearCrosses();
    TGameChange Undo();
    // Takes back the last Undo; in a game its marks may complete the puzzle.
    TGameChange Redo();
    // Opens one wrong or open cell with its solution (a step of its own); the cell is in the
    // change. A puzzle already complete is reported so.
    TGameChange Hint();
    // Hints and move hints the game in play has had, for its record; a saved game keeps none.
    int HintsUsed() const { return FHintsUsed; }
    void CountMoveHint() { ++FHintsUsed; }
    // The line logic's next move (see TCrossModel::BestLineMove).
    TLineMove BestLineMove() { return FModel.BestLineMove(); }
    // The marks are the solution (crosses and question marks count as background).
    bool IsSolved() const { return FModel.IsComplete(); }

    // --- trials ---------------------------------------------------------------------------
    // A trial is a guess the player may take back whole: the marks as they were when it began
    // are kept, and every cell that differs from them is a trial mark. Trials nest; undo and
    // redo work inside them as anywhere. Saved games keep the marks as they stand, trial marks
    // as ordinary ones.
    static constexpr int MaxTrialLevel = 9;
    int TrialLevel() const { return int(FTrials.size()); }
    // Begins a trial inside the current one; false in no game or at the deepest level.
    bool StartTrial();
    // Puts back the marks of when the innermost trial began, one undo step, and ends it.
    TGameChange CancelTrial();
    // Ends the innermost trial keeping its marks, which become marks of the trial around it
    // (ordinary marks at the outermost).
    TGameChange AcceptTrial();
    // The innermost trial whose marks include cell (x, y) from 0, 0 for an ordinary mark.
    int TrialLevelOf(int x, int y) const;
    // Asks for a sound effect.
    void Sound(TSound s) { emit SoundWanted(s); }

  signals:
    // A new puzzle was loaded (before its Changed).
    void Loaded();
    // The player began a new step.
    void StepBegun();
    // The grid's or the clue bands' sizes may have changed.
    void CluesChanged();
    // After every operation that changed marks, strike-outs or checks, and after a load
    // (AllCells set).
    void Changed(const TGameChange &change);
    // An operation completed the puzzle: sent before the operation returns.
    void Completed();
    void SoundWanted(TSound s);
    // The clock moved on (a tick or a charge).
    void Ticked(uint32_t seconds);
    // Started, stopped or paused.
    void StateChanged();
    // A trial began or ended.
    void TrialChanged(int level);

  private:
    TCrossModel FModel;
    TCrossRecord FRecord{};
    TPlayOptions FOptions;
    QTimer FClock;
    uint32_t FSeconds = 0;
    int FHintsUsed = 0;
    bool FActive = false;
    bool FReadonly = false;
    bool FPaused = false;
    bool FHeld = false;
    struct TTrialStart {
        uint8_t Cells[100][100];
    };
    std::vector<TTrialStart> FTrials; // the marks as each trial found them, outermost first
    void EndTrials();
    void RunClock();
    // Judges the checks again, reports the change and, with `judge`, the completion.
    TGameChange Finish(TGameChange change, bool judge);
};
