// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrossRecord.h"

#include <algorithm>

#include "LineRuns.h"

namespace {

// Code page 1251 from 0x80 to 0xBF; below it the bytes are ASCII, above it the letters А..я in
// order. A table of our own rather than the system's converter, whose first use loads and sets
// up the whole ICU library to read a few names. 0x98, unassigned in the code page, stands for
// U+0098, as the system's converter has it.
constexpr char16_t Cp1251From80[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

} // namespace

char16_t FromCp1251(uint8_t b) {
    if (b < 0x80)
        return b;
    if (b < 0xC0)
        return Cp1251From80[b - 0x80];
    return char16_t(0x0410 + (b - 0xC0));
}

std::string RecordTextUtf8(const char (&field)[20]) {
    std::string s;
    s.reserve(60);
    for (int n = 0; n < 20 && field[n] != 0; ++n) {
        const char16_t c = FromCp1251(uint8_t(field[n]));
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += char(0xC0 | (c >> 6));
            s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xE0 | (c >> 12));
            s += char(0x80 | ((c >> 6) & 0x3F));
            s += char(0x80 | (c & 0x3F));
        }
    }
    return s;
}

int MaxRunsPerLine(const TCrossRecord &rec) {
    const bool coloured = CountColors(rec) != 1;
    int best = 0;
    for (int y = 0; y < rec.Height; ++y)
        best = std::max(
            best, LineRunCount([&](int x) { return rec.Picture[x][y]; }, rec.Width, coloured));
    for (int x = 0; x < rec.Width; ++x)
        best = std::max(
            best, LineRunCount([&](int y) { return rec.Picture[x][y]; }, rec.Height, coloured));
    return best;
}

TRecordProblem CheckCrossRecord(const TCrossRecord &rec) {
    if (rec.Level < 1 || rec.Level > 5)
        return {TRecordFault::Level, rec.Level, 0};
    if (rec.Width < 1 || rec.Width > 100 || rec.Height < 1 || rec.Height > 100)
        return {TRecordFault::Size, rec.Width, rec.Height};
    for (int x = 0; x < rec.Width; ++x)
        for (int y = 0; y < rec.Height; ++y)
            if (rec.Picture[x][y] > 17)
                return {TRecordFault::Color, rec.Picture[x][y], 0};
    if (MaxRunsPerLine(rec) > MaxCluesPerLine)
        return {TRecordFault::Runs, MaxCluesPerLine, 0};
    return {};
}
