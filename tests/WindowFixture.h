// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the main window share: small file helpers, a music player that plays
// nothing, the window after its start-up, and answering the next modal dialog.

#include <functional>
#include <memory>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "MusicPlayer.h"
#include "RecordFixture.h"
#include "Ulodfile.h"
#include "main.h"

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteFile(const QString &file, const QByteArray &bytes) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Text in code page 1251, as the game's own files hold it.
inline QByteArray Cp1251(const QString &s) {
    QStringEncoder enc("windows-1251");
    return enc.encode(s);
}

// A collection of CrossRecord puzzles with these names.
inline QByteArray CollectionBytes(const QStringList &names) {
    QByteArray bytes;
    for (const QString &n : names) {
        const TCrossRecord r = CrossRecord(n);
        bytes.append(reinterpret_cast<const char *>(&r), sizeof r);
    }
    return bytes;
}

struct SilentPlayer : TMusicPlayer {
    bool DeviceExists() override { return false; }
    bool Play(const QString &) override { return false; }
    bool Playing() override { return false; }
    void Stop() override {}
};

// The window after its start-up, with `startFile` as given on the command line: no pauses on
// the board and the clock stopped, so that a test's clicks and times are its own.
inline std::unique_ptr<TForm1> StartedWindow(const QString &startFile = {}) {
    auto w = std::make_unique<TForm1>();
    w->StartFile = startFile;
    w->show();
    [&] { QTRY_VERIFY(w->Activated() && !QApplication::activeModalWidget()); }();
    w->Game->HoldClock(true);
    w->Pole->SetFlashPace(0);
    return w;
}

// The name of the game on the board.
inline QString GameName(TForm1 &w) {
    w.TakeGameRec();
    return RecordText(w.GameRec.Cross.Name);
}

// Runs `handler` on the next modal dialog of the kind, from inside its exec(). Left over from
// an earlier test (`*serial` has moved on since), it does nothing; when no such dialog comes,
// it says so in `messages` and closes whatever modal window is open, so the test fails rather
// than hangs.
template <class Dialog>
void OnModal(QObject *context, const int *serial, QStringList *messages,
             std::function<void(Dialog *)> handler, int tries = 400) {
    QTimer::singleShot(tries == 400 ? 0 : 5, context,
                       [context, serial, messages, handler, tries, test = *serial] {
                           if (test != *serial)
                               return;
                           auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
                           if (d && d->isVisible()) {
                               handler(d);
                               return;
                           }
                           if (tries > 0) {
                               OnModal<Dialog>(context, serial, messages, handler, tries - 1);
                               return;
                           }
                           *messages << QStringLiteral("no modal dialog of the expected kind");
                           if (QWidget *m = QApplication::activeModalWidget())
                               m->close();
                       });
}
