// SPDX-License-Identifier: GPL-3.0-or-later
// export-non, import-non, import-xml and build-collection: puzzles in and out of collections.

#include <algorithm>

#include <QFileInfo>
#include <QSet>

#include "FileFormats.h"
#include "NonFormat.h"
#include "NonImport.h"
#include "Parallel.h"
#include "SafeWrite.h"
#include "Solver.h"
#include "Tool.h"

namespace {
struct ToolConvert {
    Q_DECLARE_TR_FUNCTIONS(ToolConvert)
};
} // namespace

int CmdExportNon(const QStringList &args) {
    if (args.size() != 2)
        throw ToolError(ToolConvert::tr("Команде export-non нужны файл коллекции и номер."));
    int i = 0;
    const TCrossRecord rec = LoadRecord(args[0], args[1], i);
    const QByteArray text = RecordToNon(rec, GamePalette()).toUtf8();
    OutBytes({text.constData(), size_t(text.size())});
    return 0;
}

QByteArray ReadTextBytes(const QString &fileName) {
    QByteArray bytes;
    if (const QString e = ReadPuzzleText(fileName, bytes); !e.isEmpty())
        throw ToolError(e);
    return bytes;
}

QString ReadText(const QString &fileName) {
    return QString::fromUtf8(ReadTextBytes(fileName));
}

// A name or author for a 20-byte field; says so on stderr when it had to be shortened.
QString FitRecordText(const QString &text, const QString &fileName, const QString &what) {
    const QString safe = Cp1251Safe(text);
    const QString cut = ShortenCp1251(safe, 20);
    if (cut != safe)
        Err(ToolConvert::tr("%1: %2 сокращено до \"%3\"").arg(fileName, what, cut));
    if (text.contains(QChar(0)))
        Err(ToolConvert::tr("%1: в поле \"%2\" нулевые байты заменены на ?").arg(fileName, what));
    if (Cp1251Safe(QString(text).remove(QChar(0))) != QString(text).remove(QChar(0)))
        Err(ToolConvert::tr("%1: в поле \"%2\" знаки вне кодовой страницы 1251 заменены на ?")
                .arg(fileName, what));
    return cut;
}

TCrossRecord ImportedRecord(const TNonPuzzle &p, int level, const QString &where,
                            const char *goalName) {
    TSolveResult r;
    if (QString e = PuzzleProblem(p, QLatin1String(goalName), r); !e.isEmpty())
        throw ToolError(ToolConvert::tr("%1: %2. Коллекция не записана.").arg(where, e));
    TCrossRecord rec{};
    SetRecordText(rec.Name, FitRecordText(p.Title, where, ToolConvert::tr("название")));
    SetRecordText(rec.Author, FitRecordText(p.Author, where, ToolConvert::tr("автор")));
    rec.Level = uint8_t(level != 0 ? level : r.Grade);
    SetRecordPicture(rec, p.Clues.Width, p.Clues.Height, r.Solution);
    return rec;
}

struct OutputArgs {
    QStringList inputs;
    QString output;
    int level = 0;
};

static OutputArgs ParseOutputArgs(const QStringList &args, bool allowLevel, const QString &cmd) {
    OutputArgs o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-o") || (allowLevel && a == QLatin1String("--level"))) {
            if (i + 1 >= args.size())
                throw ToolError(NeedsValue(a));
            const QString v = args[++i];
            if (a == QLatin1String("-o")) {
                o.output = v;
            } else {
                o.level = ParseNumber(v, ToolConvert::tr("уровня"));
                if (o.level < 1 || o.level > 5)
                    throw ToolError(ToolConvert::tr("Уровень %1 вне пределов 1..5.").arg(o.level));
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            throw ToolError(UnknownOption(a, cmd));
        } else {
            o.inputs << a;
        }
    }
    if (o.output.isEmpty())
        throw ToolError(NeedsOutput(cmd));
    if (o.inputs.isEmpty())
        throw ToolError(ToolConvert::tr("Команде %1 нужны входные файлы.").arg(cmd));
    return o;
}

