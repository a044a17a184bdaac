// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrossEditor.h"

#include <algorithm>
#include <cstring>

#include <QAction>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "AllFun.h"
#include "CrossPoleAccessible.h"
#include "EditBoard.h"
#include "FileFormats.h"
#include "Grade.h"
#include "ImageDialog.h"
#include "NonFormat.h"
#include "NonImport.h"
#include "Paths.h"
#include "UHelp.h"

namespace {
QPointer<TCrossEditor> TheEditor;

// The formats of a collection being edited, all of them first.
QString CollectionFilters() {
    return DialogFilters(FormatsFor(EditorOpens), TCrossEditor::tr("Кроссворды"), true);
}
} // namespace

TEditorCheck CheckClues(const TPuzzleClues &clues, const std::atomic<bool> *cancel,
                        std::vector<uint8_t> known) {
    TSolveOptions o;
    o.Cancel = cancel;
    o.Known = std::move(known);
    const TSolveResult r = SolvePuzzle(clues, o);
    TEditorCheck c;
    c.Verdict = r.Verdict;
    c.Cancelled = r.Cancelled;
    switch (r.Verdict) {
    case TSolveVerdict::Unique:
        c.Grade = PuzzleGrade(clues, r);
        c.Text = TCrossEditor::tr("Решение единственное, сложность %1 из 5.").arg(c.Grade);
        break;
    case TSolveVerdict::Multiple: {
        const size_t n = size_t(clues.Width) * size_t(clues.Height);
        int count = 0;
        if (r.Solution.size() == n && r.SecondSolution.size() == n) {
            c.Differ.resize(n);
            for (size_t i = 0; i < n; ++i)
                if (r.Solution[i] != r.SecondSolution[i]) {
                    c.Differ[i] = 1;
                    ++count;
                }
        }
        c.Text = TCrossEditor::tr("Решений несколько: отмеченные клетки (%1) различаются в двух "
                                  "решениях. Измените рисунок около них.")
                     .arg(count);
        break;
    }
    case TSolveVerdict::None:
        c.Text = TCrossEditor::tr("Решений нет: числа противоречат друг другу.");
        break;
    case TSolveVerdict::Unknown:
        c.Text = r.Cancelled ? TCrossEditor::tr("Проверка прервана.")
                             : TCrossEditor::tr("Решатель не справился за отведенное время: "
                                                "кроссворд слишком труден для проверки.");
        break;
    }
    return c;
}

TEditorCheck CheckRecord(const TCrossRecord &rec, const std::atomic<bool> *cancel) {
    TCrossRecord shown = rec;
    shown.Width = uint8_t(ShownWidth(rec));
    shown.Height = uint8_t(ShownHeight(rec));
    return CheckClues(CluesOfRecord(shown), cancel, SolutionOfRecord(shown));
}

TCrossEditor::TCrossEditor(QWidget *parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("CrossEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
    connect(&FVerdicts, &TVerdictSweep::checked, this, [this](int i) {
        if (i < List->count() && i < FDoc.Count())
            markListItem(i);
    });
    // The keys draw from the start.
    Board->setFocus();
    resize(1000, 700);
    refreshAll();
}

TCrossEditor::~TCrossEditor() {
    if (FThread) {
        FCancel = true;
        FThread->wait();
        delete FThread;
        FThread = nullptr;
    }
}

QAction *TCrossEditor::newAction(const QString &text, const QKeySequence &key,
                                 const std::function<void()> &fn) {
    auto *a = new QAction(text, this);
    if (!key.isEmpty())
        a->setShortcut(key);
    connect(a, &QAction::triggered, this, fn);
    addAction(a);
    return a;
}

void TCrossEditor::buildUi() {
    buildFileMenus();
    const QList<QAction *> puzzle = buildPuzzleMenu();
    QMenu *help = menuBar()->addMenu(tr("Помощь"));
    help->addAction(newAction(tr("Помощь по редактору..."), QKeySequence(Qt::Key_F1),
                              [this] { ShowHelp(this, QStringLiteral("editor.html")); }));

    auto *split = new QSplitter(this);
    setCentralWidget(split);
    split->addWidget(buildListSide(split, puzzle));
    // The current puzzle.
    auto *right = new QWidget(split);
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(4, 4, 4, 4);
    rl->addLayout(buildFields(right));
    rl->addLayout(buildPalette(right));
    FScroll = new QScrollArea(right);
    FScroll->setAlignment(Qt::AlignCenter);
    Board = new TEditBoard(&FDoc);
    FScroll->setWidget(Board);
    FScroll->setWidgetResizable(false);
    rl->addWidget(FScroll, 1);
    connect(FZoom, &QSpinBox::valueChanged, this, [this](int v) { Board->SetCellSize(v); });
    connect(Board, &TEditBoard::edited, this, &TCrossEditor::edited);
    connect(FillButton, &QToolButton::toggled, this, [this](bool on) { Board->SetFillTool(on); });
    rl->addLayout(buildCheckRow(right));
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 780});
    SelectColor(1);
}

