#include "CrossPole.h"
#include "CrossPoleAccessible.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QThread>

#include "PaintSurface.h"
#include "Paths.h"

const char *const LevelNames[6] = {"",
                                   QT_TRANSLATE_NOOP("TCrossPole", "Первый"),
                                   QT_TRANSLATE_NOOP("TCrossPole", "Второй"),
                                   QT_TRANSLATE_NOOP("TCrossPole", "Третий"),
                                   QT_TRANSLATE_NOOP("TCrossPole", "Четвертый"),
                                   QT_TRANSLATE_NOOP("TCrossPole", "Пятый")};

QString LevelName(int level) {
    return level >= 1 && level <= 5 ? TCrossPole::tr(LevelNames[level]) : QString();
}

QObject *MainWnd = nullptr;

TCrossPole::TCrossPole(QWidget *parent) : QWidget(parent) {
    resize(300, 300);
    InstallBoardAccessibility(); // accessibility hook
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button end a drag of the board, as the rules expect.
    setMouseTracking(true);
    Wait = [](int ms) { QThread::msleep(ulong(ms)); };
    // The crosshair follows the keyboard's cursor as it follows the mouse.
    connect(this, &TCrossPole::CursorMoved, this, [this] {
        if (FCursorShown)
            SetCrosshairCell(FCursor);
    });
}

TCrossPole::~TCrossPole() = default;

// --- properties -------------------------------------------------------------------------------

void TCrossPole::SetWidthCr(uint8_t v) {
    FModel.SetWidthCr(v);
    Repaint(StepAll);
}

void TCrossPole::SetHeightCr(uint8_t v) {
    FModel.SetHeightCr(v);
    Repaint(StepAll);
}

void TCrossPole::SetBorderVisible(bool v) {
    FLayout.BorderCells = v ? 1 : 0;
    Repaint(StepAll);
}

void TCrossPole::SetVisibleDigit(bool v) {
    FModel.SetVisibleDigit(v);
    Repaint(StepAll);
}

void TCrossPole::SetColorBorder(TColor c) {
    FColorBorder = c;
    Repaint(StepBands | StepGrid | StepDigits);
}

void TCrossPole::SetColorDigitBorder(TColor c) {
    FColorDigitBorder = c;
    Repaint(StepGrid | StepDigits);
}

void TCrossPole::SetColorFiveLine(TColor c) {
    FColorFiveLine = c;
    Repaint(StepGrid);
}

void TCrossPole::SetColorGrid(TColor c) {
    FColorGrid = c;
    Repaint(StepGrid | StepDigits);
}

void TCrossPole::SetColorBack(TColor c) {
    FColorBack = c;
    Repaint(StepAll);
}

void TCrossPole::SetColorDigit(TColor c) {
    FColorDigit = c;
    Repaint(StepDigits);
}

void TCrossPole::SetColorLevel(TColor c) {
    FColorLevel = c;
    Repaint(StepCorner);
}

void TCrossPole::SetVisibleSkin(bool v) {
    // Pictures only while a whole theme is loaded; otherwise the flat drawing stays.
    FVisibleSkin = v && FSkinLoaded;
    Repaint(StepAll);
}

void TCrossPole::SetPlayOptions(const TPlayOptions &o) {
    FPlayOptions = o;
    if (ChecksOn())
        FModel.UpdateChecks(); // the full repaint below shows them
    Repaint(StepAll);
}

void TCrossPole::Repaint(int steps) {
    if (!FDirect) {
        // The widget paints from state, so any partial repaint is a whole one on screen.
        update();
        return;
    }
    if (steps == StepAll) {
        Paint(*FDirect);
        return;
    }
    if (steps & StepBands)
        PaintBorderBands(*FDirect);
    if (steps & StepGrid)
        PaintGrid(*FDirect);
    if (steps & StepDigits)
        PaintDigits(*FDirect);
    if (steps & StepCorner)
        PaintCornerInfo(*FDirect);
}

void TCrossPole::ShowRect(const QRect &r, bool now) {
    if (FDirect || r.isEmpty())
        return;
    FOwnRepaint += r;
    if (now)
        repaint(r);
    else
        update(r);
}

// --- loading and clues ------------------------------------------------------------------------

