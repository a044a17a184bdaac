// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a screen reader reaches in a dialog says what it is: a name or a description.

#include <functional>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include "About.h"
#include "CrossEditor.h"
#include "CrossPole.h"
#include "Fselcr.h"
#include "UParam.h"
#include "UStopG.h"
#include "Ulider.h"
#include "Utlider.h"
#include "uprint.h"

using Make = std::function<std::unique_ptr<QWidget>()>;
// A row stores a factory rather than a widget, and the metatype lets it be a test data column. The
// rows are all set up before the first one runs, so each dialog is built inside the test that
// checks it.
Q_DECLARE_METATYPE(Make)

namespace {

// The focusable controls without a name or a description, as "role class objectName".
void unnamed(QAccessibleInterface *i, QStringList &out, int depth = 0) {
    // An invisible control ends the walk for its whole subtree, so controls on a hidden page are
    // not checked. The depth limit bounds the recursion: the root is depth 0, so level 40 is still
    // examined and level 41 is not.
    if (!i || depth > 40 || i->state().invisible)
        return;
    const QAccessible::Role r = i->role();
    const bool control = i->state().focusable && r != QAccessible::Client &&
                         r != QAccessible::Cell && r != QAccessible::ListItem &&
                         r != QAccessible::TreeItem;
    // Either text is enough, and one made only of spaces counts as missing.
    if (control && i->text(QAccessible::Name).trimmed().isEmpty() &&
        i->text(QAccessible::Description).trimmed().isEmpty()) {
        QObject *o = i->object();
        out << QStringLiteral("%1 %2 %3")
                   .arg(int(r))
                   .arg(o ? o->metaObject()->className() : "?")
                   .arg(o ? o->objectName() : QString());
    }
    // This comes after the check above, so the table, list or tree itself still needs a name or a
    // description.
    if (r == QAccessible::Table || r == QAccessible::List || r == QAccessible::Tree)
        return; // their items are named by their data
    for (int k = 0; k < i->childCount(); ++k)
        unnamed(i->child(k), out, depth + 1);
}

} // namespace

class TestDialogAccess : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void controlsSayWhatTheyAre_data() {
        QTest::addColumn<Make>("make");
        QTest::addRow("print") << Make([] { return std::make_unique<TFprintstatus>(); });
        QTest::addRow("selection") << Make([] { return std::make_unique<TFSelectForm>(); });
        QTest::addRow("settings") << Make([] { return std::make_unique<TFParam>(); });
        QTest::addRow("solved") << Make([] { return std::make_unique<TFStopGame>(); });
        QTest::addRow("achievements") << Make([] { return std::make_unique<TFTlider>(); });
        QTest::addRow("statistics") << Make([] { return std::make_unique<TFlider>(); });
        QTest::addRow("about") << Make([] { return std::make_unique<TFAbout>(); });
        QTest::addRow("editor") << Make([] { return std::make_unique<TCrossEditor>(); });
    }
    void controlsSayWhatTheyAre() {
        QFETCH(Make, make);
        std::unique_ptr<QWidget> w = make();
        // The window must be on the screen before the walk: unnamed() skips whatever is invisible,
        // so a hidden dialog would give an empty list and pass unchecked.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList out;
        unnamed(QAccessible::queryAccessibleInterface(w.get()), out);
        QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral("; "))));
    }
    // The editor's colour swatches show only their colour: they say it.
    void editorSwatchesSayTheirColour() {
        // The editor is not shown here, since the swatch is queried directly and not through
        // unnamed().
        TCrossEditor editor;
        auto *swatch = editor.findChild<QWidget *>(QStringLiteral("Color4"));
        QVERIFY(swatch);
        QCOMPARE(QAccessible::queryAccessibleInterface(swatch)->text(QAccessible::Name),
                 QStringLiteral("Цвет 4, жёлтый"));
    }
};

QTEST_MAIN(TestDialogAccess)
#include "test_dialog_access.moc"
