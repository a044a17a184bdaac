// SPDX-License-Identifier: GPL-3.0-or-later
// What only the screen shows over the board: the crosshair over the row and column under the
// pointer, the clue bands pinned at the view's edges and the run counter of a drag. Pages,
// pictures and the clipboard never get them: they are drawn from the widget's paint alone.

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QMoveEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include "CrossPole.h"

#include "BoardLook.h"
#include "PaintSurface.h"

// --- view and pinned bands ----------------------------------------------------------------

QRect TCrossPole::ViewRect() const {
    const QAbstractScrollArea *area = ScrollArea();
    if (!area)
        return QRect();
    const QWidget *vp = area->viewport();
    return QRect(mapFrom(vp, QPoint(0, 0)), vp->size()) & rect();
}

QPoint TCrossPole::PinShift() const {
    if (!FPlayOptions.PinnedClues || !FLaidOut || FDirect)
        return QPoint();
    const QRect view = ViewRect();
    if (view.isEmpty())
        return QPoint();
    const TCrossLayout &l = Layout();
    if (l.WidthCr == 0 || l.HeightCr == 0)
        return QPoint();
    const int bandW = l.LeftBandWidth(), bandH = l.TopBandHeight();
    // A band that would take more than half of the view stays where it is: pinned, it would
    // leave too little of the grid to play on.
    // Only a view scrolled into the control moves them: a board whose outer line falls just
    // outside an unscrolled control is laid out that way.
    int dx = 0, dy = 0;
    if (bandW * 2 <= view.width() && view.left() > std::max(0, l.OffsetX))
        dx = std::min(view.left() - l.OffsetX, std::max(0, l.BoardWidth() - bandW));
    if (bandH * 2 <= view.height() && view.top() > std::max(0, l.OffsetY))
        dy = std::min(view.top() - l.OffsetY, std::max(0, l.BoardHeight() - bandH));
    return QPoint(dx, dy);
}

QRegion TCrossPole::PinnedRegion(QPoint shift) const {
    const TCrossLayout &l = Layout();
    const int bandW = l.LeftBandWidth(), bandH = l.TopBandHeight();
    QRegion r;
    if (shift.x() > 0)
        r += QRect(l.OffsetX + shift.x(), l.OffsetY, bandW, l.BoardHeight());
    if (shift.y() > 0)
        r += QRect(l.OffsetX, l.OffsetY + shift.y(), l.BoardWidth(), bandH);
    return r;
}

void TCrossPole::ShowBandRect(const QRect &r) {
    ShowRect(r, false);
    const QPoint sh = PinShift();
    if (sh.x() > 0)
        ShowRect(r.translated(sh.x(), 0), false);
    if (sh.y() > 0)
        ShowRect(r.translated(0, sh.y()), false);
    if (sh.x() > 0 && sh.y() > 0)
        ShowRect(r.translated(sh), false);
}

TCrossLayout TCrossPole::HitLayout(int X, int Y) const {
    TCrossLayout l = Layout();
    const QPoint sh = PinShift();
    if (sh.isNull())
        return l;
    const int bandW = l.LeftBandWidth(), bandH = l.TopBandHeight();
    const int left = l.OffsetX + sh.x(), top = l.OffsetY + sh.y();
    const bool inLeft = sh.x() > 0 && X >= left && X < left + bandW;
    const bool inTop = sh.y() > 0 && Y >= top && Y < top + bandH;
    if (inLeft)
        l.OffsetX = left;
    if (inTop)
        l.OffsetY = top;
    return l;
}

