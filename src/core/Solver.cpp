// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "SolverSat.h"

TPuzzleClues CluesOfRecord(const TCrossRecord &rec) {
    TPuzzleClues c;
    c.Width = std::clamp<int>(rec.Width, 0, 100);
    c.Height = std::clamp<int>(rec.Height, 0, 100);
    c.Colored = CountColors(rec) != 1;
    for (int y = 0; y < c.Height; ++y)
        c.Rows.push_back(LineRuns([&](int x) { return rec.Picture[x][y]; }, c.Width, c.Colored));
    for (int x = 0; x < c.Width; ++x)
        c.Columns.push_back(
            LineRuns([&](int y) { return rec.Picture[x][y]; }, c.Height, c.Colored));
    return c;
}

namespace {

// Bit 0: the cell may be background; bit n: the cell may be colour n.
using Mask = uint32_t;
constexpr Mask BgBit = 1;

constexpr int MaxLen = 100;
constexpr int MaxColours = 17;

// No bit counting anywhere: std::popcount is a library call unless the target has the
// instruction, and these tests need none.
bool SingleBit(Mask m) {
    return m != 0 && (m & (m - 1)) == 0;
}
int LowestBit(Mask m) {
    return std::countr_zero(m);
} // one instruction (bsf/tzcnt) everywhere

// A line's cells as words of positions (see GridSolver::Toggle): four words in black and
// white, where a call of memcpy or memcmp costs more than the copy itself.
void CopyWords(uint64_t *to, const uint64_t *from, int n) {
    if (n == 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = from[3];
    } else {
        std::memcpy(to, from, size_t(n) * 8);
    }
}
bool SameWords(const uint64_t *a, const uint64_t *b, int n) {
    if (n == 4)
        return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
    return std::memcmp(a, b, size_t(n) * 8) == 0;
}

// A set of positions 0..127 of one line: a line has at most 100 cells and 101 boundaries.
struct Bits {
    uint64_t lo = 0, hi = 0;
    bool operator==(const Bits &) const = default;
    bool Empty() const { return (lo | hi) == 0; }
    bool Test(int i) const { return i < 64 ? (lo >> i & 1) : (hi >> (i - 64) & 1); }
    void Set(int i) {
        if (i < 64)
            lo |= uint64_t(1) << i;
        else
            hi |= uint64_t(1) << (i - 64);
    }
};
Bits operator&(Bits a, Bits b) {
    return {a.lo & b.lo, a.hi & b.hi};
}
Bits operator|(Bits a, Bits b) {
    return {a.lo | b.lo, a.hi | b.hi};
}
Bits operator^(Bits a, Bits b) {
    return {a.lo ^ b.lo, a.hi ^ b.hi};
}
Bits Shl(Bits a, int k) {
    if (k == 0)
        return a;
    if (k >= 64)
        return {0, a.lo << (k - 64)};
    return {a.lo << k, (a.hi << k) | (a.lo >> (64 - k))};
}
Bits Shr(Bits a, int k) {
    if (k == 0)
        return a;
    if (k >= 64)
        return {a.hi >> (k - 64), 0};
    return {(a.lo >> k) | (a.hi << (64 - k)), a.hi >> k};
}
Bits Add(Bits a, Bits b) {
    Bits r;
    r.lo = a.lo + b.lo;
    r.hi = a.hi + b.hi + (r.lo < a.lo ? 1 : 0);
    return r;
}
uint64_t Reverse64(uint64_t x) {
    // The byte swap is one instruction; only the bits within each byte are left to swap.
    x = __builtin_bswap64(x);
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    return ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
}
// Position i becomes 127 - i.
Bits Reverse(Bits a) {
    return {Reverse64(a.hi), Reverse64(a.lo)};
}
// Shr(Reverse(a), k): a line of up to 64 cells needs one word reversed, not two.
Bits ReverseShr(Bits a, int k) {
    if (a.hi == 0 && k >= 64)
        return {Reverse64(a.lo) >> (k - 64), 0};
    return Shr(Reverse(a), k);
}

// A line of up to 63 cells has its 64 boundaries in one word: the same operations on a
// uint64_t, shifts below 64 only.
uint64_t Shl(uint64_t a, int k) {
    return a << k;
}
uint64_t Shr(uint64_t a, int k) {
    return a >> k;
}
uint64_t Add(uint64_t a, uint64_t b) {
    return a + b;
}
// Shr(Reverse(a), k) of the two-word set.
uint64_t ReverseShr(uint64_t a, int k) {
    return Reverse64(a) >> (k - 64);
}
bool IsEmpty(Bits a) {
    return a.Empty();
}
bool IsEmpty(uint64_t a) {
    return a == 0;
}
bool TestBit(Bits a, int i) {
    return a.Test(i);
}
bool TestBit(uint64_t a, int i) {
    return a >> i & 1;
}
uint64_t ToWord(Bits a) {
    return a.lo;
}
Bits ToBits(uint64_t a) {
    return {a, 0};
}

// Positions p reachable from a start in `from` over cells that may all be background: some
// a <= p in `from` with cells a..p-1 in `bg`. The carry of an addition runs along each stretch
// of background cells at once.
template <typename W> W Reach(W from, W bg) {
    return ((Add(bg, from & bg)) ^ bg) | from;
}
// Starts s with cells s..s+len-1 all in `cells`.
template <typename W> W Fits(W cells, int len) {
    W acc = cells;
    for (int have = 1; have < len;) {
        const int step = std::min(have, len - have);
        acc = acc & Shr(acc, step);
        have += step;
    }
    return acc;
}
// Cells covered by a run of `len` starting anywhere in `starts`.
template <typename W> W Smear(W starts, int len) {
    W acc = starts;
    for (int have = 1; have < len;) {
        const int step = std::min(have, len - have);
        acc = acc | Shl(acc, step);
        have += step;
    }
    return acc;
}

// One line prepared for the line solver: clue lengths, the index of each clue's colour among
// the line's colours, and whether it needs a gap before it.
struct LineInfo {
    int first = 0, stride = 1, n = 0; // cells in the grid
    int cross0 = 0;                   // first crossing line's number
    int m = 0;
    uint8_t len[MaxLen] = {};
    uint8_t col[MaxLen] = {}; // index into colours
    uint8_t gap[MaxLen] = {}; // same colour as the clue before: needs a background cell
    uint8_t colours[MaxColours] = {};
    uint8_t index[MaxColours + 1] = {}; // colour number -> its index in colours
    int k = 0;                          // colours of the line
};

// Exact solver of one line: every cell's set of values that some placement of all clues,
// consistent with the current sets, gives it. Works on sets of positions: for each clue the
// starts a placement of the clues before it allows (leftmost bound), the starts the clues after
// it allow (rightmost bound, from the same pass over the reversed line), and their meet.
class LineSolver {
  public:
    Bits can[MaxColours]; // cells that may take each colour of the line
    Bits bg;              // cells that may be background
    Bits outCol[MaxColours];
    Bits outBg;

