// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourSigns.h"

#include "PaintSurface.h"

namespace {
// Told apart by outline, not by small details: no two differ by a dot or two, and none is a
// turn or mirror of another that could be taken for it at a glance.
#define S(a, b, c, d, e)                                                                           \
    { 0b##a, 0b##b, 0b##c, 0b##d, 0b##e }
// Each row as drawn: the leftmost digit is the leftmost dot.
constexpr uint8_t Signs[18][ColourSignDots] = {
    S(00000, 00000, 00000, 00000, 00000), // no colour
    S(11111, 11111, 11111, 11111, 11111), // 1: full square
    S(11111, 10001, 10001, 10001, 11111), // 2: hollow square
    S(00100, 00100, 11111, 00100, 00100), // 3: plus
    S(10001, 01010, 00100, 01010, 10001), // 4: cross
    S(00000, 00000, 11111, 00000, 00000), // 5: dash
    S(00100, 00100, 00100, 00100, 00100), // 6: stroke
    S(00000, 01110, 01110, 01110, 00000), // 7: dot
    S(00000, 00100, 01110, 11111, 00000), // 8: triangle up
    S(00000, 11111, 01110, 00100, 00000), // 9: triangle down
    S(00100, 01110, 11111, 01110, 00100), // 10: diamond
    S(00100, 01010, 10001, 01010, 00100), // 11: hollow diamond
    S(00001, 00001, 00001, 00001, 11111), // 12: corner
    S(11111, 00100, 00100, 00100, 00100), // 13: T
    S(10101, 01010, 10101, 01010, 10101), // 14: chequer
    S(11111, 00000, 11111, 00000, 11111), // 15: three bars
    S(10101, 10101, 10101, 10101, 10101), // 16: three stripes
    S(11111, 10001, 10101, 10001, 11111), // 17: ring with a dot
};
#undef S
} // namespace

uint8_t ColourSignRow(int n, int y) {
    if (n < 1 || n > 17 || y < 0 || y >= ColourSignDots)
        return 0;
    return Signs[n][y];
}

bool ColourSignDot(int n, int x, int y) {
    if (x < 0 || x >= ColourSignDots)
        return false;
    return (ColourSignRow(n, y) >> (ColourSignDots - 1 - x)) & 1;
}

void DrawColourSign(TPaintSurface &s, int x, int y, int n, int dot, TColor ink) {
    if (dot < 1)
        return;
    const TSurfaceState was = s.State();
    s.SetBrushStyle(TBrushStyle::Solid);
    s.SetBrushColor(ink);
    for (int row = 0; row < ColourSignDots; ++row) {
        // Runs of dots in one fill each: fewer calls, and no seams on a scaled page.
        int col = 0;
        while (col < ColourSignDots) {
            if (!ColourSignDot(n, col, row)) {
                ++col;
                continue;
            }
            int end = col;
            while (end < ColourSignDots && ColourSignDot(n, end, row))
                ++end;
            s.FillRect(x + col * dot, y + row * dot, x + end * dot, y + (row + 1) * dot);
            col = end;
        }
    }
    s.SetBrushColor(was.BrushColor);
    s.SetBrushStyle(was.BrushStyle);
}
