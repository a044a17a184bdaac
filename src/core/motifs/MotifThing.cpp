// SPDX-License-Identifier: GPL-3.0-or-later
// Everyday things: a cup of tea, a key, an umbrella, a bell.
#include "Motifs.h"

namespace {

// Draws one of four objects, picked by a single random draw in DrawThing. Colours are registered
// first, then shapes are laid over one another; painting with 0 cuts earlier shapes back to the
// background, so a cut has to follow what it cuts and precede what must survive it. Cup, Key and
// Umbrella choose their flip before the first shape, while Bell is built symmetrically.
void Cup(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "чашка";
    static constexpr uint8_t China[] = {2, 5, 3, 8};
    const uint8_t cup = d.AddRole(China[r.Below(4)]);
    const uint8_t saucer = d.AddRole(13, cup);
    const uint8_t steam = d.AddRole(11, 0);
    const uint8_t band = d.AddRole(4, 0, false);
    c.SetFlip(r.Chance(50));
    const int top = r.Between(400, 460);
    // The handle goes first so that the body hides its left part: the ring begins at x = 570,
    // inside the cup's right edge.
    c.Ring(720, top + 190, 150, 130, 60, cup);
    c.Polygon({{180, top}, {700, top}, {640, 840}, {240, 840}}, cup);
    c.Rect(200, top + 60, 680, top + 110, band);
    c.Ellipse(440, 880, 380, 60, saucer);
    // Each wisp is two strokes that meet at x + 40, a bend to the right. With top at its least,
    // 400, the tips are at 140, still on the picture.
    for (const int x : {330, 450, 570}) {
        c.Line(x, top - 60, x + 40, top - 160, 30, steam);
        c.Line(x + 40, top - 160, x, top - 260, 30, steam);
    }
}

void Key(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "ключ";
    const uint8_t metal = d.AddRole(r.Chance(50) ? 4 : 11);
    const uint8_t hole = d.AddRole(1, metal);
    c.SetFlip(r.Chance(50));
    if (c.Cells() < 16) {
        // Few cells: a round head with one hole, a blade a cell thick and two teeth.
        const int ky = r.Between(430, 470);
        c.Ellipse(260, ky, 250, 250, metal);
        c.Ellipse(260, ky, 100, 100, 0);
        c.Rect(480, ky - 50, 960, ky + 50, metal);
        c.Rect(860, ky + 50, 960, ky + 260, metal);
        c.Rect(660, ky + 50, 760, ky + 180, metal);
        return;
    }
    const int ky = r.Between(460, 540), head = r.Between(170, 210);
    c.Ellipse(240, ky, head, head, metal);
    c.Ellipse(240, ky, head / 2, head / 2, 0);
    c.Ring(240, ky, head, head, 40, hole);
    // Drawn after the ring, the blade starts at 380, inside the head's right edge of at least 410,
    // so it covers the rim there and joins the head.
    c.Rect(380, ky - 45, 920, ky + 45, metal);
    const int teeth = 2 + r.Below(2);
    // Teeth step 120 to the left from the tip and alternate in length: they end at ky + 190, ky +
    // 150 and, when there is a third, ky + 190.
    for (int k = 0; k < teeth; ++k)
        c.Rect(880 - k * 120, ky + 40, 930 - k * 120, ky + 150 + 40 * ((k + 1) % 2), metal);
}

void Umbrella(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "зонт";
    static constexpr uint8_t Cloth[] = {2, 5, 14, 3};
    const uint8_t cloth = d.AddRole(Cloth[r.Below(4)]);
    const uint8_t handle = d.AddRole(1, cloth);
    const uint8_t drops = d.AddRole(13, 0);
    const uint8_t stripe = d.AddRole(4, cloth);
    c.SetFlip(r.Chance(50));
    const int rim = r.Between(440, 500);
    c.Ellipse(500, rim, 420, 330, cloth);
    // Clears the ellipse below the rim, leaving the canopy. The handle and drops lie in this area
    // and so must come later.
    c.Rect(0, rim, 1000, 1000, 0);
    // Four bites at x = 185, 395, 605 and 815 scallop the rim. Their half width of 105 is half the
    // step, so they meet exactly and span 80 to 920, the canopy's full width.
    for (int x = 185; x < 900; x += 210)
        c.Ellipse(x, rim, 105, 60, 0);
    c.Polygon({{500, rim - 320}, {560, rim - 60}, {440, rim - 60}}, stripe);
    c.Line(500, rim - 380, 500, 860, 40, handle);
    c.Ring(580, 860, 80, 70, 40, handle);
    // Removes the upper half of the ring to leave a hook. That also cuts away the right side of
    // the shaft, which the next line restores.
    c.Rect(500, 780, 680, 860, 0);
    c.Line(500, 700, 500, 860, 40, handle);
    for (int k = 0; k < 4; ++k)
        c.Ellipse(120 + 250 * k, 720 + 90 * (k % 2), 25, 40, drops);
}

void Bell(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "колокол";
    const uint8_t bronze = d.AddRole(r.Chance(50) ? 4 : 7);
    const uint8_t clapper = d.AddRole(1, bronze);
    const uint8_t ribbon = d.AddRole(2, 0);
    const int wide = r.Between(340, 400);
    c.Ring(500, 170, 70, 70, 35, clapper);
    c.Rect(480, 220, 520, 260, clapper);
    // Round shoulders, nearly straight sides and a flared rim: a bell, not a fir tree.
    const int shoulder = wide * 2 / 3;
    c.Polygon({{500 - shoulder, 420},
               {500 + shoulder, 420},
               {500 + wide - 70, 720},
               {500 + wide, 800},
               {500 - wide, 800},
               {500 - wide + 70, 720}},
              bronze);
    // The dome has the same half width as the top of the polygon, so the two join without a step.
    // Its top at 230 overlaps the clasp, which ends at 260.
    c.Ellipse(500, 420, shoulder, 190, bronze);
    c.Rect(500 - wide + 40, 640, 500 + wide - 40, 680, ribbon);
    c.Ellipse(500, 860, 80, 70, clapper);
    // Comes after the last shape, so it works on the finished picture.
    c.MirrorLeft();
}

} // namespace

void DrawThing(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    switch (r.Below(4)) {
    case 0:
        return Cup(c, r, d);
    case 1:
        return Key(c, r, d);
    case 2:
        return Umbrella(c, r, d);
    default:
        return Bell(c, r, d);
    }
}
