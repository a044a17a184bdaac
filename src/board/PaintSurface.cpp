// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaintSurface.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>

int TPaintSurface::FontPixels(int size) {
    // The toolkit's MulDiv(size, 96, 72): rounded half away from zero.
    const int a = std::abs(size) * 96;
    return (a + 36) / 72;
}

// ---------------------------------------------------------------------------------------------
// Pixel digits

namespace {
// Rows of each digit, top first; bit 2 is the left column. "1" is two columns wide.
constexpr uint8_t DigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {1, 3, 1, 1, 1}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
int DigitColumns(int d) {
    return d == 1 ? 2 : 3;
}

// Calls cell(x, y) for every inked pixel of the digits, x from the left edge.
template <typename F> void ForDigitPixels(const QString &digits, F cell) {
    int left = 0;
    for (QChar ch : digits) {
        const int d = ch.unicode() - '0';
        if (d < 0 || d > 9)
            continue;
        const int cols = DigitColumns(d);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < cols; ++x)
                if (DigitRows[d][y] & (1 << (cols - 1 - x)))
                    cell(left + x, y);
        left += cols + 1;
    }
}
} // namespace

int TPaintSurface::PixelDigitsWidth(const QString &digits) {
    int w = 0;
    for (QChar ch : digits) {
        const int d = ch.unicode() - '0';
        if (d >= 0 && d <= 9)
            w += DigitColumns(d) + (w ? 1 : 0);
    }
    return w;
}

void TPaintSurface::PixelDigitsOut(int x, int y, const QString &digits) {
    const TSurfaceState keep = st;
    st.BrushStyle = TBrushStyle::Solid;
    st.BrushColor = st.FontColor;
    ForDigitPixels(digits,
                   [&](int px, int py) { FillRect(x + px, y + py, x + px + 1, y + py + 1); });
    st = keep;
}

// ---------------------------------------------------------------------------------------------
// QPainter

// One font at one size, with its metrics and what was drawn in it.
struct FontEntry {
    QFont font;
    // The same font for drawing on a high-density device: text small in pixels of the board
    // may be large enough in device pixels to be smoothed.
    QFont deviceFont;
    qreal deviceFontRatio = 0;
    bool smooth = true;
    int ascent = 0;
    int height = 0;
    QHash<QString, int> widths; // short texts (numbers) measured once
    QHash<QString, QRect> inks; // and their glyph boxes
    // and drawn once per colour: a ready picture is several times faster to put down than
    // text is to lay out and draw
    struct Drawn {
        TColor color;
        qreal dpr;
        QPoint offset; // of the picture from the character cell's top-left corner
        QImage img;
    };
    std::vector<Drawn> numbers[101];          // "0" .. "100", found without hashing
    QHash<QString, std::vector<Drawn>> drawn; // other short texts
};

