// SPDX-License-Identifier: GPL-3.0-or-later
// What the board adds to the puzzle rules: the sounds, the solved notification, the hint's
// flashing, and the repaints of marks and strike-outs (the rules themselves are the model's).

#include <QTest>

#include "BoardFixture.h"
#include "PaintSurface.h"
#include "Paths.h"

namespace {
// Records the solved notifications it receives.
class EventSink : public QObject {
  public:
    int solved = 0;
    std::vector<QString> *log = nullptr;
    bool event(QEvent *e) override {
        if (e->type() == WM_CROSSSOLVED) {
            ++solved;
            if (log)
                log->push_back(QStringLiteral("solved"));
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

class TestBoardModel : public QObject {
    Q_OBJECT
    std::vector<int> sounds;
    EventSink sink;

  private slots:
    void init() {
        sounds.clear();
        sink.solved = 0;
        MainWnd = &sink;
    }
    void cleanup() { MainWnd = nullptr; }
    void listen(TCrossPole &p) {
        connect(&p.Session(), &TGameSession::SoundWanted, this,
                [this](TSound s) { sounds.push_back(int(s)); });
    }

    // Each undo or redo that restores marks sounds once; none with nothing to take back.
    void undoSound() {
        TCrossPole p;
        listen(p);
        p.LoadCross(FilledRecord(20, 20));
        for (int i = 1; i <= 12; ++i) {
            p.Session().BeginStep();
            p.DrawCell(i + 1, 1, uint8_t(i));
        }
        for (int i = 0; i < 12; ++i)
            p.Session().Undo();
        QCOMPARE(sounds, std::vector<int>(12, 6));
        p.Session().Undo();
        QCOMPARE(sounds.size(), size_t(12));
        QCOMPARE(int(p.Model().Cell(2, 0)), 0);
        p.Session().Redo();
        QCOMPARE(sounds.size(), size_t(13));
        QCOMPARE(int(p.Model().Cell(1, 0)), 1);
        p.Session().BeginStep(); // a new step: nothing left to redo
        p.Session().Redo();
        QCOMPARE(sounds.size(), size_t(13));
    }

    void solvedCheck_data() {
        QTest::addColumn<int>("mark");     // written over one cell
        QTest::addColumn<int>("solution"); // that cell's solution
        QTest::addColumn<bool>("solved");
        QTest::newRow("all right") << -1 << 1 << true;
        QTest::newRow("cross on background") << 128 << 0 << true;
        QTest::newRow("question on background") << 129 << 0 << true;
        QTest::newRow("empty where filled") << 0 << 1 << false;
        QTest::newRow("colour 2 for 3") << 2 << 3 << false;
        QTest::newRow("cross on filled") << 128 << 3 << false;
        QTest::newRow("filled background") << 1 << 0 << false;
    }
    void solvedCheck() {
        QFETCH(int, mark);
        QFETCH(int, solution);
        QFETCH(bool, solved);
        TCrossPole p;
        listen(p);
        TCrossRecord r = MakeRecord({"12.3", "3..2", "1111"});
        r.Picture[3][2] = uint8_t(solution);
        p.LoadCross(r);
        SolveAll(p);
        if (mark >= 0)
            p.Session().Mark(4, 3, uint8_t(mark));
        QCOMPARE(p.Session().IsSolved(), solved);
        QCOMPARE(sink.solved, 0); // the question alone announces nothing
        QCOMPARE(p.Session().EndStroke(0).Solved, solved);
        QCOMPARE(sink.solved, solved ? 1 : 0);
    }

    void hintRevealsTheOneWrongCell_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("wrong"); // the wrong mark; the solution there is 1 or 0
        QTest::newRow("empty where black") << 1 << 0;
        QTest::newRow("black on background") << 7 << 1;
        QTest::newRow("cross on black") << 99 << 128;
        QTest::newRow("stray code on background") << 5 << 110;
    }
    void hintRevealsTheOneWrongCell() {
        QFETCH(int, seed);
        QFETCH(int, wrong);
        TCrossPole p;
        listen(p);
        TCrossRecord r = MakeRecord({"1.1.1.", "..11..", "1....1", ".1111.", "......"});
        p.LoadCross(r);
        SolveAll(p);
        // Crosses and question marks on background cells are left alone.
        p.DrawCell(2, 1, CodeCross);
        p.DrawCell(1, 5, CodeQuestion);
        const int wx = 4, wy = (wrong == 1 || wrong == 110) ? 4 : 3;
        const uint8_t s = p.Model().Solution(wx, wy);
        p.DrawCell(wx + 1, wy + 1, uint8_t(wrong));
        p.SetFlashPace(1);
        int steps = 0;
        connect(&p, &TCrossPole::FlashShown, this, [&] { ++steps; });
        TRecordingSurface rec;
        p.SetDirectSurface(&rec);
        ProgramRandom().seed(uint32_t(seed));
        p.Session().Hint();
        // The model holds the answer at once; only the flashes show the wrong mark.
        QCOMPARE(int(p.Model().Cell(wx, wy)), int(s));
        QCOMPARE(int(p.Model().Cell(1, 0)), 128);
        QCOMPARE(int(p.Model().Cell(0, 4)), 129);
        QVERIFY(p.Flashing());
        QCOMPARE(sink.solved, 0); // the solved message follows the flashes
        QTRY_VERIFY(!p.Flashing());
        QCOMPARE(sink.solved, 1);
        QCOMPARE(sounds, std::vector<int>{5});
        QCOMPARE(steps, 14);
        // The answer's paint, fourteen flash steps alternating the wrong mark and the answer,
        // and the answer again at the end.
        std::vector<TColor> fills;
        const QRect cell = p.CellRect(wx + 1, wy + 1);
        for (const auto &op : rec.ops)
            if (op.kind == TRecordingSurface::Kind::Rectangle && op.x1 == cell.left() &&
                op.y1 == cell.top())
                fills.push_back(op.state.BrushColor);
        QCOMPARE(fills.size(), size_t(16));
        for (size_t i = 0; i < fills.size(); ++i)
            QCOMPARE(fills[i] == fills[0], i % 2 == 0 || i == 15);
        QVERIFY(fills[1] != fills[0]);

        p.Session().Undo();
        QCOMPARE(int(p.Model().Cell(wx, wy)), wrong);
    }

    void hintOnSolvedPuzzle() {
        TCrossPole p;
        listen(p);
        p.LoadCross(MakeRecord({"1.", ".1"}));
        SolveAll(p);
        QVERIFY(p.Session().Hint().Solved);
        QCOMPARE(sink.solved, 1);
        QCOMPARE(sounds, std::vector<int>{5});
        QCOMPARE(p.Model().UndoCount(), 1);
        QVERIFY(!p.Flashing());
    }

    // A clean-up repaints every cell of the puzzle and announces nothing.
    void clearCrosses() {
        TCrossPole p;
        listen(p);
        p.LoadCross(MakeRecord({"12", "3."}));
        SetMarks(p.Session(), {"1x", "?5"});
        TRecordingSurface rec;
        p.SetDirectSurface(&rec);
        p.Session().ClearCrosses();
        int cellPaints = 0;
        for (int c = 1; c <= 2; ++c)
            for (int r = 1; r <= 2; ++r)
                for (const auto &op : rec.ops)
                    if (op.kind == TRecordingSurface::Kind::Rectangle &&
                        op.x1 == p.CellRect(c, r).left() && op.y1 == p.CellRect(c, r).top()) {
                        ++cellPaints;
                        break;
                    }
        QCOMPARE(cellPaints, 4);
        QCOMPARE(MarksOfRow(p.Model(), 0), QStringLiteral("1."));
        QCOMPARE(sink.solved, 0);
        QVERIFY(sounds.empty());
    }

    void fillLine_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("onlyEmpty");
        QTest::addColumn<QString>("after");
        QTest::newRow("row crosses into empty") << true << 128 << true << "1 128 128 128";
        QTest::newRow("row clear all") << true << 0 << false << "0 0 0 0";
        QTest::newRow("column colour all") << false << 3 << false << "3 3 3 3";
        QTest::newRow("column colour into empty") << false << 3 << true << "1 3 128 3";
    }
    void fillLine() {
        QFETCH(bool, row);
        QFETCH(int, value);
        QFETCH(bool, onlyEmpty);
        QFETCH(QString, after);
        TCrossPole p;
        listen(p);
        p.LoadCross(MakeRecord({"1111", "1111", "1111", "1111"}));
        const uint8_t start[4] = {1, 0, 128, 0};
        for (int i = 0; i < 4; ++i)
            row ? p.DrawCell(i + 1, 3, start[i]) : p.DrawCell(3, i + 1, start[i]);
        TRecordingSurface rec;
        p.SetDirectSurface(&rec);
        if (row)
            p.Session().FillRow(3, uint8_t(value), onlyEmpty);
        else
            p.Session().FillCol(3, uint8_t(value), onlyEmpty);
        QStringList got;
        for (int i = 0; i < 4; ++i)
            got << QString::number(row ? p.Model().Cell(i, 2) : p.Model().Cell(2, i));
        QCOMPARE(got.join(' '), after);
        // Only the cells the fill wrote are painted again.
        int painted = 0;
        for (int i = 0; i < 4; ++i) {
            const QRect c = row ? p.CellRect(i + 1, 3) : p.CellRect(3, i + 1);
            for (const auto &op : rec.ops)
                if (op.kind == TRecordingSurface::Kind::Rectangle && op.x1 == c.left() &&
                    op.y1 == c.top()) {
                    ++painted;
                    break;
                }
        }
        QCOMPARE(painted, onlyEmpty ? 2 : 4);
        QCOMPARE(sounds, std::vector<int>{1});
        QCOMPARE(p.Model().UndoCount(), 1);
        QCOMPARE(sink.solved, 0);
    }

    // Positions beyond the puzzle or the grids are ignored, whatever the caller passes.
    void outOfRangeCallsTouchNothing() {
        TCrossPole p;
        listen(p);
        p.LoadCross(MakeRecord({"1.1", ".1.", "1.1"}));
        p.CalcDigits();
        TRecordingSurface rec;
        p.SetDirectSurface(&rec);
        uint8_t before[100][100];
        std::memcpy(before, p.Model().Cells(), sizeof before);
        p.DrawCell(4, 1, 1);
        p.DrawCell(1, 4, 1);
        p.DrawCell(101, 1, 1);
        p.DrawCell(1, 200, 1);
        p.DrawCell(0, 1, 1);
        p.DrawCell(-5, -5, 1);
        p.Session().FillRow(0, 1, false);
        p.Session().FillRow(200, 1, false);
        p.Session().FillCol(4, 1, false);
        p.Session().FillCol(-1, 1, false);
        QVERIFY(std::memcmp(before, p.Model().Cells(), sizeof before) == 0);
        QVERIFY(sounds.empty());
        QCOMPARE(p.Model().UndoCount(), 0);
        QVERIFY(rec.ops.empty());

        for (auto [a, x, y] : {std::tuple{1, 0, 3},
                               {1, 26, 3},
                               {1, 1000, 3},
                               {1, 1, 2000},
                               {2, 3, 0},
                               {2, 3, 26},
                               {2, 200, 1},
                               {2, -4, 1},
                               {3, 1, 1}})
            p.Session().StrikeDigit(a, x, y);
        QVERIFY(rec.ops.empty());
    }

    void strikeOutPositions() {
        TCrossPole p;
        listen(p);
        // Row 1 has clues 2 1 3; another row has 5 clues, so the band is 5 wide.
        p.LoadCross(MakeRecord({"11.1.111..", "1.1.1.1.1."}));
        p.CalcDigits();
        QCOMPARE(int(p.Model().LeftDigitCols()), 5);
        const int T = p.Model().TopDigitRows();
        TRecordingSurface rec;
        p.SetDirectSurface(&rec);
        p.Session().StrikeDigit(1, 2, T + 1); // position 2 shows nothing
        QCOMPARE(int(p.Model().RowStruck(2, 1)), 0);
        QVERIFY(rec.ops.empty());
        p.Session().StrikeDigit(1, 4, T + 1); // the clue 1
        QCOMPARE(int(p.Model().RowStruck(4, 1)), 1);
        QCOMPARE(rec.ops.size(), size_t(2)); // the two strokes of the X
        QVERIFY(rec.ops[0].state.PenMode == TPenMode::NotXor);
        rec.ops.clear();
        p.Session().StrikeDigit(1, 4, T + 1);
        QCOMPARE(int(p.Model().RowStruck(4, 1)), 0);
        QCOMPARE(rec.ops.size(), size_t(3)); // the X again, then the number
        QCOMPARE(rec.ops[2].text, QStringLiteral("1"));

        rec.ops.clear();
        p.Session().StrikeDigit(2, p.Model().LeftDigitCols() + 1, T); // column 1, its lowest clue
        QCOMPARE(int(p.Model().ColStruck(T, 1)), 1);
        QCOMPARE(rec.ops.size(), size_t(2));
        const QRect unit = p.StrikeRect(1 + p.Model().LeftDigitCols() + 1, 1 + T);
        for (const auto &op : rec.ops)
            QVERIFY(unit.contains(QPoint(op.x1, op.y1)) && unit.contains(QPoint(op.x2, op.y2)));
    }
};

QTEST_MAIN(TestBoardModel)
#include "test_board_model.moc"
