// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture (PNG, JPEG, BMP...) made into a puzzle picture: its colours found by clustering its
// pixels, each cell taking the colour most of its pixels have, the colours put to the nearest
// of the game's, the background found on its border, and what is left stray cleaned up.

#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>

#include "NonFormat.h"

constexpr int MaxCleanup = 3;
constexpr int DefaultCleanup = 2;

struct TImageImportOptions {
    int Width = 30; // the size asked, 1..100 each way
    int Height = 30;
    bool KeepAspect = true; // fit within Width x Height keeping the picture's proportions
    int Colors = 1;         // 1: black and white; 2..17: at most that many colours
    // Black and white: cells darker than this (0..255 of lightness) are filled, or lighter ones
    // when the border is mostly dark.
    int Threshold = 128;
    // 0: the cells as the pixels make them; 1..MaxCleanup: ever stronger clean-up.
    int Cleanup = DefaultCleanup;
    // No two game colours chosen that a protanope or deuteranope could take for each other
    // (ColourVision.h): a cluster then takes the nearest colour that is not.
    bool ColourBlindSafe = false;
};

struct TImagePuzzle {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Picture; // row by row: 0 background, else colour number 1..17
};

// Reads a picture file without ever reading more than `MaxImageBytes` or decoding a picture
// larger than `MaxImagePixels`. Returns an error text, or empty.
constexpr qint64 MaxImageBytes = 64 << 20;
constexpr qint64 MaxImagePixels = 64'000'000;
QString LoadImageFile(const QString &fileName, QImage &out);

// Makes the puzzle picture. The picture's colours are clustered in CIELAB into Colors + 1
// (the background among them) and each put to the nearest of the palette's entries 1..17
// (entry 0 is the board's empty cell); each cell takes the cluster that covers most of it.
// Black and white: a cell is filled when most of it is darker than the threshold. Returns an
// error text, or empty.
QString ImageToPuzzle(const QImage &image, const TImageImportOptions &options,
                      const TPalette &palette, TImagePuzzle &out);

// The size a picture of `w` x `h` pixels takes within the box, keeping proportions (at least
// one cell each way).
void FitSize(int w, int h, int boxWidth, int boxHeight, int &outWidth, int &outHeight);
