// SPDX-License-Identifier: GPL-3.0-or-later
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
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button end a drag of the board, as the rules expect.
    setMouseTracking(true);
    SetSession(nullptr);
    FFlashTimer = new QTimer(this);
    FFlashTimer->setSingleShot(true);
    connect(FFlashTimer, &QTimer::timeout, this, &TCrossPole::FlashStep);
    // The crosshair follows the keyboard's cursor as it follows the mouse.
    connect(this, &TCrossPole::CursorMoved, this, [this] {
        if (FCursorShown)
            SetCrosshairCell(FCursor);
    });
}

TCrossPole::~TCrossPole() = default;

// --- properties -------------------------------------------------------------------------------

void TCrossPole::SetWidthCr(uint8_t v) {
    FSession->SetWidthCr(v);
    Repaint(StepAll);
}

void TCrossPole::SetHeightCr(uint8_t v) {
    FSession->SetHeightCr(v);
    Repaint(StepAll);
}

void TCrossPole::SetBorderVisible(bool v) {
    FLayout.BorderCells = v ? 1 : 0;
    Repaint(StepAll);
}

void TCrossPole::SetVisibleDigit(bool v) {
    FSession->SetVisibleDigit(v);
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
    FSession->SetOptions(o); // the full repaint below shows its checks
    Repaint(StepAll);
}

