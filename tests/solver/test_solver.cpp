// SPDX-License-Identifier: GPL-3.0-or-later
// The solver against hand-checked cases, and against pictures it must recover, with the
// uniqueness verdict compared to a brute-force count on tiny grids and to the earlier solver on
// larger ones.

#include <atomic>
#include <random>

#include <QtTest>

#include "Solver.h"
#include "SolverSat.h"
#include "reference/OldSolver.h"

Q_DECLARE_METATYPE(TSolveVerdict)

namespace {

// "2a,1b|3|" : lines separated by '|', clues by ','; a letter after the number is its colour
// (a = 1); an empty piece is a line without clues.
std::vector<TClueLine> parseLines(const QString &text) {
    std::vector<TClueLine> lines;
    for (const QString &piece : text.split(u'|')) {
        TClueLine line;
        for (const QString &c : piece.split(u',', Qt::SkipEmptyParts)) {
            TClue k;
            QString num = c;
            if (c.back().isLetter()) {
                k.Color = uint8_t(c.back().unicode() - 'a' + 1);
                num.chop(1);
            }
            k.Length = uint8_t(num.toInt());
            line.push_back(k);
        }
        lines.push_back(line);
    }
    return lines;
}

TPuzzleClues makeClues(const QString &rows, const QString &cols, bool colored) {
    TPuzzleClues c;
    c.Rows = parseLines(rows);
    c.Columns = parseLines(cols);
    c.Height = int(c.Rows.size());
    c.Width = int(c.Columns.size());
    c.Colored = colored;
    return c;
}

// Solution as text, row by row: '.' background, 'a'.. colours.
QString pictureText(const std::vector<uint8_t> &p) {
    QString s;
    for (uint8_t v : p)
        s += v == 0 ? QChar(u'.') : QChar(char16_t(u'a' + v - 1));
    return s;
}

// Runs of one line written independently of the solver's own clue code.
TClueLine lineRuns(const uint8_t *cells, int n, int step, bool colored) {
    TClueLine out;
    int i = 0;
    while (i < n) {
        const uint8_t v = cells[i * step];
        if (v == 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && cells[j * step] != 0 && (!colored || cells[j * step] == v))
            ++j;
        out.push_back({uint8_t(j - i), uint8_t(colored ? v : 1)});
        i = j;
    }
    return out;
}

// Number of pictures (0, 1 or "2 or more") with these clues: every row taken from all lines
// matching its clue, columns checked at the end.
int bruteCount(const TPuzzleClues &c, int colours) {
    const int w = c.Width, h = c.Height;
    std::vector<std::vector<std::vector<uint8_t>>> rowChoices{size_t(h)};
    std::vector<uint8_t> line(size_t(w), 0);
    for (;;) {
        for (int y = 0; y < h; ++y)
            if (lineRuns(line.data(), w, 1, c.Colored) == c.Rows[size_t(y)])
                rowChoices[size_t(y)].push_back(line);
        int k = 0;
        while (k < w && ++line[size_t(k)] > colours)
            line[size_t(k++)] = 0;
        if (k == w)
            break;
    }
    std::vector<size_t> pick(size_t(h), 0);
    for (auto &rc : rowChoices)
        if (rc.empty())
            return 0;
    int found = 0;
    std::vector<uint8_t> grid(size_t(w * h));
    for (;;) {
        for (int y = 0; y < h; ++y)
            std::copy(rowChoices[size_t(y)][pick[size_t(y)]].begin(),
                      rowChoices[size_t(y)][pick[size_t(y)]].end(), grid.begin() + y * w);
        bool ok = true;
        for (int x = 0; x < w && ok; ++x)
            ok = lineRuns(grid.data() + x, h, w, c.Colored) == c.Columns[size_t(x)];
        if (ok && ++found == 2)
            return 2;
        int y = 0;
        while (y < h && ++pick[size_t(y)] == rowChoices[size_t(y)].size())
            pick[size_t(y++)] = 0;
        if (y == h)
            return found;
    }
}

TCrossRecord randomRecord(std::mt19937 &rng, int w, int h, int colours, double density) {
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = uint8_t(w);
    rec.Height = uint8_t(h);
    std::uniform_real_distribution<double> fill(0, 1);
    std::uniform_int_distribution<int> colour(1, colours);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            rec.Picture[x][y] = fill(rng) < density ? uint8_t(colour(rng)) : 0;
    return rec;
}

// The record's picture as the solver reports solutions: row by row, 1 for any fill when the
// puzzle is black-and-white.
std::vector<uint8_t> recordPicture(const TCrossRecord &rec, bool colored) {
    std::vector<uint8_t> p;
    for (int y = 0; y < rec.Height; ++y)
        for (int x = 0; x < rec.Width; ++x) {
            const uint8_t v = rec.Picture[x][y];
            p.push_back(colored || v == 0 ? v : 1);
        }
    return p;
}

// Line solving by enumeration: each line keeps the values some filling that matches its clues
// and the cells' remaining values gives a cell, until nothing changes. 1 for each undecided
// cell, row by row; empty on a contradiction.
std::vector<uint8_t> bruteLines(const TPuzzleClues &c, int colours) {
    const int w = c.Width, h = c.Height;
    std::vector<uint32_t> dom(size_t(w * h), (2u << colours) - 1);
    auto solveLine = [&](int start, int n, int step, const TClueLine &clues) {
        std::vector<uint8_t> line(size_t(n), 0);
        std::vector<uint32_t> seen(size_t(n), 0);
        for (;;) {
            bool fits = true;
            for (int i = 0; i < n && fits; ++i)
                fits = (dom[size_t(start + i * step)] >> line[size_t(i)]) & 1;
            if (fits && lineRuns(line.data(), n, 1, c.Colored) == clues)
                for (int i = 0; i < n; ++i)
                    seen[size_t(i)] |= 1u << line[size_t(i)];
            int k = 0;
            while (k < n && ++line[size_t(k)] > colours)
                line[size_t(k++)] = 0;
            if (k == n)
                break;
        }
        bool changed = false;
        for (int i = 0; i < n; ++i) {
            uint32_t &d = dom[size_t(start + i * step)];
            changed = changed || d != seen[size_t(i)];
            d = seen[size_t(i)];
        }
        return changed;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < h; ++y)
            changed = solveLine(y * w, w, 1, c.Rows[size_t(y)]) || changed;
        for (int x = 0; x < w; ++x)
            changed = solveLine(x, h, w, c.Columns[size_t(x)]) || changed;
    }
    std::vector<uint8_t> open;
    for (uint32_t d : dom) {
        if (d == 0)
            return {};
        open.push_back((d & (d - 1)) != 0);
    }
    return open;
}

