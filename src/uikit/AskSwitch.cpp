// SPDX-License-Identifier: GPL-3.0-or-later
#include "AskSwitch.h"

#include "AllFun.h"

// A switched-off question short-circuits to true, so no box is opened.
bool AskUnlessSwitchedOff(QWidget *parent, bool switchedOff, const QString &question) {
    return switchedOff || AskYesNo(parent, question);
}
