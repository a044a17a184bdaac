// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard play on the board: the cell cursor, its moves and the mark keys, and the clue checks
// and cell flashes that follow a change of marks.

#include <algorithm>

#include <QCursor>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "CrossPole.h"

#include "BoardLook.h"
#include "PaintSurface.h"

void TCrossPole::SetCursorCell(QPoint cell) {
    const int W = WidthCr(), H = HeightCr();
    if (W < 1 || H < 1)
        return;
    cell = QPoint(std::clamp(cell.x(), 1, W), std::clamp(cell.y(), 1, H));
    if (FCursorShown && cell == FCursor)
        return;
    const QPoint old = FCursor;
    const bool wasShown = FCursorShown;
    FCursor = cell;
    if (!FCursorShown) {
        FCursorShown = true;
        FMouseAtKey = mapFromGlobal(QCursor::pos());
    }
    if (wasShown && old != cell && !FDirect) {
        const QRect r = CellRect(old.x(), old.y()).adjusted(-1, -1, 1, 1);
        FOwnRepaint += r;
        update(r);
    }
    ShowCursorCell();
    emit CursorMoved();
}

void TCrossPole::HideCursor() {
    EndKeyDrag();
    if (!FCursorShown)
        return;
    FCursorShown = false;
    if (FDirect) {
        PaintCell(*FDirect, FCursor.x(), FCursor.y());
    } else {
        const QRect r = CellRect(FCursor.x(), FCursor.y()).adjusted(-1, -1, 1, 1);
        FOwnRepaint += r;
        update(r);
    }
    emit CursorMoved();
}

void TCrossPole::ShowCursorCell() {
    const QRect r = CellRect(FCursor.x(), FCursor.y()).adjusted(-1, -1, 1, 1);
    if (FDirect) {
        PaintCursor(*FDirect);
        return;
    }
    FOwnRepaint += r;
    update(r);
    // Inside a scroll area the view follows, with a cell's room to spare on every side where
    // the view is large enough for that.
    if (QWidget *vp = parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(vp->parentWidget())) {
            const int xm = std::min(r.width() * 3 / 2 + 2, std::max(0, vp->width() / 2 - 1));
            const int ym = std::min(r.height() * 3 / 2 + 2, std::max(0, vp->height() / 2 - 1));
            area->ensureVisible(r.center().x(), r.center().y(), xm, ym);
            // Pinned clue bands cover the view's top and left edges: the cell must come out
            // from under them too.
            const QPoint pin = PinShift();
            if (pin.isNull())
                return;
            const TCrossLayout &l = Layout();
            const int P = l.CellSize + 1;
            const QRect view = ViewRect();
            const int coverW = l.LeftBandWidth(), coverH = l.TopBandHeight();
            if (pin.x() > 0 && r.left() < view.left() + coverW)
                area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() -
                                                      (view.left() + coverW - r.left()) - P / 2);
            if (pin.y() > 0 && r.top() < view.top() + coverH)
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() -
                                                    (view.top() + coverH - r.top()) - P / 2);
        }
}

void TCrossPole::PaintCursor(TPaintSurface &s) {
    if (!FCursorShown || FPicture || s.IsPage() || FCursor.x() < 1 || FCursor.y() < 1 ||
        FCursor.x() > WidthCr() || FCursor.y() > HeightCr())
        return;
    // A dark frame on the grid lines around the cell and a light one just inside: one of the
    // two stands out on any theme and any mark.
    const QRect r = CellRect(FCursor.x(), FCursor.y());
    if (!s.IsVisible(r.left() - 1, r.top() - 1, r.right() + 2, r.bottom() + 2))
        return;
    s.SetBrushStyle(TBrushStyle::Clear);
    s.SetPenWidth(1);
    s.SetPenMode(TPenMode::Copy);
    auto frame = [&](int l, int t, int rr, int b, TColor c) {
        s.SetPenColor(c);
        s.MoveTo(l, t);
        s.LineTo(rr, t);
        s.LineTo(rr, b);
        s.LineTo(l, b);
        s.LineTo(l, t);
    };
    const int l = r.left(), t = r.top(), rr = r.right() + 1, b = r.bottom() + 1;
    // Lines grow with the cell, so that the frame is seen on a big cell as on a small one.
    // The high-contrast look's cursor is wider and in a colour no mark has.
    const int w = FHighContrast ? std::max(2, r.width() / 10) : std::max(1, r.width() / 16);
    const TColor light = FHighContrast ? HighContrastCursor : TColor(0xFFFFFF);
    for (int i = 0; i < w; ++i)
        frame(l - 1 + i, t - 1 + i, rr - i, b - i, 0x000000);
    if (r.width() >= 4)
        for (int i = 0; i < w; ++i)
            frame(l - 1 + w + i, t - 1 + w + i, rr - w - i, b - w - i, light);
    if (r.width() >= 8)
        frame(l - 1 + 2 * w, t - 1 + 2 * w, rr - 2 * w, b - 2 * w, 0x000000);
}

