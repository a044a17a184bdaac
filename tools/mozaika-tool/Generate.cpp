// SPDX-License-Identifier: GPL-3.0-or-later
// generate: random puzzles with a proven unique solution, written as a collection.

#include <chrono>
#include <random>

#include "CollectionRead.h"
#include "Daily.h"
#include "Generator.h"
#include "Motifs.h"
#include "SafeWrite.h"
#include "Tool.h"

namespace {
struct ToolGenerate {
    Q_DECLARE_TR_FUNCTIONS(ToolGenerate)
};
} // namespace

void ParseSize(const QString &text, int &width, int &height) {
    const QStringList wh = text.split(u'x');
    if (wh.size() != 2)
        throw ToolError(ToolGenerate::tr("Неверный размер \"%1\": нужно ШИРИНАxВЫСОТА.").arg(text));
    width = ParseNumber(wh[0], ToolGenerate::tr("ширины"));
    height = ParseNumber(wh[1], ToolGenerate::tr("высоты"));
}

QString TooManyRecords(const QString &fileName) {
    return QString::fromStdString(FillText(
        ReadTexts::TooBig, {fileName.toStdString(), std::to_string(MaxCollectionRecords)}));
}

QByteArray CollectionBytes(const std::vector<TCrossRecord> &recs) {
    QByteArray b;
    for (const TCrossRecord &r : recs)
        b.append(reinterpret_cast<const char *>(&r), sizeof r);
    return b;
}

void WriteRecords(const std::vector<TCrossRecord> &recs, const QString &fileName) {
    // Refused as every reader of collections would refuse the file.
    if (recs.size() > size_t(MaxCollectionRecords))
        throw ToolError(TooManyRecords(fileName));
    if (QString e = WriteFileAtomically(fileName, CollectionBytes(recs)); !e.isEmpty())
        throw ToolError(e);
}

namespace {

int ListMotifs() {
    const std::vector<TMotifFamily> &f = MotifFamilies();
    for (size_t k = 0; k < f.size(); ++k)
        Out(QStringList{QString::fromUtf8(f[k].Name), QString::fromLatin1(f[k].English),
                        f[k].InAny ? QString() : QStringLiteral("только по имени")}
                .join(u'\t')
                .trimmed());
    return 0;
}

void PrintMade(uint32_t seed, const TGenerateResult &r, double ms) {
    Out(QStringList{QString::number(seed), RecordText(r.Record.Name), KindOf(r.Record),
                    VerdictText(r.Solve.Verdict), QString::number(r.Grade),
                    QString::number(ms, 'f', 1) + QStringLiteral("ms")}
            .join(u'\t'));
}

int GenerateDaily(const QString &day, const QString &output) {
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        throw ToolError(ToolGenerate::tr("Неверная дата \"%1\": нужно ГГГГ-ММ-ДД.").arg(day));
    const auto t0 = std::chrono::steady_clock::now();
    const TGenerateResult r = DailyPuzzle(date);
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
    if (!r.Error.isEmpty())
        throw ToolError(r.Error);
    PrintMade(DailyOptions(date).Seed, r, ms.count());
    WriteRecords({r.Record}, output);
    return 0;
}

} // namespace

int CmdGenerate(const QStringList &args) {
    TGenerateOptions o;
    bool haveSize = false, haveSeed = false;
    int count = 1;
    QString output, daily;
    if (args.contains(QLatin1String("--list-motifs")))
        return ListMotifs();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool known = a == QLatin1String("--size") || a == QLatin1String("--colours") ||
                           a == QLatin1String("--grade") || a == QLatin1String("--seed") ||
                           a == QLatin1String("--count") || a == QLatin1String("-o") ||
                           a == QLatin1String("--motif") || a == QLatin1String("--daily");
        if (!known)
            throw ToolError(UnknownOption(a, QStringLiteral("generate")));
        if (i + 1 >= args.size())
            throw ToolError(NeedsValue(a));
        const QString v = args[++i];
        if (a == QLatin1String("--size")) {
            ParseSize(v, o.Width, o.Height);
            haveSize = true;
        } else if (a == QLatin1String("--colours")) {
            o.Colors = ParseNumber(v, ToolGenerate::tr("числа цветов"));
        } else if (a == QLatin1String("--grade")) {
            o.Grade = ParseNumber(v, ToolGenerate::tr("сложности"));
        } else if (a == QLatin1String("--seed")) {
            const qulonglong s = v.toULongLong(&haveSeed);
            if (!haveSeed || s > MaxGeneratedSeed || v.startsWith(u'+') || v.trimmed() != v)
                throw ToolError(ToolGenerate::tr("Неверный номер \"%1\": нужно число от 0 до %2.")
                                    .arg(v)
                                    .arg(MaxGeneratedSeed));
            o.Seed = uint32_t(s);
        } else if (a == QLatin1String("--motif")) {
            o.Motif = MotifByName(v);
            if (o.Motif < 0)
                throw ToolError(ToolGenerate::tr("Нет рисунка \"%1\": mozaika-tool generate "
                                                 "--list-motifs перечисляет рисунки.")
                                    .arg(v));
        } else if (a == QLatin1String("--daily")) {
            daily = v;
        } else if (a == QLatin1String("--count")) {
            count = ParseNumber(v, ToolGenerate::tr("числа кроссвордов"));
            if (count < 1 || count > 1000)
                throw ToolError(ToolGenerate::tr("Число кроссвордов должно быть от 1 до 1000."));
        } else {
            output = v;
        }
    }
    if (output.isEmpty())
        throw ToolError(NeedsOutput(QStringLiteral("generate")));
    if (!daily.isEmpty())
        return GenerateDaily(daily, output);
    if (!haveSize)
        throw ToolError(NeedsSize(QStringLiteral("generate")));
    if (!haveSeed)
        o.Seed = std::random_device{}() % (MaxGeneratedSeed + 1);
    if (o.Seed + uint64_t(count) - 1 > MaxGeneratedSeed)
        throw ToolError(ToolGenerate::tr("Номера %1..%2 выходят за %3.")
                            .arg(o.Seed)
                            .arg(o.Seed + uint64_t(count) - 1)
                            .arg(MaxGeneratedSeed));
    if (QString e = GenerateOptionsProblem(o); !e.isEmpty())
        throw ToolError(e);
    // A seed that cannot be made is passed over for the next one, so that every puzzle made
    // is written; each seed's puzzle depends on that seed alone.
    std::vector<TCrossRecord> recs;
    int skippedInARow = 0;
    for (; int(recs.size()) < count; ++o.Seed) {
        if (o.Seed > MaxGeneratedSeed || skippedInARow >= SeedsTried) {
            WriteRecords(recs, output);
            throw ToolError(ToolGenerate::tr("Составлено %1 из %2; записаны составленные.")
                                .arg(recs.size())
                                .arg(count));
        }
        const auto t0 = std::chrono::steady_clock::now();
        const TGenerateResult r = GeneratePuzzle(o);
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
        if (!r.Error.isEmpty()) {
            Err(ToolGenerate::tr("Номер %1: %2 Взят следующий номер.").arg(o.Seed).arg(r.Error));
            ++skippedInARow;
            continue;
        }
        skippedInARow = 0;
        recs.push_back(r.Record);
        PrintMade(o.Seed, r, ms.count());
    }
    WriteRecords(recs, output);
    return 0;
}
