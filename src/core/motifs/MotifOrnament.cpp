// SPDX-License-Identifier: GPL-3.0-or-later
// Symmetric ornaments: a mandala of petals, a star, a snowflake.
#include "Motifs.h"

namespace {

// Draws a mandala, a star or a snowflake by placing points at even angles around Centre.
// DrawOrnament picks the figure from the board's size and a random draw, and Star and Snowflake
// switch to simpler shapes below 16 cells. Details are painted last, over the larger shapes.
constexpr TPt Centre{500, 500};

void Mandala(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "мандала";
    static constexpr uint8_t Outer[] = {8, 2, 5, 3};
    const uint8_t petal = d.AddRole(Outer[r.Below(4)]);
    const uint8_t inner = d.AddRole(7, petal);
    const uint8_t core = d.AddRole(4, 0, false);
    const uint8_t ring = d.AddRole(10, petal);
    // Both counts divide 360 exactly, giving steps of 45 or 30 degrees, so the petals close the
    // circle evenly.
    const int n = r.Chance(50) ? 8 : 12, step = 360 / n;
    c.Ring(500, 500, 480, 480, 40, ring);
    for (int k = 0; k < n; ++k) {
        const int a = k * step;
        c.Polygon({OnCircle(Centre, 180, 180, a - step / 2), OnCircle(Centre, 440, 440, a),
                   OnCircle(Centre, 180, 180, a + step / 2), Centre},
                  petal);
    }
    // The inner petals are turned by half a step, which puts them between the outer ones, and lie
    // on top because they come later.
    for (int k = 0; k < n; ++k) {
        const int a = k * step + step / 2;
        c.Polygon({OnCircle(Centre, 120, 120, a - step / 2), OnCircle(Centre, 300, 300, a),
                   OnCircle(Centre, 120, 120, a + step / 2), Centre},
                  inner);
    }
    // The radius of 130 hides the inner petals' base corners at 120.
    c.Ellipse(500, 500, 130, 130, core);
    c.Ellipse(500, 500, 60, 60, inner);
}

void Star(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "звезда";
    const uint8_t star = d.AddRole(r.Chance(50) ? 4 : 2);
    const uint8_t glow = d.AddRole(7, star);
    const uint8_t middle = d.AddRole(2, 0, false);
    // Few cells show only a star of few, sharp points.
    const bool tiny = c.Cells() < 16;
    const int n = tiny ? 4 : r.Chance(50) ? 6 : 8, step = 360 / n;
    const int in = tiny ? 150 : r.Between(180, 230);
    std::vector<TPt> pts;
    // Even k gives a point at 470, odd k a notch at in. Multiplying before halving keeps rounding
    // from adding up: with step 45, k 15 gives 337 degrees, where 15 * 22 would give 330.
    for (int k = 0; k < 2 * n; ++k)
        pts.push_back(OnCircle(Centre, k % 2 ? in : 470, k % 2 ? in : 470, k * step / 2 - 90));
    c.Polygon(pts, star);
    c.Outline(glow, star);
    if (!tiny)
        c.Ellipse(500, 500, in / 2, in / 2, middle);
}

void Snowflake(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "снежинка";
    const uint8_t ice = d.AddRole(r.Chance(50) ? 13 : 5);
    const uint8_t tips = d.AddRole(17, ice);
    if (c.Cells() < 16) {
        // Few cells draw slanted arms jagged: eight straight ones, the diagonals shorter.
        for (int a = 0; a < 360; a += 45) {
            const int len = a % 90 ? 330 : 470;
            const TPt end = OnCircle(Centre, len, len, a);
            c.Line(500, 500, end.x, end.y, 50, ice);
        }
        c.Ellipse(500, 500, 60, 60, tips);
        return;
    }
    const int branch = r.Between(120, 170), at = r.Between(230, 290);
    for (int a = 0; a < 360; a += 60) {
        const TPt end = OnCircle(Centre, 450, 450, a - 90);
        c.Line(500, 500, end.x, end.y, 60, ice);
        const TPt fork = OnCircle(Centre, at, at, a - 90);
        for (const int side : {-45, 45}) {
            // The longest side branch, 170, forking at 290, reaches about 410 along the arm, short
            // of its end at 450.
            const TPt b = OnCircle(fork, branch, branch, a - 90 + side);
            c.Line(fork.x, fork.y, b.x, b.y, 50, ice);
        }
        c.Ellipse(end.x, end.y, 45, 45, tips);
    }
    c.Ellipse(500, 500, 90, 90, tips);
}

} // namespace

// Below 16 cells, 1 + Below(2) can't give 0, which leaves the star and the snowflake.
void DrawOrnament(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    // A small board has no room for a mandala's petals.
    switch (c.Cells() < 16 ? 1 + r.Below(2) : r.Below(3)) {
    case 0:
        return Mandala(c, r, d);
    case 1:
        return Star(c, r, d);
    default:
        return Snowflake(c, r, d);
    }
}
