// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour box: a drop-down of the 17 pen colours drawn as swatches (16 pixels per item,
// all 17 shown at once). The window supplies the drawing so the swatches follow its theme.

#include <functional>

#include <QComboBox>
#include <QStyledItemDelegate>

class TColorBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TColorBox(QWidget *parent = nullptr);
    // Draws item `index` into the rectangle; the text is not drawn.
    std::function<void(QPainter &, int index, const QRect &)> Draw;

  protected:
    void paintEvent(QPaintEvent *e) override;
};

class TColorBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit TColorBoxDelegate(TColorBox *box);
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    TColorBox *FBox;
};
