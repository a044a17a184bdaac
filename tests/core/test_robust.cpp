// SPDX-License-Identifier: GPL-3.0-or-later
// The readers and writers under bad disks and hostile files: read errors wherever they fall,
// special files, files too large, write targets that are not regular files, a full disk, and
// a pair of files written together.

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FaultDevice.h"
#include "IniFile.h"
#include "Leaders.h"
#include "SafeRead.h"
#include "SafeWrite.h"
#include "Ulodfile.h"

namespace {

TCrossRecord record(const char *name) {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.Name, name, 20);
    r.Level = 1;
    r.Width = 5;
    r.Height = 5;
    r.Picture[1][2] = 1;
    return r;
}

QByteArray collectionBytes(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) {
        const TCrossRecord r = record("r");
        b.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    return b;
}

QByteArray readAll(const QString &p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The kinds of file that are not regular, made in `dir`; false when the system refuses.
bool makeSpecial(const QString &kind, const QString &path) {
    const QByteArray p = QFile::encodeName(path);
    if (kind == "fifo")
        return ::mkfifo(p.constData(), 0600) == 0;
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind == "zero device")
        return ::symlink("/dev/zero", p.constData()) == 0;
    if (kind == "device node")
        return ::mknod(p.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; // a null device
    if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a = {};
        a.sun_family = AF_UNIX;
        if (size_t(p.size()) >= sizeof a.sun_path)
            return false;
        std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }
    if (kind == "link to fifo")
        return ::mkfifo((p + ".fifo").constData(), 0600) == 0 &&
               ::symlink((p + ".fifo").constData(), p.constData()) == 0;
    return false;
}

mode_t typeOf(const QString &path) {
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

} // namespace

