// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Crossword records, the in-memory collection and saved-game records: the fixed binary
// layouts that collections (.mzc) and saved games (.mzs) hold byte for byte.

#include <vector>

#include <QIODevice>
#include <QString>

#include "CrossRecord.h"

// Why a record cannot be played (CheckCrossRecord's problem as text); empty when it can.
[[nodiscard]] QString CrossRecordProblem(const TCrossRecord &rec);

// Name and author as text: code page 1251, up to the first zero byte, at most 20 bytes.
QString RecordText(const char (&field)[20]);
// Stores text into a 20-byte field in code page 1251, zero-padded, cut at 20 bytes.
void SetRecordText(char (&field)[20], const QString &text);

// The collection in use for the whole run.
extern QString CrossFile;
extern std::vector<TCrossRecord> Crosses;
extern int32_t CrossCount;

struct LoadResult {
    int skipped = 0; // records that break the rules and were left out
    QString error;   // a read error, empty when none; records read before it stay loaded
};

// Empties the collection and reads CrossFile into it. A missing file leaves it empty.
[[nodiscard]] LoadResult LoadCrosses();
// Reads a collection file into `out`; the same rules as LoadCrosses (ReadRecords of
// CollectionRead.h, with its messages translated).
[[nodiscard]] LoadResult ReadCollection(const QString &fileName, std::vector<TCrossRecord> &out);
// The same from an open device; fileName names it in the messages. A read error anywhere,
// inside a record too, is reported.
[[nodiscard]] LoadResult ReadCollection(QIODevice &dev, const QString &fileName,
                                        std::vector<TCrossRecord> &out);

// The 25300 bytes of a saved game as they are stored.
QByteArray GameRecordBytes(const TGameRecord &rec);
// Writes one saved game, whole, through a temporary file; returns an error text or empty.
[[nodiscard]] QString WriteGameRecord(const TGameRecord &rec, const QString &fileName);
// Reads the first 25300 bytes of a saved game into `rec`. Returns an error text (and leaves
// `rec` unchanged) when the file is missing, too short, or its crossword breaks the rules.
[[nodiscard]] QString ReadGameRecord(TGameRecord &rec, const QString &fileName);
[[nodiscard]] QString ReadGameRecord(TGameRecord &rec, QIODevice &dev, const QString &fileName);
