// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormKit.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "AllFun.h"
#include "CrossPole.h"

double UiScale() {
    const int px = QFontInfo(QApplication::font()).pixelSize();
    return std::max(1.0, px / 12.0);
}

int Scaled(int pixels) {
    return int(std::lround(pixels * UiScale()));
}

QMargins ScaledMargins(int left, int top, int right, int bottom) {
    return {Scaled(left), Scaled(top), Scaled(right), Scaled(bottom)};
}

QMargins InsideFrame(const QFrame *frame, int left, int top, int right, int bottom) {
    const int line = frame->frameWidth();
    auto in = [line](int designed) { return std::max(0, Scaled(designed) - line); };
    return {in(left), in(top), in(right), in(bottom)};
}

QFont DesignFont(const QString &family, int pixels, bool bold) {
    QFont f(family);
    f.setPixelSize(Scaled(pixels));
    f.setBold(bold);
    return f;
}

void SetupDialog(QDialog *dlg, const char *name, const QString &caption, const QFont &font) {
    dlg->setObjectName(QLatin1String(name));
    dlg->setWindowTitle(caption);
    dlg->setFont(font);
    dlg->setModal(true);
}

// A layout and the layouts in it forget the sizes they worked out.
static void invalidateAll(QLayout *lay) {
    for (int i = 0; i < lay->count(); ++i) {
        QLayoutItem *item = lay->itemAt(i);
        if (QLayout *inner = item->layout())
            invalidateAll(inner);
        else if (QWidget *w = item->widget(); w && w->layout())
            invalidateAll(w->layout());
        item->invalidate();
    }
    lay->invalidate();
}

// Lays out the window and the widgets in it now, parents before their children: a hidden
// window would lay out its frames' contents only when shown, and its controls' sizes are
// wanted before that.
static void activateAll(QWidget *top) {
    top->layout()->activate();
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->isWindow())
            continue;
        // What showing would deliver first: containers such as page controls place their
        // parts on it.
        if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
            w->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent e(w->size(), QSize());
            QCoreApplication::sendEvent(w, &e);
        }
        if (QLayout *l = w->layout())
            l->activate();
    }
}

void FitDialog(QWidget *dlg, QSize designed) {
    QLayout *lay = dlg->layout();
    QSize floor(Scaled(designed.width()), Scaled(designed.height()));
    // Grown with the font as far as the screen has room (with the window's frame), never
    // below the designed size.
    if (const QScreen *s = dlg->screen())
        floor = floor.boundedTo(s->availableGeometry().size() - QSize(16, 48)).expandedTo(designed);
    if (!lay) {
        dlg->setFixedSize(floor);
        return;
    }
    lay->setSizeConstraint(QLayout::SetNoConstraint);
    invalidateAll(lay);
    const QSize need = lay->totalMinimumSize();
    const int w = std::max(floor.width(), need.width());
    int h = std::max(floor.height(), need.height());
    if (lay->hasHeightForWidth())
        h = std::max(h, lay->totalHeightForWidth(w));
    dlg->setFixedSize(w, h);
    activateAll(dlg);
    // A wrapped text may need more lines at the width it was given than the layout reckoned.
    for (int pass = 0; pass < 3; ++pass) {
        int more = 0;
        for (const QLabel *l : dlg->findChildren<QLabel *>())
            if (l->wordWrap() && l->isVisibleTo(dlg))
                more = std::max(more, l->heightForWidth(l->width()) - l->height());
        if (more <= 0)
            break;
        dlg->setFixedSize(w, dlg->height() + more);
        activateAll(dlg);
    }
}

QLabel *NewLabel(QWidget *parent, const char *name, const QString &text) {
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QFrame *NewFrame(QWidget *parent, const char *name, int shape) {
    auto *f = new QFrame(parent);
    if (name)
        f->setObjectName(QLatin1String(name));
    f->setFrameStyle(shape | QFrame::Sunken);
    return f;
}

QPushButton *NewButton(QWidget *parent, const char *name, const QString &text, int w) {
    auto *b = new QPushButton(text, parent);
    if (name)
        b->setObjectName(QLatin1String(name));
    const QStyle *st = b->style();
    const QFontMetrics fm = b->fontMetrics();
    const int need = fm.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) +
                     st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
    b->setFixedSize(std::max(Scaled(w), need), std::max(Scaled(25), fm.height() + 8));
    b->setAutoDefault(false);
    return b;
}

