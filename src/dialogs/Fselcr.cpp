// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fselcr.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

#include "AllFun.h"
#include "BoardLook.h"
#include "CrossPole.h"
#include "Daily.h"
#include "DailyDialog.h"
#include "FormKit.h"
#include "Grade.h"
#include "Leaders.h"
#include "Paths.h"
#include "TimeText.h"
#include "URandom.h"
#include "Ulodfile.h"

namespace {

QString trSel(const char *text) {
    return QCoreApplication::translate("TFSelectForm", text);
}

// Tabs of one fixed size, as narrow as the level digits need.
class FixedTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    QSize tabSizeHint(int i) const override {
        const QFontMetrics fm = fontMetrics();
        return {std::max(Scaled(26), fm.horizontalAdvance(tabText(i)) + 8),
                std::max(Scaled(18), fm.height() + 4)};
    }
    QSize minimumTabSizeHint(int i) const override { return tabSizeHint(i); }
    // The style's own tab padding is wider than these tabs: the frame comes from the style,
    // the caption is centred by hand so that "Все" is not elided.
    void paintEvent(QPaintEvent *) override {
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab opt;
            initStyleOption(&opt, i);
            const QString text = opt.text;
            opt.text.clear();
            p.drawControl(QStyle::CE_TabBarTabShape, opt);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(opt.rect, Qt::AlignCenter, text);
        }
    }
};

// A click beside the rows, or a Ctrl-click on the selected one, keeps a row selected, as a
// list box does; Qt would leave none.
class KeepSelectionList : public QListWidget {
  public:
    using QListWidget::QListWidget;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override {
        if (!index.isValid())
            return QItemSelectionModel::NoUpdate;
        const auto flags = QListWidget::selectionCommand(index, event);
        if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
            return QItemSelectionModel::ClearAndSelect;
        return flags;
    }
};

// A row's parts: the name, which gives way, and the size, which is always shown whole.
constexpr int NameRole = Qt::UserRole;
constexpr int SizeRole = Qt::UserRole + 1;

class RowDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem *opt, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(opt, index);
        const QString size = index.data(SizeRole).toString();
        if (size.isEmpty())
            return;
        const QWidget *w = opt->widget;
        const QStyle *st = w ? w->style() : QApplication::style();
        // The style keeps this margin either side of an item's text; a pixel to spare. The
        // text's room is what the mark's icon leaves: the name gives way to it, not the size.
        const int margin = st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect text = st->subElementRect(QStyle::SE_ItemViewItemText, opt, w);
        opt->text = FitListRow(opt->fontMetrics, text.width() - 2 * margin - 2,
                               index.data(NameRole).toString(), size);
    }
};

// "третьего" for level 3: the level in the words "кроссвордов ... уровня сложности".
QString levelGenitive(int level) {
    static const char *const names[6] = {"",
                                         QT_TRANSLATE_NOOP("TFSelectForm", "первого"),
                                         QT_TRANSLATE_NOOP("TFSelectForm", "второго"),
                                         QT_TRANSLATE_NOOP("TFSelectForm", "третьего"),
                                         QT_TRANSLATE_NOOP("TFSelectForm", "четвертого"),
                                         QT_TRANSLATE_NOOP("TFSelectForm", "пятого")};
    return level >= 1 && level <= 5 ? trSel(names[level]) : QString();
}

// A row's mark: a tick for a solved puzzle, a small disk for a saved game, both side by side.
QIcon markIcon(uint8_t mark) {
    QPixmap pm(28, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (mark & TFSelectForm::MarkSolved) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2, 7), QPointF(5.5, 11), QPointF(12, 2.5)}));
    }
    if (mark & TFSelectForm::MarkSaved) {
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(QColor(64, 96, 200));
        p.drawRect(QRectF(16.5, 1.5, 10, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18.5, 1.5, 6, 4));
    }
    return QIcon(pm);
}

