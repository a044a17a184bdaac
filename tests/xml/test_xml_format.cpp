// SPDX-License-Identifier: GPL-3.0-or-later
// The XML puzzle format: our records written and read back unchanged, files in the shape the
// public collections write them, and hostile or broken files refused with a message.

#include <QtTest>

#include "CrossPole.h"
#include "XmlFormat.h"

namespace {

const TPalette &palette() {
    static TPalette p;
    std::copy(std::begin(CellColors), std::end(CellColors), std::begin(p));
    return p;
}

// Picture rows: '.' background, a letter the colour number (a = 1).
TCrossRecord record(const QString &name, const QString &author, const QStringList &rows) {
    TCrossRecord rec{};
    SetRecordText(rec.Name, name);
    SetRecordText(rec.Author, author);
    rec.Level = 2;
    rec.Width = uint8_t(rows[0].size());
    rec.Height = uint8_t(rows.size());
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            rec.Picture[x][y] = rows[y][x] == u'.' ? 0 : uint8_t(rows[y][x].unicode() - u'a' + 1);
    return rec;
}

std::vector<uint8_t> pictureOf(const TCrossRecord &rec) {
    std::vector<uint8_t> p;
    for (int y = 0; y < rec.Height; ++y)
        for (int x = 0; x < rec.Width; ++x)
            p.push_back(rec.Picture[x][y]);
    return p;
}

QByteArray wrap(const QByteArray &puzzleBody, const QByteArray &puzzleAttrs = {}) {
    return "<?xml version=\"1.0\"?>\n<puzzleset>\n<puzzle type=\"grid\"" + puzzleAttrs + ">\n" +
           puzzleBody + "\n</puzzle>\n</puzzleset>\n";
}

// A 3x2 black-and-white puzzle given by its clues.
const QByteArray SmallClues = "<clues type=\"columns\"><line><count>2</count></line><line/>"
                              "<line><count>1</count></line></clues>\n"
                              "<clues type=\"rows\"><line><count>1</count><count>1</count></line>"
                              "<line><count>1</count></line></clues>";

} // namespace

class TestXmlFormat : public QObject {
    Q_OBJECT
  private slots:
    // Written and read back: the same size, picture (in the same colour numbers), name and
    // author, several puzzles in one set.
    void roundTrip() {
        const std::vector<TCrossRecord> recs{
            record(QStringLiteral("Кот & <пёс>"), QStringLiteral("Автор \"1\""),
                   {"a..a", ".aa.", "a..a"}),
            record(QStringLiteral("Цвета"), QString(), {"bbc..", "b.cdd", "..cq."}),
            record(QStringLiteral("Пусто"), QStringLiteral("x"), {"...", "..."}),
            record(QStringLiteral("Один цвет"), QString(), {"e.e", "eee"}),
        };
        const QByteArray xml = RecordsToXml(recs, palette());
        std::vector<TNonPuzzle> back;
        QCOMPARE(ParseXmlPuzzles(xml, palette(), back), QString());
        QCOMPARE(back.size(), recs.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            const TCrossRecord &r = recs[i];
            QCOMPARE(back[i].Title, RecordText(r.Name));
            QCOMPARE(back[i].Author, RecordText(r.Author));
            TPuzzleClues want = CluesOfRecord(r);
            QCOMPARE(back[i].Clues.Width, want.Width);
            QCOMPARE(back[i].Clues.Height, want.Height);
            if (i == 3) {
                // One colour is black and white: colour 1 wherever the record had colour 5.
                QCOMPARE(back[i].Clues.Colored, false);
                for (uint8_t v : back[i].Goal)
                    QVERIFY(v <= 1);
                continue;
            }
            if (i == 2) // nothing drawn: no colour at all, black and white either way
                want.Colored = false;
            QCOMPARE(back[i].Clues, want);
            QCOMPARE(back[i].Goal, pictureOf(r));
        }
    }

