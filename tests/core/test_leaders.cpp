// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <QTest>

#include "Leaders.h"

// Code page 1251 bytes of the texts the tests write.
static const QByteArray Koshka("\xca\xee\xf8\xea\xe0"); // Кошка
static const QByteArray Ivan("\xc8\xe2\xe0\xed");       // Иван

class TestLeaders : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path() const { return dir.filePath("lider.dat"); }
    void write(const QByteArray &bytes) {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readAll() {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll();
    }
    static QByteArray numbered(int from, int to) {
        QByteArray b;
        for (int i = from; i <= to; ++i)
            b += "c" + QByteArray::number(i) +
                 "\x08p\x08"
                 "00:00:01\r\n";
        return b;
    }

  private slots:
    void init() { QFile::remove(path()); }

    void writesExactBytes() {
        QVERIFY(AddLeader(path(), "Кошка", "Иван", "00:01:05").isEmpty());
        QCOMPARE(readAll(), Koshka + '\x08' + Ivan +
                                "\x08"
                                "00:01:05\r\n");
        QVERIFY(AddLeader(path(), "Кошка", "Без имени", "100:05:07").isEmpty());
        QCOMPARE(readAll(), Koshka + '\x08' + Ivan +
                                "\x08"
                                "00:01:05\r\n" +
                                Koshka +
                                "\x08\xc1\xe5\xe7 \xe8\xec\xe5\xed\xe8\x08"
                                "100:05:07\r\n");
    }

    void keepsOldLinesAsTheyWere() {
        // Other line ends become CR LF; bytes that code page 1251 leaves undefined survive.
        write("a\x08\x98\x08"
              "1\rb\x08y\x08"
              "2\nc");
        QVERIFY(AddLeader(path(), "d", "z", "3").isEmpty());
        QCOMPARE(readAll(), QByteArray("a\x08\x98\x08"
                                       "1\r\nb\x08y\x08"
                                       "2\r\nc\r\nd\x08z\x08"
                                       "3\r\n"));
    }

    void keepsNewestThousand_data() {
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("firstKept");
        QTest::newRow("999 lines: nothing dropped") << 999 << 1;
        QTest::newRow("1000 lines: the oldest goes") << 1000 << 2;
        QTest::newRow("hand-written 1500 lines") << 1500 << 502;
    }
    void keepsNewestThousand() {
        QFETCH(int, existing);
        QFETCH(int, firstKept);
        write(numbered(1, existing));
        QVERIFY(AddLeader(path(), "new", "p", "00:00:01").isEmpty());
        QCOMPARE(readAll(), numbered(firstKept, existing) + "new\x08p\x08"
                                                            "00:00:01\r\n");
        QCOMPARE(ReadLeaderLines(path()).size(), MaxLeaderLines);
    }

    void sanitises_data() {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("separator byte") << "a\bb" << QByteArray("a b");
        QTest::newRow("line breaks") << "a\r\nb\rc\nd" << QByteArray("a  b c d");
        QTest::newRow("tab and NUL") << QString("a\tb") + QChar(0) + "c" << QByteArray("a b c");
        QTest::newRow("cyrillic and euro kept") << "Ёжик €" << QByteArray("\xa8\xe6\xe8\xea \x88");
        QTest::newRow("CJK") << "猫x" << QByteArray("?x");
        QTest::newRow("surrogate pair is one character") << "a😀b" << QByteArray("a?b");
        QTest::newRow("latin accent") << "é" << QByteArray("?");
    }
    void sanitises() {
        QFETCH(QString, player);
        QFETCH(QByteArray, stored);
        QVERIFY(AddLeader(path(), "k", player, "t").isEmpty());
        QCOMPARE(readAll(), "k\x08" + stored + "\x08t\r\n");
    }

    void sanitisesEveryField() {
        QVERIFY(AddLeader(path(), "a\nb", "c",
                          "0\x08"
                          "1")
                    .isEmpty());
        QCOMPARE(readAll(), QByteArray("a b\x08"
                                       "c\x08"
                                       "0 1\r\n"));
    }

    void failedWriteKeepsOldFile() {
        const QByteArray old = "a\x08"
                               "b\x08"
                               "c\r\n";
        write(old);
        // A file size limit makes the write fail whoever runs the test.
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        auto prev = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const QString err = AddLeader(path(), "a rather long crossword", "player", "00:00:01");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, prev);
        QVERIFY2(err.contains(path()), qPrintable(err));
        QCOMPARE(readAll(), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"lider.dat"});
    }

    void readsAnyLineEnd_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
        QTest::newRow("LF, no final break") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("blank lines kept")
            << QByteArray("a\r\n\r\n\nb\r\n") << QStringList{"a", "", "", "b"};
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("code page 1251") << Koshka + "\r\n" << QStringList{"Кошка"};
    }
    void readsAnyLineEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        write(bytes);
        QCOMPARE(ReadLeaderLines(path()), lines);
    }

    void missingFileReadsEmpty() {
        QStringList lines{"x"};
        QCOMPARE(ReadLeaderLines(path(), lines), QString());
        QVERIFY(lines.isEmpty());
    }

    void fields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("cross");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("time");
        QTest::newRow("three fields") << "Кошка\bИван\b00:01:05"
                                      << "Кошка"
                                      << "Иван"
                                      << "00:01:05";
        QTest::newRow("empty line") << ""
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("no separator") << "Кошка"
                                      << ""
                                      << ""
                                      << "";
        QTest::newRow("one separator") << "Кошка\bИван"
                                       << "Кошка"
                                       << "Иван"
                                       << "";
        QTest::newRow("more separators stay in the time") << "a\bb\bc\bd"
                                                          << "a"
                                                          << "b"
                                                          << "c\bd";
        QTest::newRow("empty fields") << "\b\b"
                                      << ""
                                      << ""
                                      << "";
        const QString longName(300, QChar('n'));
        QTest::newRow("beyond 255 characters")
            << longName + "\b" + longName + "\bt" << longName << longName << "t";
    }
    void fields() {
        QFETCH(QString, line);
        QFETCH(QString, cross);
        QFETCH(QString, player);
        QFETCH(QString, time);
        QCOMPARE(LeaderField(line, 1), cross);
        QCOMPARE(LeaderField(line, 2), player);
        QCOMPARE(LeaderField(line, 3), time);
    }
};

QTEST_GUILESS_MAIN(TestLeaders)
#include "test_leaders.moc"
