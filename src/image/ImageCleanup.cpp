// SPDX-License-Identifier: GPL-3.0-or-later
// The clean-up of an imported picture: what scaling and anti-aliased edges leave behind (thin
// blends of two colours, stray cells, ragged edges) removed, so the puzzle shows the picture.

#include <algorithm>
#include <array>

#include "ImageColour.h"
#include "ImageImport.h"

namespace {

struct Grid {
    int w, h;
    std::vector<uint8_t> &p;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t &at(int x, int y) { return p[size_t(y) * size_t(w) + size_t(x)]; }
};

constexpr std::array<std::pair<int, int>, 8> Around{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};

// The share of the picture under which a colour is merged, and the largest group of cells
// that counts as stray, by level.
double MergeShare(int level) {
    return level <= 1 ? 0.003 : level == 2 ? 0.007 : 0.015;
}
int StraySize(int level) {
    return level <= 1 ? 1 : level == 2 ? 2 : 4;
}

// Colours under the level's share give their cells to the colour nearest in CIELAB among the
// others in use, the smallest first; the background and the last colour stay.
void MergeRareColours(Grid g, int level, const std::array<TLab, 18> &lab) {
    const double limit = MergeShare(level) * g.w * g.h;
    for (;;) {
        std::array<int, 18> count{};
        for (uint8_t v : g.p)
            ++count[v];
        int colours = 0, rare = -1;
        for (int c = 1; c <= 17; ++c)
            if (count[size_t(c)] > 0) {
                ++colours;
                if (count[size_t(c)] < limit &&
                    (rare < 0 || count[size_t(c)] < count[size_t(rare)]))
                    rare = c;
            }
        if (rare < 0 || colours <= 1)
            return;
        int to = -1;
        for (int c = 0; c <= 17; ++c)
            if (c != rare && (count[size_t(c)] > 0 || c == 0) &&
                (to < 0 || Distance2(lab[size_t(c)], lab[size_t(rare)]) <
                               Distance2(lab[size_t(to)], lab[size_t(rare)])))
                to = c;
        std::replace(g.p.begin(), g.p.end(), uint8_t(rare), uint8_t(to));
    }
}

// A one-cell notch in the edge of a shape: three of the cell's four sides have the shape's
// colour while the cell's own colour goes on beside it (at least three of the eight cells
// around). The same cells make a one-cell bump of the other colour, so which one is the
// shape decides: a cell of the background, or of a colour covering less of the picture, is the
// notch; a bump into the background (the arm of a small cross, the end of a line) stays.
void FillNotches(Grid g) {
    std::array<int, 18> count{};
    for (uint8_t v : g.p)
        ++count[v];
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const uint8_t v = g.at(x, y);
            std::array<int, 18> side{};
            int own = 0;
            for (size_t k = 0; k < Around.size(); ++k) {
                const int nx = x + Around[k].first, ny = y + Around[k].second;
                if (!g.inside(nx, ny))
                    continue;
                const uint8_t u = g.at(nx, ny);
                own += u == v;
                if (k < 4)
                    ++side[u];
            }
            const auto most = std::max_element(side.begin(), side.end());
            const uint8_t c = uint8_t(most - side.begin());
            if (*most >= 3 && c != v && c != 0 && own >= 3 && (v == 0 || count[v] < count[c])) {
                g.at(x, y) = c;
                --count[v];
                ++count[c];
            }
        }
}

// Cells joined by sides or corners into groups of one colour: each cell's group and the sizes.
std::vector<int> Groups(Grid g, std::vector<int> &size) {
    std::vector<int> of(g.p.size(), -1), queue;
    size.clear();
    for (int start = 0; start < int(g.p.size()); ++start) {
        if (of[size_t(start)] >= 0)
            continue;
        const int id = int(size.size());
        const uint8_t v = g.p[size_t(start)];
        queue.assign(1, start);
        of[size_t(start)] = id;
        for (size_t j = 0; j < queue.size(); ++j)
            for (const auto &[dx, dy] : Around) {
                const int nx = queue[j] % g.w + dx, ny = queue[j] / g.w + dy;
                const int n = ny * g.w + nx;
                if (g.inside(nx, ny) && of[size_t(n)] < 0 && g.p[size_t(n)] == v) {
                    of[size_t(n)] = id;
                    queue.push_back(n);
                }
            }
        size.push_back(int(queue.size()));
    }
    return of;
}

// The colour a stray cell takes: the commonest of the cells around it that are not stray
// themselves (of all around when every one is), a side counting twice a corner, the one
// nearest its own colour among equals.
uint8_t ColourAround(Grid g, int i, const std::vector<char> &stray,
                     const std::array<TLab, 18> &lab) {
    const uint8_t v = g.p[size_t(i)];
    std::array<int, 18> score{}, any{};
    for (size_t k = 0; k < Around.size(); ++k) {
        const int nx = i % g.w + Around[k].first, ny = i / g.w + Around[k].second;
        if (!g.inside(nx, ny) || g.at(nx, ny) == v)
            continue;
        const int add = k < 4 ? 2 : 1;
        any[g.at(nx, ny)] += add;
        if (!stray[size_t(ny * g.w + nx)])
            score[g.at(nx, ny)] += add;
    }
    if (std::all_of(score.begin(), score.end(), [](int s) { return s == 0; }))
        score = any;
    int best = -1;
    for (int c = 0; c <= 17; ++c)
        if (score[size_t(c)] > 0 && (best < 0 || score[size_t(c)] > score[size_t(best)] ||
                                     (score[size_t(c)] == score[size_t(best)] &&
                                      Distance2(lab[size_t(c)], lab[size_t(v)]) <
                                          Distance2(lab[size_t(best)], lab[size_t(v)]))))
            best = c;
    return best < 0 ? v : uint8_t(best);
}

// Groups of at most `size` cells take the colour around them, decided on the picture as it was
// before any of them changed; a cell that only had strays around may leave another behind, so
// it goes round again while anything changes.
void RemoveStrays(Grid g, int size, const std::array<TLab, 18> &lab) {
    for (int round = 0; round < 4; ++round) {
        std::vector<int> groupSize;
        const std::vector<int> group = Groups(g, groupSize);
        if (groupSize.size() <= 1)
            return;
        std::vector<char> stray(g.p.size());
        for (size_t i = 0; i < g.p.size(); ++i)
            stray[i] = groupSize[size_t(group[i])] <= size;
        std::vector<uint8_t> next = g.p;
        for (size_t i = 0; i < g.p.size(); ++i)
            if (stray[i])
                next[i] = ColourAround(g, int(i), stray, lab);
        if (next == g.p)
            return;
        g.p = std::move(next);
    }
}

} // namespace

void CleanUpPicture(int w, int h, std::vector<uint8_t> &picture, int level,
                    const std::array<TLab, 18> &lab) {
    if (level <= 0 || w < 1 || h < 1 || picture.size() != size_t(w) * size_t(h))
        return;
    const Grid g{w, h, picture};
    MergeRareColours(g, level, lab);
    FillNotches(g);
    RemoveStrays(g, StraySize(level), lab);
}
