// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Integer rounding shared by the layout, the zoom and the statistics: halves go to the even
// neighbour, as the arithmetic of the original program does.

#include <cstdint>

// num / den rounded to the nearest integer, halves to the even neighbour; den != 0.
int64_t RoundHalfEven(int64_t num, int64_t den);
// The same for a double (std::nearbyint in the default rounding mode).
int RoundHalfEven(double v);
// num / den as an int, for sizes and offsets (e.g. RoundDiv(p * width, 100)).
inline int RoundDiv(int64_t num, int64_t den) {
    return int(RoundHalfEven(num, den));
}
