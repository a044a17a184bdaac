// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the picture import shares between its steps: CIELAB colours, the cells' pixel samples,
// the palette found by clustering and the clean-up of the cells.

#include <array>
#include <cstdint>
#include <vector>

#include <QImage>

struct TLab {
    double L = 0, a = 0, b = 0;
};

// sRGB to CIELAB under D65; Distance2 is the square of the CIE76 difference.
TLab RgbToLab(QRgb rgb);
// Its lightness L alone, quicker.
double RgbLightness(QRgb rgb);
double Distance2(const TLab &p, const TLab &q);

// The pixels under each cell of a w x h grid laid over the picture, each with its share of the
// cell's area (a cell larger than a dozen pixels each way takes a regular grid of points
// instead). Transparent pixels are put over white, the empty cell's colour.
struct TCellSamples {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Start; // samples of cell i: Start[i] .. Start[i + 1] - 1
    std::vector<QRgb> Rgb;
    std::vector<float> Weight;
};
TCellSamples SampleCells(const QImage &argb32, int w, int h);

// The picture's colours in at most `k` clusters: k-means in CIELAB over the samples' colours,
// started from the heaviest colour and then, each time, the colour furthest from those taken
// weighed by how much of the picture it covers. The same samples always give the same result.
struct TClusters {
    std::vector<TLab> Centre;
    // The cluster of each sample's colour, by ColourBin(rgb).
    std::vector<int8_t> OfBin;
};
TClusters ClusterColours(const TCellSamples &s, int k);
int ColourBin(QRgb rgb);

// Cleans a puzzle picture (row by row, 0 background, else colour 1..17) at level 1..MaxCleanup:
// colours covering less than a small share of the picture go to the one nearest in CIELAB
// (`lab` gives each value's colour; background is never merged away, nor the last colour), cells
// where a shape has a one-cell notch or bump take the shape's colour, and groups of cells
// touching no other cell of their colour (one cell at level 1, more at the higher levels) take
// the colour around them.
void CleanUpPicture(int w, int h, std::vector<uint8_t> &picture, int level,
                    const std::array<TLab, 18> &lab);
