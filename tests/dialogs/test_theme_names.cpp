// SPDX-License-Identifier: GPL-3.0-or-later
// Theme names in the settings dialog follow the language of the texts where a theme's
// description has an English name, while the theme lists keep the names they hold.

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include "DialogFixture.h"
#include "Language.h"
#include "UParam.h"

class TestThemeNames : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        InstallTranslations();
    }

    void shownInTheLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("about");
        // The second theme was renamed by the player: the player's name stays in any language;
        // the third has no English name.
        QTest::newRow("English") << "en_US" << QStringList{"Wood", "Моё", "Лес"} << "Walnut frames";
        QTest::newRow("Russian") << "ru_RU" << QStringList{"Дерево", "Моё", "Лес"}
                                 << "Ореховые рамки";
    }
    void shownInTheLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, shown);
        QFETCH(QString, about);
        QLocale::setDefault(QLocale(locale));
        InstallTranslations();
        DialogFixture fx;
        const QByteArray wood = DialogFixture::cp1251(
            QStringLiteral("[Info]\r\nName=Дерево\r\nNote=Ореховые рамки\r\nName.en=Wood\r\n"
                           "Note.en=Walnut frames\r\n"));
        fx.write(QStringLiteral("skins/wood/skin.mzs"), wood);
        fx.write(QStringLiteral("skins/mine/skin.mzs"), wood);
        fx.write(QStringLiteral("skins/forest/skin.mzs"),
                 DialogFixture::cp1251(QStringLiteral("[Info]\r\nName=Лес\r\n")));
        const QByteArray names = DialogFixture::cp1251(QStringLiteral("Дерево\r\nМоё\r\nЛес\r\n"));
        fx.write(QStringLiteral("theme.lst"), names);
        fx.write(QStringLiteral("Ptheme.lst"),
                 "\\wood\\skin.mzs\r\n\\mine\\skin.mzs\r\n\\forest\\skin.mzs\r\n");

        TFParam dlg;
        dlg.show();
        QStringList seen;
        for (int i = 0; i < dlg.ComboBox1->count(); ++i)
            seen << dlg.ComboBox1->itemText(i);
        QCOMPARE(seen, shown);
        dlg.CheckBox1->setChecked(true);
        dlg.ComboBox1->setCurrentIndex(0);
        dlg.Button5->click();
        QCOMPARE(fx.messages.size(), size_t(1));
        QVERIFY2(fx.messages[0].text.contains(shown[0]) && fx.messages[0].text.contains(about),
                 qPrintable(fx.messages[0].text));
        dlg.Button1->click();
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(fx.read(QStringLiteral("theme.lst")), names);
    }
};

QTEST_MAIN(TestThemeNames)
#include "test_theme_names.moc"
