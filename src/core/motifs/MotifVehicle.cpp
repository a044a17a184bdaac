// SPDX-License-Identifier: GPL-3.0-or-later
// A car on the road, a sailing ship on the waves.
#include "Motifs.h"

namespace {

// Draws a car or a ship, chosen by one random draw in DrawVehicle. Both register their colours,
// choose the flip, and then paint back to front, so windows, wheels and flag come after the body
// or hull they lie on.
void Car(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "машина";
    static constexpr uint8_t Paint[] = {2, 5, 4, 3, 7};
    const uint8_t body = d.AddRole(Paint[r.Below(5)]);
    const uint8_t wheel = d.AddRole(1, body);
    const uint8_t glass = d.AddRole(17, 0, false);
    const uint8_t light = d.AddRole(4, glass, false);
    c.SetFlip(r.Chance(50));
    const int roof = r.Between(300, 360), low = r.Between(640, 680);
    c.Polygon({{60, low},
               {60, 500},
               {280, 480},
               {360, roof},
               {680, roof},
               {780, 480},
               {940, 520},
               {940, low}},
              body);
    // The windows stop at x = 500 and start again at 540, which leaves a pillar of body colour
    // between them.
    c.Polygon({{310, 470}, {390, roof + 40}, {500, roof + 40}, {500, 470}}, glass);
    c.Polygon({{540, 470}, {540, roof + 40}, {660, roof + 40}, {730, 470}}, glass);
    c.Rect(880, 540, 940, 600, light);
    for (const int x : {250, 750}) {
        // Wheels are centred on the body's lower edge, so half of each hangs below it; the hub
        // reuses the window colour.
        c.Ellipse(x, low, 120, 120, wheel);
        c.Ellipse(x, low, 45, 45, glass);
    }
}

void Ship(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "корабль";
    const uint8_t hull = d.AddRole(r.Chance(50) ? 6 : 2);
    const uint8_t sail = d.AddRole(17, 0, false);
    const uint8_t water = d.AddRole(5, 0);
    const uint8_t flag = d.AddRole(2, hull);
    c.SetFlip(r.Chance(50));
    const int deck = r.Between(620, 680);
    c.Rect(-500, 860, 1500, 1500, water);
    // Wave crests 120 wide every 160 leave gaps of 40; their lower halves merge with the water.
    // The hull follows, so it hides the crests behind it.
    for (int x = -60; x < 1060; x += 160)
        c.Ellipse(x, 860, 60, 40, water);
    c.Polygon({{60, deck}, {940, deck}, {780, 880}, {220, 880}}, hull);
    c.Line(500, 120, 500, deck, 40, hull);
    // The sails end at 470 and start at 530, 10 clear of the mast on each side, since it covers
    // 480 to 520.
    c.Polygon({{470, 170}, {470, deck - 60}, {180, deck - 60}}, sail);
    c.Polygon({{530, 220}, {530, deck - 60}, {r.Between(740, 820), deck - 60}}, sail);
    c.Polygon({{520, 100}, {660, 140}, {520, 180}}, flag);
}

} // namespace

void DrawVehicle(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    if (r.Chance(50))
        Car(c, r, d);
    else
        Ship(c, r, d);
}
