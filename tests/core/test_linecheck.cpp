// SPDX-License-Identifier: GPL-3.0-or-later
// Settled clues and contradictions of a line, judged from its clues and the player's marks:
// a table of hand-checked lines, a cross-check against every picture of small random lines,
// and the board's rows and columns.

#include <cstring>
#include <random>

#include <QtTest>

#include "LineCheck.h"

namespace {

// "2a,1b": clues separated by ','; a letter after the number is its colour (a = 1).
TClueLine parseClues(const QString &text) {
    TClueLine line;
    for (const QString &c : text.split(u',', Qt::SkipEmptyParts)) {
        TClue k;
        QString num = c;
        if (c.back().isLetter()) {
            k.Color = uint8_t(c.back().unicode() - 'a' + 1);
            num.chop(1);
        }
        k.Length = uint8_t(num.toInt());
        line.push_back(k);
    }
    return line;
}

// Marks: '.' empty, 'x' cross, '?' question mark, '#' colour 1, 'a'..'q' colours 1..17.
std::vector<uint8_t> parseMarks(const QString &text) {
    std::vector<uint8_t> m;
    for (QChar ch : text) {
        const char c = char(ch.unicode());
        m.push_back(c == '.'   ? 0
                    : c == 'x' ? 128
                    : c == '?' ? 129
                    : c == '#' ? 1
                               : uint8_t(c - 'a' + 1));
    }
    return m;
}

// "+-+": one sign per clue, '+' settled.
QString settledText(const TLineCheck &r, size_t clues) {
    QString s;
    for (size_t j = 0; j < clues; ++j)
        s += r.Settled.test(j) ? u'+' : u'-';
    return s;
}

// Runs of a picture line, written independently of the line check.
TClueLine runsOf(const std::vector<uint8_t> &cells, bool colored,
                 std::vector<int> *starts = nullptr) {
    TClueLine out;
    const int n = int(cells.size());
    int i = 0;
    while (i < n) {
        const uint8_t v = cells[size_t(i)];
        if (v == 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && cells[size_t(j)] != 0 && (!colored || cells[size_t(j)] == v))
            ++j;
        out.push_back({uint8_t(j - i), uint8_t(colored ? v : 1)});
        if (starts)
            starts->push_back(i);
        i = j;
    }
    return out;
}

// Calls each(picture, starts) for every picture of the line (colours 1..colours) that agrees
// with the marks and has exactly these clues; `starts` are its runs' first cells.
template <class Each>
void eachAgreeingPicture(const TClueLine &clues, const std::vector<uint8_t> &marks, bool colored,
                         int colours, Each each) {
    const int n = int(marks.size());
    std::vector<uint8_t> pic(size_t(n), 0);
    for (;;) {
        bool agrees = true;
        for (int i = 0; i < n && agrees; ++i) {
            const uint8_t m = marks[size_t(i)], v = pic[size_t(i)];
            if (m == 128)
                agrees = v == 0;
            else if (m >= 1 && m <= 17)
                agrees = v != 0 && (!colored || v == m);
        }
        std::vector<int> starts;
        if (agrees && runsOf(pic, colored, &starts) == clues)
            each(pic, starts);
        int i = 0;
        while (i < n && ++pic[size_t(i)] > colours)
            pic[size_t(i++)] = 0;
        if (i == n)
            break;
    }
}

// Every picture of the line with these clues that agrees with the marks: broken when there is
// none; a clue settled when all of them put it at one start and the marks fill that run.
TLineCheck bruteCheck(const TClueLine &clues, const std::vector<uint8_t> &marks, bool colored,
                      int colours) {
    const size_t k = clues.size();
    std::vector<int> firstStart(k, -1);
    std::vector<bool> sameStart(k, true);
    bool any = false;
    eachAgreeingPicture(clues, marks, colored, colours,
                        [&](const std::vector<uint8_t> &, const std::vector<int> &starts) {
                            any = true;
                            for (size_t j = 0; j < k; ++j) {
                                if (firstStart[j] < 0)
                                    firstStart[j] = starts[j];
                                else if (firstStart[j] != starts[j])
                                    sameStart[j] = false;
                            }
                        });
    TLineCheck r;
    if (!any) {
        r.Broken = true;
        return r;
    }
    for (size_t j = 0; j < k; ++j) {
        if (!sameStart[j])
            continue;
        bool filled = true;
        for (int i = firstStart[j]; i < firstStart[j] + clues[j].Length; ++i)
            filled = filled && marks[size_t(i)] >= 1 && marks[size_t(i)] <= 17;
        r.Settled.set(j, filled);
    }
    return r;
}

// For each cell of every picture of the line that agrees with the marks, what it is: '.' no
// picture, 'x' background in all, a colour letter ('#' in black and white) coloured alike in
// all, '?' different. Broken lines give an empty text.
QString bruteLogic(const TClueLine &clues, const std::vector<uint8_t> &marks, bool colored,
                   int colours) {
    const int n = int(marks.size());
    std::vector<int> seen(size_t(n), -1); // -1 none yet, -2 differs, else the value
    bool any = false;
    eachAgreeingPicture(clues, marks, colored, colours,
                        [&](const std::vector<uint8_t> &pic, const std::vector<int> &) {
                            any = true;
                            for (int i = 0; i < n; ++i) {
                                int &v = seen[size_t(i)];
                                v = v == -1 ? pic[size_t(i)] : (v == pic[size_t(i)] ? v : -2);
                            }
                        });
    if (!any)
        return {};
    QString out;
    for (int s : seen)
        out += s == -2  ? u'?'
               : s == 0 ? u'x'
                        : (colored ? QChar(char16_t(u'a' + s - 1)) : QChar(u'#'));
    return out;
}

// LineLogic's cells in bruteLogic's letters.
QString logicText(const TLineLogic &r) {
    if (r.Broken)
        return {};
    QString out;
    for (uint8_t v : r.Cells)
        out += v == 0 ? u'?' : v == LineBackground ? u'x' : QChar(char16_t(u'a' + v - 1));
    return out;
}

// A random small line: its picture's clues and marks drawn from the picture (at most
// `truthMax`% of the cells), from noise (at most `noiseMax`%) or left open, with crosses and
// question marks; colour on odd trials.
struct RandomLine {
    bool colored = false;
    int colours = 1;
    TClueLine clues;
    std::vector<uint8_t> marks;
};
RandomLine randomLine(std::mt19937 &rng, int trial, int maxBwCells, int truthMax, int noiseMax) {
    RandomLine l;
    l.colored = trial % 2 == 1;
    l.colours = l.colored ? 1 + int(rng() % 3) : 1;
    const int n = 1 + int(rng() % unsigned(l.colored ? 7 : maxBwCells));
    std::vector<uint8_t> pic(static_cast<size_t>(n));
    const int density = 30 + int(rng() % 50);
    for (auto &v : pic)
        v = int(rng() % 100) < density ? uint8_t(1 + rng() % unsigned(l.colours)) : 0;
    l.clues = runsOf(pic, l.colored);
    l.marks.resize(static_cast<size_t>(n));
    const int truth = int(rng() % unsigned(truthMax)), noise = int(rng() % unsigned(noiseMax));
    for (int i = 0; i < n; ++i) {
        const int r = int(rng() % 100);
        uint8_t &m = l.marks[size_t(i)];
        if (r < noise)
            m = rng() % 2 ? 128 : uint8_t(1 + rng() % unsigned(l.colours));
        else if (r < noise + truth * (100 - noise) / 100)
            m = pic[size_t(i)] ? pic[size_t(i)] : (rng() % 4 ? 128 : 129);
        else
            m = rng() % 5 ? 0 : 129;
    }
    return l;
}

} // namespace