    // As the public collections write it: a document type reference (never fetched), colours
    // in three hex digits, a default colour, a picture with a saved position after it.
    void publicShape() {
        const QByteArray xml =
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE pbn SYSTEM \"http://example.invalid/pbn-0.3.dtd\">\n"
            "<puzzleset><source>somewhere</source>\n"
            "<puzzle type=\"grid\" defaultcolor=\"blue\">\n"
            "<title>Two &amp; one</title><author>Someone</author><id>#7</id>\n"
            "<description>ignored <b>text</b>" +
            QByteArray(100000, 'z') +
            "</description>\n"
            "<color name=\"white\" char=\".\">fff</color>\n"
            "<color name=\"blue\" char=\"B\">#0000FF</color>\n"
            "<color name=\"red\" char=\"r\">F00</color>\n"
            "<clues type=\"rows\"><line><count>2</count><count color=\"red\">1</count></line>"
            "<line><count color=\"red\">1</count></line></clues>\n"
            "<clues type=\"columns\"><line><count>1</count></line><line><count>1</count></line>"
            "<line><count color=\"red\">2</count></line></clues>\n"
            "<solution type=\"goal\"><image>\n|BBr|\n|..r|\n</image></solution>\n"
            "<solution type=\"saved\"><image>\n|...|\n|...|\n</image></solution>\n"
            "</puzzle></puzzleset>\n";
        std::vector<TNonPuzzle> out;
        QCOMPARE(ParseXmlPuzzles(xml, palette(), out), QString());
        QCOMPARE(out.size(), size_t(1));
        const TNonPuzzle &p = out[0];
        QCOMPARE(p.Title, QStringLiteral("Two & one"));
        QVERIFY(p.Clues.Colored);
        // Blue and red are the game's own colours 5 and 2 ($00BBGGRR FF0000 and 0000FF).
        const std::vector<uint8_t> goal{5, 5, 2, 0, 0, 2};
        QCOMPARE(p.Goal, goal);
        QCOMPARE(p.Clues.Rows[0], (TClueLine{{2, 5}, {1, 2}}));
        QCOMPARE(p.Clues.Columns[2], (TClueLine{{2, 2}}));
    }