void TCrossEditor::buildFileMenus() {
    QMenu *file = menuBar()->addMenu(tr("Файл"));
    file->addAction(newAction(tr("Новый набор"), QKeySequence::New, [this] { newCollection(); }));
    file->addAction(newAction(tr("Открыть..."), QKeySequence::Open, [this] { openCollection(); }));
    FSaveAction = newAction(tr("Сохранить"), QKeySequence::Save, [this] { SaveCurrent(); });
    file->addAction(FSaveAction);
    file->addAction(newAction(tr("Сохранить как..."),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                              [this] { saveAs(); }));
    file->addSeparator();
    file->addAction(newAction(tr("Импорт .non..."), {}, [this] { importNon(); }));
    file->addAction(newAction(tr("Из картинки..."), {}, [this] { fromPicture(); }));
    file->addSeparator();
    file->addAction(
        newAction(tr("Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); }));

    QMenu *edit = menuBar()->addMenu(tr("Правка"));
    UndoAction = newAction(tr("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        FDoc.Undo();
        refreshAll();
    });
    RedoAction = newAction(tr("Повторить"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
        FDoc.Redo();
        refreshAll();
    });
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addActions({UndoAction, RedoAction});
}

QList<QAction *> TCrossEditor::buildPuzzleMenu() {
    QMenu *puzzle = menuBar()->addMenu(tr("Кроссворд"));
    // A command on the collection, then everything shown afresh.
    auto command = [this](const QString &text, const QKeySequence &key,
                          const std::function<void()> &fn) {
        return newAction(text, key, [this, fn] {
            fn();
            refreshAll();
        });
    };
    QAction *add =
        command(tr("Добавить"), QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { FDoc.AddNew(); });
    QAction *dup = command(tr("Дублировать"), QKeySequence(Qt::CTRL | Qt::Key_D),
                           [this] { FDoc.DuplicateCurrent(); });
    QAction *del = command(tr("Удалить"), {}, [this] { FDoc.DeleteCurrent(); });
    QAction *up =
        command(tr("Выше"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { FDoc.MoveCurrent(-1); });
    QAction *down =
        command(tr("Ниже"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { FDoc.MoveCurrent(1); });
    QAction *check = newAction(tr("Проверить"), QKeySequence(Qt::Key_F5), [this] { StartCheck(); });
    puzzle->addActions({add, dup, del});
    puzzle->addSeparator();
    puzzle->addActions({up, down});
    puzzle->addSeparator();
    puzzle->addAction(check);
    FNeedPuzzle = {dup, del, up, down, check};
    return {add, dup, del, up, down};
}

QWidget *TCrossEditor::buildListSide(QWidget *parent, const QList<QAction *> &commands) {
    // The list of the collection's puzzles and its commands.
    auto *listSide = new QWidget(parent);
    auto *ll = new QVBoxLayout(listSide);
    ll->setContentsMargins(4, 4, 4, 4);
    List = new QListWidget(listSide);
    List->setObjectName(QStringLiteral("PuzzleList"));
    List->setAccessibleName(tr("Кроссворды коллекции"));
    ll->addWidget(List, 1);
    auto *lb = new QGridLayout;
    int k = 0;
    for (QAction *a : commands) {
        auto *b = new QToolButton(listSide);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        lb->addWidget(b, k / 3, k % 3);
        ++k;
    }
    ll->addLayout(lb);
    connect(List, &QListWidget::currentRowChanged, this, [this](int row) {
        if (FUpdating)
            return;
        FDoc.SetCurrent(row);
        refreshFields();
        refreshCommands();
    });
    // A puzzle picked with the mouse (or Enter) is drawn next: the board takes the keys. The
    // arrows that walk the list leave the focus in it.
    connect(List, &QListWidget::itemClicked, this, [this] { Board->setFocus(); });
    connect(List, &QListWidget::itemActivated, this, [this] { Board->setFocus(); });
    return listSide;
}

QLayout *TCrossEditor::buildFields(QWidget *right) {
    auto *fields = new QHBoxLayout;
    auto *f1 = new QFormLayout;
    NameEdit = new QLineEdit(right);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    AuthorEdit = new QLineEdit(right);
    AuthorEdit->setObjectName(QStringLiteral("AuthorEdit"));
    // The record holds 20 bytes of each (one a letter in its code page).
    NameEdit->setMaxLength(20);
    AuthorEdit->setMaxLength(20);
    f1->addRow(tr("Название:"), NameEdit);
    f1->addRow(tr("Автор:"), AuthorEdit);
    fields->addLayout(f1, 2);
    auto *f2 = new QFormLayout;
    LevelBox = new QSpinBox(right);
    LevelBox->setRange(1, 5);
    LevelBox->setMaximumWidth(std::max(60, LevelBox->sizeHint().width()));
    auto *sizeRow = new QHBoxLayout;
    WidthBox = new QSpinBox(right);
    WidthBox->setRange(1, 100);
    HeightBox = new QSpinBox(right);
    HeightBox->setRange(1, 100);
    WidthBox->setAccessibleName(tr("Ширина"));
    HeightBox->setAccessibleName(tr("Высота"));
    for (QSpinBox *b : {LevelBox, WidthBox, HeightBox})
        b->setKeyboardTracking(false);
    sizeRow->addWidget(WidthBox);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), right));
    sizeRow->addWidget(HeightBox);
    f2->addRow(tr("Уровень:"), LevelBox);
    f2->addRow(tr("Размер:"), sizeRow);
    fields->addLayout(f2, 1);
    connectFields();
    return fields;
}

void TCrossEditor::connectFields() {
    connect(NameEdit, &QLineEdit::editingFinished, this, [this] {
        if (FUpdating || FDoc.Current() < 0 ||
            NameEdit->text() == RecordText(FDoc.Record(FDoc.Current()).Name))
            return;
        FDoc.SetName(NameEdit->text());
        refreshAll();
    });
    connect(AuthorEdit, &QLineEdit::editingFinished, this, [this] {
        if (FUpdating || FDoc.Current() < 0 ||
            AuthorEdit->text() == RecordText(FDoc.Record(FDoc.Current()).Author))
            return;
        FDoc.SetAuthor(AuthorEdit->text());
        refreshAll();
    });
    connect(LevelBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (FUpdating || FDoc.Current() < 0 || v == FDoc.Record(FDoc.Current()).Level)
            return;
        FDoc.SetLevel(v);
        refreshAll();
    });
    auto resize = [this] {
        if (FUpdating || FDoc.Current() < 0)
            return;
        const TCrossRecord &r = FDoc.Record(FDoc.Current());
        if (WidthBox->value() == r.Width && HeightBox->value() == r.Height)
            return;
        FDoc.Resize(WidthBox->value(), HeightBox->value());
        refreshAll();
    };
    connect(WidthBox, &QSpinBox::valueChanged, this, resize);
    connect(HeightBox, &QSpinBox::valueChanged, this, resize);
}

QLayout *TCrossEditor::buildPalette(QWidget *right) {
    // The palette: the background and the game's 17 colours, and the fill tool.
    auto *tools = new QHBoxLayout;
    tools->setSpacing(2);
    // A swatch grows with the font, so that the background's mark fits in it.
    const int side = std::max(26, right->fontMetrics().height() + 14);
    for (int n = 0; n <= 17; ++n) {
        auto *b = new QToolButton(right);
        b->setObjectName(QStringLiteral("Color%1").arg(n));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFixedSize(side, side);
        b->setToolTip(n == 0 ? tr("Фон (пустая клетка)") : tr("Цвет %1").arg(n));
        b->setAccessibleName(n == 0 ? b->toolTip() : ColourItemName(n));
        const QColor c = GameColor(n);
        b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }"
                                        "QToolButton:checked { border: 3px solid red; }")
                             .arg(c.name()));
        if (n == 0)
            b->setText(QStringLiteral("∅"));
        connect(b, &QToolButton::clicked, this, [this, n] { SelectColor(n); });
        tools->addWidget(b);
        FColorButtons.push_back(b);
    }
    tools->addSpacing(10);
    FillButton = new QToolButton(right);
    FillButton->setObjectName(QStringLiteral("FillButton"));
    FillButton->setText(tr("Заливка"));
    FillButton->setCheckable(true);
    FillButton->setToolTip(tr("Залить область одного цвета (или Shift с кнопкой мыши)"));
    FillButton->setShortcut(QKeySequence(Qt::Key_F));
    tools->addWidget(FillButton);
    FZoom = new QSpinBox(right);
    FZoom->setRange(4, 48);
    FZoom->setValue(20);
    FZoom->setSuffix(tr(" пикс."));
    FZoom->setToolTip(tr("Размер клетки"));
    tools->addWidget(FZoom);
    tools->addStretch(1);
    return tools;
}