class TestRobust : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    QStringList filesIn() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System); }

  private slots:
    void init() { SafeWriteFaults::Write = {}, SafeWriteFaults::Rename = {}; }
    void cleanup() { init(); }

    // A settings file cut short by a read error is neither used nor written back, for the rest
    // of the run, even when a later read of it succeeds.
    void settingsWithReadErrorAreNotWrittenBack() {
        const QByteArray old = "[Param]\r\nFileOfCross=C:\\Games\\Mozaika\\mine.mzc\r\n"
                               "[Statistic]\r\nUse=41\r\n";
        const QString p = write("param.ini", old);
        TFaultDevice dev(old, 40);
        TIniFile ini(p, dev);
        QVERIFY(ini.ReadError().contains("param.ini"));
        QCOMPARE(ini.ReadString("Param", "FileOfCross", "default"), QString("default"));
        ini.WriteInteger("Statistic", "Use", 1);
        QVERIFY(!ini.UpdateFile().isEmpty());
        QCOMPARE(readAll(p), old);

        QVERIFY(TIniFile::WriteHeldBack(p));
        TIniFile again(p);
        QCOMPARE(again.ReadError(), QString());
        QCOMPARE(again.ReadInteger("Statistic", "Use", 0), 41);
        again.WriteInteger("Statistic", "Use", 42);
        QVERIFY(!again.UpdateFile().isEmpty());
        QCOMPARE(readAll(p), old);
        QCOMPARE(filesIn(), QStringList{"param.ini"});

        // Another file is written as usual.
        TIniFile other(dir.filePath("other.ini"));
        other.WriteInteger("Statistic", "Use", 1);
        QCOMPARE(other.UpdateFile(), QString());
    }

    // Wherever the error falls, at a record boundary or inside a record, it is reported.
    void collectionReadErrorIsReported_data() {
        QTest::addColumn<qint64>("failAt");
        QTest::newRow("at the start") << qint64(0);
        QTest::newRow("inside the first record") << qint64(100);
        QTest::newRow("at a record boundary") << qint64(sizeof(TCrossRecord));
        QTest::newRow("inside the third record") << qint64(2 * sizeof(TCrossRecord) + 5000);
        QTest::newRow("in the last byte") << qint64(3 * sizeof(TCrossRecord) - 1);
    }
    void collectionReadErrorIsReported() {
        QFETCH(qint64, failAt);
        TFaultDevice dev(collectionBytes(3), failAt);
        std::vector<TCrossRecord> out;
        const LoadResult r = ReadCollection(dev, "c.mzc", out);
        QVERIFY2(r.error.contains("c.mzc") && r.error.contains("Input/output error"),
                 qPrintable(r.error));
        QCOMPARE(qint64(out.size()), failAt / qint64(sizeof(TCrossRecord)));
    }

    void collectionWithoutErrorReadsWhole() {
        TFaultDevice dev(collectionBytes(3) + "tail", 1 << 30);
        std::vector<TCrossRecord> out;
        const LoadResult r = ReadCollection(dev, "c.mzc", out);
        QCOMPARE(r.error, QString());
        QCOMPARE(out.size(), size_t(3));
    }

    void savedGameAndTextReadErrorsAreReported() {
        TGameRecord game;
        std::memset(&game, 0, sizeof game);
        game.Cross = record("g");
        const QByteArray bytes(reinterpret_cast<const char *>(&game), sizeof game);
        TFaultDevice dev(bytes, 20000);
        TGameRecord out;
        out.Seconds = 7;
        QVERIFY(ReadGameRecord(out, dev, "quick.mzs").contains("Input/output error"));
        QCOMPARE(out.Seconds, 7u);

        TFaultDevice text(QByteArray(200000, 'x'), 70000);
        QByteArray got("old");
        QVERIFY(ReadAllLimited(text, "lider.dat", MaxTextFileBytes, got).contains("lider.dat"));
        QVERIFY(got.isEmpty());
    }

    // Every reader refuses a file that is not regular at once: none waits on a FIFO, none
    // reads the zero device without end.
    void specialFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"fifo", "link to fifo", "zero device", "folder", "socket"})
            QTest::newRow(k) << QString(k);
    }
    void specialFilesAreRefused() {
        QFETCH(QString, kind);
        const QString p =
            dir.filePath("special-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        if (!makeSpecial(kind, p))
            QSKIP("the system refuses to make this kind of file here");

        std::vector<TCrossRecord> recs;
        QVERIFY(!ReadCollection(p, recs).error.isEmpty());
        QVERIFY(recs.empty());
        TGameRecord game;
        QVERIFY(!ReadGameRecord(game, p).isEmpty());
        const TIniFile ini(p);
        QVERIFY(!ini.ReadError().isEmpty());
        QStringList lines;
        QVERIFY(!ReadLeaderLines(p, lines).isEmpty());
        // Adding a result neither reads the special file nor replaces it.
        QVERIFY(!AddLeader(p, "Кот", "Ира", "00:01:00").isEmpty());
        QVERIFY(typeOf(p) != S_IFREG);
    }

    // Files over the limit are refused by their size, before any memory is taken for them.
    void hugeFilesAreRefused() {
        const QString mzc = dir.filePath("huge.mzc");
        {
            QFile f(mzc);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(MaxCollectionRecords + 1) * qint64(sizeof(TCrossRecord))));
        }
        std::vector<TCrossRecord> recs;
        const LoadResult r = ReadCollection(mzc, recs);
        QVERIFY2(r.error.contains(QString::number(MaxCollectionRecords)), qPrintable(r.error));
        QVERIFY(recs.empty());

        const QString ini = dir.filePath("huge.ini");
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(MaxTextFileBytes + 1));
        }
        QVERIFY(TIniFile(ini).ReadError().contains("64"));
        QStringList lines;
        QVERIFY(!ReadLeaderLines(ini, lines).isEmpty());
        QFile::remove(mzc);
        QFile::remove(ini);
    }

    // A target that exists and is not a regular file is refused and stays what it was.
    void writeRefusesSpecialTargets_data() {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"fifo", "link to fifo", "folder", "socket", "device node"})
            QTest::newRow(k) << QString(k);
    }
    void writeRefusesSpecialTargets() {
        QFETCH(QString, kind);
        const QString p =
            dir.filePath("target-" + QString(QTest::currentDataTag()).replace(' ', '-'));
        if (!makeSpecial(kind, p))
            QSKIP("the system refuses to make this kind of file here");
        const mode_t before = typeOf(p);
        const QString e = WriteFileAtomically(p, "data");
        QVERIFY2(e.contains("не обычный файл"), qPrintable(e));
        QCOMPARE(typeOf(p), before);
        if (kind == "link to fifo")
            QCOMPARE(typeOf(p + ".fifo"), mode_t(S_IFIFO));
        const QStringList left = QDir(dir.path()).entryList({"*.tmp*"}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }

    // A link to a regular file writes its target and stays a link, also a link to a file that
    // is not there yet.
    void writeGoesThroughLinks() {
        const QString target = write("real.mzs", "old");
        const QString link = dir.filePath("quick.mzs");
        QVERIFY(QFile::link(target, link));
        QCOMPARE(WriteFileAtomically(link, "new"), QString());
        QCOMPARE(typeOf(link), mode_t(S_IFLNK));
        QCOMPARE(readAll(target), QByteArray("new"));

        const QString dangling = dir.filePath("dangling.ini");
        QVERIFY(QFile::link(dir.filePath("later.ini"), dangling));
        QCOMPARE(WriteFileAtomically(dangling, "x"), QString());
        QCOMPARE(typeOf(dangling), mode_t(S_IFLNK));
        QCOMPARE(readAll(dir.filePath("later.ini")), QByteArray("x"));
    }

    // A write that stops short on a full disk says so, and keeps the old file.
    void fullDiskIsNamed_data() {
        QTest::addColumn<int>("failure"); // 0: a write takes nothing; else the errno
        QTest::newRow("no space left") << ENOSPC;
        QTest::newRow("quota") << EDQUOT;
        QTest::newRow("a write takes nothing") << 0;
    }
    void fullDiskIsNamed() {
        QFETCH(int, failure);
        const QString p = write("full.mzs", "old game");
        int calls = 0;
        SafeWriteFaults::Write = [&](int fd, const char *data, unsigned long size) -> long {
            if (++calls == 1)
                return long(::write(fd, data, size / 2)); // a short write first
            if (failure == 0)
                return 0;
            errno = failure;
            return -1;
        };
        const QString e = WriteFileAtomically(p, QByteArray(5000, 'g'));
        QVERIFY2(e.contains("не хватает места") && e.contains("full.mzs"), qPrintable(e));
        QCOMPARE(readAll(p), QByteArray("old game"));
        QVERIFY(calls >= 2);
        QCOMPARE(QDir(dir.path()).entryList({"full.mzs*"}, QDir::Files), QStringList{"full.mzs"});
    }

    // Files written together change together: a second file that cannot be written leaves the
    // first as it was.
    void filesWrittenTogether_data() {
        QTest::addColumn<bool>("failRename");
        QTest::newRow("second rename fails") << true;
        QTest::newRow("second target is a folder") << false;
    }
    void filesWrittenTogether() {
        QFETCH(bool, failRename);
        QTemporaryDir d;
        const QString a = d.filePath("theme.lst"), b = d.filePath("Ptheme.lst");
        QFile fa(a);
        QVERIFY(fa.open(QIODevice::WriteOnly));
        fa.write("Дерево\r\nМоре\r\n");
        fa.close();
        if (failRename) {
            QFile fb(b);
            QVERIFY(fb.open(QIODevice::WriteOnly));
            fb.write("\\wood\r\n\\sea\r\n");
        } else {
            QVERIFY(QDir().mkdir(b));
        }
        const QByteArray oldA = readAll(a), oldB = readAll(b);
        int renames = 0;
        if (failRename)
            SafeWriteFaults::Rename = [&](const char *from, const char *to) {
                if (++renames == 2) {
                    errno = EIO;
                    return -1;
                }
                return ::rename(from, to);
            };
        const QString e = WriteFilesTogether({{a, "Море\r\n"}, {b, "\\sea\r\n"}});
        QVERIFY(!e.isEmpty());
        QCOMPARE(readAll(a), oldA);
        QCOMPARE(readAll(b), oldB);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size(),
                 2);

        SafeWriteFaults::Rename = {};
        if (!failRename)
            QVERIFY(QDir().rmdir(b));
        QCOMPARE(WriteFilesTogether({{a, "Море\r\n"}, {b, "\\sea\r\n"}}), QString());
        QCOMPARE(readAll(a), QByteArray("Море\r\n"));
        QCOMPARE(readAll(b), QByteArray("\\sea\r\n"));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files).size(), 2);
    }

    // A file's permissions survive its rewrite.
    void rewriteKeepsPermissions() {
        const QString p = write("perm.ini", "a");
        QVERIFY(::chmod(QFile::encodeName(p).constData(), 0640) == 0);
        QCOMPARE(WriteFileAtomically(p, "c"), QString());
        struct stat st = {};
        QVERIFY(::stat(QFile::encodeName(p).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }
};

QTEST_GUILESS_MAIN(TestRobust)
#include "test_robust.moc"
