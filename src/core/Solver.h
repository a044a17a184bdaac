// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nonogram solver for black-and-white and colour puzzles. It works from the clues alone, so it
// also solves imported puzzles that come without a picture: exact line solving over all clue
// placements (bit-parallel, with a cache of line results), propagation between rows and
// columns, probing at every search node, and a proof of uniqueness (a second solution found,
// or none left). What the search does not decide soon goes in turns to a SAT solver with
// clause learning (SolverSat.h).

#include <atomic>
#include <cstdint>
#include <vector>

#include "CrossRecord.h"
#include "LineRuns.h"

struct TPuzzleClues {
    int Width = 0;
    int Height = 0;
    bool Colored = false;           // colour runs of different colours may touch
    std::vector<TClueLine> Rows;    // top to bottom, each left to right
    std::vector<TClueLine> Columns; // left to right, each top to bottom
    bool operator==(const TPuzzleClues &) const = default;
};

// The clues exactly as the board computes them: black-and-white unless CountColors is 1, in
// which case any non-zero value is filled; in colour, a change of colour starts a new run.
TPuzzleClues CluesOfRecord(const TCrossRecord &rec);

// Unknown: the search hit its work limit before it could decide (only hostile or random
// pictures get there; drawn puzzles are decided by lines and probing long before).
enum class TSolveVerdict : uint8_t { None, Unique, Multiple, Unknown };

struct TSolveResult {
    TSolveVerdict Verdict = TSolveVerdict::None;
    bool ByLines = false; // propagation of the lines alone decided it
    int Grade = 1;        // difficulty 1..5
    // The first solution found, row by row from the top-left cell: 0 background, else colour.
    std::vector<uint8_t> Solution;
    // With the verdict Multiple: another solution, in the same order; the cells where the two
    // differ show what makes the puzzle ambiguous.
    std::vector<uint8_t> SecondSolution;
    // What solving needed.
    int LineSolves = 0; // line solver runs during the first propagation
    int Probes = 0;     // probe propagations
    int ProbeFixes = 0; // values removed by probing
    int Branches = 0;   // search nodes
    int MaxDepth = 0;   // deepest branching
    // Probing every cell at the top, by contradictions alone, left cells undecided: the puzzle
    // needs a guess (the grade counts it as branching even where the deeper probing of the
    // search then decides it without one).
    bool Guessed = false;
    bool Cancelled = false;   // stopped by the caller's flag (the verdict is Unknown)
    int64_t Work = 0;         // work done, in the budget's units
    int64_t CacheLookups = 0; // line results asked of the cache
    int64_t CacheHits = 0;    // ... and found there
};

// Work allowed to one puzzle by default, in units of about one cell scanned by the line solver
// or restored on backtracking: a few seconds at most at the largest size.
constexpr int64_t DefaultSolveBudget = 2'000'000'000;

struct TSolveOptions {
    int64_t Budget = DefaultSolveBudget;
    // Polled while solving; once it holds true the solver stops with Unknown and Cancelled set.
    // A plain atomic flag, so a signal handler or another thread may set it.
    const std::atomic<bool> *Cancel = nullptr;
    // A solution the caller already has (the picture the puzzle was drawn from), row by row
    // from the top-left cell as TSolveResult::Solution; empty when there is none, and ignored
    // when it does not satisfy the clues. The solve runs as without it, on half the budget;
    // only when that ends undecided does the rest go to looking for a solution different
    // from this one, cell by cell: one found proves Multiple, none anywhere proves Unique.
    std::vector<uint8_t> Known;
};

// A record's picture as the solver gives its solutions (0 background, 1 filled in black and
// white, else the colour): the known solution of a puzzle drawn from it.
std::vector<uint8_t> SolutionOfRecord(const TCrossRecord &rec);

// Solves the puzzle and proves whether its solution is unique. Searches for at most two
// solutions; the grade follows from what the first solution needed and the size.
TSolveResult SolvePuzzle(const TPuzzleClues &clues, int64_t budget = DefaultSolveBudget);
TSolveResult SolvePuzzle(const TPuzzleClues &clues, const TSolveOptions &options);

// Grade of a puzzle from what solving needed (1..5).
int GradeOf(const TSolveResult &r, int width, int height);

// Line solving alone, without probing or search: for each cell, row by row from the top-left
// one, 1 when the lines leave it undecided and 0 when they decide it. All zeros means the
// lines solve the puzzle; empty when the clues contradict each other or are not a puzzle.
std::vector<uint8_t> OpenCellsAfterLines(const TPuzzleClues &clues);
