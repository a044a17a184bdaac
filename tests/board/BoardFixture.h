#pragma once
// Small puzzles for the board's tests, drawn as text: one string per row, '.' background,
// '1'..'9' and 'a'..'h' colours 1..9 and 10..17.

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "CrossPole.h"
#include "Ulodfile.h"

inline TCrossRecord MakeRecord(std::initializer_list<const char *> rows, uint8_t level = 3,
                               const char *author = "Автор")
{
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
            uint8_t v = 0;
            if (c >= '1' && c <= '9')
                v = uint8_t(c - '0');
            else if (c >= 'a' && c <= 'h')
                v = uint8_t(10 + c - 'a');
            r.Picture[x][y] = v;
        }
    return r;
}

// A w x h record whose every cell holds `value`.
inline TCrossRecord FilledRecord(int w, int h, uint8_t value = 1)
{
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

// Copies the solution into the marks (a solved board).
inline void SolveAll(TCrossPole &p)
{
    for (int x = 0; x < p.WidthCr(); ++x)
        for (int y = 0; y < p.HeightCr(); ++y)
            p.FCells[x][y] = p.FSolution[x][y];
}

// The clue list of a row or column as text, "2 1 3".
inline QString Clues(const TCrossPole &p, int area, int line)
{
    QStringList out;
    const auto &t = area == 1 ? p.FRowDigits : p.FColDigits;
    for (int k = 1; k <= 25 && t[k][line]; ++k)
        out << QString::number(t[k][line]);
    return out.join(' ');
}
inline QString ClueColors(const TCrossPole &p, int area, int line)
{
    QStringList out;
    const auto &t = area == 1 ? p.FRowDigits : p.FColDigits;
    const auto &c = area == 1 ? p.FRowDigitColors : p.FColDigitColors;
    for (int k = 1; k <= 25 && t[k][line]; ++k)
        out << QString::number(c[k][line]);
    return out.join(' ');
}