// A picture of 2 x 2 blocks in a checkerboard: every 4 x 4 square can be drawn two ways, so
// the lines say little and the puzzle has many solutions.
TCrossRecord blocksRecord(int size) {
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = uint8_t(size);
    rec.Height = uint8_t(size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            rec.Picture[x][y] = uint8_t(((x / 2) + (y / 2)) % 2 == 0 ? 1 : 0);
    return rec;
}

} // namespace

class TestSolver : public QObject {
    Q_OBJECT
  private slots:
    void handCases_data();
    void handCases();
    void recordClues_data();
    void recordClues();
    void generated_data();
    void generated();
    void againstReference_data();
    void againstReference();
    void invalidInput();
    void workLimit();
    void openAfterLines_data();
    void openAfterLines();
    void openAfterLinesGenerated();
    void blocksPicture();
    void randomFoundTwice_data();
    void randomFoundTwice();
    void cancel();
    void knownBlocks();
    void knownIgnored();
    void knownAgrees_data();
    void knownAgrees();
    void satStage_data();
    void satStage();
};

void TestSolver::handCases_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<bool>("colored");
    QTest::addColumn<TSolveVerdict>("verdict");
    QTest::addColumn<bool>("byLines");
    QTest::addColumn<QString>("solution"); // empty: not checked

    QTest::newRow("cross") << "1|1|5|1|1"
                           << "1|1|5|1|1" << false << TSolveVerdict::Unique << true
                           << "..a....a..aaaaa..a....a..";
    QTest::newRow("two diagonals") << "1|1"
                                   << "1|1" << false << TSolveVerdict::Multiple << false << "";
    QTest::newRow("row and column totals differ")
        << "1|"
        << "1|1" << false << TSolveVerdict::None << true << "";
    QTest::newRow("clue longer than line") << "4"
                                           << "1|1|1" << false << TSolveVerdict::None << true << "";
    QTest::newRow("empty middle row")
        << "3||3"
        << "1,1|1,1|1,1" << false << TSolveVerdict::Unique << true << "aaa...aaa";
    QTest::newRow("all empty") << "||"
                               << "||" << true << TSolveVerdict::Unique << true << ".........";
    QTest::newRow("touching colours") << "1a,1b"
                                      << "1a|1b" << true << TSolveVerdict::Unique << true << "ab";
    QTest::newRow("same colour needs a gap")
        << "1a,1a"
        << "1a|1a" << true << TSolveVerdict::None << true << "";
    QTest::newRow("same colour with gap")
        << "1a,1a"
        << "1a||1a" << true << TSolveVerdict::Unique << true << "a.a";
    QTest::newRow("colour order decides")
        << "2a,1b|1b,2a"
        << "1a,1b|1a,1b|1b,1a" << true << TSolveVerdict::None << true << "";
    QTest::newRow("colour blocks touching")
        << "2a,1b|1b,2a"
        << "1a,1b|2a|1b,1a" << true << TSolveVerdict::Unique << true << "aabbaa";
    QTest::newRow("colour diagonals") << "1b|1b"
                                      << "1b|1b" << true << TSolveVerdict::Multiple << false << "";
    // Unique, but lines alone stall: probing has to rule a value out.
    QTest::newRow("needs probing")
        << "1,1|1|2|2"
        << "1|2|2|1,1" << false << TSolveVerdict::Unique << false << "a..a.a...aa...aa";
}

