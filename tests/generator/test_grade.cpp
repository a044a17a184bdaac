// SPDX-License-Identifier: GPL-3.0-or-later
// The grade rule on small hand-drawn puzzles, one for each technique it names.
#include <QtTest>

#include "Grade.h"
#include "NonFormat.h"
#include "Solver.h"

namespace {

// Turns a drawing into clues by way of a record: '#' is colour 1, a digit is its own colour number
// and any other character is background 0. The width comes from the first row, so there must be at
// least one row and all must be equally long.
TPuzzleClues CluesOf(const QStringList &rows) {
    const int h = int(rows.size()), w = int(rows[0].size());
    std::vector<uint8_t> p;
    for (const QString &r : rows)
        for (const QChar c : r)
            p.push_back(c == u'#' ? 1 : c.isDigit() ? uint8_t(c.digitValue()) : 0);
    TCrossRecord rec{};
    SetRecordPicture(rec, w, h, p);
    return CluesOfRecord(rec);
}

} // namespace

class TestGrade : public QObject {
    Q_OBJECT
  private slots:
    // The grader gets only the clues taken from each drawing, so changing a single cell may change
    // the grade expected beside it.
    void technique_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("grade");
        QTest::newRow("full lines at once")
            << QStringList{".##..#.#", ".#.##.##", ".####.##", ".##.#.#.",
                           "########", "#.##...#", "#####.##", "...#####"}
            << 1;
        QTest::newRow("lines revisited")
            << QStringList{"#..#..##", "##.#..#.", ".####.##", "##.###..",
                           "#...##.#", "#.##..##", ".....###", ".#.##..#"}
            << 2;
        QTest::newRow("many passes") << QStringList{"..####..", ".#......", "#.#..###", "..#...##",
                                                    "....#..#", "#.#.#.##", "##..#..#", ".#......"}
                                     << 3;
        QTest::newRow("a contradiction")
            << QStringList{".##..###", "...###.#", ".#.###..", "....##..",
                           "##...##.", "..##.#..", ".#..##..", "#.#....."}
            << 4;
        // Runs of different colours need no gap: 2 + 2 fills a line of 4, which leaves one
        // placement for every row and column.
        QTest::newRow("colours, lines at once") << QStringList{"1122", "1122", "3344", "3344"} << 1;
    }
    void technique() {
        QFETCH(QStringList, rows);
        QFETCH(int, grade);
        const TPuzzleClues clues = CluesOf(rows);
        const TGradeResult g = GradeClues(clues);
        QCOMPARE(g.Grade, grade);
        QCOMPARE(g.Solved, true);
        // Compared as equalities, these two hold both ways: grades 1 to 3 must finish by lines
        // with no probes, and grade 4 must need probes.
        QCOMPARE(g.ByLines, grade <= 3);
        QCOMPARE(g.Probes > 0, grade >= 4);
        const TSolveResult s = SolvePuzzle(clues);
        QCOMPARE(PuzzleGrade(clues, s), grade);
        // Through a memo, empty and then full of these lines, the grading is the same.
        TLineMemo memo;
        TGradeOptions withMemo;
        withMemo.Memo = &memo;
        // The memo outlives the loop, so the second round meets what the first stored. Passes,
        // probes and open cells are compared too, since a memo could alter the work and still give
        // the same grade.
        for (int k = 0; k < 2; ++k) {
            const TGradeResult m = GradeClues(clues, withMemo);
            QCOMPARE(m.Grade, g.Grade);
            QCOMPARE(m.Passes, g.Passes);
            QCOMPARE(m.Probes, g.Probes);
            QCOMPARE(m.Open, g.Open);
        }
    }

    // Several solutions: the lines and one trial cannot settle it, so it needs search.
    void ambiguousIsDeepest() {
        // Every row and column holds one run of 1 in two cells, so the mirrored picture fits as
        // well and all four cells stay open.
        const TPuzzleClues clues = CluesOf({"#.", ".#"});
        const TGradeResult g = GradeClues(clues);
        QCOMPARE(g.Grade, 5);
        QVERIFY(!g.Solved);
        QCOMPARE(g.Open, (std::vector<uint8_t>{1, 1, 1, 1}));
        QCOMPARE(PuzzleGrade(clues, SolvePuzzle(clues)), 5);
    }

    // Clues no picture satisfies: the lines find the contradiction.
    void contradiction() {
        // Row 0 needs both its cells filled, while column 0, once emptied, allows none.
        TPuzzleClues clues = CluesOf({"##", ".."});
        clues.Columns[0] = {};
        QCOMPARE(GradeClues(clues).Grade, 0);
        TLineMemo memo;
        TGradeOptions withMemo;
        withMemo.Memo = &memo;
        for (int k = 0; k < 2; ++k)
            QCOMPARE(GradeClues(clues, withMemo).Grade, 0);
        // The rows decide every cell; a column then has the wrong runs.
        clues = CluesOf({"##", "##"});
        // The rows fill 4 cells, but the columns now ask for 2 + 1 = 3.
        clues.Columns[1] = {TClue{1, 1}};
        QCOMPARE(GradeClues(clues).Grade, 0);
    }
};

QTEST_GUILESS_MAIN(TestGrade)
#include "test_grade.moc"
