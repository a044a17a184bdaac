// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Palette.h"

namespace {
using Rgb = std::array<double, 3>;

// The sRGB transfer curve, from a channel value 0..255 to linear light 0..1; FromLinear is its
// inverse.
double ToLinear(int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

int FromLinear(double l) {
    // The projections have small negative coefficients, so a result can fall just outside 0..1;
    // without the clamp it would spill into neighbouring channels when packed.
    l = std::clamp(l, 0.0, 1.0);
    const double s = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return int(std::lround(s * 255.0));
}

// Red is in the lowest byte, so the array runs red, green, blue.
Rgb Linear(uint32_t c) {
    return {ToLinear(int(c & 0xFF)), ToLinear(int((c >> 8) & 0xFF)),
            ToLinear(int((c >> 16) & 0xFF))};
}

// Goes through XYZ, with x and z divided by the D65 white (its y is 1). White gives about 1 for
// all three, hence L = 100 with a and b near 0.
Rgb Lab(uint32_t c) {
    const Rgb l = Linear(c);
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) {
        // Near black the cube root is too steep, so a straight line replaces it below the
        // threshold.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}
} // namespace

uint32_t SimulateVision(uint32_t colour, TColourVision vision) {
    // The top byte is dropped here too, as the other path never carries it over.
    if (vision == TColourVision::Normal)
        return colour & 0xFFFFFF;
    // Rows give the linear red, green and blue a dichromat sees for a linear colour.
    static constexpr double Protan[3][3] = {
        {0.11238, 0.88762, 0.0}, {0.11238, 0.88762, 0.0}, {0.00401, -0.00401, 1.0}};
    // In both matrices the first two rows are equal, so red and green come out the same, and each
    // row sums to 1, which keeps greys unchanged. Pure red 0x0000FF seen as Protan becomes
    // 0x0D5E5E.
    static constexpr double Deutan[3][3] = {
        {0.29275, 0.70725, 0.0}, {0.29275, 0.70725, 0.0}, {-0.02234, 0.02234, 1.0}};
    const auto &m = vision == TColourVision::Protan ? Protan : Deutan;
    const Rgb l = Linear(colour);
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
        out |= uint32_t(FromLinear(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2])) << (8 * i);
    return out;
}

double ColourDistance(uint32_t a, uint32_t b) {
    const Rgb p = Lab(a), q = Lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

double ColourBlindDistance(uint32_t a, uint32_t b) {
    double d = ColourDistance(a, b);
    // Both colours are projected with the same vision before they are compared.
    for (TColourVision v : {TColourVision::Protan, TColourVision::Deutan})
        d = std::min(d, ColourDistance(SimulateVision(a, v), SimulateVision(b, v)));
    return d;
}

bool ColoursConfusable(int a, int b) {
    // Also keeps the table index in range; a colour is never confusable with itself.
    if (a == b || a < 0 || b < 0 || a > 17 || b > 17)
        return false;
    // The table is constant: each pair is reckoned once.
    static const auto table = [] {
        std::array<std::array<bool, 18>, 18> t{};
        for (int i = 0; i <= 17; ++i)
            for (int j = 0; j <= 17; ++j)
                t[size_t(i)][size_t(j)] =
                    i != j &&
                    ColourBlindDistance(CellColors[i], CellColors[j]) < MinColourBlindDistance;
        return t;
    }();
    return table[size_t(a)][size_t(b)];
}

// used must have 18 entries. A mark on c itself doesn't count, and c outside 0..17 gives false.
bool ConfusableWithAny(int c, const bool used[18]) {
    for (int u = 0; u <= 17; ++u)
        if (used[u] && ColoursConfusable(c, u))
            return true;
    return false;
}