namespace {

struct FontKey {
    QString name;
    int size;
    bool bold;
    bool operator==(const FontKey &o) const {
        return size == o.size && bold == o.bold && name == o.name;
    }
};
struct DiagonalEntry {
    int n;
    bool falling;
    TColor c;
    QImage img;
};

// What painting keeps between paints. Freed with the application object, before the fonts
// and pictures it holds would outlive the font database.
struct PaintCaches {
    std::vector<std::pair<FontKey, std::unique_ptr<FontEntry>>> fonts;
    FontEntry *last = nullptr;
    FontKey lastKey;
    std::vector<DiagonalEntry> diagonals;
    std::map<std::tuple<qint64, int, int>, QImage> scaled;
    QHash<QPair<QString, TColor>, QImage> pixelDigits;
    // The same pictures at a device pixel ratio above 1, for one ratio at a time.
    qreal hiDpr = 0;
    std::vector<std::pair<DiagonalEntry, qreal>> hiDiagonals;
    std::map<std::tuple<qint64, int, int>, QImage> hiScaled;
    QHash<QPair<QString, TColor>, QImage> hiPixelDigits;
};
std::unique_ptr<PaintCaches> cachesPtr;

void freeCaches() {
    cachesPtr.reset();
}

PaintCaches &caches() {
    if (!cachesPtr) {
        cachesPtr = std::make_unique<PaintCaches>();
        qAddPostRoutine(freeCaches);
    }
    return *cachesPtr;
}

// The caches of pictures at device pixel ratio dpr: another ratio (the window moved to
// another screen) starts them anew.
PaintCaches &hiCaches(qreal dpr) {
    PaintCaches &c = caches();
    if (c.hiDpr != dpr) {
        c.hiDpr = dpr;
        c.hiDiagonals.clear();
        c.hiScaled.clear();
        c.hiPixelDigits.clear();
    }
    return c;
}

// A picture of w x h board pixels at the device's resolution, transparent.
QImage deviceImage(int w, int h, qreal dpr) {
    QImage img(std::max(1, int(std::ceil(w * dpr))), std::max(1, int(std::ceil(h * dpr))),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    return img;
}

// Fonts by name, size and style, built once: making a QFont and its metrics per text is the
// slowest part of a paint otherwise.
FontEntry &fontFor(const TSurfaceState &st) {
    using Key = FontKey;
    auto &cache = caches().fonts;
    FontEntry *&last = caches().last;
    Key &lastKey = caches().lastKey;
    const Key key{st.FontName, st.FontSize, st.FontBold};
    if (last && lastKey == key)
        return *last;
    for (auto &e : cache)
        if (e.first == key) {
            last = e.second.get();
            lastKey = key;
            return *last;
        }
    auto entry = std::make_unique<FontEntry>();
    QFont f(st.FontName);
    f.setBold(st.FontBold);
    const int px = std::max(1, TPaintSurface::FontPixels(st.FontSize));
    // Small text smoothed turns into grey smears (clue numbers of small cells): below this
    // height the glyphs are drawn hinted and with full-ink pixels.
    constexpr int SmoothFromPixels = 14;
    entry->smooth = px >= SmoothFromPixels;
    if (px < SmoothFromPixels) {
        f.setStyleStrategy(QFont::NoAntialias);
        f.setHintingPreference(QFont::PreferFullHinting);
    } else {
        f.setStyleStrategy(QFont::PreferDefault);
    }
    int em = px;
    f.setPixelSize(em);
    if (st.FontSize < 0) {
        // A negative size is the whole character cell: shrink the em until the cell fits.
        QFontMetrics fm(f);
        if (fm.height() > px) {
            em = std::max(1, int(std::lround(double(px) * px / fm.height())));
            f.setPixelSize(em);
            for (QFontMetrics m(f); m.height() > px && em > 1; m = QFontMetrics(f))
                f.setPixelSize(--em);
        }
    }
    entry->font = f;
    QFontMetrics fm(f);
    entry->ascent = fm.ascent();
    entry->height = fm.height();
    cache.emplace_back(key, std::move(entry));
    last = cache.back().second.get();
    lastKey = key;
    return *last;
}

// The font to draw in on a device of ratio dpr (its sizes stay in board pixels).
const QFont &drawingFont(FontEntry &fe, qreal dpr) {
    if (dpr == 1 || fe.smooth)
        return fe.font;
    if (fe.deviceFontRatio != dpr) {
        fe.deviceFont = fe.font;
        if (QFontInfo(fe.font).pixelSize() * dpr >= 14) {
            fe.deviceFont.setStyleStrategy(QFont::PreferDefault);
            fe.deviceFont.setHintingPreference(QFont::PreferDefaultHinting);
        }
        fe.deviceFontRatio = dpr;
    }
    return fe.deviceFont;
}

int measure(FontEntry &fe, const QString &text) {
    if (text.size() <= 4) {
        auto it = fe.widths.constFind(text);
        if (it != fe.widths.constEnd())
            return *it;
        const int w = QFontMetrics(fe.font).horizontalAdvance(text);
        fe.widths.insert(text, w);
        return w;
    }
    return QFontMetrics(fe.font).horizontalAdvance(text);
}

} // namespace

TQPainterSurface::TQPainterSurface(QPainter &painter, const QRegion &clipRegion)
    : p(painter), clip(clipRegion) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    clipBounds = clip.boundingRect();
    clipSimple = clip.rectCount() <= 1;
    if (const QPaintEngine *e = p.paintEngine())
        vector = e->type() != QPaintEngine::Raster && e->type() != QPaintEngine::OpenGL &&
                 e->type() != QPaintEngine::OpenGL2;
    // The device the engine really draws on: a widget's backing store, or the picture a
    // widget is rendered into.
    if (!vector) {
        const QPaintEngine *e = p.paintEngine();
        const QPaintDevice *d = e && e->paintDevice() ? e->paintDevice() : p.device();
        if (d && d->devicePixelRatioF() > 1)
            dpr = d->devicePixelRatioF();
    }
    // Painting a whole board into a picture: solid fills go straight into its pixels, which
    // is several times faster than a painter call per cell.
    if (p.device() && p.device()->devType() == QInternal::Image && !p.hasClipping() &&
        p.deviceTransform().type() <= QTransform::TxTranslate) {
        auto *img = static_cast<QImage *>(p.device());
        const QTransform t = p.deviceTransform();
        const bool whole = t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy());
        if (whole && img->devicePixelRatio() == 1.0 &&
            (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_ARGB32 ||
             img->format() == QImage::Format_ARGB32_Premultiplied)) {
            fastBits = img->bits();
            fastStride = img->bytesPerLine();
            fastW = img->width();
            fastH = img->height();
            fastDx = int(t.dx());
            fastDy = int(t.dy());
        }
    }
}

