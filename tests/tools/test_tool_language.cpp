// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool's language follows the locale as the game's does, in both its halves (the
// commands without Qt and those it hands on), from the game's own translation; --help and
// --version answer in it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the built mozaika-tool as a child process under chosen locale variables and compares its
// exit code and its words with fixed English and Russian texts. Two of the tests are tables whose
// rows go through run(), which starts the tool inside the shared temporary folder, so relative
// names in the arguments and in the expected messages refer to files there. initTestCase() must
// fill that folder first, since later rows read the puzzle, the bad sources and the collection it
// leaves. damagedTranslation() stands apart, with a folder, a copy of the tool and a process setup
// of its own.
class TestToolLanguage : public QObject {
    Q_OBJECT
    QTemporaryDir dir; // the Qt half's files, and its own runtime folder

    struct Said {
        // Exit code of the tool, or -1 when it did not start or finish in time; no row expects -1,
        // so such a run fails the comparison of codes.
        int code;
        QString text; // stdout and stderr together
    };
    // The tool run under LANG=lang (LANGUAGE=language over it when given), in `dir`.
    Said run(const QString &lang, const QStringList &args, const QString &language = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES outrank LANG, and LANGUAGE can outrank it for messages, so values
        // inherited from the machine running the tests would decide the language instead of the
        // row.
        for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), lang);
        if (!language.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), language);
        // Without one Qt's GUI says on stderr that it made its own.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        // One stream for both outputs lets a row expect help from stdout or an error from stderr
        // without saying which.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // MOZAIKA_BIN_DIR has to be set by whoever starts the test. Unset, the path becomes
        // "/mozaika-tool", and where no such program exists the run ends as -1.
        p.start(qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika-tool"), args);
        if (!p.waitForFinished(30000))
            return {-1, p.errorString()};
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
    // Writes a file under `dir`, first making the folders in its name: "good/cat.txt" creates
    // "good", while "bad.non" has the path "." and needs nothing new. False means that opening
    // failed or fewer bytes were taken than given.
    bool write(const QString &name, const QByteArray &bytes) {
        QDir(dir.path()).mkpath(QFileInfo(name).path());
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

  private slots:
    // Qt Test calls this once before the other tests, and a failure here stops them from running.
    // The two bad files are there to provoke errors, and c.mzc is the collection that the render
    // rows open.
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(write("good/cat.txt", "name: Кот\npalette:\n\n#.#\n.##\n"));
        QVERIFY(write("bad/a.txt", "nonsense\n"));
        QVERIFY(write("bad.non", "garbage\n"));
        QCOMPARE(run("C.UTF-8", {"build-collection", "good", "-o", "c.mzc"}).code, 0);
    }

    void speaksTheLocalesLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language"); // LANGUAGE, empty for none
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");    // the first line said
        QTest::addColumn<QString>("contains"); // and a piece of what is said
        // The same missing file is asked of one command from each half, so both have to give the
        // same sentence and exit code 2.
        const QStringList missing{"info", "/nonexistent/x.mzc"};
        const QStringList missingQt{"export-non", "/nonexistent/x.mzc", "0"};
        QTest::newRow("help, English") << "en_US.UTF-8"
                                       << "" << QStringList{"--help"} << 0 << "Usage:"
                                       << "--help | --version";
        QTest::newRow("help, Russian") << "ru_RU.UTF-8"
                                       << "" << QStringList{"-h"} << 0 << "Использование:"
                                       << "mozaika-tool check";
        QTest::newRow("version, English") << "en_GB.UTF-8"
                                          << "" << QStringList{"--version"} << 0
                                          << "mozaika-tool " MOZAIKA_VERSION << "GPL-3.0-or-later";
        // Under C the text stays Russian, the language of the source strings, so English appears
        // only when an English locale asks for it.
        QTest::newRow("version, C") << "C.UTF-8"
                                    << "" << QStringList{"-v"} << 0
                                    << "mozaika-tool " MOZAIKA_VERSION << "свободная программа";
        QTest::newRow("missing file, English")
            << "en_US.UTF-8"
            << "" << missing << 2 << "File \"/nonexistent/x.mzc\" not found."
            << "not found";
        QTest::newRow("missing file, Russian")
            << "ru_RU.UTF-8"
            << "" << missing << 2 << "Файл \"/nonexistent/x.mzc\" не найден."
            << "не найден";
        QTest::newRow("Qt half, English")
            << "en_US.UTF-8"
            << "" << missingQt << 2 << "File \"/nonexistent/x.mzc\" not found."
            << "not found";
        QTest::newRow("Qt half, the core's message")
            << "en_US.UTF-8"
            << "" << QStringList{"import-non", "/nonexistent/x.non", "-o", "x.mzc"} << 2
            << "File \"/nonexistent/x.non\" not found."
            << "not found";
        QTest::newRow("Qt half, unknown command")
            << "en_US.UTF-8"
            << "" << QStringList{"bogus"} << 2 << "Unknown command \"bogus\"."
            << "Usage:";
        // LANGUAGE is a list in order of preference: "en:ru" puts English first and wins over the
        // Russian LANG.
        QTest::newRow("LANGUAGE over LANG")
            << "ru_RU.UTF-8"
            << "en:ru" << missing << 2 << "File \"/nonexistent/x.mzc\" not found."
            << "not found";
        // With the plain C locale LANGUAGE is ignored, as gettext does, so "en" has no effect and
        // the Russian text remains.
        QTest::newRow("LANGUAGE not under C")
            << "C"
            << "en" << missing << 2 << "Файл \"/nonexistent/x.mzc\" не найден."
            << "не найден";
    }
    void speaksTheLocalesLanguage() {
        QFETCH(QString, lang);
        QFETCH(QString, language);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, first);
        QFETCH(QString, contains);
        const Said said = run(lang, args, language);
        QCOMPARE(said.code, code);
        // Section 0 to 0 is the text before the first newline. For the unknown command that is the
        // error itself, and the usage that follows is caught by the `contains` check below.
        QCOMPARE(said.text.section(QLatin1Char('\n'), 0, 0), first);
        QVERIFY2(said.text.contains(contains), qPrintable(said.text));
    }

    // The Qt half's own messages, errors and results, wrapped around the core's or alone, in
    // both its programs (mozaika-render with an application of its own for render): in English
    // under an English locale, the Russian unchanged otherwise.
    void qtHalfSpeaksTheLocalesLanguage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("import-non of a bad file")
            << QStringList{"import-non", "bad.non", "-o", "x.mzc"} << 2
            << "bad.non: no width or height (width, height). The collection was not written."
            << "bad.non: нет ширины или высоты (width, height). Коллекция не записана.";
        QTest::newRow("build-collection of a bad source")
            << QStringList{"build-collection", "bad", "-o", "x.mzc"} << 2
            << "bad/a.txt: line 1: \"key: value\" expected. The collection was not built."
            << "bad/a.txt: строка 1: ожидается \"ключ: значение\". Коллекция не собрана.";
        // The one row here that succeeds in writing x.mzc; the count of 1 comes from the single
        // puzzle in "good".
        QTest::newRow("build-collection's result")
            << QStringList{"build-collection", "good", "-o", "x.mzc"} << 0 << "x.mzc: puzzles: 1"
            << "x.mzc: 1 кроссвордов";
        QTest::newRow("generate with a bad grade")
            << QStringList{"generate", "--size", "10x10", "--grade", "hard", "-o", "x.mzc"} << 2
            << "Invalid grade: \"hard\"."
            << "Неверное значение сложности: \"hard\".";
        QTest::newRow("fix's result")
            << QStringList{"fix", "good/cat.txt"} << 0 << "good/cat.txt: lines solve it, no changes"
            << "good/cat.txt: линии решают, без изменений";
        QTest::newRow("grade, shared message")
            << QStringList{"grade", "-v", "good"} << 2 << "Unknown option -v of the grade command."
            << "Неизвестный параметр -v команды grade.";
        QTest::newRow("import-image, bad value")
            << QStringList{"import-image", "p.png", "-o", "x.mzc", "--colours", "40"} << 2
            << "The number of colours must be from 1 to 17."
            << "Число цветов должно быть от 1 до 17.";
        QTest::newRow("render, bad argument")
            << QStringList{"render", "c.mzc", "0", "--size", "90x90", "-o", "x.gif"} << 2
            << "The picture is written as BMP or PNG, and \"x.gif\" has another extension."
            << "Рисунок пишется в BMP или PNG, а у \"x.gif\" другое расширение.";
        QTest::newRow("render with a missing theme")
            << QStringList{"render",  "c.mzc",       "0",  "--size", "90x90",
                           "--theme", "no/skin.mzs", "-o", "x.png"}
            << 2 << "Theme file \"no/skin.mzs\" not found."
            << "Файл темы \"no/skin.mzs\" не найден.";
    }
    void qtHalfSpeaksTheLocalesLanguage() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // Each row runs twice, English first, with the same arguments and the same expected code;
        // only the text may differ.
        for (const auto &[lang, expected] :
             {std::pair{"en_US.UTF-8", english}, std::pair{"ru_RU.UTF-8", russian}}) {
            // The first run may have left x.mzc behind, as the successful build does, so it is
            // removed to start both languages from the same state.
            QFile::remove(dir.filePath("x.mzc"));
            const Said said = run(QString::fromLatin1(lang), args);
            QCOMPARE(said.code, code);
            // The whole output is compared, not just its first line, so a stray warning on stderr
            // fails the row too.
            QCOMPARE(said.text.trimmed(), expected);
        }
    }

    // A damaged translation beside a copy of the tool: each text is said, in English where the
    // file still gives it, else in Russian; nothing is cut or garbled.
    void damagedTranslation_data() {
        // Two more negative values are markers: -2 keeps the first half and -3 all but the last
        // byte.
        QTest::addColumn<int>("keep"); // bytes of the real file kept, -1 for garbage
        QTest::newRow("empty") << 0;
        QTest::newRow("magic only") << 16;
        QTest::newRow("cut in the middle") << -2;
        QTest::newRow("one byte short") << -3;
        QTest::newRow("garbage after the magic") << -1;
    }
    void damagedTranslation() {
        QFETCH(int, keep);
        const QString bin = qEnvironmentVariable("MOZAIKA_BIN_DIR");
        QFile real(bin + QStringLiteral("/translations/mozaika_en.qm"));
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray whole = real.readAll();
        // For a real file of 1000 bytes, 0 gives an empty file, 16 its first 16 bytes, -2 gives
        // 500 and -3 gives 999. The last branch, for -1, keeps the 16 byte start and adds 4096
        // filler bytes, 4112 in all, so the damage lies behind a genuine beginning.
        QByteArray bytes = keep >= 0    ? whole.left(keep)
                           : keep == -2 ? whole.left(whole.size() / 2)
                           : keep == -3 ? whole.left(whole.size() - 1)
                                        : whole.left(16) + QByteArray(4096, '\x69');
        // Hides the member of the same name: each row gets a fresh folder, and the shared one is
        // left alone.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("translations")));
        QFile qm(dir.path() + QStringLiteral("/translations/mozaika_en.qm"));
        QVERIFY(qm.open(QIODevice::WriteOnly) && qm.write(bytes) == bytes.size());
        // Closing flushes the buffered bytes, so the tool started below reads the full damaged
        // file.
        qm.close();
        const QString tool = dir.path() + QStringLiteral("/mozaika-tool");
        // The copy sits beside "translations" just as the real tool does in its own folder, which
        // leaves the installed translation untouched. QFile::copy carries the permissions over, so
        // the copy can be executed.
        QVERIFY(QFile::copy(bin + QStringLiteral("/mozaika-tool"), tool));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, {QStringLiteral("info"), QStringLiteral("/nonexistent/x.mzc")});
        QVERIFY(p.waitForFinished(30000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        const QString said = QString::fromUtf8(p.readAll()).trimmed();
        // Either language passes, because how much survives depends on the damage, but the output
        // must be one complete sentence and nothing else.
        QVERIFY2(said == QStringLiteral("File \"/nonexistent/x.mzc\" not found.") ||
                     said == QStringLiteral("Файл \"/nonexistent/x.mzc\" не найден."),
                 qPrintable(said));
    }
};

// Gives the test a QCoreApplication, enough for QProcess and its events, so the test program
// itself needs no display.
QTEST_GUILESS_MAIN(TestToolLanguage)
#include "test_tool_language.moc"
