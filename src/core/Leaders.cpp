// SPDX-License-Identifier: GPL-3.0-or-later
#include "Leaders.h"
#include "FileLock.h"
#include "SafeRead.h"
#include "SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

QList<QByteArray> SplitLines(const QByteArray &bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

QString ReadLeaderLines(const QString &fileName, QStringList &lines) {
    lines.clear();
    QByteArray bytes;
    if (QString error = ReadWholeFile(fileName, MaxTextFileBytes, bytes); !error.isEmpty())
        return error;
    QStringDecoder dec("windows-1251");
    for (const QByteArray &l : SplitLines(bytes))
        lines.append(dec.decode(l));
    return {};
}

QStringList ReadLeaderLines(const QString &fileName) {
    QStringList lines;
    // This form promises an empty list for a file that cannot be read; the other one says why.
    (void)ReadLeaderLines(fileName, lines);
    return lines;
}

QString LeaderField(const QString &line, int n) {
    if (line.isEmpty() || n < 1 || n > 3)
        return {};
    const qsizetype first = line.indexOf(QLatin1Char(LeaderSeparator));
    if (first < 0)
        return {};
    if (n == 1)
        return line.left(first);
    const qsizetype second = line.indexOf(QLatin1Char(LeaderSeparator), first + 1);
    if (n == 2)
        return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
    return second < 0 ? QString() : line.mid(second + 1);
}

QString SanitizeLeaderField(const QString &text) {
    QString out;
    out.reserve(text.size());
    QStringEncoder enc("windows-1251");
    QStringDecoder dec("windows-1251");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 32) {
            out += QLatin1Char(' ');
            continue;
        }
        if (c.unicode() < 128) {
            out += c;
            continue;
        }
        // One code point at a time, so a surrogate pair becomes a single "?".
        qsizetype len = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            len = 2;
        const QString piece = text.mid(i, len);
        i += len - 1;
        const QByteArray bytes = enc.encode(piece);
        const bool ok = !enc.hasError() && dec.decode(bytes) == piece && !dec.hasError();
        enc.resetState();
        dec.resetState();
        out += ok ? piece : QStringLiteral("?");
    }
    return out;
}

QString AddLeader(const QString &fileName, const QString &cross, const QString &player,
                  const QString &time) {
    // Read and written back under the folder's lock: a result another game adds meanwhile
    // waits for this one and then keeps it.
    const TUpdateLock lock(fileName);
    // The old lines are carried over as bytes, so whatever a hand-edited file holds survives.
    QByteArray old;
    if (QString error = ReadWholeFile(fileName, MaxTextFileBytes, old); !error.isEmpty())
        return error;
    QList<QByteArray> lines = SplitLines(old);

    QStringEncoder enc("windows-1251");
    const QChar sep = QLatin1Char(LeaderSeparator);
    lines.append(enc.encode(SanitizeLeaderField(cross) + sep + SanitizeLeaderField(player) + sep +
                            SanitizeLeaderField(time)));
    if (lines.size() > MaxLeaderLines)
        lines.erase(lines.begin(), lines.begin() + (lines.size() - MaxLeaderLines));

    QByteArray out;
    for (const QByteArray &l : lines) {
        out += l;
        out += "\r\n";
    }
    return WriteFileAtomically(fileName, out);
}
