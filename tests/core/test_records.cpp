// SPDX-License-Identifier: GPL-3.0-or-later
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include "LineRuns.h"
#include "RecordFixture.h"
#include "Ulodfile.h"

// Collections and saved games, byte for byte.
class TestRecords : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // One filled cell in the corner.
    static TCrossRecord record(const char *name, uint8_t level, uint8_t w, uint8_t h) {
        return SizedRecord(
            w, h, [](int x, int y) { return uint8_t(x == 0 && y == 0); }, QString::fromLatin1(name),
            QString(), level);
    }
    QString write(const QString &name, const QByteArray &bytes) {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

  private slots:
    void collectionRecordsAndTrailingPiece_data() {
        QTest::addColumn<int>("bytesAfter");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("two and five bytes") << 5 << 2;
    }
    void collectionRecordsAndTrailingPiece() {
        QFETCH(int, bytesAfter);
        QFETCH(int, records);
        QByteArray bytes;
        for (int i = 0; i < records; ++i) {
            TCrossRecord r = record("a", 1, 5, 5);
            bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
        }
        bytes.append(QByteArray(bytesAfter, 'x'));
        CrossFile = write("c.mzc", bytes);
        QCOMPARE(LoadCrosses().error, QString());
        LoadResult res = LoadCrosses(); // twice gives the same, not doubled
        QCOMPARE(CrossCount, records);
        QCOMPARE(res.skipped, 0);
    }

    void badRecordsAreSkippedAndCounted() {
        QByteArray bytes;
        const TCrossRecord recs[] = {record("ok", 1, 5, 5),     record("lvl0", 0, 5, 5),
                                     record("lvl6", 6, 5, 5),   record("w0", 1, 0, 5),
                                     record("h101", 1, 5, 101), record("ok2", 5, 100, 100)};
        for (const auto &r : recs)
            bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
        TCrossRecord wide = record("wide", 1, 60, 1); // 30 runs in one row
        for (int x = 0; x < 60; x += 2)
            wide.Picture[x][0] = 1;
        bytes.append(reinterpret_cast<const char *>(&wide), sizeof wide);
        CrossFile = write("bad.mzc", bytes);
        LoadResult res = LoadCrosses();
        QCOMPARE(CrossCount, 2);
        QCOMPARE(res.skipped, 5);
        QCOMPARE(RecordText(Crosses[1].Name), QString("ok2"));
    }

    // The runs of a line as the board shows them: colour-aware unless the picture has exactly
    // one colour.
    void lineRunsAndColourCount_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("colours");
        QTest::addColumn<QString>("firstRow"); // "length/colour ..."
        QTest::addColumn<int>("maxRuns");
        QTest::newRow("black and white") << QStringList{"##.#.", "....."} << 1 << "2/1 1/1" << 2;
        QTest::newRow("one colour other than 1")
            << QStringList{"33.3", "...."} << 1 << "2/1 1/1" << 2;
        QTest::newRow("colours touching")
            << QStringList{"1122.2", "......"} << 2 << "2/1 2/2 1/2" << 3;
        QTest::newRow("colour 17 to the edge") << QStringList{".hh", "h.h"} << 1 << "2/1" << 2;
        QTest::newRow("empty") << QStringList{"...", "..."} << 0 << "" << 0;
        QTest::newRow("cells of more colours in a column")
            << QStringList{"1", "2", "1"} << 2 << "1/1" << 3;
    }
    void lineRunsAndColourCount() {
        QFETCH(QStringList, rows);
        QFETCH(int, colours);
        QFETCH(QString, firstRow);
        QFETCH(int, maxRuns);
        const TCrossRecord r = RecordFromRows(rows);
        QCOMPARE(CountColors(r), colours);
        QStringList runs;
        for (const TClue &c :
             LineRuns([&](int x) { return r.Picture[x][0]; }, r.Width, colours != 1))
            runs << QStringLiteral("%1/%2").arg(c.Length).arg(c.Color);
        QCOMPARE(runs.join(' '), firstRow);
        QCOMPARE(MaxRunsPerLine(r), maxRuns);
    }

    void missingCollectionIsEmpty() {
        CrossFile = dir.filePath("none.mzc");
        LoadResult res = LoadCrosses();
        QCOMPARE(CrossCount, 0);
        QVERIFY(res.error.isEmpty());
    }

    void namesIn1251() {
        TCrossRecord r = record("", 1, 5, 5);
        SetRecordText(r.Name, QString::fromUtf8("Кот"));
        QCOMPARE(QByteArray(r.Name, 4), QByteArray("\xca\xee\xf2\0", 4));
        std::memset(r.Name + 4, 'z', 16); // bytes after the terminator are ignored
        QCOMPARE(RecordText(r.Name), QString::fromUtf8("Кот"));
        std::memset(r.Name, 'q', 20); // exactly 20 characters, no terminator
        QCOMPARE(RecordText(r.Name), QString(20, 'q'));
    }

    // Names are read with a code page table of our own: every byte as the system's converter
    // reads it, and up to the first zero byte.
    void cp1251AsTheSystemReadsIt() {
        QStringDecoder dec("windows-1251");
        for (int b = 1; b < 256; ++b) {
            const char field[20] = {char(b), 'x', 0, 'y'};
            const char one = char(b);
            QCOMPARE(RecordText(field), dec.decode(QByteArrayView(&one, 1)) + QChar(u'x'));
        }
        char all[20];
        for (int i = 0; i < 20; ++i)
            all[i] = char(0xC0 + i * 3);
        QCOMPARE(RecordText(all), dec.decode(QByteArrayView(all, 20)));
    }

    void savedGameRoundTripAndLayout() {
        TGameRecord g;
        std::memset(&g, 0, sizeof g);
        g.Cross = record("game", 3, 10, 12);
        g.Cells[2][3] = 128;
        g.RowStruck[1][4] = 1;
        g.ColStruck[0][0] = 1;
        g.Seconds = 0x01020304;
        QString path = dir.filePath("g.mzs");
        QVERIFY(WriteGameRecord(g, path).isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray b = f.readAll();
        QCOMPARE(b.size(), 25300);
        QCOMPARE(uint8_t(b[10044 + 2 * 100 + 3]), uint8_t(128));
        QCOMPARE(uint8_t(b[20044 + 1 * 101 + 4]), uint8_t(1));
        QCOMPARE(uint8_t(b[22670]), uint8_t(1));
        QCOMPARE(b.mid(25296), QByteArray("\x04\x03\x02\x01", 4));
        TGameRecord back;
        QVERIFY(ReadGameRecord(back, path).isEmpty());
        QCOMPARE(std::memcmp(&back, &g, sizeof g), 0);
    }

    void badSavedGamesAreRefusedUnchanged() {
        TGameRecord g;
        std::memset(&g, 0, sizeof g);
        g.Cross = record("keep", 1, 5, 5);
        TGameRecord zero;
        std::memset(&zero, 0, sizeof zero);
        const QString shortFile = write("short.mzs", QByteArray(25299, '\0'));
        const QString badLevel =
            write("zero.mzs", QByteArray(reinterpret_cast<const char *>(&zero), sizeof zero));
        for (const QString &p : {shortFile, badLevel, dir.filePath("missing.mzs")}) {
            TGameRecord before = g;
            QVERIFY(!ReadGameRecord(g, p).isEmpty());
            QCOMPARE(std::memcmp(&before, &g, sizeof g), 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
