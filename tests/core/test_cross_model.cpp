// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle rules without a window: loading, clues, undo, strike-out flags, completion,
// percent, the hint's cell, clean-ups, line fills, saved games, and that no call reaches
// outside the grids.

#include <tuple>

#include <cstring>

#include <QTest>

#include "Puzzles.h"

class TestCrossModel : public QObject {
    Q_OBJECT

  private slots:
    void rowClues_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("clues");
        QTest::addColumn<QString>("colors");
        QTest::newRow("black and white") << "11.1..111"
                                         << "2 1 3"
                                         << "";
        QTest::newRow("colours with gaps") << "22.2..333"
                                           << "2 1 3"
                                           << "2 2 3";
        QTest::newRow("colours touching") << "112221"
                                          << "2 3 1"
                                          << "1 2 1";
        QTest::newRow("any value fills in black and white") << "55.5"
                                                            << "2 1"
                                                            << "";
        QTest::newRow("ends at the edge") << "..11"
                                          << "2"
                                          << "";
        QTest::newRow("empty row") << "...."
                                   << ""
                                   << "";
        QTest::newRow("full hundred") << QString(100, '1') << "100"
                                      << "";
    }
    void rowClues() {
        QFETCH(QString, row);
        QFETCH(QString, clues);
        QFETCH(QString, colors);
        const QByteArray r = row.toLatin1();
        TCrossModel m;
        m.LoadCross(MakeRecord({r.constData()}));
        m.CalcDigits();
        QCOMPARE(Clues(m, 1, 1), clues);
        if (!colors.isEmpty())
            QCOMPARE(ClueColors(m, 1, 1), colors);
        QCOMPARE(int(m.LeftDigitCols()), m.DigitCount(1, 1));
    }

    void bandSizesAndLeftovers() {
        TCrossModel m;
        // Rows with at most 3 runs, columns with at most 4.
        m.LoadCross(MakeRecord({"1.1.1", ".....", "1...1", ".....", "1.1.1", ".....", "1...."}));
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 3);
        QCOMPARE(int(m.TopDigitRows()), 4);
        QCOMPARE(Clues(m, 2, 1), QStringLiteral("1 1 1 1"));

        // A larger puzzle before leaves cells outside the new area; they change nothing.
        m.LoadCross(FilledRecord(30, 30));
        m.SetCell(26, 26, 1);
        m.LoadCross(MakeRecord({"..", ".."}));
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 0);
        QCOMPARE(int(m.TopDigitRows()), 0);
        QCOMPARE(m.CountColors(), 0);
        QVERIFY(m.Colored());
        QCOMPARE(int(m.Cell(25, 25)), 1);
    }

    void countColors_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("colored");
        QTest::addColumn<uint>("used"); // bit n: colour n
        QTest::newRow("1, 3, 17") << "1.3.h" << 3 << true << uint(1 << 1 | 1 << 3 | 1 << 17);
        QTest::newRow("only 1") << "11.1" << 1 << false << uint(1 << 1);
        QTest::newRow("only 4") << "4.4" << 1 << false << uint(1 << 4);
        QTest::newRow("none") << "...." << 0 << true << 0u;
    }
    void countColors() {
        QFETCH(QString, row);
        QFETCH(int, count);
        QFETCH(bool, colored);
        QFETCH(uint, used);
        const QByteArray r = row.toLatin1();
        TCrossModel m;
        QCOMPARE(m.LoadCross(MakeRecord({r.constData()})), colored);
        QCOMPARE(m.CountColors(), count);
        QCOMPARE(m.Colored(), colored);
        QCOMPARE(m.UsedColors(), used);
        for (int n = 0; n <= 17; ++n)
            QCOMPARE(m.UsesColor(n), ((used >> n) & 1) != 0);
    }

    // The colours in use follow every change of the picture and of its size.
    void usedColorsFollowThePicture() {
        TCrossModel m;
        m.LoadCross(MakeRecord({"12", ".."}));
        QCOMPARE(m.UsedColors(), uint32_t(1 << 1 | 1 << 2));
        m.SetSolution(1, 1, 5);
        QCOMPARE(m.UsedColors(), uint32_t(1 << 1 | 1 << 2 | 1 << 5));
        m.SetSolution(0, 0, 0);
        QVERIFY(!m.UsesColor(1));
        // A cell beyond the size is no part of the picture until the size takes it in.
        m.SetSolution(5, 0, 7);
        QVERIFY(!m.UsesColor(7));
        m.SetWidthCr(10);
        QVERIFY(m.UsesColor(7));
        m.LoadCross(MakeRecord({"3"}));
        QCOMPARE(m.UsedColors(), uint32_t(1 << 3));
    }

    void sizeSettersAndLoad() {
        TCrossModel m;
        m.SetWidthCr(5);
        QCOMPARE(int(m.WidthCr()), 10);
        m.SetHeightCr(250);
        QCOMPARE(int(m.HeightCr()), 100);
        m.LoadCross(MakeRecord({"1.1.1"}));
        QCOMPARE(int(m.WidthCr()), 5);
        QCOMPARE(int(m.HeightCr()), 1);

        m.LoadCross(MakeRecord({"1.1", "...", "111"}));
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 2);
        m.SetVisibleDigit(false);
        QCOMPARE(int(m.LeftDigitCols()), 0);
        QCOMPARE(int(m.TopDigitRows()), 0);
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 0);
        m.SetVisibleDigit(true);
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 2);
        QCOMPARE(int(m.TopDigitRows()), 2);
        // A new puzzle shows its clues again.
        m.SetVisibleDigit(false);
        m.LoadCross(MakeRecord({"1.1", "...", "111"}));
        QVERIFY(m.VisibleDigit());
        QCOMPARE(RecordText(m.Name()), QStringLiteral("Тест"));
        QCOMPARE(RecordText(m.Author()), QStringLiteral("Автор"));
        QCOMPARE(int(m.Level()), 3);
    }

    // Records LoadCross cannot hold are refused and the puzzle in force stays.
    void refusedRecords_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("26 runs in a row") << 0;
        QTest::newRow("26 colour runs in a column") << 1;
        QTest::newRow("level 0") << 2;
        QTest::newRow("width 0") << 3;
        QTest::newRow("height 101") << 4;
        QTest::newRow("colour 18") << 5;
    }
    void refusedRecords() {
        QFETCH(int, kind);
        TCrossRecord bad = FilledRecord(60, 60, 0);
        switch (kind) {
        case 0:
            for (int x = 0; x < 51; x += 2)
                bad.Picture[x][0] = 1;
            break;
        case 1:
            for (int y = 0; y < 26; ++y)
                bad.Picture[0][y] = uint8_t(1 + y % 2);
            break;
        case 2:
            bad.Level = 0;
            break;
        case 3:
            bad.Width = 0;
            break;
        case 4:
            bad.Height = 101;
            break;
        case 5:
            bad.Picture[3][3] = 18;
            break;
        }
        QVERIFY(!TCrossModel::LoadProblem(bad).isEmpty());

        TCrossModel m;
        m.LoadCross(MakeRecord({"11.", "..1"}));
        m.CalcDigits();
        m.SetCell(1, 1, 1);
        QVERIFY(m.StrikeDigit(1, 1, m.TopDigitRows() + 1).Struck);
        m.PushUndo();
        QCOMPARE(m.LoadCross(bad), false);
        QVERIFY(!m.LastLoadProblem().isEmpty());
        QCOMPARE(int(m.WidthCr()), 3);
        QCOMPARE(int(m.HeightCr()), 2);
        QCOMPARE(int(m.Cell(0, 0)), 1);
        QCOMPARE(int(m.RowStruck(1, 1)), 1);
        QCOMPARE(m.UndoCount(), 1);
        QCOMPARE(int(m.Solution(40, 0)), 0);
        m.CalcDigits();
        QVERIFY(m.LeftDigitCols() <= 25);

        // 25 runs fit.
        TCrossRecord fits = FilledRecord(49, 1, 0);
        for (int x = 0; x < 49; x += 2)
            fits.Picture[x][0] = 1;
        m.LoadCross(fits);
        QVERIFY(m.LastLoadProblem().isEmpty());
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 25);
    }

    // Even a solution grid written past LoadCross never overflows the clue tables.
    void tooManyRunsWrittenDirectly() {
        TCrossModel m;
        m.LoadCross(FilledRecord(100, 100, 0));
        for (int x = 0; x < 100; x += 2)
            m.SetSolution(x, 0, 1);
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 25);
        QCOMPARE(int(m.RowDigits()[25][1]), 1);
    }

    void undoRing() {
        TCrossModel m;
        m.LoadCross(FilledRecord(20, 20));
        for (int i = 1; i <= 12; ++i) {
            m.PushUndo();
            m.SetCell(i + 1, 1, uint8_t(i));
        }
        QCOMPARE(m.UndoCount(), 12);
        // Each step reports the one cell it changed back, nothing more.
        using Cells = std::vector<QPoint>;
        for (int i = 0; i < 10; ++i)
            QCOMPARE(m.Undo().Cells, Cells{QPoint(13 - i, 1)});
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(int(m.Cell(i, 0)), i <= 2 ? i : 0);
        QCOMPARE(m.RedoCount(), 10);

        // Redo brings the undone steps back in order; a new step forgets the rest.
        QCOMPARE(m.Redo().Cells, Cells{QPoint(4, 1)});
        QCOMPARE(m.Redo().Cells, Cells{QPoint(5, 1)});
        QCOMPARE(int(m.Cell(4, 0)), 4);
        QCOMPARE(int(m.Cell(5, 0)), 0);
        QCOMPARE(m.UndoCount(), 4);
        QCOMPARE(m.RedoCount(), 8);
        m.PushUndo();
        m.SetCell(20, 20, CodeCross);
        QCOMPARE(m.RedoCount(), 0);
        QVERIFY(!m.Redo().Any());
        QCOMPARE(int(m.Cell(5, 0)), 0);
        QCOMPARE(m.Undo().Cells, Cells{QPoint(20, 20)});
        QCOMPARE(int(m.Cell(19, 19)), 0);
        QCOMPARE(int(m.Cell(4, 0)), 4);
        while (m.Undo().Any()) {
        }
        QCOMPARE(m.UndoCount(), 0);
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(int(m.Cell(i, 0)), 0);

        // Undo leaves strike-out alone.
        m.CalcDigits();
        m.StrikeDigit(1, 1, m.TopDigitRows() + 1);
        m.PushUndo();
        m.SetCell(1, 1, CodeCross);
        m.Undo();
        QCOMPARE(int(m.Cell(0, 0)), 0);
        QCOMPARE(int(m.RowStruck(1, 1)), 1);

        // A new puzzle starts with none either way; ClearUndo forgets them too.
        m.PushUndo();
        m.Undo();
        QCOMPARE(m.RedoCount(), 1);
        m.PushUndo();
        m.LoadCross(FilledRecord(20, 20));
        QCOMPARE(m.UndoCount(), 0);
        QCOMPARE(m.RedoCount(), 0);
        m.PushUndo();
        m.PushUndo();
        m.Undo();
        m.ClearUndo();
        QCOMPARE(m.UndoCount(), 0);
        QCOMPARE(m.RedoCount(), 0);
    }

    // The history itself over more steps than it holds: every step comes back newest first,
    // all the way, and forward again; the oldest beyond Capacity are forgotten; only the pushed
    // corner is touched; whole-board steps stay within one snapshot's size each.
    void undoHistoryLong() {
        TUndoRing ring;
        static uint8_t cells[100][100];
        std::memset(cells, 0, sizeof cells);
        constexpr int N = TUndoRing::Capacity + 205;
        auto stateOf = [](int i) { return uint8_t(i % 251); };
        for (int i = 1; i <= N; ++i) {
            ring.Push(cells, 100, 100);
            // A step changes one cell, a run of cells, or (every 100th) the whole board.
            cells[i % 100][(i / 100) % 100] = stateOf(i);
            if (i % 100 == 0)
                for (auto &col : cells)
                    std::memset(col, stateOf(i), 100);
        }
        QCOMPARE(ring.Count(), TUndoRing::Capacity);
        QVERIFY(ring.StepBytes() <= size_t(TUndoRing::Capacity) * 10000);
        static uint8_t now[100][100];
        std::memcpy(now, cells, sizeof now);
        // Replaying the pushes gives each state to compare with.
        auto stateAfter = [&](int k, uint8_t(&out)[100][100]) {
            std::memset(out, 0, sizeof out);
            for (int i = 1; i <= k; ++i) {
                out[i % 100][(i / 100) % 100] = stateOf(i);
                if (i % 100 == 0)
                    for (auto &col : out)
                        std::memset(col, stateOf(i), 100);
            }
        };
        static uint8_t want[100][100];
        for (int k = 0; k < TUndoRing::Capacity; ++k) {
            QVERIFY(ring.Pop(cells, 100, 100));
            if (k % 97 == 0 || k == TUndoRing::Capacity - 1) {
                stateAfter(N - 1 - k, want);
                QVERIFY(std::memcmp(cells, want, sizeof want) == 0);
            }
        }
        QVERIFY(!ring.Pop(cells, 100, 100));
        QCOMPARE(ring.RedoCount(), TUndoRing::Capacity);
        while (ring.Redo(cells, 100, 100)) {
        }
        QVERIFY(std::memcmp(cells, now, sizeof now) == 0);

        // A corner only: cells outside it are never written.
        TUndoRing small;
        std::memset(cells, 0, sizeof cells);
        cells[50][50] = 7;
        small.Push(cells, 2, 2);
        cells[0][0] = 3;
        cells[50][50] = 9;
        QVERIFY(small.Pop(cells, 2, 2));
        QCOMPARE(int(cells[0][0]), 0);
        QCOMPARE(int(cells[50][50]), 9);
        QVERIFY(small.Redo(cells, 2, 2));
        QCOMPARE(int(cells[0][0]), 3);
    }

    // "Проверить": marks that contradict the solution; empty cells and question marks never.
    void wrongCells_data() {
        QTest::addColumn<QString>("solution"); // one row
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("wrong"); // 1 where the cell counts as wrong
        QTest::newRow("black and white right") << "11..1"
                                               << "11xx1"
                                               << ".....";
        QTest::newRow("black and white errors") << "11..1"
                                                << "x.1?."
                                                << "x.x..";
        QTest::newRow("open and question marks") << "1111."
                                                 << ".???."
                                                 << ".....";
        QTest::newRow("colour on another colour") << "2233."
                                                  << "2323x"
                                                  << ".xx..";
        QTest::newRow("colour on background, cross on colour") << "22..3"
                                                               << "x.25x"
                                                               << "x.xxx";
    }
    void wrongCells() {
        QFETCH(QString, solution);
        QFETCH(QString, marks);
        QFETCH(QString, wrong);
        TCrossModel m;
        const QByteArray sol = solution.toLatin1(), mk = marks.toLatin1();
        m.LoadCross(MakeRecord({sol.constData(), "....."}));
        SetMarks(m, {mk.constData(), "....."});
        QString got(wrong.size(), '.');
        for (const QPoint &c : m.WrongCells()) {
            QCOMPARE(c.y(), 1);
            got[c.x() - 1] = 'x';
        }
        QCOMPARE(got, wrong);
    }

    // A line whose marks since the last step settle all its clues gets crosses in its empty
    // cells, in the same undo step, rows and columns alike; a line not finished, one marked
    // before the step, one without clues, a broken one and question marks are left alone.
    void crossFinishedLines() {
        TCrossModel m;
        // Rows "2 1", none, "4", "1 1"; columns "1 2", "1 1", "1", "1 1", "1".
        m.LoadCross(MakeRecord({"11.1.", ".....", "1111.", "1...1"}));
        m.CalcDigits();
        auto board = [&] {
            QStringList rows;
            for (int y = 0; y < 4; ++y) {
                QString s;
                for (int x = 0; x < 5; ++x) {
                    const uint8_t c = m.Cell(x, y);
                    s += c == CodeCross ? u'x' : c == CodeQuestion ? u'?' : c == 0 ? u'.' : u'#';
                }
                rows << s;
            }
            return rows.join(u'/');
        };
        // Row 3 is finished, and column 3 with it.
        m.PushUndo();
        for (int x = 1; x <= 4; ++x)
            m.SetCell(x, 3, 1);
        TBoardChange ch = m.CrossFinishedLines();
        QCOMPARE(board(), QStringLiteral("..x../..x../####x/..x.."));
        QCOMPARE(ch.Cells,
                 (std::vector<QPoint>{QPoint(5, 3), QPoint(3, 1), QPoint(3, 2), QPoint(3, 4)}));
        QVERIFY(!m.CrossFinishedLines().Any()); // nothing marked since
        // Row 1 finished around a question mark, which stays; columns 2 and 4 finished; 1 and 5
        // not.
        m.PushUndo();
        m.SetCell(5, 1, CodeQuestion);
        m.SetCell(1, 1, 1);
        m.SetCell(2, 1, 1);
        m.SetCell(4, 1, 1);
        m.CrossFinishedLines();
        QCOMPARE(board(), QStringLiteral("##x#?/.xxx./####x/.xxx."));
        // One undo takes the step's marks and its crosses.
        m.Undo();
        QCOMPARE(board(), QStringLiteral("..x../..x../####x/..x.."));
        // A cross the player cleared from a line finished before stays cleared.
        m.PushUndo();
        m.SetCell(5, 3, 0);
        m.PushUndo();
        m.SetCell(1, 4, 1);
        QVERIFY(!m.CrossFinishedLines().Any());
        QCOMPARE(board(), QStringLiteral("..x../..x../####./#.x.."));
        // A line without clues has nothing to finish.
        m.PushUndo();
        m.SetCell(1, 2, CodeQuestion);
        QVERIFY(!m.CrossFinishedLines().Any());
        // Row 4 broken (a run of two) is not finished; column 5 is.
        m.PushUndo();
        m.SetCell(5, 4, 1);
        m.SetCell(4, 4, 1);
        ch = m.CrossFinishedLines();
        QCOMPARE(board(), QStringLiteral("..x.x/?.x.x/####x/#.x##"));
        QCOMPARE(ch.Cells, (std::vector<QPoint>{QPoint(5, 1), QPoint(5, 2), QPoint(5, 3)}));
        // A fill of the empty cells of row 3 from the menu finishes it and column 3 as strokes
        // do.
        m.LoadCross(MakeRecord({"11.1.", ".....", "1111.", "1...1"}));
        m.SetCell(5, 3, CodeQuestion);
        m.FillRow(3, 1, true);
        QCOMPARE(m.CrossFinishedLines().Cells,
                 (std::vector<QPoint>{QPoint(3, 1), QPoint(3, 2), QPoint(3, 4)}));
        QCOMPARE(board(), QStringLiteral("..x../..x../####?/..x.."));
    }

    // A colour line is finished when each run has its own colour; runs of two colours that
    // touch leave no gap to cross.
    void crossFinishedColourLine() {
        TCrossModel m;
        m.LoadCross(MakeRecord({".23..", "....."}));
        m.CalcDigits();
        m.PushUndo();
        m.SetCell(2, 1, 2);
        QCOMPARE(m.CrossFinishedLines().Cells, std::vector<QPoint>{QPoint(2, 2)}); // column 2
        m.PushUndo();
        m.SetCell(3, 1, 2); // the wrong colour: row and column broken
        QVERIFY(!m.CrossFinishedLines().Any());
        m.PushUndo();
        m.SetCell(3, 1, 3);
        QCOMPARE(m.CrossFinishedLines().Cells,
                 (std::vector<QPoint>{QPoint(1, 1), QPoint(4, 1), QPoint(5, 1), QPoint(3, 2)}));
    }

    // The next logical move: the line that decides the most open cells, rows before columns and
    // the lower number on a tie; marks already there are not counted again, question marks
    // are, and a line the marks break gives nothing.
    void bestLineMove() {
        TCrossModel m;
        m.LoadCross(MakeRecord({"1111.", "1....", "11.11"}));
        const auto take = [&](const TLineMove &mv) {
            for (size_t i = 0; i < mv.Cells.size(); ++i)
                m.SetCell(mv.Cells[i].x(), mv.Cells[i].y(), mv.Values[i]);
        };
        TLineMove mv = m.BestLineMove();
        QCOMPARE(mv.Area, 1);
        QCOMPARE(mv.Line, 3); // 2 2 fills the whole row
        QCOMPARE(mv.Cells, (std::vector<QPoint>{QPoint(1, 3), QPoint(2, 3), QPoint(3, 3),
                                                QPoint(4, 3), QPoint(5, 3)}));
        QCOMPARE(mv.Values, (std::vector<uint8_t>{1, 1, CodeCross, 1, 1}));
        QCOMPARE(mv.Fills(), 4);
        QCOMPARE(mv.Crosses(), 1);
        take(mv);
        // Row 1 (4 in 5) now decides three cells, each column at most two.
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 1);
        QCOMPARE(mv.Line, 1);
        QCOMPARE(mv.Cells, (std::vector<QPoint>{QPoint(2, 1), QPoint(3, 1), QPoint(4, 1)}));
        take(mv);
        // Columns 1 and 5 decide two cells each: the first one.
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 2);
        QCOMPARE(mv.Line, 1);
        QCOMPARE(mv.Cells, (std::vector<QPoint>{QPoint(1, 1), QPoint(1, 2)}));
        QCOMPARE(mv.Values, (std::vector<uint8_t>{1, 1}));
        // A question mark is as open as an empty cell.
        m.SetCell(1, 1, CodeQuestion);
        QCOMPARE(m.BestLineMove().Cells, mv.Cells);
        take(mv);
        // Row 2 (a 1 now in place) crosses the rest; then the last cell of row 1.
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 1);
        QCOMPARE(mv.Line, 2);
        QCOMPARE(mv.Values, (std::vector<uint8_t>{CodeCross, CodeCross, CodeCross, CodeCross}));
        take(mv);
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 1);
        QCOMPARE(mv.Line, 1);
        QCOMPARE(mv.Cells, std::vector<QPoint>{QPoint(5, 1)});
        QCOMPARE(mv.Crosses(), 1);
        take(mv);
        QVERIFY(m.IsComplete());
        QCOMPARE(m.BestLineMove().Area, 0);
        QVERIFY(m.BestLineMove().Cells.empty());

        // A cross: row 3 and column 3 decide five cells each; the row comes first.
        m.LoadCross(MakeRecord({"..1..", "..1..", "11111", "..1..", "..1.."}));
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 1);
        QCOMPARE(mv.Line, 3);
        QCOMPARE(mv.Fills(), 5);
        // A wrong mark breaks row 3: column 3 is left.
        m.SetCell(1, 3, CodeCross);
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 2);
        QCOMPARE(mv.Line, 3);
        // A colour line: the colours come from the clues.
        m.LoadCross(MakeRecord({"22", "23", "..", "..", ".3"}));
        mv = m.BestLineMove();
        QCOMPARE(mv.Area, 1);
        QCOMPARE(mv.Line, 1);
        QCOMPARE(mv.Values, (std::vector<uint8_t>{2, 2}));
    }

    // The clue checks follow the marks: only lines whose judgement changed are reported, a
    // line fill touches its row and every column, an undo everything.
    void lineChecksFollowMarks() {
        TCrossModel m;
        m.LoadCross(MakeRecord({"11.1.", ".....", "1111."}));
        m.CalcDigits();
        m.UpdateChecks();
        QVERIFY(!m.RowCheck(1).Broken);
        QVERIFY(m.RowCheck(1).Settled.none());
        // "2 1": the first run marked from the edge with its end crossed settles the 2.
        m.SetCell(1, 1, 1);
        m.SetCell(2, 1, 1);
        m.SetCell(3, 1, CodeCross);
        TCrossModel::TCheckChange ch = m.UpdateChecks();
        QCOMPARE(ch.Rows, std::vector<int>{1});
        QVERIFY(m.RowCheck(1).Settled.test(0));
        QVERIFY(!m.RowCheck(1).Settled.test(1));
        // Nothing changed: nothing reported.
        QVERIFY(m.UpdateChecks().Rows.empty());
        // A filled cell in an empty row breaks it; the solution plays no part.
        m.PushUndo();
        m.SetCell(5, 2, 1);
        ch = m.UpdateChecks();
        QCOMPARE(ch.Rows, std::vector<int>{2});
        QVERIFY(m.RowCheck(2).Broken);
        QVERIFY(m.ColCheck(5).Broken);
        m.Undo();
        ch = m.UpdateChecks();
        QCOMPARE(ch.Rows, std::vector<int>{2});
        QVERIFY(!m.RowCheck(2).Broken);
        // The whole row 3 filled: all its clues settled at once.
        m.FillRow(3, 1, false);
        m.UpdateChecks();
        QVERIFY(m.RowCheck(3).Broken); // "4" cannot take five cells
        m.FillRow(3, 0, false);
        for (int x = 1; x <= 4; ++x)
            m.SetCell(x, 3, 1);
        m.UpdateChecks();
        QVERIFY(m.RowCheck(3).Settled.test(0));
        QVERIFY(!m.RowCheck(3).Broken);
        // Nothing of it reaches the saved game's strike-out tables.
        QCOMPARE(int(m.RowStruck(1, 3)), 0);
    }

    void completion_data() {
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
    void completion() {
        QFETCH(int, mark);
        QFETCH(int, solution);
        QFETCH(bool, solved);
        TCrossModel m;
        TCrossRecord r = MakeRecord({"12.3", "3..2", "1111"});
        r.Picture[3][2] = uint8_t(solution);
        m.LoadCross(r);
        SolveAll(m);
        if (mark >= 0)
            m.SetCell(4, 3, uint8_t(mark));
        QCOMPARE(m.IsComplete(), solved);
        // Struck clues never matter.
        m.CalcDigits();
        QVERIFY(m.StrikeDigit(1, m.LeftDigitCols(), m.TopDigitRows() + 1).Changed);
        QCOMPARE(m.IsComplete(), solved);
    }

    void correctPercent_data() {
        QTest::addColumn<int>("black");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("percent");
        QTest::newRow("10 of 40") << 40 << 10 << 25;
        QTest::newRow("3 of 8 rounds to even") << 8 << 3 << 38;
        QTest::newRow("1 of 8 (12.5)") << 8 << 1 << 12;
        QTest::newRow("23 of 40 (57.5) up to even") << 40 << 23 << 58;
        QTest::newRow("all") << 8 << 8 << 100;
        QTest::newRow("none black") << 0 << 0 << 0;
    }
    void correctPercent() {
        QFETCH(int, black);
        QFETCH(int, filled);
        QFETCH(int, percent);
        TCrossRecord r = FilledRecord(10, 10, 0);
        for (int i = 0; i < black; ++i)
            r.Picture[i % 10][i / 10] = 1;
        TCrossModel m;
        m.LoadCross(r);
        for (int i = 0; i < filled; ++i)
            m.SetCell(i % 10 + 1, i / 10 + 1, 1);
        // Wrong fills elsewhere do not lower it.
        m.SetCell(10, 10, 1);
        QCOMPARE(int(m.CorrectPercent()), percent);
    }

    // In a colour puzzle every colour counts, a cell only when it holds its own colour.
    void percentOfColourPuzzle_data() {
        QTest::addColumn<QString>("marks"); // row after row over the solution below
        QTest::addColumn<int>("percent");
        QTest::newRow("solved, no black at all") << "2233|3322|...." << 100;
        QTest::newRow("one cell left of eight") << "2233|332.|...." << 88;
        QTest::newRow("wrong colour counts nothing") << "3333|3322|...." << 75;
        QTest::newRow("crosses and background fills ignored") << "x2x3|3322|1x1?" << 75;
        QTest::newRow("nothing") << "....|....|...." << 0;
    }
    void percentOfColourPuzzle() {
        QFETCH(QString, marks);
        QFETCH(int, percent);
        TCrossModel m;
        m.LoadCross(MakeRecord({"2233", "3322", "...."}));
        const QStringList rows = marks.split('|');
        const QByteArray r0 = rows[0].toLatin1(), r1 = rows[1].toLatin1(), r2 = rows[2].toLatin1();
        SetMarks(m, {r0.constData(), r1.constData(), r2.constData()});
        QCOMPARE(MarksOfRow(m, 2), rows[2]);
        QCOMPARE(int(m.CorrectPercent()), percent);
    }

    // The hint's cell is the one the completion check counts as wrong, whatever the seed;
    // crosses and question marks on background are never picked.
    void hintCell_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("wrong"); // the wrong mark; the solution there is 1 or 0
        QTest::newRow("empty where black") << 1 << 0;
        QTest::newRow("black on background") << 7 << 1;
        QTest::newRow("cross on black") << 99 << 128;
        QTest::newRow("stray code on background") << 5 << 110;
    }
    void hintCell() {
        QFETCH(int, seed);
        QFETCH(int, wrong);
        TCrossModel m;
        m.LoadCross(MakeRecord({"1.1.1.", "..11..", "1....1", ".1111.", "......"}));
        SolveAll(m);
        m.SetCell(2, 1, CodeCross);
        m.SetCell(1, 5, CodeQuestion);
        const int wx = 4, wy = (wrong == 1 || wrong == 110) ? 4 : 3;
        m.SetCell(wx + 1, wy + 1, uint8_t(wrong));
        std::mt19937 random{uint32_t(seed)};
        QCOMPARE(m.HintCell(random), QPoint(wx + 1, wy + 1));
        // Choosing changes nothing.
        QCOMPARE(int(m.Cell(wx, wy)), wrong);
        QCOMPARE(m.UndoCount(), 0);

        SolveAll(m);
        QCOMPARE(m.HintCell(random), QPoint(0, 0));
    }

    void clearCrosses() {
        TCrossModel m;
        m.LoadCross(MakeRecord({"12", "3."}));
        SetMarks(m, {"1x", "?5"});
        QVERIFY(m.ClearCrosses().AllCells);
        QCOMPARE(MarksOfRow(m, 0), QStringLiteral("1."));
        QCOMPARE(MarksOfRow(m, 1), QStringLiteral(".5"));
        QVERIFY(!m.IsComplete());
        m.Undo();
        QCOMPARE(MarksOfRow(m, 0), QStringLiteral("1x"));
        QCOMPARE(MarksOfRow(m, 1), QStringLiteral("?5"));

        // ClearCells empties the puzzle's area only and records nothing.
        m.LoadCross(FilledRecord(10, 10));
        m.SetCell(6, 6, 7);
        m.LoadCross(MakeRecord({"12", "3."}));
        SetMarks(m, {"1x", "?5"});
        const int undo = m.UndoCount();
        m.ClearCells();
        QCOMPARE(MarksOfRow(m, 0) + MarksOfRow(m, 1), QStringLiteral("...."));
        QCOMPARE(int(m.Cell(5, 5)), 7);
        QCOMPARE(m.UndoCount(), undo);
    }

    void fillLine_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("onlyEmpty");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("written"); // the positions the change lists
        QTest::newRow("row crosses into empty") << true << 128 << true << "1 128 128 128"
                                                << "2 4";
        QTest::newRow("row clear all") << true << 0 << false << "0 0 0 0"
                                       << "1 2 3 4";
        QTest::newRow("column colour all") << false << 3 << false << "3 3 3 3"
                                           << "1 2 3 4";
        QTest::newRow("column colour into empty") << false << 3 << true << "1 3 128 3"
                                                  << "2 4";
    }
    void fillLine() {
        QFETCH(bool, row);
        QFETCH(int, value);
        QFETCH(bool, onlyEmpty);
        QFETCH(QString, after);
        QFETCH(QString, written);
        TCrossModel m;
        m.LoadCross(MakeRecord({"1111", "1111", "1111", "1111"}));
        const uint8_t start[4] = {1, 0, 128, 0};
        for (int i = 0; i < 4; ++i)
            row ? m.SetCell(i + 1, 3, start[i]) : m.SetCell(3, i + 1, start[i]);
        const TBoardChange ch =
            row ? m.FillRow(3, uint8_t(value), onlyEmpty) : m.FillCol(3, uint8_t(value), onlyEmpty);
        QStringList got, listed;
        for (int i = 0; i < 4; ++i)
            got << QString::number(row ? m.Cell(i, 2) : m.Cell(2, i));
        QCOMPARE(got.join(' '), after);
        QVERIFY(!ch.AllCells);
        for (const QPoint &c : ch.Cells) {
            QCOMPARE(row ? c.y() : c.x(), 3);
            listed << QString::number(row ? c.x() : c.y());
        }
        QCOMPARE(listed.join(' '), written);
        QCOMPARE(m.UndoCount(), 1);
        QVERIFY(!m.IsComplete());
        m.Undo();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(row ? m.Cell(i, 2) : m.Cell(2, i)), int(start[i]));
    }

    // Positions beyond the puzzle or the grids are ignored, whatever the caller passes.
    void outOfRangeCallsTouchNothing() {
        TCrossModel m;
        m.LoadCross(MakeRecord({"1.1", ".1.", "1.1"}));
        m.CalcDigits();
        uint8_t before[100][100];
        std::memcpy(before, m.Cells(), sizeof before);
        for (auto [c, r] : {std::pair{4, 1}, {1, 4}, {101, 1}, {1, 200}, {0, 1}, {-5, -5}})
            QVERIFY(!m.SetCell(c, r, 1));
        QVERIFY(!m.FillRow(0, 1, false).Any());
        QVERIFY(!m.FillRow(200, 1, false).Any());
        QVERIFY(!m.FillCol(4, 1, false).Any());
        QVERIFY(!m.FillCol(-1, 1, false).Any());
        QVERIFY(std::memcmp(before, m.Cells(), sizeof before) == 0);
        QCOMPARE(m.UndoCount(), 0);

        TGameRecord struckBefore{};
        m.TakeGame(struckBefore);
        for (auto [a, x, y] : {std::tuple{1, 0, 3},
                               {1, 26, 3},
                               {1, 1000, 3},
                               {1, 1, 2000},
                               {2, 3, 0},
                               {2, 3, 26},
                               {2, 200, 1},
                               {2, -4, 1},
                               {3, 1, 1}})
            QVERIFY(!m.StrikeDigit(a, x, y).Changed);
        TGameRecord struckAfter{};
        m.TakeGame(struckAfter);
        QVERIFY(std::memcmp(struckBefore.RowStruck, struckAfter.RowStruck,
                            sizeof struckAfter.RowStruck) == 0);
        QVERIFY(std::memcmp(struckBefore.ColStruck, struckAfter.ColStruck,
                            sizeof struckAfter.ColStruck) == 0);
        QCOMPARE(m.DigitCount(1, 0), 0);
        QCOMPARE(m.DigitCount(2, 101), 0);
    }

    void strikeOutPositions() {
        TCrossModel m;
        // Row 1 has clues 2 1 3; another row has 5 clues, so the band is 5 wide.
        m.LoadCross(MakeRecord({"11.1.111..", "1.1.1.1.1."}));
        m.CalcDigits();
        QCOMPARE(int(m.LeftDigitCols()), 5);
        const int T = m.TopDigitRows();
        QVERIFY(!m.StrikeDigit(1, 2, T + 1).Changed); // position 2 shows nothing
        QCOMPARE(int(m.RowStruck(2, 1)), 0);
        TStrikeChange ch = m.StrikeDigit(1, 4, T + 1); // the clue 1
        QVERIFY(ch.Changed && ch.Struck);
        QCOMPARE(std::tuple(ch.Area, ch.Pos, ch.Line), std::tuple(1, 4, 1));
        QCOMPARE(int(m.RowStruck(4, 1)), 1);
        ch = m.StrikeDigit(1, 4, T + 1);
        QVERIFY(ch.Changed && !ch.Struck);
        QCOMPARE(int(m.RowStruck(4, 1)), 0);

        ch = m.StrikeDigit(2, m.LeftDigitCols() + 1, T); // column 1, its lowest clue
        QCOMPARE(std::tuple(ch.Area, ch.Pos, ch.Line, ch.Struck), std::tuple(2, T, 1, true));
        QCOMPARE(int(m.ColStruck(T, 1)), 1);
        m.ClearStruck();
        QCOMPARE(int(m.ColStruck(T, 1)), 0);
    }

    // A game taken and put back is the same game: marks, strike-outs, name and author; the
    // rest of the saved record stays the caller's.
    void takeAndPutGame() {
        TCrossModel m;
        m.LoadCross(MakeRecord({"11.1", "1..1"}, 2, "Кто-то"));
        m.CalcDigits();
        SetMarks(m, {"1x?.", "5..1"});
        m.StrikeDigit(1, m.LeftDigitCols(), m.TopDigitRows() + 2);
        m.StrikeDigit(2, m.LeftDigitCols() + 4, m.TopDigitRows());
        TGameRecord game{};
        game.Seconds = 77;
        game.Cross.Level = 4;
        m.TakeGame(game);
        QCOMPARE(RecordText(game.Cross.Name), QStringLiteral("Тест"));
        QCOMPARE(RecordText(game.Cross.Author), QStringLiteral("Кто-то"));
        QCOMPARE(int(game.Cross.Level), 4);
        QCOMPARE(game.Seconds, 77u);
        QCOMPARE(int(game.Cells[1][0]), int(CodeCross));
        QCOMPARE(int(game.RowStruck[m.LeftDigitCols() - 1][1]), 1);

        TCrossModel other;
        other.LoadCross(MakeRecord({"11.1", "1..1"}));
        other.CalcDigits();
        other.PutGame(game);
        QCOMPARE(MarksOfRow(other, 0), QStringLiteral("1x?."));
        QCOMPARE(MarksOfRow(other, 1), QStringLiteral("5..1"));
        QCOMPARE(int(other.RowStruck(other.LeftDigitCols(), 2)), 1);
        QCOMPARE(int(other.ColStruck(other.TopDigitRows(), 4)), 1);
        TGameRecord again{};
        other.TakeGame(again);
        QVERIFY(std::memcmp(again.Cells, game.Cells, sizeof game.Cells) == 0);
        QVERIFY(std::memcmp(again.RowStruck, game.RowStruck, sizeof game.RowStruck) == 0);
        QVERIFY(std::memcmp(again.ColStruck, game.ColStruck, sizeof game.ColStruck) == 0);
    }
};

QTEST_APPLESS_MAIN(TestCrossModel)
#include "test_cross_model.moc"
