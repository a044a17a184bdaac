// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game time as the window shows it.

#include <cstdint>

#include <QString>

// The decimal text of n, with a leading "0" below 10.
QString TwoDigits(uint32_t n);
// "h:mm:ss" as the time label shows it; hours are not limited to two digits.
QString TimeText(uint32_t seconds);