// import-non and import-xml: each file is read by the format its extension names (FileFormats.h),
// a file of another extension by the command's own.
static int ImportPuzzles(const QStringList &args, const QString &cmd, TFileKind own, bool report) {
    const OutputArgs o = ParseOutputArgs(args, true, cmd);
    std::vector<TCrossRecord> recs;
    for (const QString &file : o.inputs) {
        const TFileFormat *format = FormatOfFile(file);
        if (!format || !format->ParsePuzzles)
            format = FormatOfKind(own);
        std::vector<TNonPuzzle> puzzles;
        if (QString e = format->ParsePuzzles(ReadTextBytes(file), puzzles); !e.isEmpty())
            throw ToolError(ToolConvert::tr("%1: %2. Коллекция не записана.").arg(file, e));
        for (size_t k = 0; k < puzzles.size(); ++k) {
            const TNonPuzzle &p = puzzles[k];
            // A file of many puzzles names the one at fault by its place and title.
            const QString where =
                puzzles.size() == 1
                    ? file
                    : ToolConvert::tr("%1, кроссворд %2 \"%3\"").arg(file).arg(k + 1).arg(p.Title);
            recs.push_back(ImportedRecord(p, o.level, where, format->PictureName));
        }
    }
    WriteRecords(recs, o.output);
    if (report)
        Out(ToolConvert::tr("%1: %2 кроссвордов").arg(o.output, QString::number(recs.size())));
    return 0;
}

int CmdImportNon(const QStringList &args) {
    return ImportPuzzles(args, QStringLiteral("import-non"), TFileKind::NonPuzzle, false);
}

int CmdImportXml(const QStringList &args) {
    return ImportPuzzles(args, QStringLiteral("import-xml"), TFileKind::XmlPuzzles, true);
}

namespace {

// One source made into a record and solved, on any thread; `problem` is what refuses it before
// the names are compared (empty when nothing does).
struct BuiltSource {
    QString problem;
    TPuzzleSource src;
    TCrossRecord rec{};
    bool tooManyRuns = false;
    TSolveResult solved;
};

BuiltSource BuildSource(const QString &file) {
    BuiltSource b;
    TPuzzleSource &src = b.src;
    if (QString e = ParsePuzzleSource(ReadText(file), src); !e.isEmpty()) {
        b.problem = e;
        return b;
    }
    const QString author = src.Author.isEmpty() ? QStringLiteral("Мозаика") : src.Author;
    for (const auto &[text, what] : {std::pair{src.Name, ToolConvert::tr("имя")},
                                     std::pair{author, ToolConvert::tr("автор")}}) {
        const int len = Cp1251Length(text);
        if (len < 0) {
            b.problem =
                ToolConvert::tr("%1 \"%2\": знак вне кодовой страницы 1251").arg(what, text);
            return b;
        }
        if (len > 20) {
            b.problem = ToolConvert::tr("%1 \"%2\" длиннее 20 байт").arg(what, text);
            return b;
        }
    }
    TCrossRecord &rec = b.rec;
    SetRecordText(rec.Name, src.Name);
    SetRecordText(rec.Author, author);
    SetRecordPicture(rec, src.Width, src.Height, src.Picture);
    rec.Level = 1;
    b.tooManyRuns = MaxRunsPerLine(rec) > MaxCluesPerLine;
    if (!b.tooManyRuns)
        b.solved = SolvePuzzle(CluesOfRecord(rec));
    return b;
}

} // namespace

int CmdBuildCollection(const QStringList &allArgs) {
    QStringList args = allArgs;
    const int jobs = TakeJobs(args);
    const OutputArgs o = ParseOutputArgs(args, false, QStringLiteral("build-collection"));
    // One record a source: too many are refused before any is solved.
    const QStringList files = SourceFiles(o.inputs);
    if (files.size() > MaxCollectionRecords)
        throw ToolError(TooManyRecords(o.output));
    std::vector<TCrossRecord> recs;
    QHash<QString, QString> names; // name -> file
    // Solved on every core, judged in the files' order: the first refusal is the one a build
    // on one core meets first.
    OrderedParallelMap(
        size_t(files.size()), jobs, [&](size_t i) { return BuildSource(files[qsizetype(i)]); },
        [&](size_t i, BuiltSource &&b) {
            const QString &file = files[qsizetype(i)];
            auto refuse = [&](const QString &why) {
                return ToolError(ToolConvert::tr("%1: %2. Коллекция не собрана.").arg(file, why));
            };
            if (!b.problem.isEmpty())
                throw refuse(b.problem);
            if (names.contains(b.src.Name))
                throw refuse(ToolConvert::tr("имя \"%1\" уже занято файлом %2")
                                 .arg(b.src.Name, names.value(b.src.Name)));
            names.insert(b.src.Name, file);
            if (b.tooManyRuns)
                throw refuse(
                    ToolConvert::tr("в строке или столбце больше %1 чисел").arg(MaxCluesPerLine));
            if (QString e = UniquenessProblem(b.solved); !e.isEmpty())
                throw refuse(e);
            b.rec.Level = uint8_t(b.src.Level != 0 ? b.src.Level : b.solved.Grade);
            recs.push_back(b.rec);
        });
    WriteRecords(recs, o.output);
    Out(ToolConvert::tr("%1: %2 кроссвордов").arg(o.output, QString::number(recs.size())));
    return 0;
}
