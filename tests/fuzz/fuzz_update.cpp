// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files changed under the folder's lock, with the system's locks, writes and
// renames failing where the input says: a change that succeeds is all there when read back, one
// that fails leaves the file as it was, no temporary file stays, and the lock is let go.

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "FileLock.h"
#include "FuzzCheck.h"
#include "IniFile.h"
#include "Leaders.h"
#include "ParamIni.h"
#include "Paths.h"
#include "SafeWrite.h"
#include "ThemeLists.h"

namespace {

struct Input {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
};

QByteArray bytesOf(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The faults of one step, each decided by a bit of the input: the lock busy for a while or
// refused, a write or a rename failing.
void injectFaults(uint8_t f) {
    const int busy = f & 3; // polls the lock answers "busy" before it gives way
    const bool refused = f & 4;
    FileLockFaults::Flock = [busy, refused, calls = 0](int fd, int op) mutable {
        if (refused) {
            errno = ENOLCK;
            return -1;
        }
        if (calls++ < busy) {
            errno = EWOULDBLOCK;
            return -1;
        }
        return ::flock(fd, op);
    };
    SafeWriteFaults::Write = nullptr;
    if (f & 8)
        SafeWriteFaults::Write = [](int, const char *, unsigned long) -> long {
            errno = ENOSPC;
            return -1;
        };
    SafeWriteFaults::Rename = nullptr;
    if (f & 16)
        SafeWriteFaults::Rename = [](const char *, const char *) {
            errno = EACCES;
            return -1;
        };
}

int counter(const QString &ini, const char *key) {
    return TIniFile(ini).ReadInteger(QStringLiteral("Statistic"), QLatin1String(key), 0);
}

void addLeader(Input &in, const QString &file) {
    QString name;
    for (int n = in.byte() % 24; n > 0 && !in.empty(); --n)
        name += QChar(char16_t(in.byte() | (in.byte() % 8) << 8));
    const QList<QByteArray> before = SplitLines(bytesOf(file));
    const QString e = AddLeader(file, name, QStringLiteral("Игрок"), QStringLiteral("00:00:01"));
    const QList<QByteArray> after = SplitLines(bytesOf(file));
    if (!e.isEmpty()) {
        FUZZ_CHECK(after == before);
        return;
    }
    FUZZ_CHECK(after.size() == std::min<qsizetype>(before.size() + 1, MaxLeaderLines));
    QStringDecoder dec("windows-1251");
    FUZZ_CHECK(LeaderField(dec.decode(after.back()), 1) == SanitizeLeaderField(name));
}

void countUse(const QString &ini) {
    const QByteArray before = bytesOf(ini);
    const int use = counter(ini, "Use");
    if (CountStatistic(TStatistic::Use).isEmpty())
        FUZZ_CHECK(counter(ini, "Use") == use + 1);
    else
        FUZZ_CHECK(bytesOf(ini) == before);
}

void writeOther(Input &in, const QString &ini) {
    const QByteArray before = bytesOf(ini);
    const int use = counter(ini, "Use");
    const QString value = QStringLiteral("/x/%1.mzc").arg(in.byte());
    if (WriteFileOfCross(value).isEmpty()) {
        // A writer of one key keeps the counters another one wrote.
        FUZZ_CHECK(counter(ini, "Use") == use);
        FUZZ_CHECK(TIniFile(ini).ReadString(QStringLiteral("Param"), QStringLiteral("FileOfCross"),
                                            QString()) == value);
    } else {
        FUZZ_CHECK(bytesOf(ini) == before);
    }
}

TThemeEntries entries(Input &in) {
    TThemeEntries list;
    for (int n = in.byte() % 5; n > 0; --n) {
        const QString t = QString::number(in.byte() % 4);
        list.append({QStringLiteral("Тема ") + t, QStringLiteral("\\t%1\\skin.mzs").arg(t)});
    }
    return list;
}

qsizetype countOf(const TThemeEntries &list, const std::pair<QString, QString> &e) {
    return std::count(list.begin(), list.end(), e);
}

// The settings dialog's closing: the lists as it read them, its edits, what another game wrote
// meanwhile; read again and written under the lock, as one.
void themeLists(Input &in, const QDir &dir) {
    const QString names = dir.filePath(QStringLiteral("theme.lst"));
    const QString paths = dir.filePath(QStringLiteral("Ptheme.lst"));
    const TThemeEntries original = entries(in), edited = entries(in), current = entries(in);
    auto write = [&](const TThemeEntries &list) {
        QStringList n, p;
        for (const auto &[name, path] : list) {
            n << name;
            p << path;
        }
        return WriteThemeLists(names, n, paths, p);
    };
    // What the other game wrote, without the step's faults.
    const auto writeFault = std::exchange(SafeWriteFaults::Write, nullptr);
    const auto renameFault = std::exchange(SafeWriteFaults::Rename, nullptr);
    FUZZ_CHECK(write(current).isEmpty());
    SafeWriteFaults::Write = writeFault;
    SafeWriteFaults::Rename = renameFault;
    const QByteArray namesBefore = bytesOf(names), pathsBefore = bytesOf(paths);
    const TUpdateLock lock(names);
    QStringList n, p;
    FUZZ_CHECK(ReadThemeList(names, n).isEmpty() && ReadThemeList(paths, p).isEmpty());
    const TThemeEntries merged = MergeThemeLists(original, edited, ThemeEntries(n, p));
    if (!write(merged).isEmpty()) {
        FUZZ_CHECK(bytesOf(names) == namesBefore && bytesOf(paths) == pathsBefore);
        return;
    }
    FUZZ_CHECK(ThemeEntries(ReadThemeList(names), ReadThemeList(paths)) == merged);
    if (current == original) {
        FUZZ_CHECK(merged == edited);
        return;
    }
    // Each entry: as many as the other game left, less those the dialog removed, and those it
    // added.
    for (const auto &e : original + edited + current) {
        const qsizetype o = countOf(original, e), d = countOf(edited, e), c = countOf(current, e);
        const qsizetype removed = std::max<qsizetype>(0, o - d),
                        added = std::max<qsizetype>(0, d - o);
        FUZZ_CHECK(countOf(merged, e) == std::max<qsizetype>(0, c - removed) + added);
    }
}

// Names of the folder: the temporary files a killed game leaves go, everything else stays.
void leftFiles(Input &in, const QDir &dir) {
    static const char *const stems[] = {"param.ini", "lider.dat", "quick.mzs", "notes"};
    QStringList made;
    for (int n = in.byte() % 4; n > 0; --n) {
        QString name = QLatin1String(stems[in.byte() % 4]);
        name += in.byte() % 2 ? QStringLiteral(".tmp") : QStringLiteral(".old");
        for (int k = in.byte() % 8; k > 0; --k)
            name += QLatin1Char("aZ09_-.x"[in.byte() % 8]);
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            made << name;
    }
    RemoveLeftTemporaries(dir.path());
    static const QRegularExpression gone(
        QStringLiteral("^(param\\.ini|lider\\.dat|quick\\.mzs)\\.(tmp|old)[A-Za-z0-9]{6}$"));
    for (const QString &name : made)
        FUZZ_CHECK(QFileInfo::exists(dir.filePath(name)) != gone.match(name).hasMatch());
    for (const QString &name : made)
        QFile::remove(dir.filePath(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir folder;
    const QDir dir(folder.path());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    SetProgramFolder(folder.path());
    const QString leaders = dir.filePath(QStringLiteral("lider.dat"));
    const QString ini = ParamFileName();
    Input in{data, size};
    for (int step = 0; step < 32 && !in.empty(); ++step) {
        injectFaults(in.byte());
        const uint8_t op = in.byte();
        {
            // Taken once more around some steps: the holder's own changes never wait for it.
            std::optional<TUpdateLock> outer;
            if (op & 0x80)
                outer.emplace(leaders);
            switch (op % 5) {
            case 0:
                addLeader(in, leaders);
                break;
            case 1:
                countUse(ini);
                break;
            case 2:
                writeOther(in, ini);
                break;
            case 3:
                leftFiles(in, dir);
                break;
            default:
                themeLists(in, dir);
                break;
            }
        }
        FileLockFaults::Flock = nullptr;
        SafeWriteFaults::Write = nullptr;
        SafeWriteFaults::Rename = nullptr;
        // Every step lets go of the lock, and a failed write takes its temporary file with it.
        const int fd = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
        FUZZ_CHECK(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
        ::close(fd);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
            FUZZ_CHECK(!name.contains(QStringLiteral(".tmp")) ||
                       name.startsWith(QStringLiteral("notes")));
    }
    return 0;
}