void TestSolver::handCases() {
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(bool, colored);
    QFETCH(TSolveVerdict, verdict);
    QFETCH(bool, byLines);
    QFETCH(QString, solution);
    const TPuzzleClues c = makeClues(rows, cols, colored);
    const TSolveResult r = SolvePuzzle(c);
    QCOMPARE(r.Verdict, verdict);
    QCOMPARE(r.ByLines, byLines);
    QVERIFY(r.Grade >= 1 && r.Grade <= 5);
    if (!solution.isEmpty())
        QCOMPARE(pictureText(r.Solution), solution);
    if (verdict != TSolveVerdict::None)
        QCOMPARE(bruteCount(c, colored ? 3 : 1), verdict == TSolveVerdict::Unique ? 1 : 2);
}

void TestSolver::recordClues_data() {
    QTest::addColumn<QByteArray>("row");   // cell values of a one-row picture
    QTest::addColumn<QString>("expected"); // the row's clues, as in parseLines
    QTest::addColumn<bool>("colored");
    QTest::newRow("bw runs") << QByteArray("\1\1\0\1\0\0\1\1\1", 9) << "2,1,3" << false;
    QTest::newRow("two colours make colour") << QByteArray("\1\5\0\1", 4) << "1a,1e,1a" << true;
    QTest::newRow("one colour other than 1 is bw") << QByteArray("\3\3\0\3", 4) << "2,1" << false;
    QTest::newRow("colour runs") << QByteArray("\2\2\0\2\0\0\3\3\3", 9) << "2b,1b,3c" << true;
    QTest::newRow("touching colours") << QByteArray("\1\1\2\2\2\1", 6) << "2a,3b,1a" << true;
    QTest::newRow("full row") << QByteArray(100, '\1') << "100" << false;
    QTest::newRow("empty is colour") << QByteArray(4, '\0') << "" << true;
}

void TestSolver::recordClues() {
    QFETCH(QByteArray, row);
    QFETCH(QString, expected);
    QFETCH(bool, colored);
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = uint8_t(row.size());
    rec.Height = 1;
    std::memset(rec.Picture, 9, sizeof rec.Picture); // outside the puzzle: ignored
    for (int x = 0; x < row.size(); ++x)
        rec.Picture[x][0] = uint8_t(row[x]);
    const TPuzzleClues c = CluesOfRecord(rec);
    QCOMPARE(c.Colored, colored);
    QCOMPARE(c.Height, 1);
    QCOMPARE(c.Width, int(row.size()));
    TClueLine want = parseLines(expected).front();
    if (!colored)
        for (TClue &k : want)
            k.Color = 1;
    QCOMPARE(c.Rows.front(), want);
    for (int x = 0; x < row.size(); ++x)
        QCOMPARE(c.Columns[size_t(x)].size(), size_t(row[x] != 0 ? 1 : 0));
}

