// SPDX-License-Identifier: GPL-3.0-or-later
// Random puzzle generation: one unique puzzle of the size, colours and grade, a new seed each
// repetition; the median over the seeds is what a player waits.

#include <benchmark/benchmark.h>

#include "Generator.h"

namespace {

void Generate(benchmark::State &state) {
    TGenerateOptions o;
    o.Width = int(state.range(0));
    o.Height = int(state.range(1));
    o.Colors = int(state.range(2));
    o.Grade = int(state.range(3));
    static uint32_t seed = 1; // every repetition another seed
    for (auto _ : state) {
        o.Seed = seed++;
        const TGenerateResult r = GeneratePuzzle(o);
        if (!r.Error.isEmpty()) {
            state.SkipWithError(qPrintable(r.Error));
            return;
        }
        benchmark::DoNotOptimize(r.Record.Picture[0][0]);
    }
}

// Arguments: width, height, colours (1 black and white), grade.
BENCHMARK(Generate)
    ->ArgNames({"w", "h", "colours", "grade"})
    ->Args({30, 30, 1, 3})
    ->Args({60, 60, 6, 3})
    ->Args({60, 60, 6, 4})
    ->Args({100, 100, 1, 3})
    ->Args({100, 100, 1, 4})
    ->Args({100, 100, 10, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
