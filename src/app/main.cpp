// SPDX-License-Identifier: GPL-3.0-or-later
#include "main.h"
#include "MainAccessible.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSessionManager>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "AllFun.h"
#include "Color.h"
#include "ColorBox.h"
#include "CrossEditor.h"
#include "CrossPole.h"
#include "FormKit.h"
#include "MusicPlayer.h"
#include "Palette.h"
#include "ToolIcons.h"
#include "UParam.h"

#ifdef Q_OS_UNIX
#include "Signals.h"
#endif
#include "Sound.h"

QString QuickFile;
bool MusicOn = false;
QString MakerWebPage = QStringLiteral(MOZAIKA_WEB_PAGE);
QString MakerMail = QStringLiteral(MOZAIKA_MAIL);
TForm1 *Form1 = nullptr;
std::function<void()> FirstPaintHook;
static const char *const ZoomItems[] = {
    "25%",  "30%",  "40%",  "50%",  "70%",  "75%",  "80%",  "90%",  "100%", "110%", "125%",
    "150%", "175%", "200%", "225%", "250%", "275%", "300%", "350%", "400%", "450%", "500%"};

// ---------------------------------------------------------------------------------------------
// Creation and composition

TForm1::TForm1(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    Form1 = this;
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);
    setWindowTitle(tr("Мозаика"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);
    setAutoFillBackground(true);

    Game = new TGameSession(this);
    Game->setObjectName(QStringLiteral("Game"));
    Game->SetReadonly(true);
    connect(Game, &TGameSession::Ticked, this, &TForm1::ClockTicked);
    // The game's sound effects are the window's.
    connect(Game, &TGameSession::SoundWanted, this, [](TSound s) { PlayWave(int(s)); });

    buildActions();
    buildMenus();
    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    setCentralWidget(central);
    buildToolBand();
    buildScrollBox();
    lay->addWidget(ControlBar1);
    lay->addWidget(ScrollBox1, 1);
    NameMainWindowControls(this); // accessibility hook

    FUpdateTimer.setSingleShot(true);
    FUpdateTimer.setInterval(0);
    connect(&FUpdateTimer, &QTimer::timeout, this, &TForm1::ActionList1Update);
    qApp->installEventFilter(this);

    // Closing from outside (a signal, the end of the desktop session) goes the way of the
    // system's close, so the game in progress is saved or counted.
#ifdef Q_OS_UNIX
    FSignals = std::make_unique<TSignalWatcher>([this](int) { CloseBySystem(); });
#endif
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager &) { CloseBySystem(); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        FClosingBySystem = true;
        FormCloseQuery();
    });

    FormCreate();
    // The commands show their availability from the start, not only after the first event.
    ActionList1Update();
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    MidiOutputProbe = nullptr;
    // The media player closes its device with it.
    MusicPlayer.reset();
    if (MainWnd == this)
        MainWnd = nullptr;
    if (Form1 == this)
        Form1 = nullptr;
}
QAction *TForm1::makeAction(const char *name, const QString &text, const QKeySequence &key) {
    auto *a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    addAction(a); // shortcuts work wherever the focus is in the window
    return a;
}

