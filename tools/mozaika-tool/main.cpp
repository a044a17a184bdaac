// mozaika-tool: reads, checks, converts and renders puzzle collections without a display.

#include <cstdio>
#include <filesystem>
#include <new>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "Tool.h"

static const char Usage[] =
    "Использование:\n"
    "  mozaika-tool info FILE.mzc\n"
    "  mozaika-tool check FILE.mzc [INDEX]\n"
    "  mozaika-tool export-non FILE.mzc INDEX\n"
    "  mozaika-tool import-non FILE.non... -o OUT.mzc [--level N]\n"
    "  mozaika-tool export-xml FILE.mzc [INDEX]\n"
    "  mozaika-tool import-xml FILE.xml... -o OUT.mzc [--level N]\n"
    "  mozaika-tool build-collection SRC_DIR|FILE.txt... -o OUT.mzc\n"
    "  mozaika-tool grade SRC_DIR|FILE.txt...\n"
    "  mozaika-tool fix SRC_DIR|FILE.txt... [--max-changes N]\n"
    "  mozaika-tool generate --size WxH [--colours N] [--grade G] [--seed S] -o OUT.mzc "
    "[--count K]\n"
    "  mozaika-tool import-image PICTURE -o OUT.mzc --size WxH [--colours N] [--threshold T] "
    "[--stretch] [--name NAME]\n"
    "  mozaika-tool render FILE.mzc INDEX --size WxH [--game SAVED.mzs] [--theme PATH/skin.mzs] "
    "-o OUT.bmp|OUT.png\n";

void Out(const QString &line) {
    const QByteArray b = (line + u'\n').toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout); // a long check shows its progress line by line
}

void Err(const QString &line) {
    const QByteArray b = (line + u'\n').toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

// A collection is an ordinary file: a device or a pipe may never end.
static QFileInfo CollectionFile(const QString &fileName) {
    QFileInfo fi(fileName);
    if (!fi.exists())
        throw ToolError(QStringLiteral("Файл \"%1\" не найден.").arg(fileName));
    if (fi.isDir())
        throw ToolError(QStringLiteral("\"%1\" - папка, а не файл коллекции.").arg(fileName));
    if (!fi.isFile())
        throw ToolError(QStringLiteral("\"%1\" - не обычный файл.").arg(fileName));
    return fi;
}

static void WarnTrailingPiece(const QFileInfo &fi, const QString &fileName) {
    if (fi.size() % qint64(sizeof(TCrossRecord)) != 0)
        Err(QStringLiteral("%1: в конце файла неполная запись (%2 байт), она пропущена")
                .arg(fileName, QString::number(fi.size() % qint64(sizeof(TCrossRecord)))));
}

std::vector<TCrossRecord> LoadCollection(const QString &fileName) {
    const QFileInfo fi = CollectionFile(fileName);
    std::vector<TCrossRecord> recs;
    LoadResult r = ReadCollection(fileName, recs);
    if (!r.error.isEmpty())
        throw ToolError(r.error);
    WarnTrailingPiece(fi, fileName);
    if (r.skipped > 0)
        Err(QStringLiteral("%1: пропущено записей с ошибками: %2")
                .arg(fileName, QString::number(r.skipped)));
    return recs;
}

TCrossRecord LoadRecord(const QString &fileName, const QString &indexText, int &index) {
    const QFileInfo fi = CollectionFile(fileName);
    index = ParseNumber(indexText, QStringLiteral("номера"));
    // The records up to this one through the same reader: when none of them is left out, the
    // record's number is its place in the file, and the rest of the file is not needed.
    QFile f(fileName);
    if (index < MaxCollectionRecords && f.open(QIODevice::ReadOnly)) {
        QByteArray head = f.read(qint64(index + 1) * qint64(sizeof(TCrossRecord)));
        f.close();
        QBuffer buf(&head);
        buf.open(QIODevice::ReadOnly);
        std::vector<TCrossRecord> recs;
        const LoadResult r = ReadCollection(buf, fileName, recs);
        if (r.error.isEmpty() && r.skipped == 0 && recs.size() == size_t(index) + 1) {
            WarnTrailingPiece(fi, fileName);
            return recs.back();
        }
    }
    // Records left out, an index past the end, a read error: the whole file, as every
    // command reads it, with its messages.
    const auto recs = LoadCollection(fileName);
    index = ParseIndex(indexText, recs.size());
    return recs[size_t(index)];
}

int ParseNumber(const QString &text, const QString &what) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || text.startsWith(u'+') || text.trimmed() != text)
        throw ToolError(QStringLiteral("Неверное значение %1: \"%2\".").arg(what, text));
    return v;
}

