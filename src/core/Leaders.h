// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The leaders list "lider.dat": one result a line, code page 1251, CR LF, three fields
// (crossword, player, time) separated by the byte 8, oldest first, at most 1000 lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

constexpr int MaxLeaderLines = 1000;
constexpr char LeaderSeparator = 8;

// Appends one result and keeps the newest MaxLeaderLines; the file is written whole through a
// temporary file, so a failure keeps the old one. Returns an error text, empty on success.
// Control characters become spaces and characters code page 1251 cannot hold become "?", so
// a typed name can neither split the line nor its fields.
[[nodiscard]] QString AddLeader(const QString &fileName, const QString &cross,
                                const QString &player, const QString &time);

// The lines of the list, decoded from code page 1251; empty when the file is missing or
// unreadable. Lines may end with CR LF, CR or LF.
QStringList ReadLeaderLines(const QString &fileName);
// The same, returning the reason when an existing file cannot be read (empty when it could).
[[nodiscard]] QString ReadLeaderLines(const QString &fileName, QStringList &lines);

// Field n (1..3) of a line. A line without a separator has no fields (all three are empty);
// with one, the rest is the player. Field 3 runs to the end of the line, further separators
// included.
QString LeaderField(const QString &line, int n);

// The field as it is stored: no control characters, only what code page 1251 can hold.
QString SanitizeLeaderField(const QString &text);
// Splits text at CR LF, CR or LF; a break at the very end starts no further line.
QList<QByteArray> SplitLines(const QByteArray &bytes);
