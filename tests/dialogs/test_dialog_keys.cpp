// SPDX-License-Identifier: GPL-3.0-or-later
// Enter and Escape in the dialogs, where the focus is when they open, and where every dialog
// opens on the screen.

#include <functional>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

#include "About.h"
#include "DialogFixture.h"
#include "Fselcr.h"
#include "UParam.h"
#include "UStopG.h"
#include "Ulider.h"
#include "Ulodfile.h"
#include "Utlider.h"
#include "uprint.h"

using Make = std::function<std::unique_ptr<QDialog>()>;
using Focus = std::function<QWidget *(QDialog *)>;
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Focus)

namespace {
template <class D> Make make() {
    return [] { return std::make_unique<D>(); };
}
template <class D, class W> Focus child(W *D::*member) {
    return [member](QDialog *d) { return static_cast<QWidget *>(static_cast<D *>(d)->*member); };
}
constexpr int StaysOpen = -1;
} // namespace

class TestDialogKeys : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        TFprintstatus::CurrentPrinterName = [] { return QStringLiteral("Кабинет"); };
    }
    void cleanup() { TFprintstatus::CurrentPrinterName = nullptr; }
    void keys_data();
    void keys();
    void focusAtOpen_data();
    void focusAtOpen();
    void readOnlyFieldsOutOfTabOrder();
    void centredOnScreen_data();
    void centredOnScreen();
};

void TestDialogKeys::keys_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    // Enter away from the buttons presses the default button, on a button that button.
    QTest::newRow("settings: Enter on a check box is ОК")
        << make<TFParam>() << child(&TFParam::CheckBox1) << int(Qt::Key_Return) << 1;
    QTest::newRow("settings: Enter in the theme list is ОК")
        << make<TFParam>() << child(&TFParam::ComboBox1) << int(Qt::Key_Enter) << 1;
    QTest::newRow("settings: Enter on the other page is ОК")
        << make<TFParam>() << child(&TFParam::CheckBox2) << int(Qt::Key_Return) << 1;
    QTest::newRow("settings: Escape is Отмена")
        << make<TFParam>() << child(&TFParam::CheckBox1) << int(Qt::Key_Escape) << 2;
    QTest::newRow("settings: Enter on a focused Отмена")
        << make<TFParam>() << child(&TFParam::Button2) << int(Qt::Key_Return) << 2;
    QTest::newRow("settings: Enter on a focused ОК")
        << make<TFParam>() << child(&TFParam::Button1) << int(Qt::Key_Return) << 1;
    QTest::newRow("statistics: Enter on a focused Сброс presses it")
        << make<TFlider>() << child(&TFlider::Button2) << int(Qt::Key_Return) << StaysOpen;
    QTest::newRow("statistics: Escape closes as OK")
        << make<TFlider>() << child(&TFlider::Button2) << int(Qt::Key_Escape) << 1;
    QTest::newRow("statistics: Enter on OK")
        << make<TFlider>() << child(&TFlider::Button1) << int(Qt::Key_Return) << 1;
    QTest::newRow("about: Escape closes as ОК")
        << make<TFAbout>() << child(&TFAbout::Button1) << int(Qt::Key_Escape) << 1;
    QTest::newRow("about: Enter on ОК")
        << make<TFAbout>() << child(&TFAbout::Button1) << int(Qt::Key_Return) << 1;

    QTest::newRow("print: Enter in the sizing list")
        << make<TFprintstatus>() << child(&TFprintstatus::CBModeprint) << int(Qt::Key_Return)
        << StaysOpen;
    QTest::newRow("print: Enter on a focused Отмена")
        << make<TFprintstatus>() << child(&TFprintstatus::Button2) << int(Qt::Key_Return) << 2;
    QTest::newRow("print: Escape is the cancel button's")
        << make<TFprintstatus>() << child(&TFprintstatus::CBModeprint) << int(Qt::Key_Escape) << 2;
}

