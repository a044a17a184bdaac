// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the program's files safely: only regular files are opened (a FIFO or a device is
// refused without waiting on it), at most a sane size is read, and every read error is
// reported, wherever it falls.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

// The most a text file of the program (settings, leaders, theme lists, ".non") may hold.
constexpr qint64 MaxTextFileBytes = 64LL << 20;

// Opens fileName for reading when it is a regular file (a link to one is followed). A missing
// file sets *missing (when given) and returns an error text too. Returns an error text naming
// the file, empty on success.
[[nodiscard]] QString OpenForReading(QFile &f, const QString &fileName, bool *missing = nullptr);

// Reads the rest of dev into out, at most limit bytes; more is refused. fileName names it in
// the messages. Returns an error text, empty on success.
[[nodiscard]] QString ReadAllLimited(QIODevice &dev, const QString &fileName, qint64 limit,
                                     QByteArray &out);

// Reads exactly size bytes unless the end comes first. Returns the bytes read, or -1 on a read
// error (even when some bytes came before it).
qint64 ReadFull(QIODevice &dev, char *data, qint64 size);

// OpenForReading and ReadAllLimited in one. A missing file reads as empty and sets *missing.
[[nodiscard]] QString ReadWholeFile(const QString &fileName, qint64 limit, QByteArray &out,
                                    bool *missing = nullptr);
