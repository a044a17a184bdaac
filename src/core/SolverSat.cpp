// SPDX-License-Identifier: GPL-3.0-or-later
// The encoding. Cells: in black and white one variable per open cell (true: filled); in colour
// one variable per open cell and value it may still take, exactly one of them true. A decided
// cell is a constant and drops out of every clause.
//
// Lines: each line's clues read left to right (top to bottom) are an automaton whose states
// are "j clues done, in the background" (gap j, 0 <= j <= m) and "in clue j, k + 1 of its cells
// done" (run j.k). Gap j goes on by background and enters run j.0 by clue j's colour; run j.k
// goes on to run j.(k + 1) by the same colour; the last cell of a clue, run j.(len - 1), goes
// to gap j + 1 by background and, in colour, straight to run (j + 1).0 when the next clue has
// another colour. The line is accepted in gap m or in the last cell of the last clue. Every
// state is entered by one value only: background for a gap, the clue's colour for a run.
//
// State variables s(i, q): after the first i cells the automaton is in q. Only the states
// reachable from the start in i steps over the cells' possible values, and from which the end
// can be reached over the rest, get one (a layer with one such state makes it a constant);
// s(0, gap 0) is true. Clauses, for each cell i with value v and the layers around it:
//   s(i, q) and cell i = v  ->  s(i + 1, next(q, v))      (false when there is no such state)
//   s(i + 1, q')  ->  cell i = value(q')
//   s(i + 1, q')  ->  s(i, p) for some p with next(p, value(q')) = q'
//   cell i = v  ->  s(i + 1, q') for some q' with value(q') = v
//   some s(i + 1, q') holds
// The first two alone make the formula exact (a satisfying assignment runs the automaton along
// the line to an accepting state); the others let unit propagation draw the conclusions line
// solving would, in both directions.

#include "SolverSat.h"

#include <algorithm>
#include <climits>

#include <cadical.hpp>

namespace {

constexpr int True = INT_MAX; // a literal that holds
constexpr int False = -INT_MAX;
constexpr int Values = 18; // background and 17 colours

struct Terminator : CaDiCaL::Terminator {
    const std::atomic<bool> *cancel = nullptr;
    bool fired = false;
    bool terminate() override {
        fired = fired || (cancel && cancel->load(std::memory_order_relaxed));
        return fired;
    }
};

// The automaton of one line's clues (see above).
struct Automaton {
    struct Step {
        int value, to;
    };
    std::vector<int> value;              // the value each state is entered by
    std::vector<std::vector<Step>> next; // at most three steps from a state
    std::vector<std::vector<int>> prev;  // the states with a step into each state
    std::vector<uint8_t> accepting;

    explicit Automaton(const TClueLine &clues) {
        const int m = int(clues.size());
        std::vector<int> runStart(size_t(m) + 1);
        int states = 1; // gap 0
        for (int j = 0; j < m; ++j) {
            runStart[size_t(j)] = states;
            states += clues[size_t(j)].Length + 1; // its cells, then gap j + 1
        }
        value.assign(size_t(states), 0);
        next.assign(size_t(states), {});
        accepting.assign(size_t(states), 0);
        int gap = 0;
        for (int j = 0; j < m; ++j) {
            const int len = clues[size_t(j)].Length, colour = clues[size_t(j)].Color;
            const int run = runStart[size_t(j)], after = run + len;
            next[size_t(gap)].push_back({0, gap});
            next[size_t(gap)].push_back({colour, run});
            for (int k = 0; k < len; ++k) {
                value[size_t(run + k)] = colour;
                if (k + 1 < len)
                    next[size_t(run + k)].push_back({colour, run + k + 1});
            }
            next[size_t(after - 1)].push_back({0, after});
            if (j + 1 < m && clues[size_t(j + 1)].Color != colour)
                next[size_t(after - 1)].push_back(
                    {clues[size_t(j + 1)].Color, runStart[size_t(j + 1)]});
            gap = after;
        }
        next[size_t(gap)].push_back({0, gap});
        accepting[size_t(gap)] = 1;
        if (m > 0)
            accepting[size_t(gap - 1)] = 1;
        prev.assign(size_t(states), {});
        for (int q = 0; q < states; ++q)
            for (const Step &s : next[size_t(q)])
                prev[size_t(s.to)].push_back(q);
    }
    int States() const { return int(value.size()); }
};

} // namespace

