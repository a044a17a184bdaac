// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm1: the main window. It owns the board, the tool band, the one-second game timer, the
// music player and the saved-game buffer, and runs the whole game: start-up, new games,
// pause, the solved sequence, saved games, the results and the closing. Its parts: main.cpp
// (building the window), MainStartup.cpp (start-up, closing, events, settings), MainGame.cpp
// (game flow, results), MainSavedGames.cpp, MainCommands.cpp (menus, keys, the board's menu)
// and MainScrollBox.cpp (the board's scroll box, its panels, the zoom).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include "MusicRotation.h"
#include "ParamIni.h"
#include "Rounding.h"
#include "TimeText.h"
#include "Ulodfile.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QScrollArea;
class QToolBar;
class QToolButton;
class TCrossPole;
class TGameSession;
class TPicturePreview;
class TMusicPlayer;

// Program folder + "\quick.mzs", set when the window is created.
extern QString QuickFile;
// Background music wanted; false until the settings are read.
extern bool MusicOn;

// The maker's web page and mail address, values of the build; empty when it gives none.
extern QString MakerWebPage;
extern QString MakerMail;

class TForm1;
// The single main window; null until it is created.
extern TForm1 *Form1;

// Runs once, when the main window paints for the first time (start-up measurement).
extern std::function<void()> FirstPaintHook;

// The zoom box's "100%" entry, its last percentage and the "По размеру окна" entry after it.
constexpr int ZoomIndex100 = 8;
constexpr int ZoomIndexLast = 21;
constexpr int ZoomIndexFit = 22;

