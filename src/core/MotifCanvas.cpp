// SPDX-License-Identifier: GPL-3.0-or-later
#include "MotifCanvas.h"

#include <cstdlib>

uint32_t TMotifRandom::Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}

TMotifCanvas::TMotifCanvas(int width, int height)
    : w(width), h(height), cells(size_t(width) * height, 0) {
    // The unit square is stretched at most half again its side's length: a wide board shows
    // the subject in the middle with more of its background around it.
    rw2 = 2 * std::min(w, h + h / 2);
    rh2 = 2 * std::min(h, w + w / 2);
    ox2 = w - rw2 / 2;
    oy2 = h - rh2 / 2;
}

uint8_t TMotifCanvas::At(int x, int y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? uint8_t(0) : cells[size_t(y) * w + x];
}

void TMotifCanvas::Set(int x, int y, uint8_t role) {
    if (x >= 0 && y >= 0 && x < w && y < h)
        cells[size_t(y) * w + x] = role;
}

int TMotifCanvas::UnitX(int x) const {
    const int ux = (2 * x + 1 - ox2) * Unit / rw2;
    return flipX ? Unit - ux : ux;
}

int TMotifCanvas::UnitY(int y) const {
    return (2 * y + 1 - oy2) * Unit / rh2;
}

int TMotifCanvas::MinHalfStroke() const {
    // Just over half a cell along the coarser axis: a stroke never falls between centres.
    return Unit * 11 / (10 * std::min(rw2, rh2)) + 1;
}

template <typename Inside> void TMotifCanvas::Paint(uint8_t role, Inside inside) {
    for (int y = 0; y < h; ++y) {
        const int64_t uy = UnitY(y);
        for (int x = 0; x < w; ++x)
            if (inside(int64_t(UnitX(x)), uy))
                cells[size_t(y) * w + x] = role;
    }
}

void TMotifCanvas::Fill(uint8_t role) {
    std::fill(cells.begin(), cells.end(), role);
}

void TMotifCanvas::Rect(int x0, int y0, int x1, int y1, uint8_t role) {
    Paint(role, [&](int64_t x, int64_t y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
}

void TMotifCanvas::Ellipse(int cx, int cy, int rx, int ry, uint8_t role) {
    const int64_t a = std::max(rx, 1), b = std::max(ry, 1);
    Paint(role, [&](int64_t x, int64_t y) {
        const int64_t dx = (x - cx) * b, dy = (y - cy) * a;
        return dx * dx + dy * dy <= a * a * b * b;
    });
}

void TMotifCanvas::Ring(int cx, int cy, int rx, int ry, int thick, uint8_t role) {
    thick = std::max(thick, 2 * MinHalfStroke());
    const int64_t a = std::max(rx, 1), b = std::max(ry, 1);
    const int64_t ia = std::max<int64_t>(a - thick, 1), ib = std::max<int64_t>(b - thick, 1);
    Paint(role, [&](int64_t x, int64_t y) {
        const int64_t dx = (x - cx) * b, dy = (y - cy) * a;
        if (dx * dx + dy * dy > a * a * b * b)
            return false;
        const int64_t ex = (x - cx) * ib, ey = (y - cy) * ia;
        return ex * ex + ey * ey > ia * ia * ib * ib;
    });
}

void TMotifCanvas::Polygon(const std::vector<TPt> &pts, uint8_t role) {
    const size_t n = pts.size();
    Paint(role, [&](int64_t x, int64_t y) {
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const int64_t xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
            if ((yi > y) == (yj > y))
                continue;
            // x < xi + (y - yi) * (xj - xi) / (yj - yi), without the division
            const int64_t lhs = (x - xi) * (yj - yi), rhs = (y - yi) * (xj - xi);
            if (yj > yi ? lhs < rhs : lhs > rhs)
                in = !in;
        }
        return in;
    });
}

void TMotifCanvas::Line(int x0, int y0, int x1, int y1, int thick, uint8_t role) {
    const int64_t r = std::max(thick / 2, MinHalfStroke());
    const int64_t dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    Paint(role, [&](int64_t x, int64_t y) {
        const int64_t px = x - x0, py = y - y0;
        const int64_t t = px * dx + py * dy;
        if (len2 == 0 || t <= 0)
            return px * px + py * py <= r * r;
        if (t >= len2) {
            const int64_t qx = x - x1, qy = y - y1;
            return qx * qx + qy * qy <= r * r;
        }
        const int64_t cross = px * dy - py * dx;
        return cross * cross <= r * r * len2;
    });
}

void TMotifCanvas::FloodFill(int ux, int uy, uint8_t role) {
    // The cell whose centre is nearest the point.
    int cx = 0, cy = 0;
    for (int x = 1; x < w; ++x)
        if (std::abs(UnitX(x) - ux) < std::abs(UnitX(cx) - ux))
            cx = x;
    for (int y = 1; y < h; ++y)
        if (std::abs(UnitY(y) - uy) < std::abs(UnitY(cy) - uy))
            cy = y;
    const uint8_t from = At(cx, cy);
    if (from == role)
        return;
    std::vector<int> stack{cy * w + cx};
    cells[size_t(cy) * w + cx] = role;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % w, y = i / w;
        for (const TPt d : {TPt{1, 0}, TPt{-1, 0}, TPt{0, 1}, TPt{0, -1}}) {
            const int nx = x + d.x, ny = y + d.y;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || At(nx, ny) != from)
                continue;
            cells[size_t(ny) * w + nx] = role;
            stack.push_back(ny * w + nx);
        }
    }
}

void TMotifCanvas::MirrorLeft() {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            cells[size_t(y) * w + (w - 1 - x)] = cells[size_t(y) * w + x];
}

void TMotifCanvas::Outline(uint8_t role, uint8_t of) {
    std::vector<uint8_t> out = cells;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t v = At(x, y);
            if (v == 0 || (of != 0 && v != of))
                continue;
            bool edge = false;
            for (const TPt d : {TPt{1, 0}, TPt{-1, 0}, TPt{0, 1}, TPt{0, -1}})
                edge = edge || At(x + d.x, y + d.y) == 0;
            if (edge)
                out[size_t(y) * w + x] = role;
        }
    cells = std::move(out);
}

TPt OnCircle(TPt c, int rx, int ry, int degrees) {
    // sin of 0, 15, ..., 90 degrees, times 1000
    static constexpr int Sine[7] = {0, 259, 500, 707, 866, 966, 1000};
    auto sine = [](int d) {
        d = ((d % 360) + 360) % 360;
        const int sign = d >= 180 ? -1 : 1;
        d %= 180;
        if (d > 90)
            d = 180 - d;
        const int k = d / 15, f = d % 15;
        const int v = k == 6 ? 1000 : Sine[k] + (Sine[k + 1] - Sine[k]) * f / 15;
        return sign * v;
    };
    return {c.x + rx * sine(degrees + 90) / 1000, c.y + ry * sine(degrees) / 1000};
}
