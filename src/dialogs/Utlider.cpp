#include "Utlider.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include "AllFun.h"
#include "FormKit.h"
#include "Leaders.h"

TFTlider::TFTlider(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Таблица достижений"));
    setFixedSize(330, 365);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    Label1 = new QLabel(tr("Кроссворд"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 8);
    // The font standing in for Tahoma runs wider; keep the caption clear of the list.
    QFont lf = Label1->font();
    while (lf.pixelSize() > 8 && QFontMetrics(lf).horizontalAdvance(Label1->text()) > 66 - 8 - 3)
        lf.setPixelSize(lf.pixelSize() - 1);
    Label1->setFont(lf);
    Label1->adjustSize();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(66, 5, 255, 21);

    Table = new QTableWidget(1, 2, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setGeometry(0, 32, 330, 289);
    Table->setHorizontalHeaderLabels({tr("Имя"), tr("Время")});
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(20);
    Table->horizontalHeader()->setFixedHeight(20);
    Table->horizontalHeader()->setSectionsClickable(false);
    Table->horizontalHeader()->setHighlightSections(false);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setShowGrid(true);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setWordWrap(false);
    Table->setColumnWidth(0, 199);
    Table->setColumnWidth(1, Table->width() - Table->columnWidth(0));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(248, 336, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(2); });

    if (!LeadersFileName.isEmpty())
        ReadError = ReadLeaderLines(LeadersFileName, FLines);
    // Names differing only in letter case share the entry of the first one met; a set of
    // case-folded names keeps a long hand-made list from taking quadratic time.
    QSet<QString> known;
    for (const QString &line : std::as_const(FLines)) {
        if (line.isEmpty())
            continue; // a blank line holds no result
        const QString cross = LeaderField(line, 1);
        if (!known.contains(cross.toCaseFolded())) {
            known.insert(cross.toCaseFolded());
            AddFittedEntry(ComboBox1, cross);
        }
    }

    if (ComboBox1->count() > 0) {
        ComboBox1->setCurrentIndex(0);
        ComboBox1Change();
    } else {
        ComboBox1->setEnabled(false);
    }
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFTlider::ComboBox1Change);
    // The first control, the crossword list; the table when there is nothing to choose.
    if (ComboBox1->isEnabled())
        ComboBox1->setFocus();
    else
        Table->setFocus();
}

void TFTlider::reject() {
    done(2);
}

void TFTlider::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}

void TFTlider::ComboBox1Change() {
    const QString cross = EntryText(ComboBox1, ComboBox1->currentIndex());
    Table->clearContents();
    Table->setRowCount(0);
    for (const QString &line : std::as_const(FLines)) {
        if (line.isEmpty() || LeaderField(line, 1) != cross)
            continue;
        const int row = Table->rowCount();
        Table->insertRow(row);
        // A damaged line may carry control bytes; they show as spaces.
        Table->setItem(row, 0, new QTableWidgetItem(PrintableText(LeaderField(line, 2))));
        Table->setItem(row, 1, new QTableWidgetItem(PrintableText(LeaderField(line, 3))));
    }
    if (Table->rowCount() == 0) {
        Table->setRowCount(1); // the grid always shows one row under its header
        return;
    }
    const int last = Table->rowCount() - 1;
    Table->setCurrentCell(last, 0);
    Table->selectRow(last);
    Table->scrollToItem(Table->item(last, 0));
}