struct TSatStage::Impl {
    CaDiCaL::Solver sat;
    Terminator stop;
    int vars = 0;
    int64_t clauses = 0;
    int cellCount = 0;
    std::vector<int> cellLit; // cell * Values + value: the literal "the cell has that value"
    std::vector<int> clause;
    bool satisfied = false;

    int NewVar() { return ++vars; }
    void Add(int lit) {
        if (lit == True)
            satisfied = true;
        else if (lit != False)
            clause.push_back(lit);
    }
    void End() {
        if (!satisfied) {
            for (int l : clause)
                sat.add(l);
            sat.add(0); // an empty clause: no solution
            ++clauses;
        }
        clause.clear();
        satisfied = false;
    }
    void Clause(std::initializer_list<int> lits) {
        for (int l : lits)
            Add(l);
        End();
    }
    static int Not(int lit) { return -lit; } // -True is False

    void Cells(const std::vector<uint32_t> &cells, bool colored);
    void Line(const TClueLine &clues, int first, int stride, int n);
    void LineClauses(const Automaton &a, const std::vector<int> &state, int first, int stride,
                     int n);
};

void TSatStage::Impl::Cells(const std::vector<uint32_t> &cells, bool colored) {
    cellCount = int(cells.size());
    cellLit.assign(cells.size() * Values, False);
    for (size_t c = 0; c < cells.size(); ++c) {
        const uint32_t m = cells[c];
        int *lit = &cellLit[c * Values];
        if ((m & (m - 1)) == 0) {
            for (int v = 0; v < Values; ++v)
                if (m >> v & 1)
                    lit[v] = True;
            continue;
        }
        if (!colored) {
            lit[1] = NewVar();
            lit[0] = -lit[1];
            continue;
        }
        for (int v = 0; v < Values; ++v)
            if (m >> v & 1)
                lit[v] = NewVar();
        for (int v = 0; v < Values; ++v)
            Add(lit[v]);
        End();
        for (int v = 0; v < Values; ++v)
            for (int u = v + 1; u < Values; ++u)
                if (lit[v] != False && lit[u] != False)
                    Clause({-lit[v], -lit[u]});
    }
}

void TSatStage::Impl::Line(const TClueLine &clues, int first, int stride, int n) {
    const Automaton a(clues);
    const int states = a.States();
    auto allowed = [&](int i, int v) {
        return cellLit[size_t(first + i * stride) * Values + size_t(v)] != False;
    };
    // Reachable from the start, then also able to reach the end.
    std::vector<uint8_t> live(size_t(n + 1) * states, 0);
    live[0] = 1;
    for (int i = 0; i < n; ++i)
        for (int q = 0; q < states; ++q)
            if (live[size_t(i) * states + q])
                for (const Automaton::Step &s : a.next[size_t(q)])
                    if (allowed(i, s.value))
                        live[size_t(i + 1) * states + s.to] = 1;
    for (int q = 0; q < states; ++q)
        live[size_t(n) * states + q] &= a.accepting[size_t(q)];
    for (int i = n - 1; i >= 0; --i)
        for (int q = 0; q < states; ++q) {
            uint8_t &l = live[size_t(i) * states + q];
            if (!l)
                continue;
            bool on = false;
            for (const Automaton::Step &s : a.next[size_t(q)])
                on = on || (allowed(i, s.value) && live[size_t(i + 1) * states + s.to]);
            l = on;
        }
    std::vector<int> state(live.size(), False);
    for (int i = 0; i <= n; ++i) {
        const uint8_t *row = &live[size_t(i) * states];
        const int count = int(std::count(row, row + states, uint8_t(1)));
        for (int q = 0; q < states; ++q)
            if (row[q])
                state[size_t(i) * states + q] = count == 1 ? True : NewVar();
        if (count == 0)
            Clause({}); // the line cannot be filled in
    }
    LineClauses(a, state, first, stride, n);
}

