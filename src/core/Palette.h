// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's colours and the one rule for text on a colour. Colours are plain $00BBGGRR values
// (red in the low byte); a system colour must be resolved to its RGB first.

#include <cstdint>

using TPalette = uint32_t[18];

// Entry n is the colour of cell code n: 1 black to 17; entry 0 (white) is no cell's colour.
extern const TPalette CellColors;

// Relative luminance, 0 to 1, as the contrast ratio of readable text defines it.
double RelativeLuminance(uint32_t colour);
// Contrast ratio of two colours, 1 to 21.
double ContrastRatio(uint32_t a, uint32_t b);
// Black or white, whichever contrasts more with the background: the colour of any text or
// number drawn on a swatch, a clue box or a picture.
uint32_t BlackOrWhiteOn(uint32_t background);
