// SPDX-License-Identifier: GPL-3.0-or-later
// The game's colours for the verbs that match colours: the game's own table, so a colour that
// leaves the game comes back as the same colour number.

#include "NonFormat.h"
#include "Tool.h"

const TPalette &GamePalette() {
    return CellColors;
}
