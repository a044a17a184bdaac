// SPDX-License-Identifier: GPL-3.0-or-later
// Game flow: new games, the clock, pause, the solved sequence, the collection; the results.
#include "main.h"

#include <cstdio>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolBar>

#include "AllFun.h"
#include "AskSwitch.h"
#include "CrossPole.h"
#include "DailyDialog.h"
#include "FileFormats.h"
#include "Fselcr.h"
#include "History.h"
#include "Leaders.h"
#include "ParamIni.h"
#include "Paths.h"
#include "Sound.h"
#include "URandom.h"
#include "UStopG.h"

// ---------------------------------------------------------------------------------------------
// Results

void TForm1::showFileError(const QString &error) {
    if (error.isEmpty())
        return;
    // A message box would keep a program the system is closing waiting for nobody.
    if (FClosingBySystem)
        fprintf(stderr, "mozaika: %s\n", qPrintable(error));
    else
        ShowMessage(this, error, tr("Мозаика"), MsgKind::Error);
}

void TForm1::CountLose() {
    showFileError(Game->CountLose());
}

void TForm1::CountUse() {
    showFileError(CountStatistic(TStatistic::Use));
}

// ---------------------------------------------------------------------------------------------
// Game flow

bool TForm1::LoadCollection() {
    const LoadResult r = LoadCrosses();
    if (!r.error.isEmpty())
        ShowMessage(this, r.error, tr("Мозаика"), MsgKind::Error);
    if (r.skipped > 0)
        ShowMessage(this,
                    tr("В наборе кроссвордов \"%1\" пропущено испорченных записей: %2.")
                        .arg(QFileInfo(CrossFile).fileName())
                        .arg(r.skipped),
                    tr("Мозаика"), MsgKind::Info);
    return r.error.isEmpty();
}

void TForm1::GameNewExecute() {
    if (Game->Active() &&
        !AskUnlessSwitchedOff(this, FQuestions.SkipEndQuestion, tr("Закончить текущую игру?")))
        return;
    const bool wasActive = Game->Active();
    // The game in progress ends only once another one is chosen: a cancelled selection gives
    // it back as it was. Its clock waits while the player chooses.
    Game->HoldClock(true);
    TFSelectForm dlg(nullptr);
    // The window's own theme: what did not load was told when the settings were read, and the
    // preview draws what did.
    (void)dlg.CrossPole1->SetFileNameSkin(Pole->FileNameSkin());
    dlg.CrossPole1->SetVisibleSkin(Pole->VisibleSkin() && dlg.CrossPole1->SkinLoaded());
    PlayWave(10);
    const int chosen = dlg.exec();
    if (chosen == TFSelectForm::RandomChosen) {
        if (!StartOwnCross(dlg.FRandomRecord, wasActive))
            Game->HoldClock(false);
        return;
    }
    if (chosen != 1) {
        Game->HoldClock(false);
        return;
    }
    StopGame();
    if (wasActive)
        CountLose();
    ComboBox1->setCurrentIndex(ZoomIndex100);
    ComboBox1Change();
    CrossIndex = dlg.FPreviewIndex;
    StartCross();
    if (Game->Active())
        Label1->setText(QStringLiteral("(0%)"));
}

void TForm1::GameRandomExecute() {
    if (Game->Active() &&
        !AskUnlessSwitchedOff(this, FQuestions.SkipEndQuestion, tr("Закончить текущую игру?")))
        return;
    const bool wasActive = Game->Active();
    // As with the selection: the game in progress ends only once a puzzle is made.
    Game->HoldClock(true);
    TFRandomCross dlg(this);
    if (dlg.exec() != 1 || !StartOwnCross(dlg.Record(), wasActive))
        Game->HoldClock(false);
}

void TForm1::GameDailyExecute() {
    if (Game->Active() && !AskYesNo(this, tr("Закончить текущую игру?")))
        return;
    const bool wasActive = Game->Active();
    Game->HoldClock(true);
    TCrossRecord rec{};
    if (!MakeDailyPuzzle(this, rec) || !StartOwnCross(rec, wasActive))
        Game->HoldClock(false);
}

