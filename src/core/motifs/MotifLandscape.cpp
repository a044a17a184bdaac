// SPDX-License-Identifier: GPL-3.0-or-later
// A house under the sun, hills with a sun and a tree.
#include "Motifs.h"

namespace {

// Draws a landscape: a house on grass or two hills with a tree, chosen with even odds by
// DrawLandscape. Both scenes share Sun, which picks its own side and height and draws rays only
// for the house. Later shapes cover earlier ones, so the ground comes before what stands on it.
void Sun(TMotifCanvas &c, TMotifRandom &r, uint8_t role, bool rays) {
    const TPt s{r.Chance(50) ? 160 : 840, r.Between(130, 180)};
    c.Ellipse(s.x, s.y, 100, 100, role);
    if (rays)
        for (int a = 0; a < 360; a += 45) {
            // The eight rays start 140 units from the centre, which leaves a gap of 40 around the
            // disc of radius 100.
            const TPt p = OnCircle(s, 140, 140, a), q = OnCircle(s, 200, 200, a);
            c.Line(p.x, p.y, q.x, q.y, 30, role);
        }
}

void House(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "дом";
    const uint8_t wall = d.AddRole(r.Chance(50) ? 6 : 7);
    const uint8_t roof = d.AddRole(2, wall);
    const uint8_t window = d.AddRole(17, 0, false);
    const uint8_t sun = d.AddRole(4, roof);
    const uint8_t grass = d.AddRole(3, wall);
    const int left = r.Between(200, 260), right = 1000 - r.Between(200, 260);
    const int eaves = r.Between(440, 500);
    c.Rect(-500, 880, 1500, 1500, grass);
    c.Rect(left, eaves, right, 900, wall);
    c.Polygon({{left - 70, eaves + 10}, {500, r.Between(200, 250)}, {right + 70, eaves + 10}},
              roof);
    c.Rect(right - 150, 250, right - 80, eaves - 60, roof);
    c.Rect(440, 680, 560, 900, window);
    // Windows and door can overlap in height, so the gap at the side matters: with left at its
    // largest, 260, this window ends at 430, 10 before the door.
    c.Rect(left + 60, eaves + 80, left + 170, eaves + 190, window);
    c.Rect(right - 170, eaves + 80, right - 60, eaves + 190, window);
    Sun(c, r, sun, true);
}

void Hills(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "пейзаж";
    const uint8_t hill = d.AddRole(3);
    const uint8_t sun = d.AddRole(4, 0);
    const uint8_t far = d.AddRole(16, hill);
    const uint8_t trunk = d.AddRole(6, hill);
    const uint8_t cloud = d.AddRole(17, 0, false);
    c.SetFlip(r.Chance(50));
    c.Ellipse(r.Between(650, 750), 1000, 600, r.Between(380, 440), far);
    c.Ellipse(r.Between(200, 300), 1050, 650, r.Between(330, 380), hill);
    const int tx = r.Between(250, 330), ty = 1050 - 360 - 120;
    c.Rect(tx - 25, ty, tx + 25, ty + 150, trunk);
    c.Polygon({{tx - 110, ty + 40}, {tx, ty - 220}, {tx + 110, ty + 40}}, hill);
    // Sun picks its side itself and the cloud gets a random place, so the flip serves only the
    // hills and the tree.
    c.SetFlip(false);
    Sun(c, r, sun, false);
    const int cx = r.Between(380, 620), cy = r.Between(180, 260);
    c.Ellipse(cx, cy, 140, 60, cloud);
    c.Ellipse(cx + 70, cy - 40, 80, 60, cloud);
}

} // namespace

void DrawLandscape(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    if (r.Chance(50))
        House(c, r, d);
    else
        Hills(c, r, d);
}