class TestLineCheck : public QObject {
    Q_OBJECT

  private slots:
    void lines_data();
    void lines();
    void oddCodes();
    void randomAgainstBruteForce();
    void logic_data();
    void logic();
    void logicAgainstBruteForce();
    void board();
};

void TestLineCheck::lines_data() {
    QTest::addColumn<QString>("clues");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("colored");
    QTest::addColumn<bool>("broken");
    QTest::addColumn<QString>("settled");
    const auto add = [](const char *name, const QString &clues, const QString &marks, bool colored,
                        bool broken, const QString &settled) {
        QTest::newRow(name) << clues << marks << colored << broken << settled;
    };

    // Marks that spell the clues exactly settle all of them.
    add("exact", "2,1", "##.#.", false, false, "++");
    add("exact with crosses", "1,1,2", "#x#x.##", false, false, "+++");
    add("empty line, no clues", "", ".....", false, false, "");
    add("crossed line, no clues", "", "xxxxx", false, false, "");
    add("whole line", "5", "#####", false, false, "+");

    // A run fixed from an edge settles its clue even with the rest of the line open.
    add("first from the edge to a cross", "2,3", "##x.......", false, false, "+-");
    add("first from the edge, no cross", "2,3", "##........", false, false, "+-");
    add("last up to the end", "2,3", "......x###", false, false, "-+");
    add("two from the edge", "1,2,4", "#x##x.......", false, false, "++-");
    add("crosses then the run", "2,1", "xxx##.....", false, false, "+-");

    // Settled in the middle: only one clue can be that long.
    add("middle by length", "1,3,1", "....###....", false, false, "-+-");
    add("lone run of a single clue", "2", "..##..", false, false, "+");

    // Not settled: open to another clue or not fully marked.
    add("either of two", "1,1", ".....#.....", false, false, "--");
    add("part of a run", "3", ".##...", false, false, "-");
    add("question mark in the run", "3", "#?#", false, false, "-");
    add("forced but unmarked", "5", ".....", false, false, "-");
    add("first could shift", "2,3", "...##.....", false, false, "--");

    // Question marks and crosses as unknown and background.
    add("question marks are unknown", "1", "?#?", false, false, "+");
    add("only question marks", "1,1", "???", false, false, "--");
    add("a cross where nothing fits", "1", "x", false, true, "-");
    add("a question mark where one fits", "1", "?", false, false, "-");

    // Contradictions.
    add("run too long", "2", "###..", false, true, "-");
    add("crosses leave no room", "3", "##x##", false, true, "-");
    add("runs in the wrong order", "1,2", "##.#.", false, true, "--");
    add("colour in a line without clues", "", "..#..", false, true, "");
    add("clues longer than the line", "3,3", "......", false, true, "--");
    add("too many runs", "1,1", "#.#.#", false, true, "--");
    add("run split by a cross", "3", ".#x#.", false, true, "-");
    add("black-and-white runs touch", "2,1", "###..", false, true, "--");

    // Colour lines: runs of different colours may touch, runs of one colour may not.
    add("colour exact, touching", "2a,1b", "aab..", true, false, "++");
    add("colour same colour touching", "2a,1a", "aaa..", true, true, "--");
    add("colour wrong colour", "2a", "bb...", true, true, "-");
    add("colour both forced", "1a,1b", "..ab.", true, false, "++");
    add("colour same colour, either", "1a,1a", "..a..", true, false, "--");
    add("colour from the edge", "2a,2b,2a", "aa......", true, false, "+--");
    add("colour picks its clue", "1a,1b,1a", "...b....", true, false, "-+-");
    add("colour run of two colours", "3a", "aab..", true, true, "-");
    add("colour black counts as colour 1", "2a,1c", "##xc", true, false, "++");
    add("colour marks in black-and-white are filled", "2,1", "ab.c", false, false, "++");
    add("colour seventeen", "1q,1p", "qp", true, false, "++");

    // Lines of 100 cells with 25 clues.
    const QString threes = QStringLiteral("3,").repeated(25).chopped(1);
    add("100: exact", threes, QStringLiteral("###.").repeated(25), false, false, QString(25, u'+'));
    add("100: one mark too many", threes, QStringLiteral("###.").repeated(24) + "####", false, true,
        QString(25, u'-'));
    add("100: empty", threes, QString(100, u'.'), false, false, QString(25, u'-'));
    add("100: first two from the edge", threes, "###x###x" + QString(92, u'.'), false, false,
        "++" + QString(23, u'-'));
    add("100: last from the edge", threes, QString(96, u'.') + "x###", false, false,
        QString(24, u'-') + "+");
    // Slack of one: a marked run that either start of the first clue would cover is open, a
    // run that only one start covers is settled.
    add("100: slack of one, open", threes, "?##" + QString(97, u'.'), false, false,
        QString(25, u'-'));
    add("100: slack of one, settled", threes, "?###" + QString(96, u'.'), false, false,
        "+" + QString(24, u'-'));
    QString alternate, alternateMarks;
    for (int j = 0; j < 25; ++j) {
        alternate += (j % 2 ? "4b," : "4a,");
        alternateMarks += QString(4, j % 2 ? u'b' : u'a');
    }
    alternate.chop(1);
    add("100 colour: exact, all touching", alternate, alternateMarks, true, false,
        QString(25, u'+'));
    add("100 colour: empty but forced", alternate, QString(100, u'.'), true, false,
        QString(25, u'-'));
    add("100 colour: one cross", alternate, QString(50, u'.') + "x" + QString(49, u'.'), true, true,
        QString(25, u'-'));
    QString middle = QString(100, u'.');
    middle.replace(48, 4, QStringLiteral("aaaa"));
    add("100 colour: one run marked", alternate, middle, true, false,
        QString(12, u'-') + "+" + QString(12, u'-'));
}

