// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool as a user runs it: on collections, ".non" files and puzzle sources made here.

#include <cstddef>
#include <cstring>
#include <memory>
#include <random>

#include <csignal>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "CollectionRead.h"
#include "CrossPole.h"
#include "NonFormat.h"
#include "RecordFixture.h"
#include "Solver.h"
#include "ToolTexts.h"
#include "Ulodfile.h"

namespace {

// Outcome of one run of the tool. The code stays -1, with both texts empty, when the program
// cannot start, runs past the time limit or dies by a signal. The tests expect 0, 1 or 2, so such
// a run fails their comparison of codes.
struct Run {
    int code = -1;
    QString out, err;
};

// The tool run in `dir` when one is given, so that its messages name the files as given.
Run tool(const QStringList &args, const QString &dir = QString(),
         const QString &program = qEnvironmentVariable("MOZAIKA_BIN_DIR") +
                                  QStringLiteral("/mozaika-tool")) {
    // Being local, the process object goes away with the call, and QProcess kills a child that is
    // still running when it is destroyed. A tool stuck past the limit is therefore not left behind
    // for the next test.
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
    // The limit is two minutes. The exit code means something only after a normal exit, so a crash
    // returns before it is read. The streams are not read on this path either, so a failed
    // comparison of the code is the first sign of it.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

TCrossRecord record(const QString &name, const QString &author, int level,
                    const QStringList &rows) {
    // The rows come first for RecordFromRows and last here, so that a picture stands at the end of
    // each call below. In the rows "." is background, "#" is colour 1 and a digit is the colour of
    // that number.
    return RecordFromRows(rows, name, author, level);
}

QByteArray bytesOf(const std::vector<TCrossRecord> &recs) {
    // A collection is its records one after another as they lie in memory, with no header and no
    // separators. The result can be written out as a collection directly, or used to compare two
    // lists of records byte for byte.
    QByteArray b;
    for (const TCrossRecord &r : recs)
        b.append(reinterpret_cast<const char *>(&r), sizeof r);
    return b;
}

// Missing parent folders are made and an existing file is replaced. QVERIFY returns only from this
// helper: if the file does not open, the failure is recorded but the calling test runs on. The
// file is flushed and closed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that is missing or cannot be opened gives the same empty array as an empty file. Callers
// that care about the difference check existence separately; importRefused uses the empty result
// to choose a stand-by input.
QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three by two in one colour. Its rows give the clues 1,1 and 2, its columns 1, 1 and 2, and lines
// alone solve it. Many tests use it as the puzzle that has nothing wrong with it.
const TCrossRecord Cat =
    record(QStringLiteral("Кот"), QStringLiteral("Мозаика"), 2, {"#.#", ".##"});
// Colours 1 and 3, touching runs, an empty middle row.
const TCrossRecord Flag =
    record(QStringLiteral("Флаг"), QStringLiteral("Ира"), 3, {"113", "...", "..3"});

// The board with the main window's settings, as render sets it up.
std::unique_ptr<TCrossPole> mainBoard(const TCrossRecord &rec, int w, int h) {
    // The render test compares whole images, so one setting here that differs from what the render
    // command uses changes pixels and fails it. Clues and layout are not calculated here: a caller
    // that needs the board's measures or its marks calls CalcDigits, and CalcLayout for the size,
    // itself.
    auto pole = std::make_unique<TCrossPole>();
    pole->SetBorderVisible(true);
    pole->SetVisibleDigit(true);
    pole->SetColorBorder(0xFF0000);
    pole->SetColorDigitBorder(0xFFFFFF);
    pole->SetColorFiveLine(0xFF0000);
    pole->SetColorGrid(0x808080);
    pole->SetColorBack(0xFFFFFF);
    pole->SetColorDigit(0x000000);
    pole->SetColorLevel(0x00FF00);
    pole->resize(w, h);
    pole->LoadCross(rec);
    return pole;
}

} // namespace

// Qt Test runs the slots in the order declared, each after its _data function, and later tests use
// files left by earlier ones: c.mzc from initTestCase, rt0.non from importRoundTrip, src-ok from
// buildCollection. Moving a slot, or running one alone, can leave it without its input, so that a
// command fails for a reason other than the one tested.
class TestTool : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void info();
    void exportNon_data();
    void exportNon();
    void cluesAgreeWithBoard_data();
    void cluesAgreeWithBoard();
    void importRoundTrip();
    void importWithoutGoal();
    void importTolerated_data();
    void importTolerated();
    void percentInNames();
    void importRefused_data();
    void importRefused();
    void check();
    void buildCollection();
    void buildRefused_data();
    void buildRefused();
    void grade();
    void fix();
    void fixKeepsFiles_data();
    void fixKeepsFiles();
    void errors_data();
    void errors();
    void quickCommands_data();
    void quickCommands();
    void namesAsTheGameShowsThem();
    void unreadableCollection();
    void toolLoadsNoQt();
    void missingHelper();
    void recordsReader_data();
    void recordsReader();
    void readersAgree();
    void render();
    void specialOutputsAreRefused_data();
    void specialOutputsAreRefused();
    void hugeCollectionIsRefused();
    void longCheckIsInterrupted_data();
    void longCheckIsInterrupted();
    void allCoresSameAsOne();
    void jobsOption_data();
    void jobsOption();
    void lostOutputFails_data();
    void lostOutputFails();
    void buildOfTooManyIsRefused();

  private:
    // One folder for the whole run, deleted with the test object. File names are thus shared
    // between all tests. In particular, nothing may create x.mzc or x.png here, because errors()
    // takes their absence as proof that a refused command wrote nothing.
    QTemporaryDir tmp;
    QString path(const QString &name) const { return tmp.filePath(name); }
};

void TestTool::initTestCase() {
    // This runs once before the other slots. If a check fails here, Qt Test runs none of them, so
    // a missing program gives one clear message and not a failure in every test.
    QVERIFY(tmp.isValid());
    QVERIFY2(QFileInfo::exists(qEnvironmentVariable("MOZAIKA_BIN_DIR") + "/mozaika-tool"),
             "mozaika-tool is not built");
    // Levels run from 1 to 5, so 9 makes the record unsound while the rest of it stays a good
    // puzzle. Readers are expected to skip and count it.
    TCrossRecord bad = Cat;
    bad.Level = 9;
    // One colour that is not 1: still shown as "bw", because the kind depends on how many colours
    // there are, not on which.
    const TCrossRecord red = record(QStringLiteral("Красный"), QString(), 1, {"22", ".2"});
    // No coloured cell at all, so the number of colours is 0 and not 1, and the tool lists it as
    // "colour(0)".
    const TCrossRecord empty = record(QStringLiteral("Пусто"), QString(), 1, {"..", ".."});
    // Five records and seven stray bytes. The second record is skipped, and indexes count only
    // sound records, so the tool sees 0 Кот, 1 Флаг, 2 Красный, 3 Пусто, and 4 is out of range.
    // Many expected texts below rest on this layout.
    writeFile(path("c.mzc"), bytesOf({Cat, bad, Flag, red, empty}) + QByteArray(7, 'x'));
    writeFile(path("short.mzs"), bytesOf({Cat})); // a saved game cut short
    writeFile(path("empty.mzc"), QByteArray());
    writeFile(path("piece.mzc"), "abcde");
    // Here the damaged record stands third, after two sound ones. Index 2 is therefore the fourth
    // record in the file, reached only by reading past the damaged one.
    writeFile(path("late.mzc"), bytesOf({Cat, Flag, bad, red}));
    QVERIFY(QDir().mkpath(path("folder")));
    // Opening a pipe for reading blocks while nobody writes to it. A command that opened this one
    // before looking at its type would hang until the time limit of tool().
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    {
        // Too big for a collection, two sound records at its head (sparse: no disk space).
        writeFile(path("bighead.mzc"), bytesOf({Cat, Flag}));
        // ReadWrite keeps the two records just written, where WriteOnly alone would empty the
        // file. The new size is one record over the limit, and the added bytes read as zeros.
        QFile f(path("bighead.mzc"));
        QVERIFY(f.open(QIODevice::ReadWrite) &&
                f.resize(qint64(sizeof(TCrossRecord)) * (MaxCollectionRecords + 1)));
    }
    // A folder that exists but holds no puzzle source, for the commands that must tell this apart
    // from a missing folder.
    QVERIFY(QDir().mkpath(path("no-sources")));
    writeFile(path("no-sources/notes.md"), "not a puzzle");
}

void TestTool::info() {
    const Run r = tool({"info", path("c.mzc")});
    QCOMPARE(r.code, 0);
    // The fields are index, name, author, level, size and kind, parted by tabs. Флаг has index 1
    // although it is third in the file, since the damaged record takes no number. Its two colours
    // are 1 and 3; the background is not counted.
    QCOMPARE(r.out, QStringLiteral("0\tКот\tМозаика\t2\t3x2\tbw\n"
                                   "1\tФлаг\tИра\t3\t3x3\tcolour(2)\n"
                                   "2\tКрасный\t\t1\t2x2\tbw\n"
                                   "3\tПусто\t\t1\t2x2\tcolour(0)\n"));
    // A skipped record and a trailing piece are only notes on the error stream: the exit code
    // above is still 0 and the list of sound records is complete.
    QVERIFY2(r.err.contains(QStringLiteral(": 1")), qPrintable(r.err)); // one record skipped
    QVERIFY2(r.err.contains(QStringLiteral("неполная запись (7 байт)")), qPrintable(r.err));
}

void TestTool::exportNon_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // Traced from the picture: the row "#.#" gives 1,1 and ".##" gives 2; read downwards the
    // columns give 1, 1 and 2. The goal is the cells row by row, 101 and then 011.
    QTest::newRow("bw") << 0
                        << "title \"Кот\"\nby \"Мозаика\"\nwidth 3\nheight 2\n"
                           "rows\n1,1\n2\ncolumns\n1\n1\n2\ngoal \"101011\"\n";
    // The letter follows the colour number, so 1 is a, 3 is c, and b is not used. The row "113"
    // becomes 2a,1c: runs of different colours may touch. The empty middle row is an empty line,
    // which has to stay for the lines to count up to the height.
    QTest::newRow("colour") << 1
                            << "title \"Флаг\"\nby \"Ира\"\nwidth 3\nheight 3\n"
                               "color a #000000\ncolor c #008000\n"
                               "rows\n2a,1c\n\n1c\ncolumns\n1a\n1a\n1c,1c\n"
                               "goal \"aac00000c\"\n";
    // With a single colour the clues carry no letters, no color lines are written and the goal
    // uses 1 for a filled cell, though the record holds colour 2.
    QTest::newRow("one colour other than black is bw")
        << 2
        << "title \"Красный\"\nby \"\"\nwidth 2\nheight 2\n"
           "rows\n2\n1\ncolumns\n1\n2\ngoal \"1101\"\n";
}