void TestSolver::generated_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colours");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("brute");
    QTest::newRow("tiny bw") << 4 << 4 << 1 << 0.5 << 60 << true;
    QTest::newRow("tiny bw sparse") << 5 << 3 << 1 << 0.3 << 40 << true;
    QTest::newRow("tiny two colours") << 4 << 3 << 2 << 0.6 << 40 << true;
    QTest::newRow("tiny three colours") << 3 << 3 << 3 << 0.7 << 40 << true;
    QTest::newRow("small bw sparse") << 5 << 5 << 1 << 0.3 << 40 << true;
    QTest::newRow("small bw dense") << 5 << 4 << 1 << 0.6 << 40 << true;
    QTest::newRow("small two colours") << 4 << 4 << 2 << 0.5 << 30 << true;
    QTest::newRow("small four colours") << 3 << 4 << 4 << 0.8 << 20 << true;
    QTest::newRow("bw 15x15") << 15 << 15 << 1 << 0.55 << 20 << false;
    QTest::newRow("colour 20x15") << 20 << 15 << 4 << 0.6 << 10 << false;
    QTest::newRow("bw 40x30 dense") << 40 << 30 << 1 << 0.75 << 4 << false;
    QTest::newRow("colour 60x60") << 60 << 60 << 6 << 0.8 << 2 << false;
}

void TestSolver::generated() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);
    QFETCH(double, density);
    QFETCH(int, count);
    QFETCH(bool, brute);
    std::mt19937 rng(uint32_t(width * 1000 + height * 10 + colours));
    for (int i = 0; i < count; ++i) {
        const TCrossRecord rec = randomRecord(rng, width, height, colours, density);
        const TPuzzleClues c = CluesOfRecord(rec);
        const TSolveResult r = SolvePuzzle(c);
        QVERIFY2(r.Verdict != TSolveVerdict::None, qPrintable(QString::number(i)));
        // Whatever it found must have the puzzle's clues.
        TCrossRecord back = rec;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                back.Picture[x][y] = r.Solution[size_t(y * width + x)];
        QCOMPARE(CluesOfRecord(back).Rows, c.Rows);
        QCOMPARE(CluesOfRecord(back).Columns, c.Columns);
        if (r.Verdict == TSolveVerdict::Unique)
            QCOMPARE(r.Solution, recordPicture(rec, c.Colored));
        if (brute) {
            const int n = bruteCount(c, c.Colored ? colours : 1);
            QCOMPARE(r.Verdict == TSolveVerdict::Unique ? 1 : 2, n);
        }
    }
}

void TestSolver::againstReference_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("colours");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("count");
    QTest::newRow("bw 8x8 sparse") << 8 << 1 << 0.3 << 40;
    QTest::newRow("bw 10x10") << 10 << 1 << 0.5 << 40;
    QTest::newRow("bw 15x15 sparse") << 15 << 1 << 0.35 << 25;
    QTest::newRow("bw 15x15 dense") << 15 << 1 << 0.6 << 25;
    QTest::newRow("bw 20x20") << 20 << 1 << 0.55 << 15;
    QTest::newRow("colour 10x10") << 10 << 3 << 0.6 << 30;
    QTest::newRow("colour 15x15") << 15 << 5 << 0.7 << 20;
    QTest::newRow("colour 25x25") << 25 << 4 << 0.8 << 8;
}