// "1:02:03" (or "02:03") in seconds; -1 when it is not a time.
int64_t timeSeconds(const QString &text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return -1;
    int64_t total = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const int v = part.toInt(&ok);
        if (!ok || v < 0 || v > 1'000'000)
            return -1;
        total = total * 60 + v;
    }
    return total;
}

bool sameCross(const TCrossRecord &a, const TCrossRecord &b) {
    return std::memcmp(a.Name, b.Name, sizeof a.Name) == 0 && a.Width == b.Width &&
           a.Height == b.Height && std::memcmp(a.Picture, b.Picture, sizeof a.Picture) == 0;
}

// The saved games the game knows of: the quick save, and the games saved where the game's save
// dialog opens (and beside the program). At most a few hundred are looked at.
std::vector<TCrossRecord> savedCrosses() {
    QStringList files{ProgramPath(QStringLiteral("\\quick.mzs"))};
    for (const QString &folder : {FileDialogFolder(), ProgramFolder()}) {
        QDirIterator it(folder, {QStringLiteral("*.mzs"), QStringLiteral("*.MZS")}, QDir::Files);
        for (int n = 0; it.hasNext() && n < 300; ++n)
            files << it.next();
    }
    std::vector<TCrossRecord> out;
    QStringList seen;
    for (const QString &f : files) {
        const QString canon = QFileInfo(f).canonicalFilePath();
        if (canon.isEmpty() || seen.contains(canon) || QFileInfo(f).size() != sizeof(TGameRecord))
            continue;
        seen << canon;
        TGameRecord rec;
        if (ReadGameRecord(rec, f).isEmpty())
            out.push_back(rec.Cross);
    }
    return out;
}

// Why the collection gives nothing to choose.
QString emptyCollectionText() {
    const QString file = QDir::toNativeSeparators(QFileInfo(CrossFile).absoluteFilePath());
    const QFileInfo fi(CrossFile);
    if (CrossFile.isEmpty() || !fi.exists())
        return trSel(QT_TRANSLATE_NOOP("TFSelectForm", "Файл кроссвордов не найден:")) +
               QLatin1Char('\n') + file;
    if (!fi.isFile() || !fi.isReadable())
        return trSel(QT_TRANSLATE_NOOP("TFSelectForm", "Файл кроссвордов не удается прочитать:")) +
               QLatin1Char('\n') + file;
    if (fi.size() == 0)
        return trSel(QT_TRANSLATE_NOOP("TFSelectForm",
                                       "В файле кроссвордов нет ни одного кроссворда:")) +
               QLatin1Char('\n') + file;
    return trSel(QT_TRANSLATE_NOOP(
               "TFSelectForm", "В файле кроссвордов не удалось прочитать ни одного кроссворда:")) +
           QLatin1Char('\n') + file;
}

// The records the rest of the program can show: levels and sizes within the rules.
bool usable(const TCrossRecord &r) {
    return r.Level >= 1 && r.Level <= 5 && r.Width >= 1 && r.Width <= 100 && r.Height >= 1 &&
           r.Height <= 100;
}

int32_t collectionSize() {
    return std::min<int64_t>(CrossCount, int64_t(Crosses.size()));
}

} // namespace

QString FitListRow(const QFontMetrics &fm, int width, const QString &name, const QString &size) {
    const int room = width - fm.horizontalAdvance(size);
    return fm.elidedText(name, Qt::ElideRight, std::max(room, 0)) + size;
}

