// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditBoard.h"

#include <algorithm>
#include <cstdlib>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "EditorDoc.h"
#include "NonFormat.h"

namespace {

QColor AsQColor(uint32_t v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

QColor GameColor(int n) {
    return AsQColor(CellColors[std::clamp(n, 0, 17)]);
}

TEditBoard::TEditBoard(TEditorDoc *doc, QWidget *parent) : QWidget(parent), FDoc(doc) {
    setObjectName(QStringLiteral("EditBoard"));
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
}

void TEditBoard::SetCellSize(int px) {
    FCell = std::clamp(px, 4, 48);
    relayout();
}

void TEditBoard::SetPaintColor(int c) {
    FColor = std::clamp(c, 0, 17);
}

void TEditBoard::SetHighlight(const std::vector<uint8_t> &cells) {
    FHighlight = cells;
    FHighlightRevision = FDoc->Revision();
    update();
}

void TEditBoard::Refresh() {
    // Any change of the puzzle makes the marked cells stale.
    if (!FHighlight.empty() && FDoc->Revision() != FHighlightRevision)
        FHighlight.clear();
    relayout();
}

void TEditBoard::relayout() {
    const int cur = FDoc->Current();
    TPuzzleClues clues;
    int w = 0, h = 0, left = 0, top = 0;
    if (cur >= 0) {
        const TCrossRecord &r = FDoc->Record(cur);
        TCrossRecord shown = r;
        shown.Width = uint8_t(ShownWidth(r));
        shown.Height = uint8_t(ShownHeight(r));
        w = shown.Width;
        h = shown.Height;
        clues = CluesOfRecord(shown);
        left = 1;
        for (const auto &l : clues.Rows)
            left = std::max(left, int(l.size()));
        top = 1;
        for (const auto &l : clues.Columns)
            top = std::max(top, int(l.size()));
    }
    // The grid must not move under the pointer during a drag: clue bands that would change
    // their size wait for the release, the cells show at once.
    if (FGesture == Gesture::Paint &&
        (left != FLeftCols || top != FTopRows || w != FW || h != FH)) {
        update();
        return;
    }
    FClues = std::move(clues);
    FW = w;
    FH = h;
    FLeftCols = left;
    FTopRows = top;
    if (FW > 0 && FH > 0)
        FCursor = QPoint(std::clamp(FCursor.x(), 0, FW - 1), std::clamp(FCursor.y(), 0, FH - 1));
    else if (FCursorShown) {
        // No puzzle: nothing to point at (the document closed its stroke itself).
        FCursorShown = false;
        FKeyDrag = false;
        setMouseTracking(false);
    }
    const QSize sz((FLeftCols + FW) * FCell + 2, (FTopRows + FH) * FCell + 2);
    setFixedSize(sz.expandedTo(QSize(1, 1)));
    update();
}

QPoint TEditBoard::CellCentre(int x, int y) const {
    return QPoint((FLeftCols + x) * FCell + FCell / 2 + 1, (FTopRows + y) * FCell + FCell / 2 + 1);
}

QPoint TEditBoard::CellAt(QPoint p) const {
    const int gx = (p.x() - 1) / FCell - FLeftCols, gy = (p.y() - 1) / FCell - FTopRows;
    if (p.x() < 1 || p.y() < 1 || gx < 0 || gy < 0 || gx >= FW || gy >= FH)
        return {-1, -1};
    return {gx, gy};
}

void TEditBoard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE8, 0xE8, 0xF0));
    const int cur = FDoc->Current();
    if (cur < 0)
        return;
    const TCrossRecord &r = FDoc->Record(cur);
    const int S = FCell, ox = 1 + FLeftCols * S, oy = 1 + FTopRows * S;
    QFont f = font();
    f.setPixelSize(std::max(6, S * 6 / 10));
    f.setBold(true);
    p.setFont(f);
    const bool numbers = S >= 8;

    // Clue bands.
    p.fillRect(1, oy, FLeftCols * S, FH * S, Qt::white);
    p.fillRect(ox, 1, FW * S, FTopRows * S, Qt::white);
    auto drawClue = [&](QRect box, const TClue &c) {
        if (FClues.Colored) {
            p.fillRect(box.adjusted(1, 1, 0, 0), GameColor(c.Color));
            p.setPen(AsQColor(BlackOrWhiteOn(CellColors[std::clamp(int(c.Color), 0, 17)])));
        } else {
            p.setPen(Qt::black);
        }
        if (numbers)
            p.drawText(box, Qt::AlignCenter, QString::number(c.Length));
    };
    for (int y = 0; y < FH; ++y) {
        const auto &line = FClues.Rows[size_t(y)];
        const int start = FLeftCols - int(line.size());
        for (size_t k = 0; k < line.size(); ++k)
            drawClue(QRect(1 + (start + int(k)) * S, oy + y * S, S, S), line[k]);
    }
    for (int x = 0; x < FW; ++x) {
        const auto &line = FClues.Columns[size_t(x)];
        const int start = FTopRows - int(line.size());
        for (size_t k = 0; k < line.size(); ++k)
            drawClue(QRect(ox + x * S, 1 + (start + int(k)) * S, S, S), line[k]);
    }

    // Cells.
    for (int x = 0; x < FW; ++x)
        for (int y = 0; y < FH; ++y) {
            const QRect c(ox + x * S, oy + y * S, S, S);
            p.fillRect(c, GameColor(r.Picture[x][y]));
        }

    // Grid: thin lines, every fifth darker, the clue bands' lines lighter.
    auto line = [&](int x1, int y1, int x2, int y2, const QColor &c) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    const QColor grid(0xA0, 0xA0, 0xA0), five(0x30, 0x30, 0xC0), band(0xC8, 0xC8, 0xD8);
    for (int k = 0; k <= FLeftCols; ++k)
        line(1 + k * S, oy, 1 + k * S, oy + FH * S, band);
    for (int k = 0; k <= FTopRows; ++k)
        line(ox, 1 + k * S, ox + FW * S, 1 + k * S, band);
    for (int x = 0; x <= FW; ++x) {
        const bool major = x % 5 == 0 || x == FW;
        line(ox + x * S, major ? 1 : oy, ox + x * S, oy + FH * S, major ? five : grid);
    }
    for (int y = 0; y <= FH; ++y) {
        const bool major = y % 5 == 0 || y == FH;
        line(major ? 1 : ox, oy + y * S, ox + FW * S, oy + y * S, major ? five : grid);
    }

    // Cells where two solutions differ: a red frame and a cross the author cannot miss.
    if (FHighlight.size() == size_t(FW) * size_t(FH)) {
        QPen pen(QColor(0xFF, 0x20, 0x20), std::max(2, S / 8));
        p.setPen(pen);
        for (int y = 0; y < FH; ++y)
            for (int x = 0; x < FW; ++x)
                if (FHighlight[size_t(y) * size_t(FW) + size_t(x)]) {
                    const QRect c(ox + x * S + 1, oy + y * S + 1, S - 2, S - 2);
                    p.drawRect(c.adjusted(0, 0, -1, -1));
                    p.drawLine(c.topLeft(), c.bottomRight());
                    p.drawLine(c.topRight(), c.bottomLeft());
                }
    }

    // The keyboard's cursor, as the game draws it: a dark frame on the grid lines and a light
    // one just inside, so that one of them shows on any colour; the lines grow with the cell.
    if (FCursorShown && FCursor.x() < FW && FCursor.y() < FH) {
        const QRect c = cellRect(FCursor);
        const int w = std::max(1, S / 16);
        p.setBrush(Qt::NoBrush);
        auto frame = [&](int inset, const QColor &col) {
            p.setPen(QPen(col, 1));
            p.drawRect(c.adjusted(inset, inset, -1 - inset, -1 - inset));
        };
        for (int i = 0; i < w; ++i)
            frame(i, Qt::black);
        if (S >= 4)
            for (int i = 0; i < w; ++i)
                frame(w + i, Qt::white);
        if (S >= 8)
            frame(2 * w, Qt::black);
    }
}

