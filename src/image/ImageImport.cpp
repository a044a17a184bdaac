#include "ImageImport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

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

// Black and white: a cell is filled when most of its area is darker than the threshold, or
// lighter when most of the border is dark.
void BlackAndWhite(const TCellSamples &s, int threshold, std::vector<uint8_t> &out) {
    const double t = std::clamp(threshold, 0, 255) * 100.0 / 255.0;
    const int n = s.Width * s.Height;
    std::vector<uint8_t> dark(size_t(n), 0);
    int darkBorder = 0, borderCells = 0;
    for (int i = 0; i < n; ++i) {
        double share = 0;
        for (uint32_t j = s.Start[size_t(i)]; j < s.Start[size_t(i) + 1]; ++j)
            if (RgbToLab(s.Rgb[j]).L < t)
                share += s.Weight[j];
        dark[size_t(i)] = share > 0.5;
        if (OnBorder(i, s.Width, s.Height)) {
            ++borderCells;
            darkBorder += dark[size_t(i)];
        }
    }
    const bool inverted = darkBorder * 2 > borderCells;
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = uint8_t(bool(dark[size_t(i)]) != inverted ? 1 : 0);
}

// Colours: the cluster covering most of each cell, the background the cluster most of the
// border cells have, every other cluster the nearest game colour. `lab` gets the colour each
// value stands for (the background: the picture's own).
void Coloured(const TCellSamples &s, int colours, const TPalette &palette,
              std::vector<uint8_t> &out, std::array<TLab, 18> &lab) {
    const TClusters cl = ClusterColours(s, colours + 1);
    const int n = s.Width * s.Height, k = std::max<int>(1, int(cl.Centre.size()));
    std::vector<int> cell(size_t(n), 0);
    std::vector<int> border(size_t(k), 0);
    std::vector<double> cover(static_cast<size_t>(k));
    for (int i = 0; i < n; ++i) {
        std::fill(cover.begin(), cover.end(), 0.0);
        for (uint32_t j = s.Start[size_t(i)]; j < s.Start[size_t(i) + 1]; ++j)
            cover[size_t(cl.OfBin[size_t(ColourBin(s.Rgb[j]))])] += s.Weight[j];
        cell[size_t(i)] = int(std::max_element(cover.begin(), cover.end()) - cover.begin());
        if (OnBorder(i, s.Width, s.Height))
            ++border[size_t(cell[size_t(i)])];
    }
    const int background = int(std::max_element(border.begin(), border.end()) - border.begin());
    for (int c = 0; c <= 17; ++c)
        lab[size_t(c)] = PaletteLab(palette[c]);
    if (!cl.Centre.empty())
        lab[0] = cl.Centre[size_t(background)];
    std::vector<uint8_t> game(size_t(k), 0);
    for (int c = 0; c < int(cl.Centre.size()); ++c) {
        if (c == background)
            continue;
        int best = 1;
        for (int g = 2; g <= 17; ++g)
            if (Distance2(cl.Centre[size_t(c)], lab[size_t(g)]) <
                Distance2(cl.Centre[size_t(c)], lab[size_t(best)]))
                best = g;
        game[size_t(c)] = uint8_t(best);
    }
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        out[size_t(i)] = game[size_t(cell[size_t(i)])];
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
        BlackAndWhite(samples, o.Threshold, out.Picture);
        lab[0] = RgbToLab(qRgb(255, 255, 255));
        lab[1] = RgbToLab(qRgb(0, 0, 0));
    } else {
        Coloured(samples, o.Colors, palette, out.Picture, lab);
    }
    CleanUpPicture(w, h, out.Picture, o.Cleanup, lab);
    return {};
}
