// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing of the random puzzles' pictures. A motif draws on a square canvas of 1000 x 1000
// units that the canvas scales to the board's cells; it paints roles (its own colour slots,
// 0 the background), and the palette later turns roles into the game's colours. Everything is
// integer arithmetic, so a seed draws the same cells on every machine.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A small fixed generator (SplitMix64): its output is defined by this code alone.
class TMotifRandom {
  public:
    explicit TMotifRandom(uint64_t seed) : state(seed) {}
    uint32_t Next();
    // 0 <= result < n (n > 0); the tiny bias of the modulo is irrelevant for drawing.
    int Below(int n) { return int(Next() % uint32_t(n)); }
    // a <= result <= b
    int Between(int a, int b) { return a + Below(b - a + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

  private:
    uint64_t state;
};

struct TPt {
    int x = 0, y = 0;
};

// The point at `degrees` (0 = right, 90 = down) on the ellipse around c with radii rx, ry,
// from a fixed table, so that it is the same on every machine.
TPt OnCircle(TPt c, int rx, int ry, int degrees);

// A role of a motif: the game colour it prefers, the role that stands in for it when the
// colour count is too small for all roles (0: the background), and whether it is filled in a
// black-and-white picture (a window or an eye is a hole in the silhouette).
struct TMotifRole {
    uint8_t Color = 1;
    uint8_t Fallback = 0;
    bool FilledInBw = true;
};

class TMotifCanvas {
  public:
    static constexpr int Unit = 1000;
    TMotifCanvas(int w, int h);

    int Width() const { return w; }
    int Height() const { return h; }
    // Cells per unit square side: small boards get simpler drawings.
    int Cells() const { return std::min(rw2, rh2) / 2; }
    uint8_t At(int x, int y) const;
    void Set(int x, int y, uint8_t role);
    const std::vector<uint8_t> &Roles() const { return cells; }
    std::vector<uint8_t> &Roles() { return cells; }

    // Draws mirrored left to right from now on (a pose facing the other way).
    void SetFlip(bool flip) { flipX = flip; }

    void Fill(uint8_t role);
    void Rect(int x0, int y0, int x1, int y1, uint8_t role);
    void Ellipse(int cx, int cy, int rx, int ry, uint8_t role);
    // The ring between the ellipse and one `thick` units smaller (at least a cell wide).
    void Ring(int cx, int cy, int rx, int ry, int thick, uint8_t role);
    void Polygon(std::initializer_list<TPt> pts, uint8_t role) { Polygon(std::vector(pts), role); }
    void Polygon(const std::vector<TPt> &pts, uint8_t role);
    // A stroke `thick` units wide (at least a cell) with round ends.
    void Line(int x0, int y0, int x1, int y1, int thick, uint8_t role);
    // The 4-connected area of equal roles around a unit point takes `role`.
    void FloodFill(int ux, int uy, uint8_t role);
    // Copies the left half onto the right, mirrored: the motif is symmetric.
    void MirrorLeft();
    // Cells of `of` (any non-background role when 0) that touch the background become `role`:
    // an outline one cell wide.
    void Outline(uint8_t role, uint8_t of = 0);

  private:
    int UnitX(int x) const; // the unit coordinate of a cell's centre
    int UnitY(int y) const;
    int MinHalfStroke() const;
    template <typename Inside> void Paint(uint8_t role, Inside inside);

    int w, h;
    int ox2, oy2, rw2, rh2; // the unit square on the board, in half cells
    bool flipX = false;
    std::vector<uint8_t> cells; // row by row
};
