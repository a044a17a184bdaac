// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names and descriptions for screen readers where the main window's controls show none of
// their own, or show only a value (the zoom, the colour number, the time).

class TForm1;

// Call once, after the tool band is built.
void NameMainWindowControls(TForm1 *form);