void TestSolver::againstReference() {
    QFETCH(int, size);
    QFETCH(int, colours);
    QFETCH(double, density);
    QFETCH(int, count);
    std::mt19937 rng(uint32_t(size * 7919 + colours * 31 + int(density * 100)));
    int compared = 0;
    for (int i = 0; i < count; ++i) {
        const TCrossRecord rec = randomRecord(rng, size, size, colours, density);
        const TPuzzleClues c = CluesOfRecord(rec);
        const TSolveResult old = OldSolver::SolvePuzzle(c, 200'000);
        if (old.Verdict == TSolveVerdict::Unknown)
            continue; // the earlier solver gave up: nothing to compare with
        const TSolveResult r = SolvePuzzle(c);
        const QByteArray what = QByteArray::number(i);
        QCOMPARE(r.Verdict, old.Verdict);
        QCOMPARE(r.ByLines, old.ByLines);
        // The grade does not follow the search's own path above 100 cells, so it stays.
        if (size * size > 100)
            QVERIFY2(r.Grade == old.Grade, what + ": grade " + QByteArray::number(r.Grade) +
                                               ", was " + QByteArray::number(old.Grade));
        if (r.Verdict == TSolveVerdict::Unique)
            QCOMPARE(r.Solution, old.Solution);
        ++compared;
    }
    QVERIFY(compared > count / 2);
}

void TestSolver::invalidInput() {
    TPuzzleClues c = makeClues("1|1", "1|1", false);
    c.Rows[0][0].Length = 0;
    QCOMPARE(SolvePuzzle(c).Verdict, TSolveVerdict::None);
    c = makeClues("1|1", "1|1", true);
    c.Rows[0][0].Color = 18;
    QCOMPARE(SolvePuzzle(c).Verdict, TSolveVerdict::None);
    c = makeClues("1|1", "1|1", false);
    c.Height = 3; // disagrees with the clue lists
    QCOMPARE(SolvePuzzle(c).Verdict, TSolveVerdict::None);
}

void TestSolver::workLimit() {
    // Lines alone stall on this one; a limit too small to probe must not pass for a verdict.
    const TPuzzleClues c = makeClues("1,1|1|2|2", "1|2|2|1,1", false);
    QCOMPARE(SolvePuzzle(c, 12).Verdict, TSolveVerdict::Unknown);
    QCOMPARE(SolvePuzzle(c, 1000).Verdict, TSolveVerdict::Unique);
}

void TestSolver::openAfterLines_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<bool>("colored");
    QTest::addColumn<QString>("open"); // row by row, 'o' undecided; "-" for no answer
    QTest::newRow("lines decide it") << "2|1"
                                     << "1|2" << false << "....";
    QTest::newRow("two solutions") << "1|1"
                                   << "1|1" << false << "oooo";
    // Unique, but only probing finds out.
    QTest::newRow("lines stall") << "1,1|1|2|2"
                                 << "1|2|2|1,1" << false << "oooooooooooooooo";
    QTest::newRow("colours decide it") << "1a,1b|1b"
                                       << "1a|2b" << true << "....";
    QTest::newRow("contradiction") << "2|2"
                                   << "1|1" << false << "-";
    QTest::newRow("clues of another size") << "1|1|1"
                                           << "1|1" << false << "-";
}

void TestSolver::openAfterLines() {
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(bool, colored);
    QFETCH(QString, open);
    TPuzzleClues c = makeClues(rows, cols, colored);
    if (QTest::currentDataTag() == QByteArray("clues of another size"))
        c.Height = 2;
    QString got;
    for (uint8_t o : OpenCellsAfterLines(c))
        got += o ? u'o' : u'.';
    QCOMPARE(got.isEmpty() ? QStringLiteral("-") : got, open);
}

void TestSolver::openAfterLinesGenerated() {
    // Against enumeration of every line filling; zero open cells exactly when the full solver
    // says lines alone decided the picture.
    std::mt19937 rng(7);
    for (int i = 0; i < 120; ++i) {
        const int colours = 1 + i % 3;
        const TCrossRecord rec = randomRecord(rng, 3 + i % 3, 3 + i % 2, colours, 0.6);
        const TPuzzleClues c = CluesOfRecord(rec);
        const std::vector<uint8_t> open = OpenCellsAfterLines(c);
        QCOMPARE(open, bruteLines(c, c.Colored ? colours : 1));
        QCOMPARE(std::count(open.begin(), open.end(), 1) == 0, SolvePuzzle(c).ByLines);
    }
}

