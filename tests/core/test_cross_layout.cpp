// SPDX-License-Identifier: GPL-3.0-or-later
// The board's arithmetic without a window: cell size and offsets for a control's size, the
// board's size, cell rectangles, and which cell or clue a point is over.

#include <QTest>

#include "CrossLayout.h"

namespace {
// A 10 x 5 grid with 3 columns of row clues and 2 rows of column clues.
TCrossLayout Grid(int border = 1) {
    // Cell size and offsets keep their defaults, since FitTo works them out from the control. With
    // the frame the board is 3 + 10 + 1 = 14 cells wide and 2 + 5 + 1 = 8 high.
    TCrossLayout l;
    l.WidthCr = 10;
    l.HeightCr = 5;
    l.LeftDigitCols = 3;
    l.TopDigitRows = 2;
    l.BorderCells = border;
    return l;
}

// A w x h grid with clue bands of L columns and T rows.
TCrossLayout Bands(int w, int h, int L, int T, bool border) {
    TCrossLayout l;
    l.WidthCr = w;
    l.HeightCr = h;
    l.LeftDigitCols = L;
    l.TopDigitRows = T;
    l.BorderCells = border ? 1 : 0;
    return l;
}
} // namespace

class TestCrossLayout : public QObject {
    Q_OBJECT

