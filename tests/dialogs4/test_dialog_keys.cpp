// Enter and Escape in the dialogs that have no default or cancel button of their own, and where
// every dialog opens.

#include <functional>
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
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
    void centredOnScreen_data();
    void centredOnScreen();
};

void TestDialogKeys::keys_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    QTest::newRow("settings: Enter on a check box")
        << make<TFParam>() << child(&TFParam::CheckBox1) << int(Qt::Key_Return) << StaysOpen;
    QTest::newRow("settings: Enter in the theme list")
        << make<TFParam>() << child(&TFParam::ComboBox1) << int(Qt::Key_Enter) << StaysOpen;
    QTest::newRow("settings: Escape")
        << make<TFParam>() << child(&TFParam::CheckBox1) << int(Qt::Key_Escape) << StaysOpen;
    QTest::newRow("settings: Enter on a focused Отмена")
        << make<TFParam>() << child(&TFParam::Button2) << int(Qt::Key_Return) << 2;
    QTest::newRow("settings: Enter on a focused ОК")
        << make<TFParam>() << child(&TFParam::Button1) << int(Qt::Key_Return) << 1;
    QTest::newRow("statistics: Enter on Сброс")
        << make<TFlider>() << child(&TFlider::Button2) << int(Qt::Key_Return) << StaysOpen;
    QTest::newRow("statistics: Escape")
        << make<TFlider>() << child(&TFlider::Button1) << int(Qt::Key_Escape) << StaysOpen;
    QTest::newRow("statistics: Enter on OK")
        << make<TFlider>() << child(&TFlider::Button1) << int(Qt::Key_Return) << 1;
    QTest::newRow("about: Escape")
        << make<TFAbout>() << child(&TFAbout::Button1) << int(Qt::Key_Escape) << StaysOpen;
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
