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

#include "AllFun.h"
#include "BoardLook.h"
#include "CrossPole.h"
#include "IniFile.h"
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

QString ReadThemeList(const QString &fileName, QStringList &lines) {
    lines.clear();
    QByteArray bytes;
    if (QString error = ReadWholeFile(fileName, MaxTextFileBytes, bytes); !error.isEmpty())
        return error;
    QStringDecoder dec("windows-1251");
    const QString text = dec.decode(bytes);
    if (text.isEmpty())
        return {};
    lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) // the final line's end is not a further entry
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return {};
}

QStringList ReadThemeList(const QString &fileName) {
    QStringList lines;
    // This form promises an empty list for a file that cannot be read; the other one says why.
    (void)ReadThemeList(fileName, lines);
    return lines;
}

static QByteArray themeListBytes(const QStringList &lines) {
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    QStringEncoder enc("windows-1251");
    return enc.encode(text);
}

QString WriteThemeList(const QString &fileName, const QStringList &lines) {
    return WriteFileAtomically(fileName, themeListBytes(lines));
}

QString WriteThemeLists(const QString &namesFile, const QStringList &names,
                        const QString &pathsFile, const QStringList &paths) {
    return WriteFilesTogether(
        {{namesFile, themeListBytes(names)}, {pathsFile, themeListBytes(paths)}});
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

// The preview's place in the theme panel, and its look while no theme is loaded into it.
static const QRect previewPlace(5, 269 - 5 - 202, 279, 202);

static void setDesignedPreviewLook(TCrossPole *pole, QFrame *panel) {
    ApplyBoardColours(*pole, SettingsPreviewLook);
    pole->SetFontName(QStringLiteral("Tahoma"));
    // A theme's window colour on the panel goes with the theme.
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    panel->setPalette(pp);
}

static QCheckBox *makeBox(QWidget *parent, const char *name, int x, int y) {
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, 13, 13);
    return c;
}