void TestSolver::blocksPicture() {
    // Lines decide nothing here: the search has to find two different solutions.
    for (int size : {12, 20, 40}) {
        const TCrossRecord rec = blocksRecord(size);
        const TSolveResult r = SolvePuzzle(CluesOfRecord(rec));
        QCOMPARE(r.Verdict, TSolveVerdict::Multiple);
        QVERIFY(!r.Cancelled);
        // Both solutions given are solutions, and they differ.
        QVERIFY(r.Solution != r.SecondSolution);
        for (const std::vector<uint8_t> *s : {&r.Solution, &r.SecondSolution}) {
            QCOMPARE(int(s->size()), size * size);
            TCrossRecord back = rec;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    back.Picture[x][y] = (*s)[size_t(y * size + x)];
            QVERIFY(CluesOfRecord(back) == CluesOfRecord(rec));
        }
    }
    // Probing every node costs a sweep of the grid and settles little on these pictures; a
    // search that guesses in reading order settles whole rows at a time, and decides them
    // within a small part of the budget (side 30 has a single solution).
    for (const auto &[size, verdict] :
         {std::pair{30, TSolveVerdict::Unique}, std::pair{32, TSolveVerdict::Multiple}}) {
        const TSolveResult r = SolvePuzzle(CluesOfRecord(blocksRecord(size)), 30'000'000);
        QCOMPARE(r.Verdict, verdict);
        QVERIFY(r.Work <= 30'000'000);
    }
    // At 100 x 100 the work limit may end it first, but it must never claim a verdict it has
    // not proven.
    const TSolveResult r = SolvePuzzle(CluesOfRecord(blocksRecord(100)));
    QVERIFY2(r.Verdict == TSolveVerdict::Multiple || r.Verdict == TSolveVerdict::Unknown,
             QByteArray::number(int(r.Verdict)));
}

// A grid as a record: `cells` row by row, the way the solver gives its solutions.
TCrossRecord recordOfGrid(const TCrossRecord &like, const std::vector<uint8_t> &cells) {
    TCrossRecord back = like;
    for (int y = 0; y < like.Height; ++y)
        for (int x = 0; x < like.Width; ++x)
            back.Picture[x][y] = cells[size_t(y * like.Width + x)];
    return back;
}

void TestSolver::randomFoundTwice_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("least"); // decided within the default budget, at least
    // Random pictures of these sizes and densities leave nearly every cell open after probing
    // at the top, and have many solutions: the search has to find two of them. Their search
    // times have a long tail, so one of a few may run out of work.
    QTest::newRow("30x30 at 0.4") << 30 << 0.4 << 4 << 3;
    QTest::newRow("35x35 at 0.3") << 35 << 0.3 << 3 << 2;
    QTest::newRow("40x40 at 0.4") << 40 << 0.4 << 3 << 2;
}

void TestSolver::randomFoundTwice() {
    QFETCH(int, size);
    QFETCH(double, density);
    QFETCH(int, count);
    QFETCH(int, least);
    std::mt19937 rng{uint32_t(size * 131 + int(density * 10))};
    int decided = 0;
    for (int i = 0; i < count; ++i) {
        const TCrossRecord rec = randomRecord(rng, size, size, 1, density);
        const TSolveResult r = SolvePuzzle(CluesOfRecord(rec));
        if (r.Verdict == TSolveVerdict::Unknown)
            continue;
        QVERIFY2(r.Verdict == TSolveVerdict::Multiple, QByteArray::number(i));
        QVERIFY(r.Solution != r.SecondSolution);
        QVERIFY(CluesOfRecord(recordOfGrid(rec, r.Solution)) == CluesOfRecord(rec));
        QVERIFY(CluesOfRecord(recordOfGrid(rec, r.SecondSolution)) == CluesOfRecord(rec));
        ++decided;
    }
    QVERIFY2(decided >= least, QByteArray::number(decided));
}

