// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "IniFile.h"

class TestIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString write(const QByteArray &bytes) {
        const QString p = dir.filePath("t.ini");
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return p;
    }
    static QByteArray readAll(const QString &p) {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

  private slots:
    void readsValuesCaseInsensitively() {
        TIniFile ini(write("[Param]\r\nFileOfCross=C:\\\xc8\xe3\xf0\xe0.mzc\r\n[MCI]\r\nsound="
                           "abc\r\nMusic=2\r\n"));
        QCOMPARE(ini.ReadString("param", "FILEOFCROSS", ""), QString::fromUtf8("C:\\Игра.mzc"));
        QCOMPARE(ini.ReadBool("MCI", "Sound", true), true); // not a number: default
        QCOMPARE(ini.ReadBool("MCI", "Sound", false), false);
        QCOMPARE(ini.ReadBool("MCI", "Music", false), true); // 2 is true
        QCOMPARE(ini.ReadInteger("Theme", "Selected", -1), -1);
    }

    void integers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "16711680" << 0xFF0000;
        QTest::newRow("dollar") << "$FF0000" << 0xFF0000;
        QTest::newRow("0x") << "0x0000FF" << 255;
        QTest::newRow("system colour") << "$FF00000F" << int(0xFF00000F);
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        QTest::newRow("int min") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("beyond int") << "3000000000" << 7;
        QTest::newRow("garbage") << "12abc" << 7;
        QTest::newRow("empty") << "" << 7;
    }
    void integers() {
        QFETCH(QString, text);
        QFETCH(int, value);
        TIniFile ini(write("[S]\r\nK=" + text.toLatin1() + "\r\n"));
        QCOMPARE(ini.ReadInteger("S", "K", 7), value);
    }

    void writingOneKeyKeepsTheRest() {
        const QString p =
            write("; comment\r\n[Other]\r\nx=1\r\n\r\n[Statistic]\r\nWin=3\r\nLose=1\r\n");
        TIniFile ini(p);
        ini.WriteInteger("statistic", "win", 4);
        ini.WriteString("Param", "FileOfCross", QString::fromUtf8("/tmp/кот.mzc"));
        ini.WriteInteger("Statistic", "Use", 9);
        QVERIFY(ini.UpdateFile().isEmpty());
        QCOMPARE(
            readAll(p),
            QByteArray("; comment\r\n[Other]\r\nx=1\r\n\r\n[Statistic]\r\nWin=4\r\n"
                       "Lose=1\r\nUse=9\r\n\r\n[Param]\r\nFileOfCross=/tmp/\xea\xee\xf2.mzc\r\n"));
    }

    // A write that fails part way (here a file-size limit standing in for a full disk) keeps
    // the old file whole and is reported.
    void failedWriteKeepsOldFile() {
        const QByteArray old("[A]\r\nb=1\r\n");
        const QString p = write(old);
        TIniFile ini(p);
        for (int i = 0; i < 50; ++i)
            ini.WriteString("A", QString("key%1").arg(i), QString(20, 'v'));
        signal(SIGXFSZ, SIG_IGN);
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        const QString err = ini.UpdateFile();
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!err.isEmpty());
        QCOMPARE(readAll(p), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.ini"});
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