TFParam::TFParam(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FParam"));
    setWindowTitle(tr("Настройка \"Мозаики\""));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(333, 370);
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 313, 321);
    TabSheet2 = new TToolPictureBackground;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet1 = new TToolPictureBackground;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet2, tr("Настройка"));
    PageControl1->addTab(TabSheet1, tr("Оформление"));
    TabSheet3 = new TToolPictureBackground;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, tr("Игра"));

    // "Настройка"
    QWidget *s = TabSheet2;
    GroupBox1 = MakeFrame(s, "GroupBox1", 8, 0, 289, 49);
    GroupBox2 = MakeFrame(s, "GroupBox2", 8, 56, 289, 81);
    GroupBox3 = MakeFrame(s, "GroupBox3", 8, 144, 289, 73);
    CheckBox6 = makeBox(s, "CheckBox6", 16, 8);
    Label3 = MakeLabel(s, "Label3", tr("Звуки"), 34, 9);
    CheckBox7 = makeBox(s, "CheckBox7", 16, 24);
    Label4 = MakeLabel(s, "Label4", tr("Музыка"), 34, 25);
    CheckBox2 = makeBox(s, "CheckBox2", 16, 64);
    Label5 = MakeLabel(s, "Label5", tr("Автоматически сохранять игру при выходе"), 34, 65);
    CheckBox3 = makeBox(s, "CheckBox3", 16, 80);
    Label6 = MakeLabel(s, "Label6", tr("Загружать последнюю игру при запуске"), 34, 81);
    CheckBox4 = makeBox(s, "CheckBox4", 16, 96);
    Label7 = MakeLabel(s, "Label7", tr("Выдавать запрос при записи игры"), 34, 97);
    CheckBox5 = makeBox(s, "CheckBox5", 16, 112);
    Label8 = MakeLabel(s, "Label8", tr("Выдавать запрос при открытии игры"), 34, 113);
    Button7 = MakeButton(s, "Button7", tr("Очистить статистику"), 72, 152, 153);
    Button6 = MakeButton(s, "Button6", tr("Очистить таблицу лидеров"), 72, 184, 155);
    GroupBox4 = MakeFrame(s, "GroupBox4", 8, 224, 289, 33);
    CheckBox8 = makeBox(s, "CheckBox8", 16, 234);
    Label9 = MakeLabel(s, "Label9", tr("Меню по правой кнопке на поле"), 34, 235);

    // "Игра"
    {
        QWidget *g = TabSheet3;
        auto box = [g](const char *name, const QString &text, int y) {
            auto *c = new QCheckBox(text, g);
            c->setObjectName(QLatin1String(name));
            c->setGeometry(16, y, 281, 17);
            return c;
        };
        MakeFrame(g, "GroupBox5", 8, 0, 289, 124);
        PlayCrosshair = box("PlayCrosshair", tr("Подсвечивать строку и столбец"), 6);
        PlayRunCounter = box("PlayRunCounter", tr("Показывать длину линии"), 25);
        PlayPinnedClues = box("PlayPinnedClues", tr("Закреплять цифры у краёв"), 44);
        PlayColorNumbers = box("PlayColorNumbers", tr("Нумеровать цвета"), 63);
        PlayWheelZoom = box("PlayWheelZoom", tr("Масштаб колесом с Ctrl"), 82);
        PlayPuzzleColor = box("PlayPuzzleColor", tr("Начинать с цвета из кроссворда"), 101);
        MakeFrame(g, "GroupBox6", 8, 131, 289, 105);
        PlayAutoClues = box("PlayAutoClues", tr("Отмечать решённые цифры"), 137);
        PlayErrorLines = box("PlayErrorLines", tr("Выделять красным строки с ошибкой"), 156);
        PlayCheckCells = box("PlayCheckCells", tr("Команда \"Проверить\" (F7, минута)"), 175);
        PlayAutoCross = box("PlayAutoCross", tr("Крестики в заполненных строках"), 194);
        PlayStraightDrag = box("PlayStraightDrag", tr("Вести мышью только по прямой"), 213);
        auto *note = MakeLabel(g, "Label10",
                               tr("Эти помощники меняют игру и по умолчанию выключены."), 16, 243);
        note->setWordWrap(true);
        note->resize(281, 30);
    }

    // "Оформление"
    QWidget *t = TabSheet1;
    CheckBox1 = makeBox(t, "CheckBox1", 16, 1);
    Label2 = MakeLabel(t, "Label2", tr("Использовать темы:"), 34, 1);
    Panel1 = new QFrame(t);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setGeometry(8, 19, 289, 269);
    // The panel keeps its own plain face over the tiled page.
    QPalette pp = Panel1->palette();
    pp.setColor(QPalette::Window, pp.color(QPalette::Button));
    Panel1->setPalette(pp);
    Panel1->setAutoFillBackground(true);
    Label1 = MakeLabel(Panel1, "Label1", tr("Название темы:"), 8, 10);
    Label1->setEnabled(false);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(104, 8, 177, 21);
    ComboBox1->setEditable(false);
    ComboBox1->setEnabled(false);
    ComboBox1->setPlaceholderText(QStringLiteral(" ")); // what the box shows with no theme
    Button4 = MakeButton(Panel1, "Button4", tr("Добавить..."), 16, 34);
    Button3 = MakeButton(Panel1, "Button3", tr("Удалить..."), 104, 34);
    Button5 = MakeButton(Panel1, "Button5", tr("О теме"), 192, 34);
    for (QPushButton *b : {Button4, Button3, Button5})
        b->setEnabled(false);
    CrossPole1 = new TCrossPole(Panel1);
    CrossPole1->setObjectName(QStringLiteral("CrossPole1"));
    CrossPole1->setGeometry(previewPlace);
    CrossPole1->SetWidthCr(10);
    CrossPole1->SetHeightCr(10);
    CrossPole1->SetBorderVisible(true);
    CrossPole1->SetVisibleDigit(true);
    setDesignedPreviewLook(CrossPole1, Panel1);
    CrossPole1->SetVisibleSkin(false);
    QFont pf(QStringLiteral("Tahoma"));
    pf.setPixelSize(11);
    CrossPole1->setFont(pf);
    CrossPole1->Session().SetReadonly(true);
    CrossPole1->setEnabled(false);
    // Over the top of the preview, which gives way to it while it is shown.
    LabelPreviewNote = new QLabel(Panel1);
    LabelPreviewNote->setObjectName(QStringLiteral("LabelPreviewNote"));
    LabelPreviewNote->setTextFormat(Qt::PlainText);
    LabelPreviewNote->setWordWrap(true);
    LabelPreviewNote->setMargin(2);
    LabelPreviewNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabelPreviewNote->setForegroundRole(QPalette::ToolTipText);
    LabelPreviewNote->setBackgroundRole(QPalette::ToolTipBase);
    LabelPreviewNote->setAutoFillBackground(true);
    LabelPreviewNote->setGeometry(previewPlace.x(), previewPlace.y(), previewPlace.width(), 20);
    LabelPreviewNote->hide();

    Button1 = MakeButton(this, "Button1", tr("ОК"), 160, 336);
    Button2 = MakeButton(this, "Button2", tr("Отмена"), 240, 336);
    Button1->setDefault(true);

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