    bool Solve(const LineInfo &L) {
        const int n = L.n, m = L.m;
        if (m == 0) {
            // No clues: every cell background.
            const Bits all = Low(n);
            if (!((bg & all) == all))
                return false;
            outBg = all;
            return true;
        }
        if (n >= 64) {
            for (int c = 0; c < L.k; ++c)
                canR[c] = ReverseShr(can[c], 128 - n);
            return Meet(L, can, bg, canR, ReverseShr(bg, 128 - n), g, s, gR, sR);
        }
        uint64_t can1[MaxColours], canR1[MaxColours];
        for (int c = 0; c < L.k; ++c) {
            can1[c] = ToWord(can[c]);
            canR1[c] = ReverseShr(can1[c], 128 - n);
        }
        const uint64_t bg1 = ToWord(bg);
        return Meet(L, can1, bg1, canR1, ReverseShr(bg1, 128 - n), g1, s1, gR1, sR1);
    }

    // Black and white: the first and the last start of each clue over all placements of the
    // clues the line's cells allow. False when there is none.
    bool StartSpans(const LineInfo &L, int *firstStart, int *lastStart) {
        const int n = L.n;
        if (L.m == 0)
            return (bg & Low(n)) == Low(n);
        if (n >= 64) {
            canR[0] = ReverseShr(can[0], 128 - n);
            return Spans(L, can, bg, canR, ReverseShr(bg, 128 - n), g, s, gR, sR, firstStart,
                         lastStart);
        }
        const uint64_t can1 = ToWord(can[0]), bg1 = ToWord(bg);
        const uint64_t canR1 = ReverseShr(can1, 128 - n), bgR1 = ReverseShr(bg1, 128 - n);
        return Spans(L, &can1, bg1, &canR1, bgR1, g1, s1, gR1, sR1, firstStart, lastStart);
    }

    static Bits Low(int n) {
        Bits r;
        r.lo = n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
        r.hi = n <= 64 ? 0 : (n >= 128 ? ~uint64_t(0) : (uint64_t(1) << (n - 64)) - 1);
        return r;
    }

  private:
    // Both passes and their meet: each clue's starts both allow, and the background cells
    // between clues that fit on either side.
    template <typename W>
    bool Meet(const LineInfo &L, const W *cells, W bgCells, const W *cellsR, W bgCellsR, W *gf,
              W *sf, W *gb, W *sb) {
        const int n = L.n, m = L.m;
        if (!Forward(L, cells, bgCells, false, gf, sf) ||
            !Forward(L, cellsR, bgCellsR, true, gb, sb))
            return false;
        W col[MaxColours] = {};
        for (int j = 0; j < m; ++j) {
            const W back = ReverseShr(sb[m - 1 - j], 127 - n + L.len[j]);
            const W v = sf[j] & back;
            if (IsEmpty(v))
                return false;
            col[L.col[j]] = col[L.col[j]] | Smear(v, L.len[j]);
        }
        W b{};
        for (int j = 0; j <= m; ++j) {
            const W after = ReverseShr(gb[m - j], 127 - n); // clues j.. fit from here on
            b = b | (gf[j] & Shr(after, 1));
        }
        for (int c = 0; c < L.k; ++c)
            outCol[c] = Widen(col[c]);
        outBg = Widen(b & bgCells);
        return true;
    }
    template <typename W>
    bool Spans(const LineInfo &L, const W *cells, W bgCells, const W *cellsR, W bgCellsR, W *gf,
               W *sf, W *gb, W *sb, int *firstStart, int *lastStart) {
        const int n = L.n, m = L.m;
        if (!Forward(L, cells, bgCells, false, gf, sf) ||
            !Forward(L, cellsR, bgCellsR, true, gb, sb))
            return false;
        for (int j = 0; j < m; ++j) {
            const W v = sf[j] & ReverseShr(sb[m - 1 - j], 127 - n + L.len[j]);
            if (IsEmpty(v))
                return false;
            firstStart[j] = Lowest(v);
            lastStart[j] = Highest(v);
        }
        return true;
    }
    static int Lowest(uint64_t a) { return std::countr_zero(a); }
    static int Highest(uint64_t a) { return 63 - std::countl_zero(a); }
    static int Lowest(Bits a) {
        return a.lo ? std::countr_zero(a.lo) : 64 + std::countr_zero(a.hi);
    }
    static int Highest(Bits a) {
        return a.hi ? 127 - std::countl_zero(a.hi) : 63 - std::countl_zero(a.lo);
    }
    static Bits Widen(Bits a) { return a; }
    static Bits Widen(uint64_t a) { return ToBits(a); }

    // g[j]: boundaries p where clues 0..j-1 fit before p with background after them up to p;
    // s[j]: starts of clue j that the clues before it allow. Reversed: clues taken from the end.
    template <typename W>
    static bool Forward(const LineInfo &L, const W *cells, W bgCells, bool reversed, W *g, W *s) {
        const int m = L.m;
        W from{1};
        for (int t = 0; t < m; ++t) {
            const int j = reversed ? m - 1 - t : t;
            if (L.len[j] > L.n)
                return false;
            g[t] = Reach(from, bgCells);
            // The clue that came before in this direction has the same colour: a gap.
            const bool needGap = t > 0 && (reversed ? L.gap[j + 1] : L.gap[j]);
            const W allowed = needGap ? Shl(g[t] & bgCells, 1) : g[t];
            s[t] = allowed & Fits(cells[L.col[j]], L.len[j]);
            if (IsEmpty(s[t]))
                return false;
            from = Shl(s[t], L.len[j]);
        }
        g[m] = Reach(from, bgCells);
        return TestBit(g[m], L.n);
    }

    Bits canR[MaxColours];
    Bits g[MaxLen + 1], s[MaxLen], gR[MaxLen + 1], sR[MaxLen];
    uint64_t g1[MaxLen + 1], s1[MaxLen], gR1[MaxLen + 1], sR1[MaxLen];
};

// Results of recent line solves, keyed by the line and its cells' sets of values.
class LineCache {
  public:
    void Init(int lines, int maxColours) {
        words = 2 * (1 + maxColours);
        stride = 2 + 2 * words;
        size_t entries = 1024;
        while (entries < size_t(lines) * 64 && entries < 32768)
            entries *= 2;
        mask = entries - 1;
        // Fresh zero pages from calloc rather than a written table: a solve touches only the
        // part of the table it uses, often a small one.
        table.reset(static_cast<uint64_t *>(std::calloc(entries * stride, sizeof(uint64_t))));
        if (!table)
            throw std::bad_alloc();
    }
    // The slot for this key, and whether it holds the key's result.
    uint64_t *Find(int line, const uint64_t *key, int nWords, bool &hit) {
        uint64_t hsh = uint64_t(line + 1) * 0x9E3779B97F4A7C15ULL;
        for (int i = 0; i < nWords; ++i) {
            hsh ^= key[i];
            hsh *= 0xFF51AFD7ED558CCDULL;
            hsh ^= hsh >> 32;
        }
        uint64_t *e = table.get() + (hsh & mask) * stride;
        hit = e[0] == uint64_t(line + 1) && SameWords(e + 2, key, nWords);
        return e;
    }
    // e[0]: line + 1 (0: empty); e[1]: 1 when the line has a placement; e[2..]: key; then out.
    void Store(uint64_t *e, int line, const uint64_t *key, int nWords, bool ok,
               const uint64_t *out) {
        e[0] = uint64_t(line + 1);
        e[1] = ok ? 1 : 0;
        CopyWords(e + 2, key, nWords);
        CopyWords(e + 2 + words, out, nWords);
    }
    int words = 0;

