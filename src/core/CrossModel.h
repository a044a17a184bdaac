// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TCrossModel: one puzzle and its play, without a window. The board widget shows it and turns
// the mouse into its operations; the main window saves and restores games through it.

#include <bitset>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <QPoint>
#include <QString>

#include "LineCheck.h"
#include "Solver.h"
#include "Ulodfile.h"

// Cell codes beyond the colours.
constexpr uint8_t CodeCross = 128;
constexpr uint8_t CodeQuestion = 129;

// The player's marks as they were before each of the last steps, newest last, and the steps
// undone since the last new one. Holds at most Capacity steps; a push beyond that forgets the
// oldest. Only the newest snapshot is kept whole (10,000 bytes); every other step is what
// changed between two snapshots: three bytes for each changed cell, or the whole area XORed
// (at most 10,000 bytes) where that is smaller. Worst case: Capacity x 10,000 bytes, 10 MB.
class TUndoRing {
  public:
    static constexpr int Capacity = 1000;
    int Count() const { return FUndoCount; }
    int RedoCount() const { return int(FRedo.size()); }
    void Clear();
    // Keeps the width x height corner of the marks; forgets the steps undone.
    void Push(const uint8_t (&cells)[100][100], int width, int height);
    // Puts the newest snapshot back into the width x height corner, keeping the marks it
    // replaces for Redo; false when there is none.
    bool Pop(uint8_t (&cells)[100][100], int width, int height);
    // Takes back the last Pop: the marks it replaced return and become a step again; false
    // when nothing was undone.
    bool Redo(uint8_t (&cells)[100][100], int width, int height);
    // Bytes held by the steps besides the newest snapshot.
    size_t StepBytes() const;

  private:
    // The XOR of two snapshots: sparse (column, row, xor) triples or the whole area.
    struct Step {
        bool Dense = false;
        std::vector<uint8_t> Data;
    };
    static Step Diff(const uint8_t (&a)[100][100], const uint8_t (&b)[100][100], int width,
                     int height);
    // Makes the marks the newest snapshot, the one before it a step (the oldest step goes
    // beyond Capacity); the redo side is left as it is.
    void KeepNewest(const uint8_t (&cells)[100][100], int width, int height);
    static void Apply(const Step &d, uint8_t (&cells)[100][100], int width, int height);
    uint8_t FNewest[100][100] = {};
    std::deque<Step> FSteps; // between consecutive snapshots, oldest first
    std::vector<Step> FRedo; // from a snapshot to the marks it replaced, last undone last
    int FUndoCount = 0;
};

// What an operation changed, so a view repaints only that.
struct TBoardChange {
    std::vector<QPoint> Cells; // (column, row) from 1, in the order they were written
    bool AllCells = false;     // any cell may have changed
    bool Any() const { return AllCells || !Cells.empty(); }
};

// A clue number struck out or back in.
struct TStrikeChange {
    bool Changed = false;
    int Area = 0; // 1 row clues, 2 column clues
    int Pos = 0;  // band column (rows) or band row (columns), from 1
    int Line = 0; // the row or column, from 1
    bool Struck = false;
};

// The next move line logic gives: the line, and the cells the clues and the marks of that line
// alone decide that are still empty or question marks.
struct TLineMove {
    int Area = 0;                // 1 a row, 2 a column; 0 when no line decides anything
    int Line = 0;                // from 1
    std::vector<QPoint> Cells;   // (column, row) from 1, along the line
    std::vector<uint8_t> Values; // for each: its colour, or CodeCross for background
    int Fills() const;
    int Crosses() const { return int(Cells.size()) - Fills(); }
};

class TCrossModel {
  public:
    // --- the puzzle -----------------------------------------------------------------------
    // Why LoadCross would refuse the record (its clue lists would not fit, bad size, level or
    // colour); empty when it loads.
    static QString LoadProblem(const TCrossRecord &rec);
    // Takes a new puzzle with no marks, no strike-outs and no undo steps, and shows its clues.
    // A refused record leaves everything as it was (LastLoadProblem says why). Returns whether
    // the puzzle in force is coloured.
    bool LoadCross(const TCrossRecord &rec);
    QString LastLoadProblem() const { return FLoadProblem; }

