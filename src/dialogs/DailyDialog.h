// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Кроссворд дня": makes today's puzzle off the window's thread, with a progress window and
// "Отмена" when it takes longer than a moment, and remembers it so that solving it keeps the
// day's best time.

#include <QDate>

#include "CrossRecord.h"

class QWidget;

// Today's puzzle into `rec`; false when cancelled or not made (the reason was shown).
bool MakeDailyPuzzle(QWidget *parent, TCrossRecord &rec);
// Called when a puzzle named `name` is solved in `seconds`: a puzzle of the day (its name ends
// in its date, "Кошка 04.01.2027") keeps its date's best time. Gives the error of writing the
// settings, or empty.
QString NoteSolvedForDaily(const QString &name, int seconds);
