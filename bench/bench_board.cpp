// SPDX-License-Identifier: GPL-3.0-or-later
// The board's worst case: 100 x 100 cells in blocks of 4 x 4 of changing colours, 25 clues in
// every row and column, every cell marked, in a 1920 x 1080 control.

#include <benchmark/benchmark.h>

#include <cstring>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "CrossPole.h"
#include "PaintSurface.h"
#include "Paths.h"

namespace {

void EnsureApp() {
    static int argc = 1;
    static char name[] = "mozaika_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    static bool fonts = (InstallFontSubstitutes(), true);
    (void)fonts;
}

TCrossRecord WorstRecord() {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    r.Level = 5;
    r.Width = 100;
    r.Height = 100;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            r.Picture[x][y] = uint8_t((x / 4 + y / 4) % 17 + 1);
    return r;
}

struct Board {
    TCrossPole pole;
    QImage image{1920, 1080, QImage::Format_RGB32};
    explicit Board(bool themed) {
        pole.LoadCross(WorstRecord());
        pole.resize(1920, 1080);
        pole.SetColorBack(0xFFFFFF);
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y)
                pole.Session().Mark(x + 1, y + 1,
                                    (x + y) % 7 == 0    ? 128
                                    : (x + y) % 11 == 0 ? 129
                                                        : pole.Model().Solution(x, y));
        if (themed) {
            pole.CreateSkinPictures();
            for (int i = 0; i < 24; ++i) {
                QImage pic(24, 24, QImage::Format_RGB32);
                pic.fill(QColor::fromHsv(i * 15, 180, 220));
                QPainter p(&pic);
                p.setPen(Qt::black);
                p.drawRect(2, 2, 19, 19);
                pole.SetSkinPicture(i, pic);
            }
            pole.SetVisibleSkin(true);
        }
    }
    void PaintOnce() {
        QPainter p(&image);
        TQPainterSurface s(p);
        pole.Paint(s);
    }
};

void FullPaint(benchmark::State &state, bool themed) {
    EnsureApp();
    Board b(themed);
    b.PaintOnce();
    if (b.pole.Model().LeftDigitCols() != 25 || b.pole.Model().TopDigitRows() != 25)
        state.SkipWithError("the worst case needs 25 clues per line");
    for (auto _ : state) {
        b.PaintOnce();
        benchmark::DoNotOptimize(b.image.constBits());
    }
}

void FullPaintFlat(benchmark::State &state) {
    FullPaint(state, false);
}
void FullPaintThemed(benchmark::State &state) {
    FullPaint(state, true);
}

// The screen of the worst case zoomed as far as its clue bands still pin (each at most half
// of the view), scrolled into the middle: a 1920 x 1080 view painted as the widget paints it
// (no direct pixel access: the painter is clipped to the view), without and with the crosshair
// and the pinned bands (the corner block and both bands drawn again at the view's edges).
void ScrolledScreen(benchmark::State &state, bool aids, bool newLook = false) {
    EnsureApp();
    Board b(false);
    b.pole.resize(2560, 2560);
    b.pole.CalcDigits();
    b.pole.CalcLayout();
    const TCrossLayout l = b.pole.Layout();
    const QRect view(l.OffsetX + 400, l.OffsetY + 900, 1920, 1080);
    const int P = l.CellSize + 1;
    if ((l.BorderCells + l.TopDigitRows) * P + 1 > view.height() / 2 ||
        view.bottom() > l.OffsetY + l.BoardHeight())
        state.SkipWithError("the bands would not pin in this view");
    const QPoint shift = aids ? view.topLeft() - QPoint(l.OffsetX, l.OffsetY) : QPoint();
    b.pole.SetCrosshairCell(aids ? QPoint(60, 60) : QPoint(-1, -1));
    TPlayOptions o;
    o.Crosshair = o.PinnedClues = aids;
    b.pole.SetPlayOptions(o);
    int i = 0;
    for (auto _ : state) {
        if (newLook)
            b.pole.SetColorDigit(++i % 2 ? 0x000080 : 0x000000);
        QPainter p(&b.image);
        p.translate(-view.left(), -view.top());
        p.setClipRect(view);
        b.pole.PaintScreen(p, QRegion(view), shift);
        benchmark::DoNotOptimize(b.image.constBits());
    }
}
void ScrolledScreenPlain(benchmark::State &state) {
    ScrolledScreen(state, false);
}
void ScrolledScreenWithAids(benchmark::State &state) {
    ScrolledScreen(state, true);
}
// The same after every change of the look (here the clue colour): the pinned bands' pictures
// are painted anew, whole.
void ScrolledScreenNewLook(benchmark::State &state) {
    ScrolledScreen(state, true, true);
}

