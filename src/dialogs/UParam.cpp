// SPDX-License-Identifier: GPL-3.0-or-later
#include "UParam.h"
#include "FormKit.h"

#include <algorithm>

#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTabWidget>
#include <QVBoxLayout>

#include "AllFun.h"
#include "BoardLook.h"
#include "CrossPole.h"
#include "FileLock.h"
#include "IniFile.h"
#include "Language.h"
#include "ParamIni.h"
#include "Paths.h"
#include "SafeRead.h"
#include "SafeWrite.h"
#include "SoundFonts.h"

std::function<bool()> MidiOutputProbe;
std::function<bool()> WaveOutputProbe;
std::function<QString(const QString &)> TFParam::BrowseFolderHook;

bool WaveOutputAvailable() {
    if (WaveOutputProbe)
        return WaveOutputProbe();
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool MidiOutputAvailable() {
    if (MidiOutputProbe)
        return MidiOutputProbe();
    const bool soundFont = !GeneralMidiSoundFont().isEmpty();
    return soundFont && !QMediaDevices::audioOutputs().isEmpty();
}

QString ThemeFolderEntry(const QString &folder) {
    QString p = folder;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.size() > 1 && p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return QLatin1Char('\\') + p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString ThemeInfoText(const QString &name, const QString &author, const QString &version,
                      const QString &note) {
    auto cell = [](const QString &s) { return PrintableText(s).toHtmlEscaped(); };
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    const std::pair<const char *, QString> rows[] = {
        {QT_TRANSLATE_NOOP("TFParam", "Название:"), name},
        {QT_TRANSLATE_NOOP("TFParam", "Автор:"), author},
        {QT_TRANSLATE_NOOP("TFParam", "Версия:"), version}};
    for (const auto &[caption, value] : rows)
        html += QStringLiteral("<tr><td style=\"padding-right:8px\">%1</td><td>%2</td></tr>")
                    .arg(TFParam::tr(caption), cell(value));
    html += QStringLiteral("</table>");
    if (!note.isEmpty())
        html += QStringLiteral("<p>") + cell(note) + QStringLiteral("</p>");
    return html;
}

static bool fitsCodePage(const QString &s) {
    QStringEncoder enc("windows-1251");
    QStringDecoder dec("windows-1251");
    return dec.decode(enc.encode(s)) == s;
}

static QString leadersFile() {
    return LeadersFileName.isEmpty() ? ProgramPath(QStringLiteral("\\lider.dat"))
                                     : ResolvePath(LeadersFileName);
}

// The preview's look while no theme is loaded into it.
static void setDesignedPreviewLook(TCrossPole *pole, QFrame *panel) {
    ApplyBoardColours(*pole, SettingsPreviewLook);
    pole->SetFontName(QStringLiteral("Tahoma"));
    // A theme's window colour on the panel goes with the theme.
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    panel->setPalette(pp);
}

// A check box and its clickable label on one line, from the designed left edge on.
static QHBoxLayout *boxRow(QCheckBox *box, QLabel *label) {
    auto *row = new QHBoxLayout;
    row->setSpacing(Scaled(5));
    row->addWidget(box, 0, Qt::AlignVCenter);
    row->addWidget(label);
    row->addStretch(1);
    return row;
}

// A framed group of rows on a page.
static QVBoxLayout *groupRows(QFrame *frame, int top, int bottom, int spacing) {
    auto *v = new QVBoxLayout(frame);
    v->setContentsMargins(InsideFrame(frame, 8, top, 8, bottom));
    v->setSpacing(Scaled(spacing));
    return v;
}

TFParam::TFParam(QWidget *parent) : QDialog(parent) {
    SetupDialog(this, "FParam", tr("Настройка \"Мозаики\""));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = new TToolPictureBackground;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet1 = new TToolPictureBackground;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet2, tr("Настройка"));
    PageControl1->addTab(TabSheet1, tr("Оформление"));
    TabSheet3 = new TToolPictureBackground;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, tr("Игра"));
    buildSettingsPage();
    buildPlayPage();
    buildThemePage();

    Button1 = NewButton(this, "Button1", tr("ОК"));
    Button2 = NewButton(this, "Button2", tr("Отмена"));
    Button1->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, Scaled(6), 0);
    buttons->setSpacing(Scaled(5));
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(ScaledMargins(8, 8, 12, 9));
    root->setSpacing(Scaled(7));
    root->addWidget(PageControl1, 1);
    root->addLayout(buttons);
    FitDialog(this, QSize(333, 370));
    // The tab widget reckons only the page in front: "Игра", of the most rows and a wrapped
    // note, takes the height it needs at the pages' width, and the dialog is fitted again.
    const int playPage = TabSheet3->layout()->totalHeightForWidth(PageControl1->width() - 4);
    if (playPage > TabSheet3->minimumHeight()) {
        TabSheet3->setMinimumHeight(playPage);
        FitDialog(this, QSize(333, 370));
    }

    for (QLabel *l : {Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9})
        l->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    connect(CheckBox1, &QCheckBox::toggled, this, &TFParam::CheckBox1Click);
    connect(ComboBox1, &QComboBox::activated, this, &TFParam::ComboBox1Change);
    connect(Button3, &QPushButton::clicked, this, &TFParam::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFParam::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFParam::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TFParam::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFParam::Button7Click);

    FormCreate();
    PageControl1->setCurrentIndex(1);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0)
            TabSheet2Show();
        else if (i == 1)
            TabSheet1Show();
        else
            TabSheet3->update();
    });
}

