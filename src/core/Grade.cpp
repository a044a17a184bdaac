// SPDX-License-Identifier: GPL-3.0-or-later
#include "Grade.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using Domain = uint32_t; // bit 0 background, bit c colour c

// Every value each cell of one line can take over all placements of its clues that agree
// with the cells' domains; false when there is none.
class LineLogic {
  public:
    // Combines two reachability tables: Forward marks what can stand before a position, Backward
    // what can follow it. A value stays for a cell when some placement passes through both. On
    // failure the cells are left as they were.
    bool Solve(const TClueLine &clue, std::vector<Domain> &cells);

  private:
    // Clue j fits at s when no cell in s..e-1 forbids its colour, so the prefix count is equal at
    // both ends. With counts 0,0,0,1,1 (cell 2 forbidden), length 2 fits at 0 (0 and 0) but not at
    // 1 (0 and 1). The test against n must come first, as it guards the index.
    bool Fits(int j, int s) const {
        const int e = s + len[size_t(j)];
        return e <= n && bad[col[size_t(j)]][size_t(e)] == bad[col[size_t(j)]][size_t(s)];
    }
    // Clue j may follow a background cell or the line's start, or touch the previous run when the
    // colours differ. Two runs of one colour need a gap, or they would read as one longer run.
    bool CanStart(int j, int i) const {
        return A(j, i) || (j > 0 && R(j, i) && col[size_t(j - 1)] != col[size_t(j)]);
    }
    // Tables are indexed by clues placed, j, and cells filled, i (0..n). A means a free start at
    // i: the line's beginning or a background cell just before. R means clue j-1 ended exactly at
    // i.
    char &A(int j, int i) { return fa[size_t(j) * (n + 2) + size_t(i)]; }
    char &R(int j, int i) { return fr[size_t(j) * (n + 2) + size_t(i)]; }
    char A(int j, int i) const { return fa[size_t(j) * (n + 2) + size_t(i)]; }
    char R(int j, int i) const { return fr[size_t(j) * (n + 2) + size_t(i)]; }
    // S0 says that clues j.. can fill the cells from i when nothing touches position i. S1 says
    // the same when the previous run ended at i, so a same-coloured clue cannot start there.
    char &S0(int j, int i) { return b0[size_t(j) * (n + 2) + size_t(i)]; }
    char &S1(int j, int i) { return b1[size_t(j) * (n + 2) + size_t(i)]; }
    void Forward(const std::vector<Domain> &cells);
    void Backward(const std::vector<Domain> &cells);

    int n = 0, k = 0;
    std::vector<int> len;
    std::vector<uint8_t> col;
    std::vector<int> bad[18]; // prefix counts of cells that cannot be colour c (0: background)
    std::vector<char> fa, fr, b0, b1;
    std::vector<int> diff[18];
};

// Position is the outer loop because each step writes further right: a background cell to i+1, a
// run to i+len. For clues 2,1 of one colour on four open cells, R(1,2) cannot start the second
// clue, but background gives A(1,3), and that leads to R(2,4).
void LineLogic::Forward(const std::vector<Domain> &cells) {
    fa.assign(size_t(k + 1) * (n + 2), 0);
    fr.assign(fa.size(), 0);
    A(0, 0) = 1;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= k; ++j) {
            if ((A(j, i) || R(j, i)) && i < n && (cells[size_t(i)] & 1))
                A(j, i + 1) = 1;
            if (j < k && CanStart(j, i) && Fits(j, i))
                R(j + 1, i + len[size_t(j)]) = 1;
        }
}

// Runs from the right because each entry reads ones further right. At the end of the line only j
// == k succeeds: the other states have clues left over.
void LineLogic::Backward(const std::vector<Domain> &cells) {
    b0.assign(size_t(k + 1) * (n + 2), 0);
    b1.assign(b0.size(), 0);
    for (int i = n; i >= 0; --i)
        for (int j = k; j >= 0; --j) {
            if (i == n) {
                S0(j, i) = S1(j, i) = j == k;
                continue;
            }
            const bool bg = (cells[size_t(i)] & 1) && S0(j, i + 1);
            const bool run = j < k && Fits(j, i) && S1(j + 1, i + len[size_t(j)]);
            S0(j, i) = bg || run;
            S1(j, i) = bg || (run && (j == 0 || col[size_t(j - 1)] != col[size_t(j)]));
        }
}