// The pause text's colour on `back`: `level` when it reads well there, else black or white.
class QColor;
QColor PauseTextColor(const QColor &back, const QColor &level);

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // --- components ------------------------------------------------------------------------
    QMenuBar *MainMenu1 = nullptr;
    QWidget *ControlBar1 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QToolBar *ToolBar3 = nullptr;
    QToolButton *ToolButton7 = nullptr; // "Музыка"
    QComboBox *ComboBox1 = nullptr;     // zoom
    QComboBox *ComboBox2 = nullptr;     // colour
    QLabel *Label2 = nullptr;           // "Время:"
    QLabel *LTime = nullptr;
    QLabel *Label1 = nullptr; // percent
    QLabel *LTrial = nullptr; // the trial's level, empty outside one
    // "Начать предположение", "Отменить предположение", "Принять предположение"
    QAction *TrialStart = nullptr, *TrialCancel = nullptr, *TrialAccept = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TCrossPole *Pole = nullptr;
    QFrame *Panel1 = nullptr; // loading panel
    QLabel *Image1 = nullptr;
    QLabel *LInfoload = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Panel2 = nullptr; // pause panel
    QMenu *PopupMenu1 = nullptr;
    // The game in play: its puzzle, clock, pause and state.
    TGameSession *Game = nullptr;

    // --- actions ---------------------------------------------------------------------------
    QAction *GameNew, *GameEndUser, *GameChange, *GameLoad, *GameSave, *gameQuickSave,
        *gameQuickLoad, *GameExit;
    QAction *RedoPoskaz, *gamePause, *RedoClearDigit, *RedoClearKrest, *RedoCopyClipBoard,
        *RedoSaveFile, *RedoPrint, *RedoUndo;
    QAction *RedoRedo;  // "Повторить": takes back an undo
    QAction *RedoCheck; // "Проверить": the cells that contradict the solution, for a minute
    // "Подсказать ход": the line whose clues and marks alone decide cells, for a minute
    QAction *RedoLogicMove;
    QAction *ViewSkin, *ViewSound, *ViewMusic, *ViewLider, *View, *ViewParam;
    QAction *ViewFit;     // "По размеру окна"
    QAction *ViewPreview; // "Миниатюра": the picture the marks make, in a small window
    TPicturePreview *Preview = nullptr; // made when first shown
    QAction *HelpHelp, *HelpAbout, *N39, *N40;
    QAction *ColorActions[10]; // Action1 .. Action10
    QAction *ActionplusColor, *ActionMinusColor;
    QAction *FillUpColor, *FillUpColorNull, *FillupKrest, *FillUpKrestNull, *FillUpClear, *Action11;
    QAction *ActionPopup;          // the menu key and Shift+F10
    QAction *GameRandom = nullptr; // "Случайный кроссворд..."
    QAction *PopupSeparators[3];

    // --- state -----------------------------------------------------------------------------
    TGameRecord GameRec = {};
    std::unique_ptr<TMusicPlayer> MusicPlayer;
    // The next track (its MusicTrack) and the tracks skipped this run.
    TMusicRotation Music;
    int32_t CrossIndex = -1;
    int32_t PopupX = 0, PopupY = 0;
    bool AutoSave = false, AutoLoad = false, QuerySave = false, QueryLoad = false;
    TQuestionOptions FQuestions; // the questions the player switched off
    // The board's menu on every right-click, the grid's cells included ("GridPopup").
    bool GridPopup = false;

    // --- window ----------------------------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormResize();
    bool FormCloseQuery();
    void LoadStep(const QString &text);
    void ComboBox1Change();
    // The zoom box's percentage ("По размеру окна" is the 100% that fits the board in the view).
    int ZoomPercent() const;
    // Applies the zoom box's zoom keeping the board's point at `anchor` (viewport coordinates;
    // none: the view's centre) in place.
    void ApplyZoom(std::optional<QPoint> anchor);
    // Ctrl+wheel over the board: zoom steps at pos (board coordinates).
    void PoleWheelZoom(int steps, QPoint pos);
    void ViewFitExecute();
    void ViewPreviewExecute(); // shows or hides the miniature
    void ReadParams();
    // Asks the window to close as the system does (signals, end of the session).
    void CloseBySystem();
    bool Activated() const { return FActivated; }

    // --- game flow -------------------------------------------------------------------------
    void GameNewExecute();
    void StartCross();
    void StopGame();
    void GameEndUserExecute();
    // One second of the game's clock.
    void TimerSEcTimer();
    // What a tick of the clock shows: the time, every 20 s the percent.
    void ClockTicked(uint32_t seconds);
    // Time label := the game's time as "h:mm:ss".
    void ShowTime();
    // The tool band's captions and labels in the colour that reads on its picture.
    void UseToolBandTextColor();
    void gamePauseExecute();
    void WMCrossSolved();
    void GameChangeExecute();
    // Makes a random puzzle in its dialog and plays it as a puzzle of its own, as a ".non"
    // file given to the game is played: the saved game holds its whole record.
    void GameRandomExecute();
    void GameDailyExecute(); // "Кроссворд дня"

    // Starts `cross`, a puzzle outside the collection, ending the game in progress (counted as
    // given up when wasActive). False when it cannot be played; the game is then unchanged.
    bool StartOwnCross(const TCrossRecord &cross, bool wasActive);
    void ActionList1Update();
    // Loads CrossFile and tells the player about skipped records or a read error; false after
    // a read error.
    bool LoadCollection();

    // --- saved games -----------------------------------------------------------------------
    void TakeGameRec();
    bool PutGameRec(const TGameRecord &rec);
    void gameQuickSaveExecute();
    void gameQuickLoadExecute();
    void GameSaveExecute();
    void GameLoadExecute();
    // Reads a saved game and puts it on the board; a file that is not a saved game is refused
    // with a message before anything changes.
    bool LoadGameFile(const QString &fileName);
    bool SaveGameFile(const QString &fileName);

    // --- files given to the game (OpenFiles.cpp) ------------------------------------------
    // The file of the command line, opened once the start-up is over.
    QString StartFile;
    // Opens a saved game, a collection (its selection follows) or a puzzle file, asking
    // first about a game in progress; a file that cannot be opened is refused with a message
    // before anything changes. False when refused or declined.
    bool OpenGivenFile(const QString &fileName);
    // A file from a second start: the window comes forward and opens it as soon as it is free.
    void FileHandedOver(const QString &fileName);
    // A second start without a file: the window (or its dialog) comes forward.
    void ShowWanted();

    // --- results ---------------------------------------------------------------------------
    void CountLose();
    void CountUse();

    // --- commands --------------------------------------------------------------------------
    void ComboBox2Change();
    void SelectColorIndex(int index);
    // After a puzzle is put on the board: the colour box greys what it does not use and, when
    // the player wants it, the pen moves to a colour of the puzzle.
    void PuzzleColorsChanged();
    void ColorKeyExecute(int key); // Action1Execute .. Action10Execute: key 1..9, 0
    void ActionplusColorExecute();
    void ActionMinusColorExecute();
    void Action11Click();
    void PoleContextPopup(QPoint pos);
    // A right-button release on the board at pos.
    void PoleRightButtonUp(QPoint pos);
    // The board's menu asked for with the keyboard.
    void KeyboardPopup();
    void FillUpColorExecute();
    void FillUpColorNullExecute();
    void FillupKrestExecute();
    void FillUpKrestNullExecute();
    void FillUpClearExecute();
    void RedoUndoExecute();
    void RedoRedoExecute();
    void RedoCheckExecute();
    void RedoPoskazExecute();
    void RedoLogicMoveExecute();
    void RedoClearDigitExecute();
    void RedoClearKrestExecute();
    void RedoCopyClipBoardExecute();
    void RedoSaveFileExecute();
    void RedoPrintExecute();
    void ViewSkinExecute();
    void ViewSoundExecute();
    void ViewMusicExecute();
    void ToolButton7Click();
    void ViewLiderExecute();
    void ViewExecute();
    void ViewParamExecute();
    void HelpHelpExecute();
    void HelpAboutExecute();
    void N39Click();
    void N40Click();
    // Shows the two link items only where the build gives their address.
    void ShowMakerLinks();
    void GameExitExecute();
    void FormKeyUp(int key);
    void MusicHousekeeping();
    // Draws colour box item `index` into rect.
    void ComboBox2DrawItem(class QPainter &p, int index, const QRect &rect) const;
    // The colour box's tooltips: which key selects each colour.
    void SetColorBoxTips();

    // Tracks that could not be played this run (bit n for track n).
    uint16_t FailedTracks() const { return Music.FailedTracks(); }

    // Arms the availability update for the next idle moment (once per burst of events).
    void ArmUpdate();

  protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

  private:
    void buildActions();
    void connectActions(); // the actions to their commands
    void buildMenus();
    void buildToolBand();
    void buildCommandBar(); // the buttons of the tool band
    void buildStatusBar();  // zoom, colour, time and percent
    void buildTrialActions(QMenu *edit);
    void buildTrialLabel();
    void ShowTrial(); // the trial's level and commands
    void buildScrollBox();
    QAction *makeAction(const char *name, const QString &text, const QKeySequence &key = {});
    void fillLine(uint8_t value, bool onlyEmpty);
    void showFileError(const QString &error);
    // Puts the pause panel exactly over the board's drawn rectangle.
    void PlacePausePanel();
    // Sizes the pause text to the panel.
    void FitPauseText();

    void OpenHandedOver();
    QStringList FHandedOver;
    QTimer *FHandedOverTimer = nullptr;

    QTimer FUpdateTimer;
    // The termination signals' watcher, where the system has them.
    std::unique_ptr<QObject> FSignals;
    bool FActivated = false;
    bool FActivateQueued = false;
    bool FCloseHandled = false;
    // Closed by a signal or the end of the session: nobody is there to answer a question.
    bool FClosingBySystem = false;
    uint32_t FGameSerial = 0; // changes whenever a game starts or stops
};
