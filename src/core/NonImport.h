// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a ".non" puzzle (or one of an XML file) must pass to become a record of the game: the
// file read within reason, no line with more clues than the board shows, exactly one solution
// and a goal picture, when given, equal to it. The companion command's imports and the game's
// opening of a ".non" file share these checks.

#include <QByteArray>
#include <QString>

#include "NonFormat.h"
#include "Solver.h"
#include "Ulodfile.h"

// A whole text file of reasonable size (a puzzle, ".non" or XML file) into `out`. Returns an
// error text naming the file (missing, unreadable, too large), or empty.
[[nodiscard]] QString ReadPuzzleText(const QString &fileName, QByteArray &out);

// Why the solver does not accept a puzzle as it stands, or empty.
QString UniquenessProblem(const TSolveResult &r);

// The most clues in any row or column.
int MaxClues(const TPuzzleClues &c);

// Why the puzzle cannot become a record, or empty; `solved` gets the solver's answer.
// `goalName` names the goal picture in the message ("goal" of ".non", "solution" of XML).
[[nodiscard]] QString PuzzleProblem(const TNonPuzzle &p, const QString &goalName,
                                    TSolveResult &solved);

// `text` with each character that has no place in code page 1251, and each zero byte (which
// would cut a record's field), as "?" (a surrogate pair is one character).
QString Cp1251Safe(const QString &text);

// The record of a puzzle that passed PuzzleProblem: its title and author cut to fit, the
// solver's picture, `level` or else the solver's grade.
TCrossRecord PuzzleRecord(const TNonPuzzle &p, const TSolveResult &solved, int level = 0);
