// SPDX-License-Identifier: GPL-3.0-or-later
// Two games on one folder of player's files: results and counters written at the same time by
// two processes are all kept, only one game holds the folder, and the temporary files a killed
// game left are removed by the next one.

#include <csignal>
#include <cstdio>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "FileLock.h"
#include "IniFile.h"
#include "Leaders.h"
#include "ParamIni.h"
#include "Paths.h"

namespace {

// This test program run as a second process: "leaders FILE TAG N", "use FOLDER N" or
// "hold FOLDER". Returns -1 for an ordinary test run.
int RunChild(int argc, char **argv) {
    if (argc < 3)
        return -1;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString arg = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("leaders") && argc == 5) {
        for (int i = 0; i < atoi(argv[4]); ++i)
            if (!AddLeader(arg, QString::fromLocal8Bit(argv[3]) + QString::number(i),
                           QStringLiteral("Игрок"), QStringLiteral("00:00:01"))
                     .isEmpty())
                return 1;
        return 0;
    }
    if (mode == QLatin1String("use") && argc == 4) {
        SetProgramFolder(arg);
        for (int i = 0; i < atoi(argv[3]); ++i)
            if (!CountStatistic(TStatistic::Use).isEmpty())
                return 1;
        return 0;
    }
    if (mode == QLatin1String("hold")) {
        TGameLock lock(arg);
        std::printf("%s\n", lock.State() == TGameLock::TState::Held ? "held" : "not held");
        std::fflush(stdout);
        QThread::sleep(60);
        return 0;
    }
    return -1;
}

} // namespace

class TestFileLock : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QProcess *child(const QStringList &args) {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(), args);
        return p;
    }
    static void finished(QProcess *p) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }

  private slots:
    // Two processes adding 200 results each at once: all 400 lines, each process's in order.
    void concurrentLeadersKeepEveryLine() {
        const QString file = dir.filePath(QStringLiteral("lider.dat"));
        QProcess *a = child({"leaders", file, "a", "200"});
        QProcess *b = child({"leaders", file, "b", "200"});
        finished(a);
        finished(b);
        const QStringList lines = ReadLeaderLines(file);
        QCOMPARE(lines.size(), 400);
        for (const QString &tag : {QStringLiteral("a"), QStringLiteral("b")}) {
            QStringList own;
            for (const QString &l : lines)
                if (LeaderField(l, 1).startsWith(tag))
                    own << LeaderField(l, 1);
            QCOMPARE(own.size(), 200);
            for (int i = 0; i < 200; ++i)
                QCOMPARE(own[i], tag + QString::number(i));
        }
    }

    // Starts counted by two processes at once, while a third writes other keys: each start
    // raises "Use" exactly once and the other keys stay.
    void concurrentCountsRaiseOnce() {
        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("param.ini"));
        QProcess *a = child({"use", folder.path(), "60"});
        QProcess *b = child({"use", folder.path(), "60"});
        SetProgramFolder(folder.path());
        for (int i = 0; i < 20; ++i)
            QCOMPARE(WriteFileOfCross(QStringLiteral("/x/%1.mzc").arg(i)), QString());
        finished(a);
        finished(b);
        const TIniFile back(ini);
        QCOMPARE(back.ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0), 120);
        QCOMPARE(back.ReadString(QStringLiteral("Param"), QStringLiteral("FileOfCross"), QString()),
                 QStringLiteral("/x/19.mzc"));
    }

    // One game holds a folder; a lock left by a game that was killed is taken over.
    void gameLockHeldAndRecovered() {
        QTemporaryDir folder;
        QProcess *holder = child({"hold", folder.path()});
        QVERIFY(holder->waitForReadyRead(30000));
        QCOMPARE(holder->readAll().trimmed(), QByteArray("held"));
        TGameLock second(folder.path());
        QCOMPARE(second.State(), TGameLock::TState::HeldByOther);
        ::kill(pid_t(holder->processId()), SIGKILL);
        QVERIFY(holder->waitForFinished(30000));
        QVERIFY(QFileInfo::exists(TGameLock::LockFileName(folder.path())));
        QCOMPARE(second.Retry(), TGameLock::TState::Held);
        {
            TGameLock third(folder.path());
            QCOMPARE(third.State(), TGameLock::TState::HeldByOther);
        }
    }

    // The update lock is taken again by its holder without waiting, and a folder that cannot
    // be locked lets the change go ahead.
    void updateLockNestsAndGivesWay() {
        const QString file = dir.filePath(QStringLiteral("nested.dat"));
        {
            const TUpdateLock outer(file);
            QVERIFY(outer.Locked());
            QElapsedTimer t;
            t.start();
            QCOMPARE(AddLeader(file, "x", "y", "z"), QString());
            QVERIFY(t.elapsed() < 5000);
        }
        FileLockFaults::Flock = [](int, int) {
            errno = ENOLCK;
            return -1;
        };
        const TUpdateLock none(file);
        QVERIFY(!none.Locked());
        QCOMPARE(AddLeader(file, "x2", "y", "z"), QString());
        FileLockFaults::Flock = nullptr;
        QCOMPARE(ReadLeaderLines(file).size(), 2);
    }

    void leftTemporariesRemoved() {
        QTemporaryDir folder;
        const QStringList gone{"quick.mzs.tmpA1b2C3", "param.ini.tmpzzzzzz", "lider.dat.old123456",
                               "Ptheme.lst.tmpQWERTY", "THEME.LST.tmpabcdef"};
        const QStringList kept{"quick.mzs", "notes.tmp123456", "quick.mzs.tmp12345",
                               "game.mzs.tmpabcdef", "param.ini.bak"};
        for (const QString &name : gone + kept) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(RemoveLeftTemporaries(folder.path()), gone.size());
        for (const QString &name : gone)
            QVERIFY2(!QFileInfo::exists(folder.filePath(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFileInfo::exists(folder.filePath(name)), qPrintable(name));
    }
};

int main(int argc, char **argv) {
    if (const int code = RunChild(argc, argv); code >= 0)
        return code;
    QCoreApplication app(argc, argv);
    TestFileLock t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_filelock.moc"