    uint8_t WidthCr() const { return FWidthCr; }
    uint8_t HeightCr() const { return FHeightCr; }
    void SetWidthCr(uint8_t v); // below 10 -> 10, above 100 -> 100
    void SetHeightCr(uint8_t v);
    const char (&Name() const)[20] { return FName; }
    const char (&Author() const)[20] { return FAuthor; }
    uint8_t Level() const { return FLevel; }
    void SetLevel(uint8_t level) { FLevel = level; }
    bool Colored() const { return FColored; }
    int CountColors() const;
    // Bit n set for each colour number 1..17 the picture uses, worked out once for each change
    // of the picture or its size.
    uint32_t UsedColors() const;
    bool UsesColor(int n) const { return n >= 0 && n < 32 && ((UsedColors() >> n) & 1) != 0; }
    // Solution code of cell (x, y) from 0.
    uint8_t Solution(int x, int y) const { return FSolution[x][y]; }
    const uint8_t (&SolutionGrid() const)[100][100] { return FSolution; }
    // Sets one solution cell, for a puzzle being made; clues follow on the next CalcDigits.
    void SetSolution(int x, int y, uint8_t code);

    // --- clues ----------------------------------------------------------------------------
    // Clues shown: with them off the bands are empty and CalcDigits keeps them so.
    bool VisibleDigit() const { return FVisibleDigit; }
    void SetVisibleDigit(bool v);
    // The runs of every line into the clue tables, and the bands' sizes from them.
    void CalcDigits();
    int DigitCount(int area, int line) const; // area 1 rows, 2 columns; line from 1
    uint8_t TopDigitRows() const { return FTopDigitRows; }
    uint8_t LeftDigitCols() const { return FLeftDigitCols; }
    // Clue k (1..25, from the left or the top, right-aligned in the band) of row or column
    // `line` (from 1), 0 where there is none; and its colour in a coloured puzzle.
    const uint8_t (&RowDigits() const)[26][101] { return FRowDigits; }
    const uint8_t (&ColDigits() const)[26][101] { return FColDigits; }
    const uint8_t (&RowDigitColors() const)[26][101] { return FRowDigitColors; }
    const uint8_t (&ColDigitColors() const)[26][101] { return FColDigitColors; }

    // --- strike-out -----------------------------------------------------------------------
    // Strikes the clue at band cell (x, y) out or back in; nothing off a clue.
    TStrikeChange StrikeDigit(int area, int x, int y);
    void ClearStruck();
    // The flag of clue a (b) of row r (column c), all from 1: 1 struck out, 0 not; a saved game
    // may bring other values, which show as not struck.
    uint8_t RowStruck(int a, int r) const { return FRowStruck[a - 1][r - 1]; }
    uint8_t ColStruck(int b, int c) const { return FColStruck[b - 1][c - 1]; }
    // Sets one flag as it is; nothing outside the tables.
    void SetRowStruck(int a, int r, bool struck);
    void SetColStruck(int b, int c, bool struck);

    // --- marks ----------------------------------------------------------------------------
    uint8_t Cell(int x, int y) const { return FCells[x][y]; } // from 0
    const uint8_t (&Cells() const)[100][100] { return FCells; }
    // Marks cell (column, row) from 1 with code; false off the puzzle.
    bool SetCell(int column, int row, uint8_t code);
    void ClearCells();
    // The cells a fill of row (column) writes: all of them or only the empty ones. An undo
    // step is kept first; a line off the puzzle changes nothing and keeps none.
    TBoardChange FillRow(int row, uint8_t value, bool onlyEmpty);
    TBoardChange FillCol(int col, uint8_t value, bool onlyEmpty);
    // Crosses and question marks off the board, after an undo step.
    TBoardChange ClearCrosses();
    uint8_t CurColor() const { return FCurColor; }
    void SetCurColor(uint8_t c) { FCurColor = c; }

