// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiCheck.h"

#include "SafeRead.h"

bool IsWholeMidiFile(const QByteArray &b) {
    auto be32 = [&](qsizetype at) {
        return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 |
               quint32(uchar(b[at + 2])) << 8 | quint32(uchar(b[at + 3]));
    };
    if (b.size() < 14 || !b.startsWith("MThd") || be32(4) < 6)
        return false;
    const int tracks = int(uchar(b[10])) << 8 | uchar(b[11]);
    qsizetype at = 8 + qsizetype(be32(4));
    int found = 0;
    while (at + 8 <= b.size()) {
        const qsizetype len = qsizetype(be32(at + 4));
        if (len > b.size() - at - 8)
            return false;
        if (b.mid(at, 4) == "MTrk")
            ++found;
        at += 8 + len;
    }
    return tracks > 0 && found >= tracks;
}

bool IsWholeMidiFile(const QString &fileName) {
    QByteArray bytes;
    bool missing = false;
    return ReadWholeFile(fileName, MaxMidiFileBytes, bytes, &missing).isEmpty() && !missing &&
           IsWholeMidiFile(bytes);
}