QString TCrossPole::LoadProblem(const TCrossRecord &rec) {
    return TCrossModel::LoadProblem(rec);
}

bool TCrossPole::LoadCross(const uint8_t (&picture)[100][100], const char (&author)[20],
                           const char (&name)[20], uint8_t level, uint8_t width, uint8_t height,
                           uint8_t reserved) {
    TCrossRecord rec;
    std::memcpy(rec.Name, name, 20);
    std::memcpy(rec.Author, author, 20);
    rec.Level = level;
    rec.Width = width;
    rec.Height = height;
    rec.Reserved = reserved;
    std::memcpy(rec.Picture, picture, sizeof rec.Picture);
    return LoadCross(rec);
}

bool TCrossPole::LoadCross(const TCrossRecord &rec) {
    const bool colored = FModel.LoadCross(rec);
    if (FModel.LastLoadProblem().isEmpty()) {
        FLaidOut = false; // the new puzzle's clue bands are not laid out yet
        FKeyDrag = KeyDrag::None;
        FCursor = QPoint(1, 1);
        if (FCursorShown) {
            FCursorShown = false;
            emit CursorMoved();
        }
        FCrosshair = QPoint(-1, -1);
        FLineHint = QPoint(0, 0);
        AccessibleBoardReset(this); // accessibility hook
    }
    return colored;
}

// --- undo -------------------------------------------------------------------------------------

void TCrossPole::Undo() {
    if (FModel.UndoCount() <= 0)
        return;
    AskSound(6);
    FKeyDrag = KeyDrag::None;
    SetLineHint(0, 0);
    FModel.Undo();
    RefreshChecks();
}

void TCrossPole::Redo() {
    if (FModel.RedoCount() <= 0)
        return;
    AskSound(6);
    FKeyDrag = KeyDrag::None;
    SetLineHint(0, 0);
    FModel.Redo();
    RefreshChecks();
}

// --- strike-out -------------------------------------------------------------------------------

void TCrossPole::StrikeDigit(int area, int x, int y) {
    const TStrikeChange ch = FModel.StrikeDigit(area, x, y);
    if (!ch.Changed)
        return;
    const int L = FModel.LeftDigitCols(), T = FModel.TopDigitRows(), B = FLayout.BorderCells;
    if (FDirect) {
        DrawStrikeMark(*FDirect, ch.Area, ch.Pos, ch.Line);
        if (!ch.Struck) {
            if (ch.Area == 1)
                PaintRowDigit(*FDirect, ch.Pos, ch.Line);
            else
                PaintColDigit(*FDirect, ch.Pos, ch.Line);
        }
    } else if (ch.Area == 1) {
        ShowBandRect(StrikeRect(B + ch.Pos, B + T + ch.Line));
    } else {
        ShowBandRect(StrikeRect(B + L + ch.Line, B + ch.Pos));
    }
}

// --- judging the marks ------------------------------------------------------------------------

void TCrossPole::CrossFinishedLines(uint8_t value) {
    // Only after colour: a stretch of crosses or clearing is the player's own doing, and a line
    // the player clears of crosses keeps them off.
    if (FPlayOptions.AutoCross && value >= 1 && value <= 17)
        ShowChange(FModel.CrossFinishedLines());
}

bool TCrossPole::IsSolved() {
    if (!FModel.IsComplete())
        return false;
    SetCrosshairCell(QPoint(-1, -1)); // the board is done with
    SetLineHint(0, 0);
    AccessibleAnnounce(this, SolvedAnnouncement()); // accessibility hook
    if (MainWnd) {
        QEvent ev(WM_CROSSSOLVED);
        QCoreApplication::sendEvent(MainWnd, &ev);
    }
    return true;
}

void TCrossPole::Hint() {
    PushUndo();
    AskSound(5);
    if (IsSolved())
        return;
    const QPoint c = FModel.HintCell(ProgramRandom());
    if (!CellOnGrid(c))
        return;
    const int x = c.x(), y = c.y();
    const uint8_t s = FModel.Solution(x - 1, y - 1);
    const QRect r = CellRect(x, y);
    const TAccessibleQuiet quiet(this); // accessibility hook
    for (int i = 0; i < 7; ++i) {
        DrawCell(x, y, uint8_t(std::abs(1 - int(s))));
        ShowRect(r, true);
        Wait(150);
        DrawCell(x, y, s);
        ShowRect(r, true);
        Wait(100);
    }
    AccessibleAnnounce(this, HintAnnouncement(FModel, x, y)); // accessibility hook
    IsSolved();
}

