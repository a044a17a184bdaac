// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runs of a line and the colour count of a picture: the clues of a puzzle as the board
// shows them, the solver reads them and the collection check counts them.

#include <cstdint>
#include <vector>

#include "CrossRecord.h"

struct TClue {
    uint8_t Length = 0;
    uint8_t Color = 1; // 1..17; always 1 in a black-and-white puzzle
    bool operator==(const TClue &) const = default;
};

using TClueLine = std::vector<TClue>;

// How many different colour numbers 1..17 cell(x, y) holds over w x h cells; values outside
// 1..17 are not colours. A puzzle is coloured unless it is exactly 1.
template <typename Cell> int CountColors(Cell cell, int w, int h) {
    bool seen[18] = {};
    int n = 0;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int v = cell(x, y);
            if (v >= 1 && v <= 17 && !seen[v]) {
                seen[v] = true;
                ++n;
            }
        }
    return n;
}
// The same for a record's picture (the board's CountColors).
int CountColors(const TCrossRecord &rec);

// The runs of one line, cell(0) .. cell(len - 1), in order: run(length, colour) for each. Black
// and white: every non-zero cell is filled, colour 1, and a run ends at an empty cell; coloured:
// a change of colour starts a new run.
template <typename Cell, typename Run> void ForEachRun(Cell cell, int len, bool colored, Run run) {
    uint8_t prev = 0;
    int length = 0;
    for (int i = 0; i <= len; ++i) {
        uint8_t v = i < len ? uint8_t(cell(i)) : 0;
        if (!colored && v != 0)
            v = 1;
        if (length > 0 && v != prev) {
            run(length, prev);
            length = 0;
        }
        if (v != 0)
            ++length;
        prev = v;
    }
}

template <typename Cell> TClueLine LineRuns(Cell cell, int len, bool colored) {
    TClueLine line;
    ForEachRun(cell, len, colored, [&](int length, uint8_t color) {
        line.push_back({uint8_t(length), color});
    });
    return line;
}

template <typename Cell> int LineRunCount(Cell cell, int len, bool colored) {
    int n = 0;
    ForEachRun(cell, len, colored, [&](int, uint8_t) { ++n; });
    return n;
}
