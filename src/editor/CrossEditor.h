// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Редактор кроссвордов": a window beside the game for making collections: the list of the
// collection's puzzles, the current one's name, author, level and size, a drawing board with
// its clues, the game's colours, and the solver's check run in the background.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "EditorDoc.h"
#include "Solver.h"
#include "VerdictSweep.h"

class QAction;
class QKeySequence;
class QLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QThread;
class QToolButton;
class TEditBoard;

// What the check of a puzzle found, in words, and the cells to show.
struct TEditorCheck {
    TSolveVerdict Verdict = TSolveVerdict::Unknown;
    int Grade = 0; // with Unique
    bool Cancelled = false;
    QString Text; // what the author reads
    // With Multiple: row by row, 1 where the two solutions found differ.
    std::vector<uint8_t> Differ;
};
// Runs the solver over the clues; `cancel` may stop it from another thread.
TEditorCheck CheckClues(const TPuzzleClues &clues, const std::atomic<bool> *cancel = nullptr,
                        std::vector<uint8_t> known = {});
// The same for a record's picture (its clues as the board shows them).
TEditorCheck CheckRecord(const TCrossRecord &rec, const std::atomic<bool> *cancel = nullptr);

class TCrossEditor : public QMainWindow {
    Q_OBJECT
  public:
    explicit TCrossEditor(QWidget *parent = nullptr);
    ~TCrossEditor() override;

    TEditorDoc &Doc() { return FDoc; }
    TEditBoard *Board = nullptr;
    QListWidget *List = nullptr;
    QLineEdit *NameEdit = nullptr;
    QLineEdit *AuthorEdit = nullptr;
    QSpinBox *LevelBox = nullptr;
    QSpinBox *WidthBox = nullptr;
    QSpinBox *HeightBox = nullptr;
    QPushButton *CheckButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QLabel *CheckLabel = nullptr;
    QToolButton *FillButton = nullptr;
    QAction *UndoAction = nullptr;
    QAction *RedoAction = nullptr;

    // With unsaved changes asks "save / discard / cancel"; true when the window may close (or
    // another collection be opened).
    bool MayDiscard();
    // Opens a collection or XML file (no question asked); false with a message on an error.
    bool OpenFile(const QString &fileName);
    // Saves to the file (Save As when there is none yet); false with a message on an error.
    // A puzzle about to be saved with several solutions or none is asked about first.
    bool SaveTo(const QString &fileName);
    bool SaveCurrent();
    // The background check of every puzzle of the collection opened.
    TVerdictSweep &Verdicts() { return FVerdicts; }
    // Starts the check of the current puzzle in the background.
    void StartCheck();
    void CancelCheck();
    bool Checking() const { return FThread != nullptr; }
    // Waits for the running check (tests); true when it ended within the time.
    bool WaitCheck(int ms);
    // The puzzle made from a picture, as a new puzzle, checked at once.
    void AddPicture(const QString &name, int width, int height, const std::vector<uint8_t> &p);
    // Shows the collection afresh after changes made to Doc() directly.
    void Refresh() { refreshAll(); }
    // Selects colour n (0..17) for the left button.
    void SelectColor(int n);

  protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

  private:
    QAction *newAction(const QString &text, const QKeySequence &key,
                       const std::function<void()> &fn);
    void buildUi();
    void buildFileMenus();
    // The commands on the collection's puzzles; returns those the list's buttons carry.
    QList<QAction *> buildPuzzleMenu();
    QWidget *buildListSide(QWidget *parent, const QList<QAction *> &commands);
    QLayout *buildFields(QWidget *right);
    void connectFields();
    QLayout *buildPalette(QWidget *right);
    QLayout *buildCheckRow(QWidget *right);
    void refreshAll();    // list, fields, board, title, commands
    void refreshFields(); // the current puzzle's fields and board
    void refreshList();
    void refreshCommands();
    void fitCellSize();
    void refreshCheckLabel();
    void newCollection();
    void openCollection();
    void saveAs();
    void importNon();
    void fromPicture();
    void checkDone();
    void edited();
    QString listText(int i) const;
    void markListItem(int i);
    // Checks the puzzles the save would write unchecked; false when one has several solutions
    // or none and the author does not save all the same.
    bool confirmSolutions(const QString &fileName);

    TEditorDoc FDoc;
    QScrollArea *FScroll = nullptr;
    QSpinBox *FZoom = nullptr;
    // The puzzle and size the cell size was last fitted to: a new one is fitted to the view.
    int FFittedIndex = -1, FFittedW = 0, FFittedH = 0;
    std::vector<QToolButton *> FColorButtons;
    QList<QAction *> FNeedPuzzle;
    QAction *FSaveAction = nullptr;
    bool FUpdating = false;
    // The running check: its thread, flag, the record it checks and what it found.
    QThread *FThread = nullptr;
    std::atomic<bool> FCancel{false};
    TCrossRecord FChecked{};
    int FCheckedIndex = -1;
    std::shared_ptr<TEditorCheck> FResult;
    // What the checks found, by the record's bytes: the list marks the puzzles with several
    // solutions or none, and saving asks about them. A collection opened is checked through.
    TVerdictSweep FVerdicts;
};

// The game's one editor window: created on first use, shown and raised.
TCrossEditor *OpenCrossEditor(QWidget *owner);
// The editor window when there is one.
TCrossEditor *CrossEditorWindow();
// Asks the editor, when open with unsaved changes, whether the game may close.
bool CrossEditorMayClose();
// The game is closed from outside (a signal, the end of the session), where nobody may be
// there to answer: an unsaved collection is kept in UnsavedCopyPath() without a question, the
// editor closes, and the next editor window takes the collection up again.
void CrossEditorKeepUnsaved();
QString UnsavedCopyPath();
