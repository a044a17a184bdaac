#include "FormKit.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "AllFun.h"
#include "CrossPole.h"

QFont DesignFont(const QString &family, int pixels, bool bold) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void SetupDialog(QDialog *dlg, const char *name, const QString &caption, int width, int height,
                 const QFont &font) {
    dlg->setObjectName(QLatin1String(name));
    dlg->setWindowTitle(caption);
    dlg->setFont(font);
    dlg->setFixedSize(width, height);
    dlg->setModal(true);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, int x, int y) {
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QFrame *MakeFrame(QWidget *parent, const char *name, int x, int y, int w, int h, int shape) {
    auto *f = new QFrame(parent);
    if (name)
        f->setObjectName(QLatin1String(name));
    f->setFrameStyle(shape | QFrame::Sunken);
    f->setGeometry(x, y, w, h);
    return f;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, int x, int y,
                        int w) {
    auto *b = new QPushButton(text, parent);
    if (name)
        b->setObjectName(QLatin1String(name));
    // The text with the style's margins; the style's own minimum width of a button would push
    // designed neighbours together.
    const QStyle *st = b->style();
    const int need = b->fontMetrics().horizontalAdvance(text) +
                     st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                     2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
    b->setGeometry(x, y, std::max(w, need), 25);
    b->setAutoDefault(false);
    return b;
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

void AddFittedEntry(QComboBox *box, const QString &text, const QString &shownText) {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.rect = QRect(QPoint(0, 0), box->size());
    opt.editable = false;
    const int room =
        box->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box)
            .width() -
        4;
    const QString shown = PrintableText(shownText.isEmpty() ? text : shownText);
    box->addItem(box->fontMetrics().elidedText(shown, Qt::ElideRight, std::max(room, 8)), text);
    box->setItemData(box->count() - 1, shown, Qt::ToolTipRole);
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
