// SPDX-License-Identifier: GPL-3.0-or-later
// The board widget as the player drives it: a shown window with the board in a scroll area,
// every aid on, events sent as Qt delivers them and the repaint flushed to the window's
// backing store. The argument is the puzzle's side (10 or 100): the cost of one step should
// hardly depend on it. CPU time is the process's: Qt's painting threads count too.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "CrossPole.h"

namespace {

// The application of the board benchmarks when they ran first, else one of our own; left to
// the process's end, as the widgets' fonts and caches outlive every benchmark.
void EnsureApp() {
    static int argc = 1;
    static char name[] = "mozaika_bench";
    static char *argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    InstallFontSubstitutes();
}

// A black-and-white picture of side n with a few runs in every line.
TCrossRecord SquareRecord(int n) {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    r.Level = 3;
    r.Width = uint8_t(n);
    r.Height = uint8_t(n);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            r.Picture[x][y] = (x / 4 + y / 4) % 3 == 0 ? 1 : 0;
    return r;
}

// Counts the board's paints, so that a run that painted nothing is noticed.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The board of side n in a 1000 x 700 view at `percent` zoom, with every aid on.
struct Window {
    QScrollArea area;
    TCrossPole *pole = new TCrossPole;
    PaintCounter counter;
    explicit Window(benchmark::State &state, int n, int percent) {
        area.setWidgetResizable(false);
        area.resize(1000, 700);
        const TCrossRecord r = SquareRecord(n);
        pole->LoadCross(r);
        if (!TCrossPole::LoadProblem(r).isEmpty())
            state.SkipWithError("the puzzle does not load");
        TPlayOptions o;
        o.AutoClues = o.ErrorLines = o.AutoCross = true;
        pole->SetPlayOptions(o);
        pole->Session().SetCurColor(1);
        area.setWidget(pole);
        area.show();
        (void)QTest::qWaitForWindowExposed(&area);
        const QSize view = area.viewport()->size();
        pole->resize(percent == 100 ? view : pole->ZoomedSize(view * percent / 100, view, 8));
        pole->CalcDigits();
        pole->CalcLayout();
        flush();
        pole->installEventFilter(&counter);
    }
    void flush() { QCoreApplication::processEvents(); }
    QPoint cell(int c, int r) const { return pole->CellRect(c, r).center(); }
    void move(QPoint pt, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pt), QPointF(pole->mapToGlobal(pt)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(pole, &e);
    }
};

void Check(benchmark::State &state, const Window &w) {
    if (w.counter.paints == 0)
        state.SkipWithError("nothing was painted");
}

// One undo or redo step of one cell's mark, the pointer over the grid (crosshair shown).
void WidgetUndoRedo(benchmark::State &state) {
    EnsureApp();
    const int n = int(state.range(0));
    Window w(state, n, 100);
    w.move(w.cell(n / 2, n / 2), Qt::NoButton);
    constexpr int Steps = 8;
    for (int i = 0; i < Steps; ++i) {
        w.pole->Session().BeginStep();
        w.pole->Session().Mark(i + 1, n / 2 + 1, 1);
    }
    w.flush();
    int i = 0;
    for (auto _ : state) {
        if (i++ % (2 * Steps) < Steps)
            w.pole->Session().Undo();
        else
            w.pole->Session().Redo();
        w.flush();
    }
    Check(state, w);
}

// An undo with nothing left to undo.
void WidgetEmptyUndo(benchmark::State &state) {
    EnsureApp();
    const int n = int(state.range(0));
    Window w(state, n, 100);
    w.move(w.cell(n / 2, n / 2), Qt::NoButton);
    w.flush();
    for (auto _ : state) {
        w.pole->Session().Undo();
        w.flush();
    }
}

// A left-button drag along a row, each move into the next cell marking it (with the crosshair
// and the run counter following); the stroke is taken back between passes, untimed.
void WidgetDragMove(benchmark::State &state) {
    EnsureApp();
    const int n = int(state.range(0));
    Window w(state, n, 100);
    const int row = n / 2;
    auto press = [&] {
        QTest::mousePress(w.pole, Qt::LeftButton, Qt::NoModifier, w.cell(1, row));
        w.flush();
    };
    press();
    int c = 1;
    for (auto _ : state) {
        if (c == n) {
            state.PauseTiming();
            QTest::mouseRelease(w.pole, Qt::LeftButton, Qt::NoModifier, w.cell(n, row));
            while (w.pole->Model().UndoCount() > 0)
                w.pole->Session().Undo();
            w.flush();
            press();
            c = 1;
            state.ResumeTiming();
        }
        w.move(w.cell(++c, row), Qt::LeftButton);
        w.flush();
    }
    QTest::mouseRelease(w.pole, Qt::LeftButton, Qt::NoModifier, w.cell(c, row));
    Check(state, w);
}

// One wheel step of the view at 500% (the pinned bands follow), down to the end and back.
void WidgetWheelScroll(benchmark::State &state) {
    EnsureApp();
    const int n = int(state.range(0));
    Window w(state, n, 500);
    QScrollBar *v = w.area.verticalScrollBar();
    w.area.horizontalScrollBar()->setValue(w.area.horizontalScrollBar()->maximum() / 2);
    w.flush();
    if (v->maximum() < 200)
        state.SkipWithError("the view does not scroll");
    int dir = -1;
    const QPoint at(500, 350);
    for (auto _ : state) {
        if ((dir < 0 && v->value() >= v->maximum()) || (dir > 0 && v->value() <= v->minimum()))
            dir = -dir;
        QWheelEvent e(QPointF(at), QPointF(w.area.viewport()->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * dir), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.area.viewport(), &e);
        w.flush();
    }
    Check(state, w);
}

} // namespace

BENCHMARK(WidgetUndoRedo)
    ->Arg(10)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetEmptyUndo)
    ->Arg(10)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetDragMove)
    ->Arg(10)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetWheelScroll)
    ->Arg(10)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