QRect TEditBoard::cellRect(QPoint cell) const {
    // The cell with the grid lines on its four sides.
    return QRect(1 + (FLeftCols + cell.x()) * FCell, 1 + (FTopRows + cell.y()) * FCell, FCell + 1,
                 FCell + 1);
}

void TEditBoard::panBy(QPoint delta) {
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - delta.x());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() - delta.y());
            return;
        }
}

void TEditBoard::mousePressEvent(QMouseEvent *e) {
    HideCursor();
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (e->button() == Qt::MiddleButton ||
        (e->button() == Qt::LeftButton && (mods & Qt::ControlModifier))) {
        FGesture = Gesture::Pan;
        FPanFrom = e->globalPosition().toPoint();
        setCursor(Qt::SizeAllCursor);
        return;
    }
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    const QPoint c = CellAt(e->position().toPoint());
    if (c.x() < 0)
        return;
    const uint8_t value = e->button() == Qt::LeftButton ? uint8_t(FColor) : 0;
    if (FFill || (mods & Qt::ShiftModifier)) {
        FDoc->FloodFill(c.x(), c.y(), value);
        Refresh();
        emit edited();
        return;
    }
    FGesture = Gesture::Paint;
    FValue = value;
    FDoc->BeginStroke();
    FLast = {-1, -1};
    paintTo(c);
}

