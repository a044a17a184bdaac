// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as screen readers see it: every control of the tool band named, the colour
// box's colours by number and name, the board a table.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

#include "WindowTestKit.h"

// Checks what the main window tells assistive technology, through Qt's accessibility interfaces
// and the item data and descriptions of its widgets. Each test starts its own window between Setup
// and Teardown. One test walks the accessible children of two tool bars, then spot-checks the zoom
// box, the clock and the board; the other follows the colour box as its selection changes.
class TestWindowAccess : public WindowTest {
    Q_OBJECT

  private slots:
    void init() { Setup(); }
    void cleanup() { Teardown(); }

    void toolBandIsNamed() {
        auto w = startWindow();
        for (QToolBar *bar : {w->ToolBar2, w->ToolBar3}) {
            QAccessibleInterface *b = QAccessible::queryAccessibleInterface(bar);
            QVERIFY(!b->text(QAccessible::Name).isEmpty());
            // Every control a screen reader reaches there says what it is.
            for (int i = 0; i < b->childCount(); ++i) {
                QAccessibleInterface *c = b->child(i);
                // Separators come as plain widgets (fillers to the desktop).
                if (c->role() == QAccessible::Separator || c->state().invisible ||
                    (c->role() == QAccessible::Client && !c->state().focusable))
                    continue;
                // Either text is enough, because a control's name may be just its current value,
                // as with the zoom box below. The message gives index, bar and role, since a
                // nameless child has nothing else to identify it.
                QVERIFY2(!c->text(QAccessible::Name).isEmpty() ||
                             !c->text(QAccessible::Description).isEmpty(),
                         qPrintable(QStringLiteral("child %1 of %2, role %3")
                                        .arg(i)
                                        .arg(bar->objectName())
                                        .arg(int(c->role()))));
            }
        }
        QAccessibleInterface *zoom = QAccessible::queryAccessibleInterface(w->ComboBox1);
        // The name is the value shown, so the description has to say what the number means.
        QCOMPARE(zoom->text(QAccessible::Name), QStringLiteral("100%"));
        QVERIFY(zoom->text(QAccessible::Description).startsWith(QStringLiteral("Масштаб")));
        QCOMPARE(QAccessible::queryAccessibleInterface(w->LTime)->text(QAccessible::Description),
                 QStringLiteral("Время игры"));
        QAccessibleInterface *board = QAccessible::queryAccessibleInterface(w->Pole);
        QCOMPARE(board->role(), QAccessible::Table);
        QVERIFY(board->tableInterface());
    }

    void colourBoxSaysTheColour() {
        auto w = startWindow();
        QComboBox *box = w->ComboBox2;
        QCOMPARE(box->itemData(0, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Цвет 1, чёрный"));
        // Item indexes start at 0 and colour numbers at 1, so index 16 is colour 17.
        QCOMPARE(box->itemData(16, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Цвет 17, светло-голубой"));
        // The description opens with the current colour's text, then a full stop and more text, so
        // it must be rebuilt on every selection change: index 1 has to replace both mentions of
        // colour 1 with colour 2.
        QVERIFY(box->accessibleDescription().startsWith(QStringLiteral("Цвет 1, чёрный. Цвет 1")));
        box->setCurrentIndex(1);
        QVERIFY(box->accessibleDescription().startsWith(QStringLiteral("Цвет 2, красный. Цвет 2")));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
                 box->accessibleDescription());
    }
};

QTEST_MAIN(TestWindowAccess)
#include "test_window_access.moc"
