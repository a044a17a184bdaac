// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The play aids a player can switch on and off (section "Play" of "param.ini"). The ones that
// only help to see the board are on by default; the checks that change the game are off.

struct TPlayOptions {
    bool Crosshair = true;    // the row and column under the pointer or cursor tinted
    bool RunCounter = true;   // the length of the run a drag paints, beside the pointer
    bool PinnedClues = true;  // clue bands kept at the view's edges while the grid scrolls
    bool ColorNumbers = true; // the colour box numbers its swatches and greys unused colours
    bool WheelZoom = true;    // Ctrl+wheel zooms the board
    // A colour puzzle that does not use the current colour starts with the first one it uses.
    bool PuzzleColor = true;
    bool AutoClues = false;    // clues the marks settle beyond doubt drawn as done
    bool ErrorLines = false;   // clues of a line the marks cannot satisfy drawn in red
    bool CheckCells = false;   // "Проверить" shows the cells that contradict the solution
    bool AutoCross = false;    // a line whose marks settle all its clues gets crosses in the rest
    bool StraightDrag = false; // a drag keeps to the row or column it first moves along
    bool ColourSigns = false;  // colour cells and clue boxes show their colour's shape too
    bool operator==(const TPlayOptions &) const = default;
};