void TCrossPole::moveEvent(QMoveEvent *e) {
    QWidget::moveEvent(e);
    // Scrolling copies the pixels on screen: the bands pinned before move with the grid and
    // must be painted over, and the bands are drawn anew at the view's edges.
    // Scrolling moves the grid under a pointer that stays where it is.
    if (FPlayOptions.Crosshair && !Readonly() && underMouse()) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        const QRect board(Layout().OffsetX, Layout().OffsetY, BoardWidth(), BoardHeight());
        SetCrosshairCell(board.contains(at) ? CellAtPoint(at.x(), at.y()) : QPoint(-1, -1));
    }
    // A band moves with the grid along its own length: a scroll down leaves the left band's
    // pixels right where Qt moved them, and only the band pinned across the scroll (where it
    // stood and where it stands now) is painted again.
    const QPoint sh = PinShift();
    QRegion stale;
    if (sh.x() != FPinShown.x())
        stale += PinnedRegion(QPoint(FPinShown.x(), 0)) + PinnedRegion(QPoint(sh.x(), 0));
    if (sh.y() != FPinShown.y())
        stale += PinnedRegion(QPoint(0, FPinShown.y())) + PinnedRegion(QPoint(0, sh.y()));
    for (const QRect &r : stale)
        ShowRect(r, false);
    FPinShown = sh;
}

// --- crosshair ----------------------------------------------------------------------------

QRegion TCrossPole::CrosshairRegion(QPoint cell) const {
    const TCrossLayout &l = Layout();
    QRegion r;
    if (cell.y() >= 1 && cell.y() <= l.HeightCr)
        r += l.RowStrip(cell.y());
    if (cell.x() >= 1 && cell.x() <= l.WidthCr)
        r += l.ColumnStrip(cell.x());
    return r;
}

void TCrossPole::SetCrosshairCell(QPoint cell) {
    if (cell.x() <= 0 && cell.y() <= 0)
        cell = QPoint(-1, -1);
    if (cell == FCrosshair)
        return;
    const QPoint from = FCrosshair;
    FCrosshair = cell;
    if (!FPlayOptions.Crosshair)
        return;
    // Only what changes is painted again: a move along a row keeps the row's strip but for
    // the two cells where it crosses the columns (tinted twice there).
    auto crossing = [this](QPoint c) {
        return c.x() >= 1 && c.y() >= 1 && c.x() <= Layout().WidthCr && c.y() <= Layout().HeightCr
                   ? QRegion(CellRect(c.x(), c.y()))
                   : QRegion();
    };
    const QRegion changed =
        CrosshairRegion(from).xored(CrosshairRegion(cell)) + crossing(from) + crossing(cell);
    for (const QRect &r : changed)
        ShowRect(r, false);
}

void TCrossPole::PaintCrosshair(QPainter &p, const QRect &within) {
    PaintLineHint(p, within);
    if (!FPlayOptions.Crosshair || FCrosshair.x() < 0)
        return;
    const TCrossLayout &l = Layout();
    // Blue on light boards, pale yellow on dark ones; translucent, so the marks and numbers
    // under it stay as they are and the crossing cell, tinted twice, stands out.
    const QColor back = ToQColor(FColorBack);
    QColor tint = back.lightness() >= 96 ? QColor(0, 100, 255, 64) : QColor(255, 240, 150, 72);
    if (FHighContrast) {
        tint = ToQColor(HighContrastCursor);
        tint.setAlpha(110);
    }
    const QRect row = l.RowStrip(FCrosshair.y()), col = l.ColumnStrip(FCrosshair.x());
    // Only what is being painted, and in bands of a few lines: Qt hands a tall translucent
    // fill to its thread pool, whose start costs far more than blending a thin strip.
    auto tintRect = [&](const QRect &r) {
        const QRect t = r & within;
        for (int y = t.top(); y <= t.bottom(); y += 32)
            p.fillRect(QRect(t.left(), y, t.width(), std::min(32, t.bottom() + 1 - y)), tint);
    };
    if (FCrosshair.y() >= 1 && FCrosshair.y() <= l.HeightCr)
        tintRect(row);
    if (FCrosshair.x() >= 1 && FCrosshair.x() <= l.WidthCr)
        tintRect(col);
}

// --- the line of a move hint -------------------------------------------------------------

QRegion TCrossPole::LineHintRegion() const {
    if (FLineHint.x() == AreaRowClues)
        return CrosshairRegion(QPoint(0, FLineHint.y()));
    if (FLineHint.x() == AreaColumnClues)
        return CrosshairRegion(QPoint(FLineHint.y(), 0));
    return {};
}