int ParseIndex(const QString &text, size_t count) {
    const int i = ParseNumber(text, QStringLiteral("номера"));
    if (size_t(i) >= count)
        throw ToolError(QStringLiteral("Номер %1 вне коллекции (записей: %2).").arg(i).arg(count));
    return i;
}

#ifndef MOZAIKA_RENDER_HELPER
#ifdef Q_OS_UNIX
#include <unistd.h>
#else
#include <QProcess>
#endif

// render and import-image run in mozaika-render beside this program, so that the other
// commands load no GUI.
static int RunRenderHelper(int argc, char **argv) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = std::filesystem::absolute(argv[0], ec);
    // Beside this program in the build folder, in libexec/mozaika once installed.
    std::filesystem::path helper = self.parent_path() / "mozaika-render";
    if (!std::filesystem::exists(helper, ec))
        helper = self.parent_path().parent_path() / "libexec" / "mozaika" / "mozaika-render";
#ifdef Q_OS_UNIX
    execv(helper.c_str(), argv);
    throw ToolError(QStringLiteral("Не удалось запустить \"%1\".")
                        .arg(QString::fromStdString(helper.string())));
#else
    QStringList rest;
    for (int i = 1; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[i]);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QString::fromStdString(helper.string()), rest);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        throw ToolError(QStringLiteral("Не удалось запустить \"%1\".")
                            .arg(QString::fromStdString(helper.string())));
    return p.exitCode();
#endif
    (void)argc;
}
#endif

int main(int argc, char **argv) {
    // Headless by default: the command never needs a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString cmd = args.takeFirst();
    try {
        // Only render and import-image need the GUI; render makes its own application.
        if (cmd == QLatin1String("render"))
#ifdef MOZAIKA_RENDER_HELPER
            return CmdRender(argc, argv, args);
#else
            return RunRenderHelper(argc, argv);
#endif
#ifndef MOZAIKA_RENDER_HELPER
        if (cmd == QLatin1String("import-image"))
            return RunRenderHelper(argc, argv);
#endif
        // The other commands need no application object: Qt Core's files, strings and
        // encoders work without one, and making it (locale set-up, event dispatcher) is most
        // of what a small check spends beyond loading the libraries.
        if (cmd == QLatin1String("info"))
            return CmdInfo(args);
        if (cmd == QLatin1String("check"))
            return CmdCheck(args);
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
#ifdef MOZAIKA_RENDER_HELPER
        if (cmd == QLatin1String("import-image"))
            return CmdImportImage(args);
#endif
        throw ToolError(
            QStringLiteral("Неизвестная команда \"%1\".\n%2").arg(cmd, QString::fromUtf8(Usage)));
    } catch (const ToolError &e) {
        Err(QString::fromStdString(e.what()));
        return 2;
    } catch (const std::bad_alloc &) {
        Err(QStringLiteral("Недостаточно памяти для команды %1; файлы не изменены.").arg(cmd));
        return 2;
    } catch (const std::exception &e) {
        Err(QStringLiteral("Ошибка: %1").arg(QString::fromStdString(e.what())));
        return 2;
    }
}