void TEditBoard::paintTo(QPoint c) {
    // Every cell on the way from the last one, so a fast drag leaves no gaps.
    QPoint from = FLast.x() < 0 ? c : FLast;
    const int steps = std::max(std::abs(c.x() - from.x()), std::abs(c.y() - from.y()));
    bool changed = false;
    for (int i = 0; i <= steps; ++i) {
        const int x = steps ? from.x() + (c.x() - from.x()) * i / steps : c.x();
        const int y = steps ? from.y() + (c.y() - from.y()) * i / steps : c.y();
        if (FDoc->Record(FDoc->Current()).Picture[x][y] != FValue) {
            FDoc->SetCell(x, y, FValue);
            changed = true;
        }
    }
    FLast = c;
    if (changed) {
        Refresh();
        emit edited();
    }
}

void TEditBoard::mouseMoveEvent(QMouseEvent *e) {
    // A hand on the mouse, not a tremor of the table, hides the keyboard's cursor.
    if (FCursorShown && (e->position().toPoint() - FMouseAtKey).manhattanLength() > 8)
        HideCursor();
    if (FGesture == Gesture::Pan) {
        const QPoint g = e->globalPosition().toPoint();
        panBy(g - FPanFrom);
        FPanFrom = g;
        return;
    }
    if (FGesture != Gesture::Paint)
        return;
    const QPoint c = CellAt(e->position().toPoint());
    if (c.x() >= 0)
        paintTo(c);
}

void TEditBoard::mouseReleaseEvent(QMouseEvent *e) {
    if (FGesture == Gesture::Pan) {
        FGesture = Gesture::Idle;
        unsetCursor();
        return;
    }
    if (FGesture != Gesture::Paint)
        return;
    const QPoint c = CellAt(e->position().toPoint());
    if (c.x() >= 0)
        paintTo(c);
    FGesture = Gesture::Idle;
    FDoc->EndStroke();
    Refresh();
    emit edited();
}

void TEditBoard::wheelEvent(QWheelEvent *e) {
    if (e->modifiers() & Qt::ControlModifier) {
        SetCellSize(FCell + (e->angleDelta().y() > 0 ? 2 : -2));
        e->accept();
        return;
    }
    QWidget::wheelEvent(e);
}

// --- the keyboard ------------------------------------------------------------------------------

void TEditBoard::setCursorCell(QPoint cell) {
    if (FW < 1 || FH < 1)
        return;
    cell = QPoint(std::clamp(cell.x(), 0, FW - 1), std::clamp(cell.y(), 0, FH - 1));
    if (!FCursorShown) {
        FCursorShown = true;
        FMouseAtKey = mapFromGlobal(QCursor::pos());
        // Only while the cursor shows: a move of the mouse hides it.
        setMouseTracking(true);
    } else if (cell == FCursor) {
        return;
    }
    update(cellRect(FCursor));
    FCursor = cell;
    const QRect r = cellRect(FCursor);
    update(r);
    // The view follows, with a cell's room to spare where the view is large enough for that.
    if (QWidget *vp = parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(vp->parentWidget())) {
            const int xm = std::min(r.width() * 3 / 2 + 2, std::max(0, vp->width() / 2 - 1));
            const int ym = std::min(r.height() * 3 / 2 + 2, std::max(0, vp->height() / 2 - 1));
            area->ensureVisible(r.center().x(), r.center().y(), xm, ym);
        }
}

void TEditBoard::HideCursor() {
    endKeyDrag();
    if (!FCursorShown)
        return;
    FCursorShown = false;
    setMouseTracking(false);
    update(cellRect(FCursor));
}

int TEditBoard::pageCells(bool vertical) const {
    int pixels = vertical ? height() : width();
    if (QWidget *vp = parentWidget())
        if (qobject_cast<QScrollArea *>(vp->parentWidget()))
            pixels = vertical ? vp->height() : vp->width();
    // A screenful of the grid, less the cell the cursor leaves from.
    return std::max(1, pixels / FCell - 1);
}

void TEditBoard::endKeyDrag() {
    if (!FKeyDrag)
        return;
    FKeyDrag = false;
    FDoc->EndStroke();
    Refresh();
    emit edited();
}