void TestLineCheck::lines() {
    QFETCH(QString, clues);
    QFETCH(QString, marks);
    QFETCH(bool, colored);
    QFETCH(bool, broken);
    QFETCH(QString, settled);
    const TClueLine c = parseClues(clues);
    const std::vector<uint8_t> m = parseMarks(marks);
    const TLineCheck r = CheckLine(c, m, colored);
    QCOMPARE(r.Broken, broken);
    QCOMPARE(settledText(r, c.size()), settled);
    QCOMPARE(LineFits(c, m, colored), !broken);
    // Nothing beyond the clues is ever marked.
    QCOMPARE(r.Settled.count(), size_t(settled.count(u'+')));
}

// Codes that are neither colours nor crosses (a damaged saved game) count as unknown; a zero
// length (damaged clues) is no run and never settled; a line of no or too many cells is left
// alone.
void TestLineCheck::oddCodes() {
    const TClueLine two = parseClues("2");
    QCOMPARE(CheckLine(two, std::vector<uint8_t>{50, 1, 1, 200}, false).Settled.test(0), true);
    QCOMPARE(CheckLine(two, std::vector<uint8_t>{50, 1, 1, 200}, false).Broken, false);
    QCOMPARE(CheckLine(two, std::vector<uint8_t>{18, 18, 18}, true).Broken, false);

    const TClueLine withZero{{0, 1}, {2, 1}, {0, 1}, {1, 1}};
    const TLineCheck z = CheckLine(withZero, parseMarks("##.#"), false);
    QCOMPARE(z.Broken, false);
    QCOMPARE(settledText(z, withZero.size()), QStringLiteral("-+-+"));

    // A damaged clue colour matches neither crosses nor any mark.
    const TClueLine odd{{1, 255}};
    QCOMPARE(CheckLine(odd, parseMarks("x"), true).Broken, true);
    QCOMPARE(CheckLine(odd, parseMarks("#"), true).Broken, true);
    QCOMPARE(CheckLine(odd, parseMarks("."), true).Broken, false);

    QCOMPARE(CheckLine(two, std::vector<uint8_t>{}, false), TLineCheck{});
    QCOMPARE(CheckLine(two, std::vector<uint8_t>(101, 1), false), TLineCheck{});
    QCOMPARE(LineFits(two, std::vector<uint8_t>(101, 1), false), true);

    // More runs than cells never fit; a full line of one-cell colour runs does.
    TClueLine many(101, TClue{1, 1});
    QCOMPARE(CheckLine(many, std::vector<uint8_t>(100, 0), true).Broken, true);
    TClueLine hundred;
    std::vector<uint8_t> marks;
    for (int i = 0; i < 100; ++i) {
        hundred.push_back({1, uint8_t(1 + i % 2)});
        marks.push_back(uint8_t(1 + i % 2));
    }
    const TLineCheck h = CheckLine(hundred, marks, true);
    QCOMPARE(h.Broken, false);
    QCOMPARE(h.Settled.count(), size_t(100));
}

