// SPDX-License-Identifier: GPL-3.0-or-later
// Files given to the game: on the command line, by the desktop, or handed over by a second
// start while the game runs, in the formats of FileFormats.h. A saved game is loaded, a
// collection becomes the current one, a puzzle file's (first) puzzle is played on its own.
// Each is checked whole before the game changes.
#include "main.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QUrl>

#include "AllFun.h"
#include "AskSwitch.h"
#include "CrossPole.h"
#include "FileFormats.h"
#include "NonImport.h"
#include "ParamIni.h"

namespace {

QString LocalPath(const QString &given) {
    if (given.startsWith(QLatin1String("file:")))
        return QUrl(given).toLocalFile();
    return given;
}

// The first puzzle of a ".non" or XML file as a record, with the checks of the companion
// command's import.
QString ReadPuzzleRecord(const TFileFormat &format, const QString &fileName, TCrossRecord &rec) {
    QByteArray bytes;
    if (QString e = ReadPuzzleText(fileName, bytes); !e.isEmpty())
        return e;
    std::vector<TNonPuzzle> puzzles;
    TSolveResult solved;
    QString e = format.ParsePuzzles(bytes, puzzles);
    if (e.isEmpty() && puzzles.empty())
        e = QCoreApplication::translate("OpenFiles", "в файле нет ни одного кроссворда");
    if (e.isEmpty())
        e = PuzzleProblem(puzzles.front(), QLatin1String(format.PictureName), solved);
    if (!e.isEmpty())
        return QCoreApplication::translate("OpenFiles",
                                           "Кроссворд \"%1\" не может быть загружен: %2.")
            .arg(fileName, e);
    TNonPuzzle &p = puzzles.front();
    // The results list names the puzzle: an untitled one by its file.
    if (p.Title.trimmed().isEmpty())
        p.Title = QFileInfo(fileName).completeBaseName();
    rec = PuzzleRecord(p, solved);
    return {};
}

} // namespace

bool TForm1::OpenGivenFile(const QString &given) {
    const QString fileName = QFileInfo(LocalPath(given)).absoluteFilePath();
    const TFileFormat *format = FormatOfFile(fileName);
    // A game saved as "skin.mzs" is still a saved game: a theme's description is a short text.
    if (format && format->Kind == TFileKind::Theme &&
        QFileInfo(fileName).size() >= qint64(sizeof(TGameRecord)))
        format = FormatOfKind(TFileKind::SavedGame);
    auto refuse = [this](const QString &text) {
        showFileError(text);
        return false;
    };
    if (format && format->Kind == TFileKind::Theme)
        return refuse(tr("Файл \"%1\" описывает тему, а не игру: тему выбирают в "
                         "\"Параметрах...\".")
                          .arg(fileName));
    if (!format || !(format->Uses & GameOpens))
        return refuse(tr("Файл \"%1\" не открыт: игра открывает файлы %2.")
                          .arg(fileName, ExtensionList(FormatsFor(GameOpens))));
    if (!QFileInfo(fileName).isFile())
        return refuse(tr("Файл \"%1\" не найден.").arg(fileName));

    if (format->ReadRecords) {
        // Read whole first: a collection that cannot be read leaves the current one in use.
        std::vector<TCrossRecord> records;
        if (QString e = format->ReadRecords(fileName, records); !e.isEmpty())
            return refuse(e);
        if (records.empty())
            return refuse(tr("В наборе кроссвордов \"%1\" нет ни одного кроссворда.")
                              .arg(QFileInfo(fileName).fileName()));
        CrossFile = fileName;
        showFileError(WriteFileOfCross(QDir::toNativeSeparators(CrossFile)));
        // The game in progress keeps its own record (the session's): the index would count in
        // the new collection.
        CrossIndex = -1;
        // The selection asks about the game in progress itself, as "Новая.." does.
        if (LoadCollection())
            GameNewExecute();
        return true;
    }

    TGameRecord rec{};
    if (format->ReadGame) {
        if (QString e = format->ReadGame(fileName, rec); !e.isEmpty())
            return refuse(e);
    } else if (QString e = ReadPuzzleRecord(*format, fileName, rec.Cross); !e.isEmpty()) {
        return refuse(e);
    }
    if (QString e = TCrossPole::LoadProblem(rec.Cross); !e.isEmpty())
        return refuse(tr("Кроссворд не может быть загружен: ") + e);
    if (Game->Active() &&
        !AskUnlessSwitchedOff(this, FQuestions.SkipEndQuestion, tr("Закончить текущую игру?")))
        return false;
    const bool wasActive = Game->Active();
    if (wasActive) {
        StopGame();
        CountLose();
    }
    if (!format->ReadGame) {
        ComboBox1->setCurrentIndex(ZoomIndex100);
        ComboBox1Change();
    }
    return PutGameRec(rec);
}

void TForm1::ShowWanted() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // A dialog waiting for the player stays in front of the window.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

void TForm1::FileHandedOver(const QString &fileName) {
    // A dialog waiting for the player stays in front: the file is opened once it is closed.
    ShowWanted();
    FHandedOver << fileName;
    // Opened from the event loop: its questions must not run inside the caller's signal.
    QTimer::singleShot(0, this, &TForm1::OpenHandedOver);
}

void TForm1::OpenHandedOver() {
    if (FHandedOver.isEmpty())
        return;
    // A file that comes while the start-up runs or a dialog waits for the player is opened
    // once the window is free again.
    if (!FActivated || Panel1->isVisible() || QApplication::activeModalWidget()) {
        if (!FHandedOverTimer) {
            FHandedOverTimer = new QTimer(this);
            FHandedOverTimer->setInterval(200);
            connect(FHandedOverTimer, &QTimer::timeout, this, &TForm1::OpenHandedOver);
        }
        FHandedOverTimer->start();
        return;
    }
    if (FHandedOverTimer)
        FHandedOverTimer->stop();
    OpenGivenFile(FHandedOver.takeFirst());
    if (!FHandedOver.isEmpty())
        QTimer::singleShot(0, this, &TForm1::OpenHandedOver);
    ArmUpdate();
}