void TestTool::exportNon() {
    QFETCH(int, index);
    QFETCH(QString, text);
    const Run r = tool({"export-non", path("c.mzc"), QString::number(index)});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, text);
}

void TestTool::cluesAgreeWithBoard_data() {
    // How many colours the random pictures draw from and the lowest of them: 3 and 1 mean colours
    // 1 to 3. Seventeen is the most a puzzle may have, as the import refusal of eighteen shows.
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("firstColour");
    QTest::newRow("bw") << 1 << 1;
    QTest::newRow("single colour 7") << 1 << 7;
    QTest::newRow("three colours") << 3 << 1;
    QTest::newRow("seventeen colours") << 17 << 1;
}

// Clues are worked out in two places, by the board and by CluesOfRecord, which the solver is
// given. This test holds them together: for the same record both must give the same runs, in
// number, length and colour.
void TestTool::cluesAgreeWithBoard() {
    QFETCH(int, colours);
    QFETCH(int, firstColour);
    // The seed depends only on the table row, for example 3 * 31 + 1 = 94 for three colours, and
    // the standard fixes the numbers mt19937 yields. A failing picture therefore comes up again on
    // the next run.
    std::mt19937 rng(uint32_t(colours * 31 + firstColour));
    auto pole = std::make_unique<TCrossPole>();
    // The same board takes one picture after another, of different sizes, so clues left over from
    // a larger puzzle would show up as a wrong count in the next.
    for (int round = 0; round < 20; ++round) {
        TCrossRecord rec{};
        rec.Level = 1;
        // Width and height are 1 to 30 and about a third of the cells stay background. In one
        // colour a line of 30 has at most 15 runs, but touching runs of several colours can pass
        // 25, which the next check filters out.
        rec.Width = uint8_t(1 + rng() % 30);
        rec.Height = uint8_t(1 + rng() % 30);
        for (int x = 0; x < rec.Width; ++x)
            for (int y = 0; y < rec.Height; ++y)
                rec.Picture[x][y] =
                    rng() % 3 == 0 ? 0 : uint8_t(firstColour + int(rng() % colours));
        if (!CrossRecordProblem(rec).isEmpty())
            continue; // more than 25 runs: the board refuses it, and so do collections
        // LoadCross is expected to return true unless the picture has exactly one colour. A
        // picture with no coloured cell therefore counts as coloured here too, in line with the
        // "colour(0)" of the info command.
        QCOMPARE(pole->LoadCross(rec), CountColors(rec) != 1);
        // The board's clue tables are read below, so they must be calculated first, anew for each
        // loaded picture.
        pole->CalcDigits();
        const TPuzzleClues c = CluesOfRecord(rec);
        // Compares one side of the puzzle. Lines and clues count from 0 in TPuzzleClues but from 1
        // in the board's tables, where the clue comes first and the line second: clue k of line i
        // is digits[k + 1][i + 1]. A failing QCOMPARE leaves only this lambda, and the failure is
        // recorded all the same.
        auto same = [&](const std::vector<TClueLine> &lines, const uint8_t(&digits)[26][101],
                        const uint8_t(&cols)[26][101], int area) {
            for (int i = 0; i < int(lines.size()); ++i) {
                QCOMPARE(pole->DigitCount(area, i + 1), int(lines[size_t(i)].size()));
                for (int k = 0; k < int(lines[size_t(i)].size()); ++k) {
                    QCOMPARE(int(digits[k + 1][i + 1]), int(lines[size_t(i)][size_t(k)].Length));
                    // The colours of clues are compared only for a coloured puzzle; with a single
                    // colour only the lengths have to agree.
                    if (c.Colored)
                        QCOMPARE(int(cols[k + 1][i + 1]), int(lines[size_t(i)][size_t(k)].Color));
                }
            }
        };
        // Area 1 stands for the clues of rows and area 2 for those of columns, so the number must
        // go with the tables passed beside it.
        same(c.Rows, pole->Model().RowDigits(), pole->Model().RowDigitColors(), 1);
        same(c.Columns, pole->Model().ColDigits(), pole->Model().ColDigitColors(), 2);
    }
}

// Records go out through export-non and come back through import-non. The files written on the way
// are kept, and rt0.non, which holds Кот, serves as the sound input of later tests.
void TestTool::importRoundTrip() {
    std::mt19937 rng(7);
    std::vector<TCrossRecord> recs{Cat, Flag};
    // Random pictures that lines decide, so each has one solution to come back as.
    while (recs.size() < 8) {
        // The row of twelve dots only sets the width; the height is set by hand and all 120 cells
        // are filled below. Levels differ from record to record, so a level taken from the wrong
        // record would be noticed.
        TCrossRecord rec =
            record(QStringLiteral("Случайный %1").arg(recs.size()), QStringLiteral("Тест"),
                   1 + int(recs.size() % 5), {QString(12, u'.')});
        rec.Height = 10;
        // Records 2, 4 and 6 use colours 1 to 4, records 3, 5 and 7 only colour 1. The single
        // colour is 1 because that is what an import makes of a black and white file.
        const int colours = recs.size() % 2 ? 1 : 4;
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 10; ++y)
                rec.Picture[x][y] = rng() % 4 == 0 ? 0 : uint8_t(1 + rng() % colours);
        // A picture that is refused or has several solutions is dropped. The list does not grow
        // then, so the loop tries again for the same number with the next random cells.
        if (CrossRecordProblem(rec).isEmpty() &&
            SolvePuzzle(CluesOfRecord(rec)).Verdict == TSolveVerdict::Unique)
            recs.push_back(rec);
    }
    writeFile(path("rt.mzc"), bytesOf(recs));
    QStringList nonFiles;
    for (size_t i = 0; i < recs.size(); ++i) {
        const Run r = tool({"export-non", path("rt.mzc"), QString::number(i)});
        QCOMPARE(r.code, 0);
        nonFiles << path(QStringLiteral("rt%1.non").arg(i));
        writeFile(nonFiles.back(), r.out.toUtf8());
    }
    // Zero stands for leaving --level out, when each record gets the grade the solver finds. With
    // 4 the option sets the level of every record.
    for (int level : {0, 4}) {
        QStringList args =
            QStringList{"import-non"} + nonFiles + QStringList{"-o", path("back.mzc")};
        if (level)
            args << "--level" << QString::number(level);
        const Run r = tool(args);
        QCOMPARE(r.code, 0);
        const QByteArray back = readFile(path("back.mzc"));
        // Exactly the size of the records: nothing may stand before, between or after them.
        QCOMPARE(back.size(), qsizetype(recs.size() * sizeof(TCrossRecord)));
        for (size_t i = 0; i < recs.size(); ++i) {
            TCrossRecord got;
            // The bytes are copied into a real record, as a QByteArray does not promise the
            // alignment needed to read one in place.
            std::memcpy(&got, back.constData() + i * sizeof got, sizeof got);
            const int grade = SolvePuzzle(CluesOfRecord(recs[i])).Grade;
            QCOMPARE(int(got.Level), level ? level : grade);
            // Apart from the level, import gives the record back byte for byte.
            TCrossRecord want = recs[i];
            // The exported text has no level in it, so the level cannot survive the trip and was
            // checked on its own. All other bytes count, including the unused part of the name
            // fields and of the picture.
            want.Level = got.Level;
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&got), sizeof got),
                     QByteArray(reinterpret_cast<const char *>(&want), sizeof want));
        }
    }
}

void TestTool::importWithoutGoal() {
    // Clues only, with colour names of their own, RGB near but not equal to the palette's,
    // and a long title.
    writeFile(path("nogoal.non"),
              "title \"Очень длинное название кроссворда\"\r\nby \"Кто-то\"\r\n"
              "width 3\r\nheight 2\r\ncolor red #F00000\r\ncolor dark #000010\r\n"
              "rows\r\n1dark,2red\r\n2red\r\ncolumns\r\n1dark\r\n2red\r\n2red\r\n");
    // With no goal in the file the picture has to come from solving the clues: 1dark,2red over
    // 2red gives "122" above ".22". The colour names carry no meaning; #000010 must land on colour
    // 1 and #F00000 on colour 2, the nearest in the palette.
    const Run r = tool({"import-non", path("nogoal.non"), "-o", path("nogoal.mzc")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.contains(QStringLiteral("Очень длинное назва"))); // told it was shortened
    std::vector<TCrossRecord> recs;
    QVERIFY(ReadCollection(path("nogoal.mzc"), recs).error.isEmpty());
    QCOMPARE(recs.size(), size_t(1));
    // The name field takes 20 bytes and code page 1251 spends one on each letter, so the first 20
    // characters remain. Import shortens a long title and says so, whereas build-collection
    // refuses one.
    QCOMPARE(RecordText(recs[0].Name), QStringLiteral("Очень длинное назван"));
    QCOMPARE(RecordText(recs[0].Author), QStringLiteral("Кто-то"));
    // Only the picture of this record is compared, so its name, author and level do not matter.
    TCrossRecord want = record(QString(), QString(), 1, {"122", ".22"});
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            QCOMPARE(int(recs[0].Picture[x][y]), int(want.Picture[x][y]));
}

void TestTool::importTolerated_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("author");
    QTest::addColumn<bool>("noted"); // a note that characters became "?"
    // Three cells in one row, first and last filled. The empty line among the columns is the clue
    // of the middle column and not a separator.
    const QByteArray body = "width 3\nheight 1\nrows\n1,1\ncolumns\n1\n\n1\n";
    QTest::newRow("tabs and spaces between clues")
        << QByteArray("title \"Т\"\nby \"А\"\nwidth 3\nheight 1\nrows\n1\t1\ncolumns\n1\n\n1\n")
        << QStringLiteral("Т") << QStringLiteral("А") << false;
    // A character becomes one question mark however it is encoded: the musical sign takes two
    // UTF-16 units and still gives a single "?".
    QTest::newRow("outside code page") << "title \"Снег ☃\"\nby \"𝄞x\"\n" + body
                                       << QStringLiteral("Снег ?") << QStringLiteral("?x") << true;
    // Here each of the two bytes that are not valid UTF-8 gives its own "?". There is no "by" line
    // either, which is allowed and leaves the author empty.
    QTest::newRow("bad UTF-8") << "title \"a\xff\xfe\"\n" + body << QStringLiteral("a??")
                               << QString() << true;
    // The zero byte is added as a QByteArray of length 1, since in a plain literal it would end
    // the string. It must turn into "?" and not cut the title off after its first letter.
    QTest::newRow("zero byte in the title")
        << "title \"Б" + QByteArray(1, '\0') + "антик\"\n" + body << QStringLiteral("Б?антик")
        << QString() << true;
    QTest::newRow("BOM, comments, CR LF")
        << QByteArray("\xef\xbb\xbf# made by hand\r\ntitle \"Б\"\r\nwidth 3\r\nheight 1\r\n"
                      "rows\r\n1,1\r\ncolumns\r\n1\r\n\r\n1\r\ngoal \"101\"\r\n")
        << QStringLiteral("Б") << QString() << false;
}