TFSelectForm::TFSelectForm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Выберете кроссворд для решения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);
    setAutoFillBackground(true);

    auto panel = [this](const char *name) {
        auto *p = new QFrame(this);
        p->setObjectName(QLatin1String(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return p;
    };
    Panel4 = panel("Panel4");
    Panel2 = panel("Panel2");
    Panel3 = panel("Panel3");
    buildHeader();
    buildList();
    buildPreview();
    buildButtons();
    layOut();

    for (QWidget *w : {static_cast<QWidget *>(TabControl1), static_cast<QWidget *>(ListBox1),
                       static_cast<QWidget *>(CrossPole1), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(ButtonRandom),
                       static_cast<QWidget *>(ButtonDaily), static_cast<QWidget *>(BoxSort)})
        w->installEventFilter(this);

    FPreviewIndex = -1;
    FRowRecords.clear();
    ReadMarks();
    TabControl1Change();

    connect(TabControl1, &QTabBar::currentChanged, this, &TFSelectForm::TabControl1Change);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFSelectForm::ListBox1Click);
    connect(EditSearch, &QLineEdit::textChanged, this, [this] { FillList(true); });
    connect(BoxSort, &QComboBox::currentIndexChanged, this, [this] { FillList(true); });
    // The list is the first control: it has the focus, Tab goes on to the level tabs.
    setTabOrder(ListBox1, TabControl1);
    setTabOrder(TabControl1, EditSearch);
    setTabOrder(EditSearch, BoxSort);
    setTabOrder(BoxSort, ButtonDaily);
    setTabOrder(ButtonDaily, ButtonRandom);
    setTabOrder(ButtonRandom, Button1);
    setTabOrder(Button1, Button2);
    // A double-click anywhere in the list, on a row or beside the rows, chooses the selected row.
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->setFocus();
}

void TFSelectForm::buildHeader() {
    const QFont labelFont = DesignFont(QStringLiteral("Times New Roman"), 16, true);
    auto label = [&](const char *name) {
        auto *l = new QLabel(Panel4);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText); // names come from files
        l->setFont(labelFont);
        return l;
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    QPalette black = Label1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    for (QLabel *l : {Label1, Label3, Label4})
        l->setPalette(black);
    LabelBest = new QLabel(Panel4);
    LabelBest->setObjectName(QStringLiteral("LabelBest"));
    LabelBest->setTextFormat(Qt::PlainText);
    LabelBest->setFont(DesignFont(QStringLiteral("Times New Roman"), 14, true));
    LabelBest->setPalette(black);
    LabelBest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelGrade = new QLabel(Panel3);
    LabelGrade->setObjectName(QStringLiteral("LabelGrade"));
    LabelGrade->setTextFormat(Qt::PlainText);
    LabelGrade->setFont(LabelBest->font());
    LabelGrade->setPalette(black);
    LabelGrade->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelGrade->setContentsMargins(ScaledMargins(4, 1, 4, 1));
    // The same room whether a puzzle is selected or not: the list does not jump.
    LabelGrade->setMinimumHeight(QFontMetrics(LabelGrade->font()).height() + Scaled(2));
    LabelGrade->setToolTip(tr("1: каждая строка решается сразу; 2: строки пересматриваются; "
                              "3: много проходов по полю; 4: нужна проба клетки; 5: перебор"));
    auto *g = new QGridLayout(Panel4);
    g->setContentsMargins(ScaledMargins(7, 5, 7, 5));
    g->setHorizontalSpacing(Scaled(4));
    g->setVerticalSpacing(0);
    // Size and level begin where the designed name column ends.
    g->setColumnMinimumWidth(0, Scaled(208 - 8 - 4));
    g->setColumnStretch(1, 1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Label3, 0, 1, 1, 2);
    g->addWidget(Label4, 1, 1);
    g->addWidget(LabelBest, 1, 2);
}

