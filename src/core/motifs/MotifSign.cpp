// SPDX-License-Identifier: GPL-3.0-or-later
// A letter or a digit drawn in thick strokes on a plate.
#include <cstring>

#include "Motifs.h"

namespace {

struct Glyph {
    const char *Object;
    // Strokes on a grid 4 wide and 6 high: four digits x0 y0 x1 y1 each, separated by spaces.
    const char *Strokes;
};

constexpr Glyph Glyphs[] = {
    {"буква А", "0620 2046 1434"},
    {"буква Н", "0006 4046 0343"},
    {"буква П", "0600 0040 4046"},
    {"буква Т", "0040 2026"},
    {"буква Х", "0046 4006"},
    {"буква Ж", "2026 0023 4023 0623 4623"},
    {"буква Ш", "0006 2026 4046 0646"},
    {"буква Е", "4000 0006 0646 0333"},
    {"буква М", "0600 0023 2340 4046"},
    {"буква Л", "0620 2046"},
    {"буква К", "0006 0340 0346"},
    {"буква Ч", "0003 0343 4046"},
    {"цифра 1", "2026 1120 1636"},
    {"цифра 2", "0040 4043 4303 0306 0646"},
    {"цифра 3", "0040 4046 4606 1343"},
    {"цифра 4", "0003 0343 3036"},
    {"цифра 5", "4000 0003 0343 4346 4606"},
    {"цифра 7", "0040 4016"},
    {"цифра 0", "0040 4046 4606 0600"},
    {"цифра 8", "0040 4046 4606 0600 0343"},
};

} // namespace

void DrawSign(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    const Glyph &g = Glyphs[r.Below(int(std::size(Glyphs)))];
    d.Object = g.Object;
    static constexpr uint8_t Inks[] = {1, 2, 5, 10, 3};
    const uint8_t ink = d.AddRole(Inks[r.Below(5)]);
    const uint8_t plate = d.AddRole(r.Chance(50) ? 4 : 17, 0, false);
    const uint8_t frame = d.AddRole(6, ink);
    if (r.Chance(50)) {
        // A frame with a band of colour inside: the letter stands on the background, which
        // leaves its lines something to work out.
        c.Ring(500, 500, 470, 470, 70, frame);
        c.Ring(500, 500, 400, 400, 50, plate);
    } else {
        c.Rect(40, 40, 960, 960, frame);
        c.Rect(110, 110, 890, 890, 0);
        c.Rect(150, 150, 850, 850, plate);
        c.Rect(200, 200, 800, 800, 0);
    }
    const int cell = c.Cells();
    // Strokes of at least two cells on a board large enough for them, so that the letter reads.
    const int thick = std::max(100, cell >= 20 ? 2 * TMotifCanvas::Unit / cell : 0);
    const int left = 330, top = 250, sx = 85, sy = 83;
    const char *s = g.Strokes;
    while (*s) {
        if (*s == ' ') {
            ++s;
            continue;
        }
        const int x0 = s[0] - '0', y0 = s[1] - '0', x1 = s[2] - '0', y1 = s[3] - '0';
        c.Line(left + x0 * sx, top + y0 * sy, left + x1 * sx, top + y1 * sy, thick, ink);
        s += 4;
    }
}