bool LineLogic::Solve(const TClueLine &clue, std::vector<Domain> &cells) {
    n = int(cells.size());
    k = int(clue.size());
    len.clear();
    col.clear();
    // The initialiser sets element 0 and clears the rest, so the background's table is filled even
    // for an empty clue. Colours the clue lacks are skipped below, leaving stale tables that this
    // line must not read.
    bool colourUsed[18] = {true};
    for (const TClue &c : clue) {
        len.push_back(c.Length);
        col.push_back(c.Color);
        colourUsed[c.Color] = true;
    }
    for (int c = 0; c < 18; ++c) {
        if (!colourUsed[c])
            continue;
        bad[c].assign(size_t(n) + 1, 0);
        for (int i = 0; i < n; ++i)
            bad[c][size_t(i) + 1] = bad[c][size_t(i)] + !(cells[size_t(i)] & (Domain(1) << c));
    }
    Forward(cells);
    Backward(cells);
    // No way to place the clues from the very start means the line contradicts its cells.
    if (!S0(0, 0))
        return false;
    // One entry more than the cells, since a run that ends at the line's edge writes its -1 at
    // index n.
    for (int c = 1; c < 18; ++c)
        if (colourUsed[c])
            diff[c].assign(size_t(n) + 1, 0);
    std::vector<Domain> out(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= k; ++j) {
            // Background is possible here when the first j clues fit before the cell and the rest
            // fit after it.
            if ((A(j, i) || R(j, i)) && (cells[size_t(i)] & 1) && S0(j, i + 1))
                out[size_t(i)] |= 1;
            if (j < k && CanStart(j, i) && Fits(j, i) && S1(j + 1, i + len[size_t(j)])) {
                // A whole run is marked by +1 at its start and -1 just past its end, rather than
                // cell by cell. A clue of 3 in five open cells starts at 0, 1 or 2, and the
                // running sums become 1,2,3,2,1. Each cell can be coloured, while the background
                // test fails for cell 2 alone, so that cell is decided.
                ++diff[col[size_t(j)]][size_t(i)];
                --diff[col[size_t(j)]][size_t(i + len[size_t(j)])];
            }
        }
    for (int c = 1; c < 18; ++c) {
        if (!colourUsed[c])
            continue;
        int run = 0;
        for (int i = 0; i < n; ++i)
            if ((run += diff[c][size_t(i)]) > 0)
                out[size_t(i)] |= Domain(1) << c;
    }
    for (int i = 0; i < n; ++i)
        if (out[size_t(i)] == 0)
            return false;
    cells = std::move(out);
    return true;
}

// Clearing the lowest bit leaves nothing when at most one value is left. Zero passes too, so
// callers rely on contradictions being reported before an empty domain is stored.
bool Single(Domain d) {
    return (d & (d - 1)) == 0;
}

// For a line whose every cell is decided: whether its runs are its clues.
bool DecidedLineFits(const TClueLine &clue, const std::vector<Domain> &cells) {
    size_t runs = 0;
    int prev = 0, len = 0;
    // Ends the run just read and compares it with the next clue; background stretches pass without
    // using one up. A change of colour ends a run even without a gap.
    auto close = [&] {
        if (prev == 0)
            return true;
        const bool ok = runs < clue.size() && clue[runs].Color == prev && clue[runs].Length == len;
        ++runs;
        return ok;
    };
    for (const Domain d : cells) {
        const int v = std::countr_zero(d);
        if (v == prev) {
            ++len;
            continue;
        }
        if (!close())
            return false;
        prev = v;
        len = 1;
    }
    // The last run has no change of value after it, so it is closed here. The count then rejects a
    // line with clues left unread.
    return close() && runs == clue.size();
}

// Holds the clues by reference, so they must outlive the grader. The line solver, buffers and key
// are scratch space reused from line to line, so one grader serves one grading at a time.
class Grader {
  public:
    Grader(const TPuzzleClues &c, const TGradeOptions &o) : clues(c), options(o) {}
    TGradeResult Run();

  private:
    // Line logic over the dirty lines, alternating rows and columns, until nothing changes.
    bool Propagate(std::vector<Domain> &dom, std::vector<char> rows, std::vector<char> cols,
                   int *passes);
    bool LinePass(std::vector<Domain> &dom, bool isRow, std::vector<char> &dirty,
                  std::vector<char> &other, bool &changed);
    // Line logic on one line, through the memo when there is one.
    bool SolveLine(const TClueLine &clue, std::vector<Domain> &cells);
    // Tries every value of every open cell; false when a contradiction shows no solution.
    bool ProbeRound(std::vector<Domain> &dom, bool &progress, bool &outOfProbes, int &probes);
    bool Decided(const std::vector<Domain> &dom) const {
        return std::all_of(dom.begin(), dom.end(), Single);
    }

    const TPuzzleClues &clues;
    TGradeOptions options;
    LineLogic line;
    std::vector<Domain> buffer, before;
    std::string key;
};