void TFParam::FormCreate() {
    QStringList names, paths;
    const QString namesError = ReadThemeList(ProgramPath(QStringLiteral("\\theme.lst")), names);
    const QString pathsError = ReadThemeList(ProgramPath(QStringLiteral("\\Ptheme.lst")), paths);
    FThemeListError = namesError.isEmpty() ? pathsError : namesError;
    // The lists belong together line by line; a line without its partner is no theme, but it
    // is kept for the files.
    const qsizetype n = std::min(names.size(), paths.size());
    FExtraNames = names.mid(n);
    FExtraPaths = paths.mid(n);
    names.resize(n);
    paths.resize(n);
    for (const QString &name : std::as_const(names))
        AddFittedEntry(ComboBox1, name);
    FThemePaths = paths;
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
        CrossPole1->setGeometry(previewPlace);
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
    const int line = LabelPreviewNote->fontMetrics().lineSpacing();
    const int h = std::min(LabelPreviewNote->heightForWidth(previewPlace.width()), 4 * line + 6);
    LabelPreviewNote->setGeometry(previewPlace.x(), previewPlace.y(), previewPlace.width(), h);
    LabelPreviewNote->show();
    LabelPreviewNote->raise();
    CrossPole1->setGeometry(previewPlace.adjusted(0, h + 2, 0, 0));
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
    // The player's own themes folder when the program's cannot be written.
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
        const TIniFile skin(skinFile);
        AddFittedEntry(ComboBox1, skin.ReadString(QStringLiteral("Info"), QStringLiteral("Name"),
                                                  tr("Без названия")));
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
    const TIniFile skin(themeFile(sel));
    const QString info = QStringLiteral("Info");
    auto key = [&](const char *name, const QString &def) {
        return skin.ReadString(info, QLatin1String(name), def);
    };
    ShowMessage(this,
                ThemeInfoText(key("Name", tr("Не известно")), key("Author", tr("Не известен")),
                              key("Version", QStringLiteral("1.0")), key("Note", QString())));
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
    QStringList names;
    for (int i = 0; i < ComboBox1->count(); ++i)
        names << themeName(i);
    if (QString err =
            WriteThemeLists(ProgramPath(QStringLiteral("\\theme.lst")), names + FExtraNames,
                            ProgramPath(QStringLiteral("\\Ptheme.lst")), FThemePaths + FExtraPaths);
        !err.isEmpty())
        return err;
    const int idx = ComboBox1->currentIndex();
    const int sel = idx >= 0 && idx < FThemePaths.size() ? idx : -1;
    TParamOptions o;
    o.ThemeSelected = sel;
    o.ThemeUse = CheckBox1->isChecked() && ComboBox1->count() > 0;
    o.ThemePath = sel >= 0 ? FThemePaths[sel] : QString();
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
        for (QWidget *page : {TabSheet1, TabSheet2, TabSheet3})
            for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (qobject_cast<QLabel *>(w) || qobject_cast<QCheckBox *>(w))
                    over << w;
        UseToolPictureTextColor(over);
        CheckBox1->setFocus();
    }
    QDialog::showEvent(e);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}
