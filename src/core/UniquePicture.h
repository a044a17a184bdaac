// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture whose clues have several solutions, changed in as few cells as can be found until
// the solver proves the picture the only one: each change is made where two solutions differ,
// the cell taking the other solution's value or a neighbour's, the one that leaves line
// solving the fewest cells open (and, among those, the smoothest) kept.

#include <atomic>
#include <cstdint>
#include <vector>

#include "Solver.h"

struct TUniqueResult {
    bool Unique = false;          // the picture with the changes is proven unique
    std::vector<uint8_t> Picture; // row by row: 0 background, else the colour
    std::vector<int> Changed;     // the cells changed (y * width + x), in the order made
    TSolveResult Solve;           // the solver's last verdict
};

// Changes at most `maxChanges` cells; a cell is changed once at most. The same picture always
// gets the same changes. Each solver run gets `budget` (a solver that gives up ends it);
// `cancel`, when set, stops it between solver runs and inside them.
TUniqueResult MakePictureUnique(int width, int height, const std::vector<uint8_t> &picture,
                                int maxChanges, int64_t budget = DefaultSolveBudget,
                                const std::atomic<bool> *cancel = nullptr);