// Small lines with random pictures and marks drawn from the picture, from noise or left open,
// against every picture of the line, alone and amid crosses.
void TestLineCheck::randomAgainstBruteForce() {
    std::mt19937 rng(20261221);
    int broken = 0, settled = 0, open = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const auto [colored, colours, clues, marks] = randomLine(rng, trial, 10, 100, 15);
        const int n = int(marks.size());
        const TLineCheck expected = bruteCheck(clues, marks, colored, colours);
        const TLineCheck got = CheckLine(clues, marks, colored);
        if (got != expected || LineFits(clues, marks, colored) == expected.Broken) {
            QString m;
            for (uint8_t v : marks)
                m += QString::number(v) + u' ';
            QString c;
            for (const TClue &k : clues)
                c += QString::number(k.Length) + QChar(char16_t(u'a' + k.Color - 1)) + u' ';
            QFAIL(qPrintable(
                QStringLiteral("clues %1 marks %2 colored %3: broken %4 settled %5, expected %6 %7")
                    .arg(c, m)
                    .arg(colored)
                    .arg(got.Broken)
                    .arg(settledText(got, clues.size()))
                    .arg(expected.Broken)
                    .arg(settledText(expected, clues.size()))));
        }
        // Crosses before and after move the line to any place in a line of 100 cells.
        const int before = int(rng() % unsigned(101 - n));
        std::vector<uint8_t> padded(size_t(before), 128);
        padded.insert(padded.end(), marks.begin(), marks.end());
        padded.resize(size_t(before + n + int(rng() % unsigned(101 - before - n))), 128);
        if (CheckLine(clues, padded, colored) != got)
            QFAIL(qPrintable(
                QStringLiteral("trial %1 with %2 crosses before").arg(trial).arg(before)));
        // Marks that spell the clues exactly settle every clue.
        std::vector<uint8_t> asPicture(marks);
        for (auto &v : asPicture)
            v = v >= 1 && v <= 17 ? v : 0;
        if (runsOf(asPicture, colored) == clues)
            QCOMPARE(got.Settled.count(), clues.size());
        broken += got.Broken;
        settled += !got.Broken && got.Settled.any();
        open += !got.Broken && got.Settled.none();
    }
    // The draw must reach all three outcomes, or the cross-check proves little.
    QVERIFY(broken > 200);
    QVERIFY(settled > 200);
    QVERIFY(open > 200);
}