bool TQPainterSurface::fastFill(int left, int top, int w, int h, TColor c) {
    // Large areas are faster through the painter's own fill.
    if (!fastBits || (c >> 24) == 0xFF || qint64(w) * h > 4096)
        return false;
    int l = std::max(0, left + fastDx), t = std::max(0, top + fastDy);
    const int r = std::min(fastW, left + fastDx + w), b = std::min(fastH, top + fastDy + h);
    if (r <= l || b <= t)
        return true;
    const uint32_t px = 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    for (int y = t; y < b; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(fastBits + qsizetype(y) * fastStride) + l;
        std::fill_n(row, r - l, px);
    }
    return true;
}

bool TQPainterSurface::IsVisible(int left, int top, int right, int bottom) const {
    if (clip.isEmpty())
        return true;
    const QRect r(left, top, right - left, bottom - top);
    if (!r.isValid())
        return false;
    if (clipSimple)
        return clipBounds.intersects(r);
    return clipBounds.intersects(r) && clip.intersects(r);
}

void TQPainterSurface::applyMode(TPenMode m) {
    // Pages know no raster operations; on white paper the inverting pen gives its own colour.
    if (vector)
        return;
    // Painter state changes are costly: set only what differs.
    const int mode = m == TPenMode::NotXor ? 1 : 0;
    if (mode == curMode)
        return;
    curMode = mode;
    p.setCompositionMode(mode ? QPainter::RasterOp_NotSourceXorDestination
                              : QPainter::CompositionMode_SourceOver);
}

const QImage &TQPainterSurface::diagonal(int n, bool falling, TColor c) {
    auto &cache = caches().diagonals;
    for (const DiagonalEntry &e : cache)
        if (e.n == n && e.falling == falling && e.c == c)
            return e.img;
    if (cache.size() >= 16)
        cache.erase(cache.begin());
    QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QRgb rgb = ToQColor(c).rgb();
    for (int i = 0; i < n; ++i)
        img.setPixel(i, falling ? i : n - 1 - i, rgb);
    cache.push_back({n, falling, c, img});
    return cache.back().img;
}

const QImage &TQPainterSurface::diagonal(int n, bool falling, TColor c, qreal dpr) {
    auto &cache = hiCaches(dpr).hiDiagonals;
    for (const auto &e : cache)
        if (e.first.n == n && e.first.falling == falling && e.first.c == c)
            return e.first.img;
    if (cache.size() >= 16)
        cache.erase(cache.begin());
    // The pixels of the diagonal at the device's resolution, as thick as a board pixel is
    // wide: a staircase of enlarged pixels otherwise.
    QImage img = deviceImage(n, n, dpr);
    const int d = img.width();
    const int thick = std::max(1, int(std::lround(dpr)));
    const QRgb rgb = ToQColor(c).rgb();
    for (int y = 0; y < d; ++y)
        for (int x = y; x < y + thick && x < d; ++x)
            img.setPixel(falling ? x : d - 1 - x, y, rgb);
    cache.push_back({{n, falling, c, img}, dpr});
    return cache.back().first.img;
}