void TCrossPole::SetHighContrast(bool on) {
    if (on == FHighContrast)
        return;
    FHighContrast = on;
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

// --- the session ------------------------------------------------------------------------------

void TCrossPole::SetSession(TGameSession *session) {
    for (QMetaObject::Connection &c : FSessionLinks)
        disconnect(c);
    if (!session) {
        if (!FOwnSession)
            FOwnSession = std::make_unique<TGameSession>();
        session = FOwnSession.get();
    }
    FSession = session;
    FSession->SetOptions(FPlayOptions);
    FSessionLinks[0] = connect(FSession, &TGameSession::Changed, this, &TCrossPole::ShowGameChange);
    FSessionLinks[1] = connect(FSession, &TGameSession::Loaded, this, &TCrossPole::PuzzleLoaded);
    FSessionLinks[2] = connect(FSession, &TGameSession::Completed, this, &TCrossPole::PuzzleSolved);
    FSessionLinks[3] =
        connect(FSession, &TGameSession::StepBegun, this, [this] { SetLineHint(0, 0); });
    FSessionLinks[4] =
        connect(FSession, &TGameSession::CluesChanged, this, &TCrossPole::SyncLayoutSizes);
    AccessibleSessionChanged(this); // accessibility hook
    // A trial ended by a new game or the end of one takes its look off every cell.
    FSessionLinks[5] = connect(FSession, &TGameSession::TrialChanged, this, [this](int level) {
        if (level == 0)
            PaintCells();
    });
    SyncLayoutSizes();
    PuzzleLoaded();
    Repaint(StepAll);
}

void TCrossPole::SyncLayoutSizes() {
    FLayout.WidthCr = Model().WidthCr();
    FLayout.HeightCr = Model().HeightCr();
    FLayout.LeftDigitCols = Model().LeftDigitCols();
    FLayout.TopDigitRows = Model().TopDigitRows();
}

void TCrossPole::PuzzleLoaded() {
    // A flash is about the puzzle it was started on.
    if (Flashing()) {
        FFlashTimer->stop();
        FFlashStep = int(FFlashSteps.size()) - 1;
        FlashStep();
    }
    FLaidOut = false; // the new puzzle's clue bands are not laid out yet
    FKeyDrag = KeyDrag::None;
    FCursor = QPoint(1, 1);
    if (FCursorShown) {
        FCursorShown = false;
        emit CursorMoved();
    }
    FCrosshair = QPoint(-1, -1);
    FLineHint = QPoint(0, 0);
}

void TCrossPole::PuzzleSolved() {
    SetCrosshairCell(QPoint(-1, -1)); // the board is done with
    SetLineHint(0, 0);
    HideCursor(); // no frame left over under the solved message
    // The solved message follows the hint's flashes, as it followed them when they blocked.
    AfterFlash([] {
        if (MainWnd) {
            QEvent ev(WM_CROSSSOLVED);
            QCoreApplication::sendEvent(MainWnd, &ev);
        }
    });
}

void TCrossPole::ShowGameChange(const TGameChange &change) {
    if (change.Marks())
        SetLineHint(0, 0);
    if (change.Strike.Changed)
        ShowStrike(change.Strike);
    ShowChecks(change.Checks);
    if (change.Board.AllCells)
        PaintCells();
    else
        for (const QPoint &c : change.Board.Cells)
            ShowCell(c.x(), c.y());
    if (change.HintCell != QPoint(0, 0)) {
        FFlash.reset();
        FHintCell = change.HintCell;
        FHintWrong = change.HintWrong;
        // Seven times the wrong mark and the right one, 1.75 s in all.
        std::vector<int> steps;
        for (int i = 0; i < 7; ++i)
            steps.insert(steps.end(), {150, 100});
        StartFlash(std::move(steps));
    }
}

// --- strike-out -------------------------------------------------------------------------------

void TCrossPole::StrikeDigit(int area, int x, int y) {
    FSession->StrikeDigit(area, x, y);
}

void TCrossPole::ShowStrike(const TStrikeChange &ch) {
    const int L = Model().LeftDigitCols(), T = Model().TopDigitRows(), B = Layout().BorderCells;
    if (FDirect) {
        DrawStrikeMark(*FDirect, ch.Area, ch.Pos, ch.Line);
        if (!ch.Struck) {
            if (ch.Area == AreaRowClues)
                PaintRowDigit(*FDirect, ch.Pos, ch.Line);
            else
                PaintColDigit(*FDirect, ch.Pos, ch.Line);
        }
    } else if (ch.Area == AreaRowClues) {
        ShowBandRect(StrikeRect(B + ch.Pos, B + T + ch.Line));
    } else {
        ShowBandRect(StrikeRect(B + L + ch.Line, B + ch.Pos));
    }
}

// --- layout -----------------------------------------------------------------------------------

TCrossPole::TBoardLayout TCrossPole::LayoutFor(int W, int H) const {
    TBoardLayout l;
    if (WidthCr() == 0 || HeightCr() == 0)
        return l;
    const TCrossLayout fit = FLayout.FitTo(W, H);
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
    const TCrossLayout fit = FLayout.FitTo(width(), height());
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
        k |= MkLeft;
    if (b & Qt::RightButton)
        k |= MkRight;
    if (e->modifiers() & Qt::ShiftModifier)
        k |= MkShift;
    if (e->modifiers() & Qt::ControlModifier)
        k |= MkCtrl;
    if (b & Qt::MiddleButton)
        k |= MkMiddle;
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
    if (Readonly())
        return;
    if (keys == (MkLeft | MkCtrl)) {
        FPanning = true;
        FPanX = X;
        FPanY = Y;
        setCursor(Qt::SizeAllCursor);
        return;
    }
    const TArea a = AreaAtPoint(X, Y);
    if (a == AreaRowClues || a == AreaColumnClues) {
        const QPoint c = ClueCellAtPoint(X, Y);
        StrikeDigit(a, c.x(), c.y());
        FGesture = Gesture::Idle;
        Sound(TSound::Strike);
        return;
    }
    FGesture = Gesture::Left;
    FGestureValue = Model().CurColor();
    StartDrag();
    FLastX = X;
    FLastY = Y;
    FPressPoint = QPoint(X, Y);
    FDragAxis = 0;
    if (CellOnGrid(CellAtPoint(X, Y)))
        BeginStep();
}

void TCrossPole::CrosshairToPointer(int X, int Y) {
    // A straight stroke ends: the crosshair leaves the stroke's line for the pointer.
    if (!FPlayOptions.Crosshair)
        return;
    const QRect board(Layout().OffsetX, Layout().OffsetY, BoardWidth(), BoardHeight());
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
        if (Model().Cell(c.x() - 1, c.y() - 1) != FGestureValue)
            DrawCell(c.x(), c.y(), FGestureValue);
    }
}