  private slots:
    // Cells stand one pixel apart with a line at both ends, so a side of n cells, clues and frame
    // included, takes n * (CellSize + 1) + 1 pixels. A framed board may be one pixel larger than
    // the control, its top or left line then falling outside.
    void layout_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("L");
        QTest::addColumn<int>("T");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<int>("cs");
        QTest::addColumn<QSize>("board");
        QTest::addColumn<QPoint>("offset");
        // 26 x 25 cells. At cell size 11 the height is 25 * 12 + 1 = 301, one over 300, so the top
        // line goes to y = -1 and the bottom one lands on 299. Size 12 would need 326.
        QTest::newRow("height limits") << 20 << 20 << 5 << 4 << true << QSize(400, 300) << 11
                                       << QSize(313, 301) << QPoint(42, -1);
        QTest::newRow("width limits") << 30 << 10 << 3 << 2 << true << QSize(400, 300) << 10
                                      << QSize(375, 144) << QPoint(11, 77);
        QTest::newRow("equal quotients: height limits")
            << 20 << 1 << 5 << 4 << true << QSize(250, 50) << 7 << QSize(209, 49) << QPoint(19, -1);
        QTest::newRow("no border") << 20 << 20 << 5 << 4 << false << QSize(400, 300) << 11
                                   << QSize(301, 289) << QPoint(49, 5);
        // The cell size is not clamped to 1: at 0 only the lines remain, 26 + 1 = 27 across and 25
        // + 1 = 26 down.
        QTest::newRow("too small")
            << 20 << 20 << 5 << 4 << true << QSize(30, 30) << 0 << QSize(27, 26) << QPoint(0, 1);
        // Cell size -1 makes the pitch 0, which leaves one pixel on each side of the formula
        // whatever the number of cells.
        QTest::newRow("width 0") << 20 << 20 << 5 << 4 << true << QSize(0, 300) << -1 << QSize(1, 1)
                                 << QPoint(-1, 148);
    }
    void layout() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, L);
        QFETCH(int, T);
        QFETCH(bool, border);
        QFETCH(QSize, control);
        QFETCH(int, cs);
        QFETCH(QSize, board);
        QFETCH(QPoint, offset);
        const TCrossLayout l = Bands(w, h, L, T, border).FitTo(control.width(), control.height());
        QCOMPARE(l.CellSize, cs);
        QCOMPARE(QSize(l.BoardWidth(), l.BoardHeight()), board);
        QCOMPARE(QPoint(l.OffsetX, l.OffsetY), offset);
    }

    // 20 x 20, L = 5, T = 4, border, 400 x 300: CS 11, pitch 12, offset (42, -1).
    void hitTests_data() {
        // The area is 1 over the row clues, 2 over the column clues and 0 elsewhere. Cells count
        // from 1, and 0 means outside the grid on that axis. Off the bands the clue is the cell
        // plus the band sizes: cell (3, 4) gives (3 + 5, 4 + 4) = (8, 8).
        QTest::addColumn<QPoint>("pt");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("area");
        QTest::addColumn<QPoint>("clue");
        // The first cell starts at 42 + 6 * 12 + 1 = 115, so x = 114 is the line before it. That
        // line counts both for grid column 1 and for the last row-clue column, 5.
        QTest::newRow("grid's left line") << QPoint(114, 100) << QPoint(1, 4) << 1 << QPoint(5, 8);
        // Column 3 covers x = 139 to 149 and owns the line at 150 after it; column 4 starts at
        // 151.
        QTest::newRow("line between 3 and 4")
            << QPoint(150, 100) << QPoint(3, 4) << 0 << QPoint(8, 8);
        QTest::newRow("right of that line")
            << QPoint(151, 100) << QPoint(4, 4) << 0 << QPoint(9, 8);
        QTest::newRow("right outer line")
            << QPoint(354, 100) << QPoint(20, 4) << 0 << QPoint(25, 8);
        QTest::newRow("beyond it") << QPoint(355, 100) << QPoint(0, 4) << 0 << QPoint(5, 8);
        QTest::newRow("left of the grid") << QPoint(113, 100) << QPoint(0, 4) << 1 << QPoint(5, 8);
        QTest::newRow("row band") << QPoint(60, 70) << QPoint(0, 1) << 1 << QPoint(1, 5);
        // Past the last row the point is still in the row band: clue column 1 is kept, while row 0
        // gives clue row 0 + 4.
        QTest::newRow("row band below the grid")
            << QPoint(60, 350) << QPoint(0, 0) << 1 << QPoint(1, 4);
        QTest::newRow("column band") << QPoint(120, 20) << QPoint(1, 0) << 2 << QPoint(6, 1);
        QTest::newRow("column band right of the grid")
            << QPoint(380, 30) << QPoint(0, 0) << 2 << QPoint(5, 2);
        QTest::newRow("corner block") << QPoint(60, 30) << QPoint(0, 0) << 0 << QPoint(5, 4);
        // y = 5 is in the frame's strip above the clues, so the column is found but no band is
        // hit.
        QTest::newRow("top band") << QPoint(120, 5) << QPoint(1, 0) << 0 << QPoint(6, 4);
    }
    void hitTests() {
        QFETCH(QPoint, pt);
        QFETCH(QPoint, cell);
        QFETCH(int, area);
        QFETCH(QPoint, clue);
        const TCrossLayout l = Bands(20, 20, 5, 4, true).FitTo(400, 300);
        QCOMPARE(l.CellAtPoint(pt.x(), pt.y()), cell);
        QCOMPARE(int(l.AreaAtPoint(pt.x(), pt.y())), area);
        QCOMPARE(l.ClueCellAtPoint(pt.x(), pt.y()), clue);
    }

    void fit_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("board");
        QTest::newRow("framed, width decides")
            << 1 << QSize(300, 200) << 20 << QPoint(1, 14) << QSize(295, 169);
        QTest::newRow("no frame fills the width")
            << 0 << QSize(300, 200) << 22 << QPoint(0, 19) << QSize(300, 162);
        QTest::newRow("height decides")
            << 1 << QSize(600, 100) << 11 << QPoint(214, 0) << QSize(169, 97);
    }
    void fit() {
        QFETCH(int, border);
        QFETCH(QSize, control);
        QFETCH(int, cellSize);
        QFETCH(QPoint, offset);
        QFETCH(QSize, board);
        const TCrossLayout l = Grid(border).FitTo(control.width(), control.height());
        QCOMPARE(l.CellSize, cellSize);
        QCOMPARE(QPoint(l.OffsetX, l.OffsetY), offset);
        QCOMPARE(QSize(l.BoardWidth(), l.BoardHeight()), board);
        // This bound suits these rows but not every framed board: the first row of layout_data has
        // 301 pixels in a control of 300.
        QVERIFY(l.BoardWidth() <= control.width() && l.BoardHeight() <= control.height());
    }

    // Fitted to any control, the board's right and bottom lines are inside it, and its top
    // and left lines too (without a frame) or at most one pixel beyond (the frame's outer
    // line); the band proportions where one side decides matter most.
    void fitShowsTheWholeBoard_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("L");
        QTest::addColumn<int>("T");
        QTest::newRow("100 x 100, deep bands") << 100 << 100 << 30 << 30;
        QTest::newRow("100 x 100, uneven bands") << 100 << 100 << 20 << 34;
        QTest::newRow("wide and low") << 30 << 10 << 3 << 2;
        QTest::newRow("narrow and tall") << 5 << 40 << 1 << 9;
    }
    void fitShowsTheWholeBoard() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, L);
        QFETCH(int, T);
        for (const bool border : {true, false})
            for (int W = 300; W <= 1700; W += 13)
                for (int H = 200; H <= 1000; H += 11) {
                    const TCrossLayout l = Bands(w, h, L, T, border).FitTo(W, H);
                    // Controls too small for a one-pixel cell are passed over: 100 x 100 with 30
                    // clue rows and a frame needs 131 * 2 + 1 = 263 pixels, more than the lowest
                    // control's 200.
                    if (l.CellSize < 1)
                        continue;
                    // The allowance is for the top and left only: an offset may be -1 with a frame
                    // and must be at least 0 without, while the far edges get none.
                    const int B = l.BorderCells;
                    const bool inside = l.OffsetX >= -B && l.OffsetY >= -B &&
                                        l.OffsetX + l.BoardWidth() <= W &&
                                        l.OffsetY + l.BoardHeight() <= H;
                    QVERIFY2(inside, qPrintable(QStringLiteral("%1 x %2, border %3: cell %4 at "
                                                               "(%5, %6)")
                                                    .arg(W)
                                                    .arg(H)
                                                    .arg(B)
                                                    .arg(l.CellSize)
                                                    .arg(l.OffsetX)
                                                    .arg(l.OffsetY)));
                    // And no smaller than it must be: one pixel more would not fit.
                    TCrossLayout bigger = l;
                    // The board's size follows from the cell size, so raising that alone is
                    // enough. One side overflowing will do, since the tighter side decides the
                    // fit.
                    ++bigger.CellSize;
                    QVERIFY(bigger.BoardWidth() > W + B || bigger.BoardHeight() > H + B);
                }
    }

    // With no columns FitTo returns the cell size and offset it was given, and ZoomedSize hands
    // back the zoomed size uncut.
    void emptyGridKeepsItsLayout() {
        TCrossLayout l = Grid();
        l.WidthCr = 0;
        l.CellSize = 7;
        l.OffsetX = 3;
        const TCrossLayout f = l.FitTo(500, 500);
        QCOMPARE(f.CellSize, 7);
        QCOMPARE(f.OffsetX, 3);
        QCOMPARE(l.ZoomedSize(QSize(900, 900), QSize(400, 400), 20), QSize(900, 900));
    }

    void rectangles() {
        const TCrossLayout l = Grid().FitTo(300, 200);
        // Frame and clues take 4 cells to the left and 3 above: 1 + 4 * 21 + 1 = 86 and 14 + 3 *
        // 21 + 1 = 78. The rectangle leaves out the lines around the cell.
        QCOMPARE(l.CellRect(1, 1), QRect(86, 78, 20, 20));
        QCOMPARE(l.CellRect(10, 5), QRect(86 + 9 * 21, 78 + 4 * 21, 20, 20));
        // Units count from the board's corner, frame included, and take in the lines on both
        // sides: 20 + 2 = 22.
        QCOMPARE(l.UnitRect(1, 1), QRect(1, 14, 22, 22));
        // One pixel more all round than the unit: unit (2, 4) starts at (1 + 21, 14 + 3 * 21) =
        // (22, 77), so this starts at (21, 76) and is 24 wide.
        QCOMPARE(l.StrikeRect(2, 4), QRect(21, 76, 24, 24));
        QCOMPARE(l.LeftDigitsRight(), 86);
        QCOMPARE(l.TopDigitsBottom(), 78);
    }

    void pointToCell_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("area");
        QTest::addColumn<QPoint>("clue");
        QTest::newRow("first cell") << QPoint(90, 82) << QPoint(1, 1) << 0 << QPoint(4, 3);
        // The bands reach one pixel past their lines, over no clue of theirs.
        QTest::newRow("first cell's top pixels")
            << QPoint(90, 78) << QPoint(1, 1) << 2 << QPoint(4, 0);
        // x = 86 is in grid column 1 and still in the row band, but past its 3 clue columns, hence
        // clue column 0.
        QTest::newRow("first cell's left pixels")
            << QPoint(86, 82) << QPoint(1, 1) << 1 << QPoint(0, 3);
        QTest::newRow("a line between belongs to the cell before")
            << QPoint(106, 98) << QPoint(1, 1) << 0 << QPoint(4, 3);
        // Column 10 covers x = 275 to 294 and owns the closing line at 295, so 296 is the first
        // pixel outside.
        QTest::newRow("last column's right line")
            << QPoint(295, 100) << QPoint(10, 2) << 0 << QPoint(13, 4);
        QTest::newRow("past the grid") << QPoint(296, 100) << QPoint(0, 2) << 0 << QPoint(3, 4);
        QTest::newRow("row clues") << QPoint(30, 100) << QPoint(0, 2) << 1 << QPoint(1, 4);
        QTest::newRow("column clues") << QPoint(100, 40) << QPoint(1, 0) << 2 << QPoint(4, 1);
        QTest::newRow("corner") << QPoint(30, 40) << QPoint(0, 0) << 0 << QPoint(3, 2);
        QTest::newRow("frame") << QPoint(5, 100) << QPoint(0, 2) << 0 << QPoint(3, 4);
    }
    void pointToCell() {
        QFETCH(QPoint, point);
        QFETCH(QPoint, cell);
        QFETCH(int, area);
        QFETCH(QPoint, clue);
        const TCrossLayout l = Grid().FitTo(300, 200);
        QCOMPARE(l.CellAtPoint(point.x(), point.y()), cell);
        QCOMPARE(int(l.AreaAtPoint(point.x(), point.y())), area);
        QCOMPARE(l.ClueCellAtPoint(point.x(), point.y()), clue);
    }

    // A zoom that reaches past the view keeps its cell size but drops the blank beyond the
    // margin.
    void zoomedSize() {
        const TCrossLayout l = Grid();
        const QSize zoomed(1200, 800), view(400, 300);
        const QSize got = l.ZoomedSize(zoomed, view, 20);
        const TCrossLayout full = l.FitTo(zoomed.width(), zoomed.height());
        QCOMPARE(l.FitTo(got.width(), got.height()).CellSize, full.CellSize);
        // The full fit has cell size 84 and a board of 14 * 85 + 1 = 1191 by 8 * 85 + 1 = 681.
        // With 20 pixels of margin on both sides the height drops from 800 to 721 at most.
        QVERIFY(got.width() <= full.BoardWidth() + 40 && got.height() <= full.BoardHeight() + 40);
        QVERIFY(got.width() >= view.width() && got.height() >= view.height());
        // This size is within the view both ways, so there is nothing to cut and it comes back
        // unchanged.
        QCOMPARE(l.ZoomedSize(QSize(380, 280), view, 20), QSize(380, 280));
    }
};

// No application object is created: the layout is plain arithmetic, and QPoint, QSize and QRect
// are value types that need none.
QTEST_APPLESS_MAIN(TestCrossLayout)
#include "test_cross_layout.moc"
