// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the dialog tests: a throwaway program folder and a recorder of message boxes.

#include <deque>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "AllFun.h"
#include "Paths.h"

struct ShownMessage {
    MsgKind kind;
    QString caption, text;
};

// Points the program folder at a fresh temporary folder and records every message box,
// answering questions from a queue ("Нет" once it runs dry).
class DialogFixture {
  public:
    DialogFixture() {
        SetProgramFolder(dir.path());
        LeadersFileName = dir.path() + QStringLiteral("/lider.dat");
        MessageHook = [this](MsgKind k, const QString &c, const QString &t) {
            messages.push_back({k, c, t});
            if (answers.empty())
                return false;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
    }
    ~DialogFixture() {
        MessageHook = nullptr;
        SetProgramFolder(QString());
        LeadersFileName.clear();
    }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    void write(const QString &name, const QByteArray &bytes) const {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QByteArray read(const QString &name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray cp1251(const QString &s) {
        QStringEncoder enc("windows-1251");
        return enc.encode(s);
    }

    QTemporaryDir dir;
    std::vector<ShownMessage> messages;
    std::deque<bool> answers;
};
