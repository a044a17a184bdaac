// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files of an installed game, which never writes its program folder: the real
// window, a temporary home, and the program folder left untouched.

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AllFun.h"
#include "CrossPole.h"
#include "Fselcr.h"
#include "IniFile.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "RecordFixture.h"
#include "Sound.h"
#include "UParam.h"
#include "UStopG.h"
#include "Ulodfile.h"
#include "WindowFixture.h"
#include "main.h"

namespace {

// Every file and folder under root with its bytes: what a run must leave as it was.
QMap<QString, QByteArray> snapshot(const QString &root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        files.insert(QDir(root).relativeFilePath(f),
                     QFileInfo(f).isDir() ? QByteArray("<folder>") : ReadAll(f));
    }
    return files;
}

void copyFolder(const QString &from, const QString &to) {
    QVERIFY(QDir().mkpath(to));
    for (const QString &f : QDir(from).entryList(QDir::Files))
        QVERIFY(QFile::copy(from + QLatin1Char('/') + f, to + QLatin1Char('/') + f));
}

} // namespace

class TestUserFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> program, home;
    QStringList messages; // "caption|text" of every box shown
    int testSerial = 0;

    QString programFile(const QString &name) const { return program->path() + '/' + name; }
    // Where the files go with a read-only program folder: Qt's data folder of "mozaika".
    QString userFile(const QString &name) const {
        return home->path() + QStringLiteral("/.local/share/mozaika/") + name;
    }
    TIniFile userIni() const { return TIniFile(userFile(QStringLiteral("param.ini"))); }

    // The program folder as an installed game has it: the bits say read-only, and the game
    // is told the folder is an installed one's, which it is not by its place.
    void makeProgramReadOnly() {
        qputenv("MOZAIKA_PROGRAM_FOLDER_READ_ONLY", "1");
        QVERIFY(::chmod(QFile::encodeName(program->path()).constData(), 0555) == 0);
    }

    // Runs `handler` on the next modal dialog of the kind, from inside its exec().
    template <class Dialog> void onModal(std::function<void(Dialog *)> handler) {
        OnModal<Dialog>(this, &testSerial, &messages, handler);
    }

    // The window after its start-up; a selection the start-up opens is cancelled.
    std::unique_ptr<TForm1> startWindow() {
        auto cancel = [this] {
            if (auto *d = qobject_cast<TFSelectForm *>(QApplication::activeModalWidget()))
                d->Button2->click();
        };
        auto w = std::make_unique<TForm1>();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, cancel);
        poll.start(5);
        w->show();
        [&] { QTRY_VERIFY(w->Activated()); }();
        return w;
    }

    void newGame(TForm1 &w, int row) {
        onModal<TFSelectForm>([row](TFSelectForm *d) {
            d->ListBox1->setCurrentRow(row);
            d->Button1->click();
        });
        w.GameNewExecute();
        QVERIFY2(w.Game->Active(), qPrintable(messages.join('\n')));
        w.Game->HoldClock(true);
        w.Pole->repaint();
    }

    void click(TForm1 &w, int column, int row) {
        w.Pole->repaint();
        QTest::mouseClick(w.Pole, Qt::LeftButton, Qt::NoModifier,
                          w.Pole->CellRect(column, row).center());
    }

  private slots:
    void init() {
        program = std::make_unique<QTemporaryDir>();
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(program->isValid() && home->isValid());
        qputenv("HOME", QFile::encodeName(home->path()));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("MOZAIKA_PROGRAM_FOLDER_READ_ONLY");
        SetProgramFolder(program->path());
        QFile f(programFile(QStringLiteral("default.mzc")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const QString &name : {QStringLiteral("Крест"), QStringLiteral("Второй")}) {
            const TCrossRecord r = CrossRecord(name);
            f.write(reinterpret_cast<const char *>(&r), sizeof r);
        }
        f.close();
        messages.clear();
        MessageHook = [this](MsgKind, const QString &caption, const QString &text) {
            messages << caption + QLatin1Char('|') + text;
            return true;
        };
        MusicPlayerFactory = [] { return std::unique_ptr<TMusicPlayer>(new SilentPlayer); };
    }

    void cleanup() {
        ++testSerial;
        MessageHook = nullptr;
        MusicPlayerFactory = nullptr;
        TFParam::BrowseFolderHook = nullptr;
        qunsetenv("MOZAIKA_PROGRAM_FOLDER_READ_ONLY");
        ::chmod(QFile::encodeName(program->path()).constData(), 0755);
        ToolPicture = QImage();
    }

    // Where the data lies beside the program file tells an installed program from a build
    // folder or a portable copy, whatever the folders' permissions say.
    void layout_data() {
        QTest::addColumn<QString>("collection"); // where default.mzc lies, from the prefix
        QTest::addColumn<QString>("folder");     // the data folder found for prefix/bin
        QTest::addColumn<bool>("installed");
        QTest::newRow("portable copy") << "bin"
                                       << "bin" << false;
        QTest::newRow("installed prefix") << "share/mozaika"
                                          << "share/mozaika" << true;
        QTest::newRow("both: its own folder first") << "bin share/mozaika"
                                                    << "bin" << false;
        QTest::newRow("no data anywhere") << ""
                                          << "bin" << false;
    }
    void layout() {
        QFETCH(QString, collection);
        QFETCH(QString, folder);
        QFETCH(bool, installed);
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkdir(QStringLiteral("bin")));
        for (const QString &at : collection.split(' ', Qt::SkipEmptyParts)) {
            QVERIFY(QDir(prefix.path()).mkpath(at));
            QVERIFY(WriteFile(prefix.path() + '/' + at + QStringLiteral("/default.mzc"), "x"));
        }
        const ProgramLayout found = ProgramLayoutOf(prefix.path() + QStringLiteral("/bin"));
        QCOMPARE(found.Folder, prefix.path() + '/' + folder);
        QCOMPARE(found.Installed, installed);
    }

    void playerFilesFolder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("beside");
        QTest::newRow("a folder of the player's") << "plain" << true;
        QTest::newRow("told it is installed") << "override" << false;
        // Not decided by what the program could write: nothing is tried there.
        QTest::newRow("read-only bits") << "bits" << true;
    }
    void playerFilesFolder() {
        QFETCH(QString, kind);
        QFETCH(bool, beside);
        QTemporaryDir dir;
        const QString folder = dir.path();
        if (kind == "override")
            qputenv("MOZAIKA_PROGRAM_FOLDER_READ_ONLY", "1");
        if (kind == "bits")
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        SetProgramFolder(folder);
        QCOMPARE(ProgramFolderWritable(), beside);
        const QString expected = beside ? folder : home->path() + "/.local/share/mozaika";
        QCOMPARE(QFileInfo(ProgramPath(QStringLiteral("\\param.ini"))).path(), expected);
        QCOMPARE(QFileInfo(ProgramPath(QStringLiteral("\\lider.dat"))).path(), expected);
        // The program's own data stays in its folder either way.
        QCOMPARE(QFileInfo(ProgramPath(QStringLiteral("\\WAV\\0.wav"))).path(), folder + "/WAV");
        QCOMPARE(QFileInfo(ProgramPath(QStringLiteral("\\default.mzc"))).path(), folder);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // A build folder or a portable copy keeps everything beside the program, as it always did.
    void writableFolderKeepsTheFilesBesideTheProgram() {
        QVERIFY(WriteFile(programFile(QStringLiteral("lider.dat")),
                          Cp1251(QStringLiteral("Старый\bИгрок\b00:01:00\r\n"))));
        auto w = startWindow();
        QCOMPARE(QuickFile, programFile(QStringLiteral("quick.mzs")));
        QCOMPARE(LeadersFileName, programFile(QStringLiteral("lider.dat")));
        newGame(*w, 0);
        click(*w, 1, 1);
        w->close();
        QCOMPARE(ReadAll(programFile(QStringLiteral("quick.mzs"))).size(), 25300);
        QCOMPARE(TIniFile(programFile(QStringLiteral("param.ini")))
                     .ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0),
                 1);
        QVERIFY(!QFileInfo::exists(home->path() + QStringLiteral("/.local/share/mozaika")));
        QVERIFY(messages.isEmpty());
    }

    // A saved game, a result and a setting made in one run are there in the next, all in the
    // user's folder, which the first start made from the program folder's copies.
    void gameResultAndSettingsSurviveARestart() {
        const QByteArray oldLeaders = Cp1251(QStringLiteral("Старый\bИгрок\b00:01:00\r\n"));
        QVERIFY(WriteFile(programFile(QStringLiteral("lider.dat")), oldLeaders));
        QVERIFY(WriteFile(programFile(QStringLiteral("param.ini")),
                          Cp1251(QStringLiteral("[Param]\r\nPlayerName=Петя\r\n"
                                                "[Statistic]\r\nUse=7\r\n"))));
        makeProgramReadOnly();
        const auto before = snapshot(program->path());

        auto w = startWindow();
        QCOMPARE(QuickFile, userFile(QStringLiteral("quick.mzs")));
        QCOMPARE(LeadersFileName, userFile(QStringLiteral("lider.dat")));
        QCOMPARE(ReadAll(userFile(QStringLiteral("lider.dat"))), oldLeaders);
        // The copied settings are read and counted on.
        QCOMPARE(userIni().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0), 8);
        QVERIFY(QFileInfo(userFile(QStringLiteral("skins"))).isDir());

        // A result.
        newGame(*w, 0);
        QString offered;
        onModal<TFStopGame>([&](TFStopGame *d) {
            offered = d->Edit1->text();
            QTest::keyClick(d->Edit1, Qt::Key_Return);
        });
        for (int i = 1; i <= 5; ++i) {
            click(*w, 3, i);
            if (i != 3)
                click(*w, i, 3);
        }
        QVERIFY(!w->Game->Active());
        QCOMPARE(offered, QStringLiteral("Петя"));
        const QByteArray leaders = oldLeaders + Cp1251(QStringLiteral("Крест\bПетя\b00:00:00\r\n"));
        QCOMPARE(ReadAll(userFile(QStringLiteral("lider.dat"))), leaders);

        // A setting.
        onModal<TFParam>([](TFParam *d) {
            d->CheckBox6->setChecked(false); // sounds off
            d->Button1->click();
        });
        w->ViewParam->trigger();
        QVERIFY(!SoundOn);

        // A game in progress, saved at exit.
        newGame(*w, 1);
        click(*w, 2, 4);
        uint8_t cells[100][100];
        std::memcpy(cells, w->Pole->Model().Cells(), sizeof cells);
        QCOMPARE(int(cells[1][3]), 1);
        w->GameExit->trigger();
        QVERIFY(!w->isVisible());
        w.reset();
        QCOMPARE(ReadAll(userFile(QStringLiteral("quick.mzs"))).size(), 25300);

        SoundOn = true;
        auto again = startWindow();
        QVERIFY(again->Game->Active());
        QCOMPARE(RecordText(again->Pole->Model().Name()), QStringLiteral("Второй"));
        QCOMPARE(std::memcmp(again->Pole->Model().Cells(), cells, sizeof cells), 0);
        QVERIFY(!SoundOn);
        QCOMPARE(ReadAll(LeadersFileName), leaders);
        const TIniFile ini = userIni();
        QCOMPARE(ini.ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0), 9);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Win"), 0), 1);
        QCOMPARE(ini.ReadString(QStringLiteral("Param"), QStringLiteral("PlayerName"), {}),
                 QStringLiteral("Петя"));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
        again->StopGame();
        again.reset();
        QCOMPARE(snapshot(program->path()), before);
    }

    // Only the first start copies: a file the player's games removed does not come back.
    void copiedOnlyAtTheFirstStart() {
        QVERIFY(WriteFile(programFile(QStringLiteral("lider.dat")),
                          Cp1251(QStringLiteral("Старый\bИгрок\b00:01:00\r\n"))));
        makeProgramReadOnly();
        startWindow().reset();
        QVERIFY(QFileInfo::exists(userFile(QStringLiteral("lider.dat"))));
        QVERIFY(QFile::remove(userFile(QStringLiteral("lider.dat"))));
        startWindow().reset();
        QVERIFY(!QFileInfo::exists(userFile(QStringLiteral("lider.dat"))));
        QCOMPARE(userIni().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0), 2);
    }

    // A user folder that cannot be made: the player is told, the program folder is untouched.
    void userFolderThatCannotBeMade() {
        QVERIFY(QDir().mkpath(home->path() + QStringLiteral("/.local")));
        QVERIFY(WriteFile(home->path() + QStringLiteral("/.local/share"), "not a folder"));
        makeProgramReadOnly();
        const auto before = snapshot(program->path());
        auto w = startWindow();
        QVERIFY(!messages.isEmpty());
        QVERIFY2(messages.constFirst().contains(QStringLiteral("param.ini")),
                 qPrintable(messages.constFirst()));
        newGame(*w, 0);
        w.reset();
        QCOMPARE(snapshot(program->path()), before);
    }

    // Themes of the program and of the player are both found; "Добавить..." opens the
    // player's themes folder and takes a theme from either.
    void themesFromBothFolders() {
        const QString wood =
            qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/skins/wood");
        if (!QFileInfo::exists(wood + QStringLiteral("/skin.mzs")))
            QSKIP("the shipped themes are not built");
        copyFolder(wood, programFile(QStringLiteral("skins/wood")));
        QCOMPARE(
            WriteThemeList(programFile(QStringLiteral("theme.lst")), {QStringLiteral("Дерево")}),
            QString());
        QCOMPARE(WriteThemeList(programFile(QStringLiteral("Ptheme.lst")),
                                {QStringLiteral("\\wood\\skin.mzs")}),
                 QString());
        makeProgramReadOnly();
        const auto before = snapshot(program->path());
        auto w = startWindow();
        copyFolder(wood, userFile(QStringLiteral("skins/mine")));

        QStringList starts;
        int browse = 0;
        const QString outside = home->path();
        TFParam::BrowseFolderHook = [&](const QString &start) {
            starts << start;
            switch (browse++) {
            case 0:
                return outside; // refused: not in a themes folder
            case 1:
                return userFile(QStringLiteral("skins/mine"));
            default:
                return QString();
            }
        };
        int count = 0, chosen = -1;
        onModal<TFParam>([&](TFParam *d) {
            d->CheckBox1->setChecked(true); // use a theme
            d->Button4->click();
            count = d->ComboBox1->count();
            chosen = d->ComboBox1->currentIndex();
            d->Button1->click();
        });
        w->ViewParam->trigger();
        QCOMPARE(count, 2);
        QCOMPARE(chosen, 1);
        QCOMPARE(starts.value(0), userFile(QStringLiteral("skins")));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QDir::toNativeSeparators(userFile(QStringLiteral("skins")))),
                 qPrintable(messages[0]));
        QVERIFY(w->Pole->SkinLoaded());
        QVERIFY(w->Pole->FileNameSkin().startsWith(userFile(QStringLiteral("skins/mine"))));
        QCOMPARE(userIni().ReadString(QStringLiteral("Theme"), QStringLiteral("Path"), {}),
                 QStringLiteral("\\mine\\skin.mzs"));
        QStringList paths;
        QCOMPARE(ReadThemeList(userFile(QStringLiteral("Ptheme.lst")), paths), QString());
        QCOMPARE(paths, (QStringList{QStringLiteral("\\wood\\skin.mzs"),
                                     QStringLiteral("\\mine\\skin.mzs")}));

        // The program's theme, chosen in the dialog, comes from the program folder.
        onModal<TFParam>([](TFParam *d) {
            d->ComboBox1->setCurrentIndex(0);
            d->Button1->click();
        });
        w->ViewParam->trigger();
        QVERIFY(w->Pole->SkinLoaded());
        QVERIFY(w->Pole->FileNameSkin().startsWith(programFile(QStringLiteral("skins/wood"))));
        w.reset();
        // And the player's theme again after a restart.
        QVERIFY(WriteFile(userFile(QStringLiteral("param.ini")),
                          "[Theme]\r\nSelected=1\r\nPath=\\mine\\skin.mzs\r\n"));
        auto again = startWindow();
        QVERIFY(again->Pole->SkinLoaded());
        QVERIFY(again->Pole->FileNameSkin().startsWith(userFile(QStringLiteral("skins/mine"))));
        again.reset();
        QCOMPARE(snapshot(program->path()), before);
    }

    void fileDialogsStart_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("documents");
        QTest::addColumn<QString>("expected");
        QTest::newRow("writable program folder") << false << true << "program";
        QTest::newRow("read-only, with documents") << true << true << "documents";
        QTest::newRow("read-only, no documents folder") << true << false << "home";
    }
    void fileDialogsStart() {
        QFETCH(bool, readOnly);
        QFETCH(bool, documents);
        QFETCH(QString, expected);
        if (documents)
            QVERIFY(QDir(home->path()).mkdir(QStringLiteral("Documents")));
        if (readOnly)
            makeProgramReadOnly();
        const QString want = expected == "program"     ? program->path()
                             : expected == "documents" ? home->path() + "/Documents"
                                                       : home->path();
        auto w = startWindow();
        newGame(*w, 0);
        QStringList seen;
        const auto look = [&](QFileDialog *d) {
            seen << d->objectName() + QLatin1Char(' ') + d->directory().absolutePath();
            d->reject();
        };
        onModal<QFileDialog>(look);
        w->GameSaveExecute();
        onModal<QFileDialog>(look);
        w->GameLoadExecute();
        onModal<QFileDialog>(look);
        w->RedoSaveFileExecute();
        QCOMPARE(seen, (QStringList{QStringLiteral("SaveDialog1 ") + want,
                                    QStringLiteral("OpenDialog1 ") + want,
                                    QStringLiteral("SavePictureDialog1 ") + want}));
        w->StopGame();
    }
};

QTEST_MAIN(TestUserFiles)
#include "test_userfiles.moc"
