// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The solver's last stage: what line solving, probing and a first search leave open, handed to
// CaDiCaL, a SAT solver with clause learning. Each line becomes an automaton over its cells'
// values; see SolverSat.cpp for the encoding.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Solver.h"

class TSatStage {
  public:
    // `cells`: each cell's values still possible, row by row from the top-left one, as bit
    // sets (bit 0 background, bit c colour c; in black and white bit 1 is filled). A set with
    // one bit is a decided cell and costs the encoding nothing.
    TSatStage(const TPuzzleClues &clues, const std::vector<uint32_t> &cells,
              const std::atomic<bool> *cancel);
    ~TSatStage();
    TSatStage(const TSatStage &) = delete;
    TSatStage &operator=(const TSatStage &) = delete;

    // Variables and clauses made, a measure of the work of building them.
    int64_t Size() const;
    // No later solution may equal this one (values as TSolveResult::Solution).
    void Exclude(const std::vector<uint8_t> &solution);

    enum class TOutcome : uint8_t { Found, None, Stopped };
    // Looks for a solution not excluded yet, with at most `conflicts` conflicts (what was
    // learnt stays for the next call). Found: `solution` receives it. None: there is no
    // other. Stopped: the conflicts ran out or the caller's flag was set.
    TOutcome Next(int64_t conflicts, std::vector<uint8_t> &solution);
    bool Cancelled() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
