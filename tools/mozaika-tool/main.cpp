// SPDX-License-Identifier: GPL-3.0-or-later
// mozaika-tool's Qt half: mozaika-convert runs the commands that need Qt Core (conversions,
// imports, the collection build, generate), mozaika-render those that need the GUI (render,
// import-image). mozaika-tool (Start.cpp) starts them in its own place, with its arguments.

#include <cstdio>
#include <memory>
#include <new>

#include <QCoreApplication>
#include <QTranslator>

#include "CollectionRead.h"
#include "Parallel.h"
#include "Tool.h"
#include "ToolTexts.h"

namespace {
// The messages several commands share.
struct ToolMain {
    Q_DECLARE_TR_FUNCTIONS(ToolMain)
};
} // namespace

QString NeedsValue(const QString &option) {
    return QString::fromUtf8(Said(ToolTexts::NeedsValue)).arg(option);
}

QString UnknownOption(const QString &option, const QString &cmd) {
    return ToolMain::tr("Неизвестный параметр %1 команды %2.").arg(option, cmd);
}

QString NeedsOutput(const QString &cmd) {
    return ToolMain::tr("Команде %1 нужен выходной файл: -o OUT.mzc.").arg(cmd);
}

QString NeedsSize(const QString &cmd) {
    return ToolMain::tr("Команде %1 нужен размер: --size ШИРИНАxВЫСОТА.").arg(cmd);
}

bool LoadEnglish(QTranslator &english) {
    return ToolSpeaksEnglish() && english.load(QString::fromStdString(EnglishTranslationFile()));
}

void Out(const QString &line) {
    OutLine(line.toStdString());
}

void Err(const QString &line) {
    ErrLine(line.toStdString());
}

std::vector<TCrossRecord> LoadCollection(const QString &fileName) {
    return LoadCollectionFile(fileName.toStdString());
}

TCrossRecord LoadRecord(const QString &fileName, const QString &indexText, int &index) {
    return LoadRecordFile(fileName.toStdString(), indexText.toStdString(), index);
}

int ParseNumber(const QString &text, const QString &what) {
    return ParseNumberText(text.toStdString(), what.toStdString());
}

int ParseIndex(const QString &text, size_t count) {
    return ParseIndexText(text.toStdString(), count);
}

int TakeJobs(QStringList &args) {
    int jobs = DefaultJobs();
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] != QLatin1String("--jobs")) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size())
            throw ToolError(NeedsValue(args[i]));
        jobs = ParseJobsText(args[i + 1].toStdString());
        args.remove(i, 2);
    }
    return jobs;
}

QString KindOf(const TCrossRecord &rec) {
    return QString::fromStdString(KindText(rec));
}

QString VerdictText(TSolveVerdict v) {
    return QString::fromUtf8(VerdictName(v));
}

static int Run(int argc, char **argv) {
    // Headless by default: the command never needs a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        std::fputs(Said(ToolTexts::Usage), args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString cmd = args.takeFirst();
    // The core's messages in English need the game's translation, which Qt installs only with
    // an application object; Russian runs go without one (render makes its own, and installs
    // the translation there).
    std::unique_ptr<QCoreApplication> app;
    QTranslator english;
    if (cmd != QLatin1String("render") && LoadEnglish(english)) {
        app = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::installTranslator(&english);
    }
    try {
        if (cmd == QLatin1String("info") || cmd == QLatin1String("check")) {
            std::vector<std::string> plain;
            for (const QString &a : args)
                plain.push_back(a.toStdString());
            return cmd == QLatin1String("info") ? RunInfo(plain) : RunCheck(plain);
        }
#ifdef MOZAIKA_RENDER_HELPER
        // Only render and import-image need the GUI; render makes its own application.
        if (cmd == QLatin1String("render"))
            return CmdRender(argc, argv, args);
        if (cmd == QLatin1String("import-image"))
            return CmdImportImage(args);
#else
        if (cmd == QLatin1String("render") || cmd == QLatin1String("import-image"))
            return RunHelper("mozaika-render", argv);
#endif
        // The other commands need no application object: Qt Core's files, strings and
        // encoders work without one, and making it (locale set-up, event dispatcher) is most
        // of what a command spends beyond loading the libraries.
        if (cmd == QLatin1String("export-non"))
            return CmdExportNon(args);
        if (cmd == QLatin1String("import-non"))
            return CmdImportNon(args);
        if (cmd == QLatin1String("build-collection"))
            return CmdBuildCollection(args);
        if (cmd == QLatin1String("grade"))
            return CmdGrade(args);
        if (cmd == QLatin1String("fix"))
            return CmdFix(args);
        if (cmd == QLatin1String("generate"))
            return CmdGenerate(args);
        if (cmd == QLatin1String("export-xml"))
            return CmdExportXml(args);
        if (cmd == QLatin1String("import-xml"))
            return CmdImportXml(args);
        throw ToolError(QString::fromUtf8(Said(ToolTexts::UnknownCommand))
                            .arg(cmd, QString::fromUtf8(Said(ToolTexts::Usage))));
    } catch (const ToolFailure &e) {
        Err(QString::fromStdString(e.what()));
        return 2;
    } catch (const std::bad_alloc &) {
        Err(QString::fromUtf8(Said(ToolTexts::NoMemoryFor)).arg(cmd));
        return 2;
    } catch (const std::exception &e) {
        Err(QString::fromUtf8(Said(ToolTexts::Failed)).arg(QString::fromStdString(e.what())));
        return 2;
    }
}

int main(int argc, char **argv) {
    return FinishOutput(Run(argc, argv));
}
