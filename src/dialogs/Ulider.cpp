// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ulider.h"
#include "FormKit.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "HistoryPage.h"
#include "ParamIni.h"
#include "Paths.h"
#include "Rounding.h"

qint64 PercentHalfEven(qint64 num, qint64 den) {
    // Exact in integers: the counters are 32-bit, so num * 100 cannot overflow 64 bits.
    return RoundHalfEven(num * 100, den);
}

// Caption and figure rows in a frame; the figures start at valueX (designed, from the frame's
// left edge) or further right when a caption is longer.
static QGridLayout *figureRows(QFrame *frame, int valueX, int top, int bottom) {
    auto *g = new QGridLayout(frame);
    g->setContentsMargins(InsideFrame(frame, 8, top, 8, bottom));
    g->setHorizontalSpacing(Scaled(4));
    g->setVerticalSpacing(Scaled(3));
    g->setColumnMinimumWidth(0, Scaled(valueX - 8 - 4));
    g->setColumnStretch(1, 1);
    return g;
}

TFlider::TFlider(QWidget *parent) : QDialog(parent) {
    SetupDialog(this, "Flider", tr("\"Мозаика\" - Статистика"));

    Bevel1 = NewFrame(this, "Bevel1");
    Bevel2 = NewFrame(this, "Bevel2");
    Label1 = NewLabel(Bevel1, "Label1", tr("Отгадано:"));
    Label3 = NewLabel(Bevel1, "Label3", QString());
    Label2 = NewLabel(Bevel1, "Label2", tr("Не отгадано:"));
    Label4 = NewLabel(Bevel1, "Label4", QString());
    Label7 = NewLabel(Bevel1, "Label7", tr("Всего попыток:"));
    Label8 = NewLabel(Bevel1, "Label8", QString());
    Label5 = NewLabel(Bevel2, "Label5", tr("Вы запускали \"Мозаику\" "));
    Label6 = NewLabel(Bevel2, "Label6", QString());
    Button2 = NewButton(this, "Button2", tr("Сброс"));
    Button1 = NewButton(this, "Button1", QStringLiteral("OK"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    // The box opens on OK, its first control: Enter closes it at once.
    setTabOrder(Button1, Button2);
    Button1->setFocus();
    // "Сброс" is deliberately inert: the counters are reset from the settings dialog.

    QGridLayout *rows = figureRows(Bevel1, 120 - 8, 8, 4);
    const std::pair<QLabel *, QLabel *> lines[] = {
        {Label1, Label3}, {Label2, Label4}, {Label7, Label8}};
    for (int i = 0; i < 3; ++i) {
        rows->addWidget(lines[i].first, i, 0);
        rows->addWidget(lines[i].second, i, 1);
    }
    QGridLayout *starts = figureRows(Bevel2, 144 - 8, 8, 12);
    starts->addWidget(Label5, 0, 0);
    starts->addWidget(Label6, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, Scaled(6), 0);
    buttons->setSpacing(Scaled(7));
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *counters = new QWidget;
    counters->setObjectName(QStringLiteral("TabCounters"));
    auto *figures = new QVBoxLayout(counters);
    figures->setContentsMargins(ScaledMargins(4, 4, 4, 4));
    figures->setSpacing(0);
    figures->addWidget(Bevel1);
    figures->addSpacing(Scaled(7));
    figures->addWidget(Bevel2);
    figures->addStretch(1);
    PageControl1->addTab(counters, tr("Статистика"));
    History = new THistoryPage;
    History->Load(HistoryFileName());
    PageControl1->addTab(History, tr("История"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(ScaledMargins(8, 8, 6, 10));
    root->setSpacing(0);
    root->addWidget(PageControl1, 1);
    root->addSpacing(Scaled(5));
    root->addLayout(buttons);
    // Wide enough for the whole caption on the title bar: the caption in a bold title font with
    // room for the window's icon and its three buttons.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    root->addSpacerItem(
        new QSpacerItem(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160 - 14, 0,
                        QSizePolicy::Fixed, QSizePolicy::Fixed));

    FormCreate();
}

void TFlider::FormCreate() {
    const TStatistics stats = ReadStatistics();
    // A counter is a count: a hand-edited negative or non-numeric value counts as none.
    const qint64 W = std::max(0, stats.Win);
    const qint64 L = std::max(0, stats.Lose);
    // 64-bit: two large 32-bit counters must not wrap when added.
    const qint64 T = W + L;
    if (T != 0) {
        const qint64 P = PercentHalfEven(W, T);
        Label3->setText(QStringLiteral("%1 (%2%)").arg(W).arg(P));
        Label4->setText(QStringLiteral("%1 (%2%)").arg(L).arg(100 - P));
    } else {
        Label3->setText(QStringLiteral("0(0%)"));
        Label4->setText(QStringLiteral("0(0%)"));
    }
    Label8->setText(QString::number(T));
    Label6->setText(QString::number(std::max(0, stats.Use)) + tr(" раз(а)"));
    Relayout();
}

void TFlider::Relayout() {
    FitDialog(this, QSize(247, 145));
}

void TFlider::reject() {
    done(2);
}

void TFlider::keyPressEvent(QKeyEvent *e) {
    // OK is the box's close button: Escape closes it the same way.
    if (!DialogKeys(this, e, Button1, Button1))
        QDialog::keyPressEvent(e);
}

void TFlider::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    CentreOnScreen(this);
}
