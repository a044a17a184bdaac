// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One running game for each user and set of player's files: a start while the game runs hands
// its file, if it was given one, to the running window, brings that window forward and ends,
// instead of opening a second window that would write the same settings, results and quick
// save.

#include <QObject>
#include <QString>

#include "FileLock.h"

class QLocalServer;

// The name the running game listens under: the user's id and the folder of the player's files
// (the program folder where it keeps them, else the user's data folder), in the user's own
// runtime folder where the system has one.
QString SingleGameName(unsigned userId, const QString &filesFolder);
// This run's name: the user running it and the folder its files are in.
QString SingleGameName();

// Gives fileName (made absolute) to the game listening under name; an empty fileName only asks
// it to come forward. True when that game took it; false when none listens or it does not
// answer within timeoutMs.
bool HandOverFile(const QString &name, const QString &fileName, int timeoutMs = 3000);

// The folder of this run's player's files ("param.ini", "lider.dat", ...).
QString PlayerFilesFolder();

// Whether this start is the game for its player's files. The folder's game lock decides, so
// two games started together, or with different runtime folders, never both run: Run when
// `lock` took it (the temporary files killed games left there are then removed), HandedOver
// when the game holding it took `fileName` within waitMs, Busy when it holds the lock and does
// not answer.
enum class TGameStart { Run, HandedOver, Busy };
TGameStart ClaimPlayerFiles(TGameLock &lock, const QString &name, const QString &fileName,
                            int waitMs = 3000);

// The running game's side: listens under the name and reports each file handed over.
class TSingleGame : public QObject {
    Q_OBJECT
  public:
    explicit TSingleGame(const QString &name, QObject *parent = nullptr);
    ~TSingleGame() override;
    // False when another game already listens under the name (or the name cannot be used).
    bool Listening() const;

  signals:
    void FileGiven(const QString &fileName);
    // A start without a file: the running window is wanted in front.
    void ShowWanted();

  private:
    QLocalServer *FServer = nullptr;
};