// Exact line logic on hand-checked lines: "?" open, "x" background, a letter the colour (in
// black and white, colour 1 as "a").
void TestLineCheck::logic_data() {
    QTest::addColumn<QString>("clues");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("colored");
    QTest::addColumn<QString>("fixed"); // empty: broken
    const auto add = [](const char *name, const QString &clues, const QString &marks, bool colored,
                        const QString &fixed) {
        QTest::newRow(name) << clues << marks << colored << fixed;
    };
    add("overlap of a long run", "4", "......", false, "??aa??");
    add("nothing from a short run", "1,1", ".....", false, "?????");
    add("whole line", "2,2", ".....", false, "aaxaa");
    add("no clues: all background", "", "....", false, "xxxx");
    add("a mark pins the run", "2", "#...", false, "aaxx");
    add("a cross splits the room", "3", "..x....", false, "xxx?aa?");
    add("question marks are unknown", "3", "?.?.", false, "?aa?");
    add("the far side of a full run", "2,1", ".##....", false, "xaax???");
    add("marks stay fixed", "1,1", "#x.x#", false, "axxxa");
    add("colour marks in black and white", "2", ".c..", false, "?a?x");
    add("broken", "2", "#x#", false, "");
    add("colours touch", "2a,2b", "....", true, "aabb");
    add("one colour needs a gap", "1a,1a", "...", true, "axa");
    add("colour overlap", "2a,2b", ".....", true, "?a?b?");
    add("colour decides the clue", "1a,1b", "..b..", true, "??bxx");
    add("colour that fits no clue", "1a", ".b.", true, "");
    add("colour crosses", "1a,1b", "x...x", true, "x???x");
    // 100 cells: a clue of 51 fixes its middle 2.
    add("100: long clue", "51", QString(100, u'.'), false,
        QString(49, u'?') + "aa" + QString(49, u'?'));
}

void TestLineCheck::logic() {
    QFETCH(QString, clues);
    QFETCH(QString, marks);
    QFETCH(bool, colored);
    QFETCH(QString, fixed);
    const TLineLogic r = LineLogic(parseClues(clues), parseMarks(marks), colored);
    QCOMPARE(r.Broken, fixed.isEmpty());
    QCOMPARE(r.Cells.size(), size_t(marks.size()));
    QCOMPARE(logicText(r), fixed);
}

