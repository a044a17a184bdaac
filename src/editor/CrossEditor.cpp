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
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "AllFun.h"
#include "EditBoard.h"
#include "Grade.h"
#include "ImageDialog.h"
#include "NonFormat.h"
#include "NonImport.h"
#include "Paths.h"
#include "UHelp.h"

namespace {
QPointer<TCrossEditor> TheEditor;

const char *const FileFilter = QT_TRANSLATE_NOOP(
    "TCrossEditor",
    "Кроссворды (*.mzc *.xml);;Набор кроссвордов (*.mzc);;Кроссворды XML (*.xml);;Все файлы (*)");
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

void TCrossEditor::buildUi() {
    auto act = [this](const QString &text, const QKeySequence &key, auto fn) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, fn);
        addAction(a);
        return a;
    };
    QMenu *file = menuBar()->addMenu(tr("Файл"));
    file->addAction(act(tr("Новый набор"), QKeySequence::New, [this] { newCollection(); }));
    file->addAction(act(tr("Открыть..."), QKeySequence::Open, [this] { openCollection(); }));
    FSaveAction = act(tr("Сохранить"), QKeySequence::Save, [this] { SaveCurrent(); });
    file->addAction(FSaveAction);
    file->addAction(act(tr("Сохранить как..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                        [this] { saveAs(); }));
    file->addSeparator();
    file->addAction(act(tr("Импорт .non..."), {}, [this] { importNon(); }));
    file->addAction(act(tr("Из картинки..."), {}, [this] { fromPicture(); }));
    file->addSeparator();
    file->addAction(act(tr("Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); }));

    QMenu *edit = menuBar()->addMenu(tr("Правка"));
    UndoAction = act(tr("Отменить"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        FDoc.Undo();
        refreshAll();
    });
    RedoAction = act(tr("Повторить"), QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
        FDoc.Redo();
        refreshAll();
    });
    RedoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addActions({UndoAction, RedoAction});

    QMenu *puzzle = menuBar()->addMenu(tr("Кроссворд"));
    QAction *add = act(tr("Добавить"), QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] {
        FDoc.AddNew();
        refreshAll();
    });
    QAction *dup = act(tr("Дублировать"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        FDoc.DuplicateCurrent();
        refreshAll();
    });
    QAction *del = act(tr("Удалить"), {}, [this] {
        FDoc.DeleteCurrent();
        refreshAll();
    });
    QAction *up = act(tr("Выше"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] {
        FDoc.MoveCurrent(-1);
        refreshAll();
    });
    QAction *down = act(tr("Ниже"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] {
        FDoc.MoveCurrent(1);
        refreshAll();
    });
    QAction *check = act(tr("Проверить"), QKeySequence(Qt::Key_F5), [this] { StartCheck(); });
    puzzle->addActions({add, dup, del});
    puzzle->addSeparator();
    puzzle->addActions({up, down});
    puzzle->addSeparator();
    puzzle->addAction(check);
    FNeedPuzzle = {dup, del, up, down, check};
    QMenu *help = menuBar()->addMenu(tr("Помощь"));
    help->addAction(act(tr("Помощь по редактору..."), QKeySequence(Qt::Key_F1),
                        [this] { ShowHelp(this, QStringLiteral("editor.html")); }));

    auto *split = new QSplitter(this);
    setCentralWidget(split);

    // The list of the collection's puzzles and its commands.
    auto *listSide = new QWidget(split);
    auto *ll = new QVBoxLayout(listSide);
    ll->setContentsMargins(4, 4, 4, 4);
    List = new QListWidget(listSide);
    List->setObjectName(QStringLiteral("PuzzleList"));
    ll->addWidget(List, 1);
    auto *lb = new QGridLayout;
    int k = 0;
    for (QAction *a : {add, dup, del, up, down}) {
        auto *b = new QToolButton(listSide);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        lb->addWidget(b, k / 3, k % 3);
        ++k;
    }
    ll->addLayout(lb);
    split->addWidget(listSide);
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

    // The current puzzle.
    auto *right = new QWidget(split);
    auto *rl = new QVBoxLayout(right);
    rl->setContentsMargins(4, 4, 4, 4);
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
    LevelBox->setMaximumWidth(60);
    auto *sizeRow = new QHBoxLayout;
    WidthBox = new QSpinBox(right);
    WidthBox->setRange(1, 100);
    HeightBox = new QSpinBox(right);
    HeightBox->setRange(1, 100);
    for (QSpinBox *b : {LevelBox, WidthBox, HeightBox})
        b->setKeyboardTracking(false);
    sizeRow->addWidget(WidthBox);
    sizeRow->addWidget(new QLabel(QStringLiteral("x"), right));
    sizeRow->addWidget(HeightBox);
    f2->addRow(tr("Уровень:"), LevelBox);
    f2->addRow(tr("Размер:"), sizeRow);
    fields->addLayout(f2, 1);
    rl->addLayout(fields);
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

    // The palette: the background and the game's 17 colours, and the fill tool.
    auto *tools = new QHBoxLayout;
    tools->setSpacing(2);
    for (int n = 0; n <= 17; ++n) {
        auto *b = new QToolButton(right);
        b->setObjectName(QStringLiteral("Color%1").arg(n));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setFixedSize(26, 26);
        b->setToolTip(n == 0 ? tr("Фон (пустая клетка)") : tr("Цвет %1").arg(n));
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
    connect(FillButton, &QToolButton::toggled, this, [this](bool on) { Board->SetFillTool(on); });
    tools->addWidget(FillButton);
    auto *zoom = FZoom = new QSpinBox(right);
    zoom->setRange(4, 48);
    zoom->setValue(20);
    zoom->setSuffix(tr(" пикс."));
    zoom->setToolTip(tr("Размер клетки"));
    tools->addWidget(zoom);
    tools->addStretch(1);
    rl->addLayout(tools);

    FScroll = new QScrollArea(right);
    FScroll->setAlignment(Qt::AlignCenter);
    Board = new TEditBoard(&FDoc);
    FScroll->setWidget(Board);
    FScroll->setWidgetResizable(false);
    rl->addWidget(FScroll, 1);
    connect(zoom, &QSpinBox::valueChanged, this, [this](int v) { Board->SetCellSize(v); });
    connect(Board, &TEditBoard::edited, this, &TCrossEditor::edited);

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
    rl->addLayout(checkRow);
    connect(CheckButton, &QPushButton::clicked, this, &TCrossEditor::StartCheck);
    connect(CancelButton, &QPushButton::clicked, this, &TCrossEditor::CancelCheck);

    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 780});
    SelectColor(1);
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
        const TCrossRecord &r = FDoc.Record(i);
        QString text = QStringLiteral("%1. %2 (%3x%4)")
                           .arg(i + 1)
                           .arg(RecordText(r.Name))
                           .arg(r.Width)
                           .arg(r.Height);
        List->addItem(text);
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
    if (cur >= 0 && cur < List->count()) {
        const TCrossRecord &r = FDoc.Record(cur);
        List->item(cur)->setText(QStringLiteral("%1. %2 (%3x%4)")
                                     .arg(cur + 1)
                                     .arg(RecordText(r.Name))
                                     .arg(r.Width)
                                     .arg(r.Height));
    }
    refreshCommands();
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
    const QString f = QFileDialog::getOpenFileName(
        this, tr("Открыть набор кроссвордов"), QFileInfo(FDoc.FileName()).path(), tr(FileFilter));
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
    if (!note.isEmpty())
        ShowMessage(this, note, tr("Редактор кроссвордов"), MsgKind::Info);
    return true;
}

bool TCrossEditor::SaveTo(const QString &fileName) {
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
    QString f = QFileDialog::getSaveFileName(this, tr("Сохранить набор кроссвордов"),
                                             FDoc.FileName(), tr(FileFilter));
    if (f.isEmpty())
        return;
    if (QFileInfo(f).suffix().isEmpty())
        f += QStringLiteral(".mzc");
    SaveTo(f);
}

void TCrossEditor::importNon() {
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Импорт кроссвордов"), QString(), tr("Кроссворды .non (*.non);;Все файлы (*)"));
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