void TQPainterSurface::applyPen(TColor c, int width) {
    if (penSet && c == curPenColor && width == curPenWidth)
        return;
    QPen pen(ToQColor(c));
    // A one-pixel line is a board pixel wide, however many device pixels that is.
    pen.setWidth(width <= 1 ? (dpr == 1 ? 0 : 1) : width);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    penSet = true;
    curPenColor = c;
    curPenWidth = width;
}

void TQPainterSurface::FillRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top || st.BrushStyle == TBrushStyle::Clear)
        return;
    applyMode(TPenMode::Copy); // fills always copy
    if (!fastFill(left, top, right - left, bottom - top, st.BrushColor))
        p.fillRect(left, top, right - left, bottom - top, ToQColor(st.BrushColor));
}

void TQPainterSurface::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    const int w = right - left, h = bottom - top;
    applyMode(st.PenMode);
    if (st.BrushStyle == TBrushStyle::Solid && st.BrushColor == st.PenColor &&
        st.PenMode == TPenMode::Copy) {
        if (!fastFill(left, top, w, h, st.BrushColor))
            p.fillRect(left, top, w, h, ToQColor(st.BrushColor));
        return;
    }
    if (st.BrushStyle == TBrushStyle::Solid && st.PenMode == TPenMode::Copy) {
        // Outline and inside as two fills.
        if (!fastFill(left, top, w, h, st.PenColor))
            p.fillRect(left, top, w, h, ToQColor(st.PenColor));
        if (w > 2 && h > 2 && !fastFill(left + 1, top + 1, w - 2, h - 2, st.BrushColor))
            p.fillRect(left + 1, top + 1, w - 2, h - 2, ToQColor(st.BrushColor));
        return;
    }
    if (st.BrushStyle == TBrushStyle::Solid && w > 2 && h > 2)
        p.fillRect(left + 1, top + 1, w - 2, h - 2, ToQColor(st.BrushColor));
    const QColor pen = ToQColor(st.PenColor);
    p.fillRect(left, top, w, 1, pen);
    if (h > 1)
        p.fillRect(left, bottom - 1, w, 1, pen);
    if (h > 2) {
        p.fillRect(left, top + 1, 1, h - 2, pen);
        if (w > 1)
            p.fillRect(right - 1, top + 1, 1, h - 2, pen);
    }
}

void TQPainterSurface::Line(int x1, int y1, int x2, int y2) {
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0)
        return;
    applyMode(st.PenMode);
    if (vector) {
        // The stroke through the centres of the pixels the screen would light, from the
        // first one's outer edge to the last one's: a cell's cross runs corner to corner.
        // A stroke, not a fill: a preview that shrinks a line below a pixel still draws it.
        const double ux = double(dx) / n, uy = double(dy) / n;
        QPen pen(ToQColor(st.PenColor));
        pen.setWidthF(std::max(1, st.PenWidth));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        penSet = false;
        p.drawLine(QPointF(x1 + 0.5 - 0.5 * ux, y1 + 0.5 - 0.5 * uy),
                   QPointF(x1 + 0.5 + (n - 0.5) * ux, y1 + 0.5 + (n - 0.5) * uy));
        return;
    }
    if (st.PenWidth <= 1 && (dx == 0 || dy == 0)) {
        // Straight lines are rectangles one pixel wide: exact and fast.
        const int l = dy == 0 ? (dx > 0 ? x1 : x2 + 1) : x1;
        const int t = dy == 0 ? y1 : (dy > 0 ? y1 : y2 + 1);
        const int w = dy == 0 ? n : 1, h = dy == 0 ? 1 : n;
        if (st.PenMode == TPenMode::Copy && fastFill(l, t, w, h, st.PenColor))
            return;
        p.fillRect(l, t, w, h, ToQColor(st.PenColor));
        return;
    }
    if (st.PenWidth <= 1 && st.PenMode == TPenMode::Copy && std::abs(dx) == std::abs(dy)) {
        // Diagonals (the crosses in cells) as small cached pictures: far cheaper than lines.
        const bool falling = (dx > 0) == (dy > 0);
        const int left = dx > 0 ? x1 : x1 - n + 1, top = dy > 0 ? y1 : y1 - n + 1;
        if (dpr == 1)
            p.drawImage(left, top, diagonal(n, falling, st.PenColor));
        else
            p.drawImage(QRect(left, top, n, n), diagonal(n, falling, st.PenColor, dpr));
        return;
    }
    // QPainter's aliased lines leave out the end point, as the toolkit's LineTo does.
    applyPen(st.PenColor, st.PenWidth);
    p.drawLine(x1, y1, x2, y2);
}

