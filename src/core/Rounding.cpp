// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rounding.h"

#include <cmath>

int64_t RoundHalfEven(int64_t num, int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int64_t q = num / den, r = num % den;
    if (r < 0) { // floor division, so that the remainder is in [0, den)
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}
