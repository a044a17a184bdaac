// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The earlier solver (full tables per line, probing only at the top, plain depth-first search),
// kept only as a reference for verdicts and speed.

#include "Solver.h"

namespace OldSolver {
TSolveResult SolvePuzzle(const TPuzzleClues &clues, long budget = 1'000'000);
int GradeOf(const TSolveResult &r, int width, int height);
} // namespace OldSolver
