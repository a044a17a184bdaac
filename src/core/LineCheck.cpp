// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineCheck.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int N = MaxLineCells;

// One bit per position 0..N (a cell, or the line's end); GCC and Clang both have it.
__extension__ typedef unsigned __int128 Bits;
static_assert(N + 1 <= 128);

constexpr Bits One = 1;
constexpr Bits Low(int count) {
    return count <= 0 ? 0 : (One << count) - 1;
} // bits 0..count-1

int LowestBit(Bits b) {
    const uint64_t lo = uint64_t(b);
    return lo ? std::countr_zero(lo) : 64 + std::countr_zero(uint64_t(b >> 64));
}

// The placements of a line's clues as sets of possible starts, one bit per cell, built from
// the left (forward: the clues before a start still find room) and from the right
// (backward: the clues after it do). Between runs every cell must take the background, so
// moving from one clue's end to the next one's start may cross only cells without a colour
// mark: a fill through those cells, by a carry from the left and a doubling smear from the
// right. A clue is settled when exactly one start survives both ways. About fifty word
// operations a clue, whatever the line's length.
class LinePlacements {
  public:
    // False when the line is not judged (no cells, or too many).
    bool Prepare(const TClueLine &clues, std::span<const uint8_t> marks, bool colored) {
        n = int(marks.size());
        if (n < 1 || n > N)
            return false;
        Bits ofColour[18] = {};
        cross = 0;
        for (int i = 0; i < n; ++i) {
            const uint8_t v = marks[size_t(i)];
            if (v == 128)
                cross |= One << i;
            else if (v >= 1 && v <= 17)
                ofColour[colored ? v : 1] |= One << i;
        }
        colour = 0;
        for (const Bits b : ofColour)
            colour |= b;
        passable = Low(n) & ~colour;

        // A zero length is no run at all; such an entry is never settled.
        k = 0;
        fits = true;
        for (size_t j = 0; j < clues.size(); ++j) {
            if (clues[j].Length == 0)
                continue;
            if (k == N || clues[j].Length > n) { // more runs than cells, or a run too long
                fits = false;
                return true;
            }
            // Colour numbers outside 1..17 come only from damaged clues and match no mark.
            const uint8_t c = colored ? clues[j].Color : 1;
            len[k] = clues[j].Length;
            col[k] = c;
            index[k] = int(j);
            // Starts whose run covers no cross and no mark of another colour.
            Bits blocked = cross | (colour & ~(c <= 17 ? ofColour[c] : Bits(0)));
            Bits any = blocked; // any[s]: a blocked cell in [s, s + span)
            int span = 1;
            while (span * 2 <= len[k]) {
                any |= any >> span;
                span *= 2;
            }
            any |= any >> (len[k] - span);
            runFits[k] = ~any & Low(n - len[k] + 1);
            ++k;
        }
        for (int j = 0; j + 1 < k; ++j)
            gap[j] = col[j] == col[j + 1];
        return true;
    }

    // Fills the forward sets; says whether all clues fit.
    bool Forward() {
        if (!fits)
            return false;
        Bits ends = 1; // where the previous clue ends: the line's start before the first
        for (int j = 0; j < k; ++j) {
            Bits reach = FillRight(ends);
            if (j > 0 && gap[j - 1])
                reach = (reach & passable) << 1;
            fwd[j] = reach & runFits[j];
            if (!fwd[j])
                return false;
            ends = fwd[j] << len[j];
        }
        return (FillRight(ends) >> n) & 1;
    }

    // Fills the backward sets; call after Forward() returned true.
    void Backward() {
        Bits starts = One << n; // where the next clue starts: the line's end after the last
        for (int j = k - 1; j >= 0; --j) {
            Bits reach = FillLeft(starts);
            if (j < k - 1 && gap[j])
                reach = (reach >> 1) & passable;
            bwd[j] = (reach >> len[j]) & runFits[j];
            starts = bwd[j];
        }
    }

    void Settle(std::bitset<MaxLineCells> &settled) const {
        for (int j = 0; j < k; ++j) {
            const Bits both = fwd[j] & bwd[j];
            if (!both || (both & (both - 1)) || index[j] >= MaxLineCells)
                continue;
            const Bits run = Low(len[j]) << LowestBit(both);
            if ((colour & run) == run)
                settled.set(size_t(index[j]));
        }
    }

