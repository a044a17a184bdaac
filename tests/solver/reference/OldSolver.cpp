// SPDX-License-Identifier: GPL-3.0-or-later
// The solver as it was before the bit-parallel rewrite, kept as the reference the new one is
// compared with in the tests and the benchmarks.
#include "OldSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace OldSolver {
namespace {

// Bit 0: the cell may be background; bit n: the cell may be colour n.
using Mask = uint32_t;
constexpr Mask BgBit = 1;

constexpr int MaxLen = 100;
constexpr int MaxClues = MaxLen; // a colour line may have one run per cell

// Exact solver of one line: every cell's set of values that some placement of all clues,
// consistent with the current sets, gives it.
class LineSolver {
  public:
    // Returns false when no placement fits. `out` receives the narrowed sets.
    bool Solve(const Mask *in, int n, const TClueLine &clues, Mask *out) {
        if (clues.size() > size_t(MaxClues) || n < 1 || n > MaxLen)
            return false;
        const int m = int(clues.size());
        int need = 0;
        for (int j = 0; j < m; ++j)
            need += clues[j].Length + (j > 0 && clues[j - 1].Color == clues[j].Color ? 1 : 0);
        if (need > n)
            return false;

        for (int i = 0; i < n; ++i)
            bg[i] = (in[i] & BgBit) != 0;
        // Prefix counts of cells that cannot take each clue colour, for O(1) range checks.
        uint32_t have = 0;
        for (int j = 0; j < m; ++j) {
            const int c = clues[j].Color;
            if (have & (1u << c))
                continue;
            have |= 1u << c;
            bad[c][0] = 0;
            for (int i = 0; i < n; ++i)
                bad[c][i + 1] = uint8_t(bad[c][i] + ((in[i] >> c & 1) ? 0 : 1));
        }
        auto rangeOk = [&](int j, int s) {
            const int c = clues[j].Color;
            const int e = s + clues[j].Length;
            return e <= n && bad[c][e] == bad[c][s];
        };

        // Forward: fEnd[j][i]: the first j clues fit [0, i) with clue j - 1 ending at i;
        // fAny[j][i]: they fit [0, i), followed by background up to i.
        std::memset(fEnd[0], 0, size_t(n + 1));
        fEnd[0][0] = 1;
        for (int j = 0; j <= m; ++j) {
            fAny[j][0] = fEnd[j][0];
            for (int i = 1; i <= n; ++i)
                fAny[j][i] = fEnd[j][i] || (fAny[j][i - 1] && bg[i - 1]);
            if (j == m)
                break;
            std::memset(fEnd[j + 1], 0, size_t(n + 1));
            const int L = clues[j].Length;
            const bool sameAsPrev = j > 0 && clues[j - 1].Color == clues[j].Color;
            for (int s = 0; s + L <= n; ++s)
                if (startOk(j, s, sameAsPrev) && rangeOk(j, s))
                    fEnd[j + 1][s + L] = 1;
        }
        if (!fAny[m][n])
            return false;

        // Backward: bStart[j][i]: clues j.. fit [i, n) with clue j starting at i;
        // bAny[j][i]: they fit [i, n) after background from i.
        std::memset(bStart[m], 0, size_t(n + 1));
        bStart[m][n] = 1;
        for (int j = m; j >= 0; --j) {
            bAny[j][n] = bStart[j][n];
            for (int i = n - 1; i >= 0; --i)
                bAny[j][i] = bStart[j][i] || (bg[i] && bAny[j][i + 1]);
            if (j == 0)
                break;
            const int k = j - 1;
            std::memset(bStart[k], 0, size_t(n + 1));
            const int L = clues[k].Length;
            const bool sameAsNext = j < m && clues[j].Color == clues[k].Color;
            for (int s = 0; s + L <= n; ++s)
                if (rangeOk(k, s) && endOk(j, s + L, sameAsNext, n))
                    bStart[k][s] = 1;
        }

        for (int i = 0; i < n; ++i)
            out[i] = 0;
        for (int j = 0; j < m; ++j) {
            const int L = clues[j].Length;
            const bool sameAsPrev = j > 0 && clues[j - 1].Color == clues[j].Color;
            const bool sameAsNext = j + 1 < m && clues[j + 1].Color == clues[j].Color;
            int cover[MaxLen + 1] = {};
            bool any = false;
            for (int s = 0; s + L <= n; ++s)
                if (startOk(j, s, sameAsPrev) && bStart[j][s] &&
                    endOk(j + 1, s + L, sameAsNext, n)) {
                    ++cover[s];
                    --cover[s + L];
                    any = true;
                }
            if (!any)
                return false;
            const Mask bit = Mask(1) << clues[j].Color;
            int run = 0;
            for (int i = 0; i < n; ++i) {
                run += cover[i];
                if (run > 0)
                    out[i] |= bit;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (!bg[i])
                continue;
            for (int j = 0; j <= m; ++j)
                if (fAny[j][i] && bAny[j][i + 1]) {
                    out[i] |= BgBit;
                    break;
                }
        }
        for (int i = 0; i < n; ++i)
            if (out[i] == 0)
                return false;
        return true;
    }

  private:
    // Clue j may start at s after the first j clues.
    bool startOk(int j, int s, bool sameAsPrev) const {
        if (s > 0 && fAny[j][s - 1] && bg[s - 1])
            return true;
        return fEnd[j][s] && !sameAsPrev;
    }
    // Clues j.. may follow a clue that ended at e.
    bool endOk(int j, int e, bool sameAsNext, int n) const {
        if (e < n && bg[e] && bAny[j][e + 1])
            return true;
        return bStart[j][e] && !sameAsNext;
    }

    uint8_t bg[MaxLen];
    uint8_t bad[18][MaxLen + 1];
    uint8_t fEnd[MaxClues + 1][MaxLen + 1];
    uint8_t fAny[MaxClues + 1][MaxLen + 1];
    uint8_t bStart[MaxClues + 1][MaxLen + 1];
    uint8_t bAny[MaxClues + 1][MaxLen + 1];
};

class GridSolver {
  public:
    GridSolver(const TPuzzleClues &c, long budget)
        : clues(c), w(c.Width), h(c.Height), budget(budget) {}

