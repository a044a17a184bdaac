// SPDX-License-Identifier: GPL-3.0-or-later
// A smiling face with a hat or hair, a carnival mask.
#include "Motifs.h"

namespace {

// Draws a smiling face or a carnival mask, as DrawFace decides. Smile places everything relative
// to the head's centre and radius, so the features move and scale with it; Mask paints a left
// half, mirrors it and then adds the stick, which has no twin.
void Smile(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "лицо";
    const uint8_t skin = d.AddRole(r.Chance(50) ? 4 : 7);
    const uint8_t features = d.AddRole(1, 0, false);
    const uint8_t hat = d.AddRole(r.Chance(50) ? 2 : 5, features);
    const uint8_t cheeks = d.AddRole(9, skin);
    const int fy = r.Between(540, 580), fr = r.Between(340, 380);
    c.Ellipse(500, fy, fr, fr, skin);
    if (r.Chance(50)) {
        c.Rect(500 - fr + 40, fy - fr - 120, 500 + fr - 40, fy - fr + 100, hat);
        c.Rect(500 - fr - 80, fy - fr + 60, 500 + fr + 80, fy - fr + 120, hat);
    } else {
        // With fr 340 the hair ends at fy - 160 while the eyes begin at fy - 105, so they stay
        // clear of it.
        c.Ellipse(500, fy - fr + 60, fr, 120, hat);
    }
    c.Ellipse(500 - fr / 2 + 20, fy - 40, 45, 65, features);
    c.Ellipse(500 + fr / 2 - 20, fy - 40, 45, 65, features);
    c.Ellipse(500 - fr + 110, fy + 90, 55, 40, cheeks);
    c.Ellipse(500 + fr - 110, fy + 90, 55, 40, cheeks);
    // The mouth is eight short lines from 30 to 150 degrees; the point at 30 is computed ahead so
    // that the first line has a start.
    TPt prev = OnCircle({500, fy + 20}, fr / 2 + 20, fr / 2, 30);
    for (int a = 45; a <= 150; a += 15) {
        const TPt p = OnCircle({500, fy + 20}, fr / 2 + 20, fr / 2, a);
        c.Line(prev.x, prev.y, p.x, p.y, 45, features);
        prev = p;
    }
}

void Mask(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "маска";
    static constexpr uint8_t Gold[] = {8, 2, 14, 10};
    const uint8_t mask = d.AddRole(Gold[r.Below(4)]);
    const uint8_t stick = d.AddRole(6, mask);
    const uint8_t trim = d.AddRole(4, mask);
    const uint8_t feather = d.AddRole(3, 0);
    const int my = r.Between(400, 460);
    c.Line(800, my + 100, 880, 960, 40, stick);
    c.Polygon({{60, my - 80},
               {380, my - 40},
               {500, my + 20},
               {500, my + 200},
               {420, my + 260},
               {250, my + 220},
               {100, my + 120}},
              mask);
    c.Line(120, my - 60, 480, my + 10, 40, trim);
    // Role 0 is none of the roles added above: painted over the filled mask, it opens the eye.
    c.Ellipse(300, my + 80, 90, 60, 0);
    c.Polygon({{350, my - 60}, {300, my - 380}, {420, my - 70}}, feather);
    c.Polygon({{420, my - 40}, {480, my - 330}, {500, my - 30}}, feather);
    // Whatever needs a twin has to be painted by now and kept at x 500 or less; the trim, ending
    // at 480 with a width of 40, just fits.
    c.MirrorLeft();
    c.Line(800, my + 100, 880, 960, 40, stick);
}

} // namespace

void DrawFace(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    // A mask needs cells enough for its eye holes and feathers.
    if (r.Chance(50) || c.Cells() < 20)
        Smile(c, r, d);
    else
        Mask(c, r, d);
}
