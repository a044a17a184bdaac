// SPDX-License-Identifier: GPL-3.0-or-later
#include "History.h"

#include <algorithm>

#include "FileLock.h"
#include "Leaders.h"
#include "Paths.h"
#include "SafeRead.h"
#include "SafeWrite.h"

namespace {

// AddHistory writes this line afresh each time, and the reader skips it like any line starting
// with '#'.
const QByteArray Header = QByteArrayLiteral("# Mozaika history 1");

// Tabs separate fields and line breaks separate games, so control characters in a name become
// spaces: a tab between two words would otherwise shift the later fields.
QString plainName(const QString &name) {
    QString out = name;
    for (QChar &c : out)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return out;
}

// The order of fields must match the indexes parseLine reads.
QByteArray lineOf(const THistoryEntry &e) {
    const QStringList fields{e.When.toUTC().toString(Qt::ISODate),
                             plainName(e.Cross),
                             QString::number(e.Width),
                             QString::number(e.Height),
                             QString::number(e.Seconds),
                             QString::number(e.Hints)};
    return fields.join(QLatin1Char('\t')).toUtf8();
}

// May leave the entry partly filled when it returns false, so the caller must drop it then.
bool parseLine(const QByteArray &line, THistoryEntry &e) {
    const QStringList f = QString::fromUtf8(line).split(QLatin1Char('\t'));
    if (f.size() < 6) // a newer writer may add fields after these
        return false;
    e.When = QDateTime::fromString(f[0], Qt::ISODate);
    bool ok[4] = {};
    e.Cross = f[1];
    e.Width = f[2].toInt(&ok[0]);
    e.Height = f[3].toInt(&ok[1]);
    e.Seconds = f[4].toLongLong(&ok[2]);
    e.Hints = f[5].toInt(&ok[3]);
    return e.When.isValid() &&
           std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && e.Width >= 1 &&
           e.Width <= 100 && e.Height >= 1 && e.Height <= 100 && e.Seconds >= 0 && e.Hints >= 0;
}

} // namespace

QString HistoryFileName() {
    return ProgramPath(QStringLiteral("\\history.txt"));
}

QString AddHistory(const QString &fileName, const THistoryEntry &entry) {
    // Taken before the read and held through the write, so that the list written back is built on
    // the latest contents.
    const TUpdateLock lock(fileName);
    QByteArray old;
    // Stopping here leaves the old file in place instead of replacing it with a single game.
    if (QString error = ReadWholeFile(fileName, MaxTextFileBytes, old); !error.isEmpty())
        return error;
    QList<QByteArray> lines = SplitLines(old);
    // The version is left out of the match, so a header with another number is replaced rather
    // than kept as a game.
    if (!lines.isEmpty() && lines.constFirst().startsWith("# Mozaika history"))
        lines.removeFirst();
    lines.append(lineOf(entry));
    // The oldest lines are at the front: with 10001 lines, one is removed. Lines that do not parse
    // count towards the limit too.
    if (lines.size() > MaxHistoryEntries)
        lines.erase(lines.begin(), lines.begin() + (lines.size() - MaxHistoryEntries));
    QByteArray out = Header + '\n';
    for (const QByteArray &l : lines)
        out += l + '\n';
    return WriteFileAtomically(fileName, out);
}

QString RecordSolvedGame(const QString &cross, int width, int height, qint64 seconds, int hints) {
    return AddHistory(HistoryFileName(),
                      {QDateTime::currentDateTimeUtc(), cross, width, height, seconds, hints});
}

QString ReadHistory(const QString &fileName, std::vector<THistoryEntry> &entries, int *skipped) {
    entries.clear();
    if (skipped)
        *skipped = 0;
    QByteArray bytes;
    if (QString error = ReadWholeFile(fileName, MaxTextFileBytes, bytes); !error.isEmpty())
        return error;
    for (const QByteArray &line : SplitLines(bytes)) {
        // Comments and blank lines are passed over without counting as skipped.
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        THistoryEntry e;
        if (parseLine(line, e))
            entries.push_back(std::move(e));
        else if (skipped)
            ++*skipped;
    }
    return {};
}

// Goes by area, not by sides: 10x20 has 200 cells and falls in class 1 with 15x15, while 51x50 has
// 2550 and falls in the last.
int HistorySizeClass(int width, int height) {
    const int cells = width * height;
    static const int limits[HistorySizeClasses - 1] = {100, 225, 625, 2500};
    int c = 0;
    while (c < HistorySizeClasses - 1 && cells > limits[c])
        ++c;
    return c;
}

// Times of 50, 70 and 40 seconds give 50, 50, 40. The result has one value per game of the class,
// and is empty when there are none.
std::vector<qint64> RunningBest(const std::vector<THistoryEntry> &entries, int sizeClass) {
    std::vector<qint64> best;
    for (const THistoryEntry &e : entries) {
        if (HistorySizeClass(e.Width, e.Height) != sizeClass)
            continue;
        best.push_back(best.empty() ? e.Seconds : std::min(best.back(), e.Seconds));
    }
    return best;
}
