// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

namespace FileLockFaults {
// Serialises changes to the player's files and marks a folder as taken by a running game. Update
// locks go through a table shared by the whole process: the first holder of a folder opens and
// locks it, later ones raise a count, and the last one to go closes it. The game lock rests on a
// QLockFile instead and remembers the outcome of its last attempt. The clean-up of left
// temporaries runs under an update lock.
std::function<int(int, int)> Flock;
} // namespace FileLockFaults

namespace {

int sysFlock(int fd, int operation) {
    if (FileLockFaults::Flock)
        return FileLockFaults::Flock(fd, operation);
    return ::flock(fd, operation);
}

// The folders this process holds, with the open folder and how many hold it.
struct Held {
    int fd = -1;
    int count = 0;
};
// Guards the table below. The constructor keeps it while it waits for the system's lock, so other
// threads that take or release an update lock wait too.
QMutex heldMutex;
QHash<QString, Held> held;

QString folderOf(const QString &fileName) {
    return QDir::cleanPath(QFileInfo(fileName).absolutePath());
}

} // namespace

TUpdateLock::TUpdateLock(const QString &fileName, int timeoutMs) : FFolder(folderOf(fileName)) {
    QMutexLocker lock(&heldMutex);
    // A second open of the folder would be a separate holder to flock and would wait for the first
    // one in this same process, so nested locks are counted instead.
    if (auto it = held.find(FFolder); it != held.end()) {
        ++it->count;
        FLocked = true;
        return;
    }
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, which would
    // hold the lock after it is closed here.
    const int fd =
        ::open(QFile::encodeName(FFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (sysFlock(fd, LOCK_EX | LOCK_NB) == 0) {
            held.insert(FFolder, {fd, 1});
            FLocked = true;
            return;
        }
        // Another holder or an interrupting signal is worth another try; other errors end the wait
        // at once. The time is checked after the attempt, so a timeout of 0 still tries once.
        const bool busy = errno == EWOULDBLOCK || errno == EINTR;
        if (!busy || waited.elapsed() >= timeoutMs)
            break;
        QThread::msleep(2);
    }
    ::close(fd);
}

TUpdateLock::~TUpdateLock() {
    if (!FLocked)
        return;
    QMutexLocker lock(&heldMutex);
    auto it = held.find(FFolder);
    if (it == held.end() || --it->count > 0)
        return;
    // Closing the folder lets go of its lock.
    ::close(it->fd);
    held.erase(it);
}

QString TGameLock::LockFileName(const QString &folder) {
    return QDir::cleanPath(folder) + QStringLiteral("/.mozaika.lock");
}

TGameLock::TGameLock(const QString &folder)
    : FLock(std::make_unique<QLockFile>(LockFileName(folder))) {
    // Held for the whole game: never stale by age, only when its game is gone.
    FLock->setStaleLockTime(0);
    Retry();
}

TGameLock::~TGameLock() = default;

TGameLock::TState TGameLock::Retry() {
    // A QLockFile that is already held must not be locked again, so a repeated call just returns
    // the state.
    if (FState == TState::Held)
        return FState;
    if (FLock->tryLock(0))
        FState = TState::Held;
    else if (FLock->error() == QLockFile::LockFailedError)
        FState = TState::HeldByOther;
    else
        FState = TState::NoLock;
    return FState;
}

int RemoveLeftTemporaries(const QString &folder) {
    // The names WriteFileAtomically gives: the file's name, ".tmp" or ".old" and six of
    // mkstemp's characters.
    static const QRegularExpression temporary(
        QStringLiteral("^(param\\.ini|lider\\.dat|quick\\.mzs|theme\\.lst|Ptheme\\.lst)"
                       "\\.(tmp|old)[A-Za-z0-9]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    // The file name serves only to name the folder; param.ini need not exist.
    const TUpdateLock lock(folder + QStringLiteral("/param.ini"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (temporary.match(name).hasMatch() && QFile::remove(dir.filePath(name)))
            ++removed;
    return removed;
}
