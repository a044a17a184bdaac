// SPDX-License-Identifier: GPL-3.0-or-later
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "SafeRead.h"
#include "SafeWrite.h"

static QString &folderOverride() {
    static QString f;
    return f;
}

// An installed program keeps its data apart from the executable, in ../share/mozaika beside
// bin; the build folder and a portable copy hold it beside the executable.
ProgramLayout ProgramLayoutOf(const QString &exeFolder) {
    if (QFileInfo(exeFolder + QStringLiteral("/default.mzc")).isFile())
        return {exeFolder, false};
    const QString shared = QDir::cleanPath(exeFolder + QStringLiteral("/../share/mozaika"));
    if (QFileInfo(shared + QStringLiteral("/default.mzc")).isFile())
        return {shared, true};
    return {exeFolder, false};
}

static const ProgramLayout &ownLayout() {
    static const ProgramLayout layout = ProgramLayoutOf(QCoreApplication::applicationDirPath());
    return layout;
}

QString ProgramFolder() {
    if (!folderOverride().isEmpty())
        return folderOverride();
    return ownLayout().Folder;
}

void SetProgramFolder(const QString &folder) {
    folderOverride() = folder;
}

QString ResolvePath(const QString &path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString cur = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString next = cur.isEmpty() ? part : (cur.endsWith('/') ? cur + part : cur + '/' + part);
        if (!QFileInfo::exists(next)) {
            QDir dir(cur.isEmpty() ? QStringLiteral(".") : cur);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = cur.isEmpty() ? e : (cur.endsWith('/') ? cur + e : cur + '/' + e);
                    break;
                }
        }
        cur = next;
    }
    return cur;
}

bool ProgramFolderWritable() {
    if (qEnvironmentVariableIntValue("MOZAIKA_PROGRAM_FOLDER_READ_ONLY") == 1)
        return false;
    // A folder given by SetProgramFolder is a copy of the program's own.
    return !folderOverride().isEmpty() || !ownLayout().Installed;
}

QString UserFolder() {
    // Named after the program file, like the installed data folder, not after the title the
    // window gives the application once it is up: the folder must not move during a run.
    const QString title = QCoreApplication::applicationName();
    const QString name = QStringLiteral("mozaika");
    if (title != name)
        QCoreApplication::setApplicationName(name);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (title != name)
        QCoreApplication::setApplicationName(title);
    return folder;
}

static const char *const PlayerFiles[] = {"param.ini", "lider.dat", "history.txt",
                                          "quick.mzs", "theme.lst", "Ptheme.lst"};

static bool isPlayerFile(const QString &name) {
    for (const char *f : PlayerFiles)
        if (name.compare(QLatin1String(f), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The user's folder is made at the first start and takes the program folder's copies of the
// player's files, so settings, results and themes of that copy carry over. Later starts leave
// the folder as the player's games left it: a file the player removed does not come back.
static void prepareUserFolder(const QString &user) {
    if (user.isEmpty() || QFileInfo(user).isDir() || !QDir().mkpath(user))
        return; // made already, or the first write will say why it cannot be
    for (const char *f : PlayerFiles) {
        const QString name = QString::fromLatin1(f);
        const QString from = ResolvePath(ProgramFolder() + QLatin1Char('/') + name);
        QByteArray bytes;
        // A copy that cannot be read is left behind: the file starts anew, as if missing.
        // One that cannot be written is not there either: the game's first write of it says why.
        if (QFileInfo(from).isFile() && ReadWholeFile(from, MaxTextFileBytes, bytes).isEmpty())
            (void)WriteFileAtomically(user + QLatin1Char('/') + name, bytes);
    }
    QDir(user).mkdir(QStringLiteral("skins"));
}

QString ProgramPath(const QString &backslashName) {
    if (!ProgramFolderWritable()) {
        QString name = backslashName;
        name.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QStringList parts = name.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        const bool skins =
            !parts.isEmpty() && parts[0].compare(QLatin1String("skins"), Qt::CaseInsensitive) == 0;
        if (skins || (parts.size() == 1 && isPlayerFile(parts[0]))) {
            const QString user = UserFolder();
            prepareUserFolder(user);
            if (skins && parts.size() == 1)
                QDir(user).mkdir(QStringLiteral("skins")); // where the player adds themes
            const QString own = ResolvePath(user + backslashName);
            // A theme is looked for among the player's first, then among the program's.
            if (!skins || parts.size() == 1 || QFileInfo::exists(own))
                return own;
        }
    }
    return ResolvePath(ProgramFolder() + backslashName);
}

bool IsSkinsFolder(const QString &folder) {
    const QString canonical = QDir(folder).canonicalPath();
    const auto is = [&canonical](const QString &skins) {
        return !canonical.isEmpty() && QDir(skins).canonicalPath() == canonical;
    };
    return is(ResolvePath(ProgramFolder() + QStringLiteral("/skins"))) ||
           (!ProgramFolderWritable() && is(UserFolder() + QStringLiteral("/skins")));
}

QString FileDialogFolder() {
    if (ProgramFolderWritable())
        return ProgramFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::mt19937 &ProgramRandom() {
    static std::mt19937 gen(5489u);
    return gen;
}
