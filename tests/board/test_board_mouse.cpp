// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse rules through the real widget in a scroll area: gestures, sounds, undo,
// strike-out, dragging the board, Readonly, and the order of the solved notification.

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "BoardFixture.h"

class TestBoardMouse : public QObject {
    Q_OBJECT
    BoardLog events;
    QStringList &log = events.log;
    std::unique_ptr<QScrollArea> area;
    TCrossPole *pole = nullptr;

    void setUp(const TCrossRecord &r, QSize size = QSize(400, 300)) {
        pole = ShowBoard(area, r, size);
        if (pole)
            events.Listen(*pole);
        QVERIFY(pole);
        QVERIFY(pole->CellSize() > 4);
    }
    QPoint cell(int c, int r) const { return pole->CellRect(c, r).center(); }
    uint8_t code(int c, int r) const { return pole->Model().Cell(c - 1, r - 1); }
    void move(QPoint pt, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pt), QPointF(pole->mapToGlobal(pt)), Qt::NoButton,
                      buttons, mods);
        QApplication::sendEvent(pole, &e);
    }
    QStringList sounds() const { return log.filter(QStringLiteral("sound")); }

  private slots:
    void init() { events.Install(); }
    void cleanup() {
        area.reset();
        pole = nullptr;
        BoardLog::Remove();
    }

    void leftClick_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("colour 3 on empty") << 3 << 0 << false << 3 << QStringList{};
        QTest::newRow("colour 1 on empty") << 1 << 0 << false << 1 << QStringList{"sound 0"};
        QTest::newRow("colour 1 on 1") << 1 << 1 << false << 1 << QStringList{"sound 0"};
        QTest::newRow("colour 1 over a cross") << 1 << 128 << false << 1 << QStringList{"sound 0"};
        QTest::newRow("Shift at the release") << 3 << 0 << true << 129 << QStringList{"sound 2"};
    }
    void leftClick() {
        QFETCH(int, color);
        QFETCH(int, before);
        QFETCH(bool, shift);
        QFETCH(int, after);
        QFETCH(QStringList, heard);
        setUp(MakeRecord({"1.1.", "..11", "1..."}));
        pole->Session().SetCurColor(uint8_t(color));
        pole->Session().Mark(2, 1, uint8_t(before));
        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, cell(2, 1));
        QCOMPARE(int(code(2, 1)), before); // nothing is written at the press
        QCOMPARE(int(pole->Model().UndoCount()), 1);
        QTest::mouseRelease(pole, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                            cell(2, 1));
        QCOMPARE(int(code(2, 1)), after);
        QCOMPARE(sounds(), heard);
        QCOMPARE(int(pole->Model().UndoCount()), 1);
        QCOMPARE(int(pole->Model().CurColor()), color);
    }

    void leftDragWithShift_data() {
        QTest::addColumn<int>("shiftFrom"); // the move from which Shift is held; 6 never
        QTest::newRow("plain") << 6;
        QTest::newRow("Shift from the third cell") << 2;
    }
    void leftDragWithShift() {
        QFETCH(int, shiftFrom);
        setUp(MakeRecord({"111111", "......"}));
        pole->Session().SetCurColor(1);
        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, cell(1, 2));
        for (int i = 1; i <= 5; ++i) {
            move(cell(i, 2), Qt::LeftButton,
                 i - 1 >= shiftFrom ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(int(code(i, 2)), i - 1 >= shiftFrom ? 129 : 1); // painted on entering
        }
        QTest::mouseRelease(pole, Qt::LeftButton,
                            shiftFrom < 6 ? Qt::ShiftModifier : Qt::NoModifier, cell(5, 2));
        QCOMPARE(int(code(5, 2)), shiftFrom < 6 ? 129 : 1);
        QCOMPARE(int(code(6, 2)), 0);
        QCOMPARE(int(pole->Model().UndoCount()), 1);
        QCOMPARE(sounds(), QStringList{shiftFrom < 6 ? "sound 2" : "sound 0"});
        QCOMPARE(int(pole->Model().CurColor()), 1);
        pole->Session().Undo();
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(int(code(i, 2)), 0);
    }

    void rightClick_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("heard");
        QTest::newRow("empty gets a cross") << 0 << 128 << "sound 1";
        QTest::newRow("cross emptied") << 128 << 0 << "sound 3";
        QTest::newRow("question emptied") << 129 << 0 << "sound 3";
        QTest::newRow("colour emptied") << 5 << 0 << "sound 3";
    }
    void rightClick() {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, heard);
        setUp(MakeRecord({"1.1.", "..11", "1..."}));
        pole->Session().Mark(2, 2, uint8_t(before));
        QSignalSpy spy(pole, &TCrossPole::RightButtonReleased);
        QTest::mousePress(pole, Qt::RightButton, Qt::NoModifier, cell(2, 2));
        QTest::mouseRelease(pole, Qt::RightButton, Qt::NoModifier, cell(2, 2));
        QCOMPARE(int(code(2, 2)), after);
        QCOMPARE(sounds(), QStringList{heard});
        QCOMPARE(int(pole->Model().UndoCount()), 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toPoint(), cell(2, 2));
    }

    void rightDrag_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("value");
        QTest::newRow("from an empty cell crosses") << 0 << 128;
        QTest::newRow("from a filled cell empties") << 1 << 0;
    }
    void rightDrag() {
        QFETCH(int, first);
        QFETCH(int, value);
        setUp(MakeRecord({"1111", "...."}));
        pole->Session().Mark(1, 1, uint8_t(first));
        pole->Session().Mark(2, 1, 3);
        pole->Session().Mark(3, 1, 129);
        QTest::mousePress(pole, Qt::RightButton, Qt::NoModifier, cell(1, 1));
        for (int i = 1; i <= 4; ++i)
            move(cell(i, 1), Qt::RightButton);
        QTest::mouseRelease(pole, Qt::RightButton, Qt::NoModifier, cell(4, 1));
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(int(code(i, 1)), value);
        QCOMPARE(int(pole->Model().UndoCount()), 1);
    }

    // With the aid on, a drag that finishes a line crosses the rest of it, and of a column it
    // finished, in the drag's undo step; a right click that clears such a cross is not undone
    // by the aid. Off, nothing is crossed.
    void autoCrossFinishesLines() {
        for (const bool on : {true, false}) {
            // Rows "2 1", none, "4", "1 1"; column 3 is "1".
            setUp(MakeRecord({"11.1.", ".....", "1111.", "1...1"}));
            TPlayOptions o;
            o.AutoCross = on;
            pole->SetPlayOptions(o);
            QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, cell(1, 3));
            for (int i = 1; i <= 4; ++i)
                move(cell(i, 3), Qt::LeftButton);
            QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, cell(4, 3));
            const TCrossModel &m = pole->Model();
            QCOMPARE(MarksOfRow(m, 2), on ? QStringLiteral("1111x") : QStringLiteral("1111."));
            QCOMPARE(MarksOfRow(m, 0), on ? QStringLiteral("..x..") : QStringLiteral("....."));
            QCOMPARE(MarksOfRow(m, 3), on ? QStringLiteral("..x..") : QStringLiteral("....."));
            QCOMPARE(m.UndoCount(), 1);
            if (!on)
                continue;
            QTest::mouseClick(pole, Qt::RightButton, Qt::NoModifier, cell(3, 1));
            QCOMPARE(MarksOfRow(m, 0), QStringLiteral("....."));
            pole->Session().Undo();
            pole->Session().Undo();
            for (int y = 0; y < 4; ++y)
                QCOMPARE(MarksOfRow(m, y), QStringLiteral("....."));
        }
    }

    // With StraightDrag a drag keeps to the line it first moves along, whichever way the hand
    // drifts afterwards and wherever it lets go; off, it paints wherever it goes.
    void straightDrag_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("along"); // first along the row, else down the column
        QTest::addColumn<QStringList>("marks");
        const QStringList rowOn{"111..", ".....", ".....", "....."};
        const QStringList rowOff{"11...", ".11..", ".....", "....."};
        QTest::newRow("on, along the row") << true << Qt::LeftButton << true << rowOn;
        QTest::newRow("on, down the column")
            << true << Qt::LeftButton << false << QStringList{"1....", "1....", "1....", "....."};
        QTest::newRow("on, crosses")
            << true << Qt::RightButton << true << QStringList{"xxx..", ".....", ".....", "....."};
        QTest::newRow("off") << false << Qt::LeftButton << true << rowOff;
    }
    void straightDrag() {
        QFETCH(bool, on);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, along);
        QFETCH(QStringList, marks);
        setUp(MakeRecord({"11111", "11111", "11111", "11111"}));
        TPlayOptions o;
        o.StraightDrag = on;
        pole->SetPlayOptions(o);
        // Out of the first cell one way, then drifting the other way by a cell.
        const QPoint first = along ? cell(2, 1) : cell(1, 2);
        const QPoint drift = along ? cell(2, 2) : cell(2, 2);
        const QPoint last = along ? cell(3, 2) : cell(2, 3);
        QTest::mousePress(pole, button, Qt::NoModifier, cell(1, 1));
        move(first, button);
        move(drift, button);
        QTest::mouseRelease(pole, button, Qt::NoModifier, last);
        QStringList got;
        for (int y = 0; y < 4; ++y)
            got << MarksOfRow(pole->Model(), y);
        QCOMPARE(got, marks);
    }

    // A quick hand sends moves several cells apart: every cell on the line from the press
    // through each move to the release is painted, the pressed cell included.
    void fastDragPaintsEveryCell_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<QList<QPoint>>("path");    // cells: press, moves..., release
        QTest::addColumn<QList<QPoint>>("painted"); // every cell that must hold the mark
        QTest::addColumn<int>("count");             // how many cells hold it in all
        QTest::newRow("first move already in the next cell")
            << false << QList<QPoint>{{1, 1}, {2, 1}, {2, 1}} << QList<QPoint>{{1, 1}, {2, 1}} << 2;
        QTest::newRow("jumps of four cells along a row")
            << false << QList<QPoint>{{1, 2}, {5, 2}, {9, 2}, {10, 2}}
            << QList<QPoint>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
                             {6, 2}, {7, 2}, {8, 2}, {9, 2}, {10, 2}}
            << 10;
        QTest::newRow("press and release far apart, no move")
            << false << QList<QPoint>{{2, 1}, {2, 6}}
            << QList<QPoint>{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}} << 6;
        QTest::newRow("diagonal jump")
            << false << QList<QPoint>{{1, 1}, {5, 5}, {5, 5}}
            << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}} << 5;
        QTest::newRow("right drag crosses in jumps")
            << true << QList<QPoint>{{3, 1}, {3, 4}, {6, 4}}
            << QList<QPoint>{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 4}, {5, 4}, {6, 4}} << 7;
    }
    void fastDragPaintsEveryCell() {
        QFETCH(bool, right);
        QFETCH(QList<QPoint>, path);
        QFETCH(QList<QPoint>, painted);
        QFETCH(int, count);
        setUp(FilledRecord(10, 10, 1), QSize(400, 300));
        pole->Session().SetCurColor(1);
        const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
        const uint8_t mark = right ? CodeCross : 1;
        QTest::mousePress(pole, button, Qt::NoModifier, cell(path[0].x(), path[0].y()));
        for (int i = 1; i + 1 < path.size(); ++i)
            move(cell(path[i].x(), path[i].y()), button);
        QTest::mouseRelease(pole, button, Qt::NoModifier, cell(path.last().x(), path.last().y()));
        for (const QPoint &c : painted)
            QVERIFY2(code(c.x(), c.y()) == mark,
                     qPrintable(QStringLiteral("cell %1, %2").arg(c.x()).arg(c.y())));
        int n = 0;
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y)
                n += code(x, y) == mark;
        QCOMPARE(n, count);
        QCOMPARE(int(pole->Model().UndoCount()), 1);
    }

    // A flick that leaves the grid between two moves still paints the cells it crossed, and
    // nothing beside the grid.
    void flickOutOfTheGrid() {
        setUp(FilledRecord(10, 10, 1), QSize(400, 300));
        pole->Session().SetCurColor(3);
        // The board: 12 units of 25 pixels and a line, 301 wide at x = 48, its last line at 348.
        QCOMPARE(pole->CellSize(), 24);
        QCOMPARE(pole->Layout().OffsetX, 48);
        const QPoint outside(359, cell(1, 7).y());
        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, cell(4, 7));
        move(outside, Qt::LeftButton);
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, outside);
        for (int x = 1; x <= 10; ++x)
            QCOMPARE(int(code(x, 7)), x >= 4 ? 3 : 0);
        QVERIFY(sounds().isEmpty());
    }

    // Presses and releases beside the grid change nothing; a left drag begun beside the
    // grid paints once inside, without an undo snapshot.
    void besideTheGrid() {
        setUp(MakeRecord({"11", ".."}));
        const QRect c = pole->CellRect(2, 2);
        // Cells of 74 on a 301-high board at y = -1: its last line at 299, the cell above it.
        QCOMPARE(c, QRect(274, 225, 74, 74));
        const QPoint below(c.center().x(), 305);
        QSignalSpy spy(pole, &TCrossPole::RightButtonReleased);
        QTest::mousePress(pole, Qt::RightButton, Qt::NoModifier, below);
        QTest::mouseRelease(pole, Qt::RightButton, Qt::NoModifier, below);
        QCOMPARE(spy.count(), 1);
        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, below);
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, below);
        QVERIFY(log.isEmpty());
        QCOMPARE(int(pole->Model().UndoCount()), 0);

        QTest::mousePress(pole, Qt::LeftButton, Qt::NoModifier, below);
        move(cell(2, 2), Qt::LeftButton);
        QCOMPARE(int(code(2, 2)), 1);
        QCOMPARE(int(pole->Model().UndoCount()), 0);
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, cell(2, 2));
        QCOMPARE(sounds(), QStringList{"sound 0"});
    }

    void clueStrikeOut() {
        // Row 1: clues 2 1 3 in a band of 5.
        setUp(MakeRecord({"11.1.111..", "1.1.1.1.1."}), QSize(400, 300));
        QCOMPARE(int(pole->Model().LeftDigitCols()), 5);
        const int T = pole->Model().TopDigitRows();
        QCOMPARE(T, 1);
        // 10 + 5 + 1 units in 400 pixels: pitch 25, the board 401 x 101 at (-1, 98). Row 1's
        // clues are the third unit down, clue position pos the (pos + 1)-th across, 12 in.
        QCOMPARE(pole->CellSize(), 24);
        QCOMPARE(QPoint(pole->Layout().OffsetX, pole->Layout().OffsetY), QPoint(-1, 98));
        auto clueAt = [](int pos) { return QPoint(-1 + pos * 25 + 12, 98 + 2 * 25 + 12); };
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, clueAt(4));
        QCOMPARE(int(pole->Model().RowStruck(4, 1)), 1);
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, clueAt(2));
        QCOMPARE(int(pole->Model().RowStruck(2, 1)), 0);
        QCOMPARE(sounds(), (QStringList{"sound 4", "sound 4"}));
        QCOMPARE(int(pole->Model().UndoCount()), 0);
        // A column clue.
        const QPoint colClue(-1 + 6 * 25 + 12, 98 + 25 + 12); // column 1's clue
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, colClue);
        QCOMPARE(int(pole->Model().ColStruck(T, 1)), 1);
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, clueAt(4));
        QCOMPARE(int(pole->Model().RowStruck(4, 1)), 0);
    }

    void ctrlDragScrolls() {
        setUp(MakeRecord({"1111111111", "1111111111", "1111111111"}), QSize(1600, 1200));
        QScrollBar *h = area->horizontalScrollBar(), *v = area->verticalScrollBar();
        h->setValue(300);
        v->setValue(200);
        const QPoint start = cell(5, 2);
        QTest::mousePress(pole, Qt::LeftButton, Qt::ControlModifier, start);
        move(start + QPoint(-40, -25), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(h->value(), 340);
        QCOMPARE(v->value(), 225);
        QCOMPARE(pole->cursor().shape(), Qt::SizeAllCursor);
        // Ctrl let go: the next move over the grid ends the drag and marks nothing.
        move(cell(6, 2), Qt::LeftButton);
        QCOMPARE(pole->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(h->value(), 340);
        move(cell(7, 2), Qt::LeftButton);
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::NoModifier, cell(7, 2));
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(int(code(i, 2)), 0);
        QVERIFY(log.isEmpty());
        QCOMPARE(int(pole->Model().UndoCount()), 0);
    }

    void readonlyBoard() {
        setUp(MakeRecord({"11", ".."}), QSize(1600, 1200));
        pole->Session().SetReadonly(true);
        QSignalSpy spy(pole, &TCrossPole::RightButtonReleased);
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, cell(1, 1));
        QTest::mouseClick(pole, Qt::RightButton, Qt::NoModifier, cell(2, 2));
        QCOMPARE(int(code(1, 1)), 0);
        QCOMPARE(int(code(2, 2)), 0);
        QVERIFY(log.isEmpty());
        QCOMPARE(spy.count(), 1);
        // The middle button still drags the board.
        QScrollBar *h = area->horizontalScrollBar();
        h->setValue(100);
        QTest::mousePress(pole, Qt::MiddleButton, Qt::NoModifier, cell(1, 1));
        move(cell(1, 1) + QPoint(-30, 0), Qt::MiddleButton);
        QTest::mouseRelease(pole, Qt::MiddleButton, Qt::NoModifier, cell(1, 1) + QPoint(-30, 0));
        QCOMPARE(h->value(), 130);
        // Ctrl with the left button does not.
        QTest::mousePress(pole, Qt::LeftButton, Qt::ControlModifier, cell(1, 1));
        move(cell(1, 1) + QPoint(-30, 0), Qt::LeftButton, Qt::ControlModifier);
        QTest::mouseRelease(pole, Qt::LeftButton, Qt::ControlModifier, cell(1, 1) + QPoint(-30, 0));
        QCOMPARE(h->value(), 130);
        QCOMPARE(int(code(1, 1)), 0);
    }

    // After a left release the solved notification comes before the click sound; after a
    // right release the sound comes first.
    void solvedOrder_data() {
        QTest::addColumn<bool>("left");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("left") << true << QStringList{"solved", "sound 0"};
        QTest::newRow("right") << false << QStringList{"sound 3", "solved"};
    }
    void solvedOrder() {
        QFETCH(bool, left);
        QFETCH(QStringList, order);
        setUp(MakeRecord({"1.", ".1"}));
        SolveAll(*pole);
        if (left)
            pole->Session().Mark(2, 2, 0); // the last black cell missing
        else
            pole->Session().Mark(2, 1, 1); // a background cell filled by mistake
        const Qt::MouseButton b = left ? Qt::LeftButton : Qt::RightButton;
        const QPoint pt = left ? cell(2, 2) : cell(2, 1);
        QTest::mousePress(pole, b, Qt::NoModifier, pt);
        QVERIFY(log.isEmpty());
        QTest::mouseRelease(pole, b, Qt::NoModifier, pt);
        QCOMPARE(log, order);
    }
};

QTEST_MAIN(TestBoardMouse)
#include "test_board_mouse.moc"