void TQPainterSurface::TextOut(int x, int y, const QString &text) {
    FontEntry &fe = fontFor(st);
    applyMode(TPenMode::Copy); // text always copies
    if (st.BrushStyle == TBrushStyle::Solid)
        p.fillRect(x, y, measure(fe, text), fe.height, ToQColor(st.BrushColor));
    if (curFont != &fe) {
        p.setFont(drawingFont(fe, dpr));
        curFont = &fe;
    }
    if (!vector && text.size() <= 4 && fe.height <= 64 && (st.FontColor >> 24) != 0xFF) {
        // Clue and line numbers: thousands per paint.
        int n = 0;
        bool number = !text.isEmpty() && text.size() <= 3 &&
                      (text.size() == 1 || text[0] != QLatin1Char('0'));
        for (QChar ch : text) {
            number = number && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
            n = n * 10 + (ch.unicode() - '0');
        }
        std::vector<FontEntry::Drawn> &colours =
            number && n <= 100 ? fe.numbers[n] : fe.drawn[text];
        const FontEntry::Drawn *d = nullptr;
        for (const auto &e : colours)
            if (e.color == st.FontColor && e.dpr == dpr) {
                d = &e;
                break;
            }
        if (!d) {
            const QFontMetrics fm(fe.font);
            const QRect r = fm.boundingRect(text)
                                .united(QRect(0, -fe.ascent, fm.horizontalAdvance(text), fe.height))
                                .adjusted(-1, -1, 1, 1);
            QImage img;
            if (dpr == 1) {
                img = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
                img.fill(Qt::transparent);
            } else {
                img = deviceImage(r.width(), r.height(), dpr);
            }
            QPainter ip(&img);
            ip.setFont(drawingFont(fe, dpr));
            ip.setPen(ToQColor(st.FontColor));
            ip.drawText(-r.left(), -r.top(), text);
            ip.end();
            colours.push_back({st.FontColor, dpr, QPoint(r.left(), r.top() + fe.ascent), img});
            d = &colours.back();
        }
        p.drawImage(x + d->offset.x(), y + d->offset.y(), d->img);
        return;
    }
    applyPen(st.FontColor, 1);
    p.drawText(x, y + fe.ascent, text);
}

void TQPainterSurface::PixelDigitsOut(int x, int y, const QString &digits) {
    if (dpr != 1) {
        // Each pixel of the pattern a block of device pixels, filled whole.
        auto &cache = hiCaches(dpr).hiPixelDigits;
        const auto key = qMakePair(digits, st.FontColor);
        auto it = cache.constFind(key);
        if (it == cache.constEnd()) {
            if (cache.size() >= 1024)
                cache.clear();
            QImage img = deviceImage(PixelDigitsWidth(digits), PixelDigitsHeight, dpr);
            const QColor ink = ToQColor(st.FontColor).toRgb();
            QPainter ip(&img);
            ForDigitPixels(digits, [&](int px, int py) { ip.fillRect(px, py, 1, 1, ink); });
            ip.end();
            it = cache.insert(key, img);
        }
        applyMode(TPenMode::Copy);
        p.drawImage(QRect(x, y, std::max(1, PixelDigitsWidth(digits)), PixelDigitsHeight), *it);
        return;
    }
    // Thousands per paint: each number in each colour is made into a picture once.
    auto &cache = caches().pixelDigits;
    const auto key = qMakePair(digits, st.FontColor);
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        if (cache.size() >= 1024)
            cache.clear();
        QImage img(std::max(1, PixelDigitsWidth(digits)), PixelDigitsHeight,
                   QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        const QRgb rgb = ToQColor(st.FontColor).rgb();
        ForDigitPixels(digits, [&](int px, int py) { img.setPixel(px, py, rgb); });
        it = cache.insert(key, img);
    }
    applyMode(TPenMode::Copy);
    p.drawImage(x, y, *it);
}