    TSolveResult Run() {
        TSolveResult res;
        if (w < 1 || h < 1 || w > MaxLen || h > MaxLen || int(clues.Rows.size()) != h ||
            int(clues.Columns.size()) != w || !CluesValid())
            return res;
        std::vector<Mask> dom(size_t(w) * h);
        Mask rowColors[MaxLen] = {}, colColors[MaxLen] = {};
        for (int y = 0; y < h; ++y)
            for (const TClue &k : clues.Rows[y])
                rowColors[y] |= Mask(1) << k.Color;
        for (int x = 0; x < w; ++x)
            for (const TClue &k : clues.Columns[x])
                colColors[x] |= Mask(1) << k.Color;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                dom[size_t(y) * w + x] = BgBit | (rowColors[y] & colColors[x]);

        bool ok = Propagate(dom, true, -1, -1);
        res.LineSolves = lineSolves;
        if (ok && Solved(dom)) {
            res.ByLines = true;
            found = 1;
            first = Picture(dom);
        } else if (!ok) {
            res.ByLines = !outOfBudget;
        } else {
            Search(dom, 0, res);
        }
        if (found >= 2)
            res.Verdict = TSolveVerdict::Multiple;
        else if (outOfBudget)
            res.Verdict = TSolveVerdict::Unknown;
        else if (found == 1)
            res.Verdict = TSolveVerdict::Unique;
        res.Solution = first;
        res.Grade = OldSolver::GradeOf(res, w, h);
        return res;
    }

  private:
    bool CluesValid() const {
        for (const auto *lines : {&clues.Rows, &clues.Columns})
            for (const TClueLine &line : *lines)
                for (const TClue &k : line)
                    if (k.Length < 1 || k.Color < 1 || k.Color > 17)
                        return false;
        return true;
    }

    bool Solved(const std::vector<Mask> &dom) const {
        for (Mask m : dom)
            if (!std::has_single_bit(m))
                return false;
        return true;
    }

    std::vector<uint8_t> Picture(const std::vector<Mask> &dom) const {
        std::vector<uint8_t> p(dom.size());
        for (size_t i = 0; i < dom.size(); ++i)
            p[i] = uint8_t(std::countr_zero(dom[i]));
        return p;
    }

    // Line solving until nothing changes. Either every line is dirty, or the row and column
    // through one changed cell.
    bool Propagate(std::vector<Mask> &dom, bool all, int cx, int cy) {
        std::array<uint8_t, 2 * MaxLen> dirty{};
        std::array<int, 2 * MaxLen> queue{};
        int head = 0, count = 0;
        const int total = w + h;
        auto push = [&](int line) {
            if (!dirty[line]) {
                dirty[line] = 1;
                queue[(head + count) % total] = line;
                ++count;
            }
        };
        if (all) {
            for (int y = 0; y < h; ++y)
                push(y);
            for (int x = 0; x < w; ++x)
                push(h + x);
        } else {
            push(cy);
            push(h + cx);
        }
        Mask in[MaxLen], out[MaxLen];
        while (count > 0) {
            const int line = queue[head];
            head = (head + 1) % total;
            --count;
            dirty[line] = 0;
            if (++lineSolves > budget) {
                // Give up: the caller treats it as undecided, never as a contradiction.
                outOfBudget = true;
                return false;
            }
            if (line < h) {
                const int y = line;
                Mask *row = &dom[size_t(y) * w];
                if (!ls.Solve(row, w, clues.Rows[y], out))
                    return false;
                for (int x = 0; x < w; ++x)
                    if (out[x] != row[x]) {
                        row[x] = out[x];
                        push(h + x);
                    }
            } else {
                const int x = line - h;
                for (int y = 0; y < h; ++y)
                    in[y] = dom[size_t(y) * w + x];
                if (!ls.Solve(in, h, clues.Columns[x], out))
                    return false;
                for (int y = 0; y < h; ++y)
                    if (out[y] != in[y]) {
                        dom[size_t(y) * w + x] = out[y];
                        push(y);
                    }
            }
        }
        return true;
    }

