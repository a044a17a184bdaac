// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the player's marks on a line say about its clues, judged from the clues and the marks
// alone (never from the solution): which clue numbers the marks settle beyond doubt, and
// whether the marks can still satisfy the clues at all.
//
// Marks are cell codes: 0 empty and 129 (question mark) are unknown, 128 (cross) is
// background, 1..17 is that colour. Any other code counts as unknown, so a damaged saved game
// never makes a line look wrong. In a black-and-white line every colour counts as filled.

#include <bitset>
#include <cstdint>
#include <span>
#include <vector>

#include "Solver.h"

// Longest line the checks judge; longer lines are left alone (nothing settled, not broken).
constexpr int MaxLineCells = 100;

struct TLineCheck {
    // No placement of the clues agrees with the marks; nothing is settled then.
    bool Broken = false;
    // Bit j: clue j (counted from the line's start) is settled: every placement of the clues
    // that agrees with the marks puts it on the same run, and every cell of that run is marked
    // with its colour.
    std::bitset<MaxLineCells> Settled;
    bool operator==(const TLineCheck &) const = default;
};

// Whether some placement of all the clues agrees with the marks. Cheaper than CheckLine.
bool LineFits(const TClueLine &clues, std::span<const uint8_t> marks, bool colored);

// Settled clues and contradiction of one line.
TLineCheck CheckLine(const TClueLine &clues, std::span<const uint8_t> marks, bool colored);

// What exact line logic fixes on one line, over every placement of its clues that agrees with
// the marks: a cell every one of them fills with the same colour gets that colour (1 in a
// black-and-white line), a cell every one of them leaves background gets LineBackground, any
// other cell 0. Marks already there count: a colour mark is fixed as its colour, a cross as
// background.
constexpr uint8_t LineBackground = 128;
struct TLineLogic {
    bool Broken = false;        // no placement agrees; every cell is 0 then
    std::vector<uint8_t> Cells; // one for each mark; all 0 on a line too long to judge
    bool operator==(const TLineLogic &) const = default;
};
TLineLogic LineLogic(const TClueLine &clues, std::span<const uint8_t> marks, bool colored);

// The board's marks: 100 x 100 cell codes indexed [column][row] from 0.
using TCellGrid = uint8_t[100][100];

// One row (from 0) or column (from 0) of a board; a line outside the clues' size gives an
// empty result.
TLineCheck CheckRow(const TPuzzleClues &clues, const TCellGrid &cells, int row);
TLineCheck CheckColumn(const TPuzzleClues &clues, const TCellGrid &cells, int column);

struct TBoardCheck {
    std::vector<TLineCheck> Rows;    // top to bottom
    std::vector<TLineCheck> Columns; // left to right
};

// Every row and column of a board at once.
TBoardCheck CheckBoard(const TPuzzleClues &clues, const TCellGrid &cells);
