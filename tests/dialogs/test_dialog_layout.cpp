// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog in the fonts the program installs for the designed ones, in Russian and in
// English, at the default application font and at 150% and 200% of it: each keeps its designed
// size in Russian at the default font, no text is cut off, every control lies inside the
// dialog, and no caption runs into another control.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "About.h"
#include "CrossEditor.h"
#include "CrossPole.h"
#include "DialogFixture.h"
#include "Fselcr.h"
#include "Language.h"
#include "RecordFixture.h"
#include "UHelp.h"
#include "UParam.h"
#include "UStopG.h"
#include "Ulider.h"
#include "Ulodfile.h"
#include "Utlider.h"
#include "main.h"
#include "uprint.h"

using Make = std::function<std::unique_ptr<QWidget>()>;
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
    return QStringLiteral("%1 %2 (%3,%4 %5x%6)")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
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

// Inside a scrolled view (a list's rows, the editor's board) a widget may run past the view.
bool scrolled(const QWidget *w, const QWidget *top) {
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

// What is cut off of w's text, or empty when it shows whole.
QString cutText(const QWidget *w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        const QSize need = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->sizeHint();
        if (need.width() > l->width() || need.height() > l->height())
            return QStringLiteral("label needs %1x%2: %3")
                .arg(need.width())
                .arg(need.height())
                .arg(l->text());
        return {};
    }
    if (const auto *b = qobject_cast<const QPushButton *>(w)) {
        const QString text = QString(b->text()).remove(QLatin1Char('&'));
        if (text.isEmpty())
            return {};
        // The text with a few pixels of the frame either side.
        if (fm.horizontalAdvance(text) + 8 > b->width() || fm.height() > b->height())
            return QStringLiteral("button text: ") + text;
        return {};
    }
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return {};
        const QSize need = b->sizeHint();
        if (need.width() > b->width() || need.height() > b->height())
            return QStringLiteral("needs %1x%2: %3")
                .arg(need.width())
                .arg(need.height())
                .arg(b->text());
        return {};
    }
    if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
        if (fm.horizontalAdvance(g->title()) + 16 > g->width())
            return QStringLiteral("group title: ") + g->title();
        return {};
    }
    if (const auto *t = qobject_cast<const QTabBar *>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            const QRect r = t->tabRect(i);
            if (fm.horizontalAdvance(t->tabText(i)) + 4 > r.width() || fm.height() > r.height())
                return QStringLiteral("tab: ") + t->tabText(i);
        }
        return {};
    }
    if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        // Every choice of a drop-down list reads whole in its closed box.
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i)
            if (fm.horizontalAdvance(c->itemText(i)) > field.width() ||
                fm.height() > field.height())
                return QStringLiteral("choice: ") + c->itemText(i);
        return {};
    }
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (fm.height() > e->height())
            return QStringLiteral("line edit too low");
    }
    return {};
}

// Every fault found in the window: texts cut off, widgets outside it, controls overlapping.
QStringList faults(QWidget *top, int percent) {
    QStringList out;
    QList<QWidget *> shown;
    for (QWidget *w : top->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow() && !scrolled(w, top))
            shown << w;
    for (QWidget *w : std::as_const(shown)) {
        const QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
        if (!top->rect().contains(inTop))
            out << QStringLiteral("outside: ") + describe(w);
        if (const QString cut = cutText(w); !cut.isEmpty())
            out << describe(w) + QStringLiteral(": ") + cut;
        // Texts follow the application's font: none stays at the designed size when it grows.
        const bool text =
            (qobject_cast<QLabel *>(w) && !qobject_cast<QLabel *>(w)->text().isEmpty()) ||
            (qobject_cast<QAbstractButton *>(w) &&
             !qobject_cast<QAbstractButton *>(w)->text().isEmpty());
        if (text && QFontInfo(w->font()).pixelSize() * 100 < 9 * percent)
            out << QStringLiteral("font not grown: ") + describe(w);
    }
    for (QWidget *w : std::as_const(shown)) {
        if (!designed(w))
            continue;
        const auto *l = qobject_cast<QLabel *>(w);
        const bool button = qobject_cast<QAbstractButton *>(w) &&
                            !w->objectName().startsWith(QLatin1String("CheckBox"));
        if (!button && (!l || l->text().isEmpty()))
            continue;
        for (QWidget *other : std::as_const(shown))
            if (other != w && designed(other) && other->parentWidget() == w->parentWidget() &&
                (button ? w->geometry().adjusted(-1, 0, 1, 0).intersects(other->geometry())
                        : inked(w).intersects(inked(other))))
                out << QStringLiteral("overlap: ") + describe(w) + QStringLiteral(" / ") +
                           describe(other);
    }
    return out;
}

