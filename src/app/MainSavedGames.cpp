// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games: the quick save, saving and loading a game file, and the game record they share.
#include "main.h"

#include <cstring>

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "AllFun.h"
#include "CrossPole.h"
#include "FileFormats.h"
#include "Paths.h"

// ---------------------------------------------------------------------------------------------
// Saved games

void TForm1::TakeGameRec() {
    Game->TakeGame(GameRec);
}

bool TForm1::PutGameRec(const TGameRecord &rec) {
    // Checked before the board changes: a refused record keeps the game as it was.
    const QString problem = TCrossPole::LoadProblem(rec.Cross);
    if (!problem.isEmpty()) {
        ShowMessage(this, tr("Сохраненная игра не может быть загружена: ") + problem, tr("Мозаика"),
                    MsgKind::Error);
        return false;
    }
    GameRec = rec;
    Game->PlayGame(GameRec);
    PuzzleColorsChanged();
    ++FGameSerial;
    CrossIndex = -1;
    ShowTime();
    ComboBox1Change();
    if (Pole->isVisible())
        Pole->update();
    else
        Pole->show();
    Pole->setFocus();
    if (gamePause->isChecked()) {
        gamePause->setChecked(false);
        gamePauseExecute();
    }
    Label1->setText(QStringLiteral("(%1%)").arg(Pole->CorrectPercent()));
    return true;
}

bool TForm1::SaveGameFile(const QString &fileName) {
    TakeGameRec();
    const QString err = WriteGameRecord(GameRec, fileName);
    showFileError(err);
    return err.isEmpty();
}

bool TForm1::LoadGameFile(const QString &fileName) {
    // Read into a local record, so a failed read leaves GameRec and the current game untouched.
    TGameRecord rec;
    const QString err = ReadGameRecord(rec, fileName);
    if (!err.isEmpty()) {
        showFileError(err);
        return false;
    }
    return PutGameRec(rec);
}

void TForm1::gameQuickSaveExecute() {
    // Closed by the system, the game is saved as the settings say, without the question.
    if (QFileInfo::exists(QuickFile) && QuerySave && !FClosingBySystem &&
        !AskYesNo(this, tr("Сохраненная игра уже существует, переписать ее?")))
        return;
    SaveGameFile(QuickFile);
}

void TForm1::gameQuickLoadExecute() {
    if (!QFileInfo::exists(QuickFile))
        return;
    if (QueryLoad && Game->Active() && !AskYesNo(this, tr("Загрузить сохраненную игру?")))
        return;
    LoadGameFile(QuickFile);
}

// Saving offers saved games only; opening offers every file the game opens, saved games first.
static QString askGameFile(QWidget *parent, bool save) {
    const TFileFormat &saved = *FormatOfKind(TFileKind::SavedGame);
    const QString filters =
        save ? saved.Filter()
             : DialogFilters(FormatsFor(GameOpens),
                             QCoreApplication::translate("TForm1", "Все файлы игры"), false);
    QFileDialog dlg(parent, QString(), FileDialogFolder(), filters);
    dlg.selectNameFilter(saved.Filter());
    dlg.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(saved.DefaultSuffix());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

void TForm1::GameSaveExecute() {
    if (!Game->Active())
        return;
    const QString name = askGameFile(this, true);
    if (!name.isEmpty())
        SaveGameFile(name);
}

void TForm1::GameLoadExecute() {
    const QString name = askGameFile(this, false);
    if (name.isEmpty())
        return;
    // A saved game replaces the game in progress without a question; a collection or a puzzle
    // file opens as one given to the game.
    const TFileFormat *format = FormatOfFile(name);
    if (!format || format->Kind == TFileKind::SavedGame)
        LoadGameFile(name);
    else
        OpenGivenFile(name);
}
