// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours in the stored order $00BBGGRR, as themes, settings and the board keep them; a top
// byte of $FF names a system colour by its index in the low byte.

#include <cstdint>

#include <QColor>

using TColor = uint32_t;
constexpr TColor clSystemButtonFace = 0xFF00000F;

// The colour on screen; a system colour comes from the application's palette.
QColor ToQColor(TColor c);
// The plain colour of c (never a system colour).
TColor TColorFromQColor(const QColor &c);
// c itself, or the RGB a system colour stands for now: what the rules of Palette.h take.
TColor PlainColor(TColor c);