TCrossRecord longestRecord() {
    // The longest name and author a record gives, and the largest size.
    TCrossRecord r = SizedRecord(
        100, 100, [](int x, int y) { return uint8_t((x + y) % 17 + 1); },
        QStringLiteral("Ворона на заборчике"), QStringLiteral("Иванов-Крестовский"), 4);
    return r;
}
} // namespace

class TestDialogLayout : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        InstallFontSubstitutes();
        FBase = QApplication::font();
    }
    void cleanupTestCase() {
        QApplication::setFont(FBase);
        QLocale::setDefault(QLocale::c());
        InstallTranslations();
    }
    void textsFitAndStayApart_data();
    void textsFitAndStayApart();
    void toolBandFollowsTheFont_data();
    void toolBandFollowsTheFont();

  private:
    QFont FBase;
};

void TestDialogLayout::textsFitAndStayApart_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("percent");
    QTest::addColumn<Make>("make");
    // The designed client size; empty for windows the player sizes.
    QTest::addColumn<QSize>("designedSize");
    struct Dialog {
        const char *name;
        Make make;
        QSize size;
    };
    const QList<Dialog> dialogs = {
        {"print", [] { return std::make_unique<TFprintstatus>(); }, QSize(411, 300)},
        {"selection", [] { return std::make_unique<TFSelectForm>(); }, QSize(646, 459)},
        {"settings", [] { return std::make_unique<TFParam>(); }, QSize(333, 370)},
        {"solved", [] { return std::make_unique<TFStopGame>(); }, QSize(391, 144)},
        {"achievements", [] { return std::make_unique<TFTlider>(); }, QSize(330, 365)},
        {"statistics", [] { return std::make_unique<TFlider>(); }, QSize(247, 145)},
        {"about",
         [] {
             auto d = std::make_unique<TFAbout>();
             d->WebLabel2->setText(QStringLiteral("mailto:mozaika@example.org"));
             d->WebLabel3->setText(QStringLiteral("https://mozaika-game.example.org/"));
             return d;
         },
         QSize(256, 299)},
        // As a build without addresses shows it: the narrowest box.
        {"about, no addresses", [] { return std::make_unique<TFAbout>(); }, QSize()},
        {"help", [] { return std::unique_ptr<QWidget>(ShowHelp(nullptr)); }, QSize()},
        {"editor", [] { return std::make_unique<TCrossEditor>(); }, QSize()},
    };
    for (const char *locale : {"ru_RU", "en_US"})
        for (int percent : {100, 150, 200})
            for (const Dialog &d : dialogs)
                QTest::addRow("%s %d%% %s", locale, percent, d.name)
                    << QString::fromLatin1(locale) << percent << d.make << d.size;
}