void TCrossPole::ClearCrosses() {
    ShowChange(FModel.ClearCrosses());
}

// --- line fills -------------------------------------------------------------------------------

void TCrossPole::FillRow(int row, uint8_t value, bool onlyEmpty) {
    if (row < 1 || row > HeightCr())
        return;
    AskSound(1);
    ShowChange(FModel.FillRow(row, value, onlyEmpty));
    CrossFinishedLines(value);
}

void TCrossPole::FillCol(int col, uint8_t value, bool onlyEmpty) {
    if (col < 1 || col > WidthCr())
        return;
    AskSound(1);
    ShowChange(FModel.FillCol(col, value, onlyEmpty));
    CrossFinishedLines(value);
}

void TCrossPole::ShowChange(const TBoardChange &change) {
    if (change.Any())
        SetLineHint(0, 0);
    RefreshChecks();
    if (change.AllCells) {
        PaintCells();
        return;
    }
    for (const QPoint &c : change.Cells)
        ShowCell(c.x(), c.y());
}

// --- layout -----------------------------------------------------------------------------------

TCrossPole::TBoardLayout TCrossPole::LayoutFor(int W, int H) const {
    TBoardLayout l;
    if (WidthCr() == 0 || HeightCr() == 0)
        return l;
    const TCrossLayout fit = Layout().FitTo(W, H);
    l.CellSize = fit.CellSize;
    l.OffsetX = fit.OffsetX;
    l.OffsetY = fit.OffsetY;
    l.Width = fit.BoardWidth();
    l.Height = fit.BoardHeight();
    return l;
}

void TCrossPole::CalcLayout() {
    if (WidthCr() == 0 || HeightCr() == 0)
        return;
    const TCrossLayout fit = Layout().FitTo(width(), height());
    FLayout.CellSize = fit.CellSize;
    FLayout.OffsetX = fit.OffsetX;
    FLayout.OffsetY = fit.OffsetY;
    FLaidOut = true;
}

QSize TCrossPole::ZoomedSize(QSize zoomed, QSize view, int margin) const {
    return Layout().ZoomedSize(zoomed, view, margin);
}

// --- mouse ------------------------------------------------------------------------------------

static int keyState(const QMouseEvent *e) {
    int k = 0;
    const Qt::MouseButtons b = e->buttons();
    if (b & Qt::LeftButton)
        k |= 1;
    if (b & Qt::RightButton)
        k |= 2;
    if (e->modifiers() & Qt::ShiftModifier)
        k |= 4;
    if (e->modifiers() & Qt::ControlModifier)
        k |= 8;
    if (b & Qt::MiddleButton)
        k |= 16;
    return k;
}

void TCrossPole::mousePressEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    HideCursor();
    switch (e->button()) {
    case Qt::LeftButton:
        LeftDown(p.x(), p.y(), keyState(e));
        break;
    case Qt::RightButton:
        RightDown(p.x(), p.y(), keyState(e));
        break;
    case Qt::MiddleButton:
        MiddleDown(p.x(), p.y());
        break;
    default:
        QWidget::mousePressEvent(e);
        return;
    }
    e->accept();
}

void TCrossPole::mouseReleaseEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    // Gone before the release's cell is painted: the release may end the game, and its
    // dialog opens before the handler returns.
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        HideRunCounter();
    switch (e->button()) {
    case Qt::LeftButton:
        LeftUp(p.x(), p.y(), keyState(e));
        break;
    case Qt::RightButton:
        RightUp(p.x(), p.y(), keyState(e));
        break;
    case Qt::MiddleButton:
        MiddleUp();
        break;
    default:
        QWidget::mouseReleaseEvent(e);
        return;
    }
    e->accept();
}