void TFSelectForm::buildList() {
    TabControl1 = new FixedTabBar(Panel3);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setFont(DesignFont(QStringLiteral("Tahoma"), 11, false));
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(false);
    TabControl1->setAttribute(Qt::WA_Hover);
    TabControl1->addTab(tr("Все"));
    for (const char *t : {"1", "2", "3", "4", "5"})
        TabControl1->addTab(QString::fromUtf8(t));
    TabControl1->setCurrentIndex(0);
    TabControl1->setMinimumHeight(Scaled(22));

    ListBox1 = new KeepSelectionList(Panel3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(tr("Кроссворды"));
    ListBox1->setFont(DesignFont(QStringLiteral("Times New Roman"), 16, true));
    ListBox1->setUniformItemSizes(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    EditSearch = new QLineEdit(Panel3);
    EditSearch->setObjectName(QStringLiteral("EditSearch"));
    EditSearch->setPlaceholderText(tr("Поиск по названию"));
    EditSearch->setClearButtonEnabled(true);
    FieldHeight(EditSearch, 22);
    ListBox1->setIconSize(QSize(28, 14));
    ListBox1->setItemDelegate(new RowDelegate(ListBox1));
    auto *v = new QVBoxLayout(Panel3);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(Scaled(1));
    v->addWidget(TabControl1);
    v->addWidget(EditSearch);
    v->addWidget(ListBox1, 1);
    // Under the list: the technique the selected puzzle needs.
    v->addWidget(LabelGrade);
    Panel3->setFixedWidth(std::max(Scaled(217), TabControl1->sizeHint().width() + 2));
}

void TFSelectForm::buildPreview() {
    CrossPole1 = new TCrossPole(this);
    CrossPole1->setObjectName(QStringLiteral("CrossPole1"));
    DesignedArea(CrossPole1, 646 - 217, 459 - 48 - 46);
    CrossPole1->Session().SetReadonly(true);
    ApplyBoardLook(*CrossPole1, SelectionPreviewLook);
    CrossPole1->SetFontName(QStringLiteral("Tahoma"));
    CrossPole1->setFont(DesignFont(QStringLiteral("Tahoma"), 11, false));
    CrossPole1->SetWidthCr(20);
    CrossPole1->SetHeightCr(20);

    // In the preview's place when there is nothing to preview.
    LabelEmpty = new QLabel(this);
    LabelEmpty->setObjectName(QStringLiteral("LabelEmpty"));
    LabelEmpty->setTextFormat(Qt::PlainText);
    LabelEmpty->setWordWrap(true);
    LabelEmpty->setAlignment(Qt::AlignCenter);
    LabelEmpty->setFont(DesignFont(QStringLiteral("Times New Roman"), 16, true));
    LabelEmpty->setContentsMargins(ScaledMargins(16, 16, 16, 16));
    LabelEmpty->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    LabelEmpty->setPalette(Label1->palette());
    LabelEmpty->hide();
}

void TFSelectForm::buildButtons() {
    auto button = [this](const char *name, const QString &text, int result) {
        QPushButton *b = NewButton(Panel2, name, text);
        // Enter belongs to the dialog: OK with a row selected, nothing otherwise.
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    Button1 = button("Button1", tr("ОК"), 1);
    Button2 = button("Button2", tr("Отмена"), 2);
    Button1->setEnabled(false);
    ButtonRandom = NewButton(Panel2, "ButtonRandom", tr("Случайный..."), 92);
    ButtonRandom->setToolTip(tr("Составить случайный кроссворд"));
    connect(ButtonRandom, &QPushButton::clicked, this, &TFSelectForm::RandomClick);
    ButtonDaily = NewButton(Panel2, "ButtonDaily", tr("Кроссворд дня"), 94);
    QString dailyTip = tr("Сегодняшний кроссворд, один для всех игроков");
    if (const int best = ReadDailyBest(QDate::currentDate()); best >= 0)
        dailyTip += u'\n' + tr("Лучшее время: %1").arg(TimeText(uint32_t(best)));
    ButtonDaily->setToolTip(dailyTip);
    connect(ButtonDaily, &QPushButton::clicked, this, [this] {
        if (MakeDailyPuzzle(this, FRandomRecord))
            done(RandomChosen);
    });

    QLabel *sortLabel = NewLabel(Panel2, "LabelSort", tr("Порядок:"));
    BoxSort = new QComboBox(Panel2);
    BoxSort->setObjectName(QStringLiteral("BoxSort"));
    BoxSort->addItems({tr("как в наборе"), tr("по названию"), tr("по размеру"), tr("по уровню")});
    BoxSort->setMinimumWidth(Scaled(112));
    FieldHeight(BoxSort, 25);
    auto *row = new QHBoxLayout(Panel2);
    // OK and "Отмена" stand where they are designed, short of the right edge.
    row->setContentsMargins(ScaledMargins(7, 12, 66, 7));
    row->setSpacing(0);
    row->addWidget(sortLabel);
    row->addSpacing(Scaled(6));
    row->addWidget(BoxSort);
    row->addStretch(1);
    row->addWidget(ButtonDaily);
    row->addSpacing(Scaled(6));
    row->addWidget(ButtonRandom);
    row->addSpacing(Scaled(8));
    row->addWidget(Button1);
    row->addSpacing(Scaled(5));
    row->addWidget(Button2);
}

void TFSelectForm::layOut() {
    auto *middle = new QGridLayout;
    middle->setSpacing(0);
    middle->addWidget(Panel3, 0, 0);
    middle->addWidget(CrossPole1, 0, 1);
    middle->addWidget(LabelEmpty, 0, 1);
    middle->setColumnStretch(1, 1);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Panel4->setMinimumHeight(Scaled(48));
    Panel2->setMinimumHeight(Scaled(46));
    root->addWidget(Panel4);
    root->addLayout(middle, 1);
    root->addWidget(Panel2);
    // Room in the header for the longest texts a record gives.
    const QFontMetrics fm(Label3->font());
    auto longest = [&fm](const QStringList &texts) {
        return *std::max_element(texts.begin(), texts.end(),
                                 [&fm](const QString &a, const QString &b) {
                                     return fm.horizontalAdvance(a) < fm.horizontalAdvance(b);
                                 });
    };
    const QString size = tr("Размер кроссворда: %1x%2").arg(100).arg(100);
    Label3->setText(longest({size + tr(", цветной(%1)").arg(17), size + tr(", черно-белый")}));
    QStringList levels;
    for (int level = 1; level <= 5; ++level)
        levels << tr("%1 уровень сложности").arg(LevelName(level));
    Label4->setText(longest(levels));
    LabelBest->setText(tr("Лучшее время: %1").arg(TimeText(100 * 3600 - 1)));
    FitDialog(this, QSize(646, 459));
    for (QLabel *l : {Label3, Label4, LabelBest})
        l->clear();
}

void TFSelectForm::reject() {
    done(2);
}

void TFSelectForm::showEvent(QShowEvent *e) {
    FitCornerText();
    QDialog::showEvent(e);
    CentreOnScreen(this);
}

void TFSelectForm::ReadMarks() {
    const int32_t n = collectionSize();
    FMarks.assign(size_t(std::max(n, 0)), 0);
    FBest.clear();
    FSolved.clear();
    if (!LeadersFileName.isEmpty())
        for (const QString &line : ReadLeaderLines(LeadersFileName)) {
            const QString name = LeaderField(line, 1);
            FSolved.insert(name);
            // A time written by hand that is no time still marks the puzzle solved.
            const int64_t t = timeSeconds(LeaderField(line, 3));
            if (t < 0)
                continue;
            auto it = FBest.find(name);
            if (it == FBest.end())
                FBest.insert(name, uint32_t(t));
            else if (uint32_t(t) < *it)
                *it = uint32_t(t);
        }
    const std::vector<TCrossRecord> saved = savedCrosses();
    for (int32_t i = 0; i < n; ++i) {
        const TCrossRecord &r = Crosses[size_t(i)];
        // The leaders list keeps the name as stored there: without control characters.
        if (FSolved.contains(SanitizeLeaderField(RecordText(r.Name))))
            FMarks[size_t(i)] |= MarkSolved;
        for (const TCrossRecord &g : saved)
            if (sameCross(g, r)) {
                FMarks[size_t(i)] |= MarkSaved;
                break;
            }
    }
}

uint8_t TFSelectForm::Mark(int32_t index) const {
    return index >= 0 && size_t(index) < FMarks.size() ? FMarks[size_t(index)] : 0;
}

std::vector<int32_t> TFSelectForm::RowIndexes() const {
    std::vector<int32_t> out;
    for (int32_t r : FRowRecords)
        out.push_back(r - 1);
    return out;
}

void TFSelectForm::TabControl1Change() {
    FillList(false);
}

void TFSelectForm::FillList(bool keepSelection) {
    const int32_t kept = FPreviewIndex;
    FRowRecords.clear();
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    const int t = TabControl1->currentIndex();
    const int32_t n = collectionSize();
    const QString search = EditSearch->text().trimmed();
    std::vector<int32_t> listed;
    for (int32_t i = 0; i < n; ++i) {
        const TCrossRecord &r = Crosses[size_t(i)];
        if (!usable(r) || (t != 0 && r.Level != t))
            continue;
        if (!search.isEmpty() &&
            !PrintableText(RecordText(r.Name)).contains(search, Qt::CaseInsensitive))
            continue;
        listed.push_back(i);
    }
    // Ties keep collection order.
    auto name = [](int32_t i) { return PrintableText(RecordText(Crosses[size_t(i)].Name)); };
    switch (BoxSort->currentIndex()) {
    case SortName: {
        std::vector<QString> names(static_cast<size_t>(n));
        for (int32_t i : listed)
            names[size_t(i)] = name(i).toLower();
        std::stable_sort(listed.begin(), listed.end(), [&](int32_t a, int32_t b) {
            return QString::localeAwareCompare(names[size_t(a)], names[size_t(b)]) < 0;
        });
        break;
    }
    case SortSize:
        std::stable_sort(listed.begin(), listed.end(), [](int32_t a, int32_t b) {
            const TCrossRecord &x = Crosses[size_t(a)], &y = Crosses[size_t(b)];
            return std::pair(x.Width * x.Height, int(x.Width)) <
                   std::pair(y.Width * y.Height, int(y.Width));
        });
        break;
    case SortLevel:
        std::stable_sort(listed.begin(), listed.end(), [](int32_t a, int32_t b) {
            return Crosses[size_t(a)].Level < Crosses[size_t(b)].Level;
        });
        break;
    default:
        break;
    }
    const bool anyMark = std::any_of(FMarks.begin(), FMarks.end(), [](uint8_t m) { return m; });
    int keptRow = -1;
    for (int32_t i : listed) {
        const TCrossRecord &r = Crosses[size_t(i)];
        const QString rowName = name(i);
        const QString size = QStringLiteral(" (%1x%2)").arg(r.Width).arg(r.Height);
        auto *item = new QListWidgetItem(rowName + size);
        item->setData(NameRole, rowName);
        item->setData(SizeRole, size);
        QString tip =
            tr("<b>%1</b><br>Автор: %2<br>Размер: %3x%4<br>%5 уровень сложности")
                .arg(rowName.toHtmlEscaped(), PrintableText(RecordText(r.Author)).toHtmlEscaped())
                .arg(r.Width)
                .arg(r.Height)
                .arg(LevelName(r.Level));
        const uint8_t mark = Mark(i);
        if (mark & MarkSolved)
            tip += QStringLiteral("<br>") + tr("Решен");
        if (mark & MarkSaved)
            tip += QStringLiteral("<br>") + tr("Есть сохраненная игра");
        item->setToolTip(tip);
        // Rows stay aligned: with any mark in the collection every row has the mark's room.
        if (anyMark)
            item->setIcon(markIcon(mark));
        item->setSizeHint(QSize(0, std::max(Scaled(19), ListBox1->fontMetrics().height() + 1)));
        ListBox1->addItem(item);
        FRowRecords.push_back(i + 1);
        if (i == kept)
            keptRow = ListBox1->count() - 1;
    }
    if (!keepSelection)
        CrossPole1->Session().ClearCells();
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(keepSelection && keptRow >= 0 ? keptRow : 0);
        ListBox1Click();
    }
    CrossPole1->setVisible(ListBox1->count() > 0);
    if (ListBox1->count() == 0) {
        // Nothing is previewed: the header goes with the preview, and the place says why.
        FPreviewIndex = -1;
        for (QLabel *l : {Label1, Label2, Label3, Label4, LabelBest, LabelGrade})
            l->clear();
        bool any = false;
        for (int32_t i = 0; i < n && !any; ++i)
            any = usable(Crosses[size_t(i)]);
        if (!any)
            LabelEmpty->setText(emptyCollectionText());
        else if (!search.isEmpty())
            LabelEmpty->setText(
                tr("Нет кроссвордов, в названии которых есть \"%1\".").arg(PrintableText(search)));
        else
            LabelEmpty->setText(
                tr("В наборе нет кроссвордов %1 уровня сложности.").arg(levelGenitive(t)));
    }
    LabelEmpty->setVisible(ListBox1->count() == 0);
    Button1->setEnabled(ListBox1->currentRow() >= 0);
}

void TFSelectForm::RandomClick() {
    TFRandomCross dlg(this);
    if (dlg.exec() != 1)
        return;
    FRandomRecord = dlg.Record();
    done(RandomChosen);
}

void TFSelectForm::FitCornerText() {
    FitPreviewCornerText(CrossPole1);
}

void TFSelectForm::ListBox1Click() {
    const int row = ListBox1->currentRow();
    if (row < 0 || size_t(row) >= FRowRecords.size())
        return;
    PreviewCrossword(FRowRecords[size_t(row)] - 1);
}

void TFSelectForm::ListBox1DblClick() {
    ListBox1Click();
    if (ListBox1->currentRow() >= 0)
        done(1);
}

void TFSelectForm::PreviewCrossword(int32_t index) {
    if (index == FPreviewIndex || index < 0 || index >= collectionSize())
        return;
    FPreviewIndex = index;
    const TCrossRecord &r = Crosses[size_t(index)];
    CrossPole1->LoadCross(r);
    CrossPole1->repaint();
    Label1->setText(PrintableText(RecordText(r.Name)));
    Label2->setText(PrintableText(RecordText(r.Author)));
    QString size = tr("Размер кроссворда: %1x%2").arg(r.Width).arg(r.Height);
    if (CrossPole1->Model().Colored())
        size += tr(", цветной(%1)").arg(CrossPole1->CountColors());
    else
        size += tr(", черно-белый");
    Label3->setText(size);
    // The technique solving needs, beside the level the collection gives it.
    TGradeOptions quick;
    quick.MaxProbes = 2000;
    const int grade = GradeClues(CluesOfRecord(r), quick).Grade;
    LabelGrade->setText(grade > 0 ? tr("Решение: %1 из 5").arg(grade) : QString());
    Label4->setText(r.Level >= 1 && r.Level <= 5
                        ? tr("%1 уровень сложности").arg(LevelName(r.Level))
                        : QString());
    const auto best = FBest.constFind(SanitizeLeaderField(RecordText(r.Name)));
    LabelBest->setText(best == FBest.cend() ? QString()
                                            : tr("Лучшее время: %1").arg(TimeText(*best)));
    // Name and author end where size and level begin; a long one gets a smaller font.
    for (QLabel *l : {Label1, Label2}) {
        QFont f = l->font();
        f.setPixelSize(Scaled(16));
        while (f.pixelSize() > Scaled(9) &&
               QFontMetrics(f).horizontalAdvance(l->text()) > Scaled(208 - 8 - 4))
            f.setPixelSize(f.pixelSize() - 1);
        l->setFont(f);
    }
    Button1->setEnabled(ListBox1->currentRow() >= 0);
}

bool TFSelectForm::FormKeyPress(QKeyEvent *e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (ListBox1->currentRow() >= 0)
        done(1);
    return true;
}

bool TFSelectForm::eventFilter(QObject *watched, QEvent *event) {
    // The dialog sees every key before its controls.
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ListBox1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFSelectForm::keyPressEvent(QKeyEvent *e) {
    // Escape is "Отмена".
    if (e->key() == Qt::Key_Escape && !(e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        done(2);
        return;
    }
    if (!FormKeyPress(e))
        QDialog::keyPressEvent(e);
}
