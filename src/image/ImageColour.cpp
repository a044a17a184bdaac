// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageColour.h"

#include <algorithm>
#include <cmath>

namespace {

// sRGB component 0..255 to linear light, computed once for every value.
const std::array<double, 256> &LinearTable() {
    // Filled on the first call; C++ makes the setup of a local static safe when several threads
    // arrive together.
    static const std::array<double, 256> t = [] {
        std::array<double, 256> a{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            a[size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return a;
    }();
    return t;
}

double LabF(double t) {
    // Near zero the cube root grows too steeply, so a straight line replaces it. Both pieces give
    // 6/29 at the joint, and t = 0 gives 16/116, which makes the lightness of black exactly 0.
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
}

// A pixel put over white by its alpha.
QRgb OverWhite(QRgb p) {
    const int a = qAlpha(p);
    if (a == 255)
        return p;
    // Adding 127 before the division rounds to the nearest level: black at alpha 128 gives 32512 /
    // 255 = 127.
    auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(p)), mix(qGreen(p)), mix(qBlue(p)));
}

constexpr int BinBits = 5;
constexpr int Bins = 1 << (3 * BinBits);

// Samples along one axis: [from, to) pixels with their weights.
struct Span {
    std::vector<int> pixel;
    std::vector<float> weight;
};

// The pixels a cell covers from `lo` to `hi` (in pixels, fractional) with the part of each it
// covers; past GridLimit pixels, points at the centres of equal parts.
constexpr int GridLimit = 12;
// Weights are shares of the span and add up to about 1. Ten pixels over four cells: cell 1 runs
// from 2.5 to 5 and takes pixels 2, 3 and 4 with weights 0.2, 0.4 and 0.4.
Span SpanOf(double lo, double hi, int size) {
    Span s;
    if (hi - lo > GridLimit) {
        for (int i = 0; i < GridLimit; ++i) {
            // A span from 0 to 24 is read at pixels 1, 3, 5 and so on to 23, so the cost of a cell
            // stays bounded however large the picture is.
            s.pixel.push_back(std::min(size - 1, int(lo + (i + 0.5) * (hi - lo) / GridLimit)));
            s.weight.push_back(1.0f / GridLimit);
        }
        return s;
    }
    const int first = std::clamp(int(std::floor(lo)), 0, size - 1);
    // A span ending exactly on a pixel's edge leaves out the next pixel, hence the ceiling less
    // one.
    const int last = std::clamp(int(std::ceil(hi)) - 1, first, size - 1);
    for (int p = first; p <= last; ++p) {
        const double cover = std::min(hi, p + 1.0) - std::max(lo, double(p));
        // A lone pixel is kept even if rounding leaves it no cover, so a span is never empty.
        if (cover > 0 || first == last) {
            s.pixel.push_back(p);
            s.weight.push_back(float(std::max(cover, 1e-6) / (hi - lo)));
        }
    }
    return s;
}

} // namespace