// The scrolled screen of ScrolledScreen with the aids, one scroll step (20 pixels down) at a
// time, repainted as the widget is after Qt has moved the pixels: the strip scrolled into the
// view and the pinned bands where they stood and where they stand now.
void ScrollStep(benchmark::State &state) {
    EnsureApp();
    Board b(false);
    b.pole.resize(2560, 2560);
    b.pole.CalcDigits();
    b.pole.CalcLayout();
    const TCrossLayout l = b.pole.Layout();
    TPlayOptions o;
    b.pole.SetPlayOptions(o);
    b.pole.SetCrosshairCell(QPoint(60, 60));
    int step = 0;
    auto paint = [&](int s, bool whole) {
        const QRect view(l.OffsetX + 400, l.OffsetY + 600 + (s % 30) * 20, 1920, 1080);
        const QPoint shift = view.topLeft() - QPoint(l.OffsetX, l.OffsetY);
        const QPoint before = shift - QPoint(0, 20);
        const QRegion region = whole ? QRegion(view)
                                     : (QRegion(view.left(), view.bottom() - 19, view.width(), 20) +
                                        b.pole.PinnedRegion(before) + b.pole.PinnedRegion(shift)) &
                                           view;
        QPainter p(&b.image);
        p.translate(-view.left(), -view.top());
        p.setClipRegion(region);
        b.pole.PaintScreen(p, region, shift);
    };
    paint(0, true);
    for (auto _ : state) {
        paint(++step, false);
        benchmark::DoNotOptimize(b.image.constBits());
    }
}

// A strike-out in the pinned left band of the scrolled screen: the struck clue's place in the
// band is painted again.
void PinnedStrike(benchmark::State &state) {
    EnsureApp();
    Board b(false);
    b.pole.resize(2560, 2560);
    b.pole.CalcDigits();
    b.pole.CalcLayout();
    const TCrossLayout l = b.pole.Layout();
    const QRect view(l.OffsetX + 400, l.OffsetY + 900, 1920, 1080);
    const QPoint shift = view.topLeft() - QPoint(l.OffsetX, l.OffsetY);
    TPlayOptions o;
    b.pole.SetPlayOptions(o);
    auto paint = [&](const QRegion &region) {
        QPainter p(&b.image);
        p.translate(-view.left(), -view.top());
        p.setClipRegion(region);
        b.pole.PaintScreen(p, region, shift);
    };
    paint(QRegion(view));
    const int P = l.CellSize + 1, B = l.BorderCells, T = l.TopDigitRows;
    const int row = (view.center().y() - l.OffsetY) / P - B - T + 1;
    int i = 0;
    for (auto _ : state) {
        const int a = i % 25 + 1;
        b.pole.Session().SetRowStruck(a, row, (i / 25) % 2 == 0);
        paint(QRegion(b.pole.StrikeRect(B + a, B + T + row).translated(shift.x(), 0)) & view);
        benchmark::DoNotOptimize(b.image.constBits());
        ++i;
    }
}

// A pointer move on the worst case at full size: the crosshair's old and new row and column
// strips are all that is painted again.
void CrosshairMove(benchmark::State &state) {
    EnsureApp();
    Board b(false);
    b.PaintOnce();
    const TCrossLayout l = b.pole.Layout();
    auto strips = [&](QPoint c) {
        const QRect cell = b.pole.CellRect(c.x(), c.y());
        return QRegion(l.OffsetX, cell.top(), l.BoardWidth(), cell.height()) +
               QRegion(cell.left(), l.OffsetY, cell.width(), l.BoardHeight());
    };
    int i = 0;
    for (auto _ : state) {
        const QPoint from(i % 100 + 1, (i / 7) % 100 + 1), to(from.x() % 100 + 1, from.y());
        b.pole.SetCrosshairCell(to);
        const QRegion region = strips(from) + strips(to);
        QPainter p(&b.image);
        p.setClipRegion(region);
        b.pole.PaintScreen(p, region, QPoint());
        ++i;
    }
}

void DrawCell(benchmark::State &state) {
    EnsureApp();
    Board b(false);
    b.PaintOnce();
    QPainter p(&b.image);
    TQPainterSurface s(p);
    b.pole.SetDirectSurface(&s);
    static const uint8_t codes[] = {0, 1, 5, 17, 128, 129};
    int i = 0;
    for (auto _ : state) {
        b.pole.DrawCell(i % 100 + 1, (i / 100) % 100 + 1, codes[i % 6]);
        ++i;
    }
    b.pole.SetDirectSurface(nullptr);
}

void HintOneWrongCell(benchmark::State &state) {
    EnsureApp();
    Board b(false);
    b.PaintOnce();
    TGameSession &m = b.pole.Session();
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            m.Mark(x + 1, y + 1, m.Model().Solution(x, y));
    ProgramRandom().seed(12345);
    std::mt19937 pick(777);
    for (auto _ : state) {
        state.PauseTiming();
        const int x = int(pick() % 100), y = int(pick() % 100);
        m.Mark(x + 1, y + 1, 0);
        state.ResumeTiming();
        b.pole.Session().Hint();
        if (m.Model().Cell(x, y) != m.Model().Solution(x, y))
            state.SkipWithError("the hint missed the wrong cell");
    }
}

void CalcDigits(benchmark::State &state) {
    EnsureApp();
    TCrossPole pole;
    pole.LoadCross(WorstRecord());
    for (auto _ : state) {
        pole.CalcDigits();
        benchmark::DoNotOptimize(pole.Model().RowDigits());
    }
}

} // namespace

BENCHMARK(FullPaintFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(FullPaintThemed)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrolledScreenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrolledScreenWithAids)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrolledScreenNewLook)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollStep)->Unit(benchmark::kMillisecond);
BENCHMARK(PinnedStrike)->Unit(benchmark::kMillisecond);
BENCHMARK(CrosshairMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(HintOneWrongCell)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcDigits)->Unit(benchmark::kMicrosecond);