// Decided lines need just a comparison with their clues, which is cheaper than either the memo or
// the full logic.
bool Grader::SolveLine(const TClueLine &clue, std::vector<Domain> &cells) {
    if (std::all_of(cells.begin(), cells.end(), Single))
        return DecidedLineFits(clue, cells);
    if (!options.Memo)
        return line.Solve(clue, cells);
    // The key is the clue count, a length and colour byte per clue, then the raw domains. The
    // leading count fixes where clues end and cells begin. Two clues on 10 cells take 1 + 4 + 40 =
    // 45 bytes.
    key.resize(1 + 2 * clue.size() + sizeof(Domain) * cells.size());
    key[0] = char(clue.size());
    for (size_t j = 0; j < clue.size(); ++j) {
        key[1 + 2 * j] = char(clue[j].Length);
        key[2 + 2 * j] = char(clue[j].Color);
    }
    std::memcpy(key.data() + 1 + 2 * clue.size(), cells.data(), sizeof(Domain) * cells.size());
    if (const std::vector<Domain> *known = options.Memo->Find(key)) {
        if (known->empty())
            return false;
        // Copied at once, because a later Keep may empty the memo and end the life of what Find
        // returned.
        cells = *known;
        return true;
    }
    const bool ok = line.Solve(clue, cells);
    options.Memo->Keep(key, ok ? cells : std::vector<Domain>{});
    return ok;
}

// Solves each dirty line and marks the crossing lines of the cells that changed. The line itself
// is not marked again: one solve already draws everything it allows from its cells.
bool Grader::LinePass(std::vector<Domain> &dom, bool isRow, std::vector<char> &dirty,
                      std::vector<char> &other, bool &changed) {
    const int w = clues.Width, count = isRow ? clues.Height : clues.Width;
    const int n = isRow ? clues.Width : clues.Height;
    for (int l = 0; l < count; ++l) {
        if (!dirty[size_t(l)])
            continue;
        dirty[size_t(l)] = 0;
        buffer.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            buffer[size_t(i)] = isRow ? dom[size_t(l) * w + i] : dom[size_t(i) * w + l];
        // SolveLine overwrites the buffer in place, so the old values are needed to tell which
        // cells changed.
        before = buffer;
        if (!SolveLine(isRow ? clues.Rows[size_t(l)] : clues.Columns[size_t(l)], buffer))
            return false;
        for (int i = 0; i < n; ++i) {
            if (buffer[size_t(i)] == before[size_t(i)])
                continue;
            (isRow ? dom[size_t(l) * w + i] : dom[size_t(i) * w + l]) = buffer[size_t(i)];
            other[size_t(i)] = 1;
            changed = true;
        }
    }
    return true;
}

// The dirty lists are taken by value because the passes use them up. The loop ends since each
// change removes a value from some domain and none is put back. On a contradiction dom may be left
// partly narrowed.
bool Grader::Propagate(std::vector<Domain> &dom, std::vector<char> rows, std::vector<char> cols,
                       int *passes) {
    for (bool isRow = true;; isRow = !isRow) {
        std::vector<char> &dirty = isRow ? rows : cols;
        if (std::find(dirty.begin(), dirty.end(), 1) == dirty.end()) {
            std::vector<char> &other = isRow ? cols : rows;
            if (std::find(other.begin(), other.end(), 1) == other.end())
                return true;
            continue;
        }
        bool changed = false;
        if (!LinePass(dom, isRow, dirty, isRow ? cols : rows, changed))
            return false;
        // A pass that changes nothing is not counted, so a last confirming look does not raise the
        // grade. Probing passes nullptr, which keeps its own passes out of the count.
        if (passes && changed)
            ++*passes;
    }
}

