// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool's language follows the locale as the game's does, in both its halves (the
// commands without Qt and those it hands on), from the game's own translation; --help and
// --version answer in it.

#include <QProcess>
#include <QtTest>

class TestToolLanguage : public QObject {
    Q_OBJECT
  private slots:
    void speaksTheLocalesLanguage_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("language"); // LANGUAGE, empty for none
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("first");    // the first line said
        QTest::addColumn<QString>("contains"); // and a piece of what is said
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
        QTest::newRow("LANGUAGE over LANG")
            << "ru_RU.UTF-8"
            << "en:ru" << missing << 2 << "File \"/nonexistent/x.mzc\" not found."
            << "not found";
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
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("LANG"), lang);
        if (!language.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), language);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika-tool"), args);
        QVERIFY(p.waitForFinished(30000));
        const QString said = QString::fromUtf8(p.readAll());
        QCOMPARE(p.exitCode(), code);
        QCOMPARE(said.section(QLatin1Char('\n'), 0, 0), first);
        QVERIFY2(said.contains(contains), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestToolLanguage)
#include "test_tool_language.moc"
