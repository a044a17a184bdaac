// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Locks on the player's files.
//
// TUpdateLock: a player's file ("param.ini", "lider.dat", the theme lists) is read, changed and
// written back while its folder's update lock is held, so two games, or a game and another
// program taking the same lock, never write over each other's change: each reads what the
// other wrote before it changes anything. The lock is the system's (flock on the folder), so a
// process that dies lets go of it. Taken again in the process that holds it, it only counts.
//
// TGameLock: the one game for a folder of player's files holds a lock file in it while it
// runs (QLockFile); a lock left by a game that died is taken over.

#include <functional>
#include <memory>

#include <QString>

class QLockFile;

class TUpdateLock {
  public:
    // Waits up to timeoutMs for the lock of the folder fileName lies in. A folder that cannot
    // be locked (missing, a file system without locks) or a holder that does not let go in time
    // leaves the change to go ahead unlocked, as it would have without the lock.
    explicit TUpdateLock(const QString &fileName, int timeoutMs = 10000);
    ~TUpdateLock();
    TUpdateLock(const TUpdateLock &) = delete;
    TUpdateLock &operator=(const TUpdateLock &) = delete;
    bool Locked() const { return FLocked; }

  private:
    QString FFolder;
    bool FLocked = false;
};

class TGameLock {
  public:
    enum class TState { Held, HeldByOther, NoLock };
    // Tries once to take the lock file of the folder; NoLock when it cannot be made there
    // (a folder that cannot be written: no other game can write it either).
    explicit TGameLock(const QString &folder);
    ~TGameLock();
    TState State() const { return FState; }
    // Tries again, after HeldByOther.
    TState Retry();
    static QString LockFileName(const QString &folder);

  private:
    std::unique_ptr<QLockFile> FLock;
    TState FState = TState::NoLock;
};

// Removes the temporary files that writes of the player's files leave behind when the game is
// killed part way ("quick.mzs.tmpXXXXXX", "param.ini.oldXXXXXX", ...). Only for a folder whose
// game lock this process holds: no other game is writing there then. Returns how many went.
int RemoveLeftTemporaries(const QString &folder);

// Fault injection for tests: when set, stands in for the system's flock().
namespace FileLockFaults {
extern std::function<int(int fd, int operation)> Flock;
} // namespace FileLockFaults