// Assumes one value in a cell and lets the lines run. A contradiction strikes the value out; a
// trial that survives proves nothing and is dropped, even if it filled the board. Returns true
// with outOfProbes set when it stops early.
bool Grader::ProbeRound(std::vector<Domain> &dom, bool &progress, bool &outOfProbes, int &probes) {
    const int w = clues.Width;
    for (size_t i = 0; i < dom.size(); ++i) {
        if (Single(dom[i]))
            continue;
        for (int v = 0; v < 18; ++v) {
            const Domain bit = Domain(1) << v;
            // The cell is tested again for each value, as an earlier refutation may have settled
            // it meanwhile. This also keeps the last value from being struck out.
            if (!(dom[i] & bit) || Single(dom[i]))
                continue;
            // The count runs on through the rounds, so the limit covers the whole grading.
            // Cancelling leaves by the same exit, and Run tells the two apart.
            if (++probes > options.MaxProbes ||
                (options.Cancel && options.Cancel->load(std::memory_order_relaxed))) {
                outOfProbes = true;
                return true;
            }
            std::vector<Domain> trial = dom;
            trial[i] = bit;
            std::vector<char> rows(size_t(clues.Height), 0), cols(size_t(clues.Width), 0);
            // The board was already settled by the lines, so just the cell's own row and column
            // have news. At width 30, cell 65 is row 2, column 5.
            rows[i / size_t(w)] = cols[i % size_t(w)] = 1;
            if (Propagate(trial, rows, cols, nullptr))
                continue;
            dom[i] &= ~bit;
            progress = true;
            rows.assign(rows.size(), 0);
            cols.assign(cols.size(), 0);
            rows[i / size_t(w)] = cols[i % size_t(w)] = 1;
            // The struck value was impossible in any solution, so a contradiction now means the
            // puzzle has none.
            if (!Propagate(dom, rows, cols, nullptr))
                return false;
        }
    }
    return true;
}

TGradeResult Grader::Run() {
    TGradeResult res;
    const int w = clues.Width, h = clues.Height;
    // Background plus the colours of the line's clues, as bits. A row with colours 1 and 2 gives
    // 7, a column with 2 and 3 gives 13; their intersection 5 leaves background or colour 2.
    auto colours = [](const TClueLine &l) {
        Domain d = 1;
        for (const TClue &c : l)
            d |= Domain(1) << c.Color;
        return d;
    };
    std::vector<Domain> dom(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dom[size_t(y) * w + x] =
                colours(clues.Rows[size_t(y)]) & colours(clues.Columns[size_t(x)]);
    // The first run looks at all lines. A contradiction returns grade 0 with Open still empty.
    if (!Propagate(dom, std::vector<char>(size_t(h), 1), std::vector<char>(size_t(w), 1),
                   &res.Passes))
        return res;
    // Taken before probing, so it records where the lines alone stalled.
    for (const Domain d : dom)
        res.Open.push_back(!Single(d));
    if (Decided(dom)) {
        res.ByLines = res.Solved = true;
        // Three passes still grade 1, four to eight grade 2, nine or more grade 3.
        res.Grade = res.Passes <= GradeOnePasses ? 1 : res.Passes <= GradeTwoPasses ? 2 : 3;
        return res;
    }
    // Stands if probing is off or if it decides the board; the exits below replace it otherwise.
    res.Grade = 4;
    if (!options.Probe)
        return res;
    // Rounds repeat because a value struck out late can make an earlier cell's trial fail. Each
    // further round has removed at least one value, so this ends.
    for (;;) {
        bool progress = false, out = false;
        if (!ProbeRound(dom, progress, out, res.Probes)) {
            res.Grade = 0;
            return res;
        }
        if (out) {
            // A cancelled grading also carries grade 5, so read Cancelled before trusting the
            // grade.
            res.Cancelled = options.Cancel && options.Cancel->load();
            res.Grade = 5;
            return res;
        }
        if (Decided(dom)) {
            res.Solved = true;
            return res;
        }
        if (!progress) {
            res.Grade = 5;
            return res;
        }
    }
}

} // namespace

void TLineMemo::Keep(std::string key, std::vector<uint32_t> out) {
    // A bound on the memory: past it the memo starts again.
    constexpr size_t MaxBytes = size_t(48) << 20;
    // Measured before the key and result are moved away below.
    const size_t size = key.size() + out.size() * sizeof(uint32_t) + 64;
    if (bytes + size > MaxBytes) {
        map.clear();
        bytes = 0;
    }
    // An already known key adds nothing to the map, so its size is not counted.
    if (map.emplace(std::move(key), std::move(out)).second)
        bytes += size;
}

// Clue lists that do not match the size give grade 0 here, before Run indexes them by row and
// column.
TGradeResult GradeClues(const TPuzzleClues &clues, const TGradeOptions &options) {
    if (clues.Width <= 0 || clues.Height <= 0 || int(clues.Rows.size()) != clues.Height ||
        int(clues.Columns.size()) != clues.Width)
        return {};
    return Grader(clues, options).Run();
}

// When the solver found the puzzle unique but the lines report a contradiction, the solver's word
// stands and the grade is 5, not 0.
int PuzzleGrade(const TPuzzleClues &clues, const TSolveResult &solved) {
    if (solved.Verdict == TSolveVerdict::None)
        return 0;
    const TGradeResult g = GradeClues(clues);
    if (solved.Verdict != TSolveVerdict::Unique)
        return g.Grade == 0 ? 0 : 5;
    return g.Grade == 0 ? 5 : g.Grade;
}
