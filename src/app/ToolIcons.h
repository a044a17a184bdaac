// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Images of the tool bar and the menus, by the image numbers of the tool bar (new game 0,
// hint 1, pause 2, undo 3, music 4, about 5, help 6, exit 7, copy 8, redo 9,
// settings 15). The
// desktop's icon theme is used where it has the standard icon; otherwise our own drawing.

#include <QIcon>

QIcon ToolIcon(int image);
// Our own drawing of the image, size x size device pixels, whatever the desktop has.
QPixmap DrawnToolIcon(int image, int size = 32);
// The sizes our drawing is made in for an icon: tool bars and menus at ratios 1 and 2.
inline constexpr int DrawnToolIconSizes[] = {16, 24, 32, 48, 64};
// Our own drawing as an icon, made at each of those sizes.
QIcon OwnToolIcon(int image);