void TestTool::importTolerated() {
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    QFETCH(QString, author);
    QFETCH(bool, noted);
    writeFile(path("tolerated.non"), text);
    const Run r = tool({"import-non", path("tolerated.non"), "-o", path("tolerated.mzc")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Both ways count: the note has to appear when characters were replaced and must be absent
    // when nothing was.
    QCOMPARE(r.err.contains(QStringLiteral("заменены на ?")), noted);
    std::vector<TCrossRecord> recs;
    QVERIFY(ReadCollection(path("tolerated.mzc"), recs).error.isEmpty());
    QCOMPARE(recs.size(), size_t(1));
    QCOMPARE(RecordText(recs[0].Name), name);
    QCOMPARE(RecordText(recs[0].Author), author);
    // Width, height and the three cells in one comparison: 3, 1 and the picture 101, the same for
    // every row of the table. The outer brackets keep the commas of the lists from being taken for
    // macro arguments.
    QCOMPARE((QList<int>{recs[0].Width, recs[0].Height, recs[0].Picture[0][0],
                         recs[0].Picture[1][0], recs[0].Picture[2][0]}),
             (QList<int>{3, 1, 1, 0, 1}));
}

void TestTool::percentInNames() {
    // Text of the record goes out as it stands, whatever placeholders it holds.
    // And so do file names, in the messages that name them.
    TCrossRecord bad = Cat;
    // A width of 0 makes the second record unsound, so that a message naming the file is printed
    // at all.
    bad.Width = 0;
    // If a message were filled in one placeholder after another, a "%1" inside an inserted name
    // would be replaced in its turn. The file name and both texts of the record hold such marks,
    // and each has to come out unchanged.
    const QString file = path("%2%1.mzc");
    writeFile(file, bytesOf({record("%1%2", "%3", 2, {"#.#", ".##"}), bad}));
    Run r = tool({"info", file});
    QCOMPARE(r.out, QStringLiteral("0\t%1%2\t%3\t2\t3x2\tbw\n"));
    QVERIFY2(r.err.startsWith(file + QStringLiteral(": пропущено записей с ошибками: 1")),
             qPrintable(r.err));
    r = tool({"check", file});
    QVERIFY2(r.out.startsWith(QStringLiteral("0\t%1%2\tunique\tlines\t")), qPrintable(r.out));
}

void TestTool::importRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString head = "title \"x\"\nby \"y\"\n";
    // Every row and column has the clue 1, so either diagonal of the 2x2 square fits.
    QTest::newRow("two solutions") << head + "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n"
                                   << QStringLiteral("больше одного решения");
    // The rows ask for two filled cells and the columns for one, so no picture can satisfy both.
    QTest::newRow("no solution") << head + "width 2\nheight 2\nrows\n2\n\ncolumns\n\n1\n"
                                 << QStringLiteral("нет решения");
    QTest::newRow("too wide") << head + "width 101\nheight 1\nrows\n1\ncolumns\n" +
                                     QString("\n").repeated(101)
                              << QStringLiteral("1..100");
    QTest::newRow("over-long clue line")
        << head + "width 1\nheight 2\nrows\n1\n" + QString("1 ").repeated(3000) + "\ncolumns\n2\n"
        << QStringLiteral("строка 7: в строке чисел больше 4096 знаков");
    QString many = head + "width 18\nheight 1\n";
    QString row, cols;
    // Names a to r, with blue values 0, 14, 28 and so on up to 238, so all eighteen descriptions
    // differ. The row has one cell of each colour and each column its one cell, so only the number
    // of colours is wrong.
    for (int i = 0; i < 18; ++i) {
        many +=
            QStringLiteral("color %1 #%2\n").arg(QChar(u'a' + i)).arg(i * 14, 6, 16, QChar(u'0'));
        row += (i ? QStringLiteral(",1") : QStringLiteral("1")) + QChar(u'a' + i);
        cols += QStringLiteral("1%1\n").arg(QChar(u'a' + i));
    }
    QTest::newRow("18 colours") << many + "rows\n" + row + "\ncolumns\n" + cols
                                << QStringLiteral("больше 17 цветов");
    // Twenty-six single cells need 25 gaps, hence the width of 51. The columns alternate between 1
    // and an empty clue, which is also 51 lines, so the clues agree with each other and only their
    // number is too high.
    QString wide = head + "width 51\nheight 1\nrows\n" + QString("1,").repeated(25) +
                   "1\ncolumns\n" + QString("1\n\n").repeated(25) + "1\n";
    QTest::newRow("26 clues") << wide << QStringLiteral("больше 25 чисел");
    // The clues put the filled cell on the left, the goal on the right. A goal that contradicts
    // the clues refuses the file; neither of the two is preferred.
    QTest::newRow("goal disagrees")
        << head + "width 2\nheight 1\nrows\n1\ncolumns\n1\n\ngoal \"01\"\n"
        << QStringLiteral("goal");
    QTest::newRow("clue colour not described")
        << head + "width 1\nheight 1\ncolor a #000000\nrows\n1z\ncolumns\n1a\n"
        << QStringLiteral("\"z\"");
    // The two shades differ in the file but fall on the same palette colour. Accepting them would
    // merge touching runs that the clues keep apart.
    QTest::newRow("two names, one colour")
        << head + "width 2\nheight 1\ncolor a #000000\ncolor b #010101\nrows\n1a,1b\n"
                  "columns\n1a\n1b\n"
        << QStringLiteral("оба");
    // The number of lines to read after "rows" is the height, so the height has to be known by
    // then.
    QTest::newRow("rows before height") << head + "width 1\nrows\n1\nheight 1\ncolumns\n1\n"
                                        << QStringLiteral("height");
    // The clues were read for a width of 2, so a later width would no longer match them.
    QTest::newRow("size changed after the clues")
        << head + "width 2\nheight 1\nrows\n2\ncolumns\n1\n1\nwidth 50\n"
        << QStringLiteral("изменены после");
    QTest::newRow("bad number") << head + "width 1\nheight 1\nrows\nx\ncolumns\n1\n"
                                << QStringLiteral("\"x\"");
    // Twenty nines do not fit even in 64 bits. The number must be refused as written and not wrap
    // round to some small value.
    QTest::newRow("huge number")
        << head + "width 2\nheight 1\nrows\n99999999999999999999\ncolumns\n1\n1\n"
        << QStringLiteral("\"99999999999999999999\"");
    // A marker and not a puzzle: importRefused() makes the large file itself when it sees this
    // text.
    QTest::newRow("too large a file") << QStringLiteral("sparse 17 MB") << QStringLiteral("16 МБ");
    QTest::newRow("binary junk") << QString::fromLatin1(QByteArray(300, '\x01'))
                                 << QStringLiteral("строка 1");
}

void TestTool::importRefused() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    if (text == QLatin1String("sparse 17 MB")) { // made here, not kept in the table
        writeFile(path("bad.non"), "title \"x\"\n");
        QFile f(path("bad.non"));
        // The text is stretched to 17 MB, one over the allowed 16. The file need not be open for
        // this, since QFile can resize it by name.
        QVERIFY(f.resize(17 << 20));
    } else {
        writeFile(path("bad.non"), text.toUtf8());
    }
    // The first input must be sound so that only the second can cause the refusal. When
    // importRoundTrip has not run, a puzzle of a single cell takes the place of rt0.non.
    writeFile(path("good.non"), readFile(path("rt0.non")).isEmpty()
                                    ? QByteArray("width 1\nheight 1\nrows\n1\ncolumns\n1\n")
                                    : readFile(path("rt0.non")));
    // The output exists beforehand with known contents. The good file is read before the bad one,
    // so the last check shows that nothing is written until every input has been accepted.
    writeFile(path("kept.mzc"), "old contents");
    const Run r = tool({"import-non", path("good.non"), path("bad.non"), "-o", path("kept.mzc")});
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(path("bad.non")) && r.err.contains(reason), qPrintable(r.err));
    QCOMPARE(readFile(path("kept.mzc")), QByteArray("old contents"));
}

void TestTool::check() {
    writeFile(path("unique.mzc"), bytesOf({Cat, Flag}));
    Run r = tool({"check", path("unique.mzc")});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList f = lines[1].split(u'\t');
    // The fields are index, name, verdict, how it was decided, grade and time. The grade is
    // checked only by its range, the time only by its form, since it changes from run to run.
    QCOMPARE(f.size(), 6);
    QCOMPARE(f.mid(0, 4), (QStringList{"1", "Флаг", "unique", "lines"}));
    QVERIFY(f[4].toInt() >= 1 && f[4].toInt() <= 5);
    QVERIFY2(QRegularExpression("^\\d+\\.\\dms$").match(f[5]).hasMatch(), qPrintable(f[5]));

    // Its clues are all 1, so the other diagonal fits as well. One such record turns the exit code
    // into 1, which means that the command worked but found a faulty puzzle; 2 is for refusals.
    const TCrossRecord diagonal = record(QStringLiteral("Диагональ"), QString(), 1, {"#.", ".#"});
    writeFile(path("multi.mzc"), bytesOf({Cat, diagonal}));
    r = tool({"check", path("multi.mzc")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.contains(QStringLiteral("1\tДиагональ\tmultiple\tsearch\t")));
    // With an index only that record is judged. Кот is unique, so the code is 0 again although the
    // collection still holds the ambiguous picture.
    r = tool({"check", path("multi.mzc"), "0"}); // one record only
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.count(u'\n'), 1);
}

