// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The puzzle of the day: the same picture puzzle for every player on a date, made from the
// date alone; small early in the week, large at its end.

#include <QDate>

#include "Generator.h"

// The options of the date's puzzle: size, colours and grade by the day of the week, the seed
// from the date.
TGenerateOptions DailyOptions(QDate date);
// The date's puzzle, named after its picture and the date ("Кошка 04.01.2027"). A seed that
// cannot be made gives way to the next, the same way on every machine.
TGenerateResult DailyPuzzle(QDate date, const std::atomic<bool> *cancel = nullptr);
// The date a puzzle of the day's name ends with, or an invalid date.
QDate DailyDateOfName(const QString &name);
// The best time of the date's puzzle in seconds, kept in param.ini's section [DailyBest] under
// the date (2027-01-04=754); -1 when it was not solved yet.
int ReadDailyBest(QDate date);
// Keeps `seconds` when it beats the date's best time; the error of writing, or empty.
[[nodiscard]] QString NoteDailyTime(QDate date, int seconds);