void TFParam::buildSettingsPage() {
    QWidget *s = TabSheet2;
    GroupBox1 = NewFrame(s, "GroupBox1");
    GroupBox2 = NewFrame(s, "GroupBox2");
    GroupBox3 = NewFrame(s, "GroupBox3");
    GroupBox4 = NewFrame(s, "GroupBox4");
    CheckBox6 = NewBox(GroupBox1, "CheckBox6");
    Label3 = NewLabel(GroupBox1, "Label3", tr("Звуки"));
    CheckBox7 = NewBox(GroupBox1, "CheckBox7");
    Label4 = NewLabel(GroupBox1, "Label4", tr("Музыка"));
    CheckBox2 = NewBox(GroupBox2, "CheckBox2");
    Label5 = NewLabel(GroupBox2, "Label5", tr("Автоматически сохранять игру при выходе"));
    CheckBox3 = NewBox(GroupBox2, "CheckBox3");
    Label6 = NewLabel(GroupBox2, "Label6", tr("Загружать последнюю игру при запуске"));
    CheckBox4 = NewBox(GroupBox2, "CheckBox4");
    Label7 = NewLabel(GroupBox2, "Label7", tr("Выдавать запрос при записи игры"));
    CheckBox5 = NewBox(GroupBox2, "CheckBox5");
    Label8 = NewLabel(GroupBox2, "Label8", tr("Выдавать запрос при открытии игры"));
    Button7 = NewButton(GroupBox3, "Button7", tr("Очистить статистику"), 153);
    Button6 = NewButton(GroupBox3, "Button6", tr("Очистить таблицу лидеров"), 155);
    CheckBox8 = NewBox(GroupBox4, "CheckBox8");
    Label9 = NewLabel(GroupBox4, "Label9", tr("Меню по правой кнопке на поле"));

    QVBoxLayout *sound = groupRows(GroupBox1, 8, 12, 3);
    sound->addLayout(boxRow(CheckBox6, Label3));
    sound->addLayout(boxRow(CheckBox7, Label4));
    QVBoxLayout *games = groupRows(GroupBox2, 8, 12, 3);
    games->addLayout(boxRow(CheckBox2, Label5));
    games->addLayout(boxRow(CheckBox3, Label6));
    games->addLayout(boxRow(CheckBox4, Label7));
    games->addLayout(boxRow(CheckBox5, Label8));
    QVBoxLayout *clear = groupRows(GroupBox3, 8, 8, 7);
    clear->addWidget(Button7, 0, Qt::AlignHCenter);
    clear->addWidget(Button6, 0, Qt::AlignHCenter);
    QVBoxLayout *board = groupRows(GroupBox4, 10, 10, 0);
    board->addLayout(boxRow(CheckBox8, Label9));
    auto *page = new QVBoxLayout(s);
    page->setContentsMargins(ScaledMargins(8, 0, 8, 4));
    page->setSpacing(Scaled(7));
    for (QFrame *g : {GroupBox1, GroupBox2, GroupBox3, GroupBox4})
        page->addWidget(g);
    page->addStretch(1);
}