void TestSolver::cancel() {
    const TPuzzleClues c = CluesOfRecord(blocksRecord(100));
    std::atomic<bool> stop{true};
    TSolveOptions o;
    o.Cancel = &stop;
    TSolveResult r = SolvePuzzle(c, o);
    QCOMPARE(r.Verdict, TSolveVerdict::Unknown);
    QVERIFY(r.Cancelled);
    // A flag that stays down changes nothing.
    stop = false;
    r = SolvePuzzle(CluesOfRecord(blocksRecord(20)), o);
    QCOMPARE(r.Verdict, TSolveVerdict::Multiple);
    QVERIFY(!r.Cancelled);
    // Out of budget is not a cancellation.
    r = SolvePuzzle(c, 50'000);
    QCOMPARE(r.Verdict, TSolveVerdict::Unknown);
    QVERIFY(!r.Cancelled);
}

namespace {
// Both solutions of a Multiple verdict are solutions of the record's clues, and they differ.
void verifyTwoSolutions(const TCrossRecord &rec, const TSolveResult &r) {
    QVERIFY(r.Solution != r.SecondSolution);
    const TPuzzleClues c = CluesOfRecord(rec);
    QVERIFY(CluesOfRecord(recordOfGrid(rec, r.Solution)) == c);
    QVERIFY(CluesOfRecord(recordOfGrid(rec, r.SecondSolution)) == c);
}
} // namespace

void TestSolver::knownBlocks() {
    // Searching from nothing, the blocks picture at this size outlasts the budget; with the
    // picture known, a solution that differs from it is found.
    for (int size : {60, 100}) {
        const TCrossRecord rec = blocksRecord(size);
        TSolveOptions o;
        o.Known = SolutionOfRecord(rec);
        const TSolveResult r = SolvePuzzle(CluesOfRecord(rec), o);
        QCOMPARE(r.Verdict, TSolveVerdict::Multiple);
        QVERIFY(!r.Cancelled);
        QCOMPARE(int(r.Solution.size()), size * size);
        verifyTwoSolutions(rec, r);
    }
}

void TestSolver::knownIgnored() {
    // A known solution that does not give the clues changes nothing at all: the same work and
    // the same answer as without one. One that does halves the first search's budget, so its
    // work shows whether it was taken.
    std::mt19937 rng(77);
    const TCrossRecord rec = randomRecord(rng, 30, 30, 1, 0.45);
    const TPuzzleClues c = CluesOfRecord(rec);
    constexpr int64_t Budget = 2'000'000;
    const TSolveResult plain = SolvePuzzle(c, Budget);
    std::vector<uint8_t> flipped = SolutionOfRecord(rec);
    flipped[size_t(rec.Width) * 7 + 11] ^= 1;
    std::vector<uint8_t> shorter(flipped.begin(), flipped.end() - 1);
    std::vector<uint8_t> colour(flipped.size(), 2);
    for (const std::vector<uint8_t> *bad : {&flipped, &shorter, &colour}) {
        TSolveOptions o;
        o.Budget = Budget;
        o.Known = *bad;
        const TSolveResult r = SolvePuzzle(c, o);
        QCOMPARE(r.Verdict, plain.Verdict);
        QCOMPARE(r.Work, plain.Work);
        QCOMPARE(r.Branches, plain.Branches);
        QCOMPARE(r.Solution, plain.Solution);
    }
    TSolveOptions o;
    o.Budget = Budget;
    o.Known = SolutionOfRecord(rec);
    QCOMPARE(plain.Verdict, TSolveVerdict::Unknown);
    const TSolveResult taken = SolvePuzzle(c, o);
    QVERIFY(taken.Work != plain.Work);
    QVERIFY(taken.Verdict != TSolveVerdict::Unknown);
}

void TestSolver::knownAgrees_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colours");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("gains");
    // The search alone runs out of some of these budgets, the first search given a known
    // solution out of more (it has half); where "gains", the search from the known solution
    // decides some that the search alone left undecided.
    QTest::newRow("bw 5x5") << 5 << 5 << 1 << 0.4 << 40 << true;
    QTest::newRow("bw 5x4 dense") << 5 << 4 << 1 << 0.6 << 40 << false;
    QTest::newRow("bw 5x5 half") << 5 << 5 << 1 << 0.5 << 80 << true;
    QTest::newRow("two colours 4x4") << 4 << 4 << 2 << 0.5 << 40 << true;
    QTest::newRow("three colours 4x3") << 4 << 3 << 3 << 0.7 << 40 << false;
}

