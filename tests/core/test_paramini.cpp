// SPDX-License-Identifier: GPL-3.0-or-later
// "param.ini" through its typed unit: the names as stored, defaults, counters, and a file that
// cannot be read whole.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ParamIni.h"
#include "Paths.h"

class TestParamIni : public QObject {
    Q_OBJECT
    // A folder of its own for each case: a refusal to write back lasts the whole run.
    std::unique_ptr<QTemporaryDir> dir;

    QString file() const { return dir->filePath(QStringLiteral("param.ini")); }
    void put(const QByteArray &bytes) const {
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray stored() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        SetProgramFolder(dir->path());
    }

    void missingFileGivesTheDefaults() {
        const TParamRead r = ReadParamSettings();
        QCOMPARE(r.Error, QString());
        const TParamOptions &o = r.Settings.Options;
        QVERIFY(!o.ThemeSelected.has_value());
        QVERIFY(o.ThemeUse && o.AutoSave && o.AutoLoad && o.QuerySave && o.QueryLoad);
        QVERIFY(o.Sound && o.Music && !o.GridPopup);
        QVERIFY(o.Play == TPlayOptions());          // an older file without "Play"
        QVERIFY(o.Questions == TQuestionOptions()); // every question asked
        QVERIFY(r.Settings.FileOfCross.isEmpty() && r.Settings.PlayerName.isNull());
        const TStatistics s = ReadStatistics();
        QCOMPARE(s.Win + s.Lose + s.Use, 0);
        const THelpPlace h = ReadHelpPlace();
        QVERIFY(!h.Left && !h.Top && !h.Width && !h.Height);
        QVERIFY(!QFile::exists(file())); // reading writes nothing
    }

    // The file as the game has always written it, byte for byte.
    void writesTheStoredNames() {
        TParamOptions o;
        o.ThemeSelected = 2;
        o.ThemePath = QStringLiteral("\\Лес");
        o.ThemeUse = false;
        o.QueryLoad = false;
        o.Music = false;
        o.GridPopup = true;
        o.Play.Crosshair = false;
        o.Play.ErrorLines = true;
        o.Questions.SkipEndQuestion = true;
        o.Play.ColourSigns = true;
        QCOMPARE(WriteParamOptions(o), QString());
        QCOMPARE(WriteFileOfCross(QStringLiteral("C:\\Игры\\мои.mzc")), QString());
        QCOMPARE(WritePlayerName(QStringLiteral("Маша")), QString());
        QCOMPARE(CountStatistic(TStatistic::Use), QString());
        QCOMPARE(CountStatistic(TStatistic::Win), QString());
        QCOMPARE(CountStatistic(TStatistic::Win), QString());
        QCOMPARE(WriteHelpPlace(QRect(10, 20, 700, 500)), QString());
        QCOMPARE(stored(),
                 QByteArray("[Theme]\r\nSelected=2\r\nUse=0\r\nPath=\\\xcb\xe5\xf1\r\n\r\n"
                            "[SaveLoad]\r\nAutoSave=1\r\nAutoLoad=1\r\nQuerySave=1\r\n"
                            "QueryLoad=0\r\n\r\n[MCI]\r\nSound=1\r\nMusic=0\r\n\r\n"
                            "[Param]\r\nGridPopup=1\r\n"
                            "FileOfCross=C:\\\xc8\xe3\xf0\xfb\\\xec\xee\xe8.mzc\r\n"
                            "PlayerName=\xcc\xe0\xf8\xe0\r\n\r\n"
                            "[Play]\r\nCrosshair=0\r\nRunCounter=1\r\nPinnedClues=1\r\n"
                            "ColorNumbers=1\r\nWheelZoom=1\r\nAutoClues=0\r\nErrorLines=1\r\n"
                            "CheckCells=0\r\nPuzzleColor=1\r\nAutoCross=0\r\n"
                            "StraightDrag=0\r\nSkipMinuteQuestion=0\r\n"
                            "SkipEndQuestion=1\r\nColourSigns=1\r\n\r\n"
                            "[Statistic]\r\nUse=1\r\nWin=2\r\n\r\n"
                            "[Help]\r\nLeft=10\r\nTop=20\r\nWidth=700\r\nHeight=500\r\n"));
        const TParamRead r = ReadParamSettings();
        QCOMPARE(r.Settings.Options.ThemeSelected, std::optional<int>(2));
        QCOMPARE(r.Settings.Options.ThemePath, QStringLiteral("\\Лес"));
        QVERIFY(!r.Settings.Options.ThemeUse && !r.Settings.Options.QueryLoad);
        QVERIFY(!r.Settings.Options.Music && r.Settings.Options.GridPopup);
        TPlayOptions play;
        play.Crosshair = false;
        play.ErrorLines = true;
        play.ColourSigns = true;
        QVERIFY(r.Settings.Options.Play == play);
        QVERIFY(!r.Settings.Options.Questions.SkipMinuteQuestion);
        QVERIFY(r.Settings.Options.Questions.SkipEndQuestion);
        QCOMPARE(r.Settings.FileOfCross, QStringLiteral("C:\\Игры\\мои.mzc"));
        QCOMPARE(r.Settings.PlayerName, QStringLiteral("Маша"));
        const TStatistics s = ReadStatistics();
        QCOMPARE(s.Win, 2);
        QCOMPARE(s.Use, 1);
        QCOMPARE(ReadHelpPlace().Height, std::optional<int>(500));

        QVERIFY(!r.Settings.Options.HighContrast.has_value()); // the desktop decides
        o.HighContrast = false;
        QCOMPARE(WriteParamOptions(o), QString());
        QVERIFY(stored().contains("Path=\\\xcb\xe5\xf1\r\nHighContrast=0\r\n"));
        QCOMPARE(ReadParamSettings().Settings.Options.HighContrast, std::optional<bool>(false));

        QCOMPARE(ClearStatistics(), QString());
        QCOMPARE(ReadStatistics().Win, 0);
        QCOMPARE(ReadStatistics().Use, 1);
    }

