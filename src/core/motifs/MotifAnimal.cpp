// SPDX-License-Identifier: GPL-3.0-or-later
// A sitting cat seen from the front, a bird on a branch, a fish among bubbles.
#include "Motifs.h"

namespace {

// Draws one of three animals on a canvas of fixed coordinates. DrawAnimal picks the animal at
// random; its function then gets a role for each colour from AddRole, sets a random flip, takes
// sizes and offsets from r and paints shapes with those roles. The shapes overlap, so the order of
// the calls decides what ends up in front.
void Cat(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "кошка";
    static constexpr uint8_t Fur[] = {1, 7, 6, 10};
    // The bound given to Below has to equal the length of Fur: a larger one could index past the
    // array, a smaller one would leave the last colours unused.
    const uint8_t body = d.AddRole(Fur[r.Below(4)]);
    const uint8_t eyes = d.AddRole(16, 0, false);
    const uint8_t cushion = d.AddRole(5, 0);
    const uint8_t nose = d.AddRole(9, eyes, false);
    c.SetFlip(r.Chance(50));
    const int bw = r.Between(230, 290), hr = r.Between(170, 200);
    const int headY = r.Between(300, 340);
    c.Rect(120, 900, 880, 960, cushion);
    c.Ellipse(500, 680, bw, 260, body);
    // the tail curls up beside the body
    c.Line(500 + bw - 40, 900, 880, 760, 70, body);
    c.Line(880, 760, 860, 520, 70, body);
    // The head reaches down to at least y 470 (300 + 170) and the body starts at 420, so the two
    // join at any size.
    c.Ellipse(500, headY, hr + 20, hr, body);
    c.Polygon(
        {{500 - hr, headY - 40}, {500 - hr + 20, headY - hr - 140}, {500 - 40, headY - hr + 20}},
        body);
    c.Polygon(
        {{500 + hr, headY - 40}, {500 + hr - 20, headY - hr - 140}, {500 + 40, headY - hr + 20}},
        body);
    c.Ellipse(500 - hr / 2, headY - 20, 45, 55, eyes);
    c.Ellipse(500 + hr / 2, headY - 20, 45, 55, eyes);
    c.Polygon({{460, headY + 60}, {540, headY + 60}, {500, headY + 100}}, nose);
}

void Bird(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "птица";
    static constexpr uint8_t Feathers[] = {5, 2, 4, 3};
    const uint8_t body = d.AddRole(Feathers[r.Below(4)]);
    const uint8_t branch = d.AddRole(6, body);
    const uint8_t wing = d.AddRole(10, body);
    const uint8_t beak = d.AddRole(7, body);
    const uint8_t eye = d.AddRole(1, 0, false);
    d.Outline = true;
    c.SetFlip(r.Chance(50));
    const int by = r.Between(480, 540), lift = r.Between(0, 80);
    c.Line(40, 820, 960, 780, 60, branch);
    c.Line(600, 800, 760, 900, 40, branch);
    // The legs start inside the belly, which is painted later and hides their upper ends; they
    // stop at 800, the height of the branch at x 500.
    c.Line(440, by + 150, 420, 800, 30, branch);
    c.Line(520, by + 150, 540, 800, 30, branch);
    // A lift of 80 raises the tail's outer corners by 80 and the wing by 40.
    c.Polygon({{260, by - 40}, {60, by + 60 - lift}, {90, by + 180 - lift}, {300, by + 80}}, body);
    c.Ellipse(470, by, 250, 170, body);
    c.Ellipse(690, by - 190, 130, 120, body);
    c.Polygon({{800, by - 230}, {940, by - 170}, {800, by - 140}}, beak);
    c.Ellipse(420, by - 10 - lift / 2, 170, 90, wing);
    c.Ellipse(720, by - 210, 30, 30, eye);
}

void Fish(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "рыба";
    static constexpr uint8_t Scales[] = {7, 4, 2, 13};
    const uint8_t body = d.AddRole(Scales[r.Below(4)]);
    const uint8_t fin = d.AddRole(2, body);
    // Stripes cut a small silhouette apart: there they stay part of it.
    const uint8_t stripe = d.AddRole(1, 0, c.Cells() < 30);
    const uint8_t bubble = d.AddRole(17, 0);
    d.Outline = true;
    c.SetFlip(r.Chance(50));
    const int fy = r.Between(460, 560), len = r.Between(280, 340), tall = r.Between(170, 230);
    // The tail's tip lies 60 units inside the body's left end (580 - len), so the body painted
    // afterwards covers the joint.
    c.Polygon({{640 - len, fy}, {360 - len, fy - tall}, {360 - len, fy + tall}}, fin);
    c.Polygon({{380, fy - tall + 30}, {520, fy - tall - 120}, {620, fy - tall + 40}}, fin);
    c.Ellipse(580, fy, len, tall, body);
    // The stripe ends short of the body's edge: with len 280 and tall 230 it reaches 180 from the
    // middle, the body about 199.
    c.Line(440, fy - tall + 50, 440, fy + tall - 50, 40, stripe);
    c.Line(560, fy - tall + 40, 560, fy + tall - 40, 50, stripe);
    c.Ellipse(720, fy - 40, 40, 40, stripe);
    c.Ring(860, fy - tall - 80, 50, 50, 25, bubble);
    c.Ring(920, fy - tall - 230, 35, 35, 25, bubble);
}

} // namespace

void DrawAnimal(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    switch (r.Below(3)) {
    case 0:
        return Cat(c, r, d);
    case 1:
        return Bird(c, r, d);
    default:
        return Fish(c, r, d);
    }
}
