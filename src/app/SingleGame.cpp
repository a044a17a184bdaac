// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleGame.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "Paths.h"

namespace {
// A path is short; more than this is not a path and is not kept in memory.
constexpr qsizetype MaxMessage = 64 * 1024;
const QByteArray Taken = QByteArrayLiteral("ok\n");
} // namespace

QString SingleGameName(unsigned userId, const QString &filesFolder) {
    const QString folder = QFileInfo(filesFolder).absoluteFilePath();
    const QByteArray key = QByteArray::number(userId) + '\n' + QDir::cleanPath(folder).toUtf8();
    const QString name =
        QStringLiteral("mozaika-%1-%2")
            .arg(userId)
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16)));
    // The user's runtime folder is the user's alone; the shared temporary folder is where Qt
    // puts a bare name, and there the user's id in it keeps users apart.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime + QLatin1Char('/') + name;
    return name;
}

QString SingleGameName() {
#ifdef Q_OS_UNIX
    const unsigned uid = unsigned(::getuid());
#else
    const unsigned uid = unsigned(qHash(qEnvironmentVariable("USERNAME")));
#endif
    return SingleGameName(uid, ProgramFolderWritable() ? ProgramFolder() : UserFolder());
}

QString PlayerFilesFolder() {
    return QFileInfo(ProgramPath(QStringLiteral("\\param.ini"))).absolutePath();
}

TGameStart ClaimPlayerFiles(TGameLock &lock, const QString &name, const QString &fileName,
                            int waitMs) {
    QElapsedTimer waited;
    waited.start();
    // The game that holds the lock may still be starting, not yet listening.
    while (lock.State() == TGameLock::TState::HeldByOther) {
        if (HandOverFile(name, fileName, 1000))
            return TGameStart::HandedOver;
        if (waited.elapsed() >= waitMs)
            return TGameStart::Busy;
        QThread::msleep(100);
        lock.Retry();
    }
    if (lock.State() == TGameLock::TState::Held)
        RemoveLeftTemporaries(PlayerFilesFolder());
    return TGameStart::Run;
}

bool HandOverFile(const QString &name, const QString &fileName, int timeoutMs) {
    QString path = fileName;
    if (path.startsWith(QLatin1String("file:")))
        path = QUrl(path).toLocalFile();
    if (!path.isEmpty())
        path = QFileInfo(path).absoluteFilePath();
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (answer.size() < Taken.size() && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith(Taken);
}

TSingleGame::TSingleGame(const QString &name, QObject *parent) : QObject(parent) {
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Qt's listen takes the name over from whoever has it: a game that answers keeps it. A name
    // left by a game that ended without closing answers nobody and is taken.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500))
            return;
    }
    if (!FServer->listen(name))
        return;
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = FServer->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                QByteArray buffer = s->property("buffer").toByteArray() + s->readAll();
                const qsizetype end = buffer.indexOf('\n');
                if (end < 0) {
                    if (buffer.size() > MaxMessage)
                        s->abort();
                    else
                        s->setProperty("buffer", buffer);
                    return;
                }
                s->setProperty("buffer", QByteArray());
                s->write(Taken);
                s->flush();
                // Reported from the event loop, not from inside the socket's signal: the file's
                // questions wait for the player in loops of their own, in which the socket
                // that brought it goes away.
                const QString file = QString::fromUtf8(buffer.left(end));
                QMetaObject::invokeMethod(
                    this,
                    [this, file] {
                        if (file.isEmpty())
                            emit ShowWanted();
                        else
                            emit FileGiven(file);
                    },
                    Qt::QueuedConnection);
            });
        }
    });
}

TSingleGame::~TSingleGame() = default;

bool TSingleGame::Listening() const {
    return FServer->isListening();
}
