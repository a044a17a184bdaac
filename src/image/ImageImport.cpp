#include "ImageImport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace {

struct Lab {
    double L = 0, a = 0, b = 0;
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB 0..255 to CIELAB under D65.
Lab ToLab(double r, double g, double b) {
    const double R = Linear(r / 255), G = Linear(g / 255), B = Linear(b / 255);
    const double X = (0.4124564 * R + 0.3575761 * G + 0.1804375 * B) / 0.95047;
    const double Y = 0.2126729 * R + 0.7151522 * G + 0.0721750 * B;
    const double Z = (0.0193339 * R + 0.1191920 * G + 0.9503041 * B) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    const double fx = f(X), fy = f(Y), fz = f(Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Distance2(const Lab &p, const Lab &q) {
    return (p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

// Palette entries are stored $00BBGGRR.
Lab PaletteLab(uint32_t c) {
    return ToLab(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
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
    int w = o.Width, h = o.Height;
    if (o.KeepAspect)
        FitSize(image.width(), image.height(), o.Width, o.Height, w, h);
    // Transparent parts count as white, the colour of an empty cell.
    QImage src = image.convertToFormat(QImage::Format_ARGB32);

    // Each cell: the mean colour of the pixels it covers (a cell narrower than a pixel takes
    // the pixel under its centre).
    std::vector<Lab> cell(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const int y0 = int(int64_t(y) * src.height() / h);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * src.height() / h));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(int64_t(x) * src.width() / w);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * src.width() / w));
            double r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
                for (int sx = x0; sx < x1; ++sx) {
                    const QRgb p = line[sx];
                    const double a = qAlpha(p) / 255.0;
                    r += qRed(p) * a + 255 * (1 - a);
                    g += qGreen(p) * a + 255 * (1 - a);
                    b += qBlue(p) * a + 255 * (1 - a);
                }
            }
            const double n = double(y1 - y0) * double(x1 - x0);
            cell[size_t(y) * w + x] = ToLab(r / n, g / n, b / n);
        }
    }
    auto border = [&](int i) {
        const int x = i % w, y = i / w;
        return x == 0 || y == 0 || x == w - 1 || y == h - 1;
    };

    out.Width = w;
    out.Height = h;
    out.Picture.assign(size_t(w) * h, 0);
    if (o.Colors == 1) {
        // Lightness on the 0..255 scale of the threshold.
        const double t = std::clamp(o.Threshold, 0, 255) * 100.0 / 255.0;
        int darkBorder = 0, borderCells = 0;
        for (int i = 0; i < w * h; ++i)
            if (border(i)) {
                ++borderCells;
                darkBorder += cell[size_t(i)].L < t;
            }
        const bool inverted = darkBorder * 2 > borderCells;
        for (int i = 0; i < w * h; ++i)
            out.Picture[size_t(i)] = uint8_t((cell[size_t(i)].L < t) != inverted ? 1 : 0);
        return {};
    }

    // Nearest game colour of every cell; entry 0 (white) takes part, as the empty cell's colour.
    std::array<Lab, 18> pal;
    for (int c = 0; c <= 17; ++c)
        pal[size_t(c)] = PaletteLab(palette[c]);
    std::array<bool, 18> allowed;
    allowed.fill(true);
    auto nearest = [&](const Lab &p) {
        int best = 0;
        for (int c = 1; c <= 17; ++c)
            if (allowed[size_t(c)] &&
                Distance2(p, pal[size_t(c)]) < Distance2(p, pal[size_t(best)]))
                best = c;
        return best;
    };
    std::vector<int> q(size_t(w) * h);
    for (size_t i = 0; i < q.size(); ++i)
        q[i] = nearest(cell[i]);
    // The background: the colour most of the border has.
    std::array<int, 18> borderCount{};
    for (int i = 0; i < w * h; ++i)
        if (border(i))
            ++borderCount[size_t(q[size_t(i)])];
    const int background =
        int(std::max_element(borderCount.begin(), borderCount.end()) - borderCount.begin());
    // Fewer colours: the rarest one gives its cells to the nearest of those left, until N are
    // left. The background colour and white both mean an empty cell.
    for (;;) {
        std::array<int, 18> count{};
        for (int v : q)
            ++count[size_t(v)];
        int used = 0, rarest = -1;
        for (int c = 1; c <= 17; ++c)
            if (c != background && count[size_t(c)] > 0) {
                ++used;
                if (rarest < 0 || count[size_t(c)] < count[size_t(rarest)])
                    rarest = c;
            }
        if (used <= o.Colors)
            break;
        allowed.fill(false);
        allowed[0] = true;
        for (int c = 1; c <= 17; ++c)
            allowed[size_t(c)] = c != rarest && (count[size_t(c)] > 0 || c == background);
        for (size_t i = 0; i < q.size(); ++i)
            if (q[i] == rarest)
                q[i] = nearest(cell[i]);
    }
    for (size_t i = 0; i < q.size(); ++i)
        out.Picture[i] = uint8_t(q[i] == background ? 0 : q[i]);
    return {};
}