    // --- undo -----------------------------------------------------------------------------
    // Also begins a new stretch of marks for CrossFinishedLines.
    void PushUndo() {
        FUndo.Push(FCells, FWidthCr, FHeightCr);
        FRowMarked.reset();
        FColMarked.reset();
    }
    // The marks before the last step; nothing changes when there is none. The change lists
    // the cells that differ, or says all when too many do to be worth listing.
    TBoardChange Undo();
    int UndoCount() const { return FUndo.Count(); }
    // The marks as they were before the last Undo; nothing changes when none was undone. A
    // new step (PushUndo) forgets what was undone.
    TBoardChange Redo();
    int RedoCount() const { return FUndo.RedoCount(); }
    const TUndoRing &History() const { return FUndo; }
    void ClearUndo() { FUndo.Clear(); }

    // --- judging --------------------------------------------------------------------------
    // Every cell holds its colour, crosses and question marks counting as background.
    bool IsComplete() const;
    uint8_t CorrectPercent() const;
    // A cell the completion check counts as wrong, picked at random: (column, row) from 1, or
    // (0, 0) when there is none.
    QPoint HintCell(std::mt19937 &random) const;

    // Cells whose mark contradicts the solution: a colour where the solution is background or
    // another colour, a cross on a coloured cell; empty cells and question marks never count.
    // (column, row) from 1, column after column.
    std::vector<QPoint> WrongCells() const;

    // --- the marks against the clues ------------------------------------------------------
    // Judged from the clues and the marks alone, never from the solution. Only the lines
    // whose marks changed since the last call are judged again.
    struct TCheckChange {
        std::vector<int> Rows, Columns; // from 1: lines whose settled clues or breakage changed
    };
    TCheckChange UpdateChecks();
    // The last judgement of row (column) `line` from 1; bit k-1 of Settled is clue k as
    // RowDigits counts them. An empty result off the puzzle.
    const TLineCheck &RowCheck(int line) const;
    const TLineCheck &ColCheck(int line) const;
    // The lines SetCell or a fill marked since the last PushUndo whose marks now settle every clue
    // get crosses in their empty cells (the clues leave those nothing else). Part of the same undo
    // step; question marks stay.
    TBoardChange CrossFinishedLines();

    // The line whose clues and marks alone decide the most open cells (see TLineMove), judged
    // by exact line logic over every placement of its clues that agrees with its marks.
    // Judged from the clues and the marks alone; a line the marks break gives nothing.
    TLineMove BestLineMove();

    // --- saved games ----------------------------------------------------------------------
    // The marks, strike-outs, name and author into a saved game; the rest of it is the caller's.
    void TakeGame(TGameRecord &game) const;
    // The marks and strike-outs of a saved game, as they stand, onto the puzzle in force.
    void PutGame(const TGameRecord &game);

  private:
    uint8_t FWidthCr = 20;
    uint8_t FHeightCr = 20;
    char FAuthor[20] = {};
    char FName[20] = {};
    bool FColored = false;
    uint8_t FLevel = 0;
    uint8_t FCurColor = 1;
    bool FVisibleDigit = true;
    uint8_t FCells[100][100] = {}; // [x][y] from 0
    uint8_t FSolution[100][100] = {};
    mutable uint32_t FUsedColors = 0;
    mutable bool FUsedColorsValid = false;
    uint8_t FRowDigits[26][101] = {}; // [k][r], k and r from 1
    uint8_t FColDigits[26][101] = {};
    uint8_t FRowDigitColors[26][101] = {};
    uint8_t FColDigitColors[26][101] = {};
    uint8_t FRowStruck[26][101] = {};
    uint8_t FColStruck[26][101] = {};
    uint8_t FTopDigitRows = 0;
    uint8_t FLeftDigitCols = 0;
    TUndoRing FUndo;
    QString FLoadProblem;
    // The clues as lines for the checks, made again when the solution or size changes.
    TPuzzleClues FClues;
    bool FCluesValid = false;
    std::bitset<100> FRowDirty, FColDirty;
    std::bitset<100> FRowMarked, FColMarked; // lines SetCell changed since the last PushUndo
    TLineCheck FRowCheck[100], FColCheck[100];
    void Touch(int x, int y) { // from 0
        FRowDirty.set(size_t(y));
        FColDirty.set(size_t(x));
    }
    void EnsureClues();
    void TouchAll() {
        FRowDirty.set();
        FColDirty.set();
    }
    // The cells that differ from `before`, touched.
    TBoardChange ChangedFrom(const uint8_t (&before)[100][100]);
};
