// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daily.h"

#include <algorithm>

#include "IniFile.h"
#include "NonFormat.h"
#include "ParamIni.h"

namespace {

// Derives the puzzle of a date and keeps its best time in the settings file. The weekday picks a
// row of the table below for size, colours and grade, and the date's digits give the first seed.
// The generator runs from those options, and its result is named so that the date can be read back
// from the end of the name.
struct DayShape {
    int Side, Colors, Grade;
};

// Monday to Sunday.
constexpr DayShape Week[7] = {{10, 1, 1}, {15, 2, 2}, {20, 1, 3}, {25, 3, 2},
                              {30, 1, 4}, {35, 4, 3}, {45, 5, 4}};

} // namespace

TGenerateOptions DailyOptions(QDate date) {
    // dayOfWeek() is 1 for Monday and 7 for Sunday, so a Monday gives (1 + 6) % 7 = 0, the first
    // row.
    const DayShape &d = Week[(date.dayOfWeek() + 6) % 7];
    TGenerateOptions o;
    o.Width = o.Height = d.Side;
    o.Colors = d.Colors;
    o.Grade = d.Grade;
    o.Seed = uint32_t(date.year() * 10000 + date.month() * 100 + date.day()) % MaxGeneratedSeed;
    return o;
}

TGenerateResult DailyPuzzle(QDate date, const std::atomic<bool> *cancel) {
    TGenerateOptions o = DailyOptions(date);
    o.Cancel = cancel;
    TGenerateResult r;
    for (int k = 0; k < 20; ++k, o.Seed = (o.Seed + 1) % MaxGeneratedSeed) {
        r = GeneratePuzzle(o);
        if (r.Error.isEmpty() || r.Cancelled)
            break;
    }
    if (r.Error.isEmpty()) {
        const QString day = date.toString(QStringLiteral("dd.MM.yyyy"));
        const QString title = r.Object.left(1).toUpper() + r.Object.mid(1);
        const QString name = title + u' ' + day;
        // The name field holds 20 bytes. A space and the date take 11 of them, so a title that
        // does not fit is cut to 9.
        SetRecordText(r.Record.Name,
                      Cp1251Length(name) <= 20 ? name : ShortenCp1251(title, 9) + u' ' + day);
    }
    return r;
}

QDate DailyDateOfName(const QString &name) {
    const qsizetype space = name.lastIndexOf(u' ');
    return space < 0 ? QDate()
                     : QDate::fromString(name.mid(space + 1), QStringLiteral("dd.MM.yyyy"));
}

int ReadDailyBest(QDate date) {
    const TIniFile ini(ParamFileName());
    return std::max(-1,
                    ini.ReadInteger(QStringLiteral("DailyBest"), date.toString(Qt::ISODate), -1));
}

QString NoteDailyTime(QDate date, int seconds) {
    const int best = ReadDailyBest(date);
    // An equal time is not written again; -1 means no time yet, so any first time goes through.
    if (best >= 0 && best <= seconds)
        return {};
    TIniFile ini(ParamFileName());
    ini.WriteInteger(QStringLiteral("DailyBest"), date.toString(Qt::ISODate), seconds);
    return ini.UpdateFile();
}