void TCrossPole::SetLineHint(int area, int line) {
    const QPoint hint =
        area == AreaRowClues || area == AreaColumnClues ? QPoint(area, line) : QPoint(0, 0);
    if (hint == FLineHint)
        return;
    const QRegion old = LineHintRegion();
    FLineHint = hint;
    for (const QRect &r : old + LineHintRegion())
        ShowRect(r, false);
}

void TCrossPole::PaintLineHint(QPainter &p, const QRect &within) {
    const QRegion strip = LineHintRegion();
    if (strip.isEmpty())
        return;
    const TCrossLayout &l = Layout();
    // Green, unlike the crosshair's blue and the flashes' red; stronger on dark boards. The
    // grid's part of the line gets a frame as well, so it is found at a glance on a big board.
    const bool light = ToQColor(FColorBack).lightness() >= 96;
    const QColor tint = light ? QColor(0, 170, 60, 72) : QColor(120, 255, 140, 80);
    const QColor frame = light ? QColor(0, 130, 40) : QColor(150, 255, 160);
    const QRect r = strip.boundingRect();
    const QRect t = r & within;
    for (int y = t.top(); y <= t.bottom(); y += 32)
        p.fillRect(QRect(t.left(), y, t.width(), std::min(32, t.bottom() + 1 - y)), tint);
    const QRect first = CellRect(FLineHint.x() == AreaColumnClues ? FLineHint.y() : 1,
                                 FLineHint.x() == AreaRowClues ? FLineHint.y() : 1);
    const QRect last = CellRect(FLineHint.x() == AreaColumnClues ? FLineHint.y() : l.WidthCr,
                                FLineHint.x() == AreaRowClues ? FLineHint.y() : l.HeightCr);
    const QRect grid = (first | last) & r;
    if (grid.width() >= 3 && grid.height() >= 3) {
        const int w = std::max(1, l.CellSize / 10);
        p.save();
        p.setClipRect(within, Qt::IntersectClip);
        p.fillRect(QRect(grid.left(), grid.top(), grid.width(), w), frame);
        p.fillRect(QRect(grid.left(), grid.bottom() + 1 - w, grid.width(), w), frame);
        p.fillRect(QRect(grid.left(), grid.top(), w, grid.height()), frame);
        p.fillRect(QRect(grid.right() + 1 - w, grid.top(), w, grid.height()), frame);
        p.restore();
    }
}

void TCrossPole::leaveEvent(QEvent *e) {
    QWidget::leaveEvent(e);
    SetCrosshairCell(QPoint(-1, -1));
}

// --- run counter --------------------------------------------------------------------------

void TCrossPole::StartDrag() {
    FDragFirst = QPoint(0, 0);
    FDragRow = FDragCol = true;
    FDragCells = 0;
    std::memset(FDragSeen, 0, sizeof FDragSeen);
    HideRunCounter();
}

void TCrossPole::NoteDragCell(QPoint c) {
    if (!CellOnGrid(c) || c.x() > 100 || c.y() > 100)
        return;
    uint8_t &seen = FDragSeen[c.x() - 1][c.y() - 1];
    if (seen)
        return;
    seen = 1;
    ++FDragCells;
    if (FDragFirst.isNull()) {
        FDragFirst = c;
        return;
    }
    if (c.y() != FDragFirst.y())
        FDragRow = false;
    if (c.x() != FDragFirst.x())
        FDragCol = false;
}

