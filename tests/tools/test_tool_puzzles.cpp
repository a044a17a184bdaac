// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool's puzzle makers as a user runs them: generate, import-image, import-xml and
// export-xml, on files made here.

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Generator.h"
#include "Grade.h"
#include "Solver.h"
#include "Ulodfile.h"

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

Run tool(const QStringList &args) {
    QProcess p;
    p.start(qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika-tool"), args);
    Run r;
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

std::vector<TCrossRecord> records(const QString &path) {
    std::vector<TCrossRecord> recs;
    const LoadResult r = ReadCollection(path, recs);
    return r.error.isEmpty() && r.skipped == 0 ? recs : std::vector<TCrossRecord>{};
}

} // namespace

class TestToolPuzzles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(tmp.isValid()); }

    // A seed that cannot be made is passed over for the next, said on stderr, and every puzzle
    // made is written; each one is the puzzle its own seed gives alone.
    void generateReplacesAFailedSeed() {
        const QStringList base{"generate", "--size", "20x20", "--grade", "3", "--seed"};
        const Run r = tool(base + QStringList{"7", "--count", "2", "-o", path("skip.mzc")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.startsWith(QStringLiteral("Номер 7: ")), qPrintable(r.err));
        const QStringList lines = r.out.trimmed().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(QStringLiteral("8\t")));
        QVERIFY(lines[1].startsWith(QStringLiteral("9\t")));
        QCOMPARE(records(path("skip.mzc")).size(), size_t(2));
        QCOMPARE(tool(base + QStringList{"9", "-o", path("nine.mzc")}).code, 0);
        QCOMPARE(readFile(path("nine.mzc")), readFile(path("skip.mzc")).mid(sizeof(TCrossRecord)));
    }

    // An impossible grade is refused before any work, naming the possible ones; a family is
    // asked by name, and the daily puzzle depends on the date alone.
    void generateOptions() {
        const Run refused =
            tool({"generate", "--size", "40x40", "--grade", "1", "-o", path("no.mzc")});
        QCOMPARE(refused.code, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("возможная сложность: 2, 3, 4")),
                 qPrintable(refused.err));
        QVERIFY(!QFile::exists(path("no.mzc")));
        const Run list = tool({"generate", "--list-motifs"});
        QCOMPARE(list.code, 0);
        QVERIFY(list.out.contains(QStringLiteral("животное\tanimal")));
        QCOMPARE(
            tool({"generate", "--size", "12x12", "--motif", "дракон", "-o", path("d.mzc")}).code,
            2);
        const Run sign = tool({"generate", "--size", "12x12", "--grade", "1", "--motif", "sign",
                               "--seed", "4", "-o", path("sign.mzc")});
        QCOMPARE(sign.code, 0);
        QVERIFY2(sign.out.contains(QStringLiteral("Буква ")) ||
                     sign.out.contains(QStringLiteral("Цифра ")),
                 qPrintable(sign.out));
        const QStringList day{"generate", "--daily", "2027-01-04", "-o"};
        QCOMPARE(tool(day + QStringList{path("day1.mzc")}).code, 0);
        QCOMPARE(tool(day + QStringList{path("day2.mzc")}).code, 0);
        QCOMPARE(readFile(path("day1.mzc")), readFile(path("day2.mzc")));
        const auto recs = records(path("day1.mzc"));
        QCOMPARE(recs.size(), size_t(1));
        QVERIFY(RecordText(recs[0].Name).endsWith(QStringLiteral(" 04.01.2027")));
        QCOMPARE(int(recs[0].Width), 10); // a Monday: the smallest of the week
        QCOMPARE(tool({"generate", "--daily", "2027-13-01", "-o", path("bad.mzc")}).code, 2);
    }

    // Several puzzles from consecutive seeds, each unique at the grade asked, one line each;
    // the same command again writes the same bytes.
    void generate() {
        const QStringList args{"generate", "--size", "12x10", "--colours", "3", "--grade",
                               "2",        "--seed", "41",    "--count",   "3", "-o"};
        const Run r = tool(args + QStringList{path("gen.mzc")});
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.trimmed().split(u'\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("41\tМашина 12x10 #41\tcolour(3)\tunique\t2")),
                 qPrintable(lines[0]));
        QVERIFY(lines[2].startsWith(QStringLiteral("43\t")));
        const auto recs = records(path("gen.mzc"));
        QCOMPARE(recs.size(), size_t(3));
        for (const TCrossRecord &rec : recs) {
            const TPuzzleClues clues = CluesOfRecord(rec);
            const TSolveResult s = SolvePuzzle(clues);
            QCOMPARE(s.Verdict, TSolveVerdict::Unique);
            QCOMPARE(PuzzleGrade(clues, s), 2);
            QCOMPARE(int(rec.Level), LevelOfSize(12, 10));
        }
        QCOMPARE(tool(args + QStringList{path("gen2.mzc")}).code, 0);
        QCOMPARE(readFile(path("gen2.mzc")), readFile(path("gen.mzc")));
        // Black and white by default.
        QCOMPARE(tool({"generate", "--size", "10x10", "--grade", "1", "--seed", "5", "-o",
                       path("bw.mzc")})
                     .code,
                 0);
        QCOMPARE(CountColors(records(path("bw.mzc")).at(0)), 1);
    }

    void generateRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no size") << QStringList{"-o", "x.mzc"} << QStringLiteral("--size");
        QTest::newRow("no output") << QStringList{"--size", "10x10"} << QStringLiteral("-o");
        QTest::newRow("bad size") << QStringList{"--size", "10", "-o", "x.mzc"}
                                  << QStringLiteral("ШИРИНАxВЫСОТА");
        QTest::newRow("too small")
            << QStringList{"--size", "4x10", "-o", "x.mzc"} << QStringLiteral("от 5 до 100");
        QTest::newRow("18 colours")
            << QStringList{"--size", "50x50", "--colours", "18", "-o", "x.mzc"}
            << QStringLiteral("17");
        QTest::newRow("grade at size")
            << QStringList{"--size", "60x60", "--grade", "1", "-o", "x.mzc"}
            << QStringLiteral("не бывает сложности 1");
        QTest::newRow("seed") << QStringList{"--size", "10x10", "--seed", "-1", "-o", "x.mzc"}
                              << QStringLiteral("Неверный номер");
        QTest::newRow("seeds past the end")
            << QStringList{"--size", "10x10", "--seed", "999999999", "--count", "2", "-o", "x.mzc"}
            << QStringLiteral("999999999");
        QTest::newRow("unknown option")
            << QStringList{"--size", "10x10", "--fast", "1"} << QStringLiteral("--fast");
    }
    void generateRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        for (QString &a : args)
            if (a == QLatin1String("x.mzc"))
                a = path("x.mzc");
        const Run r = tool(QStringList{"generate"} + args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(path("x.mzc")));
    }

    // A picture drawn here: a black square on white comes out as that square, unique, and the
    // verdict is printed; a picture that is not unique is still written but says so.
    void importImage() {
        QImage img(80, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter(&img).fillRect(16, 16, 32, 48, Qt::black);
        QVERIFY(img.save(path("square.png")));
        Run r =
            tool({"import-image", path("square.png"), "-o", path("square.mzc"), "--size", "10x10"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.trimmed(), QStringLiteral("square\t10x10\tbw\tunique\t1"));
        auto recs = records(path("square.mzc"));
        QCOMPARE(recs.size(), size_t(1));
        int filled = 0;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) {
                const bool inside = x >= 2 && x < 6 && y >= 2 && y < 8;
                QCOMPARE(recs[0].Picture[x][y] != 0, inside);
                filled += recs[0].Picture[x][y] != 0;
            }
        QCOMPARE(filled, 24);

        // A checkerboard of 2x2 cells has two solutions (its two cells would be stray to the
        // clean-up).
        QImage chess(4, 4, QImage::Format_RGB32);
        chess.fill(Qt::white);
        chess.setPixel(1, 1, qRgb(0, 0, 0));
        chess.setPixel(2, 2, qRgb(0, 0, 0));
        QVERIFY(chess.save(path("chess.bmp")));
        r = tool({"import-image", path("chess.bmp"), "-o", path("chess.mzc"), "--size", "4x4",
                  "--cleanup", "0", "--name", QStringLiteral("Шахматы, длинное название")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains(QStringLiteral("multiple")), qPrintable(r.out));
        QVERIFY(r.err.contains(QStringLiteral("сокращено")));
        recs = records(path("chess.mzc"));
        QCOMPARE(recs.size(), size_t(1));
        QCOMPARE(RecordText(recs[0].Name), QStringLiteral("Шахматы, длинное наз"));
    }

    void importImageRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QStringList{"none.png", "-o", "x.mzc", "--size", "10x10"}
                                 << QStringLiteral("не найден");
        QTest::newRow("not a picture") << QStringList{"junk.png", "-o", "x.mzc", "--size", "10x10"}
                                       << QStringLiteral("Не удается прочитать");
        QTest::newRow("no size") << QStringList{"square.png", "-o", "x.mzc"}
                                 << QStringLiteral("--size");
        QTest::newRow("size") << QStringList{"square.png", "-o", "x.mzc", "--size", "101x10"}
                              << QStringLiteral("1..100");
        QTest::newRow("colours") << QStringList{"square.png", "-o",        "x.mzc", "--size",
                                                "10x10",      "--colours", "18"}
                                 << QStringLiteral("17");
        QTest::newRow("cleanup") << QStringList{"square.png", "-o",        "x.mzc", "--size",
                                                "10x10",      "--cleanup", "4"}
                                 << QStringLiteral("от 0 до 3");
        QTest::newRow("all background")
            << QStringList{"square.png", "-o", "x.mzc", "--size", "10x10", "--threshold", "0"}
            << QStringLiteral("порог");
        QTest::newRow("too many runs")
            << QStringList{"stripes.png", "-o", "x.mzc", "--size", "60x60"}
            << QStringLiteral("больше 25 чисел");
    }
    void importImageRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        writeFile(path("junk.png"), "this is not a picture");
        QImage stripes(60, 60, QImage::Format_RGB32);
        stripes.fill(Qt::white);
        for (int x = 0; x < 60; x += 2)
            for (int y = 0; y < 60; ++y)
                stripes.setPixel(x, y, qRgb(0, 0, 0));
        QVERIFY(stripes.save(path("stripes.png")));
        for (QString &a : args)
            if (a.contains(u'.'))
                a = path(a);
        const Run r = tool(QStringList{"import-image"} + args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(path("x.mzc")));
    }

    // A collection out to XML and back: every record the same but for its level, which the
    // format has no place for (the grade is taken again).
    void xmlRoundTrip() {
        QVERIFY(tool({"generate", "--size", "15x12", "--colours", "4", "--grade", "2", "--seed",
                      "3", "--count", "2", "-o", path("two.mzc")})
                    .code == 0);
        QVERIFY(tool({"generate", "--size", "20x20", "--grade", "3", "--seed", "9", "-o",
                      path("bw.mzc")})
                    .code == 0);
        auto recs = records(path("two.mzc"));
        recs.push_back(records(path("bw.mzc")).at(0));
        QByteArray all;
        for (const TCrossRecord &rec : recs)
            all.append(reinterpret_cast<const char *>(&rec), sizeof rec);
        writeFile(path("three.mzc"), all);
        Run r = tool({"export-xml", path("three.mzc")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("<?xml")));
        writeFile(path("three.xml"), r.out.toUtf8());
        r = tool({"import-xml", path("three.xml"), "-o", path("back.mzc")});
        QCOMPARE(r.code, 0);
        const auto back = records(path("back.mzc"));
        QCOMPARE(back.size(), recs.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            TCrossRecord want = recs[i];
            QCOMPARE(int(back[i].Level), SolvePuzzle(CluesOfRecord(want)).Grade);
            want.Level = back[i].Level;
            QVERIFY(std::memcmp(&want, &back[i], sizeof want) == 0);
        }
        // One record by its index; --level sets the level.
        r = tool({"export-xml", path("three.mzc"), "2"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.count(QStringLiteral("<puzzle ")), 1);
        writeFile(path("one.xml"), r.out.toUtf8());
        QCOMPARE(tool({"import-xml", path("one.xml"), "-o", path("one.mzc"), "--level", "5"}).code,
                 0);
        QCOMPARE(int(records(path("one.mzc")).at(0).Level), 5);
    }

    // The checks of import-non: refused with the file and the reason, nothing written.
    void importXmlRefused_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        auto puzzle = [](const QByteArray &body) {
            return "<puzzleset><puzzle><title>T</title>" + body + "</puzzle></puzzleset>";
        };
        QTest::newRow("two solutions") << puzzle("<solution><image>|X.|\n|.X|</image></solution>")
                                       << QStringLiteral("больше одного решения");
        QTest::newRow("no solution")
            << puzzle("<clues type=\"rows\"><line><count>2</count></line></clues>"
                      "<clues type=\"columns\"><line/><line/></clues>")
            << QStringLiteral("нет решения");
        QTest::newRow("picture against clues")
            << puzzle("<clues type=\"rows\"><line><count>1</count></line></clues>"
                      "<clues type=\"columns\"><line><count>1</count></line><line/></clues>"
                      "<solution><image>|.X|</image></solution>")
            << QStringLiteral("не сходится");
        QByteArray runs = "|";
        for (int i = 0; i < 26; ++i)
            runs += "X.";
        QTest::newRow("26 clues a line")
            << puzzle("<solution><image>" + runs + "|</image></solution>")
            << QStringLiteral("больше 25 чисел");
        QTest::newRow("hostile")
            << QByteArray(
                   "<!DOCTYPE x [<!ENTITY e SYSTEM \"http://example.invalid/\">]><puzzleset/>")
            << QStringLiteral("DOCTYPE");
    }
    void importXmlRefused() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        writeFile(path("bad.xml"), xml);
        const Run r = tool({"import-xml", path("bad.xml"), "-o", path("x.mzc")});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message) && r.err.contains(path("bad.xml")), qPrintable(r.err));
        QVERIFY(!QFile::exists(path("x.mzc")));
    }

    // Either import reads each file by its extension, the others as its own format: a .non and
    // an XML file in one collection, in the order given.
    void importReadsByExtension_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("import-non") << "import-non";
        QTest::newRow("import-xml") << "import-xml";
    }
    void importReadsByExtension() {
        QFETCH(QString, command);
        writeFile(path("a.non"), "title \"Нон\"\nwidth 2\nheight 1\nrows\n2\ncolumns\n1\n1\n");
        writeFile(path("b.XML"), "<puzzleset><puzzle><title>Иксэмэль</title><solution><image>"
                                 "|X.|\n|XX|</image></solution></puzzle></puzzleset>");
        const Run r = tool({command, path("a.non"), path("b.XML"), "-o", path("both.mzc")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const auto recs = records(path("both.mzc"));
        QCOMPARE(recs.size(), size_t(2));
        QCOMPARE(RecordText(recs[0].Name), QStringLiteral("Нон"));
        QCOMPARE(RecordText(recs[1].Name), QStringLiteral("Иксэмэль"));
        QCOMPARE(int(recs[1].Height), 2);
    }

    // Names longer than a record holds are cut to 20 bytes of code page 1251, and said so.
    void importXmlLongName() {
        writeFile(path("long.xml"),
                  QStringLiteral("<puzzleset><puzzle><title>Очень длинное название кроссворда"
                                 "</title><author>Кто-то с именем ☺</author><solution><image>"
                                 "|XX|\n|X.|</image></solution></puzzle></puzzleset>")
                      .toUtf8());
        const Run r = tool({"import-xml", path("long.xml"), "-o", path("long.mzc")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.err.contains(QStringLiteral("сокращено")));
        const TCrossRecord rec = records(path("long.mzc")).at(0);
        QCOMPARE(RecordText(rec.Name), QStringLiteral("Очень длинное назван"));
        QCOMPARE(RecordText(rec.Author), QStringLiteral("Кто-то с именем ?"));
    }

  private:
    QTemporaryDir tmp;
    QString path(const QString &name) const { return tmp.filePath(name); }
};

QTEST_MAIN(TestToolPuzzles)
#include "test_tool_puzzles.moc"
