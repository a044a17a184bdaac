// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include <algorithm>
#include <cmath>

// Holds the cell colours and chooses black or white text for a background by comparing two
// contrast ratios, each worked out from the relative luminance of both colours.
const TPalette CellColors = {
    0xFFFFFF, 0x000000, 0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0x404080, 0x0080FF, 0x800080,
    0xC080FF, 0xA00000, 0x008080, 0xFF0080, 0xFF8000, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xF0CAA6,
};

double RelativeLuminance(uint32_t colour) {
    auto channel = [colour](int shift) {
        const double s = double((colour >> shift) & 0xFF) / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // Red sits in the low byte, so shift 0 takes the red weight.
    return 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
}

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // Adding 0.05 keeps the divisor above zero: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t BlackOrWhiteOn(uint32_t background) {
    // A tie goes to black. On pure red (luminance 0.2126) black gives about 5.25 and white about
    // 4.0, so black wins.
    return ContrastRatio(0x000000, background) >= ContrastRatio(0xFFFFFF, background) ? 0x000000
                                                                                      : 0xFFFFFF;
}