  private:
    size_t stride = 0, mask = 0;
    struct Free {
        void operator()(uint64_t *p) const { std::free(p); }
    };
    std::unique_ptr<uint64_t[], Free> table;
};

class GridSolver {
  public:
    GridSolver(const TPuzzleClues &c, const TSolveOptions &o)
        : clues(c), w(c.Width), h(c.Height), budget(o.Budget), cancel(o.Cancel),
          fullBudget(o.Budget) {
        if (!o.Known.empty() && KnownFits(o.Known)) {
            known = o.Known;
            if (!clues.Colored)
                for (uint8_t &v : known)
                    v = v != 0;
            budget = limit = fullBudget / 2;
        }
    }

    TSolveResult Run() {
        if (w < 1 || h < 1 || w > MaxLen || h > MaxLen || int(clues.Rows.size()) != h ||
            int(clues.Columns.size()) != w || !CluesValid()) {
            res.Grade = GradeOf(res, w, h);
            return res;
        }
        Init();
        bool ok = Propagate();
        res.LineSolves = int(lineSolves);
        if (ok && undecided == 0) {
            res.ByLines = true;
            Found();
        } else if (!ok) {
            res.ByLines = !Stopped();
        } else {
            // The first sweep meets every line once; probing and search meet them again and again.
            cache.Init(w + h, maxLineColours);
            useCache = true;
            // Probing every cell by contradictions alone first: whether that decides the puzzle
            // is what the grade asks.
            int branch = -1;
            Mask firstValue = 0;
            ok = ProbeNode(true, branch, firstValue);
            if (ok && !Stopped() && found < 2) {
                res.Guessed = undecided > 0;
                if (undecided == 0)
                    Found();
                else
                    SearchWithRestarts();
            }
        }
        if (outOfBudget && !cancelled && found < 2 && !known.empty())
            DifferentFromKnown();
        if (found >= 2)
            res.Verdict = TSolveVerdict::Multiple;
        else if (Stopped())
            res.Verdict = TSolveVerdict::Unknown;
        else if (found == 1)
            res.Verdict = TSolveVerdict::Unique;
        res.Cancelled = cancelled && found < 2;
        res.Solution = first;
        if (found >= 2)
            res.SecondSolution = second;
        res.Work = work + satWork;
        res.Grade = GradeOf(res, w, h);
        return res;
    }

    // Line solving alone: 1 for each cell it leaves undecided, 0 for a decided one.
    std::vector<uint8_t> OpenAfterLines() {
        if (w < 1 || h < 1 || w > MaxLen || h > MaxLen || int(clues.Rows.size()) != h ||
            int(clues.Columns.size()) != w || !CluesValid())
            return {};
        Init();
        if (!Propagate())
            return {};
        std::vector<uint8_t> open(dom.size());
        for (size_t i = 0; i < dom.size(); ++i)
            open[i] = !SingleBit(dom[i]);
        return open;
    }

  private:
    // The known solution has a cell for every cell and gives exactly the clues.
    bool KnownFits(const std::vector<uint8_t> &k) const {
        if (w < 1 || h < 1 || w > MaxLen || h > MaxLen || int(clues.Rows.size()) != h ||
            int(clues.Columns.size()) != w || k.size() != size_t(w) * h)
            return false;
        for (int y = 0; y < h; ++y)
            if (LineRuns([&](int x) { return k[size_t(y) * w + x]; }, w, clues.Colored) !=
                clues.Rows[size_t(y)])
                return false;
        for (int x = 0; x < w; ++x)
            if (LineRuns([&](int y) { return k[size_t(y) * w + x]; }, h, clues.Colored) !=
                clues.Columns[size_t(x)])
                return false;
        return true;
    }

    // The search for any solution ran out of its share of the budget, but one solution is
    // known: look for another where some cell differs from it. Each open cell in turn is given
    // the values other than the known one and searched with a small share of work; a solution
    // there proves Multiple, and a subtree ruled out decides the cell as known for good, which
    // narrows the searches of the cells after it. Rounds double the share until every cell is
    // decided (Unique) or the budget is spent.
    void DifferentFromKnown() {
        budget = limit = fullBudget;
        outOfBudget = false;
        if (searchMark != SIZE_MAX)
            Undo(searchMark);
        if (found == 1 && first != known) {
            second = known;
            found = 2;
            return;
        }
        first = known;
        found = 1;
        for (size_t i = 0; i < dom.size(); ++i)
            if (!(dom[i] & (Mask(1) << known[i])))
                return; // cannot be: only sound deductions were made
        if (!useCache) {
            cache.Init(w + h, maxLineColours);
            useCache = true;
        }
        // A stop before the search may have left lines unsolved.
        if (searchMark == SIZE_MAX) {
            for (int l = 0; l < w + h; ++l)
                Push(l);
            if (!Propagate())
                return;
        }
        style = Styles[0];
        nearKnown = true;
        // A picture shifted or turned over has the same clues: the values other than the known
        // one first, everywhere. Such a dive either goes straight down or gets lost, so it has
        // little work: about a thousand steps of propagation per cell.
        limit = std::min(fullBudget, work + std::min<int64_t>((fullBudget - work) / 8,
                                                              1000 * int64_t(dom.size())));
        DiveAway();
        if (found >= 2 || cancelled || (outOfBudget && limit >= fullBudget))
            return;
        if (!outOfBudget)
            return; // the whole tree was searched: no other solution
        outOfBudget = false;
        limit = fullBudget;
        if (SearchWindows())
            return;
        std::vector<std::pair<double, int>> order;
        for (int64_t slice = 200'000; undecided > 0; slice *= 2) {
            // Cells most likely to differ first: in black and white, those whose lines'
            // beliefs lean furthest from the known value.
            order.clear();
            if (!clues.Colored)
                Beliefs(3);
            for (int i = 0; i < int(dom.size()); ++i) {
                if (SingleBit(dom[size_t(i)]))
                    continue;
                double away = 0;
                if (!clues.Colored) {
                    const double filled = rowOdds[size_t(i)] * colOdds[size_t(i)];
                    away = known[size_t(i)] ? 1 / filled : filled;
                }
                order.push_back({-away, i});
            }
            std::stable_sort(order.begin(), order.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[score, i] : order) {
                (void)score;
                if (SingleBit(dom[size_t(i)]))
                    continue;
                const Mask value = Mask(1) << known[size_t(i)];
                const size_t mark = trail.size();
                limit = std::min(fullBudget, work + slice);
                SetCell(i, dom[size_t(i)] & ~value, -1);
                ++res.Branches;
                if (Propagate())
                    Search(1);
                Undo(mark);
                if (found >= 2 || cancelled)
                    return;
                if (outOfBudget) {
                    if (limit >= fullBudget)
                        return;
                    outOfBudget = false; // only this cell's share ran out
                    continue;
                }
                // No solution has another value here.
                limit = fullBudget;
                SetCell(i, value, -1);
                if (!Propagate())
                    return;
            }
        }
    }

    // Another solution often differs from the known one in a small patch only: each square
    // window of the grid in turn (overlapping by half, growing from 4 x 4) is searched with
    // every cell outside it fixed as known. A different solution found there is one of the
    // whole puzzle; none found proves nothing. True when the verdict is settled (or stopped).
    bool SearchWindows() {
        const int most = std::max(w, h);
        for (int size = 4; size < most; size *= 2) {
            const int step = size / 2;
            const int64_t share = 20'000 + 4'000 * int64_t(size) * size;
            for (int y0 = 0; y0 + step < h || y0 == 0; y0 += step)
                for (int x0 = 0; x0 + step < w || x0 == 0; x0 += step) {
                    const size_t mark = trail.size();
                    limit = std::min(fullBudget, work + share);
                    bool open = false;
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            const size_t i = size_t(y) * w + x;
                            if (SingleBit(dom[i]))
                                continue;
                            if (x >= x0 && x < x0 + size && y >= y0 && y < y0 + size)
                                open = true;
                            else
                                SetCell(int(i), Mask(1) << known[i], -1);
                        }
                    work += int64_t(w) * h;
                    if (open && Propagate())
                        Search(1);
                    Undo(mark);
                    if (found >= 2 || cancelled)
                        return true;
                    if (outOfBudget) {
                        if (limit >= fullBudget)
                            return true;
                        outOfBudget = false;
                    }
                }
        }
        limit = fullBudget;
        return false;
    }

