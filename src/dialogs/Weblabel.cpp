// SPDX-License-Identifier: GPL-3.0-or-later
#include "Weblabel.h"

#include <QMouseEvent>

TWebLabel::TWebLabel(QWidget *parent) : TWebLabel(QString(), parent) {}

TWebLabel::TWebLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    FSavedColor = FontColor();
}

TColor TWebLabel::FontColor() const {
    return TColorFromQColor(palette().color(QPalette::WindowText));
}

void TWebLabel::SetFontColor(TColor c) {
    QPalette p = palette();
    const QColor q = ToQColor(c);
    // All groups, so that a disabled label shows the same colour the program set.
    p.setColor(QPalette::WindowText, q);
    setPalette(p);
}

void TWebLabel::enterEvent(QEnterEvent *e) {
    QLabel::enterEvent(e);
    if (!isEnabled())
        return;
    if (EnabledColor && FontColor() != ColorFlat)
        SetFontColor(ColorFlat);
    if (EnabledUnder && !font().underline()) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }
}

void TWebLabel::leaveEvent(QEvent *e) {
    QLabel::leaveEvent(e);
    // Also when disabled: a label disabled while hovered must not keep the hover look.
    if (EnabledColor && FontColor() == ColorFlat)
        SetFontColor(FSavedColor);
    if (EnabledUnder && font().underline()) {
        QFont f = font();
        f.setUnderline(false);
        setFont(f);
    }
}

void TWebLabel::changeEvent(QEvent *e) {
    QLabel::changeEvent(e);
    // The hover colour itself passes through here and must never become the normal colour.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) {
        const TColor c = FontColor();
        if (c != ColorFlat)
            FSavedColor = c;
    }
}

void TWebLabel::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton) {
        FPressed = true;
        e->accept();
        return;
    }
    QLabel::mousePressEvent(e);
}

void TWebLabel::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && FPressed) {
        FPressed = false;
        e->accept();
        if (rect().contains(e->position().toPoint()))
            emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}
