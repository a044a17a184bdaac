// SPDX-License-Identifier: GPL-3.0-or-later
// Files given to the game: on the command line, by the desktop, and by a second start while
// the game runs. The real window with a temporary program folder and home; the second start
// is a real `mozaika` process.

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QLocalServer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "AllFun.h"
#include "CrossPole.h"
#include "FileFormats.h"
#include "Fselcr.h"
#include "IniFile.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "RecordFixture.h"
#include "SingleGame.h"
#include "Sound.h"
#include "Ulodfile.h"
#include "WindowFixture.h"
#include "main.h"

namespace {

QByteArray savedGame(const QString &name, uint32_t seconds) {
    TGameRecord g;
    std::memset(&g, 0, sizeof g);
    g.Cross = CrossRecord(name);
    g.Cells[2][2] = 1;
    g.Seconds = seconds;
    return GameRecordBytes(g);
}

// Three columns, two rows: the picture "101 / 011".
const QByteArray Cat = "title \"Кот\"\nby \"Мозаика\"\nwidth 3\nheight 2\n"
                       "rows\n1,1\n2\ncolumns\n1\n1\n2\ngoal \"101011\"\n";

// The same puzzle in XML, given by its picture alone, then `more` puzzles after it.
QByteArray CatXml(const QByteArray &more = {}) {
    return "<?xml version=\"1.0\"?>\n<puzzleset><puzzle><title>Кот</title>"
           "<solution><image>|X.X|\n|.XX|</image></solution></puzzle>" +
           more + "</puzzleset>\n";
}

} // namespace

class TestOpenFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> program, home, files;
    QStringList messages;  // "kind|text" of every box shown
    bool answer = true;    // to the questions
    int selectRow = -1;    // the selection dialog: this row, or cancelled
    QStringList selection; // the first names the selection dialogs listed
    QTimer selectPoll;

    QString file(const QString &name) const { return files->path() + '/' + name; }

    // The real program copied into a folder of its own with a one-puzzle collection: its own
    // program folder, so its single-game name is its own. Empty when the copy failed.
    static QString programCopy(const QTemporaryDir &dir) {
        const QString exe = dir.path() + QStringLiteral("/mozaika");
        if (!QFile::copy(qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika"),
                         exe) ||
            !WriteFile(dir.path() + QStringLiteral("/default.mzc"),
                       CollectionBytes({QStringLiteral("Крест")})))
            return {};
        return exe;
    }
    static QProcessEnvironment offscreen() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    void newGame(TForm1 &w, int row) {
        selectRow = row;
        w.GameNewExecute();
        selectRow = -1;
        QVERIFY(w.Game->Active());
        w.Game->HoldClock(true);
    }

  private slots:
    void init() {
        program = std::make_unique<QTemporaryDir>();
        home = std::make_unique<QTemporaryDir>();
        files = std::make_unique<QTemporaryDir>();
        QVERIFY(program->isValid() && home->isValid() && files->isValid());
        qputenv("HOME", QFile::encodeName(home->path()));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        SetProgramFolder(program->path());
        QVERIFY(WriteFile(program->path() + QStringLiteral("/default.mzc"),
                          CollectionBytes({QStringLiteral("Крест"), QStringLiteral("Второй")})));
        messages.clear();
        selection.clear();
        answer = true;
        selectRow = -1;
        MessageHook = [this](MsgKind kind, const QString &, const QString &text) {
            messages << QStringLiteral("%1|%2").arg(kind == MsgKind::Error  ? "error"
                                                    : kind == MsgKind::Info ? "info"
                                                                            : "question",
                                                    text);
            return answer;
        };
        MusicPlayerFactory = [] { return std::unique_ptr<TMusicPlayer>(new SilentPlayer); };
        connect(&selectPoll, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<TFSelectForm *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            selection << (d->ListBox1->count() ? d->ListBox1->item(0)->text() : QString());
            if (selectRow >= 0) {
                d->ListBox1->setCurrentRow(selectRow);
                d->Button1->click();
            } else {
                d->Button2->click();
            }
        });
        selectPoll.start(5);
    }

    void cleanup() {
        qunsetenv("XDG_RUNTIME_DIR");
        selectPoll.stop();
        selectPoll.disconnect();
        MessageHook = nullptr;
        MusicPlayerFactory = nullptr;
    }

    // Each kind given on the command line opens at the start, in place of the selection.
    void opensFromTheCommandLine_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // the game on the board afterwards
        QTest::newRow("saved game")
            << "game.mzs" << savedGame(QStringLiteral("Сохраненный"), 77) << "Сохраненный";
        QTest::newRow("saved game named as a theme's description")
            << "skin.mzs" << savedGame(QStringLiteral("Сохраненный"), 77) << "Сохраненный";
        QTest::newRow("collection")
            << "more.mzc"
            << CollectionBytes({QStringLiteral("Третий"), QStringLiteral("Четвертый")})
            << "Четвертый";
        QTest::newRow("puzzle") << "cat.non" << Cat << "Кот";
        QTest::newRow("XML puzzle") << "cat.xml" << CatXml() << "Кот";
        QTest::newRow("XML puzzles: the first")
            << "set.XML"
            << CatXml("<puzzle><title>Другой</title><solution><image>|X|</image></solution>"
                      "</puzzle>")
            << "Кот";
        QTest::newRow("untitled puzzle, upper-case suffix")
            << "Без названия.NON" << QByteArray(Cat).replace("title \"Кот\"\n", "")
            << "Без названия";
    }
    void opensFromTheCommandLine() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QVERIFY(WriteFile(file(name), bytes));
        const bool isCollection = name.endsWith(QLatin1String(".mzc"));
        selectRow = isCollection ? 1 : -1;
        auto w = StartedWindow(file(name));
        QVERIFY2(w->Game->Active(), qPrintable(messages.join('\n')));
        QCOMPARE(GameName(*w), expected);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        if (isCollection) {
            // The collection is the current one, kept for the next start, and was offered.
            QCOMPARE(selection, QStringList{QStringLiteral("Третий (5x5)")});
            QCOMPARE(CrossFile, file(name));
            QCOMPARE(CrossCount, 2);
            QCOMPARE(TIniFile(program->path() + QStringLiteral("/param.ini"))
                         .ReadString(QStringLiteral("Param"), QStringLiteral("FileOfCross"), {}),
                     QDir::toNativeSeparators(file(name)));
        } else {
            // The start-up's selection is not shown; the collection stays as it was.
            QVERIFY(selection.isEmpty());
            QCOMPARE(CrossFile, program->path() + QStringLiteral("/default.mzc"));
        }
        // The start-up's own first tick of the clock comes after the file.
        if (name.endsWith(QLatin1String(".mzs"))) {
            QCOMPARE(w->Game->Seconds(), 78u);
            QCOMPARE(w->GameRec.Cells[2][2], 1);
        }
        if (!isCollection && !name.endsWith(QLatin1String(".mzs"))) {
            // Played as it stands: the solver's picture, an empty board, a fresh clock.
            QCOMPARE(w->GameRec.Cross.Width, 3);
            QCOMPARE(w->GameRec.Cross.Height, 2);
            QCOMPARE(w->GameRec.Cross.Picture[0][0], 1);
            QCOMPARE(w->GameRec.Cross.Picture[1][0], 0);
            QCOMPARE(w->GameRec.Cross.Picture[1][1], 1);
            QCOMPARE(w->GameRec.Cells[0][0], 0);
            QCOMPARE(w->Game->Seconds(), 1u);
        }
    }

    // A file that cannot be opened is refused with a message; the game goes on untouched.
    void refusesWhatItCannotOpen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<QString>("reason");   // in the message
        QTest::newRow("missing") << "gone.mzs" << QByteArray() << "не найден";
        QTest::newRow("short saved game")
            << "short.mzs" << savedGame(QStringLiteral("Обрывок"), 1).left(20000) << "short.mzs";
        QTest::newRow("puzzle with two solutions")
            << "two.non" << QByteArray("width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n")
            << "больше одного решения";
        QTest::newRow("puzzle whose goal disagrees")
            << "goal.non" << QByteArray(Cat).replace("101011", "110011") << "не сходится";
        QTest::newRow("not a puzzle") << "junk.non" << QByteArray("\x01\x02 hello\n") << "junk.non";
        QTest::newRow("XML that is no puzzle")
            << "notes.xml" << QByteArray("<?xml version=\"1.0\"?>\n<notes/>\n") << "notes.xml";
        QTest::newRow("XML puzzle with two solutions")
            << "two.xml" << CatXml().replace("|X.X|\n|.XX|", "|X.|\n|.X|")
            << "больше одного решения";
        QTest::newRow("collection cut short")
            << "cut.mzc" << CollectionBytes({QStringLiteral("Обрывок")}).left(5000) << "cut.mzc";
        QTest::newRow("empty collection") << "empty.mzc" << QByteArray("") << "empty.mzc";
        QTest::newRow("another kind of file") << "notes.txt" << QByteArray("x") << ".non";
        QTest::newRow("a theme's description")
            << "skin.mzs" << QByteArray("[Info]\r\nName=x\r\n") << "тему";
    }
    void refusesWhatItCannotOpen() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        if (!bytes.isNull())
            QVERIFY(WriteFile(file(name), bytes));
        auto w = StartedWindow();
        newGame(*w, 1);
        w->Pole->repaint();
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier,
                          w->Pole->CellRect(0, 0).center());
        w->TakeGameRec();
        const QByteArray before = GameRecordBytes(w->GameRec);
        messages.clear();
        selection.clear();
        QVERIFY(!w->OpenGivenFile(file(name)));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QLatin1String("error|")), qPrintable(messages[0]));
        QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
        QVERIFY(w->Game->Active());
        w->TakeGameRec();
        QCOMPARE(GameRecordBytes(w->GameRec), before);
        QVERIFY(selection.isEmpty());
        QCOMPARE(CrossFile, program->path() + QStringLiteral("/default.mzc"));
        QCOMPARE(CrossCount, 2);
    }

    // A game in progress is asked about as "Новая.." asks; declined, it goes on as it was.
    void asksAboutTheGameInProgress_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("expected");
        const QByteArray game = savedGame(QStringLiteral("Сохраненный"), 5);
        QTest::newRow("saved game, yes") << "g.mzs" << game << true << "Сохраненный";
        QTest::newRow("saved game, no") << "g.mzs" << game << false << "Второй";
        QTest::newRow("puzzle, yes") << "cat.non" << Cat << true << "Кот";
        QTest::newRow("puzzle, no") << "cat.non" << Cat << false << "Второй";
        const QByteArray more = CollectionBytes({QStringLiteral("Третий")});
        QTest::newRow("collection, yes") << "m.mzc" << more << true << "Третий";
        QTest::newRow("collection, no") << "m.mzc" << more << false << "Второй";
    }
    void asksAboutTheGameInProgress() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, yes);
        QFETCH(QString, expected);
        QVERIFY(WriteFile(file(name), bytes));
        auto w = StartedWindow();
        newGame(*w, 1);
        messages.clear();
        answer = yes;
        selectRow = 0;
        w->OpenGivenFile(file(name));
        QCOMPARE(messages, QStringList{QStringLiteral("question|Закончить текущую игру?")});
        QVERIFY(w->Game->Active());
        QCOMPARE(GameName(*w), expected);
        // The game given up counts as lost, as with "Новая..".
        QCOMPARE(TIniFile(program->path() + QStringLiteral("/param.ini"))
                     .ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0),
                 yes ? 1 : 0);
    }

    // A file handed over while a dialog waits for the player is opened once it is closed.
    void handedOverFileWaitsForTheDialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow(".non") << "cat.non" << Cat;
        QTest::newRow("XML") << "cat.xml" << CatXml();
    }
    void handedOverFileWaitsForTheDialog() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QVERIFY(WriteFile(file(name), bytes));
        auto w = StartedWindow();
        selectPoll.stop();
        QTimer::singleShot(0, this, [&] { w->FileHandedOver(file(name)); });
        QTimer::singleShot(300, this, [&] {
            auto *d = qobject_cast<TFSelectForm *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QVERIFY(!w->Game->Active());
            d->Button2->click();
        });
        w->GameNewExecute();
        QTRY_VERIFY(w->Game->Active());
        QCOMPARE(GameName(*w), QStringLiteral("Кот"));
    }

    // "Загрузить игру..." offers every format the game opens, saved games first and chosen;
    // a puzzle chosen there is played as one given to the game. Saving offers saved games only.
    void openCommandOffersTheFormatsTheGameOpens() {
        QVERIFY(WriteFile(file(QStringLiteral("cat.xml")), CatXml()));
        auto w = StartedWindow();
        newGame(*w, 1);
        messages.clear();
        const TFileFormat &saved = *FormatOfKind(TFileKind::SavedGame);
        QStringList offered, chosen;
        const auto answerDialog = [&](const QString &pick) {
            QTimer::singleShot(0, this, [&, pick] {
                QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
                auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                offered = d->nameFilters();
                chosen = {d->selectedNameFilter(), d->defaultSuffix()};
                if (pick.isEmpty())
                    return d->reject();
                d->selectFile(pick);
                static_cast<QDialog *>(d)->accept();
            });
        };
        answerDialog(QString());
        w->GameSaveExecute();
        QCOMPARE(offered, QStringList{saved.Filter()});
        QCOMPARE(chosen, (QStringList{saved.Filter(), QStringLiteral("mzs")}));

        answerDialog(file(QStringLiteral("cat.xml")));
        w->GameLoadExecute();
        QStringList every, each;
        for (const TFileFormat *f : FormatsFor(GameOpens)) {
            every << f->Patterns();
            each << f->Filter();
        }
        QCOMPARE(offered,
                 QStringList{QStringLiteral("Все файлы игры (%1)").arg(every.join(' '))} + each);
        QVERIFY(each.contains(QStringLiteral("Кроссворды XML (*.xml)")));
        QCOMPARE(chosen.constFirst(), saved.Filter());
        QCOMPARE(messages, QStringList{QStringLiteral("question|Закончить текущую игру?")});
        QCOMPARE(GameName(*w), QStringLiteral("Кот"));
    }

    // A second `mozaika` started with a file gives it, as an absolute path, to the running
    // window and ends; the running window opens it.
    void secondStartHandsItsFileOver() {
        QVERIFY(WriteFile(file(QStringLiteral("game.mzs")),
                          savedGame(QStringLiteral("Сохраненный"), 9)));
        // The second game's own program folder: its name is that folder's and the user's.
        QTemporaryDir exeDir;
        const QString exe = programCopy(exeDir);
        QVERIFY(!exe.isEmpty());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home->path()));
        auto w = StartedWindow();
        newGame(*w, 0);
        // The question waits for the player in an event loop of its own, as a message box does:
        // the second start ends and its connection goes meanwhile.
        MessageHook = [this](MsgKind, const QString &, const QString &text) {
            messages << text;
            QEventLoop wait;
            QTimer::singleShot(300, &wait, &QEventLoop::quit);
            wait.exec();
            return true;
        };
        TSingleGame single(SingleGameName(unsigned(::getuid()), exeDir.path()));
        QVERIFY(single.Listening());
        connect(&single, &TSingleGame::FileGiven, w.get(), &TForm1::FileHandedOver);

        QProcess second;
        second.setProcessEnvironment(offscreen());
        // Given relative to its own working folder, as a file manager may.
        second.setWorkingDirectory(files->path());
        second.start(exe, {QStringLiteral("game.mzs")});
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(GameName(*w), QStringLiteral("Сохраненный"));
        QCOMPARE(messages, QStringList{QStringLiteral("Закончить текущую игру?")});
        QCOMPARE(w->Game->Seconds(), 9u);
        // It opened no window of its own: nothing of its files was written.
        QVERIFY(!QFileInfo::exists(exeDir.path() + QStringLiteral("/param.ini")));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // A second start of the real program without a file opens no second window, which would
    // write the same settings and quick save: it asks the running one forward and ends.
    void secondStartWithoutFileShowsTheRunningGame() {
        QTemporaryDir exeDir;
        const QString exe = programCopy(exeDir);
        QVERIFY(!exe.isEmpty());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home->path()));
        TSingleGame single(SingleGameName(unsigned(::getuid()), exeDir.path()));
        QVERIFY(single.Listening());
        int shown = 0;
        QStringList given;
        connect(&single, &TSingleGame::ShowWanted, this, [&] { ++shown; });
        connect(&single, &TSingleGame::FileGiven, this, [&](const QString &f) { given << f; });

        QProcess second;
        second.setProcessEnvironment(offscreen());
        second.start(exe, {});
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(shown, 1);
        QVERIFY(given.isEmpty());
        QVERIFY(!QFileInfo::exists(exeDir.path() + QStringLiteral("/param.ini")));
        QVERIFY(!QFileInfo::exists(exeDir.path() + QStringLiteral("/quick.mzs")));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Started first with a file, the real program opens it in place of the selection.
    void firstStartOpensItsFile() {
        QVERIFY(WriteFile(file(QStringLiteral("cat.non")), Cat));
        QTemporaryDir exeDir;
        const QString exe = programCopy(exeDir);
        QVERIFY(!exe.isEmpty());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home->path()));
        QProcess game;
        QProcessEnvironment env = offscreen();
        env.insert(QStringLiteral("MOZAIKA_STARTUP_REPORT"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home->path());
        game.setProcessEnvironment(env);
        game.start(exe, {file(QStringLiteral("cat.non"))});
        QVERIFY(game.waitForStarted());
        QByteArray report;
        QTRY_VERIFY_WITH_TIMEOUT((report += game.readAllStandardOutput()).contains("window: "),
                                 20000);
        QVERIFY2(report.contains("window: game"), report.constData());
        // It listens: a second start would find it.
        QTRY_VERIFY(QFileInfo::exists(SingleGameName(unsigned(::getuid()), exeDir.path())));
        game.terminate();
        QVERIFY(game.waitForFinished(20000));
        // Closed with the puzzle on the board: it is the quick save now.
        TGameRecord back;
        QCOMPARE(ReadGameRecord(back, exeDir.path() + QStringLiteral("/quick.mzs")), QString());
        QCOMPARE(RecordText(back.Cross.Name), QStringLiteral("Кот"));
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Each user and each set of files has a name of its own; the socket is the user's alone.
    void namesAreNotShared() {
        const QString a = SingleGameName(1000, QStringLiteral("/opt/mozaika"));
        QCOMPARE(SingleGameName(1000, QStringLiteral("/opt/mozaika/")), a);
        QVERIFY(SingleGameName(1001, QStringLiteral("/opt/mozaika")) != a);
        QVERIFY(SingleGameName(1000, QStringLiteral("/home/b/.local/share/mozaika")) != a);

        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home->path()));
        const QString mine = SingleGameName(1000, files->path());
        QVERIFY(mine.startsWith(home->path() + '/'));
        TSingleGame single(mine);
        QVERIFY(single.Listening());
        QStringList given;
        connect(&single, &TSingleGame::FileGiven, this, [&](const QString &f) { given << f; });
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(mine).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0077, 0u);
        // Another user's start does not reach this game; this user's does.
        QVERIFY(!HandOverFile(SingleGameName(1001, files->path()), file("x.mzs"), 500));
        QVERIFY(given.isEmpty());
        // The answer comes from the event loop of the running game, here a thread of its own.
        bool taken = false;
        QThread *t = QThread::create([&] { taken = HandOverFile(mine, file("x.mzs"), 5000); });
        t->start();
        QTRY_VERIFY(t->isFinished());
        delete t;
        QVERIFY(taken);
        QCOMPARE(given, QStringList{file("x.mzs")});
        // A second game under the same name does not take it over.
        TSingleGame other(mine);
        QVERIFY(!other.Listening());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // Two real games started on one folder of player's files, each with a runtime folder of
    // its own, so neither finds the other's name: the folder's lock lets one run; the other
    // says so and ends without writing anything. The one that runs removed the temporary
    // files a killed game left.
    void twoGamesOnOneFolder() {
        QTemporaryDir exeDir;
        const QString exe = programCopy(exeDir);
        QVERIFY(!exe.isEmpty());
        const QString left = exeDir.path() + QStringLiteral("/quick.mzs.tmpAb12Cd");
        QVERIFY(WriteFile(left, "half a game"));
        QTemporaryDir runA, runB;
        auto start = [&](QProcess &p, const QTemporaryDir &run) {
            QProcessEnvironment env = offscreen();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.path());
            env.insert(QStringLiteral("MOZAIKA_STARTUP_REPORT"), QStringLiteral("1"));
            p.setProcessEnvironment(env);
            p.start(exe, {});
            QVERIFY(p.waitForStarted());
        };
        QProcess a, b;
        start(a, runA);
        start(b, runB);
        // One of them starts its game; the other ends with its message.
        QByteArray outA, outB, errA, errB;
        QTRY_VERIFY_WITH_TIMEOUT(((outA += a.readAllStandardOutput()).contains("window: ") ||
                                  (outB += b.readAllStandardOutput()).contains("window: ")) &&
                                     ((errA += a.readAllStandardError()).contains("уже запущена") ||
                                      (errB += b.readAllStandardError()).contains("уже запущена")),
                                 30000);
        QProcess &running = outA.contains("window: ") ? a : b;
        QProcess &refused = &running == &a ? b : a;
        QVERIFY2(!(&running == &a ? errA : errB).contains("уже запущена"), "both refused");
        QVERIFY2(!(&running == &a ? outB : outA).contains("window: "), "both ran");
        refused.kill(); // its message box waits for the player
        QVERIFY(refused.waitForFinished(20000));
        QVERIFY(!QFileInfo::exists(left));
        running.terminate();
        QVERIFY(running.waitForFinished(20000));
        QCOMPARE(TIniFile(exeDir.path() + QStringLiteral("/param.ini"))
                     .ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0),
                 1);
    }
};

QTEST_MAIN(TestOpenFiles)
#include "test_openfiles.moc"
