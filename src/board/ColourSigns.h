// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Signs that tell the 17 colours apart without colour: a shape on a 5 × 5 dot pattern for
// each colour number. Shapes, not numbers, because a clue box already shows a number (the
// run's length), and a number in a cell would read as one too. Each dot is a whole square
// of pixels, so a sign stays sharp at every size.

#include <cstdint>

#include "Color.h"

class TPaintSurface;

constexpr int ColourSignDots = 5;

// Row y of the sign of colour n (1..17), its leftmost dot in the highest of five bits.
uint8_t ColourSignRow(int n, int y);
// Whether dot (x, y) of colour n's sign is set; false for any n outside 1..17.
bool ColourSignDot(int n, int x, int y);
// Draws colour n's sign with its top-left corner at (x, y), each dot dot × dot pixels, in
// ink. Leaves the surface's brush as it found it.
void DrawColourSign(TPaintSurface &s, int x, int y, int n, int dot, TColor ink);