void TFParam::buildPlayPage() {
    QWidget *g = TabSheet3;
    QFrame *aids = NewFrame(g, "GroupBox5");
    QFrame *checks = NewFrame(g, "GroupBox6");
    auto box = [](QFrame *group, const char *name, const QString &text) {
        auto *c = new QCheckBox(text, group);
        c->setObjectName(QLatin1String(name));
        GrowIndicator(c);
        // Never squeezed: the dialog grows to the page of the most boxes.
        c->setMinimumHeight(c->sizeHint().height());
        group->layout()->addWidget(c);
        return c;
    };
    groupRows(aids, 6, 6, 0);
    groupRows(checks, 6, 6, 0);
    PlayCrosshair = box(aids, "PlayCrosshair", tr("Подсвечивать строку и столбец"));
    PlayRunCounter = box(aids, "PlayRunCounter", tr("Показывать длину линии"));
    PlayPinnedClues = box(aids, "PlayPinnedClues", tr("Закреплять цифры у краёв"));
    PlayColorNumbers = box(aids, "PlayColorNumbers", tr("Нумеровать цвета"));
    PlayWheelZoom = box(aids, "PlayWheelZoom", tr("Масштаб колесом с Ctrl"));
    PlayPuzzleColor = box(aids, "PlayPuzzleColor", tr("Начинать с цвета из кроссворда"));
    PlayColourSigns = box(aids, "PlayColourSigns", tr("Знаки в цветных клетках"));
    PlayAutoClues = box(checks, "PlayAutoClues", tr("Отмечать решённые цифры"));
    PlayErrorLines = box(checks, "PlayErrorLines", tr("Выделять красным строки с ошибкой"));
    PlayCheckCells = box(checks, "PlayCheckCells", tr("Команда \"Проверить\" (F7, минута)"));
    PlayAutoCross = box(checks, "PlayAutoCross", tr("Крестики в заполненных строках"));
    PlayStraightDrag = box(checks, "PlayStraightDrag", tr("Вести мышью только по прямой"));
    SkipMinuteQuestion = box(checks, "SkipMinuteQuestion", tr("Не спрашивать о штрафной минуте"));
    SkipEndQuestion = box(checks, "SkipEndQuestion", tr("Не спрашивать, заканчивая игру"));
    QLabel *note =
        NewLabel(g, "Label10", tr("Эти помощники меняют игру и по умолчанию выключены."));
    note->setWordWrap(true);
    auto *page = new QVBoxLayout(g);
    page->setContentsMargins(ScaledMargins(8, 0, 8, 4));
    page->setSpacing(Scaled(4)); // closer than the other pages: the aids are many
    page->addWidget(aids);
    page->addWidget(checks);
    auto *text = new QHBoxLayout;
    text->setContentsMargins(Scaled(8), 0, 0, 0);
    text->addWidget(note);
    page->addLayout(text);
    page->addStretch(1);
}

void TFParam::buildThemePage() {
    QWidget *t = TabSheet1;
    CheckBox1 = NewBox(t, "CheckBox1");
    Label2 = NewLabel(t, "Label2", tr("Использовать темы:"));
    CheckBox1->setAccessibleName(Label2->text());
    ThemeHighContrast = new QCheckBox(tr("Высокий контраст"), t);
    ThemeHighContrast->setObjectName(QStringLiteral("ThemeHighContrast"));
    GrowIndicator(ThemeHighContrast);
    Panel1 = new QFrame(t);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The panel keeps its own plain face over the tiled page.
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    Panel1->setPalette(pp);
    Panel1->setAutoFillBackground(true);
    Label1 = NewLabel(Panel1, "Label1", tr("Название темы:"));
    Label1->setEnabled(false);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // A combo box's name is its current text: what it holds goes in the description.
    ComboBox1->setAccessibleDescription(Label1->text());
    // The names are cut to the box (AddFittedEntry): they never widen it.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(0);
    ComboBox1->setMinimumWidth(Scaled(177));
    FieldHeight(ComboBox1, 21);
    ComboBox1->setEditable(false);
    ComboBox1->setEnabled(false);
    ComboBox1->setPlaceholderText(QStringLiteral(" ")); // what the box shows with no theme
    Button4 = NewButton(Panel1, "Button4", tr("Добавить..."));
    Button3 = NewButton(Panel1, "Button3", tr("Удалить..."));
    Button5 = NewButton(Panel1, "Button5", tr("О теме"));
    for (QPushButton *b : {Button4, Button3, Button5})
        b->setEnabled(false);
    buildThemePreview();
    layOutThemePage();
}

