// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and closing of the main window, its events and the settings it reads.
#include "main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QToolBar>

#include <utility>

#include "AllFun.h"
#include "BoardLook.h"
#include "CrossEditor.h"
#include "CrossPole.h"
#include "Leaders.h"
#include "MusicPlayer.h"
#include "ParamIni.h"
#include "Paths.h"
#include "Sound.h"
#include "UParam.h"

void TForm1::FormCreate() {
    ProgramRandom().seed(uint32_t(QDateTime::currentMSecsSinceEpoch()));
    CrossIndex = -1;
    MainWnd = this;
    QApplication::setApplicationName(QStringLiteral("Мозаика"));
    QuickFile = ProgramPath(QStringLiteral("\\quick.mzs"));
    LeadersFileName = ProgramPath(QStringLiteral("\\lider.dat"));
}

// ---------------------------------------------------------------------------------------------
// Events

bool TForm1::event(QEvent *e) {
    if (e->type() == WM_CROSSSOLVED) {
        WMCrossSolved();
        return true;
    }
    return QMainWindow::event(e);
}

void TForm1::ArmUpdate() {
    if (!FUpdateTimer.isActive())
        FUpdateTimer.start();
}

bool TForm1::eventFilter(QObject *watched, QEvent *e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::Shortcut:
        ArmUpdate();
        break;
    case QEvent::ShortcutOverride: {
        // The colour step keys are those of the main keyboard; the keypad's plus and minus
        // are not taken for them.
        const auto *k = static_cast<QKeyEvent *>(e);
        auto *w = qobject_cast<QWidget *>(watched);
        if ((k->modifiers() & Qt::KeypadModifier) && w && w->window() == this &&
            (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus || k->key() == Qt::Key_Equal)) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        ArmUpdate();
        // The window previews keys: the scrolling keys work wherever the focus is in it, but
        // on the board in play they move its cursor, and the view follows that instead.
        if (auto *w = qobject_cast<QWidget *>(watched);
            w && w->window() == this && !QApplication::activeModalWidget() &&
            !(QApplication::focusWidget() == Pole && !Game->Readonly()))
            FormKeyUp(static_cast<QKeyEvent *>(e)->key());
        break;
    case QEvent::Resize:
        if (watched == ScrollBox1)
            FormResize();
        break;
    case QEvent::Paint:
        if (watched == this && FirstPaintHook) {
            auto hook = std::move(FirstPaintHook);
            FirstPaintHook = nullptr;
            hook();
        }
        // The start-up follows the first paint, so its steps show on the loading panel.
        if (watched == this && !FActivateQueued) {
            FActivateQueued = true;
            QTimer::singleShot(0, this, &TForm1::FormActivate);
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TForm1::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    // The start-up sequence runs once, after the window's first paint; a window that the
    // system does not paint (started minimised) starts up all the same.
    QTimer::singleShot(1000, this, [this] {
        if (!FActivateQueued) {
            FActivateQueued = true;
            FormActivate();
        }
    });
}

void TForm1::closeEvent(QCloseEvent *e) {
    // The editor's unsaved collection is asked about first; "Отмена" there keeps the game open.
    if (!FCloseHandled && !CrossEditorMayClose()) {
        e->ignore();
        return;
    }
    FormCloseQuery();
    e->accept();
}

void TForm1::CloseBySystem() {
    FClosingBySystem = true;
    // Modal dialogs give way first, so their callers unwind and the window can close.
    while (QWidget *m = QApplication::activeModalWidget()) {
        if (m == this)
            break;
        m->close();
        if (QApplication::activeModalWidget() == m)
            m->hide();
    }
    // Nobody may be there to answer the editor's question.
    CrossEditorKeepUnsaved();
    close();
    // Leave the event loops that are running; outside any loop (tests) there is nothing to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// ---------------------------------------------------------------------------------------------
// Start-up and closing

void TForm1::LoadStep(const QString &text) {
    LInfoload->setText(text);
    Panel1->resize(Panel1->size().expandedTo(Panel1->sizeHint()));
    LInfoload->repaint();
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + 1));
    // Nothing else paints until the start-up is over.
    ProgressBar1->repaint();
}

void TForm1::FormActivate() {
    if (FActivated)
        return;
    FActivated = true;
    ComboBox2->setCurrentIndex(0);
    Image1->repaint();
    LoadStep(tr("Загрузка звука..."));
    MusicPlayer = CreateMusicPlayer();
    Music.Start();
    MidiOutputProbe = [this] { return MusicPlayer && MusicPlayer->DeviceExists(); };
    TimerSEcTimer();
    CountUse();
    LoadStep(tr("Загрузка параметров игры..."));
    ReadParams();
    LoadStep(tr("Чтение набора кроссвордов..."));
    LoadCollection();
    LoadStep(tr("Установка размеров..."));
    if (QScreen *s = screen())
        resize(s->size());
    LoadStep(tr("Запуск выбора кроссвордов..."));
    LInfoload->clear();
    Panel1->hide();
    if (AutoLoad)
        gameQuickLoadExecute();
    // A file given at the start is opened after the quick game, which it asks about.
    const bool opened = !StartFile.isEmpty() && OpenGivenFile(std::exchange(StartFile, {}));
    // Without a game to resume the player is offered one at once rather than an empty window.
    if (!Game->Active() && !opened)
        GameNewExecute();
    if (Game->Active())
        TimerSEcTimer();
    ComboBox1Change();
    // A frameless window is not always given the focus by the desktop: the keys need it.
    activateWindow();
    ArmUpdate();
}

bool TForm1::FormCloseQuery() {
    if (FCloseHandled)
        return true;
    FCloseHandled = true;
    PlayWave(8);
    if (AutoSave && Game->Active())
        gameQuickSaveExecute();
    if (!AutoSave && Game->Active())
        CountLose();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Settings

void TForm1::ReadParams() {
    const TParamRead read = ReadParamSettings();
    if (!read.Error.isEmpty())
        ShowMessage(this, read.Error, tr("Мозаика"), MsgKind::Error);
    const TParamOptions &o = read.Settings.Options;
    const QString defCross = ProgramPath(QStringLiteral("\\default.mzc"));
    CrossFile =
        ResolvePath(read.Settings.FileOfCross.isNull() ? defCross : read.Settings.FileOfCross);
    if (!QFileInfo(CrossFile).isFile())
        CrossFile = defCross;
    // Out of the high-contrast look first, so that a theme loaded below gives its colours.
    ApplyHighContrast(*Pole, false);
    if (o.ThemeSelected.value_or(-1) != -1) {
        const QString path = o.ThemePath;
        const QString err = Pole->SetFileNameSkin(ProgramPath(QStringLiteral("\\skins") + path));
        if (!err.isEmpty())
            ShowMessage(this, tr("Тема оформления загружена не полностью:\n") + err, tr("Мозаика"),
                        MsgKind::Error);
    }
    // Pictures only when a theme is really there: a board told to draw pictures it does not
    // have draws no cells at all.
    Pole->SetVisibleSkin(o.ThemeUse && Pole->SkinLoaded());
    // Over any theme: the look is for players who cannot do with less contrast.
    if (o.HighContrast.value_or(DesktopHighContrast()))
        ApplyHighContrast(*Pole, true);
    if (!Pole->FileNameSkin().isEmpty()) {
        const QString tool = ResolvePath(QFileInfo(ResolvePath(Pole->FileNameSkin())).path() +
                                         QStringLiteral("/tool.bmp"));
        QImage img;
        if (QFileInfo(tool).isFile() && img.load(tool)) {
            ToolPicture = img;
            UseToolBandTextColor();
            ControlBar1->update();
        }
    }
    AutoSave = o.AutoSave;
    AutoLoad = o.AutoLoad;
    QuerySave = o.QuerySave;
    QueryLoad = o.QueryLoad;
    GridPopup = o.GridPopup;
    FQuestions = o.Questions;
    Pole->SetPlayOptions(o.Play);
    ComboBox2->update(); // the swatches' numbers and greying follow the options
    SoundOn = o.Sound;
    MusicOn = o.Music;
    ViewMusic->setChecked(MusicOn);
    ViewSound->setChecked(SoundOn);
    ToolBar2->update();
    ToolBar3->update();
    QPalette pp = Panel2->palette();
    pp.setColor(QPalette::Window, ScrollBox1->viewport()->palette().color(QPalette::Window));
    pp.setColor(QPalette::WindowText,
                PauseTextColor(pp.color(QPalette::Window), ToQColor(Pole->ColorLevel())));
    Panel2->setPalette(pp);
    // A plain dark border whatever the text colour.
    Panel2->setStyleSheet(
        QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid black; }")
            .arg(pp.color(QPalette::Window).name(), pp.color(QPalette::WindowText).name()));
    ViewSkin->setChecked(Pole->VisibleSkin());
}
