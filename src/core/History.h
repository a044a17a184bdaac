// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record of play "history.txt", beside "lider.dat": one solved game a line, oldest first,
// at most MaxHistoryEntries. A line is UTF-8, its fields separated by tabs: the moment solved
// (UTC, ISO 8601), the crossword's name, its width, its height, the playing time in seconds
// and the hints used. The first line names the format. A line that does not read is skipped
// by the reader and carried over by the writer, so a damaged or newer file loses nothing.

#include <QDateTime>
#include <QString>
#include <vector>

constexpr int MaxHistoryEntries = 10000;

struct THistoryEntry {
    QDateTime When; // UTC
    QString Cross;
    int Width = 0, Height = 0;
    qint64 Seconds = 0;
    int Hints = 0;
    bool operator==(const THistoryEntry &) const = default;
};

// Program folder + "\history.txt".
QString HistoryFileName();

// Appends one game and keeps the newest MaxHistoryEntries, under the folder's update lock and
// through a temporary file. Returns an error text, empty on success.
[[nodiscard]] QString AddHistory(const QString &fileName, const THistoryEntry &entry);
// The game just solved, now, into HistoryFileName().
[[nodiscard]] QString RecordSolvedGame(const QString &cross, int width, int height, qint64 seconds,
                                       int hints);

// The games recorded, oldest first; a missing file is an empty record. Lines that do not read
// are counted in *skipped. Returns the reason when an existing file cannot be read.
[[nodiscard]] QString ReadHistory(const QString &fileName, std::vector<THistoryEntry> &entries,
                                  int *skipped = nullptr);

// The size classes of the chart, by cells: up to 10x10, 15x15, 25x25, 50x50, and larger.
constexpr int HistorySizeClasses = 5;
int HistorySizeClass(int width, int height);
// For each game of one size class in order, the best time of that class up to and including
// it: the player's best times as they fell.
std::vector<qint64> RunningBest(const std::vector<THistoryEntry> &entries, int sizeClass);
