// SPDX-License-Identifier: GPL-3.0-or-later
// Clue marking and the contradiction check must never make a mark stutter: after one mark on
// a line of 100 cells with 25 clues, and after a line fill on a 100 x 100 board, each well
// under a millisecond.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "CrossModel.h"
#include "LineCheck.h"
#include "Solver.h"

namespace {

// 25 clues on 100 cells with the most room to move (one-cell runs; in colour, touching runs
// of alternating colours), half the cells marked from the picture, the rest open.
struct HardLine {
    TClueLine clues;
    std::vector<uint8_t> marks;
    bool colored;
};

HardLine MakeLine(bool colored) {
    HardLine h;
    h.colored = colored;
    std::vector<uint8_t> pic(100, 0);
    for (int j = 0; j < 25; ++j) {
        const uint8_t c = colored ? uint8_t(1 + j % 2) : 1;
        h.clues.push_back({1, c});
        pic[size_t(colored ? j : 2 * j)] = c;
    }
    h.marks.assign(100, 0);
    for (size_t i = 0; i < 50; i += 2)
        h.marks[i] = pic[i] ? pic[i] : 128;
    return h;
}

// One mark toggled in the open half, then the line judged again.
void LineAfterMark(benchmark::State &state, bool colored, bool settle) {
    HardLine h = MakeLine(colored);
    int i = 0;
    for (auto _ : state) {
        uint8_t &cell = h.marks[size_t(51 + i % 49)];
        cell = cell ? 0 : 128;
        ++i;
        if (settle) {
            const TLineCheck r = CheckLine(h.clues, h.marks, h.colored);
            benchmark::DoNotOptimize(r);
        } else {
            const bool fits = LineFits(h.clues, h.marks, h.colored);
            benchmark::DoNotOptimize(fits);
        }
    }
}
void LineCheckAfterMark(benchmark::State &s) {
    LineAfterMark(s, false, true);
}
void LineCheckAfterMarkColour(benchmark::State &s) {
    LineAfterMark(s, true, true);
}
void LineFitsAfterMark(benchmark::State &s) {
    LineAfterMark(s, false, false);
}
void LineFitsAfterMarkColour(benchmark::State &s) {
    LineAfterMark(s, true, false);
}
BENCHMARK(LineCheckAfterMark)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineCheckAfterMarkColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineFitsAfterMark)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineFitsAfterMarkColour)->Unit(benchmark::kMicrosecond);

// A random 100 x 100 picture of about 25 runs in every line (half filled; in colour, three
// colours on 28% of the cells), with every other row already solved by the player.
struct Board {
    TPuzzleClues clues;
    TCrossRecord rec{};
    TCellGrid cells{};
};

Board MakeBoard(bool colored) {
    Board b;
    std::mt19937 rng(colored ? 17 : 1);
    b.rec.Level = 5;
    b.rec.Width = b.rec.Height = 100;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            b.rec.Picture[x][y] =
                int(rng() % 100) < (colored ? 28 : 50) ? uint8_t(colored ? 1 + rng() % 3 : 1) : 0;
    b.clues = CluesOfRecord(b.rec);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; y += 2)
            b.cells[x][y] = b.rec.Picture[x][y] ? b.rec.Picture[x][y] : 128;
    return b;
}

