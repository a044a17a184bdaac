// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's own command-line options and its window icon.

class QIcon;

// --help or -h, --version or -v as the first argument: prints the answer on standard output in
// the locale's language and returns 0, the program's exit status. It needs no display, so it is
// asked before the application object is made. -1 for any other command line.
int AnswerInfoOption(int argc, char **argv);

// The game's icon in every size the build rendered, for the window (_NET_WM_ICON on X11).
QIcon ProgramIcon();
