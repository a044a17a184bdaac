// SPDX-License-Identifier: GPL-3.0-or-later
// Solver speed by kind of puzzle, new solver against the earlier one (the reference kept with
// the tests): random black-and-white and colour squares from fixed seeds, the 100 x 100
// pictures of the collection and a 100 x 100 picture of 2 x 2 blocks. Each benchmark solves
// its whole set once per iteration and reports the median and the worst time of one puzzle,
// the share decided within 1 s and the verdicts. The hard sets (random 40 x 40 black and white
// and 25 x 25 two-colour pictures at density 0.5, where a few need the SAT stage) are also
// solved with the picture known, as `check` solves a record, and by the SAT stage alone from
// the clues.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include <QString>

#include "BenchCollection.h"
#include "Solver.h"
#include "SolverSat.h"
#include "Ulodfile.h"
#include "reference/OldSolver.h"

namespace {

TCrossRecord RandomRecord(std::mt19937 &rng, int size, int colours, double density) {
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = uint8_t(size);
    rec.Height = uint8_t(size);
    std::uniform_real_distribution<double> fill(0, 1);
    std::uniform_int_distribution<int> colour(1, colours);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            rec.Picture[x][y] = fill(rng) < density ? uint8_t(colour(rng)) : 0;
    return rec;
}

// 25 x 25 to 40 x 40 at densities 0.3 to 0.6, three of each.
const std::vector<TCrossRecord> &RandomBwRecords() {
    static const std::vector<TCrossRecord> set = [] {
        std::vector<TCrossRecord> out;
        std::mt19937 rng(20261221);
        for (int size : {25, 30, 35, 40})
            for (double d : {0.3, 0.4, 0.5, 0.6})
                for (int i = 0; i < 3; ++i)
                    out.push_back(RandomRecord(rng, size, 1, d));
        return out;
    }();
    return set;
}
const std::vector<TPuzzleClues> &RandomBw() {
    static const std::vector<TPuzzleClues> set = [] {
        std::vector<TPuzzleClues> out;
        for (const TCrossRecord &r : RandomBwRecords())
            out.push_back(CluesOfRecord(r));
        return out;
    }();
    return set;
}

// 20 x 20 to 50 x 50 with 2 to 11 colours.
const std::vector<TPuzzleClues> &RandomColour() {
    static const std::vector<TPuzzleClues> set = [] {
        std::vector<TPuzzleClues> out;
        std::mt19937 rng(1412);
        for (int size : {20, 30, 40, 50})
            for (int colours : {2, 4, 7, 11})
                for (int i = 0; i < 2; ++i)
                    out.push_back(CluesOfRecord(RandomRecord(rng, size, colours, 0.7)));
        return out;
    }();
    return set;
}

// 96 random 40 x 40 black-and-white pictures at density 0.5 and 64 random 25 x 25 pictures in
// two colours at density 0.5: about one of fifty of the former took the search past its budget.
const std::vector<TCrossRecord> &HardBwRecords() {
    static const std::vector<TCrossRecord> set = [] {
        std::vector<TCrossRecord> out;
        std::mt19937 rng(2027);
        for (int i = 0; i < 96; ++i)
            out.push_back(RandomRecord(rng, 40, 1, 0.5));
        return out;
    }();
    return set;
}
const std::vector<TCrossRecord> &HardColourRecords() {
    static const std::vector<TCrossRecord> set = [] {
        std::vector<TCrossRecord> out;
        std::mt19937 rng(3);
        for (int i = 0; i < 64; ++i)
            out.push_back(RandomRecord(rng, 25, 2, 0.5));
        return out;
    }();
    return set;
}

const std::vector<TPuzzleClues> &Collection() {
    return CollectionClues();
}

// The collection's largest pictures (100 x 100 where it has them, else the largest ones).
const std::vector<TPuzzleClues> &Large() {
    static const std::vector<TPuzzleClues> set = [] {
        std::vector<TCrossRecord> recs = CollectionRecords();
        std::sort(recs.begin(), recs.end(), [](const TCrossRecord &a, const TCrossRecord &b) {
            return a.Width * a.Height > b.Width * b.Height;
        });
        std::vector<TPuzzleClues> out;
        for (const TCrossRecord &r : recs)
            if (r.Width * r.Height >= 100 * 100 || out.size() < 5)
                out.push_back(CluesOfRecord(r));
        return out;
    }();
    return set;
}

TCrossRecord BlocksRecord(int size) {
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = rec.Height = uint8_t(size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            rec.Picture[x][y] = uint8_t(((x / 2) + (y / 2)) % 2 == 0 ? 1 : 0);
    return rec;
}

const std::vector<TPuzzleClues> &Blocks() {
    static const std::vector<TPuzzleClues> set{CluesOfRecord(BlocksRecord(100))};
    return set;
}

using SolveFn = std::function<TSolveResult(const TPuzzleClues &)>;

template <typename Set, typename Solve>
void Run(benchmark::State &state, const Set &set, const Solve &solve) {
    if (set.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    std::vector<double> ms;
    std::vector<bool> known;
    int counts[4] = {};
    for (auto _ : state) {
        ms.clear();
        known.clear();
        std::fill(std::begin(counts), std::end(counts), 0);
        for (const auto &c : set) {
            const auto t0 = std::chrono::steady_clock::now();
            const TSolveResult r = solve(c);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            ++counts[int(r.Verdict)];
            known.push_back(r.Verdict != TSolveVerdict::Unknown);
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.back();
    state.counters["puzzles"] = double(set.size());
    state.counters["unique"] = counts[int(TSolveVerdict::Unique)];
    state.counters["multiple"] = counts[int(TSolveVerdict::Multiple)];
    state.counters["none"] = counts[int(TSolveVerdict::None)];
    state.counters["unknown"] = counts[int(TSolveVerdict::Unknown)];
    // Decided (not Unknown) within one second.
    int fast = 0;
    for (size_t i = 0; i < ms.size(); ++i)
        fast += known[i] && ms[i] <= 1000.0;
    state.counters["within_1s"] = double(fast) / double(ms.size());
}

const SolveFn New = [](const TPuzzleClues &c) { return SolvePuzzle(c); };
const SolveFn Old = [](const TPuzzleClues &c) { return OldSolver::SolvePuzzle(c); };

#define KIND(name, set)                                                                            \
    void name(benchmark::State &s) {                                                               \
        Run(s, set(), New);                                                                        \
    }                                                                                              \
    void Old##name(benchmark::State &s) {                                                          \
        Run(s, set(), Old);                                                                        \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1);                                 \
    BENCHMARK(Old##name)->Unit(benchmark::kMillisecond)->Iterations(1);

KIND(RandomBw, RandomBw)
KIND(RandomColour, RandomColour)
KIND(Collection, Collection)
KIND(Large100, Large)
KIND(Blocks100, Blocks)

// With the picture given as the known solution, as the tool's check, the generator and the
// editor solve: the random squares above, and the blocks picture at several sizes, with and
// without it.
TSolveResult SolveKnown(const TCrossRecord &rec) {
    TSolveOptions o;
    o.Known = SolutionOfRecord(rec);
    return SolvePuzzle(CluesOfRecord(rec), o);
}
void RandomBwKnown(benchmark::State &s) {
    Run(s, RandomBwRecords(), SolveKnown);
}
BENCHMARK(RandomBwKnown)->Unit(benchmark::kMillisecond)->Iterations(1);

// The SAT stage by itself: every cell open but for the values neither of its lines has, a
// first solution, then another, within as many conflicts as the solver's whole budget would
// buy it (Unknown beyond). Some random 40 x 40 pictures take it minutes: the set runs long.
TSolveResult SolveBySat(const TCrossRecord &rec) {
    const TPuzzleClues c = CluesOfRecord(rec);
    std::vector<uint32_t> cells(size_t(c.Width) * size_t(c.Height));
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            uint32_t row = 0, column = 0;
            for (const TClue &k : c.Rows[size_t(y)])
                row |= 1u << k.Color;
            for (const TClue &k : c.Columns[size_t(x)])
                column |= 1u << k.Color;
            cells[size_t(y) * size_t(c.Width) + size_t(x)] = 1 | (row & column);
        }
    TSatStage sat(c, cells, nullptr);
    constexpr int64_t SatAloneConflicts = DefaultSolveBudget / 35'000; // as Solver.cpp counts
    TSolveResult r;
    std::vector<uint8_t> s;
    int found = 0;
    TSatStage::TOutcome o = TSatStage::TOutcome::Found;
    while (found < 2 && (o = sat.Next(SatAloneConflicts, s)) == TSatStage::TOutcome::Found) {
        ++found;
        sat.Exclude(s);
    }
    r.Verdict = found == 2                          ? TSolveVerdict::Multiple
                : o == TSatStage::TOutcome::Stopped ? TSolveVerdict::Unknown
                : found == 1                        ? TSolveVerdict::Unique
                                                    : TSolveVerdict::None;
    return r;
}

#define HARD(name, records)                                                                        \
    void name(benchmark::State &s) {                                                               \
        Run(s, records(), [](const TCrossRecord &r) { return SolvePuzzle(CluesOfRecord(r)); });    \
    }                                                                                              \
    void name##Known(benchmark::State &s) {                                                        \
        Run(s, records(), SolveKnown);                                                             \
    }                                                                                              \
    void name##SatAlone(benchmark::State &s) {                                                     \
        Run(s, records(), SolveBySat);                                                             \
    }                                                                                              \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1);                                 \
    BENCHMARK(name##Known)->Unit(benchmark::kMillisecond)->Iterations(1);                          \
    BENCHMARK(name##SatAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

HARD(HardBw, HardBwRecords)
HARD(HardColour, HardColourRecords)

void BlocksBySize(benchmark::State &s) {
    const std::vector<TCrossRecord> set{BlocksRecord(int(s.range(0)))};
    if (s.range(1))
        Run(s, set, SolveKnown);
    else
        Run(s, set, [](const TCrossRecord &r) { return SolvePuzzle(CluesOfRecord(r)); });
}
BENCHMARK(BlocksBySize)
    ->ArgsProduct({{50, 60, 80, 100}, {0, 1}})
    ->ArgNames({"size", "known"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
