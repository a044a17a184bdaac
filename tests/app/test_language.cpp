// SPDX-License-Identifier: GPL-3.0-or-later
// The game in each language: the locale picks the translation the start-up installs, and the
// real main window, its dialogs, Qt's own buttons and the help speak that language.

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "About.h"
#include "AllFun.h"
#include "Fselcr.h"
#include "Language.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "RecordFixture.h"
#include "Sound.h"
#include "UHelp.h"
#include "UParam.h"
#include "Ulider.h"
#include "main.h"

namespace {

// Copies folder `name` of the build's program folder into `to`, file by file.
bool copyFolder(const QString &from, const QString &to) {
    QDir().mkpath(to);
    for (const QFileInfo &f :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.isDir() ? !copyFolder(f.filePath(), to + '/' + f.fileName())
                      : !QFile::copy(f.filePath(), to + '/' + f.fileName()))
            return false;
    return true;
}

QStringList textsOf(const QList<QAction *> &actions) {
    QStringList out;
    for (const QAction *a : actions)
        if (!a->isSeparator())
            out << a->text();
    return out;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    // Runs `handler` on the next modal dialog of the kind from inside its exec(); the dialog
    // is closed either way, so a missing one fails the check instead of hanging.
    template <class Dialog> void onModal(std::function<void(Dialog *)> handler, bool *seen) {
        QTimer::singleShot(10, this, [this, handler, seen] {
            QWidget *m = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<Dialog *>(m); d && d->isVisible()) {
                *seen = true;
                handler(d);
                d->reject();
                return;
            }
            onModal<Dialog>(handler, seen);
        });
    }

