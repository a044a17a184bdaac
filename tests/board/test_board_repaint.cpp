// SPDX-License-Identifier: GPL-3.0-or-later
// What the board asks the window system to repaint for one step of play, with every aid on:
// the cells the step changed, the clue cells of its lines and the aids that moved, nothing
// else; and that the screen painted piece by piece is the screen painted whole.

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "BoardFixture.h"

namespace {
// Collects the regions a widget is asked to paint.
struct PaintRegions : QObject {
    QRegion region;
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent *>(e)->region();
            ++paints;
        }
        return false;
    }
    void clear() {
        region = QRegion();
        paints = 0;
    }
};

// 30 x 30 with a few runs in every line.
TCrossRecord Diagonals() {
    TCrossRecord r = FilledRecord(30, 30, 0);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            r.Picture[x][y] = (x + 2 * y) % 9 == 0 || (x + y) % 11 == 0 ? 1 : 0;
    return r;
}
} // namespace

class TestBoardRepaint : public QObject {
    Q_OBJECT
    std::unique_ptr<QScrollArea> area;
    TCrossPole *pole = nullptr;
    PaintRegions painted;

    // The board of `control` in a 640 x 560 window, every aid on.
    void setUp(QSize control) {
        area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(false);
        area->resize(640, 560);
        pole = new TCrossPole;
        pole->LoadCross(Diagonals());
        pole->SetColorBack(0xFFFFFF);
        TPlayOptions o;
        o.AutoClues = o.ErrorLines = o.AutoCross = true;
        pole->SetPlayOptions(o);
        pole->Session().SetCurColor(1);
        pole->resize(control);
        area->setWidget(pole);
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        pole->CalcDigits();
        pole->repaint();
        QVERIFY(pole->CellSize() > 6);
        pole->installEventFilter(&painted);
    }
    void flush() { QCoreApplication::processEvents(); }
    void move(QPoint pt, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pt), QPointF(pole->mapToGlobal(pt)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(pole, &e);
    }
    QPoint cell(int c, int r) const { return pole->CellRect(c, r).center(); }
    // The clue cells of grid row r and of grid column c, lines included.
    QRegion clueCells(int r, int c) const {
        const TCrossLayout &l = pole->Layout();
        const QRect row = l.UnitRect(1, l.BorderCells + l.TopDigitRows + r)
                              .united(l.UnitRect(l.BorderCells + l.LeftDigitCols,
                                                 l.BorderCells + l.TopDigitRows + r));
        const QRect col = l.UnitRect(l.BorderCells + l.LeftDigitCols + c, 1)
                              .united(l.UnitRect(l.BorderCells + l.LeftDigitCols + c,
                                                 l.BorderCells + l.TopDigitRows));
        return QRegion(row) + col;
    }
    // The window as the window system holds it: what the board painted, piece by piece.
    QImage onScreen() const {
        return area->screen()
            ->grabWindow(area->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

  private slots:
    void cleanup() {
        area.reset();
        pole = nullptr;
        painted.clear();
    }

    // An undo or a redo repaints its cell and the clue cells of its row and column, not the
    // crosshair it leaves where it is; an undo with nothing to undo repaints nothing.
    void undoAndRedoRepaintTheirCell() {
        setUp(QSize(600, 520));
        move(cell(12, 9));
        pole->Session().BeginStep();
        pole->Session().Mark(5, 7, 1);
        flush();
        QCOMPARE(pole->CrosshairCell(), QPoint(12, 9));
        const QRegion allowed = QRegion(pole->CellRect(5, 7)) + clueCells(7, 5);
        for (bool undo : {true, false}) {
            painted.clear();
            const TGameChange ch = undo ? pole->Session().Undo() : pole->Session().Redo();
            flush();
            QCOMPARE(int(pole->Model().Cell(4, 6)), undo ? 0 : 1);
            QVERIFY(!ch.Board.AllCells);
            QVERIFY(painted.region.contains(pole->CellRect(5, 7)));
            QVERIFY2(painted.region.subtracted(allowed).isEmpty(),
                     qPrintable(QStringLiteral("%1: beyond the cell and its clues").arg(undo)));
        }
        while (pole->Model().UndoCount() > 0)
            pole->Session().Undo();
        flush();
        painted.clear();
        QVERIFY(!pole->Session().Undo().Marks());
        flush();
        QCOMPARE(painted.paints, 0);
    }

    // A drag move into the next cell of a row repaints that cell, the clue cells of its
    // lines, the crosshair's column where it was and where it is, and the run counter; the
    // crosshair's row stays as it was.
    void dragMoveRepaintsItsCell() {
        setUp(QSize(600, 520));
        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, cell(3, 8));
        move(cell(4, 8), Qt::LeftButton);
        move(cell(5, 8), Qt::LeftButton);
        flush();
        const QRect counterBefore = pole->RunCounterRect();
        QVERIFY(!counterBefore.isEmpty());
        painted.clear();
        move(cell(6, 8), Qt::LeftButton);
        flush();
        QCOMPARE(int(pole->Model().Cell(5, 7)), 1);
        const TCrossLayout &l = pole->Layout();
        const QRegion allowed = QRegion(pole->CellRect(6, 8)) + clueCells(8, 6) + l.ColumnStrip(5) +
                                l.ColumnStrip(6) + counterBefore + pole->RunCounterRect();
        QVERIFY(painted.region.contains(pole->CellRect(6, 8)));
        QVERIFY(painted.region.contains(pole->RunCounterRect()));
        QVERIFY(painted.region.subtracted(allowed).isEmpty());
        QVERIFY(!painted.region.intersects(pole->CellRect(20, 8)));
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, cell(6, 8));
    }

    // Marks, undo, redo, a drag, strike-outs, crosshair moves and scrolling with the bands
    // pinned, each repainted in part: the window then holds what a whole repaint draws.
    void piecewiseEqualsWhole() {
        setUp(QSize(1200, 1200));
        area->horizontalScrollBar()->setValue(300);
        area->verticalScrollBar()->setValue(350);
        flush();
        QVERIFY(!pole->PinShift().isNull());
        const QRect v = pole->ViewRect();
        auto at = [&](int c, int r) {
            const QPoint p = cell(c, r);
            return v.contains(p) ? p : QPoint();
        };
        const QPoint a = at(14, 15), b = at(17, 15);
        QVERIFY(!a.isNull() && !b.isNull());
        move(a);
        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, a);
        for (int c = 15; c <= 17; ++c)
            move(cell(c, 15), Qt::LeftButton);
        flush();
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, b);
        pole->Session().Undo();
        flush();
        pole->Session().Redo();
        pole->Session().SetRowStruck(1, 16, true);
        move(at(16, 17));
        flush();
        for (int i = 0; i < 3; ++i) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + 37);
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - 23);
            flush();
            move(cell(15 + i, 16));
            flush();
        }
        pole->Session().Undo();
        flush();
        const QImage piecewise = onScreen();
        pole->update();
        flush();
        const QImage whole = onScreen();
        QCOMPARE(piecewise.size(), area->size());
        QCOMPARE(whole.size(), area->size());
        QVERIFY(piecewise == whole);
    }
};

QTEST_MAIN(TestBoardRepaint)
#include "test_board_repaint.moc"