void TCrossPole::mouseMoveEvent(QMouseEvent *e) {
    const QPoint p = e->position().toPoint();
    // A hand on the mouse, not a tremor of the table, hides the keyboard cursor.
    if (FCursorShown && (p - FMouseAtKey).manhattanLength() > 8)
        HideCursor();
    MouseMove(p.x(), p.y(), keyState(e));
    e->accept();
}

QAbstractScrollArea *TCrossPole::ScrollArea() const {
    // Inside a scroll area the board's parent is the area's viewport.
    QWidget *vp = parentWidget();
    if (!vp)
        return nullptr;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(vp->parentWidget()))
        if (area->viewport() == vp)
            return area;
    return qobject_cast<QAbstractScrollArea *>(vp);
}

void TCrossPole::LeftDown(int X, int Y, int keys) {
    if (Readonly)
        return;
    if (keys == 9) {
        FPanning = true;
        FPanX = X;
        FPanY = Y;
        setCursor(Qt::SizeAllCursor);
        return;
    }
    const uint8_t a = AreaAtPoint(X, Y);
    if (a == 1 || a == 2) {
        const QPoint c = ClueCellAtPoint(X, Y);
        StrikeDigit(a, c.x(), c.y());
        FGesture = Gesture::Idle;
        AskSound(4);
        return;
    }
    FGesture = Gesture::Left;
    FGestureValue = FModel.CurColor();
    StartDrag();
    FLastX = X;
    FLastY = Y;
    FPressPoint = QPoint(X, Y);
    FDragAxis = 0;
    if (CellOnGrid(CellAtPoint(X, Y)))
        PushUndo();
}

void TCrossPole::CrosshairToPointer(int X, int Y) {
    // A straight stroke ends: the crosshair leaves the stroke's line for the pointer.
    if (!FPlayOptions.Crosshair)
        return;
    const QRect board(FLayout.OffsetX, FLayout.OffsetY, BoardWidth(), BoardHeight());
    SetCrosshairCell(board.contains(X, Y) ? CellAtPoint(X, Y) : QPoint(-1, -1));
}

QPoint TCrossPole::DragPoint(int X, int Y) {
    const QPoint press = CellAtPoint(FPressPoint.x(), FPressPoint.y());
    if (!FPlayOptions.StraightDrag || FGesture == Gesture::Idle || !CellOnGrid(press))
        return QPoint(X, Y);
    if (FDragAxis == 0) {
        if (CellAtPoint(X, Y) == press)
            return QPoint(X, Y);
        // The first way out of the pressed cell chooses the line: the longer of the two moves.
        FDragAxis = std::abs(X - FPressPoint.x()) >= std::abs(Y - FPressPoint.y()) ? 1 : 2;
    }
    const QPoint mid = CellRect(press.x(), press.y()).center();
    return FDragAxis == 1 ? QPoint(X, mid.y()) : QPoint(mid.x(), Y);
}

void TCrossPole::PaintAlong(int X, int Y) {
    // Mouse moves arrive far apart when the hand is quick: every cell on the straight line
    // from the last point seen is painted, the cell under (X, Y) itself is left to the caller.
    const int x0 = FLastX, y0 = FLastY;
    FLastX = X;
    FLastY = Y;
    if (FGesture == Gesture::Idle)
        return;
    const QPoint end = CellAtPoint(X, Y);
    const int n = std::max(std::abs(X - x0), std::abs(Y - y0));
    QPoint last(-1, -1);
    for (int i = 0; i < n; ++i) {
        const int x = x0 + int(std::lround(double(X - x0) * i / n));
        const int y = y0 + int(std::lround(double(Y - y0) * i / n));
        const QPoint c = CellAtPoint(x, y);
        if (c == last || c == end || !CellOnGrid(c))
            continue;
        last = c;
        NoteDragCell(c);
        if (FModel.Cell(c.x() - 1, c.y() - 1) != FGestureValue)
            DrawCell(c.x(), c.y(), FGestureValue);
    }
}