void TCrossPole::MouseMove(int X, int Y, int keys) {
    // A read-only board still follows a drag with the middle button.
    if (Readonly())
        SetCrosshairCell(QPoint(-1, -1));
    if (Readonly() && !(FPanning && keys == MkMiddle))
        return;
    if (FPanning && (keys == (MkLeft | MkCtrl) || keys == MkMiddle)) {
        if (QAbstractScrollArea *area = ScrollArea()) {
            QScrollBar *h = area->horizontalScrollBar(), *v = area->verticalScrollBar();
            h->setValue(h->value() - X + FPanX);
            v->setValue(v->value() - Y + FPanY);
        }
    } else if (keys == (MkLeft | MkShift) && FGesture == Gesture::Left) {
        FGestureValue = CodeQuestion;
    }
    if (Readonly())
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
        const QRect board(Layout().OffsetX, Layout().OffsetY, BoardWidth(), BoardHeight());
        SetCrosshairCell(board.contains(X, Y) ? c : QPoint(-1, -1));
    }
    if (FGesture != Gesture::Idle) {
        NoteDragCell(c);
        if (CellOnGrid(c) && Model().Cell(c.x() - 1, c.y() - 1) != FGestureValue)
            DrawCell(c.x(), c.y(), FGestureValue);
        UpdateRunCounter();
    }
    if (!CellOnGrid(c))
        return;
    if (FPanning && keys != (MkLeft | MkCtrl) && keys != MkMiddle) {
        FPanning = false;
        unsetCursor();
    }
}

void TCrossPole::LeftUp(int X, int Y, int keys) {
    if (Readonly() || FGesture == Gesture::Idle)
        return;
    if (FPanning) {
        FGesture = Gesture::Idle;
        FPanning = false;
        unsetCursor();
        return;
    }
    if (keys == MkShift)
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
        EndStroke(FGestureValue, false);
        return;
    }
    if (Model().Cell(c.x() - 1, c.y() - 1) != FGestureValue)
        DrawCell(c.x(), c.y(), FGestureValue);
    EndStroke(FGestureValue);
    if (FGestureValue == 1)
        Sound(TSound::Paint);
    else if (FGestureValue == CodeQuestion)
        Sound(TSound::Question);
}

void TCrossPole::RightDown(int X, int Y, int keys) {
    (void)keys;
    if (Readonly())
        return;
    const QPoint c = CellAtPoint(X, Y);
    if (!CellOnGrid(c))
        return;
    FGesture = Gesture::Right;
    FGestureValue = Model().Cell(c.x() - 1, c.y() - 1) == 0 ? CodeCross : 0;
    StartDrag();
    FLastX = X;
    FLastY = Y;
    FPressPoint = QPoint(X, Y);
    FDragAxis = 0;
    BeginStep();
}

void TCrossPole::RightUp(int X, int Y, int keys) {
    (void)keys;
    if (!Readonly() && FGesture != Gesture::Idle) {
        const QPoint q = DragPoint(X, Y);
        if (q != QPoint(X, Y))
            CrosshairToPointer(X, Y);
        X = q.x();
        Y = q.y();
        PaintAlong(X, Y);
        FGesture = Gesture::Idle;
        const QPoint c = CellAtPoint(X, Y);
        if (CellOnGrid(c)) {
            if (Model().Cell(c.x() - 1, c.y() - 1) != FGestureValue)
                DrawCell(c.x(), c.y(), FGestureValue);
            if (FGestureValue == 0)
                Sound(TSound::Clear);
            else if (FGestureValue == CodeCross)
                Sound(TSound::Cross);
            EndStroke(FGestureValue);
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
