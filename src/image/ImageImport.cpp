// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageImport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include "ColourVision.h"
#include "ImageColour.h"

namespace {

// Palette entries are stored $00BBGGRR.
TLab PaletteLab(uint32_t c) {
    return RgbToLab(qRgb(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)));
}

bool OnBorder(int i, int w, int h) {
    const int x = i % w, y = i / w;
    return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

// A line thinner than a cell (an outline) loses the cells it crosses off their middle to what
// lies on either side of it. A cell that a colour covers a third of at least, between two cells
// of that colour on either side of it (across, down or diagonally), takes the colour: the line
// stays whole.
template <typename Cover> void CloseLineGaps(int w, int h, std::vector<int> &cell, Cover cover) {
    constexpr std::pair<int, int> Across[4] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<int> next = cell;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            double best = 1.0 / 3;
            for (const auto &[dx, dy] : Across) {
                const int x0 = x - dx, y0 = y - dy, x1 = x + dx, y1 = y + dy;
                if (x0 < 0 || y0 < 0 || y0 >= h || x1 >= w || y1 < 0 || y1 >= h)
                    continue;
                const int c = cell[size_t(y0 * w + x0)];
                if (c != cell[size_t(i)] && c == cell[size_t(y1 * w + x1)] && cover(i, c) >= best) {
                    best = cover(i, c);
                    next[size_t(i)] = c;
                }
            }
        }
    cell = std::move(next);
}

// Black and white: a cell is filled when most of its area is darker than the threshold, or
// lighter when most of the border is dark.
void BlackAndWhite(const TCellSamples &s, int threshold, int cleanup, std::vector<uint8_t> &out) {
    const double t = std::clamp(threshold, 0, 255) * 100.0 / 255.0;
    const int n = s.Width * s.Height;
    std::vector<uint8_t> dark(size_t(n), 0);
    std::vector<double> share(size_t(n), 0.0);
    int darkBorder = 0, borderCells = 0;
    for (int i = 0; i < n; ++i) {
        for (uint32_t j = s.Start[size_t(i)]; j < s.Start[size_t(i) + 1]; ++j)
            if (RgbLightness(s.Rgb[j]) < t)
                share[size_t(i)] += s.Weight[j];
        dark[size_t(i)] = share[size_t(i)] > 0.5;
        if (OnBorder(i, s.Width, s.Height)) {
            ++borderCells;
            darkBorder += dark[size_t(i)];
        }
    }
    const bool inverted = darkBorder * 2 > borderCells;
    std::vector<int> cell(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        cell[size_t(i)] = bool(dark[size_t(i)]) != inverted ? 1 : 0;
    if (cleanup > 0)
        CloseLineGaps(s.Width, s.Height, cell, [&](int i, int c) {
            const double filled = inverted ? 1 - share[size_t(i)] : share[size_t(i)];
            return c == 1 ? filled : 1 - filled;
        });
    out.assign(cell.begin(), cell.end());
}

// Whether colour c lies between a and b in CIELAB, as the blend of the two an edge between
// them gives: near the segment from a to b and well away from both ends.
bool Between(const TLab &c, const TLab &a, const TLab &b) {
    const TLab ab{b.L - a.L, b.a - a.a, b.b - a.b}, ac{c.L - a.L, c.a - a.a, c.b - a.b};
    const double len2 = ab.L * ab.L + ab.a * ab.a + ab.b * ab.b;
    if (len2 <= 0)
        return false;
    const double t = (ab.L * ac.L + ab.a * ac.a + ab.b * ac.b) / len2;
    const TLab foot{a.L + t * ab.L, a.a + t * ab.a, a.b + t * ab.b};
    return t > 0.15 && t < 0.85 && Distance2(c, foot) < 0.35 * 0.35 * len2;
}

// The clusters of each cell and how much of it each covers, k to a cell.
struct CellClusters {
    int w = 0, h = 0, k = 0;
    std::vector<double> cover;
    std::vector<int> cell; // the cluster covering most of each cell
    std::vector<char> gone;
    void decide(int i) {
        int best = -1;
        for (int c = 0; c < k; ++c)
            if (!gone[size_t(c)] &&
                (best < 0 || cover[size_t(i * k + c)] > cover[size_t(i * k + best)]))
                best = c;
        cell[size_t(i)] = best;
    }
};

// The pair of other clusters most of c's cells have both among their eight neighbours, and how
// many cells have it.
std::pair<std::pair<int, int>, int> PairAround(const CellClusters &m, int c) {
    std::vector<int> pairs(size_t(m.k * m.k), 0);
    std::vector<char> seen(size_t(m.k));
    for (int i = 0; i < m.w * m.h; ++i) {
        if (m.cell[size_t(i)] != c)
            continue;
        std::fill(seen.begin(), seen.end(), 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = i % m.w + dx, y = i / m.w + dy;
                if (x >= 0 && y >= 0 && x < m.w && y < m.h && m.cell[size_t(y * m.w + x)] != c)
                    seen[size_t(m.cell[size_t(y * m.w + x)])] = 1;
            }
        for (int a = 0; a < m.k; ++a)
            for (int b = a + 1; b < m.k; ++b)
                pairs[size_t(a * m.k + b)] += seen[size_t(a)] && seen[size_t(b)];
    }
    const auto most = std::max_element(pairs.begin(), pairs.end());
    const int at = int(most - pairs.begin());
    return {{at / m.k, at % m.k}, *most};
}

// A cluster that is the blend along the edge between two others (a soft or anti-aliased edge,
// a glow) and lies along that edge is no colour of the picture: its cells go to the cluster
// covering most of each after it.
void DropBlends(CellClusters &m, const std::vector<TLab> &centre) {
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int c = 0; c < m.k && !dropped; ++c) {
            const int cells = int(std::count(m.cell.begin(), m.cell.end(), c));
            if (m.gone[size_t(c)] || cells == 0)
                continue;
            const auto [ab, along] = PairAround(m, c);
            if (along * 2 < cells ||
                !Between(centre[size_t(c)], centre[size_t(ab.first)], centre[size_t(ab.second)]))
                continue;
            m.gone[size_t(c)] = 1;
            for (int i = 0; i < m.w * m.h; ++i)
                if (m.cell[size_t(i)] == c)
                    m.decide(i);
            dropped = true;
        }
    }
}