    // Two colours nearest to one game colour each get a colour of their own; a puzzle given
    // only by its picture gets the picture's clues.
    void coloursStayApart() {
        const QByteArray xml = wrap("<color name=\"white\" char=\".\">ffffff</color>"
                                    "<color name=\"r1\" char=\"a\">ff0000</color>"
                                    "<color name=\"r2\" char=\"b\">fe0101</color>"
                                    "<solution><image>|ab.|\n|ba.|</image></solution>");
        std::vector<TNonPuzzle> out;
        QCOMPARE(ParseXmlPuzzles(xml, palette(), out), QString());
        QCOMPARE(out[0].Clues.Width, 3);
        QVERIFY(out[0].Goal[0] != out[0].Goal[1]);
        QCOMPARE(out[0].Goal[0], uint8_t(2)); // the exact red
        QCOMPARE(out[0].Clues.Rows[0].size(), size_t(2));
        QVERIFY(out[0].Clues.Columns[2].empty());
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");
        const QByteArray entity = "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY e SYSTEM "
                                  "\"file:///etc/passwd\">]>\n<puzzleset><puzzle><title>&e;</title>"
                                  "</puzzle></puzzleset>";
        QTest::newRow("external entity") << entity << QStringLiteral("DOCTYPE");
        QTest::newRow("internal entities")
            << QByteArray("<!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                          "<puzzleset><puzzle><title>&b;</title></puzzle></puzzleset>")
            << QStringLiteral("DOCTYPE");
        QTest::newRow("undeclared entity")
            << wrap("<title>&nothing;</title>" + SmallClues) << QStringLiteral("XML");
        QByteArray deep = "<puzzleset><puzzle><description>";
        for (int i = 0; i < 5000; ++i)
            deep += "<a>";
        QTest::newRow("deep nesting") << deep << QStringLiteral("вложенность");
        QTest::newRow("huge number")
            << wrap(QByteArray(SmallClues)
                        .replace("<count>2</count>", "<count>99999999999999999999</count>"))
            << QStringLiteral("1..100");
        QTest::newRow("zero") << wrap(QByteArray(SmallClues).replace(">2<", ">0<"))
                              << QStringLiteral("1..100");
        QTest::newRow("negative") << wrap(QByteArray(SmallClues).replace(">2<", ">-2<"))
                                  << QStringLiteral("1..100");
        QTest::newRow("oversize") << QByteArray(MaxXmlBytes + 1, ' ') << QStringLiteral("16");
        QTest::newRow("not xml") << QByteArray("title x\nwidth 3\n") << QStringLiteral("XML");
        QTest::newRow("cut off") << wrap(SmallClues).left(120) << QStringLiteral("XML");
        QTest::newRow("other root")
            << QByteArray("<html><puzzle/></html>") << QStringLiteral("html");
        QTest::newRow("no puzzles") << QByteArray("<puzzleset/>") << QStringLiteral("нет");
        QTest::newRow("triddler") << QByteArray(
                                         "<puzzleset><puzzle type=\"triddler\"/></puzzleset>")
                                  << QStringLiteral("triddler");
        QTest::newRow("unknown colour")
            << wrap(QByteArray(SmallClues)
                        .replace("<count>1</count></line></clues>",
                                 "<count color=\"teal\">1</count></line></clues>"))
            << QStringLiteral("teal");
        QTest::newRow("rows only")
            << wrap("<clues type=\"rows\"><line><count>1</count></line></clues>")
            << QStringLiteral("не тех и других");
        QTest::newRow("rows twice") << wrap(SmallClues + SmallClues) << QStringLiteral("дважды");
        QTest::newRow("bad rgb") << wrap("<color name=\"a\" char=\"a\">red</color>" + SmallClues)
                                 << QStringLiteral("RGB");
        QTest::newRow("picture of other size")
            << wrap(SmallClues + "<solution><image>|X.|\n|X.|</image></solution>")
            << QStringLiteral("размера");
        QTest::newRow("ragged picture") << wrap("<solution><image>|X..|\n|X.|</image></solution>")
                                        << QStringLiteral("разной длины");
        QTest::newRow("unknown character")
            << wrap("<solution><image>|X?.|</image></solution>") << QStringLiteral("?");
        QByteArray many = "<color name=\"white\" char=\".\">fff</color><solution><image>|";
        for (int c = 0; c < 18; ++c) {
            many.insert(0, "<color name=\"c" + QByteArray::number(c) + "\" char=\"" +
                               QByteArray(1, char('a' + c)) + "\">" +
                               QByteArray::number(0x100000 + c * 3, 16) + "</color>");
            many += char('a' + c);
        }
        QTest::newRow("18 colours") << wrap(many + "|</image></solution>") << QStringLiteral("17");
        QByteArray wide = "<clues type=\"rows\"><line>";
        for (int i = 0; i < 101; ++i)
            wide += "<count>1</count>";
        QTest::newRow("101 counts") << wrap(wide + "</line></clues>") << QStringLiteral("100");
        // Refused before the XML reader, which takes time growing with their square.
        QTest::newRow("many attributes")
            << "<?xml version=\"1.0\"?>\n<puzzleset>\n<!-- <a b='>' -->\n<puzzle" +
                   QByteArray(" a=\"=\"").repeated(100000) + "/></puzzleset>"
            << QStringLiteral("строка 4: у элемента больше 32 атрибутов");
        QTest::newRow("many elements")
            << "<puzzleset>\n" + QByteArray("<a/>").repeated(2'000'001) + "</puzzleset>"
            << QStringLiteral("строка 2: элементов больше 2000000");
        QTest::newRow("long title")
            << wrap("<title>" + QByteArray(5000, 'a') + "</title>") << QStringLiteral("длинный");
    }
    void refused() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        std::vector<TNonPuzzle> out;
        const QString e = ParseXmlPuzzles(xml, palette(), out);
        QVERIFY2(e.contains(message), qPrintable(e));
        QVERIFY(out.empty());
    }
};

QTEST_GUILESS_MAIN(TestXmlFormat)
#include "test_xml_format.moc"