int TCrossPole::PageCells(bool vertical) const {
    int pixels = vertical ? height() : width();
    if (QWidget *vp = parentWidget())
        if (qobject_cast<QScrollArea *>(vp->parentWidget()))
            pixels = vertical ? vp->height() : vp->width();
    // A screenful of the grid, less the cell the cursor leaves from.
    return std::max(1, pixels / (Layout().CellSize + 1) - 1);
}

void TCrossPole::EndKeyDrag() {
    if (FKeyDrag == KeyDrag::None)
        return;
    FKeyDrag = KeyDrag::None;
}

void TCrossPole::KeyMark(uint8_t value) {
    const QPoint c = FCursor;
    BeginStep();
    DrawCell(c.x(), c.y(), value);
    EndStroke(value);
    // The sounds of the mouse's marks.
    if (value == 1)
        Sound(TSound::Paint);
    else if (value == CodeQuestion)
        Sound(TSound::Question);
    else if (value == CodeCross)
        Sound(TSound::Cross);
    else if (value == 0)
        Sound(TSound::Clear);
}

void TCrossPole::MoveCursorBy(int dx, int dy, Qt::KeyboardModifiers mods) {
    // Shift paints the current colour along, Ctrl crosses along (or clears along from a marked
    // cell), as a drag with the left or right button does: one undo step for the whole line.
    const KeyDrag want = (mods & Qt::ShiftModifier)     ? KeyDrag::Cells
                         : (mods & Qt::ControlModifier) ? KeyDrag::Crosses
                                                        : KeyDrag::None;
    if (want != FKeyDrag) {
        EndKeyDrag();
        if (want != KeyDrag::None) {
            FKeyDrag = want;
            const uint8_t here = Model().Cell(FCursor.x() - 1, FCursor.y() - 1);
            FKeyDragValue = want == KeyDrag::Cells ? Model().CurColor() : here == 0 ? CodeCross : 0;
            BeginStep();
            if (here != FKeyDragValue)
                DrawCell(FCursor.x(), FCursor.y(), FKeyDragValue);
        }
    }
    const QPoint from = FCursor;
    SetCursorCell(FCursor + QPoint(dx, dy));
    if (FKeyDrag == KeyDrag::None)
        return;
    // Every cell passed over, also on a jump by a screenful.
    const int steps = std::max(std::abs(FCursor.x() - from.x()), std::abs(FCursor.y() - from.y()));
    for (int i = 1; i <= steps; ++i) {
        const int x = from.x() + (FCursor.x() - from.x()) * i / steps;
        const int y = from.y() + (FCursor.y() - from.y()) * i / steps;
        if (Model().Cell(x - 1, y - 1) != FKeyDragValue)
            DrawCell(x, y, FKeyDragValue);
    }
    if (steps == 0)
        return;
    EndStroke(FKeyDragValue);
    if (FKeyDragValue == 1)
        Sound(TSound::Paint);
    else if (FKeyDragValue == CodeCross)
        Sound(TSound::Cross);
    else if (FKeyDragValue == 0)
        Sound(TSound::Clear);
}

QPoint TCrossPole::KeyStep(int key) const {
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    case Qt::Key_Home:
        return {-WidthCr(), 0};
    case Qt::Key_End:
        return {WidthCr(), 0};
    case Qt::Key_PageUp:
        return {0, -PageCells(true)};
    case Qt::Key_PageDown:
        return {0, PageCells(true)};
    default:
        return {};
    }
}

static bool IsMarkKey(int key, const QString &text) {
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_X:
    case Qt::Key_Question:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        // "Ч" sits on the X key of the Russian layout.
        return text == QStringLiteral("x") || text == QStringLiteral("ч") ||
               text == QStringLiteral("?");
    }
}

void TCrossPole::keyPressEvent(QKeyEvent *e) {
    if (Readonly() || WidthCr() < 1 || HeightCr() < 1) {
        QWidget::keyPressEvent(e);
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const int key = e->key();
    const QString text = e->text().toLower();
    const QPoint step = KeyStep(key);
    const bool move = !step.isNull(), mark = !move && IsMarkKey(key, text);
    if (!move && !mark) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!FCursorShown) {
        // The first key only shows where the cursor is.
        SetCursorCell(FCursor);
        return;
    }
    if (move && (mods & Qt::ControlModifier) && (key == Qt::Key_Home || key == Qt::Key_End)) {
        // To the board's first or last cell, as in a table; Ctrl+arrows mark along a line.
        EndKeyDrag();
        SetCursorCell(key == Qt::Key_Home ? QPoint(1, 1) : QPoint(WidthCr(), HeightCr()));
        return;
    }
    if (move) {
        MoveCursorBy(step.x(), step.y(), mods);
        return;
    }
    EndKeyDrag();
    const uint8_t here = Model().Cell(FCursor.x() - 1, FCursor.y() - 1);
    uint8_t value = 0;
    if (key == Qt::Key_Space && (mods & Qt::ShiftModifier))
        value = here == CodeQuestion ? 0 : CodeQuestion;
    else if (key == Qt::Key_Space)
        value = here == Model().CurColor() ? 0 : Model().CurColor();
    else if (key == Qt::Key_Question || text == QStringLiteral("?"))
        value = here == CodeQuestion ? 0 : CodeQuestion;
    else if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        value = 0;
    else
        value = here == CodeCross ? 0 : CodeCross;
    KeyMark(value);
}