void TFParam::buildThemePreview() {
    // The preview's place at the bottom of the panel; a note on the theme, when there is
    // one, takes the top of it.
    FPreviewArea = new QWidget(Panel1);
    DesignedArea(FPreviewArea, 279, 202);
    CrossPole1 = new TCrossPole(FPreviewArea);
    CrossPole1->setObjectName(QStringLiteral("CrossPole1"));
    CrossPole1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    CrossPole1->SetWidthCr(10);
    CrossPole1->SetHeightCr(10);
    CrossPole1->SetBorderVisible(true);
    CrossPole1->SetVisibleDigit(true);
    setDesignedPreviewLook(CrossPole1, Panel1);
    CrossPole1->SetVisibleSkin(false);
    CrossPole1->setFont(DesignFont(QStringLiteral("Tahoma"), 11));
    CrossPole1->Session().SetReadonly(true);
    CrossPole1->setEnabled(false);
    LabelPreviewNote = new QLabel(FPreviewArea);
    LabelPreviewNote->setObjectName(QStringLiteral("LabelPreviewNote"));
    LabelPreviewNote->setTextFormat(Qt::PlainText);
    LabelPreviewNote->setWordWrap(true);
    LabelPreviewNote->setMargin(2);
    LabelPreviewNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabelPreviewNote->setForegroundRole(QPalette::ToolTipText);
    LabelPreviewNote->setBackgroundRole(QPalette::ToolTipBase);
    LabelPreviewNote->setAutoFillBackground(true);
    LabelPreviewNote->hide();
    auto *area = new QVBoxLayout(FPreviewArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(Scaled(2));
    area->addWidget(LabelPreviewNote);
    area->addWidget(CrossPole1, 1);
}

void TFParam::layOutThemePage() {
    auto *name = new QHBoxLayout;
    name->setContentsMargins(Scaled(4), 0, Scaled(4), 0);
    name->setSpacing(Scaled(4));
    Label1->setMinimumWidth(std::max(Scaled(104 - 8 - 4), Label1->sizeHint().width()));
    name->addWidget(Label1);
    name->addWidget(ComboBox1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(Scaled(16 - 5), 0, Scaled(16 - 5), 0);
    buttons->setSpacing(Scaled(13));
    for (QPushButton *b : {Button4, Button3, Button5})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(InsideFrame(Panel1, 5, 8, 5, 5));
    panel->setSpacing(Scaled(5));
    panel->addLayout(name);
    panel->addLayout(buttons);
    panel->addSpacing(Scaled(3) - panel->spacing());
    panel->addWidget(FPreviewArea, 1);
    auto *page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(ScaledMargins(8, 1, 8, 4));
    page->setSpacing(Scaled(5));
    QHBoxLayout *use = boxRow(CheckBox1, Label2);
    use->setContentsMargins(Scaled(8), 0, 0, 0);
    use->addWidget(ThemeHighContrast);
    page->addLayout(use);
    page->addWidget(Panel1, 1);
}

void TFParam::FormCreate() {
    QStringList names, paths;
    const QString namesError = ReadThemeList(ProgramPath(QStringLiteral("\\theme.lst")), names);
    const QString pathsError = ReadThemeList(ProgramPath(QStringLiteral("\\Ptheme.lst")), paths);
    FThemeListError = namesError.isEmpty() ? pathsError : namesError;
    FReadNames = names;
    FReadPaths = paths;
    // The lists belong together line by line; a line without its partner is no theme, but it
    // is kept for the files.
    const qsizetype n = std::min(names.size(), paths.size());
    FExtraNames = names.mid(n);
    FExtraPaths = paths.mid(n);
    names.resize(n);
    paths.resize(n);
    FThemePaths = paths;
    for (qsizetype i = 0; i < n; ++i)
        AddFittedEntry(ComboBox1, names[i], ShownThemeName(names[i], themeFile(int(i))));
    ComboBox1->setCurrentIndex(-1);

    static const char *const sample[10] = {"#####.####", "..#...#...", "..#x..###.", "..#...#...",
                                           "..#...####", "xxx?......", "####.#####", "#......#..",
                                           "#......#..", "####...#.."};
    uint8_t picture[100][100] = {};
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            const char c = sample[row][col];
            picture[col][row] = c == '#' ? 1 : c == 'x' ? CodeCross : c == '?' ? CodeQuestion : 0;
        }
    CrossPole1->Session().ShowPicture(picture, picture);
}

QString TFParam::themeFile(int index) const {
    return ProgramPath(QStringLiteral("\\skins") + FThemePaths.value(index));
}

QString TFParam::themeName(int index) const {
    return EntryText(ComboBox1, index);
}

QString TFParam::loadPreview(const QString &file) {
    // A theme sets every colour it has; what it leaves out, or a theme that is not there at
    // all, shows the preview's own look rather than the theme shown before.
    setDesignedPreviewLook(CrossPole1, Panel1);
    const QString error = CrossPole1->SetFileNameSkin(file);
    CrossPole1->update();
    if (!QFileInfo(ResolvePath(file)).isFile())
        return tr("Не найден файл описания темы \"%1\"").arg(QDir::toNativeSeparators(file));
    if (!error.isEmpty())
        return error;
    if (!CrossPole1->SkinLoaded())
        return tr("Тема загружена не полностью");
    return {};
}

void TFParam::setPreviewNote(const QString &why) {
    if (why.isEmpty()) {
        LabelPreviewNote->hide();
        return;
    }
    // Paths break after their separators, a long note is cut to four lines.
    QString reason = PrintableText(why);
    reason[0] = reason[0].toLower();
    QString text = tr("Тема показана без рисунков: ") + reason;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\u200B"));
    text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    LabelPreviewNote->setText(text);
    LabelPreviewNote->setToolTip(why);
    LabelPreviewNote->setMaximumHeight(4 * LabelPreviewNote->fontMetrics().lineSpacing() + 6);
    LabelPreviewNote->show();
}

void TFParam::showPreview() {
    const bool on = CheckBox1->isChecked();
    const int sel = ComboBox1->currentIndex();
    QString why;
    if (sel < 0 || sel >= FThemePaths.size()) {
        setDesignedPreviewLook(CrossPole1, Panel1);
        (void)CrossPole1->SetFileNameSkin(QString()); // no theme: nothing that could fail
    } else {
        why = loadPreview(themeFile(sel));
    }
    CrossPole1->SetVisibleSkin(on && why.isEmpty() && CrossPole1->SkinLoaded());
    FitPreviewCornerText(CrossPole1);
    setPreviewNote(on ? why : QString());
    CrossPole1->update();
}

void TFParam::FormShow() {
    // What could be read is shown: a file that could not be read whole refuses the write on
    // OK, and that refusal is shown then.
    const TParamOptions o = ReadParamSettings().Settings.Options;
    PlayCrosshair->setChecked(o.Play.Crosshair);
    PlayRunCounter->setChecked(o.Play.RunCounter);
    PlayPinnedClues->setChecked(o.Play.PinnedClues);
    PlayColorNumbers->setChecked(o.Play.ColorNumbers);
    PlayWheelZoom->setChecked(o.Play.WheelZoom);
    PlayPuzzleColor->setChecked(o.Play.PuzzleColor);
    PlayAutoClues->setChecked(o.Play.AutoClues);
    PlayErrorLines->setChecked(o.Play.ErrorLines);
    PlayCheckCells->setChecked(o.Play.CheckCells);
    PlayAutoCross->setChecked(o.Play.AutoCross);
    PlayStraightDrag->setChecked(o.Play.StraightDrag);
    SkipMinuteQuestion->setChecked(o.Questions.SkipMinuteQuestion);
    SkipEndQuestion->setChecked(o.Questions.SkipEndQuestion);
    PlayColourSigns->setChecked(o.Play.ColourSigns);
    FHighContrastRead = o.HighContrast;
    ThemeHighContrast->setChecked(o.HighContrast.value_or(DesktopHighContrast()));
    if (ComboBox1->count() > 0) {
        const int sel = o.ThemeSelected.value_or(0);
        // An index outside the list (a hand-edited file) selects nothing.
        if (sel >= 0 && sel < ComboBox1->count())
            ComboBox1->setCurrentIndex(sel);
        else
            ComboBox1->setCurrentIndex(-1);
    }
    const bool use = FThemeInForce >= 0 ? FThemeInForce == 1 : o.ThemeUse;
    const bool changed = CheckBox1->isChecked() != use;
    CheckBox1->setChecked(use);
    if (!changed)
        CheckBox1Click();
    CheckBox2->setChecked(o.AutoSave);
    CheckBox3->setChecked(o.AutoLoad);
    CheckBox4->setChecked(o.QuerySave);
    CheckBox5->setChecked(o.QueryLoad);
    CheckBox6->setChecked(o.Sound);
    CheckBox7->setChecked(o.Music);
    CheckBox8->setChecked(o.GridPopup);
}

void TFParam::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, ComboBox1, Button4, Button5})
        w->setEnabled(on);
    Button3->setEnabled(on && ComboBox1->count() > 0);
    showPreview();
}