void TEditBoard::moveCursorBy(int dx, int dy, Qt::KeyboardModifiers mods) {
    // Shift paints the current colour along, Ctrl clears along, as a drag with the left or the
    // right button does: one undo step for the whole stretch the key is held.
    const bool drag = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    const uint8_t value = (mods & Qt::ShiftModifier) ? uint8_t(FColor) : 0;
    bool changed = false;
    if (!drag || !FKeyDrag || value != FKeyValue) {
        endKeyDrag();
        if (drag) {
            FKeyDrag = true;
            FKeyValue = value;
            FDoc->BeginStroke();
            if (FDoc->Record(FDoc->Current()).Picture[FCursor.x()][FCursor.y()] != value) {
                FDoc->SetCell(FCursor.x(), FCursor.y(), value);
                changed = true;
            }
        }
    }
    const QPoint from = FCursor;
    setCursorCell(FCursor + QPoint(dx, dy));
    if (FKeyDrag) {
        // Every cell passed over, also on a jump to the line's end or by a screenful.
        const int steps =
            std::max(std::abs(FCursor.x() - from.x()), std::abs(FCursor.y() - from.y()));
        for (int i = 1; i <= steps; ++i) {
            const int x = from.x() + (FCursor.x() - from.x()) * i / steps;
            const int y = from.y() + (FCursor.y() - from.y()) * i / steps;
            if (FDoc->Record(FDoc->Current()).Picture[x][y] != FKeyValue) {
                FDoc->SetCell(x, y, FKeyValue);
                changed = true;
            }
        }
    }
    if (changed) {
        Refresh();
        emit edited();
    }
}

bool TEditBoard::moveKey(const QKeyEvent *e, int *dx, int *dy) const {
    if (e->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier))
        return false;
    *dx = *dy = 0;
    switch (e->key()) {
    case Qt::Key_Left:
        *dx = -1;
        return true;
    case Qt::Key_Right:
        *dx = 1;
        return true;
    case Qt::Key_Up:
        *dy = -1;
        return true;
    case Qt::Key_Down:
        *dy = 1;
        return true;
    case Qt::Key_Home:
        *dx = -FW;
        return true;
    case Qt::Key_End:
        *dx = FW;
        return true;
    case Qt::Key_PageUp:
        *dy = -pageCells(true);
        return true;
    case Qt::Key_PageDown:
        *dy = pageCells(true);
        return true;
    default:
        return false;
    }
}

namespace {

// F, or the same key on the Russian layout ("А"): flood fill from the cursor.
bool isFillKey(const QKeyEvent *e) {
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    const QString t = e->text().toLower();
    return e->key() == Qt::Key_F || t == QStringLiteral("f") || t == QStringLiteral("а");
}

} // namespace

bool TEditBoard::event(QEvent *e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        int dx = 0, dy = 0;
        // The board's keys win over the window's shortcuts while it has the focus: Ctrl with
        // the arrows clears along here, and F fills from the cursor once the cursor shows (the
        // fill tool's shortcut otherwise).
        if (FW > 0 && FH > 0 && (moveKey(ke, &dx, &dy) || (FCursorShown && isFillKey(ke)))) {
            ke->accept();
            return true;
        }
        // Any other command (Ctrl+Z among them) first closes the stretch painted along.
        const int k = ke->key();
        if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
            endKeyDrag();
    }
    return QWidget::event(e);
}

void TEditBoard::keyPressEvent(QKeyEvent *e) {
    if (FDoc->Current() < 0 || FW < 1 || FH < 1) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int key = e->key();
    const QString text = e->text().toLower();
    const bool plain =
        !(e->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier));
    int dx = 0, dy = 0;
    const bool move = moveKey(e, &dx, &dy);
    const bool fill = isFillKey(e);
    // A cross is the background in a picture: X (and "Ч", the X key of the Russian layout)
    // clears as Delete does.
    const bool clear =
        plain && (key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_X ||
                  text == QStringLiteral("x") || text == QStringLiteral("ч"));
    const bool paint = plain && key == Qt::Key_Space;
    if (!move && !fill && !clear && !paint) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!FCursorShown) {
        // The first key only shows where the cursor is.
        setCursorCell(FCursor);
        return;
    }
    if (move) {
        moveCursorBy(dx, dy, e->modifiers());
        return;
    }
    endKeyDrag();
    const uint8_t here = FDoc->Record(FDoc->Current()).Picture[FCursor.x()][FCursor.y()];
    const uint8_t value = (paint || fill) && here != FColor ? uint8_t(FColor) : 0;
    if (fill) {
        FDoc->FloodFill(FCursor.x(), FCursor.y(), value);
    } else {
        if (here == value)
            return;
        FDoc->SetCell(FCursor.x(), FCursor.y(), value);
    }
    Refresh();
    emit edited();
}

void TEditBoard::keyReleaseEvent(QKeyEvent *e) {
    // Letting go of Shift or Ctrl ends the stretch painted along.
    if (e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control)
        endKeyDrag();
    QWidget::keyReleaseEvent(e);
}

void TEditBoard::focusOutEvent(QFocusEvent *e) {
    endKeyDrag();
    QWidget::focusOutEvent(e);
}
