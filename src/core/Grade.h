// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The difficulty of a puzzle: the hardest technique a player needs, whatever the size.
//   1: the lines solve it in a few looks: rows, columns, rows once more.
//   2: line logic, going back to lines again and again (up to eight passes over the board).
//   3: line logic that reaches the end only after many passes over the whole board.
//   4: the lines stall; trying a value in one cell and seeing the lines contradict it is needed.
//   5: deeper search: trying one cell is not enough.
// Line logic here is every conclusion one line allows from its clues and its known cells.

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Solver.h"

struct TGradeResult {
    int Grade = 0;        // 1..5; 0 when the lines show the clues have no solution
    int Passes = 0;       // passes over rows or columns the lines needed (until they stalled)
    int Probes = 0;       // cells tried
    bool ByLines = false; // the lines alone solved it
    bool Solved = false;  // lines and trying cells solved it: the solution is unique
    bool Cancelled = false;
    // Row by row: 1 for a cell the lines alone leave undecided.
    std::vector<uint8_t> Open;
};

// What line logic concluded from a line's clues and cells, kept over many gradings of
// puzzles that differ in a few cells (the generator's repairs): most lines meet the same
// cells again.
class TLineMemo {
  public:
    // The domains the line leaves, or nullptr when it has not been seen; an empty result
    // means no placement fits.
    const std::vector<uint32_t> *Find(const std::string &key) const {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }
    void Keep(std::string key, std::vector<uint32_t> out);

  private:
    std::unordered_map<std::string, std::vector<uint32_t>> map;
    size_t bytes = 0;
};

struct TGradeOptions {
    bool Probe = true; // try cells where the lines stall; without it a stall grades 4 at once
    // Values tried at most before the puzzle counts as needing deeper search.
    int MaxProbes = 20000;
    const std::atomic<bool> *Cancel = nullptr;
    TLineMemo *Memo = nullptr; // shared by gradings of similar puzzles; never changes a grade
};

// The passes that still grade 1 and 2.
constexpr int GradeOnePasses = 3;
constexpr int GradeTwoPasses = 8;

TGradeResult GradeClues(const TPuzzleClues &clues, const TGradeOptions &options = {});
// The grade of a puzzle whose uniqueness the solver has decided: a puzzle with several
// solutions needs search to be told, so it grades 5 unless the lines contradict it (0).
int PuzzleGrade(const TPuzzleClues &clues, const TSolveResult &solved);
