// SPDX-License-Identifier: GPL-3.0-or-later
#include "UStopG.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "AllFun.h"
#include "FormKit.h"

TFStopGame::TFStopGame(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Мозаика"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));

    Bevel2 = NewFrame(this, "Bevel2");
    auto label = [this](const char *name, const QString &text, bool bold) {
        QLabel *l = NewLabel(Bevel2, name, text);
        if (bold) {
            QFont f = font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    auto edit = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(Bevel2);
        e->setObjectName(QLatin1String(name));
        FieldHeight(e, 21);
        e->setReadOnly(readOnly);
        if (readOnly) {
            // Shown, and selectable with the mouse, but not a stop of the Tab key.
            e->setFocusPolicy(Qt::ClickFocus);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            e->setPalette(p);
        }
        return e;
    };
    auto button = [this](const char *name, const QString &text, int result) {
        QPushButton *b = NewButton(this, name, text, 121);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };

    Label1 = NewLabel(this, "Label1", tr("Поздравляем! Вы решили кроссворд!"));
    Label1->setFont(DesignFont(QStringLiteral("Tahoma"), 16, true));
    Label2 =
        label("Label2", tr("Введите Ваше имя для занесения результата в таблицу лидеров:"), false);
    Label3 = label("Label3", tr("Имя"), true);
    Label5 = label("Label5", tr("Кроссворд"), true);
    Label4 = label("Label4", tr("Время"), true);
    Edit1 = edit("Edit1", false);
    Edit3 = edit("Edit3", true);
    Edit2 = edit("Edit2", true);
    Label3->setBuddy(Edit1);
    Label5->setBuddy(Edit3);
    Label4->setBuddy(Edit2);

    Bevel1 = NewFrame(this, "Bevel1", QFrame::HLine);

    Button1 = button("Button1", tr("Новый кроссворд..."), 4);
    Button2 = button("Button2", tr("Закрыть"), 1);
    Button3 = button("Button3", tr("Выйти из мозаики"), 2);
    Button2->setDefault(true);
    Button2->setFocus();
    layOut();
}

void TFStopGame::layOut() {
    // The three fields share the frame's width as designed: 134, 128 and 99 pixels.
    auto *g = new QGridLayout(Bevel2);
    g->setContentsMargins(InsideFrame(Bevel2, 8, 8, 6, 7));
    g->setHorizontalSpacing(Scaled(1));
    g->setVerticalSpacing(Scaled(2));
    g->addWidget(Label2, 0, 0, 1, 3);
    const std::pair<QLabel *, QLineEdit *> columns[] = {
        {Label3, Edit1}, {Label5, Edit3}, {Label4, Edit2}};
    const int widths[] = {134, 128, 99};
    for (int c = 0; c < 3; ++c) {
        g->addWidget(columns[c].first, 1, c);
        g->addWidget(columns[c].second, 2, c);
        columns[c].second->setMinimumWidth(Scaled(widths[c]));
        columns[c].second->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        g->setColumnStretch(c, widths[c]);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Scaled(7));
    for (QPushButton *b : {Button1, Button2, Button3})
        buttons->addWidget(b, 1);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(ScaledMargins(8, 8, 6, 7));
    root->setSpacing(0);
    root->addWidget(Label1, 0, Qt::AlignHCenter);
    root->addSpacing(Scaled(5));
    root->addWidget(Bevel2);
    root->addSpacing(Scaled(6));
    root->addWidget(Bevel1);
    root->addSpacing(Scaled(6));
    root->addStretch(1);
    root->addLayout(buttons);
    FitDialog(this, QSize(391, 144));
}

void TFStopGame::reject() {
    done(1);
}

void TFStopGame::showEvent(QShowEvent *e) {
    // Every label stands on the tiled picture.
    const QList<QLabel *> labels = findChildren<QLabel *>();
    UseToolPictureTextColor(QList<QWidget *>(labels.begin(), labels.end()));
    QDialog::showEvent(e);
    CentreOnScreen(this);
    // The name is what the player is asked for: typing replaces the offered one at once.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TFStopGame::closeEvent(QCloseEvent *e) {
    // The close box leaves the program, unlike Escape.
    if (isVisible())
        done(2);
    e->accept();
}

void TFStopGame::paintEvent(QPaintEvent *) {
    QPainter p(this);
    TileToolPicture(p, frameGeometry().width(), frameGeometry().height());
}
