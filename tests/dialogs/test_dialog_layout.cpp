// Every dialog in the fonts the program installs for the designed ones, in Russian and in
// English: the designed controls lie inside their parents, no text is cut off, and no caption
// runs into another control.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

#include "About.h"
#include "CrossPole.h"
#include "DialogFixture.h"
#include "Fselcr.h"
#include "Language.h"
#include "UParam.h"
#include "UStopG.h"
#include "Ulider.h"
#include "Ulodfile.h"
#include "Utlider.h"
#include "uprint.h"

using Make = std::function<std::unique_ptr<QDialog>()>;
Q_DECLARE_METATYPE(Make)

namespace {
// The designed controls, by the prefixes of their names; panels and frames only hold them.
bool designed(const QWidget *w) {
    static const char *const kinds[] = {
        "Label", "WebLabel", "Button", "Edit",  "CheckBox",   "ComboBox",  "CBModeprint",
        "Memo",  "ListBox",  "Table",  "Image", "TabControl", "CrossPole", "Play"};
    for (const char *k : kinds)
        if (w->objectName().startsWith(QLatin1String(k)))
            return true;
    return false;
}

QString describe(const QWidget *w) {
    const QRect g = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// A label's box holds its font's leading above and below the letters; designed labels may
// touch their neighbours by that much.
QRect inked(const QWidget *w) {
    return qobject_cast<const QLabel *>(w) ? w->geometry().adjusted(0, 2, 0, -2) : w->geometry();
}
} // namespace

class TestDialogLayout : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void cleanupTestCase() {
        QLocale::setDefault(QLocale::c());
        InstallTranslations();
    }
    void textsFitAndStayApart_data();
    void textsFitAndStayApart();
};

void TestDialogLayout::textsFitAndStayApart_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Make>("make");
    QList<std::pair<const char *, Make>> dialogs;
    dialogs << std::pair{"selection", Make([] {
                             auto d = std::make_unique<TFSelectForm>();
                             // The longest texts a record can give.
                             d->Label1->setText(QStringLiteral("Ворона на заборчике"));
                             d->Label2->setText(QStringLiteral("Иванов-Крестовский"));
                             d->Label3->setText(
                                 QStringLiteral("Размер кроссворда: 100x100, цветной(17)"));
                             d->Label4->setText(QStringLiteral("Четвертый уровень сложности"));
                             for (QLabel *l : {d->Label1, d->Label2, d->Label3, d->Label4})
                                 l->adjustSize();
                             return std::unique_ptr<QDialog>(std::move(d));
                         })};
    dialogs << std::pair{"settings", Make([] { return std::make_unique<TFParam>(); })};
    dialogs << std::pair{"solved", Make([] { return std::make_unique<TFStopGame>(); })};
    dialogs << std::pair{"achievements", Make([] { return std::make_unique<TFTlider>(); })};
    dialogs << std::pair{"statistics", Make([] { return std::make_unique<TFlider>(); })};
    dialogs << std::pair{"print", Make([] { return std::make_unique<TFprintstatus>(); })};
    dialogs << std::pair{"about", Make([] {
                             auto d = std::make_unique<TFAbout>();
                             d->WebLabel2->setText(QStringLiteral("mailto:mozaika@example.org"));
                             d->WebLabel3->setText(
                                 QStringLiteral("https://mozaika-game.example.org/"));
                             return std::unique_ptr<QDialog>(std::move(d));
                         })};
    // As a build without addresses shows it: the narrowest box.
    dialogs << std::pair{"about, no addresses", Make([] { return std::make_unique<TFAbout>(); })};
    for (const char *locale : {"ru_RU", "en_US"})
        for (const auto &[name, make] : dialogs)
            QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale) << make;
}

void TestDialogLayout::textsFitAndStayApart() {
    QFETCH(QString, locale);
    QFETCH(Make, make);
    // The game's translations as it installs them, from the build's program folder.
    SetProgramFolder(qEnvironmentVariable("MOZAIKA_BIN_DIR"));
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(InstallTranslations(), locale.left(2));
    QCOMPARE(GameCaption(), locale == QLatin1String("en_US") ? QStringLiteral("Mozaika")
                                                             : QStringLiteral("Мозаика"));
    DialogFixture fx;
    std::unique_ptr<QDialog> dlg = make();
    dlg->show();
    QList<QWidget *> controls;
    // What is shown: a control hidden in its place (a preview giving way to a note) is not seen.
    for (QWidget *w : dlg->findChildren<QWidget *>())
        if (designed(w) && !w->isHidden())
            controls << w;
    QVERIFY(controls.size() >= 4);
    // Every choice of a drop-down list reads whole in its closed box.
    for (const QComboBox *c : dlg->findChildren<QComboBox *>()) {
        if (c->isHidden())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i)
            QVERIFY2(c->fontMetrics().horizontalAdvance(c->itemText(i)) <= field.width(),
                     qPrintable(describe(c) + QLatin1Char(' ') + c->itemText(i)));
    }
    for (QWidget *w : controls) {
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(describe(w)));
        const auto *l = qobject_cast<QLabel *>(w);
        if (l && !l->wordWrap() && l->pixmap().isNull())
            QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                     qPrintable(describe(w) + QLatin1Char(' ') + l->text()));
        // A button's text with a few pixels of its frame either side.
        if (const auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(),
                     qPrintable(describe(w)));
        // Buttons keep the designed gap to their neighbours.
        if (qobject_cast<QAbstractButton *>(w) &&
            !w->objectName().startsWith(QLatin1String("CheckBox")))
            for (QWidget *other : controls)
                if (other != w && other->parentWidget() == w->parentWidget())
                    QVERIFY2(!w->geometry().adjusted(-1, 0, 1, 0).intersects(other->geometry()),
                             qPrintable(describe(w) + QStringLiteral(" / ") + describe(other)));
        if (!l || l->text().isEmpty())
            continue;
        for (QWidget *other : controls)
            if (other != w && other->parentWidget() == w->parentWidget())
                QVERIFY2(!inked(w).intersects(inked(other)),
                         qPrintable(describe(w) + QStringLiteral(" / ") + describe(other)));
    }
}

QTEST_MAIN(TestDialogLayout)
#include "test_dialog_layout.moc"