void TCrossPole::UpdateRunCounter() {
    const QPoint c = CellAtPoint(FPointer.x(), FPointer.y());
    if (!FPlayOptions.RunCounter || FGesture == Gesture::Idle || FDirect || FDragCells < 2 ||
        !CellOnGrid(c)) {
        HideRunCounter();
        return;
    }
    // Along one line the run is every cell of the drag's mark joined to the pointer's cell,
    // with the marks that were there before: the number to hold against the clue.
    auto runAlong = [&](int dx, int dy) {
        int n = 1;
        for (int s : {-1, 1})
            for (int x = c.x() + s * dx, y = c.y() + s * dy;
                 x >= 1 && y >= 1 && x <= WidthCr() && y <= HeightCr() &&
                 Model().Cell(x - 1, y - 1) == FGestureValue;
                 x += s * dx, y += s * dy)
                ++n;
        return n;
    };
    QString text;
    if (FDragRow)
        text = QStringLiteral("%1 \u00B7 %2").arg(runAlong(1, 0)).arg(c.x());
    else if (FDragCol)
        text = QStringLiteral("%1 \u00B7 %2").arg(runAlong(0, 1)).arg(c.y());
    else
        text = QString::number(FDragCells);
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    const QFontMetrics fm(f);
    QRect r(0, 0, fm.horizontalAdvance(text) + 10, fm.height() + 4);
    // Below and right of the pointer, clear of the cursor; kept inside what the view shows.
    const QRect view = ViewRect().isEmpty() ? rect() : ViewRect();
    QPoint at = FPointer + QPoint(16, 18);
    if (at.x() + r.width() > view.right())
        at.setX(FPointer.x() - 8 - r.width());
    if (at.y() + r.height() > view.bottom())
        at.setY(FPointer.y() - 8 - r.height());
    r.moveTopLeft(at);
    if (text == FRunText && r == FRunRect)
        return;
    if (!FRunText.isEmpty())
        ShowRect(FRunRect, false);
    FRunText = text;
    FRunRect = r;
    ShowRect(FRunRect, false);
}

void TCrossPole::HideRunCounter() {
    if (FRunText.isEmpty())
        return;
    ShowRect(FRunRect, false);
    FRunText.clear();
}

// --- the screen's paint --------------------------------------------------------------------

namespace {

template <class T> void PutBytes(std::vector<uint8_t> &key, const T &v) {
    const auto *b = reinterpret_cast<const uint8_t *>(&v);
    key.insert(key.end(), b, b + sizeof v);
}

// Device pixels one band picture may take (about 24 MB); a longer band keeps a part of it.
constexpr qint64 BandPictureBudget = 6'000'000;

} // namespace

void TCrossPole::BandKey(std::vector<uint8_t> &key, qreal dpr) {
    key.clear();
    const TCrossLayout &l = Layout();
    PutBytes(key, dpr);
    for (int v :
         {l.WidthCr, l.HeightCr, l.LeftDigitCols, l.TopDigitRows, l.BorderCells, l.CellSize})
        PutBytes(key, v);
    for (TColor c : {FColorBorder, FColorDigitBorder, FColorFiveLine, FColorGrid, FColorBack,
                     FColorDigit, FColorLevel})
        PutBytes(key, c);
    for (bool b : {Model().VisibleDigit(), Model().Colored(), FVisibleSkin, FSkinLoaded,
                   FPlayOptions.AutoClues, FPlayOptions.ErrorLines})
        PutBytes(key, b);
    for (const QImage &pic : FSkinPictures)
        PutBytes(key, pic.isNull() ? qint64(0) : pic.cacheKey());
    const QByteArray font = FFontName.toUtf8();
    PutBytes(key, font.size());
    key.insert(key.end(), font.begin(), font.end());
    PutBytes(key, Model().Author());
    PutBytes(key, Model().Level());
    // Then a block for each row and each column: what its clues show.
    FBandKeyLines = key.size();
    const bool checks = ChecksOn();
    for (int area = 1; area <= 2; ++area)
        for (int line = 1; line <= 100; ++line) {
            const auto &digits = area == AreaRowClues ? Model().RowDigits() : Model().ColDigits();
            const auto &colours =
                area == AreaRowClues ? Model().RowDigitColors() : Model().ColDigitColors();
            for (int k = 1; k <= MaxCluesPerLine; ++k) {
                key.push_back(digits[k][line]);
                key.push_back(colours[k][line]);
                key.push_back(area == AreaRowClues ? Model().RowStruck(k, line)
                                                   : Model().ColStruck(k, line));
            }
            TLineCheck c;
            if (checks && line <= (area == AreaRowClues ? l.HeightCr : l.WidthCr))
                c = area == AreaRowClues ? Model().RowCheck(line) : Model().ColCheck(line);
            PutBytes(key, c.Broken);
            PutBytes(key, c.Settled);
        }
}