void TestSolver::knownAgrees() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);
    QFETCH(double, density);
    QFETCH(int, count);
    QFETCH(bool, gains);
    std::mt19937 rng(uint32_t(width * 7919 + height * 31 + colours));
    int onlyWithKnown = 0;
    for (int i = 0; i < count; ++i) {
        const TCrossRecord rec = randomRecord(rng, width, height, colours, density);
        const TPuzzleClues c = CluesOfRecord(rec);
        const int n = bruteCount(c, c.Colored ? colours : 1);
        for (const int64_t budget : {300, 600, 1'200, 2'400, 5'000}) {
            const TSolveResult plain = SolvePuzzle(c, budget);
            TSolveOptions o;
            o.Budget = budget;
            o.Known = SolutionOfRecord(rec);
            const TSolveResult r = SolvePuzzle(c, o);
            const QByteArray which = QByteArray::number(i) + " at " + QByteArray::number(budget);
            for (const TSolveResult *x : {&plain, &r}) {
                if (x->Verdict == TSolveVerdict::Unknown)
                    continue;
                QVERIFY2(x->Verdict == (n == 1 ? TSolveVerdict::Unique : TSolveVerdict::Multiple),
                         which);
                if (x->Verdict == TSolveVerdict::Multiple)
                    verifyTwoSolutions(rec, *x);
                else
                    QCOMPARE(x->Solution, recordPicture(rec, c.Colored));
            }
            onlyWithKnown += plain.Verdict == TSolveVerdict::Unknown && r.Verdict != plain.Verdict;
        }
    }
    if (gains)
        QVERIFY2(onlyWithKnown > 0, "no puzzle was decided by the known solution alone");
}

void TestSolver::satStage_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colours");
    QTest::addColumn<double>("density");
    QTest::addColumn<bool>("mixed"); // rows of one picture, columns of another: often none
    QTest::addColumn<int>("count");
    QTest::newRow("bw 4x4") << 4 << 4 << 1 << 0.5 << false << 80;
    QTest::newRow("bw 5x4 sparse") << 5 << 4 << 1 << 0.3 << false << 50;
    QTest::newRow("bw 4x4 mixed") << 4 << 4 << 1 << 0.5 << true << 60;
    QTest::newRow("two colours 4x3") << 4 << 3 << 2 << 0.6 << false << 60;
    QTest::newRow("three colours 3x3") << 3 << 3 << 3 << 0.7 << false << 60;
    QTest::newRow("two colours 3x4 mixed") << 3 << 4 << 2 << 0.6 << true << 60;
}

// The SAT stage alone, from every cell open, counts as brute force does: no solution, one, or
// two different ones, each with the puzzle's clues.
void TestSolver::satStage() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colours);
    QFETCH(double, density);
    QFETCH(bool, mixed);
    QFETCH(int, count);
    std::mt19937 rng(uint32_t(width * 100 + height * 10 + colours + (mixed ? 7 : 0)));
    int counts[3] = {};
    for (int i = 0; i < count; ++i) {
        TPuzzleClues c = CluesOfRecord(randomRecord(rng, width, height, colours, density));
        if (mixed)
            c.Columns = CluesOfRecord(randomRecord(rng, width, height, colours, density)).Columns;
        c.Colored = colours > 1;
        const std::vector<uint32_t> open(size_t(width * height), (2u << colours) - 1);
        TSatStage sat(c, open, nullptr);
        std::vector<std::vector<uint8_t>> found;
        std::vector<uint8_t> s;
        while (found.size() < 2 && sat.Next(1'000'000, s) == TSatStage::TOutcome::Found) {
            found.push_back(s);
            sat.Exclude(s);
        }
        const QByteArray what = QByteArray::number(i);
        QCOMPARE(int(found.size()), bruteCount(c, colours));
        for (const std::vector<uint8_t> &f : found) {
            TCrossRecord back{};
            back.Width = uint8_t(width);
            back.Height = uint8_t(height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    back.Picture[x][y] = f[size_t(y * width + x)];
            TPuzzleClues b = CluesOfRecord(back);
            QVERIFY2(b.Rows == c.Rows && b.Columns == c.Columns, what);
        }
        if (found.size() == 2)
            QVERIFY2(found[0] != found[1], what);
        ++counts[found.size()];
    }
    // The table's rows reach the verdicts they are there for.
    if (mixed)
        QVERIFY(counts[0] > 0);
    else
        QVERIFY(counts[1] > 0 && counts[2] > 0);
}

QTEST_APPLESS_MAIN(TestSolver)
#include "test_solver.moc"