void TestTool::buildCollection() {
    const QString src = path("src-ok");
    // This source is written first but lies in folder b, so it must come second in the collection.
    // It gives a level and no author.
    writeFile(src + "/b/2.txt", "name: Ёлка\nlevel: 4\npalette: g=3 o=7\n\n.g.\nggg\n.o.\n");
    // The counterpart of the other source: CR LF line ends, an author, an empty palette line, no
    // level, and an empty line after the picture that must not count as a row.
    writeFile(src + "/a/1.txt", "name: Кот\r\nauthor: Ира\r\npalette:\r\n\r\n#.#\r\n.##\r\n\r\n");
    writeFile(src + "/a/notes.md", "not a puzzle");
    const Run r = tool({"build-collection", src, "-o", path("built.mzc")});
    QCOMPARE(r.code, 0);
    std::vector<TCrossRecord> recs;
    QVERIFY(ReadCollection(path("built.mzc"), recs).error.isEmpty());
    QCOMPARE(recs.size(), size_t(2));
    TCrossRecord cat = Cat;
    SetRecordText(cat.Author, QStringLiteral("Ира"));
    // Without a level in the source the record takes the solver's grade, and with an empty palette
    // "#" still means colour 1. The whole record is compared as bytes, so unused bytes must match
    // too.
    cat.Level = uint8_t(SolvePuzzle(CluesOfRecord(Cat)).Grade);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&recs[0]), sizeof cat),
             QByteArray(reinterpret_cast<const char *>(&cat), sizeof cat));
    // What the source leaves out is filled in: the author becomes "Мозаика". The characters g and
    // o stand for colours 3 and 7 as its palette says, and the level 4 is taken as given.
    TCrossRecord tree =
        record(QStringLiteral("Ёлка"), QStringLiteral("Мозаика"), 4, {".3.", "333", ".7."});
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&recs[1]), sizeof tree),
             QByteArray(reinterpret_cast<const char *>(&tree), sizeof tree));

    // Files in the order given, a folder's files in path order after them.
    QCOMPARE(tool({"build-collection", src + "/b/2.txt", src + "/a", "-o", path("mixed.mzc")}).code,
             0);
    // The same two puzzles in the opposite order: b/2.txt was named first, so it leads, although
    // sorting by path would put folder a before it. Hence record 0 here equals record 1 of the
    // other collection, and the other way round.
    std::vector<TCrossRecord> mixed;
    QVERIFY(ReadCollection(path("mixed.mzc"), mixed).error.isEmpty());
    QCOMPARE(mixed.size(), size_t(2));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&mixed[0]), sizeof tree),
             QByteArray(reinterpret_cast<const char *>(&recs[1]), sizeof tree));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&mixed[1]), sizeof tree),
             QByteArray(reinterpret_cast<const char *>(&recs[0]), sizeof tree));
}

void TestTool::buildRefused_data() {
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("reason");
    QTest::newRow("two solutions") << "name: Диагональ\n\n#.\n.#\n"
                                   << QStringLiteral("больше одного");
    // The first source is already called Кот, and names within a collection must differ.
    QTest::newRow("name taken") << "name: Кот\n\n##\n" << QStringLiteral("занято");
    // Twenty-three characters, a byte each in code page 1251, against a field of 20. A source is
    // refused where import-non would shorten the title.
    QTest::newRow("name too long") << "name: Кошка-мышка-мышка-кошка\n\n##\n"
                                   << QStringLiteral("20 байт");
    QTest::newRow("name outside cp1251") << "name: 猫\n\n##\n" << QStringLiteral("1251");
    QTest::newRow("character not in palette") << "name: Икс\npalette: #=1\n\n#x\n"
                                              << QStringLiteral("\"x\"");
    QTest::newRow("ragged rows") << "name: Икс\n\n##\n#\n" << QStringLiteral("ширина");
    QTest::newRow("too wide") << "name: Икс\n\n" + QString(101, u'#') + "\n"
                              << QStringLiteral("1..100");
    // The pattern is 52 cells wide, which is allowed, but has 26 runs in its row, one more than a
    // line may have.
    QTest::newRow("26 clues") << "name: Икс\n\n" + QString("#.").repeated(26) + "\n"
                              << QStringLiteral("25");
    // Without a picture the size is zero, so it is the message about the range 1 to 100 that
    // appears.
    QTest::newRow("no picture") << "name: Икс\n" << QStringLiteral("1..100");
    QTest::newRow("unknown key") << "nmae: Икс\n\n#\n" << QStringLiteral("nmae");
    QTest::newRow("level out of range") << "name: Икс\nlevel: 6\n\n#\n" << QStringLiteral("1..5");
}

void TestTool::buildRefused() {
    QFETCH(QString, second);
    QFETCH(QString, reason);
    // A new folder for each table row, so that it holds just these two sources. The first is sound
    // and the second has the one fault, and the message must name the second. The output must not
    // exist even though one puzzle was acceptable.
    QTemporaryDir src;
    writeFile(src.filePath("1.txt"), "name: Кот\n\n#.#\n.##\n");
    writeFile(src.filePath("2.txt"), second.toUtf8());
    const Run r = tool({"build-collection", src.path(), "-o", path("refused.mzc")});
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("2.txt") && r.err.contains(reason), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(path("refused.mzc")));
}

// Unique, but line solving alone leaves every cell open: the picture fix is for. Spaces for
// background, its own palette character, CRLF and a byte order mark, all to be kept.
const QByteArray Stalled = "\xEF\xBB\xBFname: Петля\r\nauthor: Ира\r\npalette: x=1\r\n\r\n"
                           "x  x\r\n x  \r\n xx \r\n  xx\r\n";

void TestTool::grade() {
    const QString dir = path("grade");
    writeFile(dir + "/1.txt", "name: Кот\n\n#.#\n.##\n");
    writeFile(dir + "/2.txt", "name: Флаг\npalette: r=1 g=3\n\nrrg\n...\n..g\n");
    writeFile(dir + "/3.txt", "name: Диагональ\n\n#.\n.#\n");
    // Twenty-six clues in one row: too many for a collection, yet grade still has to list the
    // puzzle, with its count, and not stop there.
    writeFile(dir + "/4.txt", "name: Пунктир\n\n" + QString("#.").repeated(26).toUtf8() + "\n");
    writeFile(dir + "/5.txt", Stalled);
    Run r = tool({"grade", dir});
    QCOMPARE(r.code, 1); // the diagonal has two solutions and the dashes 26 clues
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    // Takes line i apart and returns it without the file name and the grade. If the line does not
    // have nine fields or names another file, the whole line is returned instead, so the
    // comparison fails and prints what the tool really wrote.
    auto fields = [&](int i, const QString &file) {
        QStringList f = lines[i].split(u'\t');
        if (f.size() != 9 || f[0] != dir + "/" + file)
            return QStringList{lines[i]};
        f.removeAt(6); // the grade: checked below
        return f.mid(1);
    };
    // After the verdict and the method come the cells that line solving leaves open and the most
    // clues in one line. For Кот these are 0 and 2, from the row 1,1.
    QCOMPARE(fields(0, "1.txt"), (QStringList{"Кот", "3x2", "bw", "unique", "lines", "0", "2"}));
    QCOMPARE(lines[0].split(u'\t')[6], QString::number(SolvePuzzle(CluesOfRecord(Cat)).Grade));
    QCOMPARE(fields(1, "2.txt"),
             (QStringList{"Флаг", "3x3", "colour(2)", "unique", "lines", "0", "2"}));
    // All four cells stay open, since no line of this puzzle settles a cell by itself. The last
    // field is 1, as each line has one clue.
    QCOMPARE(fields(2, "3.txt"),
             (QStringList{"Диагональ", "2x2", "bw", "multiple", "search", "4", "1"}));
    QCOMPARE(fields(3, "4.txt"),
             (QStringList{"Пунктир", "52x1", "bw", "unique", "lines", "0", "26"}));
    // Line solving gets nowhere: all 16 cells of the 4x4 square stay open, and only search shows
    // that the solution is unique.
    QCOMPARE(fields(4, "5.txt"),
             (QStringList{"Петля", "4x4", "bw", "unique", "search", "16", "2"}));
    const int g = lines[4].split(u'\t')[6].toInt();
    QVERIFY(g >= 3 && g <= 5);                           // probing is needed
    // Files named one by one keep their order, here the reverse of the path order. Both are in
    // order themselves, so the code is 0.
    r = tool({"grade", dir + "/2.txt", dir + "/1.txt"}); // in the order given
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith(dir + "/2.txt\t") && r.out.contains("\n" + dir + "/1.txt\t"),
             qPrintable(r.out));
}

// The command changes cells until lines alone decide a picture. One source needs that and the
// other does not, which lets the test check both what is changed and what must be left alone.
void TestTool::fix() {
    const QString stalled = path("fix/stalled.txt"), fine = path("fix/fine.txt");
    writeFile(stalled, Stalled);
    const QByteArray fineText = "name: Кот\n\n# #\n ##\n";
    writeFile(fine, fineText);
    // Reading for the group and nothing for others, so that a file replaced with default
    // permissions could be told from one that kept its own.
    QFile::setPermissions(stalled, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QDateTime fineTime = QFileInfo(fine).lastModified();

    Run r = tool({"fix", stalled, fine});
    QCOMPARE(r.code, 0);
    const QRegularExpressionMatch m =
        QRegularExpression("stalled.txt: изменено клеток: (\\d+)").match(r.out);
    QVERIFY2(m.hasMatch(), qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("fine.txt: линии решают, без изменений")),
             qPrintable(r.out));
    // Only picture cells changed, each to the file's own character for its new value, and as
    // many as the command says; the rest, line ends and byte order mark included, as it was.
    const QByteArray fixed = readFile(stalled);
    // Each changed cell swaps one byte for another, so the length must stay the same, and the two
    // texts can be compared position by position below.
    QCOMPARE(fixed.size(), Stalled.size());
    // The picture starts after the first empty line, which ends at the second CR LF in a row; the
    // 4 skips those bytes. A difference before this point means that the heading was touched.
    const qsizetype picture = Stalled.indexOf("\r\n\r\n") + 4;
    int changed = 0;
    for (qsizetype i = 0; i < fixed.size(); ++i)
        if (fixed[i] != Stalled[i]) {
            QVERIFY(i >= picture && (fixed[i] == 'x' || fixed[i] == ' ') && Stalled[i] != '\r');
            ++changed;
        }
    // The number the command printed must be the number of bytes that differ. At least one has to,
    // because lines could not decide the picture as it stood.
    QCOMPARE(changed, m.captured(1).toInt());
    QVERIFY(changed >= 1);
    // QFile reports the rights of the current user in bits 0x0700, next to those of the owner in
    // 0x7000. The mask leaves the former out, so that only the mode of the file itself is
    // compared.
    QCOMPARE(QFile::permissions(stalled) & 0x7077, // owner, group, others
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Now line solving decides it, and the game's reader and solver agree.
    r = tool({"grade", stalled});
    QCOMPARE(r.code, 0);
    const QStringList f = r.out.trimmed().split(u'\t');
    QCOMPARE(f.size(), 9);
    // Fields 4, 5 and 7 are the verdict, the method and the open cells. The changed picture is
    // still unique, and now lines leave nothing open.
    QCOMPARE(QStringList({f[4], f[5], f[7]}), (QStringList{"unique", "lines", "0"}));
    QCOMPARE(readFile(fine), fineText);
    QCOMPARE(QFileInfo(fine).lastModified(), fineTime); // not even rewritten

    // A second run has nothing to do.
    r = tool({"fix", path("fix")});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.count(QStringLiteral("без изменений")), 2);
    QCOMPARE(readFile(stalled), fixed);
}