QLayout *TCrossEditor::buildCheckRow(QWidget *right) {
    auto *checkRow = new QHBoxLayout;
    CheckButton = new QPushButton(tr("Проверить"), right);
    CheckButton->setObjectName(QStringLiteral("CheckButton"));
    CancelButton = new QPushButton(tr("Отмена"), right);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setEnabled(false);
    CheckLabel = new QLabel(right);
    CheckLabel->setObjectName(QStringLiteral("CheckLabel"));
    CheckLabel->setWordWrap(true);
    checkRow->addWidget(CheckButton);
    checkRow->addWidget(CancelButton);
    checkRow->addWidget(CheckLabel, 1);
    connect(CheckButton, &QPushButton::clicked, this, &TCrossEditor::StartCheck);
    connect(CancelButton, &QPushButton::clicked, this, &TCrossEditor::CancelCheck);
    return checkRow;
}

void TCrossEditor::SelectColor(int n) {
    n = std::clamp(n, 0, 17);
    Board->SetPaintColor(n);
    FColorButtons[size_t(n)]->setChecked(true);
}

void TCrossEditor::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    // The view has its real size only now.
    FFittedIndex = -1;
    fitCellSize();
}

void TCrossEditor::keyPressEvent(QKeyEvent *e) {
    // The game's colour keys: 1..9 and 0 (colour 10), + and - step through the colours.
    const int k = e->key();
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) {
            SelectColor(k == Qt::Key_0 ? 10 : k - Qt::Key_0);
            return;
        }
        if (k == Qt::Key_Plus || k == Qt::Key_Equal) {
            SelectColor(Board->PaintColor() % 17 + 1);
            return;
        }
        if (k == Qt::Key_Minus) {
            SelectColor(Board->PaintColor() <= 1 ? 17 : Board->PaintColor() - 1);
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

// --- what the window shows -------------------------------------------------------------------

void TCrossEditor::refreshAll() {
    refreshList();
    refreshFields();
    refreshCommands();
}

void TCrossEditor::refreshList() {
    FUpdating = true;
    List->clear();
    for (int i = 0; i < FDoc.Count(); ++i) {
        List->addItem(QString());
        markListItem(i);
    }
    List->setCurrentRow(FDoc.Current());
    FUpdating = false;
}

void TCrossEditor::refreshFields() {
    FUpdating = true;
    const int cur = FDoc.Current();
    const bool has = cur >= 0;
    for (QWidget *w :
         std::initializer_list<QWidget *>{NameEdit, AuthorEdit, LevelBox, WidthBox, HeightBox})
        w->setEnabled(has);
    if (has) {
        const TCrossRecord &r = FDoc.Record(cur);
        if (!NameEdit->hasFocus() || NameEdit->text() != RecordText(r.Name))
            NameEdit->setText(RecordText(r.Name));
        if (!AuthorEdit->hasFocus() || AuthorEdit->text() != RecordText(r.Author))
            AuthorEdit->setText(RecordText(r.Author));
        LevelBox->setValue(std::clamp(int(r.Level), 1, 5));
        WidthBox->setValue(ShownWidth(r));
        HeightBox->setValue(ShownHeight(r));
    } else {
        NameEdit->clear();
        AuthorEdit->clear();
    }
    FUpdating = false;
    Board->Refresh();
    fitCellSize();
    QString title =
        FDoc.FileName().isEmpty() ? tr("Новый набор") : QFileInfo(FDoc.FileName()).fileName();
    setWindowTitle(tr("Редактор кроссвордов - %1[*]").arg(title));
    setWindowModified(FDoc.Modified());
}

void TCrossEditor::fitCellSize() {
    const int cur = FDoc.Current();
    if (cur < 0)
        return;
    const TCrossRecord &r = FDoc.Record(cur);
    if (cur == FFittedIndex && r.Width == FFittedW && r.Height == FFittedH)
        return;
    FFittedIndex = cur;
    FFittedW = r.Width;
    FFittedH = r.Height;
    // The clue bands take up to about half the width of the grid; leave room for them.
    const QSize view = FScroll->viewport()->size();
    const int cols = Board->LeftCols() + ShownWidth(r), rows = Board->TopRows() + ShownHeight(r);
    const int fit =
        std::min((view.width() - 8) / std::max(1, cols), (view.height() - 8) / std::max(1, rows));
    FZoom->setValue(std::clamp(fit, 8, 32));
}

void TCrossEditor::refreshCheckLabel() {
    // The verdict shown belongs to one puzzle as it was checked.
    if (FThread || CheckLabel->text().isEmpty() || FCheckedIndex < 0)
        return;
    const int cur = FDoc.Current();
    if (cur != FCheckedIndex || cur < 0) {
        CheckLabel->clear();
        FCheckedIndex = -1;
    } else if (std::memcmp(&FChecked, &FDoc.Record(cur), sizeof FChecked) != 0) {
        CheckLabel->setText(tr("Рисунок изменен после проверки."));
    }
}

void TCrossEditor::refreshCommands() {
    refreshCheckLabel();
    const bool has = FDoc.Current() >= 0;
    for (QAction *a : FNeedPuzzle)
        a->setEnabled(has);
    UndoAction->setEnabled(FDoc.CanUndo());
    RedoAction->setEnabled(FDoc.CanRedo());
    CheckButton->setEnabled(has && !FThread);
    CancelButton->setEnabled(FThread != nullptr);
    setWindowModified(FDoc.Modified());
}

void TCrossEditor::edited() {
    // The list shows sizes and the edited mark; the fields stay as they are.
    const int cur = FDoc.Current();
    if (cur >= 0 && cur < List->count())
        markListItem(cur);
    refreshCommands();
}

QString TCrossEditor::listText(int i) const {
    const TCrossRecord &r = FDoc.Record(i);
    return QStringLiteral("%1. %2 (%3x%4)")
        .arg(i + 1)
        .arg(RecordText(r.Name))
        .arg(r.Width)
        .arg(r.Height);
}

void TCrossEditor::markListItem(int i) {
    QListWidgetItem *item = List->item(i);
    const TSolveVerdict v = FVerdicts.Known(FDoc.Record(i));
    const bool bad = v == TSolveVerdict::Multiple || v == TSolveVerdict::None;
    // The sign after the name: the puzzle needs work before players get it.
    item->setText(bad ? listText(i) + QStringLiteral(" \u26A0") : listText(i));
    item->setToolTip(v == TSolveVerdict::Multiple ? tr("Решений несколько")
                     : v == TSolveVerdict::None   ? tr("Решения нет")
                                                  : QString());
    item->setForeground(bad ? QBrush(QColor(0xB0, 0, 0)) : QBrush());
}

// --- files -----------------------------------------------------------------------------------

bool TCrossEditor::MayDiscard() {
    if (!FDoc.Modified())
        return true;
    QMessageBox box(QMessageBox::Question, tr("Редактор кроссвордов"),
                    tr("Набор кроссвордов изменен. Сохранить изменения?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedQuestion"));
    box.button(QMessageBox::Save)->setText(tr("Сохранить"));
    box.button(QMessageBox::Discard)->setText(tr("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(tr("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Save))
        return SaveCurrent();
    return box.clickedButton() == box.button(QMessageBox::Discard);
}

void TCrossEditor::closeEvent(QCloseEvent *e) {
    if (!MayDiscard()) {
        e->ignore();
        return;
    }
    CancelCheck();
    FVerdicts.Stop();
    e->accept();
}

void TCrossEditor::newCollection() {
    if (!MayDiscard())
        return;
    CancelCheck();
    FDoc.New();
    CheckLabel->clear();
    refreshAll();
}

void TCrossEditor::openCollection() {
    if (!MayDiscard())
        return;
    const QString f =
        QFileDialog::getOpenFileName(this, tr("Открыть набор кроссвордов"),
                                     QFileInfo(FDoc.FileName()).path(), CollectionFilters());
    if (!f.isEmpty())
        OpenFile(f);
}

bool TCrossEditor::OpenFile(const QString &fileName) {
    CancelCheck();
    QString note;
    if (QString e = FDoc.Open(fileName, &note); !e.isEmpty()) {
        ShowMessage(this, e, tr("Редактор кроссвордов"), MsgKind::Error);
        return false;
    }
    CheckLabel->clear();
    refreshAll();
    std::vector<TCrossRecord> all;
    for (int i = 0; i < FDoc.Count(); ++i)
        all.push_back(FDoc.Record(i));
    FVerdicts.Check(all);
    if (!note.isEmpty())
        ShowMessage(this, note, tr("Редактор кроссвордов"), MsgKind::Info);
    return true;
}

bool TCrossEditor::confirmSolutions(const QString &fileName) {
    // The puzzles the save checks against the record rules: the changed ones, or all of them in
    // XML. One that breaks a rule is refused by the save itself, with its reason.
    const bool xml = fileName.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
    std::vector<int> written;
    for (int i = 0; i < FDoc.Count(); ++i)
        if (FDoc.Entry(i).Edited || xml) {
            if (!TEditorDoc::RecordProblem(FDoc.Record(i)).isEmpty())
                return true;
            written.push_back(i);
        }
    QStringList several, none;
    // Many puzzles unchecked (an XML set just read) take a while: the author sees it go and
    // may stop it, which stops the save.
    QProgressDialog progress(tr("Проверка кроссвордов перед сохранением..."), tr("Отмена"), 0,
                             int(written.size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    for (size_t k = 0; k < written.size(); ++k) {
        const int i = written[k];
        progress.setValue(int(k));
        if (progress.wasCanceled())
            return false;
        const TCrossRecord &rec = FDoc.Record(i);
        if (FVerdicts.Known(rec) == TSolveVerdict::Unknown)
            FVerdicts.Store(rec, CheckRecord(rec).Verdict);
        const TSolveVerdict v = FVerdicts.Known(rec);
        const QString name = tr("%1 «%2»").arg(i + 1).arg(RecordText(rec.Name));
        if (v == TSolveVerdict::Multiple)
            several << name;
        else if (v == TSolveVerdict::None)
            none << name;
        markListItem(i);
    }
    progress.reset();
    if (several.isEmpty() && none.isEmpty())
        return true;
    QStringList text;
    if (several.size() == 1)
        text << tr("Решений несколько у кроссворда %1: игроку придется угадывать.").arg(several[0]);
    else if (several.size() > 1)
        text << tr("Решений несколько у кроссвордов %1: игроку придется угадывать.")
                    .arg(several.join(QStringLiteral(", ")));
    if (none.size() == 1)
        text << tr("Решения нет у кроссворда %1: его числа противоречат друг другу.").arg(none[0]);
    else if (none.size() > 1)
        text << tr("Решения нет у кроссвордов %1: их числа противоречат друг другу.")
                    .arg(none.join(QStringLiteral(", ")));
    text << tr("Сохранить набор всё равно?");
    const QString question = text.join(QStringLiteral("\n\n"));
    const QString caption = tr("Редактор кроссвордов");
    if (MessageHook)
        return MessageHook(MsgKind::Question, caption, question);
    QMessageBox box(QMessageBox::Warning, caption, question, QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("SolutionsQuestion"));
    QPushButton *save = box.addButton(tr("Сохранить всё равно"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == save;
}

bool TCrossEditor::SaveTo(const QString &fileName) {
    if (!confirmSolutions(fileName))
        return false;
    if (QString e = FDoc.Save(fileName); !e.isEmpty()) {
        ShowMessage(this, e, tr("Редактор кроссвордов"), MsgKind::Error);
        return false;
    }
    refreshAll();
    return true;
}

bool TCrossEditor::SaveCurrent() {
    if (FDoc.FileName().isEmpty()) {
        saveAs();
        return !FDoc.Modified();
    }
    return SaveTo(FDoc.FileName());
}

void TCrossEditor::saveAs() {
    QString chosen;
    QString f = QFileDialog::getSaveFileName(this, tr("Сохранить набор кроссвордов"),
                                             FDoc.FileName(), CollectionFilters(), &chosen);
    if (f.isEmpty())
        return;
    // A name without an extension takes that of the format chosen, else a collection's.
    if (QFileInfo(f).suffix().isEmpty()) {
        const TFileFormat *format = FormatOfKind(TFileKind::Collection);
        for (const TFileFormat *each : FormatsFor(EditorOpens))
            if (each->Filter() == chosen)
                format = each;
        f += u'.' + format->DefaultSuffix();
    }
    SaveTo(f);
}

void TCrossEditor::importNon() {
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Импорт кроссвордов"), QString(),
        DialogFilters(FormatsFor(EditorImports), tr("Кроссворды"), true));
    for (const QString &f : files)
        if (QString e = FDoc.ImportNon(f); !e.isEmpty())
            ShowMessage(this, e, tr("Редактор кроссвордов"), MsgKind::Error);
    refreshAll();
    if (!files.isEmpty())
        StartCheck();
}

void TCrossEditor::fromPicture() {
    // The picture is asked for first; the dialog then shows what it makes.
    const QString f = QFileDialog::getOpenFileName(
        this, tr("Картинка"), QString(),
        TImageDialog::tr("Картинки (*.png *.jpg *.jpeg *.bmp);;Все файлы (*)"));
    if (f.isEmpty())
        return;
    TImageDialog dlg(this);
    if (!dlg.LoadFile(f).isEmpty())
        return;
    if (dlg.exec() != QDialog::Accepted || dlg.Result().Picture.empty())
        return;
    const TImagePuzzle &p = dlg.Result();
    AddPicture(QFileInfo(dlg.FileName()).baseName(), p.Width, p.Height, p.Picture);
}

void TCrossEditor::AddPicture(const QString &name, int width, int height,
                              const std::vector<uint8_t> &p) {
    TCrossRecord r = EmptyRecord(width, height);
    SetRecordText(r.Name, ShortenCp1251(Cp1251Safe(name), 20));
    SetRecordPicture(r, width, height, p);
    FDoc.AddRecord(r);
    refreshAll();
    StartCheck();
}

// --- the check -------------------------------------------------------------------------------

void TCrossEditor::StartCheck() {
    if (FThread || FDoc.Current() < 0)
        return;
    FChecked = FDoc.Record(FDoc.Current());
    FCheckedIndex = FDoc.Current();
    FCancel = false;
    auto result = std::make_shared<TEditorCheck>();
    FResult = result;
    const TCrossRecord rec = FChecked;
    FThread = QThread::create([rec, result, this] { *result = CheckRecord(rec, &FCancel); });
    connect(FThread, &QThread::finished, this, &TCrossEditor::checkDone, Qt::QueuedConnection);
    CheckLabel->setText(tr("Проверка..."));
    FThread->start();
    refreshCommands();
}

void TCrossEditor::CancelCheck() {
    if (!FThread)
        return;
    FCancel = true;
    FThread->wait();
    checkDone();
}

bool TCrossEditor::WaitCheck(int ms) {
    QElapsedTimer t;
    t.start();
    while (FThread && t.elapsed() < ms) {
        if (FThread->wait(QDeadlineTimer(20)))
            checkDone();
        else
            QCoreApplication::processEvents();
    }
    return !FThread;
}

void TCrossEditor::checkDone() {
    if (!FThread || !FThread->isFinished())
        return;
    FThread->wait();
    delete FThread;
    FThread = nullptr;
    const TEditorCheck c = *FResult;
    // The verdict belongs to the picture that was checked: drawing on meanwhile makes it stale.
    const bool same = FCheckedIndex == FDoc.Current() && FDoc.Current() >= 0 &&
                      std::memcmp(&FChecked, &FDoc.Record(FDoc.Current()), sizeof FChecked) == 0;
    if (!same && !c.Cancelled) {
        CheckLabel->setText(tr("Рисунок изменен во время проверки: проверьте еще раз."));
        FCheckedIndex = -1;
    } else {
        CheckLabel->setText(c.Text);
        if (c.Verdict == TSolveVerdict::Multiple)
            Board->SetHighlight(c.Differ);
        if (!c.Cancelled) {
            FVerdicts.Store(FChecked, c.Verdict);
            if (FCheckedIndex >= 0 && FCheckedIndex < List->count())
                markListItem(FCheckedIndex);
        }
    }
    refreshCommands();
}

// --- the one window --------------------------------------------------------------------------

QString UnsavedCopyPath() {
    return FileDialogFolder() + QStringLiteral("/editor-unsaved.mzc");
}

TCrossEditor *OpenCrossEditor(QWidget *owner) {
    if (!TheEditor) {
        TheEditor = new TCrossEditor(owner);
        // A collection kept when the game was last closed from outside.
        const QString kept = UnsavedCopyPath();
        if (QFileInfo(kept).isFile() && TheEditor->OpenFile(kept)) {
            TheEditor->Doc().ForgetFile();
            QFile::remove(kept);
            TheEditor->Refresh();
            ShowMessage(TheEditor,
                        TCrossEditor::tr("Набор кроссвордов, не сохраненный при прошлом закрытии "
                                         "игры, восстановлен. Сохраните его командой «Сохранить "
                                         "как...»."),
                        TCrossEditor::tr("Редактор кроссвордов"), MsgKind::Info);
        }
    }
    TheEditor->show();
    TheEditor->raise();
    TheEditor->activateWindow();
    return TheEditor;
}

TCrossEditor *CrossEditorWindow() {
    return TheEditor;
}

bool CrossEditorMayClose() {
    if (!TheEditor)
        return true;
    if (!TheEditor->MayDiscard())
        return false;
    // Asked once: the window goes without asking again.
    TheEditor->Doc().New();
    TheEditor->close();
    return true;
}

void CrossEditorKeepUnsaved() {
    if (!TheEditor)
        return;
    TheEditor->CancelCheck();
    if (TheEditor->Doc().Modified()) {
        // Nothing else can be done about a failed write at this point: the game is going.
        if (QString e = TheEditor->Doc().SaveCopy(UnsavedCopyPath()); !e.isEmpty())
            qWarning("%s", qPrintable(e));
    }
    TheEditor->Doc().New();
    TheEditor->close();
}
