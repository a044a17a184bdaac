// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorBox.h"

#include <QPainter>
#include <QStylePainter>

// The closed box and the rows of its list both paint through the one Draw callback, given the
// zero-based item index; the texts 1 to 17 are never painted.
TColorBox::TColorBox(QWidget *parent) : QComboBox(parent) {
    for (int i = 1; i <= 17; ++i)
        addItem(QString::number(i));
    setItemDelegate(new TColorBoxDelegate(this));
    setMaxVisibleItems(17);
    setMinimumWidth(64);
}

void TColorBox::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // Calling an empty std::function would throw, and the index is -1 while no item is current.
    if (Draw && currentIndex() >= 0) {
        p.setPen(isEnabled() ? Qt::black : Qt::gray);
        // A callback that multiplies the painter's opacity keeps this dimming: 0.5 * 0.25 gives
        // 0.125.
        p.setOpacity(isEnabled() ? 1.0 : 0.5);
        Draw(p, currentIndex(), field.adjusted(1, 2, -1, -2));
    }
}

TColorBoxDelegate::TColorBoxDelegate(TColorBox *box) : QStyledItemDelegate(box), FBox(box) {}

void TColorBoxDelegate::paint(QPainter *p, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const {
    // The view paints its other rows with the same painter, so changes made here or in Draw must
    // not leak.
    p->save();
    p->setPen(Qt::black);
    if (FBox->Draw)
        FBox->Draw(*p, index.row(), option.rect.adjusted(1, 1, -1, -1));
    // Drawn after the swatch, which would otherwise cover the frame.
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        p->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    p->restore();
}

QSize TColorBoxDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    return QSize(option.rect.width() > 0 ? option.rect.width() : 48, 16);
}