    // For each cell the colour every agreeing placement gives it, LineBackground, or 0; call
    // after Backward(). A cell can be background when the end of one clue (or the line's
    // start) and the start of the next (or the line's end) both lie around it with only
    // passable cells between; it can take a clue's colour when one of that clue's starts,
    // surviving both ways, puts the run over it.
    void Fix(uint8_t *out) const {
        Bits background = 0;
        for (int j = 0; j <= k; ++j) {
            const Bits ends = j == 0 ? One : fwd[j - 1] << len[j - 1];
            const Bits starts = j == k ? One << n : bwd[j];
            background |= FillRight(ends) & (FillLeft(starts) >> 1);
        }
        background &= passable;
        // Slot 0 gathers the colours of damaged clues, which fix no cell.
        Bits ofColour[18] = {};
        for (int j = 0; j < k; ++j) {
            Bits cover = fwd[j] & bwd[j];
            int span = 1;
            while (span * 2 <= len[j]) {
                cover |= cover << span;
                span *= 2;
            }
            cover |= cover << (len[j] - span);
            ofColour[col[j] <= 17 ? col[j] : 0] |= cover;
        }
        Bits seen = 0, several = 0;
        for (const Bits b : ofColour) {
            several |= seen & b;
            seen |= b;
        }
        const Bits single = seen & ~several & ~background;
        for (int i = 0; i < n; ++i) {
            const Bits bit = One << i;
            out[i] = 0;
            if ((background & bit) && !(seen & bit))
                out[i] = LineBackground;
            else if (single & bit)
                for (uint8_t c = 1; c <= 17; ++c)
                    if (ofColour[c] & bit)
                        out[i] = c;
        }
    }

  private:
    // Positions reachable from `from` moving right across passable cells: a seed inside a
    // block of passable cells carries through the block to the cell after it.
    Bits FillRight(Bits from) const {
        return (from | ((passable + (from & passable)) ^ passable)) & Low(n + 1);
    }
    // Positions reachable from `from` moving left onto passable cells.
    Bits FillLeft(Bits from) const {
        Bits pro = passable;
        for (int step = 1; step < 128; step *= 2) {
            from |= pro & (from >> step);
            pro &= pro >> step;
        }
        return from;
    }

    int n = 0, k = 0;
    bool fits = false;
    Bits cross = 0, colour = 0, passable = 0;
    uint8_t len[N], col[N];
    bool gap[N];
    int index[N]; // position in the caller's clue list
    Bits runFits[N], fwd[N], bwd[N];
};

} // namespace

bool LineFits(const TClueLine &clues, std::span<const uint8_t> marks, bool colored) {
    LinePlacements p;
    if (!p.Prepare(clues, marks, colored))
        return true;
    return p.Forward();
}

TLineCheck CheckLine(const TClueLine &clues, std::span<const uint8_t> marks, bool colored) {
    TLineCheck r;
    LinePlacements p;
    if (!p.Prepare(clues, marks, colored))
        return r;
    if (!p.Forward()) {
        r.Broken = true;
        return r;
    }
    p.Backward();
    p.Settle(r.Settled);
    return r;
}

TLineLogic LineLogic(const TClueLine &clues, std::span<const uint8_t> marks, bool colored) {
    TLineLogic r;
    r.Cells.assign(marks.size(), 0);
    LinePlacements p;
    if (!p.Prepare(clues, marks, colored))
        return r;
    if (!p.Forward()) {
        r.Broken = true;
        return r;
    }
    p.Backward();
    p.Fix(r.Cells.data());
    return r;
}

TLineCheck CheckRow(const TPuzzleClues &clues, const TCellGrid &cells, int row) {
    if (row < 0 || row >= std::min<int>(clues.Height, int(clues.Rows.size())) || row >= 100)
        return {};
    const int width = std::clamp(clues.Width, 0, 100);
    uint8_t line[100];
    for (int x = 0; x < width; ++x)
        line[x] = cells[x][row];
    return CheckLine(clues.Rows[size_t(row)], std::span<const uint8_t>(line, size_t(width)),
                     clues.Colored);
}

TLineCheck CheckColumn(const TPuzzleClues &clues, const TCellGrid &cells, int column) {
    if (column < 0 || column >= std::min<int>(clues.Width, int(clues.Columns.size())) ||
        column >= 100)
        return {};
    const int height = std::clamp(clues.Height, 0, 100);
    return CheckLine(clues.Columns[size_t(column)],
                     std::span<const uint8_t>(cells[column], size_t(height)), clues.Colored);
}

TBoardCheck CheckBoard(const TPuzzleClues &clues, const TCellGrid &cells) {
    TBoardCheck b;
    const int height = std::clamp(std::min<int>(clues.Height, int(clues.Rows.size())), 0, 100);
    const int width = std::clamp(std::min<int>(clues.Width, int(clues.Columns.size())), 0, 100);
    b.Rows.reserve(size_t(height));
    for (int y = 0; y < height; ++y)
        b.Rows.push_back(CheckRow(clues, cells, y));
    b.Columns.reserve(size_t(width));
    for (int x = 0; x < width; ++x)
        b.Columns.push_back(CheckColumn(clues, cells, x));
    return b;
}
