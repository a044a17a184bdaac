// What only the screen shows over the board: the crosshair over the row and column under the
// pointer, the clue bands pinned at the view's edges and the run counter of a drag. Pages,
// pictures and the clipboard never get them: they are drawn from the widget's paint alone.

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QMoveEvent>
#include <QPainter>
#include <QWheelEvent>

#include "CrossPole.h"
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
    const TCrossLayout l = Layout();
    if (l.WidthCr == 0 || l.HeightCr == 0)
        return QPoint();
    const int P = l.CellSize + 1;
    const int bandW = (l.BorderCells + l.LeftDigitCols) * P + 1;
    const int bandH = (l.BorderCells + l.TopDigitRows) * P + 1;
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
    const TCrossLayout l = Layout();
    const int P = l.CellSize + 1;
    const int bandW = (l.BorderCells + l.LeftDigitCols) * P + 1;
    const int bandH = (l.BorderCells + l.TopDigitRows) * P + 1;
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
    const int P = l.CellSize + 1;
    const int bandW = (l.BorderCells + l.LeftDigitCols) * P + 1;
    const int bandH = (l.BorderCells + l.TopDigitRows) * P + 1;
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
    if (FPlayOptions.Crosshair && !Readonly && underMouse()) {
        const QPoint at = mapFromGlobal(QCursor::pos());
        const QRect board(FLayout.OffsetX, FLayout.OffsetY, BoardWidth(), BoardHeight());
        SetCrosshairCell(board.contains(at) ? CellAtPoint(at.x(), at.y()) : QPoint(-1, -1));
    }
    const QPoint sh = PinShift();
    if (sh.isNull() && FPinShown.isNull())
        return;
    for (const QRect &r : PinnedRegion(FPinShown) + PinnedRegion(sh))
        ShowRect(r, false);
    FPinShown = sh;
}

// --- crosshair ----------------------------------------------------------------------------

QRegion TCrossPole::CrosshairRegion(QPoint cell) const {
    const TCrossLayout l = Layout();
    const int P = l.CellSize + 1, CS = std::max(0, l.CellSize);
    const int B = l.BorderCells;
    QRegion r;
    if (cell.y() >= 1 && cell.y() <= l.HeightCr)
        r += QRect(l.OffsetX, l.OffsetY + (B + l.TopDigitRows + cell.y() - 1) * P + 1,
                   l.BoardWidth(), CS);
    if (cell.x() >= 1 && cell.x() <= l.WidthCr)
        r += QRect(l.OffsetX + (B + l.LeftDigitCols + cell.x() - 1) * P + 1, l.OffsetY, CS,
                   l.BoardHeight());
    return r;
}

void TCrossPole::SetCrosshairCell(QPoint cell) {
    if (cell.x() <= 0 && cell.y() <= 0)
        cell = QPoint(-1, -1);
    if (cell == FCrosshair)
        return;
    const QRegion old = CrosshairRegion(FCrosshair);
    FCrosshair = cell;
    if (!FPlayOptions.Crosshair)
        return;
    // Only the strips that change are painted again: a move must stay cheap on 100 x 100.
    for (const QRect &r : old + CrosshairRegion(cell))
        ShowRect(r, false);
}

void TCrossPole::PaintCrosshair(QPainter &p, const QRect &within) {
    if (!FPlayOptions.Crosshair || FCrosshair.x() < 0)
        return;
    const TCrossLayout l = Layout();
    const int P = l.CellSize + 1, CS = std::max(0, l.CellSize), B = l.BorderCells;
    // Blue on light boards, pale yellow on dark ones; translucent, so the marks and numbers
    // under it stay as they are and the crossing cell, tinted twice, stands out.
    const QColor back = ToQColor(FColorBack);
    const QColor tint =
        back.lightness() >= 96 ? QColor(0, 100, 255, 64) : QColor(255, 240, 150, 72);
    const QRect row(l.OffsetX, l.OffsetY + (B + l.TopDigitRows + FCrosshair.y() - 1) * P + 1,
                    l.BoardWidth(), CS);
    const QRect col(l.OffsetX + (B + l.LeftDigitCols + FCrosshair.x() - 1) * P + 1, l.OffsetY, CS,
                    l.BoardHeight());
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
                 FModel.Cell(x - 1, y - 1) == FGestureValue;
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

void TCrossPole::PaintScreenAids(QPainter &p, const QRegion &region, QPoint pinShift) {
    PaintCrosshair(p, region.boundingRect());
    if (!pinShift.isNull()) {
        const TCrossLayout l = Layout();
        const int P = l.CellSize + 1;
        const int bandW = (l.BorderCells + l.LeftDigitCols) * P + 1;
        const int bandH = (l.BorderCells + l.TopDigitRows) * P + 1;
        const int OX = l.OffsetX, OY = l.OffsetY;
        // Each band is painted again with the board moved by the shift, clipped to where it
        // stands now; the corner block above both takes both shifts.
        auto strip = [&](const QRect &r, int dx, int dy) {
            const QRegion rg = region.intersected(r);
            if (rg.isEmpty())
                return;
            FLayout.OffsetX = OX + dx;
            FLayout.OffsetY = OY + dy;
            p.save();
            p.setClipRegion(rg, Qt::IntersectClip);
            {
                // A band lies inside the board: its background is the board's, and it holds
                // no cells.
                TQPainterSurface s(p, rg);
                s.SetBrushStyle(TBrushStyle::Solid);
                s.SetBrushColor(FColorBack);
                s.FillRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
                PaintBorderBands(s);
                PaintGrid(s);
                PaintDigits(s);
                PaintStruck(s);
                PaintCornerInfo(s);
            }
            PaintCrosshair(p, rg.boundingRect());
            p.restore();
            FLayout.OffsetX = OX;
            FLayout.OffsetY = OY;
        };
        const int dx = pinShift.x(), dy = pinShift.y();
        if (dx > 0)
            strip(QRect(OX + dx, OY, bandW, l.BoardHeight()), dx, 0);
        if (dy > 0)
            strip(QRect(OX, OY + dy, l.BoardWidth(), bandH), 0, dy);
        if (dx > 0 && dy > 0)
            strip(QRect(OX + dx, OY + dy, bandW, bandH), dx, dy);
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