TLab RgbToLab(QRgb rgb) {
    const auto &lin = LinearTable();
    const double R = lin[size_t(qRed(rgb))], G = lin[size_t(qGreen(rgb))],
                 B = lin[size_t(qBlue(rgb))];
    // X and Z are divided by their values for white, so white and the greys come out with a and b
    // at practically 0.
    const double X = (0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047;
    const double Y = 0.2126729 * R + 0.7151522 * G + 0.0721750 * B;
    const double Z = (0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883;
    const double fx = LabF(X), fy = LabF(Y), fz = LabF(Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double RgbLightness(QRgb rgb) {
    // Lightness depends on Y alone, which saves two of the three cube roots.
    const auto &lin = LinearTable();
    const double Y = 0.2126729 * lin[size_t(qRed(rgb))] + 0.7151522 * lin[size_t(qGreen(rgb))] +
                     0.0721750 * lin[size_t(qBlue(rgb))];
    return 116 * LabF(Y) - 16;
}

double Distance2(const TLab &p, const TLab &q) {
    return (p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

int ColourBin(QRgb rgb) {
    // The top five bits of each channel are packed with red highest: (255, 128, 0) gives 31, 16
    // and 0, so bin 31 * 1024 + 16 * 32 = 32256.
    constexpr int drop = 8 - BinBits;
    return (qRed(rgb) >> drop) << (2 * BinBits) | (qGreen(rgb) >> drop) << BinBits |
           (qBlue(rgb) >> drop);
}

TCellSamples SampleCells(const QImage &src, int w, int h) {
    TCellSamples s;
    s.Width = w;
    s.Height = h;
    s.Start.reserve(size_t(w) * size_t(h) + 1);
    // A pixel's share of a cell is its column share times its row share, so spans are worked out
    // once for each column and row instead of for each cell.
    std::vector<Span> cols(static_cast<size_t>(w)), rows(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x)
        cols[size_t(x)] =
            SpanOf(double(x) * src.width() / w, double(x + 1) * src.width() / w, src.width());
    for (int y = 0; y < h; ++y)
        rows[size_t(y)] =
            SpanOf(double(y) * src.height() / h, double(y + 1) * src.height() / h, src.height());
    for (int y = 0; y < h; ++y) {
        const Span &r = rows[size_t(y)];
        for (int x = 0; x < w; ++x) {
            s.Start.push_back(uint32_t(s.Rgb.size()));
            const Span &c = cols[size_t(x)];
            for (size_t j = 0; j < r.pixel.size(); ++j) {
                // The cast needs four bytes a pixel with alpha not premultiplied, so the caller
                // converts to Format_ARGB32 first.
                const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(r.pixel[j]));
                for (size_t i = 0; i < c.pixel.size(); ++i) {
                    s.Rgb.push_back(OverWhite(line[c.pixel[i]]));
                    s.Weight.push_back(r.weight[j] * c.weight[i]);
                }
            }
        }
    }
    // One entry past the last cell, so that Start[i + 1] ends its samples too.
    s.Start.push_back(uint32_t(s.Rgb.size()));
    return s;
}

TClusters ClusterColours(const TCellSamples &s, int k) {
    // The samples' colours gathered into bins of 32 levels a channel, each bin a point at the
    // mean colour of what fell into it.
    std::vector<double> weight(Bins, 0.0), sumR(Bins, 0.0), sumG(Bins, 0.0), sumB(Bins, 0.0);
    for (size_t i = 0; i < s.Rgb.size(); ++i) {
        const int b = ColourBin(s.Rgb[i]);
        const double wt = s.Weight[i];
        weight[size_t(b)] += wt;
        sumR[size_t(b)] += wt * qRed(s.Rgb[i]);
        sumG[size_t(b)] += wt * qGreen(s.Rgb[i]);
        sumB[size_t(b)] += wt * qBlue(s.Rgb[i]);
    }
    std::vector<int> bin;
    std::vector<TLab> lab;
    std::vector<double> wt;
    for (int b = 0; b < Bins; ++b)
        if (weight[size_t(b)] > 0) {
            const double n = weight[size_t(b)];
            bin.push_back(b);
            wt.push_back(n);
            lab.push_back(RgbToLab(qRgb(int(std::lround(sumR[size_t(b)] / n)),
                                        int(std::lround(sumG[size_t(b)] / n)),
                                        int(std::lround(sumB[size_t(b)] / n)))));
        }
    TClusters out;
    // Without samples the centres stay empty while each bin still says cluster 0, so callers must
    // look at Centre before indexing it.
    out.OfBin.assign(Bins, 0);
    if (bin.empty())
        return out;
    const size_t n = bin.size();
    // Start: the heaviest colour, then the one furthest from those taken, weighed by its cover.
    std::vector<double> near(n, 1e300);
    size_t pick = size_t(std::max_element(wt.begin(), wt.end()) - wt.begin());
    while (out.Centre.size() < size_t(k)) {
        out.Centre.push_back(lab[pick]);
        double best = 0;
        for (size_t i = 0; i < n; ++i) {
            // Only the newest centre has to be compared, as near already holds the least distance
            // to the earlier ones. A colour that was taken drops to 0 and cannot win again. With
            // weights 30 and 10 at squared distances 100 and 900, the scores are 3000 and 9000, so
            // the lighter but further colour is next.
            near[i] = std::min(near[i], Distance2(lab[i], out.Centre.back()));
            if (wt[i] * near[i] > best) {
                best = wt[i] * near[i];
                pick = i;
            }
        }
        if (best <= 0)
            break; // fewer colours than clusters
    }
    // No cluster is -1, so the first round counts as a move and the centres are averaged at least
    // once.
    std::vector<int> of(n, -1);
    for (int round = 0; round < 50; ++round) {
        bool moved = false;
        for (size_t i = 0; i < n; ++i) {
            int c = 0;
            // The strict comparison leaves a tie with the lower cluster, which keeps the result
            // repeatable.
            for (size_t j = 1; j < out.Centre.size(); ++j)
                if (Distance2(lab[i], out.Centre[j]) < Distance2(lab[i], out.Centre[size_t(c)]))
                    c = int(j);
            moved = moved || of[i] != c;
            of[i] = c;
        }
        // Nothing changed cluster, so averaging again would give the same centres.
        if (!moved)
            break;
        std::vector<TLab> sum(out.Centre.size());
        std::vector<double> total(out.Centre.size(), 0.0);
        for (size_t i = 0; i < n; ++i) {
            TLab &t = sum[size_t(of[i])];
            t.L += wt[i] * lab[i].L;
            t.a += wt[i] * lab[i].a;
            t.b += wt[i] * lab[i].b;
            total[size_t(of[i])] += wt[i];
        }
        // A cluster that lost all its colours keeps its old centre; its total is 0 and cannot be
        // divided by.
        for (size_t j = 0; j < out.Centre.size(); ++j)
            if (total[j] > 0)
                out.Centre[j] = {sum[j].L / total[j], sum[j].a / total[j], sum[j].b / total[j]};
    }
    // The import asks for at most 18 clusters, so the index fits in int8_t.
    for (size_t i = 0; i < n; ++i)
        out.OfBin[size_t(bin[i])] = int8_t(of[i]);
    return out;
}