bool TForm1::StartOwnCross(const TCrossRecord &cross, bool wasActive) {
    TGameRecord rec{};
    rec.Cross = cross;
    if (QString e = TCrossPole::LoadProblem(rec.Cross); !e.isEmpty()) {
        showFileError(tr("Кроссворд не может быть загружен: ") + e);
        return false;
    }
    if (wasActive) {
        StopGame();
        CountLose();
    }
    ComboBox1->setCurrentIndex(ZoomIndex100);
    ComboBox1Change();
    if (!PutGameRec(rec))
        return false;
    Label1->setText(QStringLiteral("(0%)"));
    return true;
}

void TForm1::StartCross() {
    if (CrossIndex < 0 || CrossIndex >= CrossCount) {
        CrossIndex = -1;
        return;
    }
    const QString problem = TCrossPole::LoadProblem(Crosses[size_t(CrossIndex)]);
    if (!problem.isEmpty()) {
        ShowMessage(this, tr("Кроссворд не может быть загружен: ") + problem, tr("Мозаика"),
                    MsgKind::Error);
        CrossIndex = -1;
        return;
    }
    Pole->hide();
    Game->LoadCross(Crosses[size_t(CrossIndex)]);
    PuzzleColorsChanged();
    ++FGameSerial;
    Game->Start(0);
    Pole->show();
    Pole->setFocus(); // keyboard play from the first key
    ShowTime();
}

void TForm1::StopGame() {
    if (gamePause->isChecked())
        gamePauseExecute();
    ++FGameSerial;
    CrossIndex = -1;
    Game->Stop();
    LTime->clear();
    Pole->SetLineHint(0, 0); // a move hint is for the game in play
    Label1->clear();
}

void TForm1::ShowTime() {
    LTime->setText(TimeText(Game->Seconds()));
    // A time of many hours widens its place rather than running under the percent label.
    const int need = LTime->fontMetrics().horizontalAdvance(LTime->text() + QLatin1Char(' '));
    if (need > LTime->minimumWidth()) {
        LTime->setMinimumWidth(need);
        // The tool bar keeps its laid-out size until told: it widens now, the percent label
        // moves along instead of being pushed out of sight.
        ToolBar3->layout()->invalidate();
        ToolBar3->updateGeometry();
    }
}

void TForm1::GameEndUserExecute() {
    if (!Game->Active())
        return;
    if (!AskYesNo(this, tr("Закончить текущую игру?")))
        return;
    CountLose();
    StopGame();
    Pole->hide();
}

void TForm1::TimerSEcTimer() {
    Game->Tick();
}

void TForm1::ClockTicked(uint32_t seconds) {
    // The labels stay empty without a game (the start-up tick, a hint that solved the puzzle).
    if (Game->Active()) {
        if (seconds % 20 == 0)
            Label1->setText(QStringLiteral("(%1%)").arg(Pole->CorrectPercent()));
        ShowTime();
    }
    MusicHousekeeping();
    ArmUpdate();
}

void TForm1::gamePauseExecute() {
    if (!Game->Active())
        return;
    const bool paused = !gamePause->isChecked();
    gamePause->setChecked(paused);
    Pole->setVisible(!paused);
    Game->SetPaused(paused);
    PlacePausePanel();
    Panel2->setVisible(paused);
    if (paused)
        Panel2->raise();
    Panel2->setText(tr("ПАУЗА[") + LTime->text() + QStringLiteral("]"));
    FitPauseText();
}

