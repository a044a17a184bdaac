// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board for screen readers: an accessible table whose cells are the grid's cells, named by
// their marks, with the lines' clues as row and column headers and the keyboard cursor as the
// focused cell. It reads the board through its public read-only operations; the board calls
// the hooks below where its marks change.

#include <cstdint>
#include <functional>

#include <QString>

class QAccessibleEvent;
class QWidget;
class TCrossModel;
class TCrossPole;

// Registers the board's accessible interfaces with Qt; later calls do nothing.
void InstallBoardAccessibility();

// --- hooks the board calls ------------------------------------------------------------------
// The board shows another session (also at its creation): the table follows that session's
// changes. Installs the interfaces on first use.
void AccessibleSessionChanged(TCrossPole *pole);
// A result for the player to hear: given as the description of the focused cell, or of the
// board while the cursor is hidden, with a DescriptionChanged event.
void AccessibleAnnounce(TCrossPole *pole, const QString &text);

// --- the texts --------------------------------------------------------------------------------
// "закрашена", "цвет 4", "крестик", "вопрос", "пусто".
QString CellStateText(uint8_t code, bool colored);
// "Строка 3, столбец 5: закрашена".
QString CellAccessibleName(const TCrossModel &m, int column, int row);
// "Строка 3: 2 3 1, выполнено 1 из 3" (area 1 rows, 2 columns); a clue counts as done when the
// player struck it out or the checks in force settle it.
QString LineHeaderText(const TCrossPole &pole, int area, int line);
// "Подсказка: строка 3, столбец 5: закрашена" for the cell a hint opened.
QString HintAnnouncement(const TCrossModel &m, int column, int row);
// "Кроссворд решён".
QString SolvedAnnouncement();
// Whether the marks of a line with clues give exactly its clues (crosses and question marks
// standing for background).
bool LineSolved(const TCrossModel &m, int area, int line);
// The plain name of palette colour n (1..17), "чёрный" for 1; empty for any other number.
QString ColourName(int n);
// "Цвет 4, красный", or "Цвет 4" where the colour has no plain name.
QString ColourItemName(int n);

// Every event the board's interfaces send goes here too, also while no assistive technology
// listens (Qt then drops events before its update handler sees them): the tests watch it.
extern std::function<void(QAccessibleEvent *)> AccessibleEventTap;