int TQPainterSurface::TextWidth(const QString &text) {
    return measure(fontFor(st), text);
}

std::pair<int, int> TQPainterSurface::TextInk(const QString &text) {
    FontEntry &fe = fontFor(st);
    const QRect ink = QFontMetrics(fe.font).boundingRect(text);
    return {std::min(0, ink.left()), std::max(measure(fe, text), ink.right() + 1)};
}

QRect TQPainterSurface::TextInkRect(const QString &text) {
    FontEntry &fe = fontFor(st);
    if (text.size() <= 4) {
        auto it = fe.inks.constFind(text);
        if (it != fe.inks.constEnd())
            return *it;
    }
    QRect ink = QFontMetrics(fe.font).tightBoundingRect(text);
    if (ink.isEmpty())
        ink = QRect(0, -fe.ascent, measure(fe, text), fe.height);
    ink.translate(0, fe.ascent);
    if (text.size() <= 4)
        fe.inks.insert(text, ink);
    return ink;
}

int TQPainterSurface::TextHeight(const QString &text) {
    (void)text;
    return fontFor(st).height;
}

void TQPainterSurface::StretchDraw(int left, int top, int right, int bottom,
                                   const QImage &picture) {
    if (picture.isNull() || right <= left || bottom <= top)
        return;
    // Pictures are copied as they are, whatever mode the last strike mark left the pen in.
    applyMode(TPenMode::Copy);
    const int w = right - left, h = bottom - top;
    if (vector || qint64(w) * h > 96 * 96) {
        if (dpr != 1) {
            // Enlarged to the device's pixels, the theme's pictures are smoothed.
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRect(left, top, w, h), picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            return;
        }
        p.drawImage(QRect(left, top, w, h), picture);
        return;
    }
    if (dpr != 1) {
        auto &scaled = hiCaches(dpr).hiScaled;
        const auto key = std::make_tuple(picture.cacheKey(), w, h);
        auto it = scaled.find(key);
        if (it == scaled.end()) {
            if (scaled.size() >= 256)
                scaled.clear();
            QImage img = picture.scaled(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            img.setDevicePixelRatio(dpr);
            it = scaled.emplace(key, img).first;
        }
        p.drawImage(QRect(left, top, w, h), it->second);
        return;
    }
    // Cells and clue boxes: the same few pictures at one size, thousands of times a paint.
    auto &scaled = caches().scaled;
    const auto key = std::make_tuple(picture.cacheKey(), w, h);
    auto it = scaled.find(key);
    if (it == scaled.end()) {
        if (scaled.size() >= 256)
            scaled.clear();
        it =
            scaled.emplace(key, picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation))
                .first;
    }
    p.drawImage(left, top, it->second);
}

// ---------------------------------------------------------------------------------------------
// Recording

void TRecordingSurface::FillRect(int left, int top, int right, int bottom) {
    ops.push_back({Kind::FillRect, left, top, right, bottom, {}, 0, st});
}

void TRecordingSurface::Rectangle(int left, int top, int right, int bottom) {
    ops.push_back({Kind::Rectangle, left, top, right, bottom, {}, 0, st});
}

void TRecordingSurface::Line(int x1, int y1, int x2, int y2) {
    ops.push_back({Kind::Line, x1, y1, x2, y2, {}, 0, st});
}

void TRecordingSurface::TextOut(int x, int y, const QString &text) {
    ops.push_back({Kind::TextOut, x, y, x + TextWidth(text), y + TextHeight(text), text, 0, st});
}

int TRecordingSurface::TextWidth(const QString &text) {
    return int(text.size()) * CharWidth(st.FontSize);
}

int TRecordingSurface::TextHeight(const QString &text) {
    (void)text;
    return CharHeight(st.FontSize);
}

QRect TRecordingSurface::TextInkRect(const QString &text) {
    const int h = CharHeight(st.FontSize);
    return QRect(0, h / 4, TextWidth(text), h - h / 4);
}

void TRecordingSurface::StretchDraw(int left, int top, int right, int bottom,
                                    const QImage &picture) {
    if (picture.isNull())
        return;
    ops.push_back({Kind::StretchDraw, left, top, right, bottom, {}, picture.cacheKey(), st});
}