void TFParam::ComboBox1Change() {
    const bool on = CheckBox1->isChecked();
    Button3->setEnabled(on && ComboBox1->count() > 0);
    showPreview();
}

void TFParam::Button4Click() {
    // The player's own themes folder when the program is an installed one.
    const QString skins = ProgramPath(QStringLiteral("\\skins"));
    for (;;) {
        const QString start = FLastFolder.isEmpty() ? skins : FLastFolder;
        const QString folder =
            BrowseFolderHook
                ? BrowseFolderHook(start)
                : QFileDialog::getExistingDirectory(this, tr("Выберете папку с темой"), start);
        if (folder.isEmpty())
            return;
        FLastFolder = folder;
        // The list keeps only the folder's own name, read back under the skins folder, so only
        // a folder directly inside it can be found again.
        const QFileInfo fi(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
        if (!fi.isDir() || !IsSkinsFolder(fi.absolutePath())) {
            ShowMessage(this, tr("Тема должна лежать в своей папке внутри папки тем "
                                 "программы:\r\n") +
                                  QDir::toNativeSeparators(skins) +
                                  tr("\r\nПопробуйте выбрать другую папку."));
            continue;
        }
        const QString skinFile = ResolvePath(fi.absoluteFilePath() + QStringLiteral("/skin.mzs"));
        if (!QFileInfo(skinFile).isFile()) {
            ShowMessage(this, tr("В данной папке файл тем не найден!\r\nПопробуйте "
                                 "выбрать другую папку."));
            continue;
        }
        const QString entry =
            ThemeFolderEntry(fi.absoluteFilePath()) + QStringLiteral("\\skin.mzs");
        if (!fitsCodePage(entry)) {
            ShowMessage(this, tr("Имя папки \"") + fi.fileName() +
                                  tr("\" нельзя записать в список тем: в нём есть "
                                     "знаки вне кодировки Windows-1251.\r\nПопробуйте "
                                     "выбрать другую папку."));
            continue;
        }
        // Tried at once: the preview shows the theme as it loads, and one that cannot load
        // is added only on the player's word.
        const QString why = loadPreview(skinFile);
        CrossPole1->SetVisibleSkin(CheckBox1->isChecked() && why.isEmpty());
        FitPreviewCornerText(CrossPole1);
        setPreviewNote(CheckBox1->isChecked() ? why : QString());
        if (!why.isEmpty() &&
            !AskYesNo(this, tr("Тема из папки \"") + fi.fileName() + tr("\" не загружается:\r\n") +
                                PrintableText(why) + tr("\r\nВсё равно добавить её в список?"))) {
            showPreview();
            return;
        }
        const QString name = TIniFile(skinFile).ReadString(
            QStringLiteral("Info"), QStringLiteral("Name"), tr("Без названия"));
        AddFittedEntry(ComboBox1, name, ShownThemeName(name, skinFile));
        ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
        FThemePaths.append(entry);
        Button3->setEnabled(CheckBox1->isChecked() && ComboBox1->count() > 0);
        showPreview();
        return;
    }
}

void TFParam::Button3Click() {
    const int sel = ComboBox1->currentIndex();
    if (sel < 0 || sel >= FThemePaths.size())
        return; // nothing selected: nothing to remove
    if (!AskYesNo(this, tr("Удалить из списка текущую тему:\r\n") + PrintableText(themeName(sel)),
                  tr("Удаление темы"), MsgKind::QuestionIcon))
        return;
    FThemePaths.removeAt(sel);
    ComboBox1->removeItem(sel);
    if (ComboBox1->count() > 0) {
        ComboBox1->setCurrentIndex(0);
        showPreview();
    } else {
        ComboBox1->setCurrentIndex(-1);
        showPreview();
        CheckBox1->setChecked(false);
    }
}

void TFParam::Button5Click() {
    const int sel = ComboBox1->currentIndex();
    if (sel < 0 || sel >= FThemePaths.size())
        return;
    const QString file = themeFile(sel);
    const TIniFile skin(file);
    const QString info = QStringLiteral("Info");
    auto key = [&](const char *name, const QString &def) {
        return skin.ReadString(info, QLatin1String(name), def);
    };
    const QString name = key("Name", tr("Не известно"));
    ShowMessage(this, ThemeInfoText(ShownThemeName(name, file), key("Author", tr("Не известен")),
                                    key("Version", QStringLiteral("1.0")),
                                    ShownThemeNote(key("Note", QString()), file)));
}

void TFParam::Button6Click() {
    if (!AskYesNo(this, tr("Вы точно хотите очистить таблицу лидеров?")))
        return;
    const QString file = leadersFile();
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        ShowMessage(this,
                    tr("Не удалось удалить таблицу лидеров:\r\n") + QDir::toNativeSeparators(file),
                    tr("Мозаика"), MsgKind::Error);
        return;
    }
    Button6->setEnabled(false);
}

