// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain-text ".non" puzzle format (title, by, width, height, color, rows, columns, goal)
// for sharing puzzles with other nonogram programs, and the puzzle sources of content/.

#include <cstdint>
#include <vector>

#include <QString>

#include "Palette.h"
#include "Solver.h"
#include "Ulodfile.h"

// The record as ".non" text, with the clues the board computes for it.
QString RecordToNon(const TCrossRecord &rec, const TPalette &palette);

struct TNonPuzzle {
    QString Title;
    QString Author;
    TPuzzleClues Clues;
    std::vector<uint8_t> Goal; // row by row, colour numbers; empty when the file has none
};

// Reads ".non" text. Colour names map to the palette entry of the same RGB or the nearest
// one. Returns an error text, or empty on success.
[[nodiscard]] QString ParseNon(const QString &text, const TPalette &palette, TNonPuzzle &out);

// One puzzle source (content/README.md): header lines, a blank line, the picture.
struct TPuzzleSource {
    QString Name;
    QString Author; // empty when absent
    int Level = 0;  // 0 when absent
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Picture; // row by row, colour numbers
    int FirstRow = 0;             // line of the picture's top row in the text, from 0
};

// Parses a puzzle source. Returns an error text naming the line, or empty on success.
[[nodiscard]] QString ParsePuzzleSource(const QString &text, TPuzzleSource &out);

// Fills a record's size and picture from a row-by-row picture (the rest of the block zero).
void SetRecordPicture(TCrossRecord &rec, int width, int height, const std::vector<uint8_t> &p);

// Bytes of text in code page 1251, or -1 when a character has no place in it.
int Cp1251Length(const QString &text);
// The longest start of `text` that fits `bytes` bytes of code page 1251 (whole characters).
QString ShortenCp1251(const QString &text, int bytes);
