// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Questions the player may have switched off (TQuestionOptions).

#include <QString>

class QWidget;

// Asks the Yes/No question unless it is switched off; true for "Да" or when not asked.
bool AskUnlessSwitchedOff(QWidget *parent, bool switchedOff, const QString &question);
