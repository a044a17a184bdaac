// import-xml and export-xml: puzzles in the XML format of public collections, with the checks
// import-non makes.

#include <algorithm>

#include "NonFormat.h"
#include "Solver.h"
#include "Tool.h"
#include "XmlFormat.h"

int CmdExportXml(const QStringList &args) {
    if (args.size() < 1 || args.size() > 2)
        throw ToolError(
            QStringLiteral("Команде export-xml нужен файл коллекции и, может быть, номер."));
    std::vector<TCrossRecord> recs;
    if (args.size() == 2) {
        int i = 0;
        recs = {LoadRecord(args[0], args[1], i)};
    } else {
        recs = LoadCollection(args[0]);
    }
    const QByteArray xml = RecordsToXml(recs, GamePalette());
    OutBytes({xml.constData(), size_t(xml.size())});
    return 0;
}

int CmdImportXml(const QStringList &args) {
    QStringList inputs;
    QString output;
    int level = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-o") || a == QLatin1String("--level")) {
            if (i + 1 >= args.size())
                throw ToolError(QStringLiteral("После %1 нужно значение.").arg(a));
            const QString v = args[++i];
            if (a == QLatin1String("-o")) {
                output = v;
            } else {
                level = ParseNumber(v, QStringLiteral("уровня"));
                if (level < 1 || level > 5)
                    throw ToolError(QStringLiteral("Уровень %1 вне пределов 1..5.").arg(level));
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw ToolError(QStringLiteral("Неизвестный параметр %1 команды import-xml.").arg(a));
        } else {
            inputs << a;
        }
    }
    if (output.isEmpty())
        throw ToolError(QStringLiteral("Команде import-xml нужен выходной файл: -o OUT.mzc."));
    if (inputs.isEmpty())
        throw ToolError(QStringLiteral("Команде import-xml нужны входные файлы."));
    std::vector<TCrossRecord> recs;
    for (const QString &file : inputs) {
        std::vector<TNonPuzzle> puzzles;
        if (QString e = ParseXmlPuzzles(ReadTextBytes(file), GamePalette(), puzzles); !e.isEmpty())
            throw ToolError(QStringLiteral("%1: %2. Коллекция не записана.").arg(file, e));
        for (size_t k = 0; k < puzzles.size(); ++k) {
            const TNonPuzzle &p = puzzles[k];
            // A file of many puzzles names the one at fault by its place and title.
            const QString where =
                puzzles.size() == 1
                    ? file
                    : QStringLiteral("%1, кроссворд %2 \"%3\"").arg(file).arg(k + 1).arg(p.Title);
            recs.push_back(ImportedRecord(p, level, where, "solution"));
        }
    }
    WriteRecords(recs, output);
    Out(QStringLiteral("%1: %2 кроссвордов").arg(output, QString::number(recs.size())));
    return 0;
}