// Row 51 filled (its empty cells crossed, then cleared again), then either every line of the
// board or the lines the fill touched (that row and every column) judged again.
void BoardAfterFill(benchmark::State &state, bool colored, bool touchedOnly) {
    Board b = MakeBoard(colored);
    bool filled = false;
    for (auto _ : state) {
        filled = !filled;
        for (int x = 0; x < 100; ++x)
            b.cells[x][51] = filled ? 128 : 0;
        if (touchedOnly) {
            TLineCheck row = CheckRow(b.clues, b.cells, 51);
            benchmark::DoNotOptimize(row);
            for (int x = 0; x < 100; ++x) {
                TLineCheck col = CheckColumn(b.clues, b.cells, x);
                benchmark::DoNotOptimize(col);
            }
        } else {
            TBoardCheck all = CheckBoard(b.clues, b.cells);
            benchmark::DoNotOptimize(all);
        }
    }
    int clues = 0;
    for (const TClueLine &l : b.clues.Rows)
        clues += int(l.size());
    state.counters["clues/row"] = clues / 100.0;
}
void BoardCheckAfterFill(benchmark::State &s) {
    BoardAfterFill(s, false, false);
}
void BoardCheckAfterFillColour(benchmark::State &s) {
    BoardAfterFill(s, true, false);
}
void TouchedLinesAfterFill(benchmark::State &s) {
    BoardAfterFill(s, false, true);
}
void TouchedLinesAfterFillColour(benchmark::State &s) {
    BoardAfterFill(s, true, true);
}
BENCHMARK(BoardCheckAfterFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardCheckAfterFillColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(TouchedLinesAfterFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(TouchedLinesAfterFillColour)->Unit(benchmark::kMicrosecond);

// The same through the model, as the board runs it after a change of marks: only the lines
// the change touched are judged again. The model takes no line of more than 25 runs, so its
// board is a chequer of 2 x 2 blocks: 25 runs in every row and column.
TCrossRecord StripeRecord(bool colored) {
    TCrossRecord rec{};
    rec.Level = 5;
    rec.Width = rec.Height = 100;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            rec.Picture[x][y] =
                (x / 2 + y / 2) % 2 == 0 ? uint8_t(colored ? 1 + (x / 4 + y / 4) % 3 : 1) : 0;
    return rec;
}

TCrossRecord HardLineRecord(bool colored) {
    // Row 1 holds 25 one-cell runs over 100 cells, the rest is blank.
    TCrossRecord rec{};
    rec.Level = 5;
    rec.Width = rec.Height = 100;
    for (int j = 0; j < 25; ++j)
        rec.Picture[colored ? j : 2 * j][0] = colored ? uint8_t(1 + j % 2) : 1;
    return rec;
}

void ModelAfterMark(benchmark::State &state, bool colored) {
    TCrossModel m;
    m.LoadCross(HardLineRecord(colored));
    if (!m.LastLoadProblem().isEmpty() || m.WidthCr() != 100) {
        state.SkipWithError("puzzle refused");
        return;
    }
    for (int x = 0; x < 50; x += 2)
        m.SetCell(x + 1, 1, m.Solution(x, 0) ? m.Solution(x, 0) : CodeCross);
    m.UpdateChecks();
    int i = 0;
    for (auto _ : state) {
        const int x = 52 + i % 48;
        ++i;
        m.SetCell(x, 1, m.Cell(x - 1, 0) ? 0 : CodeCross);
        const TCrossModel::TCheckChange ch = m.UpdateChecks();
        benchmark::DoNotOptimize(ch);
    }
}
void ModelChecksAfterMark(benchmark::State &s) {
    ModelAfterMark(s, false);
}
void ModelChecksAfterMarkColour(benchmark::State &s) {
    ModelAfterMark(s, true);
}
BENCHMARK(ModelChecksAfterMark)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelChecksAfterMarkColour)->Unit(benchmark::kMicrosecond);

// A line fill on the 100 x 100 board (its undo step included), then the checks.
void ModelAfterFill(benchmark::State &state, bool colored) {
    TCrossModel m;
    m.LoadCross(StripeRecord(colored));
    if (!m.LastLoadProblem().isEmpty() || m.WidthCr() != 100) {
        state.SkipWithError("puzzle refused");
        return;
    }
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; y += 2)
            m.SetCell(x + 1, y + 1, m.Solution(x, y) ? m.Solution(x, y) : CodeCross);
    m.UpdateChecks();
    bool filled = false;
    for (auto _ : state) {
        filled = !filled;
        const TBoardChange fill = m.FillRow(52, filled ? CodeCross : 0, false);
        const TCrossModel::TCheckChange ch = m.UpdateChecks();
        benchmark::DoNotOptimize(fill);
        benchmark::DoNotOptimize(ch);
    }
}
void ModelChecksAfterFill(benchmark::State &s) {
    ModelAfterFill(s, false);
}
void ModelChecksAfterFillColour(benchmark::State &s) {
    ModelAfterFill(s, true);
}
BENCHMARK(ModelChecksAfterFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(ModelChecksAfterFillColour)->Unit(benchmark::kMicrosecond);

// "Подсказать ход" on the largest board: 100 x 100 in three colours, 25 runs in every line,
// half its cells (at random) marked right; the marks checked against the solution, then every
// row and column solved by line logic for the line that decides the most.
void LineMoveScan(benchmark::State &state) {
    TCrossModel m;
    m.LoadCross(StripeRecord(true));
    if (!m.LastLoadProblem().isEmpty() || m.WidthCr() != 100) {
        state.SkipWithError("puzzle refused");
        return;
    }
    std::mt19937 rng(5);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            if (rng() % 2)
                m.SetCell(x + 1, y + 1, m.Solution(x, y) ? m.Solution(x, y) : CodeCross);
    size_t cells = 0;
    for (auto _ : state) {
        const bool wrong = !m.WrongCells().empty();
        const TLineMove move = m.BestLineMove();
        benchmark::DoNotOptimize(wrong);
        cells = move.Cells.size();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(LineMoveScan)->Unit(benchmark::kMillisecond);

// The history at its worst: every step changes the whole 100 x 100 board; a full history of
// them, then one undo and one redo (the checks of every line after each).
void UndoRedoFullBoard(benchmark::State &state) {
    TCrossModel m;
    m.LoadCross(StripeRecord(false));
    if (m.WidthCr() != 100) {
        state.SkipWithError("puzzle refused");
        return;
    }
    for (int i = 0; i < TUndoRing::Capacity + 1; ++i) {
        m.PushUndo();
        for (int x = 1; x <= 100; ++x)
            for (int y = 1; y <= 100; ++y)
                m.SetCell(x, y, uint8_t(i % 2 ? 1 : CodeCross));
    }
    m.UpdateChecks();
    for (auto _ : state) {
        m.Undo();
        benchmark::DoNotOptimize(m.UpdateChecks());
        m.Redo();
        benchmark::DoNotOptimize(m.UpdateChecks());
    }
    state.counters["history MB"] = double(m.History().StepBytes() + 10000) / 1e6;
}
BENCHMARK(UndoRedoFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