void TestDialogLayout::textsFitAndStayApart() {
    QFETCH(QString, locale);
    QFETCH(int, percent);
    QFETCH(Make, make);
    QFETCH(QSize, designedSize);
    // The game's translations as it installs them, from the build's program folder.
    SetProgramFolder(qEnvironmentVariable("MOZAIKA_BIN_DIR"));
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(InstallTranslations(), locale.left(2));
    QFont font = FBase;
    font.setPointSizeF(FBase.pointSizeF() * percent / 100);
    QApplication::setFont(font);
    DialogFixture fx;
    fx.write(QStringLiteral("help/index.html"),
             "<html><head><title>Мозаика</title></head><body>Помощь</body></html>");
    Crosses = {longestRecord()};
    CrossCount = 1;
    std::unique_ptr<QWidget> dlg = make();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    if (auto *sel = qobject_cast<TFSelectForm *>(dlg.get())) {
        // The longest texts a puzzle gives the header.
        auto tr = [](const char *text) {
            return QCoreApplication::translate("TFSelectForm", text);
        };
        sel->Label3->setText(tr("Размер кроссворда: %1x%2").arg(100).arg(100) +
                             tr(", цветной(%1)").arg(17));
        sel->Label4->setText(tr("%1 уровень сложности").arg(LevelName(4)));
        sel->LabelBest->setText(tr("Лучшее время: %1").arg(QStringLiteral("99:59:59")));
        QApplication::processEvents();
    }
    // Each page of a dialog with pages.
    auto *pages = dlg->findChild<QTabWidget *>();
    const int count = pages ? pages->count() : 1;
    QStringList found;
    for (int i = 0; i < count; ++i) {
        if (pages)
            pages->setCurrentIndex(i);
        if (QLayout *lay = dlg->layout())
            lay->activate();
        for (const QString &f : faults(dlg.get(), percent))
            found << (pages ? pages->tabText(i) + QStringLiteral(": ") : QString()) + f;
        if (const QString shots = qEnvironmentVariable("MOZAIKA_DIALOG_SHOTS"); !shots.isEmpty())
            dlg->grab().save(QDir(shots).filePath(
                QStringLiteral("%1-%2-%3%4-%5x%6.png")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 2))
                    .arg(locale.left(2))
                    .arg(percent)
                    .arg(pages ? QStringLiteral("-") + QString::number(i) : QString())
                    .arg(dlg->width())
                    .arg(dlg->height())
                    .replace(QLatin1Char(' '), QLatin1Char('_'))
                    .remove(QLatin1Char(','))));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    if (designedSize.isEmpty())
        return;
    // Never smaller than designed, at any font; in Russian at the default font the designed
    // size, or only as much larger as the layout needs (the installed fonts run wider than
    // the designed ones).
    QVERIFY2(dlg->width() >= designedSize.width() && dlg->height() >= designedSize.height(),
             qPrintable(QStringLiteral("%1x%2").arg(dlg->width()).arg(dlg->height())));
    if (percent == 100 && locale == QLatin1String("ru_RU")) {
        QSize need;
        if (const QLayout *lay = dlg->layout()) {
            need = lay->totalMinimumSize();
            // Wrapped texts take the lines they need at the width the dialog has.
            if (lay->hasHeightForWidth())
                need.rheight() = std::max(need.height(), lay->totalHeightForWidth(dlg->width()));
        }
        QVERIFY2(dlg->width() <= std::max(designedSize.width() + 2, need.width()) &&
                     dlg->height() <= std::max(designedSize.height() + 2, need.height()),
                 qPrintable(QStringLiteral("%1x%2, the layout needs %3x%4")
                                .arg(dlg->width())
                                .arg(dlg->height())
                                .arg(need.width())
                                .arg(need.height())));
    }
}

void TestDialogLayout::toolBandFollowsTheFont_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("percent");
    for (const char *locale : {"ru_RU", "en_US"})
        for (int percent : {100, 150, 200})
            QTest::addRow("%s %d%%", locale, percent) << QString::fromLatin1(locale) << percent;
}

// The main window's tool buttons and its loading panel: the designed sizes at the default
// font, grown with a larger one, their captions whole.
void TestDialogLayout::toolBandFollowsTheFont() {
    QFETCH(QString, locale);
    QFETCH(int, percent);
    SetProgramFolder(qEnvironmentVariable("MOZAIKA_BIN_DIR"));
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(InstallTranslations(), locale.left(2));
    QFont font = FBase;
    font.setPointSizeF(FBase.pointSizeF() * percent / 100);
    QApplication::setFont(font);
    DialogFixture fx;
    TForm1 w;
    int buttons = 0;
    for (const QToolButton *b : w.ToolBar2->findChildren<QToolButton *>()) {
        if (b->text().isEmpty())
            continue; // the bar's own extension button
        ++buttons;
        const QFontMetrics fm(b->font());
        // The caption inside the button's frame, a pixel either side.
        QVERIFY2(fm.horizontalAdvance(b->text()) + 2 <= b->width() &&
                     w.ToolBar2->iconSize().height() + fm.height() <= b->height(),
                 qPrintable(describe(b) + QLatin1Char(' ') + b->text()));
        QVERIFY2(QFontInfo(b->font()).pixelSize() * 100 >= 9 * percent, qPrintable(describe(b)));
        if (percent == 100)
            QCOMPARE(b->size(), QSize(59, 36));
    }
    QCOMPARE(buttons, 9);
    w.LoadStep(QCoreApplication::translate("TForm1", "Запуск выбора кроссвордов..."));
    w.Panel1->layout()->activate();
    QVERIFY2(w.LInfoload->width() >= w.LInfoload->sizeHint().width() &&
                 w.LInfoload->height() >= w.LInfoload->sizeHint().height(),
             qPrintable(describe(w.LInfoload)));
    QVERIFY(w.Panel1->width() >= 222 && w.Panel1->height() >= 91);
    if (percent == 100)
        QCOMPARE(w.Panel1->size(), QSize(222, 91));
}

QTEST_MAIN(TestDialogLayout)
#include "test_dialog_layout.moc"