void TFParam::Button7Click() {
    if (!AskYesNo(this, tr("Вы точно хотите очистить статистику?")))
        return;
    const QString err = ClearStatistics();
    if (!err.isEmpty())
        ShowMessage(this, tr("Статистика не очищена:\r\n") + err, tr("Мозаика"), MsgKind::Error);
}

void TFParam::TabSheet2Show() {
    CheckBox6->setEnabled(WaveOutputAvailable());
    CheckBox7->setEnabled(MidiOutputAvailable());
    Button6->setEnabled(QFileInfo::exists(leadersFile()));
    TabSheet2->update();
}

void TFParam::TabSheet1Show() {
    TabSheet1->update();
}

QString TFParam::FormCloseQuery() {
    // Lists that could not be read whole are kept as they are on disk.
    if (!FThemeListError.isEmpty())
        return FThemeListError + tr("\nСписок тем не перезаписан.");
    const QString namesFile = ProgramPath(QStringLiteral("\\theme.lst"));
    const QString pathsFile = ProgramPath(QStringLiteral("\\Ptheme.lst"));
    // Read again and written under the folder's lock: what another game changed in the lists
    // since the dialog read them stays, beside this dialog's own changes.
    const TUpdateLock lock(namesFile);
    QStringList names, paths;
    if (QString e = ReadThemeList(namesFile, names); !e.isEmpty())
        return e + tr("\nСписок тем не перезаписан.");
    if (QString e = ReadThemeList(pathsFile, paths); !e.isEmpty())
        return e + tr("\nСписок тем не перезаписан.");
    TThemeEntries edited;
    for (int i = 0; i < ComboBox1->count(); ++i)
        edited.append({themeName(i), FThemePaths.value(i)});
    const int idx = ComboBox1->currentIndex();
    const auto selected =
        idx >= 0 && idx < FThemePaths.size() ? edited.value(idx) : std::pair<QString, QString>();
    QStringList extraNames = FExtraNames, extraPaths = FExtraPaths;
    int sel = idx >= 0 && idx < FThemePaths.size() ? idx : -1;
    if (names != FReadNames || paths != FReadPaths) {
        edited = MergeThemeLists(ThemeEntries(FReadNames, FReadPaths), edited,
                                 ThemeEntries(names, paths));
        const qsizetype n = std::min(names.size(), paths.size());
        extraNames = names.mid(n);
        extraPaths = paths.mid(n);
        sel = sel >= 0 ? int(edited.indexOf(selected)) : -1;
    }
    names.clear();
    paths.clear();
    for (const auto &[name, path] : std::as_const(edited)) {
        names << name;
        paths << path;
    }
    if (QString err = WriteThemeLists(namesFile, names + extraNames, pathsFile, paths + extraPaths);
        !err.isEmpty())
        return err;
    TParamOptions o;
    o.ThemeSelected = sel;
    o.ThemeUse = CheckBox1->isChecked() && !edited.isEmpty();
    o.ThemePath = sel >= 0 ? paths[sel] : QString();
    // Left to the desktop until the player picks otherwise.
    o.HighContrast = FHighContrastRead;
    if (FHighContrastRead || ThemeHighContrast->isChecked() != DesktopHighContrast())
        o.HighContrast = ThemeHighContrast->isChecked();
    o.AutoSave = CheckBox2->isChecked();
    o.AutoLoad = CheckBox3->isChecked();
    o.QuerySave = CheckBox4->isChecked();
    o.QueryLoad = CheckBox5->isChecked();
    o.Sound = CheckBox6->isChecked();
    o.Music = CheckBox7->isChecked();
    o.GridPopup = CheckBox8->isChecked();
    o.Play.Crosshair = PlayCrosshair->isChecked();
    o.Play.RunCounter = PlayRunCounter->isChecked();
    o.Play.PinnedClues = PlayPinnedClues->isChecked();
    o.Play.ColorNumbers = PlayColorNumbers->isChecked();
    o.Play.WheelZoom = PlayWheelZoom->isChecked();
    o.Play.PuzzleColor = PlayPuzzleColor->isChecked();
    o.Play.AutoClues = PlayAutoClues->isChecked();
    o.Play.ErrorLines = PlayErrorLines->isChecked();
    o.Play.CheckCells = PlayCheckCells->isChecked();
    o.Play.AutoCross = PlayAutoCross->isChecked();
    o.Play.StraightDrag = PlayStraightDrag->isChecked();
    o.Questions.SkipMinuteQuestion = SkipMinuteQuestion->isChecked();
    o.Questions.SkipEndQuestion = SkipEndQuestion->isChecked();
    o.Play.ColourSigns = PlayColourSigns->isChecked();
    return WriteParamOptions(o);
}