// Line logic against every picture of small random lines, black-and-white and colour, with
// marks from the picture, from noise, crosses and question marks.
void TestLineCheck::logicAgainstBruteForce() {
    std::mt19937 rng(20261222);
    int broken = 0, fixedCells = 0, openCells = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const auto [colored, colours, clues, marks] = randomLine(rng, trial, 11, 60, 10);
        const int n = int(marks.size());
        const QString expected = bruteLogic(clues, marks, colored, colours);
        const TLineLogic got = LineLogic(clues, marks, colored);
        QString text = logicText(got);
        if (!colored)
            text.replace(u'a', u'#');
        if (text != expected) {
            QString m, c;
            for (uint8_t v : marks)
                m += QString::number(v) + u' ';
            for (const TClue &k : clues)
                c += QString::number(k.Length) + QChar(char16_t(u'a' + k.Color - 1)) + u' ';
            QFAIL(qPrintable(QStringLiteral("clues %1 marks %2 colored %3: got '%4', expected '%5'")
                                 .arg(c, m)
                                 .arg(colored)
                                 .arg(text, expected)));
        }
        // Crosses around the line change nothing in it and fix themselves.
        const int before = int(rng() % unsigned(101 - n));
        std::vector<uint8_t> padded(size_t(before), 128);
        padded.insert(padded.end(), marks.begin(), marks.end());
        padded.resize(size_t(before + n + int(rng() % unsigned(101 - before - n))), 128);
        const TLineLogic wide = LineLogic(clues, padded, colored);
        QCOMPARE(wide.Broken, got.Broken);
        if (!got.Broken)
            for (size_t i = 0; i < padded.size(); ++i)
                QCOMPARE(wide.Cells[i], i < size_t(before) || i >= size_t(before + n)
                                            ? LineBackground
                                            : got.Cells[i - size_t(before)]);
        broken += got.Broken;
        fixedCells += int(expected.size() - expected.count(u'?'));
        openCells += int(expected.count(u'?'));
    }
    // The draw must reach broken lines, fixed cells and open ones, or it proves little.
    QVERIFY(broken > 200);
    QVERIFY(fixedCells > 2000);
    QVERIFY(openCells > 2000);
}

// Rows read across the columns of the [column][row] grid, columns down it; lines outside the
// puzzle give nothing.
void TestLineCheck::board() {
    // 4 wide, 3 high:
    //   aab.
    //   .b.b
    //   aaaa
    TCrossRecord rec{};
    rec.Level = 1;
    rec.Width = 4;
    rec.Height = 3;
    const char *rows[] = {"aab.", ".b.b", "aaaa"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            rec.Picture[x][y] = rows[y][x] == '.' ? 0 : uint8_t(rows[y][x] - 'a' + 1);
    const TPuzzleClues clues = CluesOfRecord(rec);
    QVERIFY(clues.Colored);

    static TCellGrid cells;
    std::memset(cells, 0, sizeof cells);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            cells[x][y] = rec.Picture[x][y] ? rec.Picture[x][y] : 128;
    TBoardCheck b = CheckBoard(clues, cells);
    QCOMPARE(b.Rows.size(), size_t(3));
    QCOMPARE(b.Columns.size(), size_t(4));
    for (size_t y = 0; y < 3; ++y) {
        QVERIFY(!b.Rows[y].Broken);
        QCOMPARE(b.Rows[y].Settled.count(), clues.Rows[y].size());
    }
    for (size_t x = 0; x < 4; ++x) {
        QVERIFY(!b.Columns[x].Broken);
        QCOMPARE(b.Columns[x].Settled.count(), clues.Columns[x].size());
    }

    // A wrong colour in column 2, row 0 breaks that row and that column only.
    cells[2][0] = 1;
    b = CheckBoard(clues, cells);
    for (int y = 0; y < 3; ++y)
        QCOMPARE(b.Rows[size_t(y)].Broken, y == 0);
    for (int x = 0; x < 4; ++x)
        QCOMPARE(b.Columns[size_t(x)].Broken, x == 2);
    QCOMPARE(CheckRow(clues, cells, 0), b.Rows[0]);
    QCOMPARE(CheckColumn(clues, cells, 2), b.Columns[2]);

    // Marks beyond the puzzle's width and height are not part of its lines.
    cells[2][0] = 2;
    cells[5][0] = 1;
    cells[0][7] = 1;
    QVERIFY(!CheckRow(clues, cells, 0).Broken);
    QVERIFY(!CheckColumn(clues, cells, 0).Broken);

    QCOMPARE(CheckRow(clues, cells, 3), TLineCheck{});
    QCOMPARE(CheckRow(clues, cells, -1), TLineCheck{});
    QCOMPARE(CheckColumn(clues, cells, 4), TLineCheck{});
}

QTEST_APPLESS_MAIN(TestLineCheck)
#include "test_linecheck.moc"
