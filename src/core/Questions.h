// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The questions a player can switch off (section "Play" of "param.ini"); all are asked by
// default.

struct TQuestionOptions {
    // The hint and the check act at once; their minute is added all the same.
    bool SkipMinuteQuestion = false;
    // A new, random or opened puzzle ends the game in progress at once, counted as given up.
    bool SkipEndQuestion = false;
    bool operator==(const TQuestionOptions &) const = default;
};