void TForm1::buildActions() {
    GameNew = makeAction("GameNew", tr("Новая.."), QKeySequence(Qt::CTRL | Qt::Key_N));
    GameEndUser = makeAction("GameEndUser", tr("Закончить..."));
    GameChange = makeAction("GameChange", tr("Сменить кроссворды..."));
    GameLoad = makeAction("GameLoad", tr("Загрузить игру..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    GameSave = makeAction("GameSave", tr("Сохранить игру..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    gameQuickSave = makeAction("gameQuickSave", tr("Быстрое сохранение"),
                               QKeySequence(Qt::SHIFT | Qt::Key_F12));
    gameQuickLoad =
        makeAction("gameQuickLoad", tr("Быстрая загрузка"), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    GameExit = makeAction("GameExit", tr("Выход"));
    GameExit->setToolTip(tr("Выйти из \"Мозаики\""));
    RedoPoskaz = makeAction("RedoPoskaz", tr("Подсказать"), QKeySequence(Qt::Key_R));
    RedoLogicMove =
        makeAction("RedoLogicMove", tr("Подсказать ход"), QKeySequence(Qt::CTRL | Qt::Key_H));
    gamePause = makeAction("gamePause", tr("Пауза"), QKeySequence(Qt::Key_P));
    gamePause->setCheckable(true);
    RedoClearDigit = makeAction("RedoClearDigit", tr("Убрать зачеркивание цифр..."));
    RedoClearKrest = makeAction("RedoClearKrest", tr("Убрать \"крестики\" и пр..."));
    RedoCopyClipBoard = makeAction("RedoCopyClipBoard", tr("Копировать в буфер"),
                                   QKeySequence(Qt::CTRL | Qt::Key_C));
    RedoSaveFile = makeAction("RedoSaveFile", tr("Сохранить в файл..."));
    RedoPrint = makeAction("RedoPrint", tr("Печать..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    RedoUndo = makeAction("RedoUndo", tr("Отмена"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoRedo = makeAction("RedoRedo", tr("Повторить"));
    RedoRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // F7 is the checking key of office programs, and free here.
    RedoCheck = makeAction("RedoCheck", tr("Проверить"), QKeySequence(Qt::Key_F7));
    ViewSkin = makeAction("ViewSkin", tr("Использовать тему"));
    ViewSkin->setCheckable(true);
    ViewSound = makeAction("ViewSound", tr("Звуки"));
    ViewSound->setCheckable(true);
    ViewMusic = makeAction("ViewMusic", tr("Музыка"));
    ViewMusic->setCheckable(true);
    ViewLider = makeAction("ViewLider", tr("Список достижений..."));
    View = makeAction("View", tr("Статистика..."), QKeySequence(Qt::Key_F9));
    ViewParam = makeAction("ViewParam", tr("Параметры..."), QKeySequence(Qt::Key_F10));
    ViewFit = makeAction("ViewFit", tr("По размеру окна"));
    ViewPreview = makeAction("ViewPreview", tr("Миниатюра"), QKeySequence(Qt::Key_F8));
    ViewPreview->setCheckable(true);
    HelpHelp = makeAction("HelpHelp", tr("Помощь..."), QKeySequence(Qt::Key_F1));
    HelpAbout = makeAction("HelpAbout", tr("О программе..."), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    N39 = makeAction("N39", tr("Перейти на сайт игры..."));
    N40 = makeAction("N40", tr("Написать письмо автору..."));
    for (int k = 1; k <= 10; ++k) {
        const QByteArray name = "Action" + QByteArray::number(k);
        ColorActions[k - 1] =
            makeAction(name.constData(), QString::number(k % 10), QKeySequence(Qt::Key_0 + k % 10));
        connect(ColorActions[k - 1], &QAction::triggered, this,
                [this, k] { ColorKeyExecute(k % 10); });
    }
    ActionplusColor = makeAction("ActionplusColor", QStringLiteral("+"));
    ActionplusColor->setShortcuts({QKeySequence(Qt::Key_Equal), QKeySequence(Qt::Key_Plus)});
    ActionMinusColor =
        makeAction("ActionMinusColor", QStringLiteral("-"), QKeySequence(Qt::Key_Minus));

    FillUpColor = new QAction(tr("Залить все"), this);
    FillUpColor->setObjectName(QStringLiteral("FillUpColor"));
    FillUpColorNull = new QAction(tr("Залить пустые"), this);
    FillUpColorNull->setObjectName(QStringLiteral("FillUpColorNull"));
    FillupKrest = new QAction(tr("Залить все крестиком"), this);
    FillupKrest->setObjectName(QStringLiteral("FillupKrest"));
    FillUpKrestNull = new QAction(tr("Залить пустые крестиком"), this);
    FillUpKrestNull->setObjectName(QStringLiteral("FillUpKrestNull"));
    FillUpClear = new QAction(tr("Очистить все"), this);
    FillUpClear->setObjectName(QStringLiteral("FillUpClear"));
    Action11 = new QAction(tr("Чертить черным"), this);
    Action11->setObjectName(QStringLiteral("Action11"));
    // The board's menu from the keyboard.
    ActionPopup = makeAction("ActionPopup", tr("Меню поля"));
    ActionPopup->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    connect(ActionPopup, &QAction::triggered, this, &TForm1::KeyboardPopup);
    connectActions();
}

void TForm1::connectActions() {
    // Checkable actions flip their mark before `triggered`: the pause command toggles it
    // itself, because StopGame and the loads run it too.
    connect(GameNew, &QAction::triggered, this, &TForm1::GameNewExecute);
    connect(GameEndUser, &QAction::triggered, this, &TForm1::GameEndUserExecute);
    connect(GameChange, &QAction::triggered, this, &TForm1::GameChangeExecute);
    connect(GameLoad, &QAction::triggered, this, &TForm1::GameLoadExecute);
    connect(GameSave, &QAction::triggered, this, &TForm1::GameSaveExecute);
    connect(gameQuickSave, &QAction::triggered, this, &TForm1::gameQuickSaveExecute);
    connect(gameQuickLoad, &QAction::triggered, this, &TForm1::gameQuickLoadExecute);
    connect(GameExit, &QAction::triggered, this, &TForm1::GameExitExecute);
    connect(RedoPoskaz, &QAction::triggered, this, &TForm1::RedoPoskazExecute);
    connect(RedoLogicMove, &QAction::triggered, this, &TForm1::RedoLogicMoveExecute);
    connect(gamePause, &QAction::triggered, this, [this] {
        gamePause->setChecked(!gamePause->isChecked());
        gamePauseExecute();
    });
    connect(RedoClearDigit, &QAction::triggered, this, &TForm1::RedoClearDigitExecute);
    connect(RedoClearKrest, &QAction::triggered, this, &TForm1::RedoClearKrestExecute);
    connect(RedoCopyClipBoard, &QAction::triggered, this, &TForm1::RedoCopyClipBoardExecute);
    connect(RedoSaveFile, &QAction::triggered, this, &TForm1::RedoSaveFileExecute);
    connect(RedoPrint, &QAction::triggered, this, &TForm1::RedoPrintExecute);
    connect(RedoUndo, &QAction::triggered, this, &TForm1::RedoUndoExecute);
    connect(RedoRedo, &QAction::triggered, this, &TForm1::RedoRedoExecute);
    connect(RedoCheck, &QAction::triggered, this, &TForm1::RedoCheckExecute);
    connect(ViewSkin, &QAction::triggered, this, &TForm1::ViewSkinExecute);
    connect(ViewSound, &QAction::triggered, this, &TForm1::ViewSoundExecute);
    connect(ViewMusic, &QAction::triggered, this, &TForm1::ViewMusicExecute);
    connect(ViewLider, &QAction::triggered, this, &TForm1::ViewLiderExecute);
    connect(View, &QAction::triggered, this, &TForm1::ViewExecute);
    connect(ViewParam, &QAction::triggered, this, &TForm1::ViewParamExecute);
    connect(ViewFit, &QAction::triggered, this, &TForm1::ViewFitExecute);
    connect(ViewPreview, &QAction::triggered, this, &TForm1::ViewPreviewExecute);
    connect(HelpHelp, &QAction::triggered, this, &TForm1::HelpHelpExecute);
    connect(HelpAbout, &QAction::triggered, this, &TForm1::HelpAboutExecute);
    connect(N39, &QAction::triggered, this, &TForm1::N39Click);
    connect(N40, &QAction::triggered, this, &TForm1::N40Click);
    connect(ActionplusColor, &QAction::triggered, this, &TForm1::ActionplusColorExecute);
    connect(ActionMinusColor, &QAction::triggered, this, &TForm1::ActionMinusColorExecute);
    connect(FillUpColor, &QAction::triggered, this, &TForm1::FillUpColorExecute);
    connect(FillUpColorNull, &QAction::triggered, this, &TForm1::FillUpColorNullExecute);
    connect(FillupKrest, &QAction::triggered, this, &TForm1::FillupKrestExecute);
    connect(FillUpKrestNull, &QAction::triggered, this, &TForm1::FillUpKrestNullExecute);
    connect(FillUpClear, &QAction::triggered, this, &TForm1::FillUpClearExecute);
    connect(Action11, &QAction::triggered, this, &TForm1::Action11Click);

    const struct {
        QAction *a;
        int image;
    } icons[] = {{GameNew, 0},           {RedoPoskaz, 1}, {gamePause, 2}, {RedoUndo, 3},
                 {RedoRedo, 9},          {HelpAbout, 5},  {HelpHelp, 6},  {GameExit, 7},
                 {RedoCopyClipBoard, 8}, {ViewParam, 15}};
    for (const auto &i : icons)
        i.a->setIcon(ToolIcon(i.image));
}

void TForm1::buildMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    QMenu *game = MainMenu1->addMenu(tr("Игра"));
    game->addActions({GameNew, GameEndUser, GameChange});
    GameRandom = makeAction("GameRandom", tr("Случайный кроссворд..."));
    connect(GameRandom, &QAction::triggered, this, &TForm1::GameRandomExecute);
    game->insertAction(GameEndUser, GameRandom);
    QAction *daily = makeAction("GameDaily", tr("Кроссворд дня"));
    connect(daily, &QAction::triggered, this, &TForm1::GameDailyExecute);
    game->insertAction(GameEndUser, daily);
    QAction *editor = game->addAction(tr("Редактор кроссвордов..."));
    editor->setObjectName(QStringLiteral("GameEditor"));
    connect(editor, &QAction::triggered, this, [this] { OpenCrossEditor(this); });
    game->addSeparator();
    game->addActions({GameLoad, GameSave});
    game->addSeparator();
    game->addActions({gameQuickSave, gameQuickLoad});
    game->addSeparator();
    game->addAction(GameExit);
    QMenu *edit = MainMenu1->addMenu(tr("Правка"));
    edit->addActions({RedoPoskaz, RedoLogicMove, RedoCheck, gamePause});
    edit->addSeparator();
    edit->addActions({RedoClearDigit, RedoClearKrest});
    edit->addSeparator();
    edit->addActions({RedoCopyClipBoard, RedoSaveFile, RedoPrint});
    edit->addSeparator();
    edit->addActions({RedoUndo, RedoRedo});
    buildTrialActions(edit);
    QMenu *view = MainMenu1->addMenu(tr("Вид"));
    view->addActions({ViewSkin, ViewSound, ViewMusic});
    view->addSeparator();
    view->addActions({ViewFit, ViewPreview});
    view->addSeparator();
    view->addActions({ViewLider, View, ViewParam});
    QMenu *help = MainMenu1->addMenu(tr("Помощь"));
    help->addActions({HelpHelp, HelpAbout, N39, N40});
    ShowMakerLinks();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setSeparatorsCollapsible(true);
    PopupMenu1->addActions({FillUpColor, FillUpColorNull});
    PopupSeparators[0] = PopupMenu1->addSeparator();
    PopupMenu1->addActions({FillupKrest, FillUpKrestNull});
    PopupSeparators[1] = PopupMenu1->addSeparator();
    PopupMenu1->addAction(FillUpClear);
    PopupSeparators[2] = PopupMenu1->addSeparator();
    PopupMenu1->addAction(Action11);
}

// A tool button of the designed 59 x 36, larger where its caption or the font needs it.
static void fitToolButton(const QToolBar *bar, QToolButton *b) {
    const QFontMetrics fm(bar->font());
    b->setFixedSize(std::max(Scaled(59), fm.horizontalAdvance(b->text()) + 2),
                    std::max(Scaled(36), bar->iconSize().height() + fm.height() + 5));
    b->setFont(bar->font());
}

void TForm1::buildToolBand() {
    ControlBar1 = new TToolPictureBackground(centralWidget());
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    ControlBar1->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(ControlBar1);
    band->setContentsMargins(2, 2, 2, 2);
    band->setSpacing(4);
    buildCommandBar();
    buildStatusBar();
    band->addWidget(ToolBar2);
    band->addWidget(ToolBar3);
    band->addStretch(1);
}

static const char ToolBarTransparent[] = "QToolBar { background: transparent; border: 0px; }";

void TForm1::buildCommandBar() {
    ToolBar2 = new QToolBar(ControlBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setStyleSheet(QString::fromLatin1(ToolBarTransparent));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar2->setIconSize(QSize(Scaled(18), Scaled(18)));
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    // Captions such as "Помощь..." must fit the 59-pixel buttons; the buttons and their
    // captions grow with the system's font.
    QFont small = ToolBar2->font();
    small.setPixelSize(Scaled(11));
    ToolBar2->setFont(small);
    auto addButton = [this](QAction *a) {
        ToolBar2->addAction(a);
        if (QWidget *w = ToolBar2->widgetForAction(a))
            fitToolButton(ToolBar2, static_cast<QToolButton *>(w));
    };
    GameNew->setIconText(tr("Новая.."));
    RedoPoskaz->setIconText(tr("Хинт"));
    gamePause->setIconText(tr("Пауза"));
    RedoUndo->setIconText(tr("Отмена"));
    RedoRedo->setIconText(tr("Повтор"));
    HelpAbout->setIconText(tr("Инфо..."));
    HelpHelp->setIconText(tr("Помощь..."));
    GameExit->setIconText(tr("Выход"));
    addButton(GameNew);
    addButton(RedoPoskaz);
    addButton(gamePause);
    addButton(RedoUndo);
    addButton(RedoRedo);
    ToolButton7 = new QToolButton(ToolBar2);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setText(tr("Музыка"));
    ToolButton7->setIcon(ToolIcon(4));
    ToolButton7->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolButton7->setAutoRaise(true);
    fitToolButton(ToolBar2, ToolButton7);
    // The button shows whether music is on, as the menu item does, however it was switched.
    ToolButton7->setCheckable(true);
    connect(ViewMusic, &QAction::toggled, ToolButton7, &QToolButton::setChecked);
    connect(ToolButton7, &QToolButton::clicked, this, &TForm1::ToolButton7Click);
    ToolBar2->addWidget(ToolButton7);
    addButton(HelpAbout);
    addButton(HelpHelp);
    addButton(GameExit);
}

void TForm1::buildStatusBar() {
    ToolBar3 = new QToolBar(ControlBar1);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setStyleSheet(QString::fromLatin1(ToolBarTransparent));
    ToolBar3->setMovable(false);
    ToolBar3->setFloatable(false);
    ComboBox1 = new QComboBox(ToolBar3);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char *z : ZoomItems)
        ComboBox1->addItem(QString::fromLatin1(z));
    ComboBox1->addItem(tr("По размеру окна"));
    ComboBox1->setCurrentIndex(ZoomIndex100);
    ComboBox1->setMaxVisibleItems(23);
    ComboBox1->setFocusPolicy(Qt::ClickFocus);
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    ToolBar3->addWidget(ComboBox1);
    auto *colors = new TColorBox(ToolBar3);
    colors->Draw = [this](QPainter &p, int i, const QRect &r) { ComboBox2DrawItem(p, i, r); };
    ComboBox2 = colors;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFocusPolicy(Qt::ClickFocus);
    connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
    SetColorBoxTips();
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int i) {
        ComboBox2->setToolTip(ComboBox2->itemData(std::max(0, i), Qt::ToolTipRole).toString());
    });
    ToolBar3->addWidget(ComboBox2);
    ToolBar3->addSeparator();
    Label2 = new QLabel(tr("Время:"), ToolBar3);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    ToolBar3->addWidget(Label2);
    LTime = new QLabel(ToolBar3);
    LTime->setObjectName(QStringLiteral("LTime"));
    LTime->setMinimumWidth(LTime->fontMetrics().horizontalAdvance(QStringLiteral("000:00:00 ")));
    ToolBar3->addWidget(LTime);
    // Empty without a game; during one it shows the percentage.
    Label1 = new QLabel(ToolBar3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QStringLiteral("(100%) ")));
    ToolBar3->addWidget(Label1);
    buildTrialLabel();
    ToolBar3->addSeparator();
}

void TForm1::UseToolBandTextColor() {
    if (ToolPicture.isNull())
        return;
    // The captions lie on the band's picture: black or white, whichever reads on it. The
    // boxes keep their own faces and texts.
    const QColor text = ToQColor(BlackOrWhiteOn(MeanColorOf(ToolPicture)));
    QList<QWidget *> over{Label2, LTime, Label1};
    for (QToolBar *bar : {ToolBar2, ToolBar3})
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            over << b;
    for (QWidget *w : over) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::ButtonText, text);
        w->setPalette(p);
    }
}