void FieldHeight(QWidget *field, int height) {
    field->setFixedHeight(std::max(Scaled(height), field->fontMetrics().height() + 6));
}

QCheckBox *NewBox(QWidget *parent, const char *name) {
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setFixedSize(Scaled(13), Scaled(13));
    GrowIndicator(c);
    return c;
}

void GrowIndicator(QCheckBox *box) {
    // The style draws its tick box at one size whatever the font.
    if (const int side = Scaled(13); side > 13)
        box->setStyleSheet(
            QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
}

void DesignedArea(QWidget *w, int width, int height) {
    w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    w->setMinimumSize(width, height);
}

bool DesignedDialogKey(QDialog *dlg, QKeyEvent *e, bool escapeCancels) {
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Escape:
        if (escapeCancels)
            return false;
        e->accept();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *b = qobject_cast<QPushButton *>(dlg->focusWidget()); b && b->isEnabled())
            b->click();
        e->accept();
        return true;
    default:
        return false;
    }
}

void CentreOnScreen(QWidget *w) {
    if (QScreen *s = w->screen())
        w->move(s->availableGeometry().center() -
                QPoint(w->frameGeometry().width() / 2, w->frameGeometry().height() / 2));
}

bool DialogKeys(QDialog *dlg, QKeyEvent *e, QPushButton *defaultButton, QPushButton *escapeButton) {
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Escape:
        if (escapeButton) {
            if (escapeButton->isEnabled())
                escapeButton->click();
        } else {
            dlg->reject();
        }
        e->accept();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto *focused = qobject_cast<QPushButton *>(dlg->focusWidget());
        QPushButton *b = focused ? focused : defaultButton;
        if (b && b->isEnabled() && b->isVisible())
            b->click();
        e->accept();
        return true;
    }
    default:
        return false;
    }
}

QString PrintableText(const QString &s) {
    QString out = s;
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return out;
}

// The text of an entry cut with "..." to the box's width.
static QString fitted(const QComboBox *box, const QString &shown) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.rect = QRect(QPoint(0, 0), box->size());
    opt.editable = false;
    const int room =
        box->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box)
            .width() -
        4;
    return box->fontMetrics().elidedText(shown, Qt::ElideRight, std::max(room, 8));
}

void AddFittedEntry(QComboBox *box, const QString &text, const QString &shownText) {
    const QString shown = PrintableText(shownText.isEmpty() ? text : shownText);
    box->addItem(fitted(box, shown), text);
    box->setItemData(box->count() - 1, shown, Qt::ToolTipRole);
}

void RefitEntries(QComboBox *box) {
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, fitted(box, box->itemData(i, Qt::ToolTipRole).toString()));
}

QString EntryText(const QComboBox *box, int index) {
    const QVariant v = box->itemData(index);
    return v.isValid() ? v.toString() : box->itemText(index);
}

void UseToolPictureTextColor(const QList<QWidget *> &widgets) {
    if (ToolPicture.isNull())
        return;
    const QColor text = ToQColor(BlackOrWhiteOn(MeanColorOf(ToolPicture)));
    for (QWidget *w : widgets) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, text);
        w->setPalette(p);
    }
}

void FitPreviewCornerText(TCrossPole *pole) {
    // The contrast below which a clue number is given black or white on its box.
    constexpr double minContrast = 3.5;
    const QImage &strip = pole->SkinPicture(2); // TopDigit
    const bool pictures = pole->VisibleSkin() && pole->SkinLoaded() && !strip.isNull();
    const TColor under = PlainColor(pictures ? MeanColorOf(strip) : pole->ColorBack());
    if (ContrastRatio(PlainColor(pole->ColorLevel()), under) < minContrast)
        pole->SetColorLevel(BlackOrWhiteOn(under));
}