void TFParam::done(int r) {
    if (r == 1) {
        const QString err = FormCloseQuery();
        if (!err.isEmpty()) {
            // Stay open: the player can try again or cancel, and learns nothing was saved.
            ShowMessage(this, tr("Настройки не сохранены:\r\n") + err, tr("Мозаика"),
                        MsgKind::Error);
            return;
        }
    }
    QDialog::done(r);
}

void TFParam::reject() {
    done(2);
}

bool TFParam::eventFilter(QObject *o, QEvent *e) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        const std::pair<QLabel *, QCheckBox *> pairs[] = {
            {Label2, CheckBox1}, {Label3, CheckBox6}, {Label4, CheckBox7}, {Label5, CheckBox2},
            {Label6, CheckBox3}, {Label7, CheckBox4}, {Label8, CheckBox5}, {Label9, CheckBox8}};
        for (const auto &[label, box] : pairs)
            if (o == label) {
                // Inverts the box even when it is disabled.
                box->setChecked(!box->isChecked());
                if (box == CheckBox1)
                    CheckBox1Click();
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}

void TFParam::keyPressEvent(QKeyEvent *e) {
    if (!DialogKeys(this, e, Button1, Button2))
        QDialog::keyPressEvent(e);
}

void TFParam::showEvent(QShowEvent *e) {
    if (!FShown) {
        FShown = true;
        FormShow();
        TabSheet1Show();
        // What is written straight on the pages stands over the tiled picture.
        QList<QWidget *> over;
        // The theme panel keeps its own face, and its labels their colour.
        for (QWidget *page : {TabSheet1, TabSheet2, TabSheet3})
            for (QWidget *w : page->findChildren<QWidget *>())
                if ((qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w)) &&
                    !Panel1->isAncestorOf(w))
                    over << w;
        UseToolPictureTextColor(over);
        CheckBox1->setFocus();
    }
    QDialog::showEvent(e);
    // The page control places its pages only once shown: the names are cut to the box anew.
    RefitEntries(ComboBox1);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