void TCrossPole::keyReleaseEvent(QKeyEvent *e) {
    // Letting go of Shift or Ctrl ends the line painted along.
    if (e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control)
        EndKeyDrag();
    QWidget::keyReleaseEvent(e);
}

void TCrossPole::focusOutEvent(QFocusEvent *e) {
    EndKeyDrag();
    QWidget::focusOutEvent(e);
}

// --- checks -----------------------------------------------------------------------------------

int TCrossPole::ClueMark(int area, int line, int k) const {
    if (!ChecksOn() || k < 1 || k > MaxLineCells)
        return 0;
    const TLineCheck &c = area == AreaRowClues ? Model().RowCheck(line) : Model().ColCheck(line);
    if (FPlayOptions.ErrorLines && c.Broken)
        return 2;
    if (FPlayOptions.AutoClues && c.Settled.test(size_t(k - 1)))
        return 1;
    return 0;
}

void TCrossPole::ShowChecks(const TCrossModel::TCheckChange &ch) {
    for (int r : ch.Rows)
        ShowClueLine(1, r);
    for (int c : ch.Columns)
        ShowClueLine(2, c);
}

void TCrossPole::ShowClueLine(int area, int line) {
    const int B = Layout().BorderCells, L = Model().LeftDigitCols(), T = Model().TopDigitRows();
    const int n = DigitCount(area, line);
    if (n == 0 || !Model().VisibleDigit())
        return;
    if (FDirect) {
        for (int p = (area == AreaRowClues ? L : T) - n + 1; p <= (area == AreaRowClues ? L : T);
             ++p)
            if (area == AreaRowClues)
                PaintRowDigit(*FDirect, p, line);
            else
                PaintColDigit(*FDirect, p, line);
        return;
    }
    // Only the clue cells of the line, from its first clue to the grid.
    QRect r = area == AreaRowClues
                  ? UnitRect(B + L - n + 1, B + T + line).united(UnitRect(B + L, B + T + line))
                  : UnitRect(B + L + line, B + T - n + 1).united(UnitRect(B + L + line, B + T));
    ShowBandRect(r); // and where the view pins it
}

void TCrossPole::FlashCells(const std::vector<QPoint> &cells, TColor colour) {
    FFlash.reset();
    FHintCell = QPoint(0, 0);
    FFlashColor = colour;
    for (const QPoint &c : cells)
        if (c.x() >= 1 && c.y() >= 1 && c.x() <= 100 && c.y() <= 100)
            FFlash.set(size_t((c.x() - 1) * 100 + c.y() - 1));
    if (FFlash.none())
        return;
    // Three times on and off, 1.5 s in all.
    StartFlash({300, 200, 300, 200, 300, 200});
}

void TCrossPole::StartFlash(std::vector<int> steps) {
    if (Flashing()) {
        // A flash that is cut short shows its cells as they are.
        FFlashOn = false;
        ShowFlashCells();
    }
    FFlashSteps = std::move(steps);
    FFlashStep = -1;
    FlashStep();
}

void TCrossPole::FlashStep() {
    ++FFlashStep;
    if (FFlashStep >= int(FFlashSteps.size())) {
        FFlashStep = -1;
        FFlashOn = false;
        ShowFlashCells();
        FFlash.reset();
        FHintCell = QPoint(0, 0);
        std::vector<std::function<void()>> then;
        then.swap(FAfterFlash);
        for (auto &f : then)
            f();
        return;
    }
    FFlashOn = FFlashStep % 2 == 0;
    ShowFlashCells();
    emit FlashShown();
    FFlashTimer->start(FFlashSteps[size_t(FFlashStep)] * FFlashPace / 100);
}

void TCrossPole::ShowFlashCells() {
    if (FHintCell != QPoint(0, 0))
        ShowCell(FHintCell.x(), FHintCell.y());
    for (int i = 0; i < 10000; ++i)
        if (FFlash.test(size_t(i)))
            ShowCell(i / 100 + 1, i % 100 + 1);
}

void TCrossPole::AfterFlash(std::function<void()> then) {
    if (Flashing())
        FAfterFlash.push_back(std::move(then));
    else
        then();
}