    // A complete, consistent grid: the first one is kept, a different one ends the search.
    void Found(const std::vector<Mask> &dom) {
        std::vector<uint8_t> p = Picture(dom);
        if (found == 0) {
            first = std::move(p);
            found = 1;
        } else if (p != first) {
            found = 2;
        }
    }

    // Tries every value of every undecided cell; a value that leads to a contradiction is
    // removed. Repeats while that helps. Returns false when no solution is left. `branch`
    // receives the undecided cell whose values decided the most cells when tried.
    bool Probe(std::vector<Mask> &dom, TSolveResult &res, int &branch) {
        std::vector<Mask> trial;
        bool progress = true;
        while (progress && found < 2) {
            progress = false;
            branch = -1;
            long bestScore = -1;
            for (int i = 0; i < int(dom.size()) && found < 2; ++i) {
                if (std::has_single_bit(dom[i]))
                    continue;
                long score = 0;
                for (Mask m = dom[i]; m != 0; m &= m - 1) {
                    const Mask v = m & (~m + 1);
                    if (!(dom[i] & v))
                        continue;
                    trial = dom;
                    trial[i] = v;
                    ++res.Probes;
                    if (Propagate(trial, false, i % w, i / w)) {
                        int decided = 0;
                        for (Mask t : trial)
                            decided += std::has_single_bit(t);
                        if (decided == int(trial.size()))
                            Found(trial);
                        score += decided;
                        continue;
                    }
                    ++res.ProbeFixes;
                    progress = true;
                    dom[i] &= ~v;
                    if (!Propagate(dom, false, i % w, i / w))
                        return false;
                    if (std::has_single_bit(dom[i]))
                        break;
                }
                if (!std::has_single_bit(dom[i]) && score > bestScore) {
                    bestScore = score;
                    branch = i;
                }
            }
        }
        return true;
    }

    // Undecided cell with the most decided neighbours along its row and column: branching
    // there propagates furthest.
    int BranchCell(const std::vector<Mask> &dom) const {
        int best = -1, bestScore = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Mask m = dom[size_t(y) * w + x];
                if (std::has_single_bit(m))
                    continue;
                int score = 0;
                if (x == 0 || std::has_single_bit(dom[size_t(y) * w + x - 1]))
                    ++score;
                if (x == w - 1 || std::has_single_bit(dom[size_t(y) * w + x + 1]))
                    ++score;
                if (y == 0 || std::has_single_bit(dom[size_t(y - 1) * w + x]))
                    ++score;
                if (y == h - 1 || std::has_single_bit(dom[size_t(y + 1) * w + x]))
                    ++score;
                score = score * 32 - std::popcount(m);
                if (score > bestScore) {
                    bestScore = score;
                    best = y * w + x;
                }
            }
        return best;
    }

    // Probing at the top, then depth-first branching with propagation, until two different
    // solutions are known or the whole tree is ruled out.
    void Search(std::vector<Mask> &dom, int depth, TSolveResult &res) {
        if (found >= 2 || outOfBudget)
            return;
        int best = -1;
        if (depth == 0) {
            if (!Probe(dom, res, best) || found >= 2)
                return;
        } else {
            best = BranchCell(dom);
        }
        if (best < 0) {
            if (Solved(dom))
                Found(dom);
            return;
        }
        res.MaxDepth = std::max(res.MaxDepth, depth + 1);
        for (Mask m = dom[best]; m != 0 && found < 2 && !outOfBudget; m &= m - 1) {
            std::vector<Mask> child = dom;
            child[best] = m & (~m + 1);
            ++res.Branches;
            if (Propagate(child, false, best % w, best / w))
                Search(child, depth + 1, res);
        }
    }

    const TPuzzleClues &clues;
    const int w, h;
    LineSolver ls;
    const long budget;
    long lineSolves = 0;
    bool outOfBudget = false;
    int found = 0;
    std::vector<uint8_t> first;
};

} // namespace

int GradeOf(const TSolveResult &r, int width, int height) {
    const int cells = width * height;
    if (r.Branches > 0)
        return cells <= 100 && r.MaxDepth <= 2 ? 4 : 5;
    if (r.Probes > 0)
        return cells <= 225 ? 3 : 4;
    // Line solving alone: the size and the number of sweeps it took.
    const int sweeps = width + height > 0 ? r.LineSolves / (width + height) : 0;
    if (cells <= 225 && sweeps <= 4)
        return 1;
    if (cells <= 900 && sweeps <= 8)
        return 2;
    return 3;
}

TSolveResult SolvePuzzle(const TPuzzleClues &clues, long budget) {
    // The line solver's tables are large; keep them off the stack.
    auto solver = std::make_unique<GridSolver>(clues, budget);
    return solver->Run();
}

} // namespace OldSolver
