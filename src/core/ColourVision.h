// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far apart two colours look, to a player with full colour vision and to the two common
// red-green colour-blind players. Colours are $00BBGGRR values, as in Palette.h.

#include <cstdint>

enum class TColourVision { Normal, Protan, Deutan };

// The colour as a protanope or deuteranope sees it: the dichromat projections of Viénot,
// Brettel and Mollon (1999), applied in linear RGB.
uint32_t SimulateVision(uint32_t colour, TColourVision vision);
// CIE 1976 colour difference (ΔE*ab) under D65.
double ColourDistance(uint32_t a, uint32_t b);
// The smallest of the distances seen with full vision, as a protanope and as a deuteranope.
double ColourBlindDistance(uint32_t a, uint32_t b);
// Two colours closer than this to any of the three are too easily taken for each other.
constexpr double MinColourBlindDistance = 10.0;
// Whether game colours a and b (0..17 of CellColors, 0 the white of empty cells) are two
// colours closer than MinColourBlindDistance.
bool ColoursConfusable(int a, int b);
// Whether colour c is confusable with any colour marked in used[0..17].
bool ConfusableWithAny(int c, const bool used[18]);