void TSatStage::Impl::LineClauses(const Automaton &a, const std::vector<int> &state, int first,
                                  int stride, int n) {
    const int states = a.States();
    for (int i = 0; i < n; ++i) {
        const int *lit = &cellLit[size_t(first + i * stride) * Values];
        const int *now = &state[size_t(i) * states], *then = &state[size_t(i + 1) * states];
        for (int q = 0; q < states; ++q) {
            if (now[q] == False)
                continue;
            for (int v = 0; v < Values; ++v) {
                if (lit[v] == False)
                    continue;
                int to = False;
                for (const Automaton::Step &s : a.next[size_t(q)])
                    if (s.value == v)
                        to = then[s.to];
                Clause({Not(now[q]), Not(lit[v]), to});
            }
        }
        for (int q = 0; q < states; ++q) {
            if (then[q] == False)
                continue;
            Clause({Not(then[q]), lit[a.value[size_t(q)]]});
            Add(Not(then[q]));
            for (int p : a.prev[size_t(q)])
                Add(now[p]);
            End();
        }
        for (int v = 0; v < Values; ++v) {
            if (lit[v] == False)
                continue;
            Add(Not(lit[v]));
            for (int q = 0; q < states; ++q)
                if (a.value[size_t(q)] == v)
                    Add(then[q]);
            End();
        }
        for (int q = 0; q < states; ++q)
            Add(then[q]);
        End();
    }
}

TSatStage::TSatStage(const TPuzzleClues &clues, const std::vector<uint32_t> &cells,
                     const std::atomic<bool> *cancel)
    : impl(std::make_unique<Impl>()) {
    Impl &s = *impl;
    // Without its phases of stable search, which on random pictures took a third more time.
    s.sat.configure("unsat");
    s.sat.set("quiet", 1); // it would tell stdout of a clause found false, and the like
    s.stop.cancel = cancel;
    s.Cells(cells, clues.Colored);
    const int w = clues.Width, h = clues.Height;
    for (int y = 0; y < h; ++y)
        s.Line(clues.Rows[size_t(y)], y * w, 1, w);
    for (int x = 0; x < w; ++x)
        s.Line(clues.Columns[size_t(x)], x, w, h);
}

TSatStage::~TSatStage() = default;

int64_t TSatStage::Size() const {
    return impl->vars + impl->clauses;
}

void TSatStage::Exclude(const std::vector<uint8_t> &solution) {
    Impl &s = *impl;
    for (size_t c = 0; c < solution.size() && c < size_t(s.cellCount); ++c)
        s.Add(Impl::Not(s.cellLit[c * Values + solution[c]]));
    s.End();
}

TSatStage::TOutcome TSatStage::Next(int64_t conflicts, std::vector<uint8_t> &solution) {
    Impl &s = *impl;
    s.sat.limit("conflicts", int(std::clamp<int64_t>(conflicts, 1, INT_MAX)));
    const int r = s.sat.solve();
    if (r == 20)
        return TOutcome::None;
    if (r != 10)
        return TOutcome::Stopped;
    solution.assign(size_t(s.cellCount), 0);
    for (int c = 0; c < s.cellCount; ++c)
        for (int v = 0; v < Values; ++v) {
            const int lit = s.cellLit[size_t(c) * Values + size_t(v)];
            if (lit == True || (lit != False && s.sat.val(lit) > 0)) {
                solution[size_t(c)] = uint8_t(v);
                break;
            }
        }
    return TOutcome::Found;
}

bool TSatStage::Cancelled() const {
    return impl->stop.fired;
}