void TCrossPole::PaintBandArea(TPaintSurface &s, const QRect &r) {
    // A band lies inside the board: its background is the board's, and it holds no cells.
    s.SetBrushStyle(TBrushStyle::Solid);
    s.SetBrushColor(FColorBack);
    s.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    PaintBorderBands(s);
    PaintGrid(s);
    PaintDigits(s);
    PaintStruck(s);
    PaintCornerInfo(s);
}

QRect TCrossPole::BandPictureArea(const QRect &band, const QRect &need, qreal dpr) {
    // The whole band where the budget allows, else the longest part of it around what is
    // needed now: the scrolls after this one copy from it.
    const qreal px = dpr * dpr;
    if (qint64(band.width()) * band.height() * px <= BandPictureBudget)
        return band;
    if (band.height() > band.width()) { // the left band, long downwards
        const int len = std::max(need.height(), int(BandPictureBudget / px / band.width()));
        const int top = std::clamp(need.center().y() - len / 2, band.top(),
                                   std::max(band.top(), band.bottom() + 1 - len));
        return QRect(band.left(), top, band.width(), len) & band;
    }
    const int len = std::max(need.width(), int(BandPictureBudget / px / band.height()));
    const int left = std::clamp(need.center().x() - len / 2, band.left(),
                                std::max(band.left(), band.right() + 1 - len));
    return QRect(left, band.top(), len, band.height()) & band;
}