void TestDialogKeys::keys() {
    QFETCH(Make, make);
    QFETCH(Focus, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    DialogFixture fx;
    std::unique_ptr<QDialog> dlg = make();
    dlg->show();
    QWidget *target = focus(dlg.get());
    if (target->window() == dlg.get() && !target->isVisible()) // a control of the other page
        if (auto *p = qobject_cast<TFParam *>(dlg.get()))
            p->PageControl1->setCurrentWidget(p->TabSheet2);
    target->setFocus();
    QCOMPARE(dlg->focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));
    if (result == StaysOpen) {
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->result(), 0);
    } else {
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), result);
    }
    // Only OK of the settings writes anything.
    QCOMPARE(QFileInfo::exists(fx.path(QStringLiteral("param.ini"))),
             result == 1 && qobject_cast<TFParam *>(dlg.get()) != nullptr);
}

void TestDialogKeys::focusAtOpen_data() {
    QTest::addColumn<bool>("results"); // the leaders list holds a result
    QTest::addColumn<Make>("make");
    QTest::addColumn<Focus>("focus");
    QTest::newRow("selection: the list")
        << false << make<TFSelectForm>() << child(&TFSelectForm::ListBox1);
    QTest::newRow("settings: Использовать темы")
        << false << make<TFParam>() << child(&TFParam::CheckBox1);
    QTest::newRow("achievements: the crossword list")
        << true << make<TFTlider>() << child(&TFTlider::ComboBox1);
    QTest::newRow("achievements without results: the table")
        << false << make<TFTlider>() << child(&TFTlider::Table);
    QTest::newRow("statistics: OK") << false << make<TFlider>() << child(&TFlider::Button1);
    QTest::newRow("about: ОК") << false << make<TFAbout>() << child(&TFAbout::Button1);
}

void TestDialogKeys::focusAtOpen() {
    QFETCH(bool, results);
    QFETCH(Make, make);
    QFETCH(Focus, focus);
    DialogFixture fx;
    if (results)
        fx.write(QStringLiteral("lider.dat"), "Кот\bИгрок\b00:01:02\r\n");
    std::unique_ptr<QDialog> dlg = make();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    QCOMPARE(dlg->focusWidget(), focus(dlg.get()));
}

void TestDialogKeys::readOnlyFieldsOutOfTabOrder() {
    DialogFixture fx;
    TFStopGame dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.Edit1->setFocus();
    QSet<QWidget *> met;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        met.insert(dlg.focusWidget());
    }
    QVERIFY(met.contains(dlg.Edit1) && met.contains(dlg.Button2));
    QVERIFY(!met.contains(dlg.Edit2));
    QVERIFY(!met.contains(dlg.Edit3));
    // A click still gets into them, so their text can be selected and copied.
    QTest::mouseClick(dlg.Edit3, Qt::LeftButton);
    QCOMPARE(dlg.focusWidget(), dlg.Edit3);
}

void TestDialogKeys::centredOnScreen_data() {
    QTest::addColumn<Make>("make");
    QTest::newRow("selection") << make<TFSelectForm>();
    QTest::newRow("settings") << make<TFParam>();
    QTest::newRow("solved") << make<TFStopGame>();
    QTest::newRow("achievements") << make<TFTlider>();
    QTest::newRow("statistics") << make<TFlider>();
    QTest::newRow("print") << make<TFprintstatus>();
    QTest::newRow("about") << make<TFAbout>();
}

void TestDialogKeys::centredOnScreen() {
    QFETCH(Make, make);
    DialogFixture fx;
    // An owner far from the centre: the dialogs still open in the middle of the screen.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    std::unique_ptr<QDialog> dlg = make();
    dlg->setParent(&owner, dlg->windowFlags());
    dlg->show();
    const QRect screen = dlg->screen()->availableGeometry();
    const QPoint off = dlg->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2 off the centre").arg(off.x()).arg(off.y())));
    dlg->setParent(nullptr);
}

QTEST_MAIN(TestDialogKeys)
#include "test_dialog_keys.moc"
