// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puzzle records for the tests: drawn as text rows, or of a size with a picture rule.

#include <cstdint>
#include <cstring>
#include <functional>

#include <QString>
#include <QStringList>

#include "Ulodfile.h"

// A w x h record with cell(x, y) as its picture (empty without a rule), names in cp1251.
inline TCrossRecord SizedRecord(int w, int h, const std::function<uint8_t(int x, int y)> &cell = {},
                                const QString &name = QStringLiteral("Тест"),
                                const QString &author = QStringLiteral("Автор"), int level = 3) {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    SetRecordText(r.Name, name);
    SetRecordText(r.Author, author);
    r.Level = uint8_t(level);
    r.Width = uint8_t(w);
    r.Height = uint8_t(h);
    if (cell)
        for (int x = 0; x < w && x < 100; ++x)
            for (int y = 0; y < h && y < 100; ++y)
                r.Picture[x][y] = cell(x, y);
    return r;
}

// The colour of one picture character: '.' background, '#' and '1'..'9' colours 1..9,
// 'a'..'h' colours 10..17.
inline uint8_t RecordCell(QChar c) {
    if (c == u'#')
        return 1;
    if (c >= u'1' && c <= u'9')
        return uint8_t(c.unicode() - u'0');
    if (c >= u'a' && c <= u'h')
        return uint8_t(10 + c.unicode() - u'a');
    return 0;
}

// A record drawn as rows of picture characters, all of one length.
inline TCrossRecord RecordFromRows(const QStringList &rows,
                                   const QString &name = QStringLiteral("Тест"),
                                   const QString &author = QStringLiteral("Автор"), int level = 3) {
    return SizedRecord(
        rows.isEmpty() ? 0 : int(rows[0].size()), int(rows.size()),
        [&](int x, int y) { return RecordCell(rows[y][x]); }, name, author, level);
}

// The window tests' puzzle: a 5 x 5 cross (column 3 and row 3 filled), level 1, author "Тест".
inline TCrossRecord CrossRecord(const QString &name) {
    return SizedRecord(
        5, 5, [](int x, int y) { return uint8_t((x == 2 || y == 2) ? 1 : 0); }, name,
        QStringLiteral("Тест"), 1);
}