    // Depth-first over the open cells in reading order, a value other than the known one
    // first, by propagation alone: cheap enough per cell to reach the bottom of a large grid.
    // Leaves the grid as it found it.
    void DiveAway() {
        struct Frame {
            int cell;
            size_t mark;
            Mask tried;
        };
        std::vector<Frame> stack;
        bool descend = true;
        for (;;) {
            if (descend) {
                if (undecided == 0) {
                    Found();
                } else {
                    int i = stack.empty() ? 0 : stack.back().cell;
                    const int from = i;
                    while (SingleBit(dom[size_t(i)]))
                        ++i;
                    work += i - from + 1;
                    stack.push_back({i, trail.size(), 0});
                }
            }
            if (found >= 2 || Stopped() || stack.empty()) {
                if (!stack.empty())
                    Undo(stack.front().mark);
                return;
            }
            Frame &f = stack.back();
            Undo(f.mark);
            const Mask left = dom[size_t(f.cell)] & ~f.tried;
            if (left == 0) {
                stack.pop_back();
                descend = false;
                continue;
            }
            const Mask other = left & ~(Mask(1) << known[size_t(f.cell)]);
            const Mask v = other ? other & (~other + 1) : left & (~left + 1);
            f.tried |= v;
            ++res.Branches;
            SetCell(f.cell, v, -1);
            descend = Propagate();
        }
    }

    bool CluesValid() const {
        for (const auto *lines : {&clues.Rows, &clues.Columns})
            for (const TClueLine &line : *lines)
                for (const TClue &k : line)
                    if (k.Length < 1 || k.Color < 1 || k.Color > MaxColours)
                        return false;
        return true;
    }