void TestTool::fixKeepsFiles_data() {
    QTest::addColumn<QStringList>("extra"); // further arguments
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The picture cannot be mended with no change allowed. That is a finding about the puzzle,
    // code 1, and is told on the ordinary output together with the 16 open cells.
    QTest::newRow("too few changes allowed")
        << QStringList{"--max-changes", "0"} << 1 << QStringLiteral("открыто клеток: 16");
    QTest::newRow("a bad source beside it")
        << QStringList{path("keep-bad.txt")} << 2 << QStringLiteral("keep-bad.txt: строка 3");
    QTest::newRow("a missing source beside it")
        << QStringList{path("keep-none.txt")} << 2 << QStringLiteral("keep-none.txt");
}

void TestTool::fixKeepsFiles() {
    QFETCH(QStringList, extra);
    QFETCH(int, code);
    QFETCH(QString, message);
    // Written anew for each table row, so that a change made in one row cannot reach the next.
    writeFile(path("keep.txt"), Stalled);
    writeFile(path("keep-bad.txt"), "name: Икс\n\n#x\n");
    const Run r = tool(QStringList{"fix", path("keep.txt")} + extra);
    QCOMPARE(r.code, code);
    // Findings go to the output with code 1, refusals to the error stream with code 2, so the code
    // decides where to look.
    QVERIFY2((code == 1 ? r.out : r.err).contains(message), qPrintable(r.out + r.err));
    QCOMPARE(readFile(path("keep.txt")), Stalled);
    QCOMPARE(readFile(path("keep-bad.txt")), QByteArray("name: Икс\n\n#x\n"));
}

// Each row is a command that has to end with code 2, a message, no output and no file. Rows with
// -o use x.mzc, x.png or a place that cannot be written, which lets one check at the end serve
// them all.
void TestTool::errors_data() {
    QTest::addColumn<QStringList>("args");
    const QString c = path("c.mzc");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"solve", c};
    QTest::newRow("missing file") << QStringList{"info", path("nothing.mzc")};
    QTest::newRow("folder for a file") << QStringList{"check", tmp.path()};
    // Reading this device has no end, so it must be refused by its type and not by its contents.
    QTest::newRow("endless device for a file") << QStringList{"info", "/dev/zero"};
    // The collection has four sound records, 0 to 3, so 4 is the first index past the end.
    QTest::newRow("index out of range") << QStringList{"export-non", c, "4"};
    QTest::newRow("index not a number") << QStringList{"check", c, "1x"};
    QTest::newRow("negative index") << QStringList{"export-non", c, "-1"};
    QTest::newRow("missing index") << QStringList{"export-non", c};
    // This and other rows use the sound file left by importRoundTrip, so that the option under
    // test is the only thing wrong.
    QTest::newRow("import without -o") << QStringList{"import-non", path("rt0.non")};
    QTest::newRow("import missing input")
        << QStringList{"import-non", path("none.non"), "-o", path("x.mzc")};
    QTest::newRow("import from a device")
        << QStringList{"import-non", "/dev/zero", "-o", path("x.mzc")};
    QTest::newRow("bad level") << QStringList{"import-non",  path("rt0.non"), "-o",
                                              path("x.mzc"), "--level",       "6"};
    QTest::newRow("unwritable -o")
        << QStringList{"import-non", path("rt0.non"), "-o", path("no/such/dir/x.mzc")};
    QTest::newRow("build unwritable -o")
        << QStringList{"build-collection", path("src-ok"), "-o", path("no/dir/x.mzc")};
    QTest::newRow("build missing folder")
        << QStringList{"build-collection", path("nowhere"), "-o", path("x.mzc")};
    QTest::newRow("build folder without sources")
        << QStringList{"build-collection", path("no-sources"), "-o", path("x.mzc")};
    QTest::newRow("build from a device")
        << QStringList{"build-collection", "/dev/zero", "-o", path("x.mzc")};
    QTest::newRow("grade without sources") << QStringList{"grade"};
    QTest::newRow("grade missing file") << QStringList{"grade", path("none.txt")};
    QTest::newRow("grade folder without sources") << QStringList{"grade", path("no-sources")};
    // Within a folder such a file is passed over, but named directly it is an error.
    QTest::newRow("grade not a source") << QStringList{"grade", path("no-sources/notes.md")};
    QTest::newRow("grade unknown option") << QStringList{"grade", "-v", path("src-ok")};
    QTest::newRow("fix without sources") << QStringList{"fix", "--max-changes", "5"};
    QTest::newRow("fix from a device") << QStringList{"fix", "/dev/zero"};
    QTest::newRow("fix bad change count")
        << QStringList{"fix", path("src-ok"), "--max-changes", "many"};
    QTest::newRow("fix change count missing")
        << QStringList{"fix", path("src-ok"), "--max-changes"};
    QTest::newRow("fix unknown option") << QStringList{"fix", "--max-flips=80", path("src-ok")};
    QTest::newRow("render without size") << QStringList{"render", c, "0", "-o", path("x.png")};
    QTest::newRow("render bad size")
        << QStringList{"render", c, "0", "--size", "0x10", "-o", path("x.png")};
    QTest::newRow("render unknown format")
        << QStringList{"render", c, "0", "--size", "300x300", "-o", path("x.gif")};
    QTest::newRow("render unwritable -o")
        << QStringList{"render", c, "0", "--size", "300x300", "-o", path("no/dir/x.png")};
    QTest::newRow("render missing game") << QStringList{
        "render", c, "0", "--size", "300x300", "--game", path("none.mzs"), "-o", path("x.png")};
    // The file has the right extension but holds one collection record in place of a whole saved
    // game.
    QTest::newRow("render damaged game") << QStringList{
        "render", c, "0", "--size", "300x300", "--game", path("short.mzs"), "-o", path("x.png")};
    QTest::newRow("render missing theme") << QStringList{
        "render",     c, "0", "--size", "300x300", "--theme", path("none/skin.mzs"), "-o",
        path("x.png")};
    // The damaged record 1 is skipped: only four records remain.
    QTest::newRow("damaged collection")
        << QStringList{"render", c, "4", "--size", "300x300", "-o", path("x.png")};
}

void TestTool::errors() {
    QFETCH(QStringList, args);
    const Run r = tool(args);
    QCOMPARE(r.code, 2);
    QVERIFY(!r.err.trimmed().isEmpty());
    QVERIFY(r.out.isEmpty());
    // The names of the outputs in the table. No other test may leave files called this in the
    // shared folder.
    QVERIFY(!QFileInfo::exists(path("x.mzc")) && !QFileInfo::exists(path("x.png")));
}

// info and check, byte for byte as they have always answered: in the tool's folder, so that
// the messages name the files as given. The time of a check reads "T".
void TestTool::quickCommands_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The help text comes from the tool's own constant, so rewording it does not break these rows.
    // The other messages are spelled out, and a change in one of them has to be made here as well.
    const QString usage = QString::fromUtf8(ToolTexts::Usage);
    const QString piece =
        QStringLiteral("c.mzc: в конце файла неполная запись (7 байт), она пропущена\n");
    const QString skipped = QStringLiteral("c.mzc: пропущено записей с ошибками: 1\n");
    const QString tooBig = QStringLiteral("Файл \"bighead.mzc\" слишком большой для набора "
                                          "кроссвордов: в наборе может быть не больше 10000 "
                                          "записей.\n");
    const QString checked = QStringLiteral("0\tКот\tunique\tlines\t1\tT\n"
                                           "1\tФлаг\tunique\tlines\t1\tT\n"
                                           "2\tКрасный\tunique\tlines\t1\tT\n"
                                           "3\tПусто\tunique\tlines\t1\tT\n");
    // Adds one table row with all four columns, in the order in which they were declared; the <<
    // operator relies on that order.
    auto row = [](const char *name, const QStringList &args, int code, const QString &out,
                  const QString &err) { QTest::newRow(name) << args << code << out << err; };
    // The same text in both cases, but asked for it is the answer, on the output with code 0,
    // while without a command it is a complaint, on the error stream with code 2.
    row("no arguments", {}, 2, "", usage);
    row("--help", {"--help"}, 0, usage, "");
    row("-h", {"-h", "x"}, 0, usage, "");
    row("info", {"info", "c.mzc"}, 0,
        QStringLiteral("0\tКот\tМозаика\t2\t3x2\tbw\n1\tФлаг\tИра\t3\t3x3\tcolour(2)\n"
                       "2\tКрасный\t\t1\t2x2\tbw\n3\tПусто\t\t1\t2x2\tcolour(0)\n"),
        piece + skipped);
    row("check", {"check", "c.mzc"}, 0, checked, piece + skipped);
    // The records before it all sound: only as far as it is read, only the trailing piece
    // (known from the file's size) is reported.
    row("check first", {"check", "c.mzc", "0"}, 0, checked.section(u'\n', 0, 0) + u'\n', piece);
    // Index 1 is Флаг, which stands behind the damaged record. Reading has to pass that record, so
    // it is now reported as skipped, unlike for index 0.
    row("check after a damaged record", {"check", "c.mzc", "1"}, 0,
        checked.section(u'\n', 1, 1) + u'\n', piece + skipped);
    // To know that there is no record 4 the whole file has to be read, hence both notes come
    // before the message about the index.
    row("check past the end", {"check", "c.mzc", "4"}, 2, "",
        piece + skipped + QStringLiteral("Номер 4 вне коллекции (записей: 4).\n"));
    // A minus before zero and leading zeros are accepted: these spellings mean 0 and 7, and 7
    // fails only because it is past the end.
    row("check index -0", {"check", "c.mzc", "-0"}, 0, checked.section(u'\n', 0, 0) + u'\n', piece);
    row("check index 007", {"check", "c.mzc", "007"}, 2, "",
        piece + skipped + QStringLiteral("Номер 7 вне коллекции (записей: 4).\n"));
    row("check a damaged record's neighbour", {"check", "late.mzc", "2"}, 0,
        QStringLiteral("2\tКрасный\tunique\tlines\t1\tT\n"),
        QStringLiteral("late.mzc: пропущено записей с ошибками: 1\n"));
    // Spellings refused as numbers: a plus sign, spaces around the digit, trailing letters,
    // hexadecimal, a digit that is not ASCII, and 2147483648, which is one more than a signed
    // 32-bit number holds. No note about the file precedes the message, so the index is judged
    // before any record is read.
    for (const char *bad : {"+1", " 1", "1 ", "", "1x", "0x1", "2147483648", "-1", "١"})
        row(qPrintable(QStringLiteral("check index \"%1\"").arg(QString::fromUtf8(bad))),
            {"check", "c.mzc", QString::fromUtf8(bad)}, 2, "",
            QStringLiteral("Неверное значение номера: \"%1\".\n").arg(QString::fromUtf8(bad)));
    row("info of a missing file", {"info", "nothing.mzc"}, 2, "",
        QStringLiteral("Файл \"nothing.mzc\" не найден.\n"));
    // With both arguments wrong it is the file that is reported, so its existence is checked
    // before the index.
    row("check of a missing file, bad index", {"check", "nothing.mzc", "x"}, 2, "",
        QStringLiteral("Файл \"nothing.mzc\" не найден.\n"));
    row("info of a folder", {"info", "folder/"}, 2, "",
        QStringLiteral("\"folder/\" - папка, а не файл коллекции.\n"));
    row("check of a device", {"check", "/dev/null", "0"}, 2, "",
        QStringLiteral("\"/dev/null\" - не обычный файл.\n"));
    row("info of a pipe", {"info", "fifo"}, 2, "", QStringLiteral("\"fifo\" - не обычный файл.\n"));
    row("info of an empty file", {"info", "empty.mzc"}, 0, "", "");
    row("check in an empty file", {"check", "empty.mzc", "0"}, 2, "",
        QStringLiteral("Номер 0 вне коллекции (записей: 0).\n"));
    row("info of a piece of a record", {"info", "piece.mzc"}, 0, "",
        QStringLiteral("piece.mzc: в конце файла неполная запись (5 байт), она пропущена\n"));
    row("info of a too big file", {"info", "bighead.mzc"}, 2, "", tooBig);
    // The file is over the size limit, but the wanted record is among the first two. Reading stops
    // there and the size does not matter.
    row("check at a too big file's head", {"check", "bighead.mzc", "1"}, 0,
        QStringLiteral("1\tФлаг\tunique\tlines\t1\tT\n"), "");
    // The first index behind the two sound records. Now the reader has to go further, and the
    // limit on the size applies.
    row("check past a too big file's head", {"check", "bighead.mzc", "2"}, 2, "", tooBig);
    const QString infoArgs = QStringLiteral("Команде info нужен один файл коллекции.\n");
    const QString checkArgs =
        QStringLiteral("Команде check нужен файл коллекции и, может быть, номер.\n");
    row("info without a file", {"info"}, 2, "", infoArgs);
    row("info of two files", {"info", "c.mzc", "c.mzc"}, 2, "", infoArgs);
    row("check without a file", {"check"}, 2, "", checkArgs);
    row("check with two indexes", {"check", "c.mzc", "0", "1"}, 2, "", checkArgs);
}

