// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TCrossLayout: where the board's parts fall for one cell size and offset: sizes, rectangles
// and which cell a point is over. Cells are CellSize pixels with one-pixel lines between them;
// the board is BorderCells units of frame, the clue bands, then the grid, across and down.

#include <cstdint>

#include <QPoint>
#include <QRect>
#include <QSize>

// The parts of the board a point can be over.
enum TArea : uint8_t { AreaNone = 0, AreaRowClues = 1, AreaColumnClues = 2 };

struct TCrossLayout {
    int WidthCr = 0, HeightCr = 0;           // the grid
    int LeftDigitCols = 0, TopDigitRows = 0; // the clue bands
    int BorderCells = 1;                     // units of frame before the bands (0 or 1)
    int CellSize = 0;
    int OffsetX = 0, OffsetY = 0; // the board's top-left pixel in the control

    // The largest cells that fit a control of W x H, the board centred in it. An empty grid
    // keeps the layout as it is.
    TCrossLayout FitTo(int W, int H) const;
    // The control's size for a zoom that makes it `zoomed` in a view of `view`: where that
    // reaches past the view, no larger than the board with `margin` pixels on each side (and
    // never smaller than the view), at the zoom's own cell size.
    QSize ZoomedSize(QSize zoomed, QSize view, int margin) const;

    // The same layout moved by `d`.
    TCrossLayout Shifted(QPoint d) const {
        TCrossLayout l = *this;
        l.OffsetX += d.x();
        l.OffsetY += d.y();
        return l;
    }

    int BoardWidth() const { return (WidthCr + BorderCells + LeftDigitCols) * (CellSize + 1) + 1; }
    int BoardHeight() const { return (HeightCr + BorderCells + TopDigitRows) * (CellSize + 1) + 1; }
    // The right edge of the row clues' band and the bottom edge of the column clues' band.
    int LeftDigitsRight() const {
        return OffsetX + (BorderCells + LeftDigitCols) * (CellSize + 1) + 1;
    }
    int TopDigitsBottom() const {
        return OffsetY + (BorderCells + TopDigitRows) * (CellSize + 1) + 1;
    }

    // The board's size in units (cells with their lines), frame and bands included.
    QSize Units() const {
        return QSize(BorderCells + LeftDigitCols + WidthCr, BorderCells + TopDigitRows + HeightCr);
    }
    // The x of the line after `u` units (the left line of unit u + 1), and the y of the line
    // after `v` units.
    int LineX(int u) const { return OffsetX + u * (CellSize + 1); }
    int LineY(int v) const { return OffsetY + v * (CellSize + 1); }
    // The widths of the row clues' band and the heights of the column clues' band, frame and
    // outer lines included.
    int LeftBandWidth() const { return (BorderCells + LeftDigitCols) * (CellSize + 1) + 1; }
    int TopBandHeight() const { return (BorderCells + TopDigitRows) * (CellSize + 1) + 1; }
    // The cells' interior strip of grid row `row` (column `col`) across (down) the whole
    // board, frame and clue band included.
    QRect RowStrip(int row) const {
        const QRect c = CellRect(1, row);
        return QRect(OffsetX, c.top(), BoardWidth(), c.height());
    }
    QRect ColumnStrip(int col) const {
        const QRect c = CellRect(col, 1);
        return QRect(c.left(), OffsetY, c.width(), BoardHeight());
    }
    // The unit of clue `pos` (band column for rows, band row for columns, from 1) of row or
    // column `line`: area 1 the row clues, 2 the column clues. Lines included.
    QRect ClueUnitRect(int area, int pos, int line) const {
        return area == 1 ? UnitRect(BorderCells + pos, BorderCells + TopDigitRows + line)
                         : UnitRect(BorderCells + LeftDigitCols + line, BorderCells + pos);
    }

    QPoint CellAtPoint(int X, int Y) const; // (column, row), 0 where off the grid
    // 1 over the row clues' band, 2 over the column clues' band, 0 elsewhere.
    TArea AreaAtPoint(int X, int Y) const;
    // The clue cell (band column, band row) under the point: in the row band (x from 1,
    // y past the top band), in the column band (x past the left band, y from 1).
    QPoint ClueCellAtPoint(int X, int Y) const;
    // Interior rectangle of grid cell (column, row), right and bottom excluded.
    QRect CellRect(int column, int row) const {
        const int P = CellSize + 1;
        const int size = CellSize > 0 ? CellSize : 0;
        return QRect(OffsetX + (BorderCells + LeftDigitCols + column - 1) * P + 1,
                     OffsetY + (BorderCells + TopDigitRows + row - 1) * P + 1, size, size);
    }
    // The rectangle of the unit at unit column u and unit row v (from 1), lines included.
    QRect UnitRect(int u, int v) const {
        const int P = CellSize + 1;
        return QRect(OffsetX + (u - 1) * P, OffsetY + (v - 1) * P, P + 1, P + 1);
    }
    // What an X over unit (u, v) may touch: its two-pixel strokes reach one pixel past the
    // unit's lines.
    QRect StrikeRect(int u, int v) const { return UnitRect(u, v).adjusted(-1, -1, 1, 1); }
};