void TCrossPole::MouseMove(int X, int Y, int keys) {
    // A read-only board still follows a drag with the middle button.
    if (Readonly)
        SetCrosshairCell(QPoint(-1, -1));
    if (Readonly && !(FPanning && keys == 16))
        return;
    if (FPanning && (keys == 9 || keys == 16)) {
        if (QAbstractScrollArea *area = ScrollArea()) {
            QScrollBar *h = area->horizontalScrollBar(), *v = area->verticalScrollBar();
            h->setValue(h->value() - X + FPanX);
            v->setValue(v->value() - Y + FPanY);
        }
    } else if (keys == 5 && FGesture == Gesture::Left) {
        FGestureValue = CodeQuestion;
    }
    if (Readonly)
        return;
    if (FGesture != Gesture::Idle && !FPanning) {
        const QPoint q = DragPoint(X, Y);
        X = q.x();
        Y = q.y();
    }
    PaintAlong(X, Y);
    const QPoint c = CellAtPoint(X, Y);
    FPointer = QPoint(X, Y);
    if (FPlayOptions.Crosshair) {
        const QRect board(FLayout.OffsetX, FLayout.OffsetY, BoardWidth(), BoardHeight());
        SetCrosshairCell(board.contains(X, Y) ? c : QPoint(-1, -1));
    }
    if (FGesture != Gesture::Idle) {
        NoteDragCell(c);
        if (CellOnGrid(c) && FModel.Cell(c.x() - 1, c.y() - 1) != FGestureValue)
            DrawCell(c.x(), c.y(), FGestureValue);
        UpdateRunCounter();
    }
    if (!CellOnGrid(c))
        return;
    if (FPanning && keys != 9 && keys != 16) {
        FPanning = false;
        unsetCursor();
    }
}

void TCrossPole::LeftUp(int X, int Y, int keys) {
    if (Readonly || FGesture == Gesture::Idle)
        return;
    if (FPanning) {
        FGesture = Gesture::Idle;
        FPanning = false;
        unsetCursor();
        return;
    }
    if (keys == 4)
        FGestureValue = CodeQuestion;
    const QPoint q = DragPoint(X, Y);
    if (q != QPoint(X, Y))
        CrosshairToPointer(X, Y);
    X = q.x();
    Y = q.y();
    PaintAlong(X, Y); // the cells between the last move and the release
    FGesture = Gesture::Idle;
    const QPoint c = CellAtPoint(X, Y);
    if (!CellOnGrid(c)) {
        CrossFinishedLines(FGestureValue);
        return;
    }
    if (FModel.Cell(c.x() - 1, c.y() - 1) != FGestureValue)
        DrawCell(c.x(), c.y(), FGestureValue);
    CrossFinishedLines(FGestureValue);
    IsSolved();
    if (FGestureValue == 1)
        AskSound(0);
    else if (FGestureValue == CodeQuestion)
        AskSound(2);
}

void TCrossPole::RightDown(int X, int Y, int keys) {
    (void)keys;
    if (Readonly)
        return;
    const QPoint c = CellAtPoint(X, Y);
    if (!CellOnGrid(c))
        return;
    FGesture = Gesture::Right;
    FGestureValue = FModel.Cell(c.x() - 1, c.y() - 1) == 0 ? CodeCross : 0;
    StartDrag();
    FLastX = X;
    FLastY = Y;
    FPressPoint = QPoint(X, Y);
    FDragAxis = 0;
    PushUndo();
}

void TCrossPole::RightUp(int X, int Y, int keys) {
    (void)keys;
    if (!Readonly && FGesture != Gesture::Idle) {
        const QPoint q = DragPoint(X, Y);
        if (q != QPoint(X, Y))
            CrosshairToPointer(X, Y);
        X = q.x();
        Y = q.y();
        PaintAlong(X, Y);
        FGesture = Gesture::Idle;
        const QPoint c = CellAtPoint(X, Y);
        if (CellOnGrid(c)) {
            if (FModel.Cell(c.x() - 1, c.y() - 1) != FGestureValue)
                DrawCell(c.x(), c.y(), FGestureValue);
            if (FGestureValue == 0)
                AskSound(3);
            else if (FGestureValue == CodeCross)
                AskSound(1);
            IsSolved();
        }
    }
    emit RightButtonReleased(QPoint(X, Y));
}

void TCrossPole::MiddleDown(int X, int Y) {
    FPanning = true;
    FPanX = X;
    FPanY = Y;
    setCursor(Qt::SizeAllCursor);
}

void TCrossPole::MiddleUp() {
    FPanning = false;
    unsetCursor();
}
