// generate: random puzzles with a proven unique solution, written as a collection.

#include <chrono>
#include <random>

#include "CollectionRead.h"
#include "Generator.h"
#include "SafeWrite.h"
#include "Tool.h"

void ParseSize(const QString &text, int &width, int &height) {
    const QStringList wh = text.split(u'x');
    if (wh.size() != 2)
        throw ToolError(QStringLiteral("Неверный размер \"%1\": нужно ШИРИНАxВЫСОТА.").arg(text));
    width = ParseNumber(wh[0], QStringLiteral("ширины"));
    height = ParseNumber(wh[1], QStringLiteral("высоты"));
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

int CmdGenerate(const QStringList &args) {
    TGenerateOptions o;
    bool haveSize = false, haveSeed = false;
    int count = 1;
    QString output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool known = a == QLatin1String("--size") || a == QLatin1String("--colours") ||
                           a == QLatin1String("--grade") || a == QLatin1String("--seed") ||
                           a == QLatin1String("--count") || a == QLatin1String("-o");
        if (!known)
            throw ToolError(QStringLiteral("Неизвестный параметр %1 команды generate.").arg(a));
        if (i + 1 >= args.size())
            throw ToolError(QStringLiteral("После %1 нужно значение.").arg(a));
        const QString v = args[++i];
        if (a == QLatin1String("--size")) {
            ParseSize(v, o.Width, o.Height);
            haveSize = true;
        } else if (a == QLatin1String("--colours")) {
            o.Colors = ParseNumber(v, QStringLiteral("числа цветов"));
        } else if (a == QLatin1String("--grade")) {
            o.Grade = ParseNumber(v, QStringLiteral("сложности"));
        } else if (a == QLatin1String("--seed")) {
            const qulonglong s = v.toULongLong(&haveSeed);
            if (!haveSeed || s > MaxGeneratedSeed || v.startsWith(u'+') || v.trimmed() != v)
                throw ToolError(QStringLiteral("Неверный номер \"%1\": нужно число от 0 до %2.")
                                    .arg(v)
                                    .arg(MaxGeneratedSeed));
            o.Seed = uint32_t(s);
        } else if (a == QLatin1String("--count")) {
            count = ParseNumber(v, QStringLiteral("числа кроссвордов"));
            if (count < 1 || count > 1000)
                throw ToolError(QStringLiteral("Число кроссвордов должно быть от 1 до 1000."));
        } else {
            output = v;
        }
    }
    if (!haveSize)
        throw ToolError(QStringLiteral("Команде generate нужен размер: --size ШИРИНАxВЫСОТА."));
    if (output.isEmpty())
        throw ToolError(QStringLiteral("Команде generate нужен выходной файл: -o OUT.mzc."));
    if (!haveSeed)
        o.Seed = std::random_device{}() % (MaxGeneratedSeed + 1);
    if (o.Seed + uint64_t(count) - 1 > MaxGeneratedSeed)
        throw ToolError(QStringLiteral("Номера %1..%2 выходят за %3.")
                            .arg(o.Seed)
                            .arg(o.Seed + uint64_t(count) - 1)
                            .arg(MaxGeneratedSeed));
    if (QString e = GenerateOptionsProblem(o); !e.isEmpty())
        throw ToolError(e);
    std::vector<TCrossRecord> recs;
    for (int k = 0; k < count; ++k, ++o.Seed) {
        const auto t0 = std::chrono::steady_clock::now();
        const TGenerateResult r = GeneratePuzzle(o);
        const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
        if (!r.Error.isEmpty())
            throw ToolError(
                QStringLiteral("Номер %1: %2 Коллекция не записана.").arg(o.Seed).arg(r.Error));
        recs.push_back(r.Record);
        Out(QStringList{QString::number(o.Seed), RecordText(r.Record.Name), KindOf(r.Record),
                        VerdictText(r.Solve.Verdict), QString::number(r.Solve.Grade),
                        QString::number(ms.count(), 'f', 1) + QStringLiteral("ms")}
                .join(u'\t'));
    }
    WriteRecords(recs, output);
    return 0;
}
