// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard play through the real widget in a scroll area (cursor moves, mark keys, painting
// along, undo, the solved notification, the view following the cursor) and the clue checks as
// they are drawn.

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "BoardFixture.h"

namespace {

// A key sequence as text: "r" right, "l" left, "u" up, "d" down, "h" Home, "e" End, "n"
// PageDown, "p" PageUp; a capital letter holds Shift, a "^" before a letter holds Ctrl.
void Keys(QWidget *w, const QString &keys) {
    Qt::KeyboardModifiers ctrl = Qt::NoModifier;
    for (const QChar ch : keys) {
        if (ch == QLatin1Char('^')) {
            ctrl = Qt::ControlModifier;
            continue;
        }
        const Qt::KeyboardModifiers mods =
            ctrl | (ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        ctrl = Qt::NoModifier;
        Qt::Key k = Qt::Key_unknown;
        switch (ch.toLower().unicode()) {
        case 'r':
            k = Qt::Key_Right;
            break;
        case 'l':
            k = Qt::Key_Left;
            break;
        case 'u':
            k = Qt::Key_Up;
            break;
        case 'd':
            k = Qt::Key_Down;
            break;
        case 'h':
            k = Qt::Key_Home;
            break;
        case 'e':
            k = Qt::Key_End;
            break;
        case 'n':
            k = Qt::Key_PageDown;
            break;
        case 'p':
            k = Qt::Key_PageUp;
            break;
        }
        // No presses of Shift or Ctrl of their own: they stay held across the sequence.
        QKeyEvent press(QEvent::KeyPress, k, mods), release(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}
} // namespace

class TestBoardPlay : public QObject {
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
        pole->setFocusPolicy(Qt::StrongFocus); // as the main window has it
        pole->setFocus();
    }
    uint8_t code(int c, int r) const { return pole->Model().Cell(c - 1, r - 1); }
    QStringList sounds() const { return log.filter(QStringLiteral("sound")); }
    // The image of the clue of row r at band column bandColumn in a snapshot.
    QImage rowClue(const QImage &img, int bandColumn, int r) const {
        const TCrossLayout l = pole->Layout();
        return img.copy(
            pole->UnitRect(l.BorderCells + bandColumn, l.BorderCells + l.TopDigitRows + r)
                .translated(-l.OffsetX, -l.OffsetY)
                .adjusted(2, 2, -2, -2));
    }
    static bool HasRed(const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 120 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    }

  private slots:
    void init() { events.Install(); }
    void cleanup() {
        area.reset();
        pole = nullptr;
        BoardLog::Remove();
    }

    // The first key shows the cursor where it is; moves stop at the edges.
    void cursorMoves_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("first key only shows") << "r" << QPoint(1, 1);
        QTest::newRow("right and down") << "rrrd" << QPoint(3, 2);
        QTest::newRow("left edge") << "rlll" << QPoint(1, 1);
        QTest::newRow("top edge") << "ruuu" << QPoint(1, 1);
        QTest::newRow("End, then the right edge") << "rerr" << QPoint(12, 1);
        QTest::newRow("Home") << "rrrrh" << QPoint(1, 1);
        QTest::newRow("Ctrl+End: the last cell") << "rr^e" << QPoint(12, 9);
        QTest::newRow("Ctrl+Home: the first cell") << "rrdd^e^h" << QPoint(1, 1);
        QTest::newRow("PageDown stops at the bottom") << "rnnnnnn" << QPoint(1, 9);
        QTest::newRow("PageUp back to the top") << "rnnpppp" << QPoint(1, 1);
    }
    void cursorMoves() {
        QFETCH(QString, keys);
        QFETCH(QPoint, cell);
        setUp(FilledRecord(12, 9, 0));
        QCOMPARE(pole->CursorCell(), QPoint(-1, -1));
        QSignalSpy moved(pole, &TCrossPole::CursorMoved);
        Keys(pole, keys);
        QCOMPARE(pole->CursorCell(), cell);
        QCOMPARE(pole->Model().UndoCount(), 0); // moves alone mark nothing
        QVERIFY(moved.count() >= 1);
        QVERIFY(std::all_of(log.begin(), log.end(), [](const QString &s) { return s.isEmpty(); }));
    }

    // The mark keys at the cursor, each one undo step with the mouse's sounds.
    void markKeys() {
        setUp(MakeRecord({"11.1.", ".....", "1111."}));
        pole->Session().SetCurColor(1);
        Keys(pole, "r"); // shows the cursor at (1, 1)
        QTest::keyClick(pole, Qt::Key_Space);
        QCOMPARE(int(code(1, 1)), 1);
        QTest::keyClick(pole, Qt::Key_Space); // again: clears
        QCOMPARE(int(code(1, 1)), 0);
        QTest::keyClick(pole, Qt::Key_X);
        QCOMPARE(int(code(1, 1)), int(CodeCross));
        QTest::keyClick(pole, Qt::Key_Delete);
        QCOMPARE(int(code(1, 1)), 0);
        QTest::keyClick(pole, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(int(code(1, 1)), int(CodeQuestion));
        QTest::keyClick(pole, Qt::Key_Backspace);
        QCOMPARE(int(code(1, 1)), 0);
        // "Ч" of the Russian layout and "?" as typed.
        QKeyEvent che(QEvent::KeyPress, 0x0427, Qt::NoModifier, QStringLiteral("ч"));
        QApplication::sendEvent(pole, &che);
        QCOMPARE(int(code(1, 1)), int(CodeCross));
        QTest::keyClick(pole, Qt::Key_Question, Qt::ShiftModifier);
        QCOMPARE(int(code(1, 1)), int(CodeQuestion));
        QCOMPARE(sounds(), (QStringList{"sound 0", "sound 3", "sound 1", "sound 3", "sound 2",
                                        "sound 3", "sound 1", "sound 2"}));
        QCOMPARE(pole->Model().UndoCount(), 8);
        pole->Session().Undo();
        QCOMPARE(int(code(1, 1)), int(CodeCross));
        pole->Session().Redo();
        QCOMPARE(int(code(1, 1)), int(CodeQuestion));
    }

    // Shift paints the current colour along, Ctrl crosses along; one undo step each.
    void paintAlong() {
        setUp(FilledRecord(12, 9, 0));
        pole->Session().SetCurColor(3);
        Keys(pole, "rRRR");
        QCOMPARE(MarksOfRow(pole->Model(), 0), QStringLiteral("3333........"));
        QCOMPARE(pole->CursorCell(), QPoint(4, 1));
        QCOMPARE(pole->Model().UndoCount(), 1);
        // Letting go of Shift ends the line: a plain move paints nothing.
        QTest::keyRelease(pole, Qt::Key_Shift);
        Keys(pole, "dd^r^r^r");
        QCOMPARE(MarksOfRow(pole->Model(), 2), QStringLiteral("...xxxx....."));
        QCOMPARE(pole->Model().UndoCount(), 2);
        // Ctrl from a marked cell clears along, as a right drag does.
        QTest::keyRelease(pole, Qt::Key_Control);
        Keys(pole, "uuh^r^r");
        QCOMPARE(MarksOfRow(pole->Model(), 0), QStringLiteral("...3........"));
        pole->Session().Undo();
        QCOMPARE(MarksOfRow(pole->Model(), 0), QStringLiteral("3333........"));
        pole->Session().Undo();
        QCOMPARE(MarksOfRow(pole->Model(), 2), QStringLiteral("............"));
        // Readonly: no key marks or moves.
        pole->Session().SetReadonly(true);
        Keys(pole, "RR");
        QTest::keyClick(pole, Qt::Key_Space);
        QCOMPARE(MarksOfRow(pole->Model(), 0), QStringLiteral("3333........"));
        QCOMPARE(pole->CursorCell(), QPoint(3, 1));
    }

    // The mouse hides the cursor; a new puzzle starts without it.
    void cursorHides() {
        setUp(FilledRecord(12, 9, 0));
        Keys(pole, "rr");
        QCOMPARE(pole->CursorCell(), QPoint(2, 1));
        QSignalSpy moved(pole, &TCrossPole::CursorMoved);
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, pole->CellRect(5, 5).center());
        QCOMPARE(pole->CursorCell(), QPoint(-1, -1));
        QCOMPARE(moved.count(), 1);
        Keys(pole, "r");
        QCOMPARE(pole->CursorCell(), QPoint(2, 1));
        pole->LoadCross(FilledRecord(12, 9, 0));
        QCOMPARE(pole->CursorCell(), QPoint(-1, -1));
    }

    // A puzzle solved with the keyboard alone tells the main window, as the mouse does.
    void solvedByKeys() {
        setUp(MakeRecord({"1.1", ".1.", "1.1"}));
        Keys(pole, "r");
        QTest::keyClick(pole, Qt::Key_Space); // (1, 1)
        Keys(pole, "rr");
        QTest::keyClick(pole, Qt::Key_Space); // (3, 1)
        Keys(pole, "dl");
        QTest::keyClick(pole, Qt::Key_Space); // (2, 2)
        Keys(pole, "dl");
        QTest::keyClick(pole, Qt::Key_Space); // (1, 3)
        QVERIFY(!log.contains(QStringLiteral("solved")));
        Keys(pole, "rR"); // painting along onto (3, 3) would fill (2, 3) too: plain moves
        QVERIFY(!log.contains(QStringLiteral("solved")));
        QTest::keyClick(pole, Qt::Key_Delete); // (3, 3) back, then (2, 3)
        Keys(pole, "l");
        QTest::keyClick(pole, Qt::Key_Delete);
        QVERIFY(!log.contains(QStringLiteral("solved")));
        Keys(pole, "r");
        QTest::keyClick(pole, Qt::Key_Space);
        QCOMPARE(log.count(QStringLiteral("solved")), 1);
        // The cursor's frame goes with the end of the game.
        QCOMPARE(pole->CursorCell(), QPoint(-1, -1));
        const QImage done = pole->Snapshot();
        pole->Session().SetReadonly(true);
        QCOMPARE(pole->Snapshot(), done);
    }

    // The view scrolls to keep the cursor in sight.
    void viewFollows() {
        setUp(FilledRecord(100, 100, 0), QSize(2000, 2000));
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        Keys(pole, "re");
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        const QRect cell = pole->CellRect(100, 1);
        const QPoint inView = pole->mapTo(area->viewport(), cell.center());
        QVERIFY(area->viewport()->rect().contains(inView));
        Keys(pole, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn");
        QCOMPARE(pole->CursorCell(), QPoint(100, 100));
        QVERIFY(area->viewport()->rect().contains(
            pole->mapTo(area->viewport(), pole->CellRect(100, 100).center())));
    }

    // Settled clues greyed, unlike open and struck ones; a broken line's clues red.
    void clueMarksDrawn() {
        setUp(MakeRecord({"11.1.", "11.1.", "11.1.", "11.1.", "....."}), QSize(400, 400));
        SetMarks(pole->Session(), {"11x..", ".....", ".....", "1.1.1"});
        pole->Session().StrikeDigit(1, 1, pole->Model().TopDigitRows() + 3); // the "2" of row 3
        const QImage off = pole->Snapshot();
        QCOMPARE(rowClue(off, 1, 1), rowClue(off, 1, 2)); // nothing marked with the checks off

        TPlayOptions o;
        o.AutoClues = true;
        o.ErrorLines = true;
        pole->SetPlayOptions(o);
        const QImage on = pole->Snapshot();
        const QImage settled = rowClue(on, 1, 1), open = rowClue(on, 1, 2),
                     struck = rowClue(on, 1, 3);
        QVERIFY(settled != open);
        QVERIFY(settled != struck);
        QVERIFY(open != struck);
        QCOMPARE(open, rowClue(off, 1, 2));
        QVERIFY(!HasRed(settled) && !HasRed(open));
        QVERIFY(HasRed(rowClue(on, 1, 4)));
        QVERIFY(HasRed(rowClue(on, 2, 4)));
        // Nothing of it went into the strike-out tables.
        QCOMPARE(int(pole->Model().RowStruck(1, 1)), 0);

        // A mark by key: only the clue cells of its lines are asked to be repainted, and the
        // change shows.
        Keys(pole, "r");
        QTest::keyClick(pole, Qt::Key_Down);
        QTest::keyClick(pole, Qt::Key_Space); // (1, 2): "2 1" still open
        QTest::keyClick(pole, Qt::Key_Right);
        QTest::keyClick(pole, Qt::Key_Space);
        QTest::keyClick(pole, Qt::Key_Right);
        QTest::keyClick(pole, Qt::Key_X);
        QVERIFY(rowClue(pole->Snapshot(), 1, 2) == settled);
        // Only AutoClues: the broken line is not red.
        o.ErrorLines = false;
        pole->SetPlayOptions(o);
        QVERIFY(!HasRed(rowClue(pole->Snapshot(), 1, 4)));

        // In colour the clue's box shows it too, also where the box is green.
        pole->LoadCross(MakeRecord({"33.44", "33.44", ".....", ".....", "....."}));
        o.ErrorLines = true;
        pole->SetPlayOptions(o);
        SetMarks(pole->Session(), {"....3"});
        pole->SetPlayOptions(o);
        const QImage colour = pole->Snapshot();
        QVERIFY(HasRed(rowClue(colour, 1, 1)));
        QVERIFY(!HasRed(rowClue(colour, 1, 2)));
    }

    // Snapshots show the board alone: after keyboard moves, with every aid on, a move hint's
    // tint and a flash running, the picture and the file are those of before any key.
    void snapshotWithoutScreenAids() {
        setUp(MakeRecord({"11.1", "..11", "1..1", "1111"}), QSize(300, 300));
        pole->SetPlayOptions(TPlayOptions{}); // the screen aids are on by default
        SetMarks(pole->Session(), {"1x..", "..1?"});
        const QImage before = pole->Snapshot();
        QVERIFY(!before.isNull());
        QTest::mouseMove(pole, pole->CellRect(3, 3).center()); // the crosshair
        Keys(pole, "r"); // the first key shows the cursor, the next ones move it
        QTest::keyClick(pole, Qt::Key_Right);
        QTest::keyClick(pole, Qt::Key_Down);
        QCOMPARE(pole->CursorCell(), QPoint(2, 2));
        pole->SetLineHint(1, 2);
        pole->SetFlashPace(100000); // held on its first, lit step
        pole->FlashCells({QPoint(1, 1), QPoint(2, 2)});
        QVERIFY(pole->Flashing());
        const QImage screen = pole->grab().toImage();
        QCOMPARE(screen.pixelColor(pole->CellRect(1, 1).center() * screen.devicePixelRatio()),
                 QColor(Qt::red));
        QCOMPARE(pole->Snapshot(), before);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("board.bmp"));
        QVERIFY(pole->SaveToBitmapFile(file).isEmpty());
        QCOMPARE(QImage(file).convertToFormat(before.format()), before);
    }

    // "Проверить" flashes the wrong cells red, then shows them as they are.
    void flashCells() {
        setUp(MakeRecord({"11.", "...", "..."}), QSize(300, 300));
        SetMarks(pole->Session(), {"1x1"});
        std::vector<QImage> seen;
        connect(pole, &TCrossPole::FlashShown, this,
                [&] { seen.push_back(pole->grab().toImage()); });
        pole->SetFlashPace(1);
        const std::vector<QPoint> wrong = pole->Model().WrongCells();
        QCOMPARE(wrong, (std::vector<QPoint>{{2, 1}, {3, 1}}));
        pole->FlashCells(wrong);
        QVERIFY(pole->Flashing()); // the window goes on meanwhile
        QTRY_VERIFY(!pole->Flashing());
        QCOMPARE(seen.size(), size_t(6));
        auto at = [&](const QImage &img, int c) {
            return img.pixelColor(pole->CellRect(c, 1).center() * img.devicePixelRatio());
        };
        QCOMPARE(at(seen[0], 2), QColor(Qt::red));
        QCOMPARE(at(seen[0], 3), QColor(Qt::red));
        QVERIFY(at(seen[0], 1) != QColor(Qt::red));
        QVERIFY(at(seen[1], 3) != QColor(Qt::red));
        QVERIFY(at(pole->grab().toImage(), 2) != QColor(Qt::red));

        // A flash ends with its puzzle: nothing of it shows on the next one.
        pole->SetFlashPace(100000);
        pole->FlashCells(wrong);
        bool after = false;
        pole->AfterFlash([&] { after = true; });
        QVERIFY(pole->Flashing() && !after);
        pole->LoadCross(MakeRecord({"...", "...", "..."}));
        QVERIFY(!pole->Flashing() && after);
        QVERIFY(at(pole->grab().toImage(), 2) != QColor(Qt::red));
    }
};

QTEST_MAIN(TestBoardPlay)
#include "test_board_play.moc"
