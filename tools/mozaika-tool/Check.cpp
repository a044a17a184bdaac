// info and check: one line per record.

#include <chrono>

#include "Solver.h"
#include "Tool.h"

// A record's text as one tab-separated field: control characters would break the line.
static QString Field(const char (&field)[20]) {
    QString s = RecordText(field);
    for (QChar &c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return s;
}

QString KindOf(const TCrossRecord &rec) {
    const int n = CountColors(rec);
    return n == 1 ? QStringLiteral("bw") : QStringLiteral("colour(%1)").arg(n);
}

int CmdInfo(const QStringList &args) {
    if (args.size() != 1)
        throw ToolError(QStringLiteral("Команде info нужен один файл коллекции."));
    const auto recs = LoadCollection(args[0]);
    for (size_t i = 0; i < recs.size(); ++i) {
        const TCrossRecord &r = recs[i];
        // Joined, not formatted: a name may itself hold "%1".
        Out(QStringList{QString::number(i), Field(r.Name), Field(r.Author),
                        QString::number(r.Level),
                        QStringLiteral("%1x%2").arg(r.Width).arg(r.Height), KindOf(r)}
                .join(u'\t'));
    }
    return 0;
}

QString VerdictText(TSolveVerdict v) {
    switch (v) {
    case TSolveVerdict::Unique:
        return QStringLiteral("unique");
    case TSolveVerdict::Multiple:
        return QStringLiteral("multiple");
    case TSolveVerdict::Unknown:
        return QStringLiteral("unknown");
    case TSolveVerdict::None:
        break;
    }
    return QStringLiteral("none");
}

int CmdCheck(const QStringList &args) {
    if (args.size() < 1 || args.size() > 2)
        throw ToolError(QStringLiteral("Команде check нужен файл коллекции и, может быть, номер."));
    std::vector<TCrossRecord> recs;
    size_t from = 0;
    if (args.size() == 2) {
        // One record: the file is read only as far as it.
        int index = 0;
        recs.push_back(LoadRecord(args[0], args[1], index));
        from = size_t(index);
    } else {
        recs = LoadCollection(args[0]);
    }
    bool allUnique = true;
    for (size_t k = 0; k < recs.size(); ++k) {
        const size_t i = from + k;
        const auto t0 = std::chrono::steady_clock::now();
        const TSolveResult r =
            SolvePuzzle(CluesOfRecord(recs[k]), {.Known = SolutionOfRecord(recs[k])});
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
        allUnique = allUnique && r.Verdict == TSolveVerdict::Unique;
        Out(QStringList{QString::number(i), Field(recs[k].Name), VerdictText(r.Verdict),
                        r.ByLines ? QStringLiteral("lines") : QStringLiteral("search"),
                        QString::number(r.Grade),
                        QString::number(ms.count(), 'f', 1) + QStringLiteral("ms")}
                .join(u'\t'));
    }
    return allUnique ? 0 : 1;
}