    void Init() {
        const int total = w + h;
        lines.resize(size_t(total));
        int maxK = 1;
        Mask rowColours[MaxLen] = {}, colColours[MaxLen] = {};
        for (int l = 0; l < total; ++l) {
            LineInfo &L = lines[size_t(l)];
            const bool isRow = l < h;
            const TClueLine &cl = isRow ? clues.Rows[size_t(l)] : clues.Columns[size_t(l - h)];
            L.n = isRow ? w : h;
            L.first = isRow ? l * w : l - h;
            L.stride = isRow ? 1 : w;
            L.cross0 = isRow ? h : 0;
            L.m = int(std::min(cl.size(), size_t(MaxLen)));
            tooLong = tooLong || cl.size() > size_t(MaxLen);
            for (int j = 0; j < L.m; ++j) {
                const TClue &k = cl[size_t(j)];
                int ci = 0;
                while (ci < L.k && L.colours[ci] != k.Color)
                    ++ci;
                if (ci == L.k) {
                    L.index[k.Color] = uint8_t(L.k);
                    L.colours[L.k++] = k.Color;
                }
                L.len[j] = k.Length;
                L.col[j] = uint8_t(ci);
                L.gap[j] = j > 0 && cl[size_t(j - 1)].Color == k.Color;
                (isRow ? rowColours[l] : colColours[l - h]) |= Mask(1) << k.Color;
            }
            maxK = std::max(maxK, L.k);
        }
        dom.resize(size_t(w) * h);
        undecided = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Mask m = BgBit | (rowColours[y] & colColours[x]);
                dom[size_t(y) * w + x] = m;
                undecided += !SingleBit(m);
            }
        maxLineColours = maxK;
        // Each line's cells as sets of positions, kept up to date as cells narrow.
        keyOffset.resize(size_t(total));
        size_t words = 0;
        for (int l = 0; l < total; ++l) {
            keyOffset[size_t(l)] = int(words);
            words += size_t(2 * (1 + lines[size_t(l)].k));
        }
        keys.assign(words, 0);
        for (size_t i = 0; i < dom.size(); ++i)
            Toggle(int(i), dom[i]);
        dirty.assign(size_t(total), 0);
        queue.assign(size_t(total), 0);
        stamp.assign(dom.size(), 0);
        seen.assign(dom.size(), 0);
        count.assign(dom.size(), 0);
        acc.assign(dom.size(), 0);
        consistent.assign(dom.size(), 0);
        consistentAt.assign(dom.size(), 0);
        for (int l = 0; l < total; ++l)
            Push(l);
    }

    bool Stopped() const { return outOfBudget || cancelled; }

    void Push(int line) {
        if (!dirty[size_t(line)]) {
            dirty[size_t(line)] = 1;
            queue[size_t((qHead + qCount) % (w + h))] = line;
            ++qCount;
        }
    }
    void ClearQueue() {
        while (qCount > 0) {
            dirty[size_t(queue[size_t(qHead)])] = 0;
            qHead = (qHead + 1) % (w + h);
            --qCount;
        }
    }

    // Narrows a cell, remembering its old value for Undo; `from` is the line that did it
    // (-1: none), the others through the cell are queued.
    // Flips the values `bits` of a cell in the position sets of its row and its column: word
    // pair 0 background, then one pair per colour of the line. A cell's colours are all among
    // both its lines' colours (it starts with the colours both lines have).
    void Toggle(int cell, Mask bits) {
        const int y = cell / w, x = cell % w;
        uint64_t *row = &keys[size_t(keyOffset[size_t(y)])] + (x >> 6);
        uint64_t *col = &keys[size_t(keyOffset[size_t(h + x)])] + (y >> 6);
        const uint64_t rowBit = uint64_t(1) << (x & 63), colBit = uint64_t(1) << (y & 63);
        if (bits & BgBit) {
            row[0] ^= rowBit;
            col[0] ^= colBit;
        }
        const LineInfo &R = lines[size_t(y)], &C = lines[size_t(h + x)];
        for (Mask m = bits >> 1; m != 0; m &= m - 1) {
            const int colour = std::countr_zero(m) + 1;
            row[2 + 2 * R.index[colour]] ^= rowBit;
            col[2 + 2 * C.index[colour]] ^= colBit;
        }
    }

    void SetCell(int cell, Mask value, int from) {
        const Mask old = dom[size_t(cell)];
        trail.push_back({cell, old});
        undecided -= int(!SingleBit(old)) - int(!SingleBit(value));
        dom[size_t(cell)] = value;
        Toggle(cell, old ^ value);
        const int y = cell / w, x = cell % w;
        if (from != y)
            Push(y);
        if (from != h + x)
            Push(h + x);
    }
    void Undo(size_t mark) {
        work += int64_t(trail.size() - mark);
        while (trail.size() > mark) {
            const auto [cell, old] = trail.back();
            trail.pop_back();
            undecided += int(!SingleBit(old)) - int(!SingleBit(dom[size_t(cell)]));
            Toggle(cell, old ^ dom[size_t(cell)]);
            dom[size_t(cell)] = old;
        }
    }

    // Line solving until nothing changes, lines taken in the order they were queued. False on
    // a contradiction, and when stopped (see Stopped()).
    bool Propagate() {
        uint64_t key[2 * (1 + MaxColours)], out[2 * (1 + MaxColours)];
        while (qCount > 0) {
            const int line = queue[size_t(qHead)];
            qHead = (qHead + 1) % (w + h);
            --qCount;
            dirty[size_t(line)] = 0;
            ++lineSolves;
            const LineInfo &L = lines[size_t(line)];
            work += L.n + 4 * L.m + 8;
            if (work > limit) {
                // Give up: the caller treats it as undecided, never as a contradiction.
                outOfBudget = true;
                ClearQueue();
                return false;
            }
            if (cancel && (lineSolves & 63) == 0 && cancel->load(std::memory_order_relaxed)) {
                cancelled = true;
                ClearQueue();
                return false;
            }
            if (tooLong) {
                ClearQueue();
                return false;
            }
            // The cells' values as sets of positions: key[0..1] background, then each colour.
            const int nWords = 2 * (1 + L.k);
            CopyWords(key, &keys[size_t(keyOffset[size_t(line)])], nWords);
            bool hit = false;
            uint64_t *slot = nullptr;
            if (useCache) {
                ++res.CacheLookups;
                slot = cache.Find(line, key, nWords, hit);
            }
            bool ok;
            if (hit) {
                ++res.CacheHits;
                ok = slot[1] != 0;
                CopyWords(out, slot + 2 + cache.words, nWords);
            } else {
                ls.bg = {key[0], key[1]};
                for (int c = 0; c < L.k; ++c)
                    ls.can[c] = {key[2 + 2 * c], key[3 + 2 * c]};
                ok = ls.Solve(L);
                if (ok) {
                    out[0] = ls.outBg.lo;
                    out[1] = ls.outBg.hi;
                    for (int c = 0; c < L.k; ++c) {
                        out[2 + 2 * c] = ls.outCol[c].lo;
                        out[3 + 2 * c] = ls.outCol[c].hi;
                    }
                }
                if (slot)
                    cache.Store(slot, line, key, nWords, ok, out);
            }
            if (!ok) {
                ClearQueue();
                return false;
            }
            // Cells whose set shrank.
            Bits changed;
            for (int wd = 0; wd < nWords; wd += 2) {
                changed.lo |= key[wd] ^ out[wd];
                changed.hi |= key[wd + 1] ^ out[wd + 1];
            }
            for (int half = 0; half < 2; ++half) {
                uint64_t bits = half ? changed.hi : changed.lo;
                while (bits) {
                    const int i = half * 64 + std::countr_zero(bits);
                    bits &= bits - 1;
                    const int sh = i & 63;
                    Mask v = (out[half] >> sh & 1) ? BgBit : 0;
                    for (int c = 0; c < L.k; ++c)
                        if (out[2 + 2 * c + half] >> sh & 1)
                            v |= Mask(1) << L.colours[c];
                    if (v == 0) {
                        ClearQueue();
                        return false;
                    }
                    SetCell(L.first + i * L.stride, v, line);
                }
            }
        }
        return true;
    }

    // A complete, consistent grid: the first one is kept, a different one ends the search.
    void Found() {
        if (found == 0) {
            first.resize(dom.size());
            for (size_t i = 0; i < dom.size(); ++i)
                first[i] = uint8_t(LowestBit(dom[i]));
            found = 1;
            return;
        }
        for (size_t i = 0; i < dom.size(); ++i)
            if (first[i] != LowestBit(dom[i])) {
                found = 2;
                second.resize(dom.size());
                for (size_t j = 0; j < dom.size(); ++j)
                    second[j] = uint8_t(LowestBit(dom[j]));
                return;
            }
    }

    // Cells to probe at a search node: the undecided ones beside the most decided cells (or the
    // border), where a value propagates furthest; at most a few dozen.
    void Candidates(std::vector<int> &out) {
        out.clear();
        std::vector<int> &byScore = scratch;
        byScore.clear();
        int buckets[6] = {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * w + x;
                if (SingleBit(dom[i]))
                    continue;
                int score = 0;
                score += x == 0 || SingleBit(dom[i - 1]);
                score += x == w - 1 || SingleBit(dom[i + 1]);
                score += y == 0 || SingleBit(dom[i - size_t(w)]);
                score += y == h - 1 || SingleBit(dom[i + size_t(w)]);
                byScore.push_back(int(i) * 8 + score);
                ++buckets[score];
            }
        work += int64_t(w) * h;
        const int Cap = style.cap;
        int minScore = 4, taken = buckets[4];
        while (minScore > 0 && taken < Cap)
            taken += buckets[--minScore];
        for (int v : byScore)
            if ((v & 7) >= minScore && (v & 7) > 0 && int(out.size()) < 2 * Cap)
                out.push_back(v >> 3);
        if (out.empty())
            for (int v : byScore) {
                out.push_back(v >> 3);
                if (int(out.size()) >= Cap)
                    break;
            }
    }

    // Tries each value of the candidate cells: a value that leads to a contradiction is
    // removed, and a value every remaining choice leads to is kept. Repeats while that helps.
    // `all`: every undecided cell, by contradictions alone. Returns false when no solution is
    // left here (or when stopped). `branch` receives the cell to guess at, `firstValue` the
    // value to try first there.
    bool ProbeNode(bool all, int &branch, Mask &firstValue) {
        bool progress = true;
        while (progress && found < 2) {
            progress = false;
            branch = -1;
            double bestScore = -1;
            if (all) {
                cand.clear();
                for (int i = 0; i < int(dom.size()); ++i)
                    if (!SingleBit(dom[size_t(i)]))
                        cand.push_back(i);
                work += int64_t(dom.size());
            } else {
                Candidates(cand);
            }
            for (int i : cand) {
                if (SingleBit(dom[size_t(i)]))
                    continue;
                ++probeId;
                int successes = 0;
                implied.clear();
                double score = 1;
                int bestGain = -1, worstGain = 1 << 30;
                Mask worstValue = 0;
                Mask bestValue = 0;
                for (Mask m = dom[size_t(i)]; m != 0; m &= m - 1) {
                    const Mask v = m & (~m + 1);
                    if (!(dom[size_t(i)] & v))
                        continue;
                    // By contradictions alone, a value some earlier probe led to since the
                    // last fix leads to none: what it implies is part of what that one did.
                    if (all && consistentAt[size_t(i)] == fixes && (consistent[size_t(i)] & v))
                        continue;
                    const size_t mark = trail.size();
                    const int before = undecided;
                    ++res.Probes;
                    SetCell(i, v, -1);
                    const bool ok = Propagate();
                    if (Stopped()) {
                        Undo(mark);
                        return false;
                    }
                    if (ok) {
                        if (undecided == 0) {
                            Found();
                            if (found >= 2) {
                                Undo(mark);
                                return false;
                            }
                        }
                        const int gain = before - undecided;
                        score = style.minGain
                                    ? std::min(successes == 0 ? 1e18 : score, double(gain))
                                    : score * (gain + 1);
                        if (gain < worstGain) {
                            worstGain = gain;
                            worstValue = v;
                        }
                        if (gain > bestGain) {
                            bestGain = gain;
                            bestValue = v;
                        }
                        if (!all) {
                            ++trialId;
                            for (size_t t = mark; t < trail.size(); ++t) {
                                const int c = trail[t].cell;
                                if (seen[size_t(c)] == trialId)
                                    continue;
                                seen[size_t(c)] = trialId;
                                if (successes == 0) {
                                    stamp[size_t(c)] = probeId;
                                    count[size_t(c)] = 1;
                                    acc[size_t(c)] = dom[size_t(c)];
                                    implied.push_back(c);
                                } else if (stamp[size_t(c)] == probeId &&
                                           count[size_t(c)] == successes) {
                                    ++count[size_t(c)];
                                    acc[size_t(c)] |= dom[size_t(c)];
                                }
                            }
                            work += int64_t(trail.size() - mark);
                        } else {
                            for (size_t t = mark; t < trail.size(); ++t) {
                                const size_t c = size_t(trail[t].cell);
                                if (!SingleBit(dom[c]))
                                    continue;
                                if (consistentAt[c] != fixes) {
                                    consistentAt[c] = fixes;
                                    consistent[c] = 0;
                                }
                                consistent[c] |= dom[c];
                            }
                            work += int64_t(trail.size() - mark);
                        }
                        ++successes;
                    }
                    Undo(mark);
                    if (!ok) {
                        ++res.ProbeFixes;
                        ++fixes;
                        progress = true;
                        SetCell(i, dom[size_t(i)] & ~v, -1);
                        if (!Propagate())
                            return false;
                        if (SingleBit(dom[size_t(i)]))
                            break;
                    }
                }
                if (successes >= 2) {
                    bool narrowed = false;
                    for (int c : implied)
                        if (count[size_t(c)] == successes) {
                            const Mask nv = acc[size_t(c)] & dom[size_t(c)];
                            if (nv != dom[size_t(c)]) {
                                SetCell(c, nv, -1);
                                narrowed = true;
                            }
                        }
                    if (narrowed) {
                        progress = true;
                        if (!Propagate())
                            return false;
                    }
                }
                if (style.reading)
                    score = -double(i);
                if (!SingleBit(dom[size_t(i)]) && score > bestScore) {
                    bestScore = score;
                    branch = i;
                    firstValue = (style.worstFirst ? worstValue : bestValue) & dom[size_t(i)];
                }
                if (found >= 2)
                    return false;
            }
        }
        return found < 2;
    }

    // Filled shares of a black-and-white line's cells over its fillings, each filling weighted
    // by the product of its filled cells' odds `odds[i]` (filled against background; a decided
    // cell's weight is 1). Counts weighted fillings from the left (`fwd`: the first j clues in
    // the cells before p, the last of them background) and from the right (`bwd`). False when
    // the line has no filling left.
    bool WeightedShares(int line, const double *odds, double *share) {
        const LineInfo &L = lines[size_t(line)];
        const int n = L.n, m = L.m;
        bool canBg[MaxLen + 1];
        int run[MaxLen + 1];     // cells from i on that may all be filled
        double prod[MaxLen + 1]; // odds of the cells before i, multiplied
        double inv[MaxLen + 1];  // ... and its inverse: a run's weight is prod[end] * inv[start]
        prod[0] = 1;
        inv[0] = 1;
        for (int i = 0; i < n; ++i) {
            const Mask v = dom[size_t(L.first + i * L.stride)];
            const bool canFill = (v & ~BgBit) != 0;
            canBg[i] = v & BgBit;
            run[i] = canFill; // the lengths follow below
            const double o = canFill && canBg[i] ? odds[i] : 1.0;
            prod[i + 1] = prod[i] * o;
            inv[i + 1] = inv[i] / o;
        }
        canBg[n] = true; // past the end: a run may end there
        run[n] = 0;
        for (int i = n - 1; i >= 0; --i)
            run[i] = run[i] ? run[i + 1] + 1 : 0;
        work += int64_t(n) * (m + 1) * 2;
        // Clue j fits at p: its cells may be filled and the cell after it, if any, background.
        auto fits = [&](int j, int p) {
            const int len = L.len[j];
            return run[p] >= len && canBg[p + len];
        };
        // Boundary q lies between clue j - 1 and clue j (the cell before q background) in some
        // filling only from the end of clue j - 1's first start to clue j's last start, as the
        // line solver finds them: the counts are worked out there alone. Outside, the count
        // from the left or the one from the right is zero, and a count inside that reads a
        // count outside as zero is wrong only where its product with the count from the other
        // side is zero anyway; every other count is the sum of the same terms in the same order
        // as over all boundaries.
        // The stretches change with the line's cells only, the odds far more often: they are
        // kept with the cells they were found for.
        const uint64_t *key = &keys[size_t(keyOffset[size_t(line)])];
        const int nWords = 2 * (1 + L.k);
        Span &span = spans[size_t(line)];
        if (!span.valid || !SameWords(span.key, key, nWords)) {
            ls.bg = {key[0], key[1]};
            if (L.k > 0)
                ls.can[0] = {key[2], key[3]};
            int firstStart[MaxLen], lastStart[MaxLen];
            firstStart[0] = lastStart[0] = 0; // a line without clues has none
            span.valid = false;
            if (!ls.StartSpans(L, firstStart, lastStart))
                return false;
            span.lo[0] = 0;
            span.hi[0] = uint8_t(m == 0 ? n : lastStart[0]);
            for (int j = 1; j <= m; ++j) {
                span.lo[j] = uint8_t(firstStart[j - 1] + L.len[j - 1] + 1);
                span.hi[j] = uint8_t(j == m ? n : lastStart[j]);
            }
            CopyWords(span.key, key, nWords);
            span.valid = true;
        }
        const uint8_t *lo = span.lo, *hi = span.hi;
        // bwd[j][p]: clues j.. in cells p.., the cell before p background. A count is the run
        // of clue j from p, times the count after it, plus the count one boundary on when the
        // cell p may be background (`carry`, else zero). The run's weight (zero where it does
        // not fit) is kept in runWeight for the counts from the left.
        bwd[m][n] = 1;
        for (int p = n - 1; p >= lo[m]; --p)
            bwd[m][p] = canBg[p] ? bwd[m][p + 1] : 0.0;
        for (int j = m - 1; j >= 0; --j) {
            double *row = bwd[j], *weight = runWeight[j];
            const double *next = bwd[j + 1];
            const int len = L.len[j], qFirst = lo[j + 1], qLast = hi[j + 1];
            const double atEnd = j + 1 == m;
            double carry = 0;
            for (int p = hi[j]; p >= lo[j]; --p) {
                const double wt = fits(j, p) ? prod[p + len] * inv[p] : 0.0;
                weight[p] = wt;
                const int q = p + len + 1;
                const double after = p + len == n                ? atEnd
                                     : q >= qFirst && q <= qLast ? next[q]
                                                                 : 0.0;
                const double v = carry + wt * after;
                row[p] = v;
                carry = p > 0 && canBg[p - 1] ? v : 0.0;
            }
        }
        const double total = bwd[0][0];
        if (!(total > 0))
            return false;
        // fwd[j][q]: clues 0..j-1 in the cells before q, the cell q - 1 background; from the
        // left the same way.
        fwd[0][0] = 1;
        for (int q = 1; q <= hi[0]; ++q)
            fwd[0][q] = canBg[q - 1] ? fwd[0][q - 1] : 0.0;
        for (int j = 1; j <= m; ++j) {
            double *row = fwd[j];
            const double *prev = fwd[j - 1], *weight = runWeight[j - 1];
            const int len = L.len[j - 1], pLast = hi[j - 1];
            double carry = 0;
            for (int q = lo[j]; q <= hi[j]; ++q) {
                const int p = q - len - 1;
                const double r = (p <= pLast ? prev[p] * weight[p] : 0.0) + carry;
                row[q] = r;
                carry = canBg[q] ? r : 0.0;
            }
        }
        // Background at cell q - 1: the fillings with boundary q between two clues, added
        // up clue by clue.
        double background[MaxLen + 1];
        std::fill_n(background, n + 1, 0.0);
        for (int j = 0; j <= m; ++j)
            for (int q = std::max<int>(lo[j], 1); q <= hi[j]; ++q)
                background[q] += fwd[j][q] * bwd[j][q];
        for (int pos = 0; pos < n; ++pos)
            share[pos] = std::clamp(1 - background[pos + 1] / total, 0.0, 1.0);
        return true;
    }

    // Belief propagation between the rows and columns of a black-and-white puzzle: each line
    // tells each of its open cells the odds of it being filled, from the line's fillings
    // weighted by what the crossing lines tell the other cells. Independent of each other as
    // the lines are not, it still picks the likely value of a cell far better than either
    // line alone on random puzzles, where the first guesses are made with nearly every cell
    // open. The odds are kept from node to node; a line is worked out again when its cells
    // changed since, or the odds it was given did by more than a little.
    void Beliefs(int rounds) {
        const size_t cells = dom.size();
        if (rowOdds.size() != cells) {
            spans.assign(size_t(w + h), Span{});
            rowOdds.assign(cells, 1.0);
            colOdds.assign(cells, 1.0);
            oddsAt.assign(size_t(w + h), 0);
            oddsStale.assign(size_t(w + h), 1);
        }
        double in[MaxLen], share[MaxLen];
        for (int round = 0; round < rounds; ++round)
            for (int l = 0; l < w + h; ++l) {
                const LineInfo &L = lines[size_t(l)];
                // The line's cells as they are now, hashed from their sets of positions.
                const uint64_t *key = &keys[size_t(keyOffset[size_t(l)])];
                uint64_t cellsNow = 0;
                for (int wd = 0; wd < 2 * (1 + L.k); ++wd)
                    cellsNow = (cellsNow ^ key[wd]) * 0x9E3779B97F4A7C15ULL;
                if (oddsAt[size_t(l)] == cellsNow && !oddsStale[size_t(l)])
                    continue;
                oddsAt[size_t(l)] = cellsNow;
                oddsStale[size_t(l)] = 0;
                const bool isRow = l < h;
                const std::vector<double> &from = isRow ? colOdds : rowOdds;
                std::vector<double> &to = isRow ? rowOdds : colOdds;
                bool open = false;
                for (int i = 0; i < L.n; ++i) {
                    const size_t c = size_t(L.first + i * L.stride);
                    in[i] = from[c];
                    open = open || !SingleBit(dom[c]);
                }
                if (!open || !WeightedShares(l, in, share))
                    continue;
                for (int i = 0; i < L.n; ++i) {
                    const size_t c = size_t(L.first + i * L.stride);
                    if (SingleBit(dom[c]))
                        continue;
                    // The cell's own weight came from the crossing line: divide it out.
                    const double s = share[i];
                    const double odds =
                        std::clamp(s >= 1 ? OddsCap : s / (1 - s) / in[i], 1 / OddsCap, OddsCap);
                    const double ratio = odds / to[c];
                    if (ratio > OddsTolerance || ratio * OddsTolerance < 1)
                        oddsStale[size_t(isRow ? h + i : i)] = 1;
                    to[c] = odds;
                }
            }
    }
    // Beyond this the products of a 100-cell line would leave the range of a double.
    static constexpr double OddsCap = 100;
    static constexpr double OddsTolerance = 1.1;

    // Random puzzles have a heavy tail: a search that goes astray in one style of choosing
    // probes and guesses is often quick in another. So each run gets twice the work of the one
    // before and the next style, until one run is complete; solutions found stay known. The
    // shares count the search's own work from here on, whatever probing at the top cost: a
    // cheaper top then leaves the search as it was.
    // After each run that ran out, a dive gets an eighth of its share: the same search without
    // probing below the top, guessing in reading order, going on where the dive before it
    // stopped. On regular pictures with much freedom in every line (a chequer of 2 x 2
    // blocks), where a guess in reading order settles whole rows and probing a node costs a
    // sweep of the grid, it decides in up to twenty times less work; on random puzzles it
    // never finishes first, so it only costs them its eighth.
    // From the fifth run on, the SAT stage gets a turn after each dive (SatRound): the search
    // decides almost every puzzle sooner, but a few random ones only the clause learning does.
    void SearchWithRestarts() {
        const size_t rootMark = searchMark = trail.size();
        int64_t slice = FirstSearchSlice;
        const auto run = [&](int64_t share) {
            limit = std::min(budget, work + share);
            Search(0);
            if (!outOfBudget || limit >= budget || found >= 2 || cancelled)
                return false;
            // Only this run's share ran out: start again from the top.
            outOfBudget = false;
            Undo(rootMark);
            return true;
        };
        for (int attempt = 0;; ++attempt) {
            style = Styles[attempt % (sizeof Styles / sizeof Styles[0])];
            if (!run(slice))
                break;
            diving = true;
            diveFollow = divePath.size();
            const bool more = run(slice / DiveShare);
            diving = false;
            if (!more || (slice >= SatFirstSlice && SatRound(SatShare * slice)))
                break;
            slice *= 2;
        }
    }

    // The SAT stage's turn after each run of the search that ran out: the grid as probing at
    // the top left it, the solutions found so far excluded, `share` of work in conflicts. What
    // it learns stays for its next turn. Its work is its own: the search keeps the whole of
    // its budget, so whatever the search alone decides it still decides. True when the turn
    // settled the verdict or ended the solve.
    bool SatRound(int64_t share) {
        if (!sat) {
            sat = std::make_unique<TSatStage>(clues, dom, cancel);
            satWork += sat->Size();
            if (found == 0 && !known.empty()) {
                first = known; // a solution, checked against the clues
                found = 1;
            }
        }
        for (; excluded < found; ++excluded)
            sat->Exclude(excluded == 0 ? first : second);
        share = std::min(share, fullBudget - satWork);
        std::vector<uint8_t> solution;
        while (share >= WorkPerConflict) {
            const TSatStage::TOutcome r = sat->Next(share / WorkPerConflict, solution);
            if (r == TSatStage::TOutcome::None) {
                outOfBudget = false;
                return true; // no other solution: found says how many there are
            }
            if (r == TSatStage::TOutcome::Stopped) {
                satWork += share;
                cancelled = sat->Cancelled();
                return cancelled;
            }
            if (found == 0) {
                first = solution;
                found = excluded = 1;
                sat->Exclude(solution);
                continue;
            }
            second = solution;
            found = 2;
            return true;
        }
        return false; // its budget is spent: the search goes on alone
    }

    // Probing at every node, then a guess at the cell whose values decided the most, until two
    // different solutions are known or the whole tree is ruled out. Diving: no probing, the
    // first open cell in reading order, background first.
    void Search(int depth) {
        int branch = -1;
        Mask firstValue = 0;
        if (diving ? Stopped() || found >= 2
                   : !ProbeNode(false, branch, firstValue) || Stopped() || found >= 2)
            return;
        if (undecided == 0) {
            Found();
            return;
        }
        // Probing later cells may have decided the chosen one.
        if (branch >= 0 && SingleBit(dom[size_t(branch)]))
            branch = -1;
        if (branch < 0)
            for (int i = 0; i < int(dom.size()) && branch < 0; ++i)
                if (!SingleBit(dom[size_t(i)]))
                    branch = i;
        res.MaxDepth = std::max(res.MaxDepth, depth + 1);
        const Mask values = dom[size_t(branch)];
        // In black and white, the value the beliefs of the cell's two lines favour: the
        // probes' gains alone lead the search astray on large random puzzles.
        if (!clues.Colored && !nearKnown && !diving) {
            Beliefs(BeliefRounds);
            firstValue =
                rowOdds[size_t(branch)] * colOdds[size_t(branch)] > 1 ? values & ~BgBit : BgBit;
        }
        // Looking for a solution beside the known one: its values first, so that only the cells
        // that have to differ do.
        if (nearKnown && (values & (Mask(1) << known[size_t(branch)])))
            firstValue = Mask(1) << known[size_t(branch)];
        if (!(values & firstValue))
            firstValue = values & (~values + 1);
        Mask order[MaxColours + 1];
        int nOrder = 0;
        order[nOrder++] = firstValue;
        for (Mask m = values & ~firstValue; m != 0; m &= m - 1)
            order[nOrder++] = m & (~m + 1);
        // A dive goes on where the one before it stopped: at each depth of that dive's path, the
        // guesses before the one it was trying are ruled out. `divePath` keeps the path so far.
        int t = 0;
        if (diving) {
            if (size_t(depth) < diveFollow)
                t = std::min(divePath[size_t(depth)], nOrder - 1);
            else
                divePath.resize(size_t(depth) + 1);
        }
        for (; t < nOrder && found < 2 && !Stopped(); ++t) {
            const size_t mark = trail.size();
            ++res.Branches;
            if (diving)
                divePath[size_t(depth)] = t;
            SetCell(branch, order[t], -1);
            if (Propagate())
                Search(depth + 1);
            Undo(mark);
            if (diving && !Stopped()) {
                diveFollow = 0;
                divePath.resize(size_t(depth) + 1);
            }
        }
    }

    struct Style {
        int cap;         // cells probed at a node, about
        bool minGain;    // guess where the worse value decides most (else the product of both)
        bool worstFirst; // try first the value that decides least
        bool reading;    // guess at the first probed cell in reading order: fills from the edge
    };
    static constexpr Style Styles[] = {{8, false, false, false},  {48, false, false, true},
                                       {16, false, false, false}, {200, false, false, false},
                                       {48, true, false, false},  {48, false, true, false},
                                       {32, true, true, false},   {16, false, true, true}};
    Style style = Styles[0];
    bool diving = false; // see SearchWithRestarts
    std::vector<int> divePath;
    size_t diveFollow = 0; // depths of divePath still to follow
    static constexpr int64_t DiveShare = 8;
    // The SAT stage takes turns with the search from the run of this share on (the fifth), each
    // turn twice the work of the search's run before it, one of its conflicts counted as this
    // much work (about half as long as that much search on random pictures), at most the solver's
    // budget in all. Earlier turns tripled the time of pictures the search decides in its
    // fifth run.
    static constexpr int64_t SatFirstSlice = 96'000'000;
    static constexpr int64_t SatShare = 2;
    static constexpr int64_t WorkPerConflict = 35'000;
    std::unique_ptr<TSatStage> sat;
    int excluded = 0;    // solutions the SAT stage was told to exclude
    int64_t satWork = 0; // the SAT stage's work, at most the whole budget
    static_assert(sizeof Styles / sizeof Styles[0] == 8);
    static constexpr int64_t FirstSearchSlice = 6'000'000;

    struct TrailEntry {
        int cell;
        Mask old;
    };

    const TPuzzleClues &clues;
    const int w, h;
    int64_t budget;         // work allowed to the search for any solution
    int64_t limit = budget; // work allowed to the current run of the search
    const std::atomic<bool> *cancel;
    const int64_t fullBudget;
    std::vector<uint8_t> known;   // the caller's solution, once checked (see TSolveOptions)
    size_t searchMark = SIZE_MAX; // the trail where the search started
    bool nearKnown = false;       // searching for a solution other than the known one
    TSolveResult res;
    std::vector<LineInfo> lines;
    LineSolver ls;
    LineCache cache;
    bool useCache = false;
    int maxLineColours = 1;
    std::vector<Mask> dom;
    std::vector<uint64_t> keys; // see Toggle
    std::vector<int> keyOffset;
    int undecided = 0;
    std::vector<TrailEntry> trail;
    std::vector<uint8_t> dirty;
    std::vector<int> queue;
    int qHead = 0, qCount = 0;
    // Probing: what the values of one cell imply in common.
    std::vector<uint32_t> stamp, seen;
    std::vector<int> count;
    std::vector<Mask> acc;
    std::vector<int> implied, cand, scratch;
    uint32_t probeId = 0, trialId = 0;
    // Probing by contradictions alone: the values of each cell some probe led to without one,
    // as of `consistentAt` fixes made by probing.
    std::vector<Mask> consistent;
    std::vector<uint32_t> consistentAt;
    uint32_t fixes = 1;
    int64_t lineSolves = 0, work = 0;
    bool outOfBudget = false, cancelled = false, tooLong = false;
    std::vector<double> rowOdds, colOdds; // see Beliefs
    std::vector<uint64_t> oddsAt;   // a hash of each line's cells when its odds were worked out
    std::vector<uint8_t> oddsStale; // the odds a line was given changed since
    static constexpr int BeliefRounds = 1;
    // A line's stretches of boundaries between clues (see WeightedShares), for its cells `key`.
    struct Span {
        bool valid = false;
        uint64_t key[4] = {};
        uint8_t lo[MaxLen + 1] = {}, hi[MaxLen + 1] = {};
    };
    std::vector<Span> spans;
    double fwd[MaxLen + 1][MaxLen + 2], bwd[MaxLen + 1][MaxLen + 2];
    double runWeight[MaxLen][MaxLen + 1]; // see WeightedShares
    int found = 0;
    std::vector<uint8_t> first;
    std::vector<uint8_t> second; // a solution different from the first, once one is found
};

} // namespace

int GradeOf(const TSolveResult &r, int width, int height) {
    const int cells = width * height;
    if (r.Branches > 0 || r.Guessed)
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

TSolveResult SolvePuzzle(const TPuzzleClues &clues, const TSolveOptions &options) {
    // The line solver's tables are large; keep them off the stack.
    auto solver = std::make_unique<GridSolver>(clues, options);
    return solver->Run();
}

TSolveResult SolvePuzzle(const TPuzzleClues &clues, int64_t budget) {
    TSolveOptions o;
    o.Budget = budget;
    return SolvePuzzle(clues, o);
}

std::vector<uint8_t> SolutionOfRecord(const TCrossRecord &rec) {
    const int w = std::clamp<int>(rec.Width, 0, 100), h = std::clamp<int>(rec.Height, 0, 100);
    const bool colored = CountColors(rec) != 1;
    std::vector<uint8_t> s(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = rec.Picture[x][y];
            s[size_t(y) * w + x] = colored ? v : v != 0;
        }
    return s;
}

std::vector<uint8_t> OpenCellsAfterLines(const TPuzzleClues &clues) {
    auto solver = std::make_unique<GridSolver>(clues, TSolveOptions{});
    return solver->OpenAfterLines();
}
