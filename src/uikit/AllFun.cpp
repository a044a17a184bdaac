// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllFun.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

QImage ToolPicture;
QString LeadersFileName;
std::function<bool(MsgKind, const QString &, const QString &)> MessageHook;

void TileToolPicture(QPainter &p, int width, int height) {
    if (ToolPicture.isNull() || ToolPicture.width() <= 0 || ToolPicture.height() <= 0)
        return;
    for (int y = 0; y < height; y += ToolPicture.height())
        for (int x = 0; x < width; x += ToolPicture.width())
            p.drawImage(x, y, ToolPicture);
}

void TToolPictureBackground::paintEvent(QPaintEvent *) {
    QPainter p(this);
    TileToolPicture(p, width(), height());
}

static QMessageBox::Icon iconOf(MsgKind kind) {
    switch (kind) {
    case MsgKind::QuestionIcon:
        return QMessageBox::Question;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Info:
    case MsgKind::Question:
        break;
    }
    return QMessageBox::NoIcon;
}

QString GameCaption() {
    return QCoreApplication::translate("AllFun", "Мозаика");
}

bool AskYesNo(QWidget *parent, const QString &text, const QString &caption, MsgKind kind) {
    if (MessageHook)
        return MessageHook(kind, caption, text);
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::NoButton, parent);
    QPushButton *yes =
        box.addButton(QCoreApplication::translate("AllFun", "Да"), QMessageBox::YesRole);
    QPushButton *no =
        box.addButton(QCoreApplication::translate("AllFun", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void ShowMessage(QWidget *parent, const QString &text, const QString &caption, MsgKind kind) {
    if (MessageHook) {
        MessageHook(kind, caption, text);
        return;
    }
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}
