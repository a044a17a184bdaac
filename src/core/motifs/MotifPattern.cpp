// SPDX-License-Identifier: GPL-3.0-or-later
// Rounded patches of colour with no subject: the camouflage-like pattern of smooth noise.
#include <cmath>
#include <cstddef>

#include "Motifs.h"

namespace {

// Paints rounded blobs by thresholding one smooth noise field, then, with two or more colours,
// gives each painted cell the colour whose own noise field is highest there. All fields come from
// SmoothField, and Quantile turns the wanted density into the threshold. Everything draws from one
// random source in a fixed order (colours, density, shape, hues), so reordering the steps changes
// the picture a given random sequence produces.
double Unit(TMotifRandom &r) {
    return double(r.Next()) / 4294967296.0;
}

// Random values on a coarse lattice `scale` cells apart, blended smoothly, with a finer octave
// on top. Thresholded it gives rounded blobs rather than scattered dots.
std::vector<double> SmoothField(TMotifRandom &rnd, int w, int h, double scale) {
    std::vector<double> f(size_t(w) * h, 0.0);
    double amp = 1.0;
    for (int octave = 0; octave < 2; ++octave, scale /= 2, amp /= 2) {
        const double s = std::max(scale, 1.0);
        // The extra 3 keeps L(ix + 1, iy + 1) inside the lattice whatever the random offset. With
        // w = 30 and s = 12 there are 2 + 3 = 5 columns; x = 29 plus an offset below 1 stays under
        // 3.42, so the columns read are at most 3 and 4.
        const int gw = int(w / s) + 3, gh = int(h / s) + 3;
        std::vector<double> lattice(size_t(gw) * gh);
        for (double &v : lattice)
            v = Unit(rnd);
        const double ox = Unit(rnd), oy = Unit(rnd);
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double fx = x / s + ox, fy = y / s + oy;
                const int ix = int(fx), iy = int(fy);
                const double tx = smooth(fx - ix), ty = smooth(fy - iy);
                auto L = [&](int a, int b) { return lattice[size_t(b) * gw + a]; };
                const double top = L(ix, iy) + (L(ix + 1, iy) - L(ix, iy)) * tx;
                const double bottom = L(ix, iy + 1) + (L(ix + 1, iy + 1) - L(ix, iy + 1)) * tx;
                f[size_t(y) * w + x] += amp * (top + (bottom - top) * ty);
            }
    }
    return f;
}

// Takes a copy because nth_element reorders the values, and the caller still needs its field in
// cell order. The field must not be empty. For 100 values and below = 0.4, k is 40, the 41st
// smallest.
double Quantile(std::vector<double> f, double below) {
    const size_t k = std::min(f.size() - 1, size_t(below * double(f.size())));
    std::nth_element(f.begin(), f.begin() + std::ptrdiff_t(k), f.end());
    return f[k];
}

} // namespace

void DrawPattern(TMotifCanvas &c, TMotifRandom &r, TMotifDrawing &d) {
    d.Object = "узор";
    std::vector<uint8_t> all;
    for (uint8_t k = 1; k <= 17; ++k)
        all.push_back(k);
    for (int k = 0; k < d.Colors; ++k) {
        const int j = r.Below(int(all.size()));
        d.AddRole(all[size_t(j)], k == 0 ? 0 : 1);
        // Taking the chosen number out keeps the colours distinct; the list lasts for at most 17
        // of them.
        all.erase(all.begin() + j);
    }
    const int w = c.Width(), h = c.Height();
    // A smaller side of 20 cells gives blobs on a lattice of 8; 50 would give 20 and is held to
    // 14.
    const double scale = std::clamp(std::min(w, h) / 2.5, 3.0, 14.0);
    const double density = 0.45 + 0.17 * Unit(r);
    const std::vector<double> shape = SmoothField(r, w, h, scale);
    const double t = Quantile(shape, 1.0 - density);
    std::vector<std::vector<double>> hue;
    // With one colour no hue field is made, so best stays 0 below and each painted cell gets 1.
    for (int k = 0; k < d.Colors && d.Colors > 1; ++k)
        hue.push_back(SmoothField(r, w, h, std::max(2.0, scale * 0.8)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            if (shape[i] <= t)
                continue;
            size_t best = 0;
            for (size_t k = 1; k < hue.size(); ++k)
                if (hue[k][i] > hue[best][i])
                    best = k;
            c.Set(x, y, uint8_t(best + 1));
        }
}