void TForm1::WMCrossSolved() {
    if (!Game->Active())
        return;
    PlayWave(10);
    showFileError(Game->CountWin());
    showFileError(RecordSolvedGame(RecordText(Pole->Model().Name()), Pole->Model().WidthCr(),
                                   Pole->Model().HeightCr(), Game->Seconds(), Game->HintsUsed()));
    TFStopGame dlg(this);
    dlg.Edit2->setText(LTime->text());
    // The name entered last time is offered again: the same player usually solves the next one.
    // The name only: a file that cannot be read whole refuses the write of a new name below,
    // and that refusal is shown.
    const QString lastName = ReadParamSettings().Settings.PlayerName;
    dlg.Edit1->setText(lastName.trimmed().isEmpty() ? tr("Без имени") : lastName);
    dlg.Edit3->setText(RecordText(Pole->Model().Name()));
    StopGame();
    showFileError(NoteSolvedForDaily(RecordText(Pole->Model().Name()), int(Game->Seconds())));
    const int r = dlg.exec();
    showFileError(
        AddLeader(LeadersFileName, dlg.Edit3->text(), dlg.Edit1->text(), dlg.Edit2->text()));
    if (dlg.Edit1->text() != lastName)
        showFileError(WritePlayerName(dlg.Edit1->text()));
    if (r == 2)
        close();
    else if (r == 4)
        GameNewExecute();
}

void TForm1::GameChangeExecute() {
    const TFileFormat &collection = *FormatOfKind(TFileKind::Collection);
    QFileDialog dlg(this, QString(), ProgramFolder(), collection.Filter());
    dlg.setObjectName(QStringLiteral("OpenDialog2"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(collection.DefaultSuffix());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    // The new collection is read before anything switches to it: one that cannot be read ends
    // the command with its message, and the collection in use stays, in the settings too.
    const QString file = dlg.selectedFiles().constFirst();
    std::vector<TCrossRecord> records;
    const LoadResult r = ReadCollection(file, records);
    if (!r.error.isEmpty()) {
        ShowMessage(this, r.error, tr("Мозаика"), MsgKind::Error);
        return;
    }
    // The game in progress keeps its own record (the session's): the index would count in the
    // new collection.
    CrossIndex = -1;
    CrossFile = file;
    Crosses = std::move(records);
    CrossCount = int32_t(Crosses.size());
    showFileError(WriteFileOfCross(QDir::toNativeSeparators(CrossFile)));
    if (r.skipped > 0)
        ShowMessage(this,
                    tr("В наборе кроссвордов \"%1\" пропущено испорченных записей: %2.")
                        .arg(QFileInfo(CrossFile).fileName())
                        .arg(r.skipped),
                    tr("Мозаика"), MsgKind::Info);
    GameNewExecute();
}

void TForm1::ActionList1Update() {
    const bool quickExists = QFileInfo::exists(QuickFile);
    const bool paused = gamePause->isChecked();
    const bool shown = Pole->isVisible();
    const bool GameActive = Game->Active();
    GameEndUser->setEnabled(GameActive);
    gameQuickSave->setEnabled(GameActive && quickExists);
    gameQuickLoad->setEnabled(quickExists);
    GameSave->setEnabled(GameActive);
    ViewSkin->setEnabled(GameActive && !Pole->FileNameSkin().isEmpty());
    RedoUndo->setEnabled(Pole->Model().UndoCount() != 0 && !paused);
    RedoRedo->setEnabled(Pole->Model().RedoCount() != 0 && !paused);
    ShowTrial();
    RedoCheck->setEnabled(GameActive && !paused && Pole->PlayOptions().CheckCells);
    RedoCheck->setVisible(Pole->PlayOptions().CheckCells);
    RedoPoskaz->setEnabled(GameActive && !paused);
    RedoLogicMove->setEnabled(GameActive && !paused);
    RedoSaveFile->setEnabled(shown);
    RedoCopyClipBoard->setEnabled(shown);
    RedoPrint->setEnabled(shown);
    RedoClearDigit->setEnabled(shown);
    RedoClearKrest->setEnabled(shown);
    ComboBox2->setEnabled(Pole->Model().Colored() && GameActive);
    ComboBox1->setEnabled(GameActive && !paused);
    ViewFit->setEnabled(GameActive && !paused);
    if (!Pole->Model().Colored() && ComboBox2->currentIndex() != 0)
        SelectColorIndex(0);
}