// A cell whose colour lies between those of two clusters around it (a glow ring sharing its
// colour with a cloud elsewhere) goes to the one of the two covering more of it; decided on
// the cells as they were, so a ring does not eat itself from one end.
void DropBlendCells(CellClusters &m, const std::vector<TLab> &centre) {
    std::vector<int> next = m.cell;
    for (int i = 0; i < m.w * m.h; ++i) {
        const int c = m.cell[size_t(i)];
        std::vector<int> around;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = i % m.w + dx, y = i / m.w + dy;
                if (x < 0 || y < 0 || x >= m.w || y >= m.h)
                    continue;
                const int v = m.cell[size_t(y * m.w + x)];
                if (v != c && std::find(around.begin(), around.end(), v) == around.end())
                    around.push_back(v);
            }
        double best = -1;
        for (size_t p = 0; p < around.size(); ++p)
            for (size_t q = p + 1; q < around.size(); ++q) {
                const int a = around[p], b = around[q];
                const double ca = m.cover[size_t(i * m.k + a)], cb = m.cover[size_t(i * m.k + b)];
                if (ca + cb > best &&
                    Between(centre[size_t(c)], centre[size_t(a)], centre[size_t(b)])) {
                    best = ca + cb;
                    next[size_t(i)] = ca >= cb ? a : b;
                }
            }
    }
    m.cell = std::move(next);
}

// Colours: the cluster covering most of each cell (blends along edges dropped when cleaning
// up), the background the cluster most of the border cells have, every other cluster the
// nearest game colour. `lab` gets the colour each value stands for (the background: the
// picture's own).
void Coloured(const TCellSamples &s, const TImageImportOptions &o, const TPalette &palette,
              std::vector<uint8_t> &out, std::array<TLab, 18> &lab) {
    const int colours = o.Colors, cleanup = o.Cleanup;
    const TClusters cl = ClusterColours(s, colours + 1);
    const int n = s.Width * s.Height, k = std::max<int>(1, int(cl.Centre.size()));
    CellClusters m{s.Width,
                   s.Height,
                   k,
                   std::vector<double>(size_t(n) * size_t(k), 0.0),
                   std::vector<int>(size_t(n), 0),
                   std::vector<char>(size_t(k), 0)};
    for (int i = 0; i < n; ++i) {
        for (uint32_t j = s.Start[size_t(i)]; j < s.Start[size_t(i) + 1]; ++j)
            m.cover[size_t(i * k + cl.OfBin[size_t(ColourBin(s.Rgb[j]))])] += s.Weight[j];
        m.decide(i);
    }
    if (cleanup > 0 && !cl.Centre.empty()) {
        DropBlends(m, cl.Centre);
        DropBlendCells(m, cl.Centre);
        CloseLineGaps(m.w, m.h, m.cell, [&](int i, int c) {
            return m.gone[size_t(c)] ? 0.0 : m.cover[size_t(i * k + c)];
        });
    }
    std::vector<int> border(size_t(k), 0);
    for (int i = 0; i < n; ++i)
        if (OnBorder(i, s.Width, s.Height))
            ++border[size_t(m.cell[size_t(i)])];
    const int background = int(std::max_element(border.begin(), border.end()) - border.begin());
    for (int c = 0; c <= 17; ++c)
        lab[size_t(c)] = PaletteLab(palette[c]);
    if (!cl.Centre.empty())
        lab[0] = cl.Centre[size_t(background)];
    std::vector<uint8_t> game(size_t(k), 0);
    bool taken[18] = {true}; // the empty cells' white
    for (int c = 0; c < int(cl.Centre.size()); ++c) {
        if (c == background)
            continue;
        int best = 0;
        for (int pass = o.ColourBlindSafe ? 0 : 1; pass < 2 && best == 0; ++pass)
            for (int g = 1; g <= 17; ++g) {
                if (pass == 0 && (taken[g] || ConfusableWithAny(g, taken)))
                    continue;
                if (best == 0 || Distance2(cl.Centre[size_t(c)], lab[size_t(g)]) <
                                     Distance2(cl.Centre[size_t(c)], lab[size_t(best)]))
                    best = g;
            }
        game[size_t(c)] = uint8_t(best);
        taken[best] = true;
    }
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = game[size_t(m.cell[size_t(i)])];
}

} // namespace