    // Hand-edited values: names in any case, a value that is not a number, unknown keys kept.
    void foreignValues() {
        put("; mine\r\n[theme]\r\nselected=abc\r\nUSE=0\r\n[Statistic]\r\nWin=99999999999\r\n"
            "Lose=-3\r\n[Help]\r\nLeft=x\r\nTop=-40\r\n[Other]\r\nKey=1\r\n");
        const TParamRead r = ReadParamSettings();
        QVERIFY(!r.Settings.Options.ThemeSelected.has_value());
        QVERIFY(!r.Settings.Options.ThemeUse);
        QCOMPARE(ReadStatistics().Lose, -3);
        QCOMPARE(ReadHelpPlace().Left, std::nullopt);
        QCOMPARE(ReadHelpPlace().Top, std::optional<int>(-40));
        // A counter too long for the file's numbers stays at the largest one.
        QCOMPARE(CountStatistic(TStatistic::Win), QString());
        QCOMPARE(ReadStatistics().Win, INT32_MAX);
        QVERIFY(stored().startsWith("; mine\r\n[theme]\r\nselected=abc\r\n"));
        QVERIFY(stored().endsWith("[Other]\r\nKey=1\r\n"));
    }

    // A counter below zero or not a number counts from 0; one too long stays at the largest.
    void counterCountsFromZero_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("after");
        QTest::newRow("negative") << QByteArray("-3") << 1;
        QTest::newRow("very negative") << QByteArray("-99999999999") << 1;
        QTest::newRow("not a number") << QByteArray("abc") << 1;
        QTest::newRow("empty") << QByteArray("") << 1;
        QTest::newRow("zero") << QByteArray("0") << 1;
        QTest::newRow("positive") << QByteArray("41") << 42;
        QTest::newRow("too long") << QByteArray("99999999999") << INT32_MAX;
    }
    void counterCountsFromZero() {
        QFETCH(QByteArray, stored);
        QFETCH(int, after);
        put("[Statistic]\r\nWin=" + stored + "\r\nLose=" + stored + "\r\n");
        QCOMPARE(CountStatistic(TStatistic::Win), QString());
        QCOMPARE(ReadStatistics().Win, after);
        QCOMPARE(CountStatistic(TStatistic::Lose), QString());
        QCOMPARE(CountStatistic(TStatistic::Lose), QString());
        QCOMPARE(ReadStatistics().Lose, after == INT32_MAX ? INT32_MAX : after + 1);
    }

    // A settings file that cannot be read whole (here a pipe) is told once, never written.
    void unreadableFileIsToldOnceAndKept() {
        QVERIFY(::mkfifo(QFile::encodeName(file()).constData(), 0600) == 0);
        const TParamRead first = ReadParamSettings();
        QVERIFY2(first.Error.contains(QStringLiteral("param.ini")), qPrintable(first.Error));
        QVERIFY(first.Settings.Options.Sound && first.Settings.Options.AutoSave);
        QCOMPARE(ReadParamSettings().Error, QString());
        QVERIFY(!WriteParamOptions(TParamOptions()).isEmpty());
        QVERIFY(!WritePlayerName(QStringLiteral("Петя")).isEmpty());
        // The counters say nothing more: the player has heard it already.
        QCOMPARE(CountStatistic(TStatistic::Use), QString());
        QFileInfo fi(file());
        QVERIFY(fi.exists() && !fi.isFile());
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("param.ini")});
    }

    // A counter that meets the unreadable file first reports it, once.
    void counterReportsTheUnreadableFile() {
        QVERIFY(::mkfifo(QFile::encodeName(file()).constData(), 0600) == 0);
        QVERIFY(!CountStatistic(TStatistic::Use).isEmpty());
        QCOMPARE(CountStatistic(TStatistic::Lose), QString());
        QCOMPARE(ReadParamSettings().Error, QString());
    }
};

QTEST_GUILESS_MAIN(TestParamIni)
#include "test_paramini.moc"
