// SPDX-License-Identifier: GPL-3.0-or-later
#include "UniquePicture.h"

#include <algorithm>
#include <random>

#include "NonFormat.h"

namespace {

TCrossRecord RecordOf(int w, int h, const std::vector<uint8_t> &p) {
    TCrossRecord rec{};
    SetRecordPicture(rec, w, h, p);
    return rec;
}

// Cells line solving leaves open, or -1 when the picture breaks a rule or the lines fail.
int OpenAfterLines(int w, int h, const std::vector<uint8_t> &p) {
    const TCrossRecord rec = RecordOf(w, h, p);
    if (MaxRunsPerLine(rec) > MaxCluesPerLine)
        return -1;
    const std::vector<uint8_t> open = OpenCellsAfterLines(CluesOfRecord(rec));
    if (open.empty())
        return -1;
    return int(std::count(open.begin(), open.end(), uint8_t(1)));
}

struct Change {
    int cell;
    uint8_t value;
};

// Changes where the picture and the two solutions found do not all agree: the other
// solutions' values and the values of the four neighbours.
std::vector<Change> Candidates(int w, int h, const std::vector<uint8_t> &p, const TSolveResult &r,
                               const std::vector<char> &touched) {
    std::vector<Change> out;
    const size_t n = p.size();
    if (r.Solution.size() != n || r.SecondSolution.size() != n)
        return out;
    auto add = [&](int i, uint8_t v) {
        if (v != p[size_t(i)] &&
            std::none_of(out.end() - std::min<std::ptrdiff_t>(out.size(), 6), out.end(),
                         [&](const Change &c) { return c.cell == i && c.value == v; }))
            out.push_back({i, v});
    };
    // A picture of one colour is solved as black and white: its solutions say 1 for it.
    uint8_t only = 0;
    for (uint8_t v : p)
        if (v != 0)
            only = only == 0 || only == v ? v : uint8_t(255);
    auto own = [&](uint8_t v) { return v != 0 && only != 255 ? only : v; };
    for (int i = 0; i < int(n); ++i) {
        const uint8_t a = own(r.Solution[size_t(i)]), b = own(r.SecondSolution[size_t(i)]);
        if ((a == b && a == p[size_t(i)]) || touched[size_t(i)])
            continue;
        add(i, a);
        add(i, b);
        const int x = i % w, y = i / w;
        for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            add(i, x + dx < 0 || y + dy < 0 || x + dx >= w || y + dy >= h
                       ? uint8_t(0)
                       : p[size_t((y + dy) * w + x + dx)]);
    }
    return out;
}

// How many of the eight cells around agree with the value: a change that fills a gap or
// trims a spur scores high, a change that makes a speck low.
int Agreement(int w, int h, const std::vector<uint8_t> &p, const Change &c) {
    const int x = c.cell % w, y = c.cell / w;
    int agree = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            const uint8_t v =
                nx < 0 || ny < 0 || nx >= w || ny >= h ? uint8_t(0) : p[size_t(ny * w + nx)];
            agree += (dx != 0 || dy != 0) && v == c.value;
        }
    return agree;
}

} // namespace

TUniqueResult MakePictureUnique(int w, int h, const std::vector<uint8_t> &picture, int maxChanges,
                                int64_t budget, const std::atomic<bool> *cancel) {
    TUniqueResult res;
    res.Picture = picture;
    if (w < 1 || h < 1 || picture.size() != size_t(w) * size_t(h))
        return res;
    std::vector<uint8_t> &p = res.Picture;
    std::vector<char> touched(p.size(), 0);
    std::mt19937 rng(20250104);
    TSolveOptions o;
    o.Budget = budget;
    o.Cancel = cancel;
    for (;;) {
        o.Known = SolutionOfRecord(RecordOf(w, h, p));
        res.Solve = SolvePuzzle(CluesOfRecord(RecordOf(w, h, p)), o);
        res.Unique = res.Solve.Verdict == TSolveVerdict::Unique;
        if (res.Solve.Verdict != TSolveVerdict::Multiple || int(res.Changed.size()) >= maxChanges)
            return res;
        std::vector<Change> cand = Candidates(w, h, p, res.Solve, touched);
        // Each trial is a line solve of the whole picture: fewer of them on a large one.
        std::shuffle(cand.begin(), cand.end(), rng);
        cand.resize(std::min(cand.size(), size_t(p.size() > 2500 ? 60 : 240)));
        long bestScore = 0;
        const Change *best = nullptr;
        for (const Change &c : cand) {
            if (cancel && cancel->load())
                return res;
            const uint8_t old = p[size_t(c.cell)];
            p[size_t(c.cell)] = c.value;
            const int open = OpenAfterLines(w, h, p);
            p[size_t(c.cell)] = old;
            if (open < 0)
                continue;
            const long score = long(open) * 16 - Agreement(w, h, p, c) * 3;
            if (!best || score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (!best)
            return res;
        p[size_t(best->cell)] = best->value;
        touched[size_t(best->cell)] = 1;
        res.Changed.push_back(best->cell);
    }
}
