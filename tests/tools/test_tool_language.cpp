// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool's language follows the locale as the game's does, in both its halves (the
// commands without Qt and those it hands on), from the game's own translation; --help and
// --version answer in it.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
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

    // A damaged translation beside a copy of the tool: each text is said, in English where the
    // file still gives it, else in Russian; nothing is cut or garbled.
    void damagedTranslation_data() {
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
        QByteArray bytes = keep >= 0    ? whole.left(keep)
                           : keep == -2 ? whole.left(whole.size() / 2)
                           : keep == -3 ? whole.left(whole.size() - 1)
                                        : whole.left(16) + QByteArray(4096, '\x69');
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("translations")));
        QFile qm(dir.path() + QStringLiteral("/translations/mozaika_en.qm"));
        QVERIFY(qm.open(QIODevice::WriteOnly) && qm.write(bytes) == bytes.size());
        qm.close();
        const QString tool = dir.path() + QStringLiteral("/mozaika-tool");
        QVERIFY(QFile::copy(bin + QStringLiteral("/mozaika-tool"), tool));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, {QStringLiteral("info"), QStringLiteral("/nonexistent/x.mzc")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        const QString said = QString::fromUtf8(p.readAll()).trimmed();
        QVERIFY2(said == QStringLiteral("File \"/nonexistent/x.mzc\" not found.") ||
                     said == QStringLiteral("Файл \"/nonexistent/x.mzc\" не найден."),
                 qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestToolLanguage)
#include "test_tool_language.moc"
