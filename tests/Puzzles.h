// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small puzzles for the board's and the model's tests, drawn as text: one string per row,
// '.' background, '1'..'9' and 'a'..'h' colours 1..9 and 10..17. Marks are drawn the same
// way, with 'x' a cross and '?' a question mark.

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <QStringList>

#include "CrossModel.h"
#include "GameSession.h"
#include "Ulodfile.h"

inline uint8_t PuzzleCode(char c) {
    if (c >= '1' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'a' && c <= 'h')
        return uint8_t(10 + c - 'a');
    if (c == 'x')
        return CodeCross;
    if (c == '?')
        return CodeQuestion;
    return 0;
}

inline TCrossRecord MakeRecord(std::initializer_list<const char *> rows, uint8_t level = 3,
                               const char *author = "Автор") {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    std::vector<std::string> lines(rows.begin(), rows.end());
    r.Height = uint8_t(lines.size());
    r.Width = uint8_t(lines.empty() ? 0 : lines[0].size());
    r.Level = level;
    SetRecordText(r.Name, QStringLiteral("Тест"));
    SetRecordText(r.Author, QString::fromUtf8(author));
    for (size_t y = 0; y < lines.size(); ++y)
        for (size_t x = 0; x < lines[y].size(); ++x) {
            const char c = lines[y][x];
            r.Picture[x][y] = c == 'x' || c == '?' ? 0 : PuzzleCode(c);
        }
    return r;
}

// A w x h record whose every cell holds `value`.
inline TCrossRecord FilledRecord(int w, int h, uint8_t value = 1) {
    TCrossRecord r;
    std::memset(&r, 0, sizeof r);
    r.Width = uint8_t(w);
    r.Height = uint8_t(h);
    r.Level = 1;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            r.Picture[x][y] = value;
    return r;
}

// Marks the rows over the top-left corner of the puzzle.
inline void PutMark(TCrossModel &m, int column, int row, uint8_t code) {
    m.SetCell(column, row, code);
}
inline void PutMark(TGameSession &s, int column, int row, uint8_t code) {
    s.Mark(column, row, code);
}
inline const TCrossModel &ModelOf(const TCrossModel &m) {
    return m;
}
inline const TCrossModel &ModelOf(const TGameSession &s) {
    return s.Model();
}
template <class M> void SetMarks(M &m, std::initializer_list<const char *> rows) {
    int y = 0;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x)
            PutMark(m, x + 1, y + 1, PuzzleCode(row[x]));
        ++y;
    }
}

// The marks of row y (from 0) as text in the same letters.
inline QString MarksOfRow(const TCrossModel &m, int y) {
    QString out;
    for (int x = 0; x < m.WidthCr(); ++x) {
        const uint8_t v = m.Cell(x, y);
        out += v == 0              ? QChar('.')
               : v == CodeCross    ? QChar('x')
               : v == CodeQuestion ? QChar('?')
               : v <= 9            ? QChar('0' + v)
               : v <= 17           ? QChar('a' + v - 10)
                                   : QChar('!');
    }
    return out;
}

// Copies the solution into the marks (a solved board).
template <class M> void SolveAll(M &m) {
    const TCrossModel &model = ModelOf(m);
    for (int x = 0; x < model.WidthCr(); ++x)
        for (int y = 0; y < model.HeightCr(); ++y)
            PutMark(m, x + 1, y + 1, model.Solution(x, y));
}

// The clue list of a row or column as text, "2 1 3".
inline QString Clues(const TCrossModel &m, int area, int line) {
    QStringList out;
    const auto &t = area == 1 ? m.RowDigits() : m.ColDigits();
    for (int k = 1; k <= 25 && t[k][line]; ++k)
        out << QString::number(t[k][line]);
    return out.join(' ');
}
inline QString ClueColors(const TCrossModel &m, int area, int line) {
    QStringList out;
    const auto &t = area == 1 ? m.RowDigits() : m.ColDigits();
    const auto &c = area == 1 ? m.RowDigitColors() : m.ColDigitColors();
    for (int k = 1; k <= 25 && t[k][line]; ++k)
        out << QString::number(c[k][line]);
    return out.join(' ');
}