void TestTool::quickCommands() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Run inside the shared folder with relative names, so the expected messages do not depend on
    // where the temporary folder lies.
    Run r = tool(args, tmp.path());
    // The time stands last on its line, one digit after the point. Replacing it with a fixed
    // letter lets the rest be compared exactly.
    r.out.replace(QRegularExpression(QStringLiteral("\t\\d+\\.\\dms\n")), QStringLiteral("\tT\n"));
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, err);
    QCOMPARE(r.code, code);
}

// Names and authors read as the game reads them (every byte of code page 1251), with the
// characters that would break a line made spaces.
void TestTool::namesAsTheGameShowsThem() {
    std::vector<TCrossRecord> recs;
    TCrossRecord rec = record(QString(), QString(), 1, {"#"});
    // Seven bytes, among them a tab, a line feed and two other control characters. Each of the
    // four becomes a space, so the name reads "a b c" with two spaces after it and the fields of
    // the line stay in place.
    std::memcpy(rec.Name, "a\tb\nc\x01\x7f", 7);
    std::memcpy(rec.Author, "%1 %2", 5);
    recs.push_back(rec);
    // Four records cover the bytes 0x80 to 0xFF: 20 in the name and the next 20 in the author. The
    // last starts at 0xF8 and is filled up with 0xFF once the range is used up. The fields are
    // full, so no zero byte marks their end.
    for (int from = 0x80; from < 0x100; from += 40) {
        for (int i = 0; i < 20; ++i) {
            rec.Name[i] = char(std::min(from + i, 0xFF));
            rec.Author[i] = char(std::min(from + 20 + i, 0xFF));
        }
        recs.push_back(rec);
    }
    writeFile(path("names.mzc"), bytesOf(recs));
    const Run r = tool({"info", path("names.mzc")});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(recs.size()));
    QCOMPARE(lines[0], QStringLiteral("0\ta b c  \t%1 %2\t1\t1x1\tbw"));
    // The expected text is what RecordText makes of the same bytes. The tool reads names without
    // Qt, so this holds its conversion to the game's for every byte in the range.
    for (size_t i = 1; i < recs.size(); ++i)
        QCOMPARE(lines[int(i)], QStringLiteral("%1\t%2\t%3\t1\t1x1\tbw")
                                    .arg(i)
                                    .arg(RecordText(recs[i].Name), RecordText(recs[i].Author)));
}

// A collection the user may not read: the system's reason, as the game gives it.
void TestTool::unreadableCollection() {
    // Permissions do not keep root from reading, so the refusal could not be brought about.
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    writeFile(path("locked.mzc"), bytesOf({Cat}));
    QVERIFY(QFile::setPermissions(path("locked.mzc"), QFileDevice::WriteOwner));
    for (const QStringList &args :
         {QStringList{"info", "locked.mzc"}, QStringList{"check", "locked.mzc", "0"}}) {
        const Run r = tool(args, tmp.path());
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err,
                 QStringLiteral("Не удается открыть файл \"locked.mzc\": Permission denied\n"));
    }
}

// info and check start as a plain program does: the tool itself names no Qt library (the
// other commands run in mozaika-convert and mozaika-render).
void TestTool::toolLoadsNoQt() {
    const QByteArray exe = readFile(qEnvironmentVariable("MOZAIKA_BIN_DIR") + "/mozaika-tool");
    // The literal is split because E is a hexadecimal digit: in one piece the escape would swallow
    // it.
    QVERIFY(exe.startsWith("\x7F"
                           "ELF"));
    // A program that is linked to a shared library has the library's name in it as plain text, so
    // a search of the bytes is enough.
    QVERIFY(!exe.contains("libQt6"));
    // The control: the same kind of search does find Qt in the program that uses it, so the
    // absence above means something.
    const QByteArray half = readFile(qEnvironmentVariable("MOZAIKA_BIN_DIR") + "/mozaika-convert");
    QVERIFY(half.contains("libQt6Core"));
}

// Without its Qt half beside it or in libexec/mozaika, the tool says what it could not start;
// info and check still work.
void TestTool::missingHelper() {
    const QString dir = path("alone/bin");
    QVERIFY(QDir().mkpath(dir));
    // QFile::copy does not overwrite, so a copy from before would make it fail. The copy keeps the
    // permissions and can therefore be run.
    QFile::remove(dir + "/mozaika-tool");
    QVERIFY(QFile::copy(qEnvironmentVariable("MOZAIKA_BIN_DIR") + "/mozaika-tool",
                        dir + "/mozaika-tool"));
    Run r = tool({"export-non", path("c.mzc"), "0"}, QString(), dir + "/mozaika-tool");
    QCOMPARE(r.code, 2);
    // The tool names the last place it looked, libexec/mozaika next to its own bin folder. The
    // canonical path is expected because the temporary folder may itself be reached through a
    // link.
    QCOMPARE(r.err, QStringLiteral("Не удалось запустить \"%1\".\n")
                        .arg(QFileInfo(path("alone")).canonicalFilePath() +
                             "/libexec/mozaika/mozaika-convert"));
    r = tool({"render", path("c.mzc"), "0"}, QString(), dir + "/mozaika-tool");
    QVERIFY2(r.err.contains("/libexec/mozaika/mozaika-render"), qPrintable(r.err));
    // This command needs no second program, so it works from the lonely copy.
    r = tool({"check", path("c.mzc"), "0"}, QString(), dir + "/mozaika-tool");
    QCOMPARE(r.code, 0);
}

// The one reading loop of the format over any source of bytes: where a read fails, how far
// it reads, what it refuses.
void TestTool::recordsReader_data() {
    QTest::addColumn<int>("records");    // sound records in the source
    QTest::addColumn<qint64>("failAt");  // byte where reading fails, -1 never
    QTest::addColumn<bool>("sizeKnown"); // the source tells its size
    QTest::addColumn<int>("upTo");       // records wanted, -1 all
    QTest::addColumn<int>("failure");    // TReadFailure
    QTest::addColumn<int>("read");       // records in the result
    QTest::addColumn<int>("failedRecord");
    const int rec = int(sizeof(TCrossRecord));
    const int none = int(TReadFailure::None), readError = int(TReadFailure::ReadError),
              tooBig = int(TReadFailure::TooBig);
    QTest::newRow("all") << 3 << qint64(-1) << true << -1 << none << 3 << 0;
    QTest::newRow("up to the second") << 3 << qint64(-1) << true << 2 << none << 2 << 0;
    QTest::newRow("up to past the end") << 3 << qint64(-1) << true << 5 << none << 3 << 0;
    // Reading breaks off ten bytes into the second record. The first is kept, and the failed one
    // is numbered from 1, hence 2; 0 in that column means that no record failed.
    QTest::newRow("fails in the second")
        << 3 << qint64(rec + 10) << true << -1 << readError << 1 << 2;
    QTest::newRow("fails at the third")
        << 3 << qint64(2 * rec) << false << -1 << readError << 2 << 3;
    // The same fault as in the row before, but only two records are wanted, so the reader must
    // stop without touching the third.
    QTest::newRow("fails after what is wanted")
        << 3 << qint64(2 * rec) << true << 2 << none << 2 << 0;
    QTest::newRow("too many, size told")
        << MaxCollectionRecords + 1 << qint64(-1) << true << -1 << tooBig << 0 << 0;
    // Without a size the excess shows only while reading. The result must still be empty, as if
    // the size had been known from the start.
    QTest::newRow("too many, size not told")
        << MaxCollectionRecords + 1 << qint64(-1) << false << -1 << tooBig << 0 << 0;
    // Exactly the limit is allowed; the row before has just one record more.
    QTest::newRow("the most") << MaxCollectionRecords << qint64(-1) << false << -1 << none
                              << MaxCollectionRecords << 0;
}

