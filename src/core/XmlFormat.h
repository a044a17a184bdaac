// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The XML puzzle format of public nonogram collections: a <puzzleset> of <puzzle> elements,
// each with <color> definitions, <clues type="rows|columns"> of <line> elements holding
// <count color="..."> elements, and a <solution> whose <image> draws the picture one row a
// line between '|' marks, a character per cell.

#include <vector>

#include <QByteArray>
#include <QString>

#include "NonFormat.h"
#include "Ulodfile.h"

// Larger input is refused before it is parsed.
constexpr qsizetype MaxXmlBytes = 16 << 20;
// The most elements a file may hold: 10,000 puzzles of small pictures given by their clues fit,
// and the reader takes well under a second for them.
constexpr qsizetype MaxXmlElements = 2'000'000;

// The records as one puzzleset, in UTF-8. Colours are written with the palette's RGB values.
QByteArray RecordsToXml(const std::vector<TCrossRecord> &recs, const TPalette &palette);

// Reads every puzzle of a puzzleset (or a lone puzzle). Colours map to the palette entry of the
// same RGB, else the nearest entry not taken by another colour of the puzzle. A puzzle given
// only by its picture gets the picture's clues. Nothing is ever fetched: a document type with
// declarations of its own, entities other than XML's five, deep nesting, huge numbers and
// oversize input are refused. Returns an error text naming the line, or empty on success.
QString ParseXmlPuzzles(const QByteArray &bytes, const TPalette &palette,
                        std::vector<TNonPuzzle> &out);
