// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrossLayout.h"

#include <algorithm>
#include <cmath>

TCrossLayout TCrossLayout::FitTo(int W, int H) const {
    TCrossLayout l = *this;
    if (WidthCr == 0 || HeightCr == 0)
        return l;
    const int B = BorderCells;
    const int NX = WidthCr + LeftDigitCols, NY = HeightCr + TopDigitRows;
    // The cell that fits both ways: the board's last lines stay inside the control. Only the
    // frame's outer line (with a frame) may sit one pixel beyond its top and left edges.
    l.CellSize = std::min(int(std::trunc(double(W - (NX + 1)) / (NX + B))),
                          int(std::trunc(double(H - (NY + 1)) / (NY + B))));
    l.OffsetX = (W - l.BoardWidth()) / 2 - B; // integer division truncates towards zero
    l.OffsetY = (H - l.BoardHeight()) / 2 - B;
    return l;
}

QSize TCrossLayout::ZoomedSize(QSize zoomed, QSize view, int margin) const {
    if (WidthCr == 0 || HeightCr == 0)
        return zoomed;
    const TCrossLayout l = FitTo(zoomed.width(), zoomed.height());
    const int boardW = l.BoardWidth(), boardH = l.BoardHeight();
    // Only where the control would reach past the view does its blank part scroll.
    auto fit = [margin](int full, int board, int viewSide) {
        if (full <= viewSide)
            return full;
        return std::max(viewSide, std::min(full, board + 2 * margin));
    };
    int w = fit(zoomed.width(), boardW, view.width());
    int h = fit(zoomed.height(), boardH, view.height());
    // A smaller control may give room for a larger cell along the other side: take pixels off
    // the side with the most to spare until the zoom's cell size comes back.
    for (int i = 0; i < 4 * margin + 8 && FitTo(w, h).CellSize > l.CellSize; ++i) {
        if (w - boardW >= h - boardH && w > view.width())
            --w;
        else if (h > view.height())
            --h;
        else
            return zoomed;
    }
    return FitTo(w, h).CellSize == l.CellSize ? QSize(w, h) : zoomed;
}

QPoint TCrossLayout::CellAtPoint(int X, int Y) const {
    const int P = CellSize + 1;
    auto find = [P](int d, int before, int count) {
        for (int i = 0; i < count; ++i)
            if ((before + i) * P <= d && d <= (before + i + 1) * P)
                return i + 1;
        return 0;
    };
    return QPoint(find(X - OffsetX, BorderCells + LeftDigitCols, WidthCr),
                  find(Y - OffsetY, BorderCells + TopDigitRows, HeightCr));
}

TArea TCrossLayout::AreaAtPoint(int X, int Y) const {
    const int B = BorderCells;
    if (X < LineX(B + LeftDigitCols) && Y < LineY(B + TopDigitRows))
        return AreaNone;
    if (LineY(B) <= Y && Y <= TopDigitsBottom())
        return AreaColumnClues;
    if (LineX(B) <= X && X <= LeftDigitsRight())
        return AreaRowClues;
    return AreaNone;
}

QPoint TCrossLayout::ClueCellAtPoint(int X, int Y) const {
    const TArea a = AreaAtPoint(X, Y);
    const QPoint cr = CellAtPoint(X, Y);
    const int P = CellSize + 1, B = BorderCells;
    auto band = [P, B](int d, int count) {
        for (int p = 1; p <= count; ++p)
            if ((B + p - 1) * P <= d && d <= (B + p) * P)
                return p;
        return 0;
    };
    const int x = a == AreaRowClues ? band(X - OffsetX, LeftDigitCols) : cr.x() + LeftDigitCols;
    const int y = a == AreaColumnClues ? band(Y - OffsetY, TopDigitRows) : cr.y() + TopDigitRows;
    return QPoint(x, y);
}