void TestTool::recordsReader() {
    QFETCH(int, records);
    QFETCH(qint64, failAt);
    QFETCH(bool, sizeKnown);
    QFETCH(int, upTo);
    QFETCH(int, failure);
    QFETCH(int, read);
    QFETCH(int, failedRecord);
    const int64_t size = int64_t(records) * int64_t(sizeof(TCrossRecord));
    int64_t at = 0;
    int calls = 0;
    std::vector<TCrossRecord> out;
    // The source given to the reader: it fills up to n bytes and returns how many it gave, 0 at
    // the end and -1 for a failure. The bytes are made up on the way, so even ten thousand records
    // need no file.
    const TRecordsRead r = ReadRecords(
        [&](char *data, int64_t n) -> int64_t {
            ++calls;
            // A request that would cross the failing byte fails as a whole. The row that breaks in
            // the second record thus expects one record only because the reader does not ask for
            // the first and second together.
            if (failAt >= 0 && at + n > failAt)
                return -1;
            n = std::min(n, size - at);
            // Record k holds its number in its level's place: the order is kept.
            for (int64_t i = 0; i < n; ++i) {
                const int64_t byte = (at + i) % int64_t(sizeof(TCrossRecord));
                // Width and height of 1 make each record sound, and all other bytes are zero. The
                // levels go 1, 2, 3, 4, 5 and then 1 again, which is what the loop over the result
                // checks.
                data[i] = byte == offsetof(TCrossRecord, Level) ? char(1 + (at + i) / 10044 % 5)
                          : byte == offsetof(TCrossRecord, Width) ||
                                  byte == offsetof(TCrossRecord, Height)
                              ? char(1)
                              : char(0);
            }
            at += n;
            return n;
        },
        sizeKnown ? size : -1, out, upTo < 0 ? AllRecords : size_t(upTo));
    QCOMPARE(int(r.Failure), failure);
    QCOMPARE(int(out.size()), read);
    QCOMPARE(r.FailedRecord, failedRecord);
    QCOMPARE(r.Skipped, 0);
    for (size_t i = 0; i < out.size(); ++i)
        QCOMPARE(int(out[i].Level), int(1 + i % 5));
    if (failure == int(TReadFailure::TooBig) && sizeKnown)
        QCOMPARE(calls, 0); // refused before anything is read
}

// The Qt-free reader and the game's ReadCollection: the same records, the same messages.
void TestTool::readersAgree() {
    for (const char *name :
         {"c.mzc", "nothing.mzc", "folder", "fifo", "bighead.mzc", "empty.mzc", "piece.mzc"}) {
        std::vector<TCrossRecord> plain, qt;
        // Each reader has its own vector, so both start empty and what one leaves behind cannot
        // hide a difference in the other.
        const TCollectionFileRead a = ReadCollectionFile(path(name).toStdString(), plain);
        const LoadResult b = ReadCollection(path(name), qt);
        QCOMPARE(a.Skipped, b.skipped);
        // A missing collection is no error to the game: it starts with none.
        QCOMPARE(a.Missing ? QString() : QString::fromStdString(a.Error), b.error);
        // The plain reader does give an error for a missing file while the game's does not, so
        // that case is taken out on the right: there both sides come to false. For the other files
        // either both report an error or neither does.
        QCOMPARE(a.Error.empty(), b.error.isEmpty() && !a.Missing);
        QCOMPARE(bytesOf(plain), bytesOf(qt));
    }
}

void TestTool::render() {
    // A saved game on the colour puzzle: one mark of each kind and a struck-out clue.
    auto game = std::make_unique<TGameRecord>();
    game->Cross = Flag;
    // Cells and struck clues count from 0 in the saved game but from 1 in the session: Cells[2][0]
    // here is Mark(3, 1) below, and RowStruck[1][0] is SetRowStruck(2, 1). For a struck clue the
    // clue comes first and the row second.
    game->Cells[0][0] = 1;
    game->Cells[2][0] = CodeCross;
    game->Cells[1][2] = CodeQuestion;
    game->Cells[2][2] = 250;   // not a cell code: shown empty
    game->RowStruck[1][0] = 1; // the second clue of row 1 ("1c")
    game->Seconds = 42;
    QVERIFY(WriteGameRecord(*game, path("g.mzs")).isEmpty());

    // Both formats keep every pixel, so the images can be compared for equality.
    for (const QString &ext : {QStringLiteral("png"), QStringLiteral("bmp")}) {
        const QString out = path("board." + ext);
        Run r = tool({"render", path("c.mzc"), "1", "--size", "640x480", "--game", path("g.mzs"),
                      "-o", out});
        QCOMPARE(r.code, 0);
        QImage img(out);
        QVERIFY(!img.isNull());
        auto pole = mainBoard(Flag, 640, 480);
        // Clues first and then the layout that depends on them. Without these calls the board
        // could not yet tell its width and height.
        pole->CalcDigits();
        pole->CalcLayout();
        // The image has the size of the board that fits into 640x480, not necessarily those
        // numbers themselves.
        QCOMPARE(img.size(), QSize(pole->BoardWidth(), pole->BoardHeight()));
        // The same picture as the board's own snapshot with the game's marks.
        pole->Session().Mark(1, 1, 1);
        pole->Session().Mark(3, 1, CodeCross);
        pole->Session().Mark(2, 3, CodeQuestion);
        pole->Session().SetRowStruck(2, 1, true);
        // Images in different pixel formats do not compare equal, and a file may load in another
        // format than the snapshot has, hence the conversion. The value 250 got no mark above, so
        // this also shows that it was drawn as an empty cell.
        QCOMPARE(img.convertToFormat(QImage::Format_RGB32), pole->Snapshot());
        // Without the game the marks are gone.
        r = tool({"render", path("c.mzc"), "1", "--size", "640x480", "-o", out});
        QCOMPARE(r.code, 0);
        QCOMPARE(QImage(out).convertToFormat(QImage::Format_RGB32),
                 mainBoard(Flag, 640, 480)->Snapshot());
        // Solved: every cell of the picture marked with its colour.
        r = tool({"render", path("c.mzc"), "1", "--size", "640x480", "--solved", "-o", out});
        QCOMPARE(r.code, 0);
        auto solved = mainBoard(Flag, 640, 480);
        solved->CalcDigits();
        for (int x = 0; x < Flag.Width; ++x)
            for (int y = 0; y < Flag.Height; ++y)
                if (Flag.Picture[x][y] != 0)
                    solved->Session().Mark(x + 1, y + 1, Flag.Picture[x][y]);
        QCOMPARE(QImage(out).convertToFormat(QImage::Format_RGB32), solved->Snapshot());
        QVERIFY(QImage(out) != mainBoard(Flag, 640, 480)->Snapshot());
    }
    // The solution and a saved game are two different sets of marks for one board, so asking for
    // both is refused and nothing is written.
    const Run both = tool({"render", path("c.mzc"), "1", "--size", "640x480", "--solved", "--game",
                           path("g.mzs"), "-o", path("both.png")});
    QCOMPARE(both.code, 2);
    QVERIFY(!QFileInfo::exists(path("both.png")));
    // These letters open every BMP file. They show that the extension chose the format and that it
    // is not a PNG under another name, which would load just as well.
    QCOMPARE(readFile(path("board.bmp")).left(2), QByteArray("BM"));
}

// An output that exists and is not a regular file (a pipe, a device node, a link to one)
// is refused, and stays what it was.
void TestTool::specialOutputsAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    for (const char *k : {"fifo", "device node", "link to device node"})
        for (const char *c : {"import-non", "build-collection", "render"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(c, k)))
                << QString(k) << QString(c);
}

void TestTool::specialOutputsAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, command);
    const QString out = path("special-out");
    const QString node = path("special-node");
    // The names are the same for all nine rows, so anything left by a row that stopped early is
    // cleared first.
    QFile::remove(out);
    QFile::remove(node);
    const QByteArray o = QFile::encodeName(out), n = QFile::encodeName(node);
    if (kind == "fifo") {
        QVERIFY(::mkfifo(o.constData(), 0600) == 0);
    } else {
        // Making a device node needs rights that an ordinary user does not have, and then the row
        // is skipped. The node is made under its own name and next either moved to the output's
        // place or linked from there.
        if (::mknod(n.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("device nodes cannot be made here");
        if (kind == "device node")
            QVERIFY(::rename(n.constData(), o.constData()) == 0);
        else
            QVERIFY(::symlink(n.constData(), o.constData()) == 0);
    }
    writeFile(path("c1.mzc"), bytesOf({Cat}));
    QStringList args;
    if (command == "import-non")
        args = {"import-non", path("rt0.non"), "-o", out};
    else if (command == "build-collection")
        args = {"build-collection", path("src-ok"), "-o", out};
    else
        args = {"render", path("c1.mzc"), "0", "--size", "300x300", "-o", out + ".png"};
    // The output of render must end in .png, so the special file is moved to that name before the
    // command runs.
    if (command == "render") { // the format comes from the extension
        QVERIFY(::rename(o.constData(), (o + ".png").constData()) == 0);
    }
    const QString target = command == "render" ? out + ".png" : out;
    const Run r = tool(args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(QStringLiteral("не обычный файл")), qPrintable(r.err));
    struct stat st = {};
    // lstat looks at the link itself. A link replaced by a regular file would be noticed here,
    // where stat would only follow it.
    QVERIFY(::lstat(QFile::encodeName(target).constData(), &st) == 0);
    if (kind == "fifo")
        QVERIFY(S_ISFIFO(st.st_mode));
    else if (kind == "device node")
        QVERIFY(S_ISCHR(st.st_mode));
    else
        QVERIFY(S_ISLNK(st.st_mode) && ::stat(n.constData(), &st) == 0 && S_ISCHR(st.st_mode));
    QFile::remove(target);
    QFile::remove(node);
}

// A collection far larger than any real one is refused by its size, with a message, not by
// running out of memory.
void TestTool::hugeCollectionIsRefused() {
    const QString c = path("huge.mzc");
    {
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 200 GB by its length. The shift is done in 64 bits because the result does not fit into
        // an int.
        QVERIFY(f.resize(200LL << 30)); // sparse: takes no disk space
    }
    const Run r = tool({"info", c});
    // Removed before the checks, so that a failure does not leave the huge file in the folder.
    QFile::remove(c);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(QString::number(MaxCollectionRecords)), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

// A puzzle that keeps the solver busy does not keep the command: Ctrl+C ends it at once, and
// no output is left half made.
void TestTool::longCheckIsInterrupted_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("check") << "check";
    QTest::newRow("import-non") << "import-non";
}

void TestTool::longCheckIsInterrupted() {
    QFETCH(QString, command);
    TCrossRecord blocks{};
    SetRecordText(blocks.Name, QStringLiteral("Блоки"));
    blocks.Level = 1;
    blocks.Width = blocks.Height = 100;
    // A chessboard of 2x2 blocks. Each line has 25 runs of two cells, the most that is allowed,
    // and all look alike, so the lines give the solver little to hold on to.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y)
            blocks.Picture[x][y] = uint8_t((x / 2 + y / 2) % 2);
    writeFile(path("blocks.mzc"), bytesOf({blocks}));
    static TPalette palette;
    std::copy(std::begin(CellColors), std::end(CellColors), palette);
    writeFile(path("blocks.non"), RecordToNon(blocks, palette).toUtf8());
    const QString out = path("blocks-out.mzc");
    // The process is run here and not through tool(), since a signal has to reach it while it
    // works.
    QProcess p;
    p.start(qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika-tool"),
            command == "check" ? QStringList{"check", path("blocks.mzc")}
                               : QStringList{"import-non", path("blocks.non"), "-o", out});
    QVERIFY(p.waitForStarted());
    // Time to get through reading and into the solver. If the command has ended by then there is
    // nothing to interrupt, and the row is skipped, not failed.
    QTest::qWait(500);
    if (p.state() == QProcess::NotRunning)
        QSKIP("the solver decided this puzzle before the interrupt");
    ::kill(pid_t(p.processId()), SIGINT);
    QVERIFY2(p.waitForFinished(5000), "Ctrl+C did not end the command");
    // QProcess reports a program ended by a signal as a crash. This is what is wanted: the signal
    // itself ends the command and is not turned into an exit code.
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFileInfo::exists(out));
    // Not only the output but any file whose name starts like it, such as a temporary one made
    // beside it.
    QCOMPARE(QDir(tmp.path()).entryList({"blocks-out*"}, QDir::Files), QStringList());
}

