// SPDX-License-Identifier: GPL-3.0-or-later
// Solver speed on the shipped collection: every puzzle proven unique, and the largest alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include <QString>

#include "BenchCollection.h"
#include "Solver.h"
#include "Ulodfile.h"

namespace {

void SolveCollection(benchmark::State &state) {
    const auto &all = CollectionClues();
    if (all.empty()) {
        state.SkipWithError(qPrintable(QStringLiteral("no puzzles in ") + CollectionPath()));
        return;
    }
    for (auto _ : state) {
        int unique = 0;
        for (const TPuzzleClues &c : all)
            unique += SolvePuzzle(c).Verdict == TSolveVerdict::Unique;
        if (unique != int(all.size())) {
            state.SkipWithError("a puzzle of the collection is not unique");
            return;
        }
        benchmark::DoNotOptimize(unique);
    }
    state.counters["puzzles"] = double(all.size());
}
BENCHMARK(SolveCollection)->Unit(benchmark::kMillisecond);

void Solve100x100(benchmark::State &state) {
    const auto &all = CollectionClues();
    const TPuzzleClues *largest = nullptr;
    for (const TPuzzleClues &c : all)
        if (!largest || c.Width * c.Height > largest->Width * largest->Height)
            largest = &c;
    if (!largest) {
        state.SkipWithError(qPrintable(QStringLiteral("no puzzles in ") + CollectionPath()));
        return;
    }
    for (auto _ : state) {
        const TSolveResult r = SolvePuzzle(*largest);
        if (r.Verdict != TSolveVerdict::Unique) {
            state.SkipWithError("the largest puzzle is not unique");
            return;
        }
        benchmark::DoNotOptimize(r.Solution.data());
    }
    state.SetLabel(std::to_string(largest->Width) + "x" + std::to_string(largest->Height));
}
BENCHMARK(Solve100x100)->Unit(benchmark::kMillisecond);

} // namespace
