// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The families of pictures the random puzzles are drawn from. Each family is one file in
// motifs/ with one drawing function on the canvas's primitives; it picks one of its objects
// and a pose from the generator, declares its roles and draws them.

#include <vector>

#include "MotifCanvas.h"

struct TMotifDrawing {
    // Roles 1..n; entry 0 is unused (the background).
    std::vector<TMotifRole> Roles{TMotifRole{}};
    const char *Object = ""; // what the picture shows, for the puzzle's name ("кошка")
    // Whether the picture may be outlined in its first role when it has colours to spare.
    bool Outline = false;
    int Colors = 1; // the colour count asked, for a family that draws any number of roles
    uint8_t AddRole(uint8_t color, uint8_t fallback = 0, bool filledInBw = true) {
        Roles.push_back({color, fallback, filledInBw});
        return uint8_t(Roles.size() - 1);
    }
};

using TMotifDraw = void (*)(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);

struct TMotifFamily {
    const char *Name;    // as chosen in the dialog and with --motif ("животное")
    const char *English; // the same in English, also accepted by --motif
    TMotifDraw Draw;
    bool InAny; // drawn when the family is left to chance
};

// In the order the dialog lists them; the last one, "узор", only when chosen by name.
const std::vector<TMotifFamily> &MotifFamilies();

void DrawAnimal(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawPlant(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawLandscape(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawVehicle(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawThing(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawSign(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawOrnament(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawFace(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);
void DrawPattern(TMotifCanvas &, TMotifRandom &, TMotifDrawing &);

struct TMotifPicture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Cells; // row by row: 0 background, else the game's colour number
    const char *Object = "";
};

// Draws family `family` (an index into MotifFamilies()) at w x h with exactly `colors` colours
// where the board has room for them (1: a black silhouette). The same arguments always give
// the same cells. With colourBlindSafe, no two colours chosen (nor one and the empty cells'
// white) are ones a protanope or deuteranope could take for each other (ColourVision.h).
TMotifPicture DrawMotifPicture(int family, int w, int h, int colors, TMotifRandom &rnd,
                               bool colourBlindSafe = false);
