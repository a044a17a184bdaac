#include "PaintSurface.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

QColor ToQColor(TColor c)
{
    if ((c >> 24) == 0xFF) {
        // System colours by their index in the low byte; the board uses only button face.
        const QPalette pal = QGuiApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x10: return pal.color(QPalette::Dark);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x14: return pal.color(QPalette::Light);
        default: return pal.color(QPalette::Button);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int TPaintSurface::FontPixels(int size)
{
    // The toolkit's MulDiv(size, 96, 72): rounded half away from zero.
    const int a = std::abs(size) * 96;
    return (a + 36) / 72;
}

// ---------------------------------------------------------------------------------------------
// QPainter

namespace {

struct FontEntry {
    QFont font;
    int ascent = 0;
    int height = 0;
    QHash<QString, int> widths;  // short texts (numbers) measured once
};

// Fonts by name, size and style, built once: making a QFont and its metrics per text is the
// slowest part of a paint otherwise.
FontEntry &fontFor(const TSurfaceState &st)
{
    struct Key {
        QString name;
        int size;
        bool bold;
        bool operator==(const Key &o) const { return size == o.size && bold == o.bold && name == o.name; }
    };
    static std::vector<std::pair<Key, std::unique_ptr<FontEntry>>> cache;
    static FontEntry *last = nullptr;
    static Key lastKey;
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
    f.setStyleStrategy(QFont::PreferDefault);
    const int px = std::max(1, TPaintSurface::FontPixels(st.FontSize));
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

int measure(FontEntry &fe, const QString &text)
{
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
    : p(painter), clip(clipRegion)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    clipBounds = clip.boundingRect();
    clipSimple = clip.rectCount() <= 1;
}

bool TQPainterSurface::IsVisible(int left, int top, int right, int bottom) const
{
    if (clip.isEmpty())
        return true;
    const QRect r(left, top, right - left, bottom - top);
    if (!r.isValid())
        return false;
    if (clipSimple)
        return clipBounds.intersects(r);
    return clipBounds.intersects(r) && clip.intersects(r);
}

void TQPainterSurface::applyMode()
{
    p.setCompositionMode(st.PenMode == TPenMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                        : QPainter::CompositionMode_SourceOver);
}

void TQPainterSurface::FillRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top || st.BrushStyle == TBrushStyle::Clear)
        return;
    p.fillRect(left, top, right - left, bottom - top, ToQColor(st.BrushColor));
}

void TQPainterSurface::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const int w = right - left, h = bottom - top;
    if (st.BrushStyle == TBrushStyle::Solid && st.BrushColor == st.PenColor && st.PenMode == TPenMode::Copy) {
        p.fillRect(left, top, w, h, ToQColor(st.BrushColor));
        return;
    }
    applyMode();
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
    if (st.PenMode != TPenMode::Copy)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQPainterSurface::Line(int x1, int y1, int x2, int y2)
{
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0)
        return;
    const QColor c = ToQColor(st.PenColor);
    if (st.PenWidth <= 1 && (dx == 0 || dy == 0)) {
        // Straight lines are rectangles one pixel wide: exact and fast.
        if (st.PenMode != TPenMode::Copy)
            applyMode();
        if (dy == 0)
            p.fillRect(dx > 0 ? x1 : x2 + 1, y1, n, 1, c);
        else
            p.fillRect(x1, dy > 0 ? y1 : y2 + 1, 1, n, c);
        if (st.PenMode != TPenMode::Copy)
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    // QPainter's aliased lines leave out the end point, as the toolkit's LineTo does.
    applyMode();
    QPen pen(c);
    pen.setWidth(st.PenWidth <= 1 ? 0 : st.PenWidth);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(x1, y1, x2, y2);
    if (st.PenMode != TPenMode::Copy)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TQPainterSurface::TextOut(int x, int y, const QString &text)
{
    FontEntry &fe = fontFor(st);
    if (st.BrushStyle == TBrushStyle::Solid)
        p.fillRect(x, y, measure(fe, text), fe.height, ToQColor(st.BrushColor));
    p.setFont(fe.font);
    p.setPen(ToQColor(st.FontColor));
    p.drawText(x, y + fe.ascent, text);
}

int TQPainterSurface::TextWidth(const QString &text)
{
    return measure(fontFor(st), text);
}

int TQPainterSurface::TextHeight(const QString &text)
{
    (void)text;
    return fontFor(st).height;
}

void TQPainterSurface::StretchDraw(int left, int top, int right, int bottom, const QImage &picture)
{
    if (picture.isNull() || right <= left || bottom <= top)
        return;
    p.drawImage(QRect(left, top, right - left, bottom - top), picture);
}

// ---------------------------------------------------------------------------------------------
// Recording

void TRecordingSurface::FillRect(int left, int top, int right, int bottom)
{
    ops.push_back({Kind::FillRect, left, top, right, bottom, {}, 0, st});
}

void TRecordingSurface::Rectangle(int left, int top, int right, int bottom)
{
    ops.push_back({Kind::Rectangle, left, top, right, bottom, {}, 0, st});
}

void TRecordingSurface::Line(int x1, int y1, int x2, int y2)
{
    ops.push_back({Kind::Line, x1, y1, x2, y2, {}, 0, st});
}

void TRecordingSurface::TextOut(int x, int y, const QString &text)
{
    ops.push_back({Kind::TextOut, x, y, x + TextWidth(text), y + TextHeight(text), text, 0, st});
}

int TRecordingSurface::TextWidth(const QString &text)
{
    return int(text.size()) * CharWidth(st.FontSize);
}

int TRecordingSurface::TextHeight(const QString &text)
{
    (void)text;
    return CharHeight(st.FontSize);
}

void TRecordingSurface::StretchDraw(int left, int top, int right, int bottom, const QImage &picture)
{
    if (picture.isNull())
        return;
    ops.push_back({Kind::StretchDraw, left, top, right, bottom, {}, picture.cacheKey(), st});
}
