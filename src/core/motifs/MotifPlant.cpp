// SPDX-License-Identifier: GPL-3.0-or-later
// A flower in a pot, a tree with fruit, a mushroom in the grass.
#include "Motifs.h"

namespace {

// Draws one of three plants, picked by a single random draw in DrawPlant. Each function first
// registers its colours with AddRole, then passes the numbers it gets back to the shapes. Shapes
// are painted back to front, a later one covering what lies under it, so the order of the calls is
// part of the picture.
void Flower(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "цветок";
    static constexpr uint8_t Petals[] = {2, 9, 14, 8, 5};
    const uint8_t petal = d.AddRole(Petals[r.Below(5)]);
    const uint8_t stem = d.AddRole(3, petal);
    const uint8_t heart = d.AddRole(4, 0, false);
    const uint8_t pot = d.AddRole(6, stem);
    const int n = r.Chance(50) ? 6 : 8, cy = r.Between(280, 330), pr = r.Between(190, 220);
    c.Line(500, cy, 500, 760, 50, stem);
    const int leafY = r.Between(560, 640);
    c.Ellipse(380, leafY, 110, 45, stem);
    c.Ellipse(620, leafY + 40, 110, 45, stem);
    c.Polygon({{320, 740}, {680, 740}, {630, 970}, {370, 970}}, pot);
    for (int k = 0; k < n; ++k) {
        const TPt p = OnCircle({500, cy}, pr, pr, k * 360 / n);
        c.Ellipse(p.x, p.y, 95, 95, petal);
    }
    // Drawn last to cover the top of the stem and the petals' inner ends, which at pr = 190 reach
    // to 190 - 95 = 95 from the centre, inside the heart's 110.
    c.Ellipse(500, cy, 110, 110, heart);
}

void Tree(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "дерево";
    const uint8_t leaves = d.AddRole(3);
    const uint8_t trunk = d.AddRole(6, leaves);
    const uint8_t fruit = d.AddRole(2, 0, false);
    const uint8_t grass = d.AddRole(16, leaves);
    const int crown = r.Between(300, 360), top = r.Between(330, 390);
    c.Ellipse(500, 1050, 700, 130, grass);
    c.Polygon({{440, 950}, {560, 950}, {540, 450}, {460, 450}}, trunk);
    c.Line(500, 600, 360, 470, 50, trunk);
    c.Ellipse(500, top, crown, 250, leaves);
    // The two side ellipses reach crown + 20 from the middle, a little past the main crown, which
    // makes the outline lobed.
    c.Ellipse(500 - crown / 2, top + 90, crown / 2 + 20, 170, leaves);
    c.Ellipse(500 + crown / 2, top + 90, crown / 2 + 20, 170, leaves);
    const int apples = 3 + r.Below(4);
    for (int k = 0; k < apples; ++k) {
        // Three to six fruit stand at least 60 degrees apart before the shift of up to 29, so they
        // keep their order round the crown. The radii leave room for the fruit itself: with crown
        // = 300 it reaches 210 + 45 = 255 sideways.
        const TPt p = OnCircle({500, top + 40}, crown - 90, 150, k * 360 / apples + r.Below(30));
        c.Ellipse(p.x, p.y, 45, 45, fruit);
    }
}

void Mushroom(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "гриб";
    const uint8_t cap = d.AddRole(r.Chance(60) ? 2 : 6);
    const uint8_t stem = d.AddRole(17, cap);
    const uint8_t spots = d.AddRole(4, 0, false);
    const uint8_t grass = d.AddRole(3, cap);
    const int capW = r.Between(360, 430), capY = r.Between(420, 480);
    c.Polygon({{420, capY}, {580, capY}, {620, 900}, {380, 900}}, stem);
    c.Ellipse(500, capY, capW, 300, cap);
    // Painting with 0 clears the lower half of the cap's ellipse and leaves a dome. It wipes part
    // of the stem too, which is why the same stem polygon is drawn again after it.
    c.Rect(0, capY + 10, 1000, capY + 320, 0);
    c.Polygon({{420, capY}, {580, capY}, {620, 900}, {380, 900}}, stem);
    c.Ellipse(500 - capW / 2, capY - 90, 55, 45, spots);
    c.Ellipse(500, capY - 200, 60, 45, spots);
    c.Ellipse(500 + capW / 2, capY - 90, 55, 45, spots);
    c.Rect(-500, 900, 1500, 1500, grass);
    // Eight tufts, at x = 60 to 900. Their bases at 905 sink into the grass that starts at 900, so
    // no gap shows.
    for (int x = 60; x < 1000; x += 120)
        c.Polygon({{x - 40, 905}, {x, 800 + r.Below(60)}, {x + 40, 905}}, grass);
}

} // namespace

void DrawPlant(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    switch (r.Below(3)) {
    case 0:
        return Flower(c, r, d);
    case 1:
        return Tree(c, r, d);
    default:
        return Mushroom(c, r, d);
    }
}