void FitSize(int w, int h, int boxWidth, int boxHeight, int &outWidth, int &outHeight) {
    if (int64_t(w) * boxHeight >= int64_t(h) * boxWidth) {
        outWidth = boxWidth;
        outHeight = int(std::lround(double(h) * boxWidth / w));
    } else {
        outHeight = boxHeight;
        outWidth = int(std::lround(double(w) * boxHeight / h));
    }
    outWidth = std::clamp(outWidth, 1, boxWidth);
    outHeight = std::clamp(outHeight, 1, boxHeight);
}

QString LoadImageFile(const QString &fileName, QImage &out) {
    const QFileInfo fi(fileName);
    if (!fi.exists())
        return QCoreApplication::translate("ImageImport", "Файл \"%1\" не найден.").arg(fileName);
    if (!fi.isFile())
        return QCoreApplication::translate("ImageImport", "\"%1\" - не обычный файл.")
            .arg(fileName);
    if (fi.size() > MaxImageBytes)
        return QCoreApplication::translate("ImageImport", "Файл \"%1\" больше 64 МБ.")
            .arg(fileName);
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    // A small file may claim a huge picture: the size is checked before anything is decoded.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxImagePixels)
        return QCoreApplication::translate("ImageImport",
                                           "Картинка \"%1\" слишком велика: %2x%3 точек.")
            .arg(fileName)
            .arg(size.width())
            .arg(size.height());
    QImageReader::setAllocationLimit(int(MaxImagePixels * 4 / (1 << 20)) + 1);
    QImage image = reader.read();
    if (image.isNull())
        return QCoreApplication::translate("ImageImport",
                                           "Не удается прочитать картинку \"%1\": %2")
            .arg(fileName, reader.errorString());
    out = std::move(image);
    return {};
}

QString ImageToPuzzle(const QImage &image, const TImageImportOptions &o, const TPalette &palette,
                      TImagePuzzle &out) {
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return QCoreApplication::translate("ImageImport", "Пустая картинка.");
    if (o.Width < 1 || o.Width > 100 || o.Height < 1 || o.Height > 100)
        return QCoreApplication::translate("ImageImport", "Размер %1x%2 вне пределов 1..100.")
            .arg(o.Width)
            .arg(o.Height);
    if (o.Colors < 1 || o.Colors > 17)
        return QCoreApplication::translate("ImageImport", "Число цветов должно быть от 1 до 17.");
    if (o.Cleanup < 0 || o.Cleanup > MaxCleanup)
        return QCoreApplication::translate("ImageImport", "Очистка должна быть от 0 до %1.")
            .arg(MaxCleanup);
    int w = o.Width, h = o.Height;
    if (o.KeepAspect)
        FitSize(image.width(), image.height(), o.Width, o.Height, w, h);
    const TCellSamples samples = SampleCells(image.convertToFormat(QImage::Format_ARGB32), w, h);
    out.Width = w;
    out.Height = h;
    std::array<TLab, 18> lab;
    if (o.Colors == 1) {
        BlackAndWhite(samples, o.Threshold, o.Cleanup, out.Picture);
        lab[0] = RgbToLab(qRgb(255, 255, 255));
        lab[1] = RgbToLab(qRgb(0, 0, 0));
    } else {
        Coloured(samples, o, palette, out.Picture, lab);
    }
    CleanUpPicture(w, h, out.Picture, o.Cleanup, lab);
    return {};
}
