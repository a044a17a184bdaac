// SPDX-License-Identifier: GPL-3.0-or-later
// The record of play: the round trip, the bound, damaged and foreign lines, a failed write,
// and the figures the chart draws.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "History.h"
#include "SafeWrite.h"

class TestHistory : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path() const { return dir.filePath(QStringLiteral("history.txt")); }
    void write(const QByteArray &bytes) const {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray stored() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static THistoryEntry entry(int n, int w = 10, int h = 10, qint64 seconds = 60) {
        return {QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC).addSecs(n),
                QStringLiteral("Кот %1").arg(n),
                w,
                h,
                seconds,
                n % 3};
    }

  private slots:
    void init() { QFile::remove(path()); }

    void roundTrip() {
        std::vector<THistoryEntry> read;
        QCOMPARE(ReadHistory(path(), read), QString()); // no file: nothing played yet
        QVERIFY(read.empty());
        THistoryEntry odd = entry(1, 100, 7, 360000);
        odd.Cross = QStringLiteral("Tab\there\nand line");
        QCOMPARE(AddHistory(path(), entry(0)), QString());
        QCOMPARE(AddHistory(path(), odd), QString());
        QCOMPARE(stored(),
                 QByteArray("# Mozaika history 1\n"
                            "2026-01-01T12:00:00Z\t\xd0\x9a\xd0\xbe\xd1\x82 0\t10\t10\t60\t0\n"
                            "2026-01-01T12:00:01Z\tTab here and line\t100\t7\t360000\t1\n"));
        int skipped = -1;
        QCOMPARE(ReadHistory(path(), read, &skipped), QString());
        QCOMPARE(skipped, 0);
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read[0], entry(0));
        odd.Cross = QStringLiteral("Tab here and line");
        QCOMPARE(read[1], odd);
    }

    // The newest MaxHistoryEntries stay, oldest first.
    void bounded() {
        QByteArray many = "# Mozaika history 1\n";
        for (int i = 0; i < MaxHistoryEntries + 5; ++i)
            many += "2026-01-01T12:00:00Z\tc" + QByteArray::number(i) + "\t5\t5\t1\t0\n";
        write(many);
        QCOMPARE(AddHistory(path(), entry(7)), QString());
        std::vector<THistoryEntry> read;
        QCOMPARE(ReadHistory(path(), read), QString());
        QCOMPARE(read.size(), size_t(MaxHistoryEntries));
        QCOMPARE(read.front().Cross, QStringLiteral("c6"));
        QCOMPARE(read.back(), entry(7));
    }

    // Lines that do not read are skipped and counted, and kept when a game is added; CR LF and a
    // missing last break are read too.
    void damagedLinesTolerated() {
        const QByteArray damaged = "2026-01-01T12:00:00Z\tgood\t5\t5\t30\t2\r\n"
                                   "not a line\r\n"
                                   "2026-13-01T12:00:00Z\tbad date\t5\t5\t30\t0\n"
                                   "2026-01-01T12:00:00Z\tbad size\t0\t5\t30\t0\n"
                                   "2026-01-01T12:00:00Z\tnegative\t5\t5\t-1\t0\n"
                                   "\xff\xfe\x01\n"
                                   "2026-01-01T12:00:00Z\tnewer\t5\t5\t40\t0\textra";
        write(damaged);
        std::vector<THistoryEntry> read;
        int skipped = 0;
        QCOMPARE(ReadHistory(path(), read, &skipped), QString());
        QCOMPARE(skipped, 5);
        QCOMPARE(read.size(), size_t(2));
        QCOMPARE(read[0].Cross, QStringLiteral("good"));
        QCOMPARE(read[0].Hints, 2);
        QCOMPARE(read[1].Seconds, qint64(40));
        QCOMPARE(AddHistory(path(), entry(3)), QString());
        QVERIFY(stored().contains("not a line\n"));
        QCOMPARE(ReadHistory(path(), read, &skipped), QString());
        QCOMPARE(read.size(), size_t(3));
        QCOMPARE(skipped, 5);
    }

    // A write that fails keeps the file as it was and says why.
    void failedWriteKeepsTheFile() {
        QCOMPARE(AddHistory(path(), entry(0)), QString());
        const QByteArray before = stored();
        SafeWriteFaults::Rename = [](const char *, const char *) { return -1; };
        const QString error = AddHistory(path(), entry(1));
        SafeWriteFaults::Rename = nullptr;
        QVERIFY(!error.isEmpty());
        QCOMPARE(stored(), before);
        // A folder in the file's place is refused, not read.
        QVERIFY(QFile::remove(path()));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("history.txt")));
        std::vector<THistoryEntry> read;
        QVERIFY(!ReadHistory(path(), read).isEmpty());
        QVERIFY(!AddHistory(path(), entry(2)).isEmpty());
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("history.txt")));
    }

    void sizeClassesAndBest() {
        QCOMPARE(HistorySizeClass(10, 10), 0);
        QCOMPARE(HistorySizeClass(11, 10), 1);
        QCOMPARE(HistorySizeClass(15, 15), 1);
        QCOMPARE(HistorySizeClass(25, 25), 2);
        QCOMPARE(HistorySizeClass(50, 50), 3);
        QCOMPARE(HistorySizeClass(100, 100), 4);
        const std::vector<THistoryEntry> games{entry(0, 5, 5, 90), entry(1, 50, 50, 900),
                                               entry(2, 5, 5, 120), entry(3, 5, 5, 40),
                                               entry(4, 5, 5, 70)};
        QCOMPARE(RunningBest(games, 0), (std::vector<qint64>{90, 90, 40, 40}));
        QCOMPARE(RunningBest(games, 3), (std::vector<qint64>{900}));
        QVERIFY(RunningBest(games, 4).empty());
    }
};

QTEST_MAIN(TestHistory)
#include "test_history.moc"