// The output without the check's times, which differ from run to run.
QString withoutTimes(const QString &out) {
    // With the multiline option the end mark matches at each line and not only at the end of the
    // text. Only check prints such a field, so the output of grade passes through unchanged.
    static const QRegularExpression time(QStringLiteral("\t\\d+\\.\\dms$"),
                                         QRegularExpression::MultilineOption);
    return QString(out).remove(time);
}

// check, grade and build-collection on many threads say and write exactly what they do on one,
// in the same order, a refusal included.
void TestTool::allCoresSameAsOne() {
    std::mt19937 rng(25);
    std::vector<TCrossRecord> recs{Cat, Flag};
    const QString src = path("src-many");
    for (int i = 0; i < 24; ++i) {
        // Widths of 3 to 9 and heights of 4 to 8, so the puzzles differ in size and need not be
        // finished in the order in which they were started.
        const int w = 3 + i % 7, h = 4 + i % 5;
        QString text = QStringLiteral("name: Номер %1\n\n").arg(i);
        TCrossRecord rec{};
        SetRecordText(rec.Name, QStringLiteral("Номер %1").arg(i));
        rec.Level = 1;
        rec.Width = uint8_t(w);
        rec.Height = uint8_t(h);
        // Each picture goes both into a record and into a source text, so check and grade work on
        // the same puzzles. The loop's step ends the text row.
        for (int y = 0; y < h; ++y, text += u'\n')
            for (int x = 0; x < w; ++x) {
                rec.Picture[x][y] = uint8_t(rng() % 3 == 0);
                text += rec.Picture[x][y] ? u'#' : u'.';
            }
        recs.push_back(rec);
        // Two digits with a leading zero, so that the path order is the order of the numbers.
        writeFile(src + QStringLiteral("/%1.txt").arg(i, 2, 10, QChar(u'0')), text.toUtf8());
    }
    writeFile(path("many.mzc"), bytesOf(recs));
    for (const QStringList &args :
         {QStringList{"check", path("many.mzc")},
          QStringList{"check", path("many.mzc"), "--clues-only"}, QStringList{"grade", src}}) {
        const Run one = tool(args + QStringList{"--jobs", "1"});
        const Run many = tool(args + QStringList{"--jobs", "5"});
        // Twenty-four random puzzles, and for check the two fixed ones before them. The count
        // makes sure that output is being compared and not two equal failures.
        QCOMPARE(one.out.count(u'\n'), args[0] == "grade" ? 24 : 26);
        // The code itself is not fixed, since some of the random pictures may have several
        // solutions; it only has to be the same.
        QCOMPARE(many.code, one.code);
        QCOMPARE(withoutTimes(many.out), withoutTimes(one.out));
        QCOMPARE(many.err, one.err);
    }
    // Unique ones only, so that the collection is built.
    const Run graded = tool({"grade", src});
    // The first field of a line from grade is the source's path. Every source that is not unique
    // is deleted, as one of them would make build-collection refuse the folder.
    for (const QString &line : graded.out.split(u'\n', Qt::SkipEmptyParts))
        if (!line.contains(QStringLiteral("\tunique\t")))
            QVERIFY(QFile::remove(line.section(u'\t', 0, 0)));
    QVERIFY(tool({"build-collection", src, "-o", path("one.mzc"), "--jobs", "1"}).code == 0);
    QVERIFY(tool({"build-collection", src, "-o", path("many-out.mzc"), "--jobs", "6"}).code == 0);
    // More than four records must be left, or the comparison of one thread with six would say
    // little.
    QVERIFY(readFile(path("one.mzc")).size() > 4 * qsizetype(sizeof(TCrossRecord)));
    QCOMPARE(readFile(path("many-out.mzc")), readFile(path("one.mzc")));
    // Two refusals: the first in path order is the one named.
    writeFile(src + "/05a.txt", "name: Диагональ\n\n#.\n.#\n");
    // Uneven rows show as soon as this file is read, while the fault of 05a.txt shows only once it
    // is solved. The earlier path must be the one named even if the other refusal is known first.
    writeFile(src + "/20a.txt", "name: Икс\n\n##\n#\n");
    const Run one = tool({"build-collection", src, "-o", path("no.mzc"), "--jobs", "1"});
    const Run many = tool({"build-collection", src, "-o", path("no.mzc"), "--jobs", "6"});
    QCOMPARE(one.code, 2);
    QVERIFY2(one.err.contains("05a.txt"), qPrintable(one.err));
    QCOMPARE(many.code, one.code);
    QCOMPARE(many.err, one.err);
    QVERIFY(!QFileInfo::exists(path("no.mzc")));
}

void TestTool::jobsOption_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    const QString c = path("c.mzc");
    // The whole message, with a place for the value as the user typed it.
    const QString bad = QStringLiteral("Неверное значение числа потоков: \"%1\".\n");
    QTest::newRow("check, no number")
        << QStringList{"check", c, "--jobs"} << QStringLiteral("После --jobs нужно значение.\n");
    QTest::newRow("check, zero") << QStringList{"check", c, "--jobs", "0"} << bad.arg("0");
    QTest::newRow("check, word") << QStringList{"check", c, "--jobs", "all"} << bad.arg("all");
    QTest::newRow("grade, negative")
        << QStringList{"grade", path("src-ok"), "--jobs", "-2"} << bad.arg("-2");
    QTest::newRow("build, no number")
        << QStringList{"build-collection", path("src-ok"), "-o", path("x.mzc"), "--jobs"}
        << QStringLiteral("После --jobs нужно значение.\n");
}

void TestTool::jobsOption() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const Run r = tool(args);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    // An exact comparison. A normal run of check on c.mzc also notes its damaged record and
    // trailing bytes; their absence here shows that the option is judged before the collection is
    // read.
    QCOMPARE(r.err, error);
}

// Output that the disk does not take fails the command with a message, in both halves of the
// tool; a backup "export-xml ... > file.xml" is not left silently empty.
void TestTool::lostOutputFails_data() {
    QTest::addColumn<QStringList>("args");
    // Made in the data function, which runs before the rows, as the grade row needs a source that
    // is itself in order.
    writeFile(path("full/1.txt"), "name: Кот\n\n#.#\n.##\n");
    QTest::newRow("info") << QStringList{"info", path("c.mzc")};
    QTest::newRow("check") << QStringList{"check", path("c.mzc")};
    QTest::newRow("check one") << QStringList{"check", path("c.mzc"), "0"};
    QTest::newRow("export-non") << QStringList{"export-non", path("c.mzc"), "0"};
    QTest::newRow("export-xml") << QStringList{"export-xml", path("c.mzc")};
    QTest::newRow("grade") << QStringList{"grade", path("full")};
    QTest::newRow("help") << QStringList{"--help"};
}

void TestTool::lostOutputFails() {
    QFETCH(QStringList, args);
    // A Linux device that fails every write as if the disk were full.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full");
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika-tool"), args);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Exactly once, also for the commands that run in a second program, so the two do not both
    // report it. Other notes may stand beside it, as c.mzc causes some.
    QVERIFY2(err.count(QStringLiteral("Не удалось записать вывод команды")) == 1, qPrintable(err));
}

// More sources than a collection may hold: refused before anything is solved or written, as
// info would refuse the file.
void TestTool::buildOfTooManyIsRefused() {
    const QString dir = path("many");
    QVERIFY(QDir().mkpath(dir));
    // The loop includes the limit itself, so there is one source too many. All have the same name,
    // which alone would be refused; the message expected below shows that the number is checked
    // first.
    for (int i = 0; i <= MaxCollectionRecords; ++i) {
        QFile f(dir + QStringLiteral("/%1.txt").arg(i, 5, 10, QLatin1Char('0')));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("name: X\n\n#\n");
    }
    const Run r = tool({"build-collection", dir, "-o", path("too-many.mzc")});
    QCOMPARE(r.code, 2);
    // The text that a reader gives for a file over the limit, filled with the path of the output
    // that would have been made and with the limit.
    const QString said =
        QString::fromStdString(FillText(ReadTexts::TooBig, {path("too-many.mzc").toStdString(),
                                                            std::to_string(MaxCollectionRecords)}));
    QCOMPARE(r.err.trimmed(), said);
    QVERIFY(!QFileInfo::exists(path("too-many.mzc")));
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included after it.
QTEST_MAIN(TestTool)
#include "test_tool.moc"
