// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The designed looks of the boards without a theme: the main window's, the selection
// preview's and the settings preview's. One setup applies any of them.

#include "Color.h"

class TCrossPole;

struct TBoardLook {
    TColor Border, DigitBorder, FiveLine, Grid, Back, Digit, Level;
};

constexpr TBoardLook MainWindowLook{0xFF0000, 0xFFFFFF, 0xFF0000, 0x808080,
                                    0xFFFFFF, 0x000000, 0x00FF00};
constexpr TBoardLook SelectionPreviewLook{0xFF0000,           0xFF0000, 0xFF0000, 0x808080,
                                          clSystemButtonFace, 0x000000, 0xFFFFFF};
// Black, white and pure colours only, for players who need the strongest contrast; the
// board then draws its grid thick (TCrossPole::SetHighContrast).
constexpr TBoardLook HighContrastLook{0x000000, 0xFFFFFF, 0x000000, 0x000000,
                                      0xFFFFFF, 0x000000, 0x000000};
// The cursor and crosshair of that look: a spring green far from every colour of the
// palette (CIELAB distance 49 at least), so that neither is taken for a mark.
constexpr TColor HighContrastCursor = 0x99FF00;
constexpr TBoardLook SettingsPreviewLook{0xFF0000,           0xFFFFFF, 0xFF0000, 0x808080,
                                         clSystemButtonFace, 0x000000, 0xFFFFFF};

// The look's seven colours only.
void ApplyBoardColours(TCrossPole &pole, const TBoardLook &look);
// Border and clues on, pictures off, the look's colours.
void ApplyBoardLook(TCrossPole &pole, const TBoardLook &look);
// The main window's board; the companion command renders with the same look.
void ApplyMainWindowBoardLook(TCrossPole &pole);
// The high-contrast look with its thick grid, or back to the plain grid and the main
// window's colours (a theme's colours are the caller's to load again).
void ApplyHighContrast(TCrossPole &pole, bool on);
// Whether the desktop asks for high contrast: GTK_THEME names a high-contrast theme, or the
// application palette puts pure black on pure white or the reverse. Qt 6.4 has no colour
// scheme hint of its own.
bool DesktopHighContrast();