  private slots:
    void initTestCase() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The translations and help pages as the build lays them out, in a folder of the
        // test's own (the window writes its settings there).
        const QString bin = qEnvironmentVariable("MOZAIKA_BIN_DIR");
        for (const char *folder : {"translations", "help"})
            QVERIFY(copyFolder(bin + '/' + folder, dir->path() + '/' + folder));
        QFile f(dir->path() + "/default.mzc");
        QVERIFY(f.open(QIODevice::WriteOnly));
        const TCrossRecord r = SizedRecord(
            5, 5, [](int x, int y) { return uint8_t(x == y); }, QStringLiteral("Диагональ"),
            QStringLiteral("Тест"), 2);
        f.write(reinterpret_cast<const char *>(&r), sizeof r);
        f.close();
        SetProgramFolder(dir->path());
        SoundEffectHook = [](int) {};
        MusicPlayerFactory = [] { return std::unique_ptr<TMusicPlayer>(); };
        MessageHook = [](MsgKind, const QString &, const QString &) { return false; };
    }
    void cleanupTestCase() {
        QLocale::setDefault(QLocale::c());
        InstallTranslations();
        SoundEffectHook = nullptr;
        MusicPlayerFactory = nullptr;
        MessageHook = nullptr;
    }

    void languageOfLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("en_US") << "en_US"
                               << "en";
        QTest::newRow("en_GB") << "en_GB"
                               << "en";
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("ru_RU") << "ru_RU"
                               << "ru";
        QTest::newRow("uk_UA") << "uk_UA"
                               << "ru";
        QTest::newRow("de_DE") << "de_DE"
                               << "ru";
        QTest::newRow("C") << "C"
                           << "ru";
    }
    void languageOfLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(LanguageOf(QLocale(locale)), language);
    }

    void windowSpeaksTheLocalesLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QStringList>("gameMenu");
        QTest::addColumn<QStringList>("texts");    // title, undo, time caption, tool button
        QTest::addColumn<QStringList>("settings"); // title, pages, a check's caption, cancel
        QTest::addColumn<QStringList>("about");    // title, a caption, the authors link
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("qtCancel"); // Qt's own standard button
        QTest::addColumn<QString>("helpTitle");
        QTest::addColumn<QStringList>("select"); // title, the first order, cancel
        QTest::newRow("ru")
            << "ru_RU" << QStringList{"Игра", "Правка", "Вид", "Помощь"}
            << QStringList{"Новая..",
                           "Случайный кроссворд...",
                           "Кроссворд дня",
                           "Закончить...",
                           "Сменить кроссворды...",
                           "Редактор кроссвордов...",
                           "Загрузить игру...",
                           "Сохранить игру...",
                           "Быстрое сохранение",
                           "Быстрая загрузка",
                           "Выход"}
            << QStringList{"Мозаика", "Отмена", "Время:", "Хинт"}
            << QStringList{"Настройка \"Мозаики\"", "Настройка", "Оформление", "Звуки", "Отмена"}
            << QStringList{"О программе", "Программирование, идеи, графика", "Об авторах"}
            << "\"Мозаика\" - Статистика"
            << "Отмена"
            << "Мозаика — как играть"
            << QStringList{"Выберете кроссворд для решения", "как в наборе", "Отмена"};
        QTest::newRow("en") << "en_US" << QStringList{"Game", "Edit", "View", "Help"}
                            << QStringList{"New...",
                                           "Random Puzzle...",
                                           "Daily Puzzle",
                                           "End Game...",
                                           "Change Collection...",
                                           "Puzzle Editor...",
                                           "Load Game...",
                                           "Save Game...",
                                           "Quick Save",
                                           "Quick Load",
                                           "Exit"}
                            << QStringList{"Mozaika", "Undo", "Time:", "Hint"}
                            << QStringList{"Mozaika Settings", "Settings", "Appearance", "Sounds",
                                           "Cancel"}
                            << QStringList{"About", "Programming, ideas, graphics",
                                           "About the authors"}
                            << "Mozaika - Statistics"
                            << "Cancel"
                            << "Mozaika — How to Play"
                            << QStringList{"Choose a Puzzle to Solve", "file order", "Cancel"};
    }
    void windowSpeaksTheLocalesLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, menus);
        QFETCH(QStringList, gameMenu);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, about);
        QFETCH(QString, statistics);
        QFETCH(QString, qtCancel);
        QFETCH(QString, helpTitle);
        QFETCH(QStringList, select);
        // As the program's start-up does it, from the locale it is given.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(InstallTranslations(), locale.left(2));
        QCOMPARE(UiLanguage(), locale.left(2));

        // The start-up opens the selection for a new game: it is cancelled.
        bool selection = false;
        QStringList shown;
        onModal<TFSelectForm>(
            [&shown](TFSelectForm *d) {
                shown << d->windowTitle() << d->BoxSort->itemText(0) << d->Button2->text();
            },
            &selection);
        TForm1 w;
        w.show();
        QTRY_VERIFY(w.Activated());
        QTRY_VERIFY(selection);
        QCOMPARE(shown, select);
        QCOMPARE(textsOf(w.MainMenu1->actions()), menus);
        QCOMPARE(textsOf(w.MainMenu1->actions().first()->menu()->actions()), gameMenu);
        QCOMPARE(w.windowTitle(), texts[0]);
        QCOMPARE(w.RedoUndo->text(), texts[1]);
        QCOMPARE(w.Label2->text(), texts[2]);
        QCOMPARE(w.RedoPoskaz->iconText(), texts[3]);

        bool seen = false;
        shown.clear();
        onModal<TFParam>(
            [&shown](TFParam *d) {
                shown << d->windowTitle() << d->PageControl1->tabText(0)
                      << d->PageControl1->tabText(1) << d->Label3->text() << d->Button2->text();
            },
            &seen);
        w.ViewParam->trigger();
        QVERIFY(seen);
        QCOMPARE(shown, settings);

        seen = false;
        shown.clear();
        onModal<TFAbout>(
            [&shown](TFAbout *d) {
                shown << d->windowTitle() << d->Label2->text() << d->WebLabel4->text();
            },
            &seen);
        w.HelpAbout->trigger();
        QVERIFY(seen);
        QCOMPARE(shown, about);

        seen = false;
        shown.clear();
        onModal<TFlider>([&shown](TFlider *d) { shown << d->windowTitle(); }, &seen);
        w.View->trigger();
        QVERIFY(seen);
        QCOMPARE(shown, QStringList{statistics});

        // Qt's own texts follow the same language where its translation is installed.
        const QString qtFile = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" +
                               locale.left(2) + ".qm";
        if (QFile::exists(qtFile)) {
            QDialogButtonBox box(QDialogButtonBox::Cancel);
            QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), qtCancel);
        } else {
            qInfo("%s is not installed: Qt's own buttons are not checked", qPrintable(qtFile));
        }

        // The help shows the pages of the language.
        w.HelpHelp->trigger();
        QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
        QTRY_COMPARE(HelpWindow()->Browser->documentTitle(), helpTitle);
        HelpWindow()->close();
        w.close();
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