void TCrossPole::UpdateBandPicture(TBandPicture &bp, const QRect &band, const QRect &need,
                                   qreal dpr) {
    const size_t lines = FBandKeyLines;
    const bool sameLook =
        !bp.Picture.isNull() && bp.Made.size() == FBandKey.size() &&
        std::equal(FBandKey.begin(), FBandKey.begin() + qsizetype(lines), bp.Made.begin()) &&
        bp.Area.contains(need);
    if (sameLook && bp.Made != FBandKey) {
        // Only the lines whose clues, strike-outs or clue marks changed are painted again: a
        // strike-out or a mark must stay cheap. Strike strokes reach a pixel past the unit.
        const TCrossLayout &l = Layout();
        const size_t block = (FBandKey.size() - lines) / 200;
        QRegion dirty;
        for (int k = 0; k < 200; ++k) {
            const auto at = qsizetype(lines + size_t(k) * block);
            if (std::equal(FBandKey.begin() + at, FBandKey.begin() + at + qsizetype(block),
                           bp.Made.begin() + at))
                continue;
            // A line's units and a pixel more on each side.
            dirty += k < 100 ? l.RowStrip(k + 1).adjusted(0, -2, 0, 2)
                             : l.ColumnStrip(k - 99).adjusted(-2, 0, 2, 0);
        }
        dirty &= bp.Area;
        if (!dirty.isEmpty()) {
            QPainter ip(&bp.Picture);
            ip.translate(-bp.Area.left(), -bp.Area.top());
            ip.setClipRegion(dirty);
            TQPainterSurface s(ip, dirty);
            PaintBandArea(s, dirty.boundingRect());
        }
        bp.Made = FBandKey;
        return;
    }
    if (sameLook)
        return;
    const QRect area = BandPictureArea(band, need, dpr);
    QImage img(std::max(1, int(std::ceil(area.width() * dpr))),
               std::max(1, int(std::ceil(area.height() * dpr))),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    {
        QPainter ip(&img);
        ip.translate(-area.left(), -area.top());
        TQPainterSurface s(ip, QRegion(area));
        PaintBandArea(s, area);
    }
    bp.Picture = std::move(img);
    bp.Area = area;
    bp.Made = FBandKey;
}

void TCrossPole::DrawBandPicture(QPainter &p, int i, const QRect &band, const QRect &need,
                                 QPoint shift, const QRegion &clip, qreal dpr) {
    p.save();
    p.setClipRegion(clip, Qt::IntersectClip);
    if (dpr != std::round(dpr)) {
        // At a fractional ratio a picture copied to a moved place falls between the device's
        // pixels: the band is painted there itself.
        const TCrossLayout moved = FLayout.Shifted(shift);
        const QScopedValueRollback<const TCrossLayout *> laid(FPaintLayout, &moved);
        {
            TQPainterSurface s(p, clip);
            PaintBandArea(s, need.translated(shift));
        }
        PaintCrosshair(p, clip.boundingRect());
        p.restore();
        return;
    }
    TBandPicture &bp = FBandPictures[i];
    UpdateBandPicture(bp, band, need, dpr);
    // A copy: whatever mode the board's last line left on the painter.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // In bands of a few lines, as the crosshair's tint: a large copy goes to Qt's thread pool,
    // whose start costs more than the copy.
    for (int y = need.top(); y <= need.bottom(); y += 32) {
        const int h = std::min(32, need.bottom() + 1 - y);
        const QPoint src = QPoint(need.left(), y) - bp.Area.topLeft();
        p.drawImage(QPoint(need.left(), y) + shift, bp.Picture,
                    QRectF(src.x() * dpr, src.y() * dpr, need.width() * dpr, h * dpr));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The tint goes over the picture, which a crosshair move then leaves as it is; laid out
    // with the band's shift, it tints the lines the band shows, not those hidden under it.
    const TCrossLayout moved = FLayout.Shifted(shift);
    const QScopedValueRollback<const TCrossLayout *> laid(FPaintLayout, &moved);
    PaintCrosshair(p, clip.boundingRect());
    p.restore();
}

void TCrossPole::PaintScreenAids(QPainter &p, const QRegion &region, QPoint pinShift) {
    PaintCrosshair(p, region.boundingRect());
    const bool kept = std::any_of(std::begin(FBandPictures), std::end(FBandPictures),
                                  [](const TBandPicture &bp) { return !bp.Picture.isNull(); });
    if (pinShift.isNull() && kept) {
        // Nothing pinned: the pictures' memory goes back (tens of megabytes on a big board).
        for (TBandPicture &bp : FBandPictures)
            bp = TBandPicture();
    }
    if (!pinShift.isNull()) {
        const TCrossLayout &l = Layout();
        const int bandW = l.LeftBandWidth(), bandH = l.TopBandHeight();
        const int OX = l.OffsetX, OY = l.OffsetY;
        const QPaintDevice *dev = p.paintEngine() && p.paintEngine()->paintDevice()
                                      ? p.paintEngine()->paintDevice()
                                      : p.device();
        const qreal dpr = dev ? std::max<qreal>(1, dev->devicePixelRatioF()) : 1;
        bool keyed = false;
        // Each band is shown moved by the shift, clipped to where it stands now; the corner
        // block above both takes both shifts.
        auto strip = [&](int i, const QRect &band, int dx, int dy) {
            const QRect r = band.translated(dx, dy);
            const QRegion rg = region.intersected(r);
            if (rg.isEmpty())
                return;
            if (!keyed) {
                BandKey(FBandKey, dpr);
                keyed = true;
            }
            DrawBandPicture(p, i, band, rg.boundingRect().translated(-dx, -dy), QPoint(dx, dy), rg,
                            dpr);
        };
        const int dx = pinShift.x(), dy = pinShift.y();
        if (dx > 0)
            strip(0, QRect(OX, OY, bandW, l.BoardHeight()), dx, 0);
        if (dy > 0)
            strip(1, QRect(OX, OY, l.BoardWidth(), bandH), 0, dy);
        if (dx > 0 && dy > 0)
            strip(2, QRect(OX, OY, bandW, bandH), dx, dy);
    }
    if (!FRunText.isEmpty() && (region.isEmpty() || region.intersects(FRunRect))) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20, 220));
        p.drawRoundedRect(QRectF(FRunRect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QFont f = font();
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(FRunRect, Qt::AlignCenter, FRunText);
        p.restore();
    }
}

// --- wheel --------------------------------------------------------------------------------

void TCrossPole::wheelEvent(QWheelEvent *e) {
    if (!FPlayOptions.WheelZoom || !(e->modifiers() & Qt::ControlModifier)) {
        FWheelAngle = 0;
        e->ignore(); // the scroll area scrolls
        return;
    }
    // Fine-grained wheels and touch pads send parts of a step: they add up to whole steps.
    FWheelAngle += e->angleDelta().y();
    const int steps = FWheelAngle / 120;
    FWheelAngle -= steps * 120;
    if (steps != 0)
        emit WheelZoom(steps, e->position().toPoint());
    e->accept();
}
