// SPDX-License-Identifier: GPL-3.0-or-later
// The program entry: the texts' language, the font substitutes, the main window.

#include <cstdio>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include "CommandLine.h"
#include "CrossPole.h"
#include "Language.h"
#include "Paths.h"
#include "SingleGame.h"
#include "Ulodfile.h"
#include "main.h"

namespace {

// Out of memory in an event handler ends the program with a message, not a crash, and writes
// nothing: a state cut short part way is not saved over the player's files.
class TApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc &) {
            outOfMemory();
        }
        return false;
    }
    [[noreturn]] static void outOfMemory() {
        static const char text[] = "Мозаика: недостаточно памяти, игра закрыта. Файлы игры не "
                                   "изменены.\n";
        [[maybe_unused]] ssize_t n = ::write(2, text, sizeof text - 1);
        try {
            if (qApp)
                QMessageBox::critical(nullptr, QCoreApplication::translate("Program", "Мозаика"),
                                      QCoreApplication::translate(
                                          "Program", "Недостаточно памяти, игра будет закрыта.\n"
                                                     "Файлы игры не изменены."));
        } catch (...) {
        }
        std::_Exit(3);
    }
};

} // namespace

static const char NoDesktopText[] =
    QT_TRANSLATE_NOOP("Program", "mozaika: для игры нужен графический рабочий стол (X11 или "
                                 "Wayland), а его нет: запустите игру из сеанса рабочего стола");

// The line in the player's language. It is said before the game's translation is installed (or
// while the application object is still being made), so the translation is read from its file
// here; an application object, whole or in the making, must exist for the program folder.
static void SayNoDesktop() {
    QString text = QString::fromUtf8(NoDesktopText);
    const QString language = LanguageOf(QLocale());
    QTranslator translation;
    if (language != QLatin1String("ru") &&
        translation.load(QStringLiteral("mozaika_") + language,
                         ProgramPath(QStringLiteral("\\translations")))) {
        const QString translated = translation.translate("Program", NoDesktopText);
        if (!translated.isEmpty())
            text = translated;
    }
    fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Qt ends a program that finds no display with a page about its platform plugins; the player
// needs one line saying what is missing.
static bool NoDesktopAtAll(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return false; // chosen on the command line, as Qt's own option
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// While the application object connects to the display: the display named but not reachable.
// Other messages wait until the connection is made: the platform plugins' complaints before a
// fatal one (some without a category, as the Wayland plugin's) say the same, at length.
static QStringList StartupHeld;
static void StartupMessages(QtMsgType type, const QMessageLogContext &context, const QString &msg) {
    if (type == QtFatalMsg) {
        SayNoDesktop();
        std::_Exit(1);
    }
    if (context.category && qstrncmp(context.category, "qt.qpa", 6) == 0)
        return;
    StartupHeld << msg;
}

// MOZAIKA_STARTUP_REPORT: once the start-up is over, where the game found its files and what
// it shows, one "name: value" line each on standard output (checks of an installed copy).
static void ReportStartup(TForm1 &window) {
    auto *timer = new QTimer(&window);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, &window, [timer, &window] {
        // The loading panel goes once the start-up is over; what follows waits for the player.
        if (!window.Activated() || window.Panel1->isVisible())
            return;
        QWidget *modal = QApplication::activeModalWidget();
        timer->stop();
        printf("folder: %s\n", qPrintable(ProgramFolder()));
        printf("files: %s\n",
               qPrintable(QFileInfo(ProgramPath(QStringLiteral("\\param.ini"))).path()));
        printf("collection: %s\n", qPrintable(CrossFile));
        printf("puzzles: %d\n", int(Crosses.size()));
        printf("theme: %s\n",
               window.Pole->SkinLoaded() ? qPrintable(window.Pole->FileNameSkin()) : "");
        printf("sounds: %s\n",
               QFileInfo(ProgramPath(QStringLiteral("\\WAV\\0.wav"))).isFile() ? "yes" : "no");
        printf("help: %s\n", QFileInfo(ProgramPath(QStringLiteral("\\help\\index.html"))).isFile()
                                 ? "yes"
                                 : "no");
        QStringList menus;
        for (const QAction *a : window.MainMenu1->actions())
            menus << a->text();
        QStringList icon;
        for (const QSize &size : window.windowIcon().availableSizes())
            icon << QString::number(size.width());
        printf("icon: %s\n", qPrintable(icon.join(QLatin1Char(' '))));
        printf("language: %s\n", qPrintable(UiLanguage()));
        printf("menus: %s\n", qPrintable(menus.join(QLatin1Char('|'))));
        printf("window: %s\n", modal                   ? modal->metaObject()->className()
                               : window.Game->Active() ? "game"
                                                       : "no game");
        fflush(stdout);
    });
    timer->start();
}

// Another game holds the player's files and does not answer (a window that hangs, a game of
// another desktop session): a second one would write over its results.
static int GameBusy() {
    const QString text =
        QCoreApplication::translate("Program", "Мозаика уже запущена с этими файлами игрока, но "
                                               "не отвечает:\n%1\nЗакройте ее и запустите игру "
                                               "снова.")
            .arg(QDir::toNativeSeparators(PlayerFilesFolder()));
    fprintf(stderr, "mozaika: %s\n", qPrintable(text));
    QMessageBox::warning(nullptr, QCoreApplication::translate("Program", "Мозаика"), text);
    return 1;
}

// The file to open: the first argument left once Qt has taken its own options.
static QString GivenFile(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-' && argv[i][0] != 0)
            return QFile::decodeName(argv[i]);
    return {};
}

int main(int argc, char **argv) try {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (const int answered = AnswerInfoOption(argc, argv); answered >= 0)
        return answered;
    if (NoDesktopAtAll(argc, argv)) {
        QCoreApplication core(argc, argv);
        SayNoDesktop();
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    TApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString &msg : std::as_const(StartupHeld))
        fprintf(stderr, "%s\n", qPrintable(msg));
    StartupHeld.clear();
    QApplication::setWindowIcon(ProgramIcon());
#ifdef MOZAIKA_APP_ID
    QGuiApplication::setDesktopFileName(QStringLiteral(MOZAIKA_APP_ID));
#endif
    InstallTranslations();
    InstallFontSubstitutes();
    if (qEnvironmentVariableIsSet("MOZAIKA_MEASURE"))
        FirstPaintHook = [&sinceStart] {
            fprintf(stderr, "mozaika: first paint of the window %lld ms after main(), at %lld ms\n",
                    static_cast<long long>(sinceStart.elapsed()),
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        };
    // One game for the user's files: a start while it runs brings its window forward, with the
    // file given if there is one, and ends.
    const QString given = GivenFile(argc, argv);
    const QString gameName = SingleGameName();
    if (HandOverFile(gameName, given))
        return 0;
    TGameLock gameLock(PlayerFilesFolder());
    if (const TGameStart start = ClaimPlayerFiles(gameLock, gameName, given);
        start != TGameStart::Run)
        return start == TGameStart::HandedOver ? 0 : GameBusy();
    TSingleGame single(gameName);
    TForm1 window;
    window.StartFile = given;
    QObject::connect(&single, &TSingleGame::FileGiven, &window, &TForm1::FileHandedOver);
    QObject::connect(&single, &TSingleGame::ShowWanted, &window, &TForm1::ShowWanted);
    if (qEnvironmentVariableIsSet("MOZAIKA_STARTUP_REPORT"))
        ReportStartup(window);
    window.show();
    return app.exec();
} catch (const std::bad_alloc &) {
    TApplication::outOfMemory();
}
