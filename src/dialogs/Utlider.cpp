// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utlider.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AllFun.h"
#include "FormKit.h"
#include "Leaders.h"

TFTlider::TFTlider(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Таблица достижений"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(DesignFont(QStringLiteral("Tahoma"), 11));

    Label1 = new QLabel(tr("Кроссворд"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleDescription(Label1->text());
    ComboBox1->setEditable(false);
    // The names are cut to the box (AddFittedEntry): they never widen it.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(0);
    ComboBox1->setMinimumWidth(Scaled(180));
    FieldHeight(ComboBox1, 21);

    Table = new QTableWidget(1, 2, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setAccessibleName(tr("Лучшие результаты"));
    DesignedArea(Table, 330, 289);
    Table->setHorizontalHeaderLabels({tr("Имя"), tr("Время")});
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const int row = std::max(Scaled(20), Table->fontMetrics().height() + 4);
    Table->verticalHeader()->setDefaultSectionSize(row);
    Table->horizontalHeader()->setFixedHeight(row);
    Table->horizontalHeader()->setSectionsClickable(false);
    Table->horizontalHeader()->setHighlightSections(false);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setShowGrid(true);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setWordWrap(false);

    Button1 = NewButton(this, "Button1", QStringLiteral("OK"));
    Button1->setAutoDefault(true);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(2); });

    layOut();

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

void TFTlider::layOut() {
    auto *top = new QHBoxLayout;
    top->setContentsMargins(ScaledMargins(8, 5, 9, 6));
    top->setSpacing(Scaled(4));
    top->addWidget(Label1);
    top->addWidget(ComboBox1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(ScaledMargins(8, 15, 7, 4));
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addLayout(top);
    root->addWidget(Table, 1);
    root->addLayout(bottom);
    FitDialog(this, QSize(330, 365));
    Table->setColumnWidth(0, Scaled(199));
    Table->setColumnWidth(1, Table->width() - Table->columnWidth(0));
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
