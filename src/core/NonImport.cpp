// SPDX-License-Identifier: GPL-3.0-or-later
#include "NonImport.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFile>

#include "SafeRead.h"

QString ReadPuzzleText(const QString &fileName, QByteArray &out) {
    // The largest puzzle takes well under a megabyte; more is not a puzzle and may not fit memory.
    constexpr qint64 MaxText = 16 << 20;
    QFile f;
    bool missing = false;
    if (QString e = OpenForReading(f, fileName, &missing); missing)
        return QCoreApplication::translate("NonImport", "Файл \"%1\" не найден.").arg(fileName);
    else if (!e.isEmpty())
        return e;
    if (f.size() > MaxText)
        return QCoreApplication::translate("NonImport",
                                           "Файл \"%1\" больше 16 МБ: это не кроссворд.")
            .arg(fileName);
    return ReadAllLimited(f, fileName, MaxText, out);
}

QString UniquenessProblem(const TSolveResult &r) {
    switch (r.Verdict) {
    case TSolveVerdict::Unique:
        return {};
    case TSolveVerdict::Multiple:
        return QCoreApplication::translate("NonImport", "у кроссворда больше одного решения");
    case TSolveVerdict::None:
        return QCoreApplication::translate("NonImport", "у кроссворда нет решения");
    case TSolveVerdict::Unknown:
        break;
    }
    return QCoreApplication::translate("NonImport",
                                       "не удалось доказать, что решение единственное");
}

int MaxClues(const TPuzzleClues &c) {
    size_t n = 0;
    for (const auto *lines : {&c.Rows, &c.Columns})
        for (const TClueLine &l : *lines)
            n = std::max(n, l.size());
    return int(n);
}

QString PuzzleProblem(const TNonPuzzle &p, const QString &goalName, TSolveResult &solved) {
    if (MaxClues(p.Clues) > MaxCluesPerLine)
        return QCoreApplication::translate("NonImport", "в строке или столбце больше %1 чисел")
            .arg(MaxCluesPerLine);
    solved = SolvePuzzle(p.Clues, {.Known = p.Goal});
    if (QString e = UniquenessProblem(solved); !e.isEmpty())
        return e;
    if (!p.Goal.empty() && p.Goal != solved.Solution)
        return QCoreApplication::translate("NonImport", "рисунок %1 не сходится с числами")
            .arg(goalName);
    return {};
}

QString Cp1251Safe(const QString &text) {
    QString safe;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        // A zero byte would end the record's field there and cut the rest of the name.
        safe += Cp1251Length(ch) < 0 || ch == QChar(0) ? QStringLiteral("?") : ch;
        i += n - 1;
    }
    return safe;
}

TCrossRecord PuzzleRecord(const TNonPuzzle &p, const TSolveResult &solved, int level) {
    TCrossRecord rec{};
    SetRecordText(rec.Name, ShortenCp1251(Cp1251Safe(p.Title), 20));
    SetRecordText(rec.Author, ShortenCp1251(Cp1251Safe(p.Author), 20));
    rec.Level = uint8_t(level != 0 ? level : solved.Grade);
    SetRecordPicture(rec, p.Clues.Width, p.Clues.Height, solved.Solution);
    return rec;
}
