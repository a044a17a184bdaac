// SPDX-License-Identifier: GPL-3.0-or-later
// Painting of the board: background, border bands with line numbers, clue areas, grid lines,
// clue numbers, strike marks, the corner block and the cells.

#include <algorithm>
#include <array>
#include <cmath>

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>

#include "CrossPole.h"

#include "ColourSigns.h"
#include "PaintSurface.h"

namespace {

// Below this contrast with its box the red error frame gets a black or white ring inside.
constexpr double ErrorFrameContrast = 3.0;

// Numbers 0..100 as texts, made once: clue and line numbers are drawn by the thousand.
const QString &NumberText(int n) {
    static const auto table = [] {
        std::array<QString, 101> t;
        for (int i = 0; i <= 100; ++i)
            t[size_t(i)] = QString::number(i);
        return t;
    }();
    return table[size_t(std::clamp(n, 0, 100))];
}

inline int Round(double v) {
    return int(std::nearbyint(v));
} // halves to even

// Negative point size for a character cell about k pixels high at 96 pixels per inch.
inline int SizeFor(int k) {
    return -int(std::trunc(k * 72.0 / 96.0));
}

// Mean colour of a picture, in the stored colour order.
TColor MeanColor(const QImage &picture) {
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            r += qRed(row[x]);
            g += qGreen(row[x]);
            b += qBlue(row[x]);
        }
    }
    const qint64 n = std::max<qint64>(1, qint64(img.width()) * img.height());
    return TColor(r / n) | TColor(g / n) << 8 | TColor(b / n) << 16;
}

// The units first..last (from 1, at most n) of P pixels each, the first beginning at pixel
// `start`, that what the surface shows reaches, with one more on either side for strokes past
// a unit's lines; all n when it shows everything. A paint then costs what it shows, not the
// board's size.
std::pair<int, int> UnitsSeen(const TPaintSurface &s, bool across, int start, int P, int n) {
    const QRect b = s.VisibleBounds();
    if (b.isNull() || P <= 0)
        return {1, n};
    const int lo = across ? b.left() : b.top(), hi = across ? b.right() : b.bottom();
    auto unit = [&](int x) { return int(std::floor(double(x - start) / P)) + 1; };
    return {std::max(1, unit(lo) - 1), std::min(n, unit(hi) + 1)};
}

} // namespace

TColor MeanColorOf(const QImage &picture) {
    return MeanColor(picture);
}

void TCrossPole::UpdateSkinMeans() {
    for (int n = 1; n <= 17; ++n) {
        const QImage &pic = FSkinPictures[ColorPicture(n)];
        const qint64 key = pic.isNull() ? 0 : pic.cacheKey();
        if (FSkinMeanKeys[n] == key)
            continue;
        FSkinMeanKeys[n] = key;
        FSkinMeans[n] = pic.isNull() ? 0 : MeanColor(pic);
    }
    const int marks[3] = {PicClear, PicKrest, PicQuest};
    for (int i = 0; i < 3; ++i) {
        const QImage &pic = FSkinPictures[marks[i]];
        const qint64 key = pic.isNull() ? 0 : pic.cacheKey();
        if (FSkinMarkKeys[i] != key) {
            FSkinMarkKeys[i] = key;
            FSkinMarkMeans[i] = pic.isNull() ? FColorBack : MeanColor(pic);
        }
    }
}

// ColorDigit is kept wherever it can be read; on a box too dark (or too light) for it the
// number is written in black or white instead, so clues stay readable on every colour.
void TCrossPole::CalcDigitColors() {
    std::fill(std::begin(FDigitColors), std::end(FDigitColors), FColorDigit);
    if (!Model().Colored())
        return;
    if (FVisibleSkin)
        UpdateSkinMeans();
    const TColor digit = PlainColor(FColorDigit);
    for (int n = 1; n <= 17; ++n) {
        TColor box;
        if (FVisibleSkin) {
            if (FSkinPictures[ColorPicture(n)].isNull())
                continue; // no box is drawn
            box = FSkinMeans[n];
        } else {
            if (n == 1)
                continue; // the silver box
            box = CellColors[n];
        }
        if (ContrastRatio(digit, box) < MinDigitContrast)
            FDigitColors[n] = BlackOrWhiteOn(box);
    }
}

TColor TCrossPole::ParentColor() const {
    const QWidget *w = ScrollArea();
    if (!w)
        w = parentWidget() ? parentWidget() : this;
    const QColor c = w->palette().color(QPalette::Window);
    return TColor(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void TCrossPole::paintEvent(QPaintEvent *e) {
    QPainter p(this);
    // The board's own repaints of a cell or a strike mark draw with the layout the rest of the
    // screen shows and the hit tests use; any other paint (shown, resized, scrolled, asked
    // for by the owner) is a full paint that lays the board out anew.
    if (FLaidOut && e->region().subtracted(FOwnRepaint).isEmpty()) {
        FOwnRepaint -= e->region();
    } else {
        FOwnRepaint = QRegion(); // a full paint draws from the state, whatever was asked
        CalcLayout();
    }
    FPinShown = PinShift();
    PaintScreen(p, e->region(), FPinShown);
}

void TCrossPole::PaintScreen(QPainter &p, const QRegion &region, QPoint pinShift) {
    const QRegion all = region.isEmpty() ? QRegion(rect()) : region;
    // Each part of the region is painted on its own, its steps looking only at the units it
    // reaches; the numbers are fitted once for them all.
    TScreenFits fits;
    FScreenFits = &fits;
    const QRegion pinned = pinShift.isNull() ? QRegion() : PinnedRegion(pinShift);
    for (const QRect &r : PaintParts(all)) {
        // What the pinned bands cover is left to them.
        const QRegion under = (all & r).subtracted(pinned);
        if (under.isEmpty())
            continue;
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        TQPainterSurface s(p, under);
        PaintSteps(s);
        p.restore();
    }
    FScreenFits = nullptr;
    PaintScreenAids(p, all, pinShift);
}

std::vector<QRect> TCrossPole::PaintParts(const QRegion &region) {
    // Qt cuts a region into bands: a crosshair's two strips come as a dozen pieces. Pieces
    // are joined while their joint box wastes little, so each is one pass of the steps.
    if (region.rectCount() > 48)
        return {region.boundingRect()};
    std::vector<QRect> parts(region.begin(), region.end());
    for (bool joined = true; joined && parts.size() > 1;) {
        joined = false;
        for (size_t i = 0; i < parts.size() && !joined; ++i)
            for (size_t j = i + 1; j < parts.size() && !joined; ++j) {
                const QRect u = parts[i] | parts[j];
                const qint64 sum = qint64(parts[i].width()) * parts[i].height() +
                                   qint64(parts[j].width()) * parts[j].height();
                if (qint64(u.width()) * u.height() <= sum + sum / 2 + 64) {
                    parts[i] = u;
                    parts.erase(parts.begin() + qptrdiff(j));
                    joined = true;
                }
            }
    }
    return parts;
}

void TCrossPole::Paint(TPaintSurface &s) {
    CalcLayout();
    PaintSteps(s);
}

void TCrossPole::PaintSteps(TPaintSurface &s, bool cells) {
    PaintBackground(s);
    PaintBorderBands(s);
    PaintGrid(s);
    PaintDigits(s);
    PaintStruck(s);
    PaintCornerInfo(s);
    if (cells)
        PaintCells(s);
    PaintCursor(s);
}

void TCrossPole::PaintBackground(TPaintSurface &s) {
    s.SetBrushStyle(TBrushStyle::Solid);
    s.SetBrushColor(ParentColor());
    s.FillRect(0, 0, width(), height());
    s.SetBrushColor(FColorBack);
    const int OX = Layout().OffsetX, OY = Layout().OffsetY;
    s.FillRect(OX, OY, OX + BoardWidth(), OY + BoardHeight());
}

void TCrossPole::PaintBorderBands(TPaintSurface &s) {
    if (Layout().BorderCells == 0)
        return;
    const int CS = Layout().CellSize, OX = Layout().OffsetX, OY = Layout().OffsetY;
    if (FVisibleSkin) {
        s.StretchDraw(OX, OY, OX + BoardWidth(), OY + CS + 1, FSkinPictures[PicTopBorder]);
        s.StretchDraw(OX, OY + CS + 1, OX + CS + 1, OY + BoardHeight(),
                      FSkinPictures[PicLeftBorder]);
        return;
    }
    s.SetBrushStyle(TBrushStyle::Solid);
    s.SetBrushColor(FColorBorder);
    s.FillRect(OX, OY + CS + 1, OX + CS + 1, OY + BoardHeight());
    s.FillRect(OX, OY, OX + BoardWidth(), OY + CS + 1);
}

void TCrossPole::PaintGrid(TPaintSurface &s) {
    const TCrossLayout &l = Layout();
    const int B = l.BorderCells, L = l.LeftDigitCols, T = l.TopDigitRows;
    const int W = l.WidthCr, H = l.HeightCr, CS = l.CellSize;
    s.SetFontBold(false);
    if (Model().VisibleDigit()) {
        if (FVisibleSkin) {
            s.StretchDraw(l.LineX(B), l.LineY(B), l.LineX(B + L + W), l.LineY(B + T),
                          FSkinPictures[PicTopDigit]);
            s.StretchDraw(l.OffsetX + B * CS + 1, l.LineY(B + T), l.LineX(B + L),
                          l.LineY(B + T + H), FSkinPictures[PicLeftDigit]);
        }
        s.SetPenColor(FColorGrid);
        for (int i = 1; i <= T - 1; ++i) {
            s.MoveTo(l.LineX(B + L), l.LineY(B + i));
            s.LineTo(l.LineX(B + L + W) + 1, l.LineY(B + i));
        }
        for (int i = 1; i <= L - 1; ++i) {
            s.MoveTo(l.LineX(B + i), l.LineY(B + T));
            s.LineTo(l.LineX(B + i), l.LineY(B + T + H) + B);
        }
    }
    PaintGridColumns(s, B ? RulerFit(s, true) : ClueFit{});
    PaintGridRows(s, B ? RulerFit(s, false) : ClueFit{});
}

TCrossPole::ClueFit TCrossPole::RulerFit(TPaintSurface &s, bool across) const {
    // Across the band the clue numbers' margin stays free; along it a number may reach over
    // the empty units towards the next one, five units on.
    const int CS = Layout().CellSize, P = CS + 1;
    const int margin = std::max(1, (CS + 9) / 10);
    const int deep = CS - 2 * margin, along = 5 * P - 2 * margin;
    const int roomW = across ? along : deep, roomH = across ? deep : along;
    const int count = std::min(100, across ? Layout().WidthCr : Layout().HeightCr);
    // Outline digits smaller than this lose their shapes on screen; a page keeps them.
    const int legible = s.IsPage() ? 1 : 7;
    SetBorderFont(s);
    for (int size = SizeFor(CS - 2); size < 0; ++size) { // a negative size: ++ is a point less
        s.SetFontSize(size);
        int w = 0, h = 0;
        for (int i = 5; i <= count; i += 5) {
            const QRect ink = s.TextInkRect(NumberText(i));
            w = std::max(w, ink.width());
            h = std::max(h, ink.height());
        }
        if (h < legible)
            break;
        if (w <= roomW && h <= roomH)
            return {size, QRect(0, 0, w, h), false};
    }
    // Pixel digits keep every stroke whole: across the band they may reach its lines.
    int pw = 0;
    for (int i = 5; i <= count; i += 5)
        pw = std::max(pw, TPaintSurface::PixelDigitsWidth(NumberText(i)));
    const int pixelW = across ? along : CS, pixelH = across ? CS : along;
    if (!s.IsPage() && pw > 0 && pw <= pixelW && TPaintSurface::PixelDigitsHeight <= pixelH)
        return {1, QRect(0, 0, pw, TPaintSurface::PixelDigitsHeight), true};
    return {};
}

void TCrossPole::DrawRulerNumber(TPaintSurface &s, int x0, int y0, int n, const ClueFit &ruler) {
    const int CS = Layout().CellSize;
    const QString &text = NumberText(n);
    SetBorderFont(s);
    if (ruler.pixel) {
        const int w = TPaintSurface::PixelDigitsWidth(text);
        s.PixelDigitsOut(x0 + (CS - w) / 2, y0 + (CS - TPaintSurface::PixelDigitsHeight) / 2, text);
        return;
    }
    s.SetFontSize(ruler.size);
    const QRect ink = s.TextInkRect(text);
    s.TextOut(x0 + Round((CS - ink.width()) / 2.0) - ink.left(),
              y0 + Round((CS - ink.height()) / 2.0) - ink.top(), text);
}

void TCrossPole::SetBorderFont(TPaintSurface &s) const {
    s.SetBrushStyle(TBrushStyle::Clear);
    s.SetFontName(FFontName);
    s.SetFontColor(FColorDigitBorder);
    const int size = SizeFor(Layout().CellSize - 2);
    s.SetFontSize(size == 0 ? 1 : size);
}

void TCrossPole::PaintGridColumns(TPaintSurface &s, const ClueFit &ruler) {
    const TCrossLayout &l = Layout();
    const int B = l.BorderCells, L = l.LeftDigitCols, T = l.TopDigitRows;
    const int CS = l.CellSize, P = CS + 1, OY = l.OffsetY;
    const auto [u0, u1] = UnitsSeen(s, true, l.LineX(B + L), P, l.WidthCr);
    for (int i = u0 - 1; i <= u1; ++i) {
        const int x = l.LineX(B + L + i);
        const bool five = i % 5 == 0;
        if (B) {
            if (five) {
                const int x0 = l.LineX(B + L + i - 1) + 1;
                if (i != 0 && ruler.size != 0 &&
                    s.IsVisible(x0 - 2 * P, OY, x0 + CS + 2 * P, OY + P))
                    DrawRulerNumber(s, x0, OY + 1, i, ruler);
                s.SetPenColor(FColorFiveLine);
                s.MoveTo(x, OY + 1);
            } else {
                s.SetPenColor(FColorGrid);
                s.MoveTo(x, OY + CS + 1);
            }
            s.LineTo(x, l.LineY(B + T + l.HeightCr) + 1);
        } else {
            s.SetPenColor(five ? FColorFiveLine : FColorGrid);
            s.MoveTo(x, OY);
            s.LineTo(x, l.LineY(T + l.HeightCr) + 1);
        }
    }
}

void TCrossPole::PaintGridRows(TPaintSurface &s, const ClueFit &ruler) {
    const TCrossLayout &l = Layout();
    const int B = l.BorderCells, L = l.LeftDigitCols, T = l.TopDigitRows;
    const int CS = l.CellSize, P = CS + 1, OX = l.OffsetX;
    const auto [u0, u1] = UnitsSeen(s, false, l.LineY(B + T), P, l.HeightCr);
    for (int i = u0 - 1; i <= u1; ++i) {
        const int y = l.LineY(B + T + i);
        const bool five = i % 5 == 0;
        if (B) {
            if (five) {
                const int y0 = l.LineY(B + T + i - 1) + 1;
                if (i != 0 && ruler.size != 0 &&
                    s.IsVisible(OX, y0 - 2 * P, OX + P, y0 + CS + 2 * P))
                    DrawRulerNumber(s, OX + 1, y0, i, ruler);
                s.SetPenColor(FColorFiveLine);
                s.MoveTo(OX + 1, y);
            } else {
                s.SetPenColor(FColorGrid);
                s.MoveTo(OX + CS + 1, y);
            }
            s.LineTo(OX + l.BoardWidth() - 1, y);
        } else {
            s.SetPenColor(five ? FColorFiveLine : FColorGrid);
            s.MoveTo(OX, y);
            s.LineTo(l.LineX(L + l.WidthCr), y);
        }
    }
    // The clue boxes outline in the pen the last line leaves, whichever lines were drawn.
    s.SetPenColor(l.HeightCr % 5 == 0 ? FColorFiveLine : FColorGrid);
}

void TCrossPole::SetDigitFont(TPaintSurface &s) const {
    s.SetFontName(FFontName);
    s.SetFontColor(FColorDigit);
    s.SetFontBold(false);
    const int size = SizeFor(Layout().CellSize - 1);
    s.SetFontSize(size == 0 ? 1 : size);
    s.SetBrushStyle(TBrushStyle::Clear);
}

void TCrossPole::PaintDigits(TPaintSurface &s) {
    if (!Model().VisibleDigit() || Model().WidthCr() == 0 || Model().HeightCr() == 0)
        return;
    const int B = Layout().BorderCells, CS = Layout().CellSize;
    const int L = Model().LeftDigitCols(), T = Model().TopDigitRows();
    const int P = CS + 1, OX = Layout().OffsetX, OY = Layout().OffsetY;
    SetDigitFont(s);
    CalcDigitColors();
    // Every number is fitted once per paint: the sizes depend on the cell and the font only.
    ClueFit own[101];
    ClueFit *fits = FScreenFits ? FScreenFits->Clues : own;
    auto box = [&](int left, int top, int right, int bottom, int color) {
        if (!Model().Colored())
            return;
        if (FVisibleSkin) {
            if (color >= 1 && color <= 17)
                s.StretchDraw(left, top, right, bottom, FSkinPictures[ColorPicture(color)]);
            return;
        }
        s.SetBrushStyle(TBrushStyle::Solid);
        s.SetBrushColor(color == 1 ? 0xC0C0C0 : CellColors[std::clamp(color, 0, 17)]);
        s.Rectangle(left, top, right, bottom);
        s.SetBrushStyle(TBrushStyle::Clear);
    };
    const TCrossLayout &lay = Layout();
    const auto [r0, r1] =
        UnitsSeen(s, false, lay.LineY(B + T), P, std::min<int>(Model().HeightCr(), 100));
    const auto [c0, c1] =
        UnitsSeen(s, true, lay.LineX(B + L), P, std::min<int>(Model().WidthCr(), 100));
    for (int r = r0; r <= r1; ++r) {
        const int top = lay.ClueUnitRect(1, 1, r).top();
        if (!s.IsVisible(OX, top, OX + lay.LeftBandWidth(), top + P + 1))
            continue;
        const int n = DigitCount(1, r);
        for (int j = n; j >= 1; --j) {
            const int left = lay.ClueUnitRect(1, L - n + j, r).left();
            if (!s.IsVisible(left, top, left + P + 1, top + P + 1))
                continue;
            const uint8_t colour = Model().RowDigitColors()[j][r];
            box(left + 1, top, left + P, top + P - B, colour);
            DrawSign(s, left + 1, top + 1, colour, true);
            DrawClueNumber(s, left + 1, top + 1, Model().RowDigits()[j][r], colour, fits,
                           ClueMark(1, r, j));
        }
    }
    for (int c = c0; c <= c1; ++c) {
        const int left = lay.ClueUnitRect(2, 1, c).left();
        if (!s.IsVisible(left, OY, left + P + 1, OY + lay.TopBandHeight()))
            continue;
        const int n = DigitCount(2, c);
        for (int j = n; j >= 1; --j) {
            const int top = lay.ClueUnitRect(2, T - n + j, c).top();
            if (!s.IsVisible(left, top, left + P + 1, top + P + 1))
                continue;
            const uint8_t colour = Model().ColDigitColors()[j][c];
            box(left, top, left + P - B, top + P - 1, colour);
            DrawSign(s, left + 1, top + 1, colour, true);
            DrawClueNumber(s, left + 1, top + 1, Model().ColDigits()[j][c], colour, fits,
                           ClueMark(2, c, j));
        }
    }
}

TCrossPole::ClueFit TCrossPole::FitNumber(TPaintSurface &s, const QString &text, int size) const {
    // Room inside the cell: a tenth of it, one pixel at least, stays free on every side, so
    // that "13" beside "15" never reads "1315". Only a number that does not fit gets a
    // smaller font; below the smallest size it is drawn at that size.
    const int CS = Layout().CellSize;
    const int margin = std::max(1, (CS + 9) / 10);
    const int room = CS - 2 * margin;
    if (size == 0)
        size = 1;
    ClueFit fit;
    for (;;) {
        s.SetFontSize(size);
        const QRect ink = s.TextInkRect(text);
        if ((ink.width() <= room && ink.height() <= room) || size >= -1) {
            fit = {size, ink, false};
            break;
        }
        ++size; // a negative size: one point less
    }
    // Outline digits this small lose their shapes (a grey smear, or broken strokes without
    // smoothing): pixel digits keep every stroke whole where they fit.
    constexpr int MinOutlineDigits = 7;
    const int pw = TPaintSurface::PixelDigitsWidth(text);
    // Where they do not leave the margin free they still beat an outline font a few pixels
    // high that nobody can read: they stay inside the cell, up to its lines.
    if (!s.IsPage() && fit.ink.height() < MinOutlineDigits && pw > 0 && pw <= CS &&
        TPaintSurface::PixelDigitsHeight <= CS)
        fit = {size, QRect(0, 0, pw, TPaintSurface::PixelDigitsHeight), true};
    return fit;
}

void TCrossPole::DrawNumber(TPaintSurface &s, int x0, int y0, const QString &text, int size,
                            ClueFit &fit) {
    const int CS = Layout().CellSize;
    if (fit.size == 0)
        fit = FitNumber(s, text, size);
    else
        s.SetFontSize(fit.size);
    // Centred by the glyphs themselves, not by the advance and the character cell.
    const int x = x0 + Round((CS - fit.ink.width()) / 2.0) - fit.ink.left();
    const int y = y0 + Round((CS - fit.ink.height()) / 2.0) - fit.ink.top();
    if (fit.pixel)
        s.PixelDigitsOut(x, y, text);
    else
        s.TextOut(x, y, text);
}

void TCrossPole::DrawClueNumber(TPaintSurface &s, int x0, int y0, uint8_t value, uint8_t colour,
                                ClueFit *fits, int mark) {
    ClueFit local;
    ClueFit &fit = fits ? fits[std::min<int>(value, 100)] : local;
    const TColor ink = FDigitColors[std::min<int>(colour, 17)];
    if (mark == 1) {
        // Greyed: halfway from the number's own colour to the opposite one it is read
        // against, readable still and plainly unlike a number the player struck out.
        const TColor to = BlackOrWhiteOn(PlainColor(ink));
        auto mix = [&](int shift) {
            const int a = int((ink >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
            return TColor((a + (b - a) * 11 / 20) & 0xFF) << shift;
        };
        s.SetFontColor(mix(0) | mix(8) | mix(16));
    } else if (mark == 2) {
        // Red where red reads on the clue's box; on a box of a colour near red the number
        // keeps its ink. A colour clue's box also gets a red frame, and where red is too close
        // to the box in brightness a second ring inside it in black or white (whichever
        // contrasts with the box), so that the frame shows on every box colour.
        const bool boxed = Model().Colored() && colour >= 1 && colour <= 17;
        const TColor box =
            boxed ? (FVisibleSkin ? FSkinMeans[colour] : CellColors[colour]) : FColorBack;
        const TColor red = 0x0000FF;
        s.SetFontColor(ContrastRatio(red, PlainColor(box)) >= 2.5 ? red : ink);
        if (boxed) {
            const int CS = Layout().CellSize;
            const int w = std::max(1, CS / 12);
            const bool inner = ContrastRatio(red, PlainColor(box)) < ErrorFrameContrast;
            const TColor pen = s.State().PenColor; // the boxes after this one outline in it
            s.SetBrushStyle(TBrushStyle::Clear);
            s.SetPenWidth(1);
            for (int i = 0; i < (inner ? 2 * w : w); ++i) {
                s.SetPenColor(i < w ? red : BlackOrWhiteOn(PlainColor(box)));
                s.MoveTo(x0 + i, y0 + i);
                s.LineTo(x0 + CS - 1 - i, y0 + i);
                s.LineTo(x0 + CS - 1 - i, y0 + CS - 1 - i);
                s.LineTo(x0 + i, y0 + CS - 1 - i);
                s.LineTo(x0 + i, y0 + i);
            }
            s.SetPenColor(pen);
        }
    } else {
        s.SetFontColor(ink);
    }
    DrawNumber(s, x0, y0, NumberText(value), SizeFor(Layout().CellSize - 1), fit);
}

void TCrossPole::DrawStrikeMark(TPaintSurface &s, int area, int p, int line) {
    const int B = Layout().BorderCells, P = Layout().CellSize + 1;
    const QRect unit = Layout().ClueUnitRect(area, p, line);
    const int left = unit.left(), top = unit.top();
    // The two-pixel strokes may reach a pixel beyond the unit's lines.
    if (!s.IsVisible(left - 1, top - 1, left + P + 2, top + P + 2))
        return;
    s.SetPenColor(CellColors[1]);
    s.SetPenWidth(2);
    s.SetPenMode(TPenMode::NotXor);
    if (area == AreaColumnClues && !B) {
        s.MoveTo(left, top + 1);
        s.LineTo(left + P, top + P);
        s.MoveTo(left, top + P - 1);
        s.LineTo(left + P - 1, top);
    } else {
        s.MoveTo(left + 1, top + 1);
        s.LineTo(left + P, top + P);
        s.MoveTo(left + 1, top + P - 1);
        s.LineTo(left + P, top);
    }
    s.SetPenMode(TPenMode::Copy);
    s.SetPenWidth(1);
}

void TCrossPole::PaintStruck(TPaintSurface &s) {
    const TCrossLayout &l = Layout();
    const int L = Model().LeftDigitCols(), T = Model().TopDigitRows(), B = l.BorderCells;
    const int P = l.CellSize + 1;
    const auto [r0, r1] =
        UnitsSeen(s, false, l.LineY(B + T), P, std::min<int>(Model().HeightCr(), 100));
    const auto [c0, c1] =
        UnitsSeen(s, true, l.LineX(B + L), P, std::min<int>(Model().WidthCr(), 100));
    for (int r = r0; r <= r1; ++r)
        for (int a = std::max(1, L - DigitCount(1, r) + 1); a <= L; ++a)
            if (Model().RowStruck(a, r) == 1)
                DrawStrikeMark(s, 1, a, r);
    for (int c = c0; c <= c1; ++c)
        for (int b = std::max(1, T - DigitCount(2, c) + 1); b <= T; ++b)
            if (Model().ColStruck(b, c) == 1)
                DrawStrikeMark(s, 2, b, c);
}

void TCrossPole::PaintRowDigit(TPaintSurface &s, int a, int r) {
    if (r < 1 || r > 100)
        return;
    const int k = a - (Model().LeftDigitCols() - DigitCount(1, r));
    if (k < 1 || k > MaxCluesPerLine || Model().RowDigits()[k][r] == 0)
        return;
    SetDigitFont(s);
    CalcDigitColors();
    const QRect unit = Layout().ClueUnitRect(1, a, r);
    DrawClueNumber(s, unit.left() + 1, unit.top() + 1, Model().RowDigits()[k][r],
                   Model().RowDigitColors()[k][r], nullptr, ClueMark(1, r, k));
}

void TCrossPole::PaintColDigit(TPaintSurface &s, int b, int c) {
    if (c < 1 || c > 100)
        return;
    const int k = b - (Model().TopDigitRows() - DigitCount(2, c));
    if (k < 1 || k > MaxCluesPerLine || Model().ColDigits()[k][c] == 0)
        return;
    SetDigitFont(s);
    CalcDigitColors();
    const QRect unit = Layout().ClueUnitRect(2, b, c);
    DrawClueNumber(s, unit.left() + 1, unit.top() + 1, Model().ColDigits()[k][c],
                   Model().ColDigitColors()[k][c], nullptr, ClueMark(2, c, k));
}

void TCrossPole::PaintCornerInfo(TPaintSurface &s) {
    const int B = Layout().BorderCells, CS = Layout().CellSize;
    const int L = Model().LeftDigitCols(), T = Model().TopDigitRows();
    const int OX = Layout().OffsetX, OY = Layout().OffsetY;
    if (T == 0 || !s.IsVisible(Layout().LineX(B), Layout().LineY(B), Layout().LineX(B + L) + 1,
                               Layout().LineY(B + T) + 1))
        return;
    s.SetBrushStyle(TBrushStyle::Clear);
    s.SetFontBold(true);
    s.SetFontColor(FColorLevel);
    s.SetFontSize(SizeFor(CS));
    const int A = L * CS;
    // Measured by where the glyphs reach, so that no letter spills out of the block.
    auto width = [&](const QString &text) {
        const auto ink = s.TextInk(text);
        return ink.second - ink.first;
    };
    auto line = [&](int k, QString text) {
        if (k > T - 1)
            return;
        if (width(text) > A - 1) {
            // Shorten until the text with "..." fits; when not even "..." fits, draw nothing.
            const QString dots = QStringLiteral("...");
            while (!text.isEmpty() && width(text + dots) > A - 1)
                text.chop(1);
            if (width(text + dots) > A - 1)
                return;
            text += dots;
        }
        const auto ink = s.TextInk(text);
        s.TextOut(OX + B * CS + 2 + Round(A / 2.0 - (ink.second - ink.first) / 2.0) - ink.first,
                  OY + (k + B) * CS + 1, text);
    };
    line(0, QStringLiteral("%1X%2").arg(Model().WidthCr()).arg(Model().HeightCr()));
    line(2, RecordText(Model().Author()));
    if (Model().Level() >= 1 && Model().Level() <= 5)
        line(1, tr("%1 уровень").arg(LevelName(Model().Level())));
    line(4, tr("\"МОЗАИКА\""));
    line(3, tr("Игра команды Мозаики"));
    line(5, QStringLiteral("2026"));
}

void TCrossPole::PaintCells(TPaintSurface &s) {
    const int W = std::min<int>(Model().WidthCr(), 100), H = std::min<int>(Model().HeightCr(), 100);
    const TCrossLayout l = Layout();
    const int P = l.CellSize + 1;
    const auto [c0, c1] = UnitsSeen(s, true, l.LineX(l.BorderCells + l.LeftDigitCols), P, W);
    const auto [r0, r1] = UnitsSeen(s, false, l.LineY(l.BorderCells + l.TopDigitRows), P, H);
    // Lines that nothing of the paint reaches are passed over whole: a repaint of one row or
    // column then looks at its own cells only.
    bool rowSeen[101] = {};
    for (int r = r0; r <= r1; ++r) {
        const QRect a = l.CellRect(c0, r), b = l.CellRect(c1, r);
        rowSeen[r] = s.IsVisible(a.left(), a.top(), b.left() + b.width(), a.top() + a.height());
    }
    for (int c = c0; c <= c1; ++c) {
        const QRect a = l.CellRect(c, r0), b = l.CellRect(c, r1);
        if (!s.IsVisible(a.left(), a.top(), a.left() + a.width(), b.top() + b.height()))
            continue;
        for (int r = r0; r <= r1; ++r)
            if (rowSeen[r])
                PaintCell(s, c, r);
    }
}

void TCrossPole::PaintCells() {
    if (FDirect)
        PaintCells(*FDirect);
    else
        update();
}

void TCrossPole::DrawCell(int column, int row, uint8_t code) {
    // Only cells of the puzzle: nothing outside the 100 x 100 grids is ever touched.
    FSession->Mark(column, row, code);
}

void TCrossPole::ShowCell(int column, int row) {
    if (FDirect) {
        PaintCell(*FDirect, column, row);
        if (FCursorShown && FCursor == QPoint(column, row))
            PaintCursor(*FDirect);
    } else {
        FOwnRepaint += CellRect(column, row);
        update(CellRect(column, row));
    }
}

void TCrossPole::PaintCell(TPaintSurface &s, int column, int row) {
    if (column < 1 || row < 1 || column > 100 || row > 100)
        return;
    PaintCellFace(s, column, row);
    if (FHighContrast)
        PaintThickEdges(s, column, row);
}

void TCrossPole::PaintCellFace(TPaintSurface &s, int column, int row) {
    const int CS = Layout().CellSize;
    const QRect r = CellRect(column, row);
    const int x0 = r.left(), y0 = r.top();
    if (!s.IsVisible(x0, y0, x0 + CS, y0 + CS))
        return;
    PaintCellMark(s, column, row, x0, y0);
    const bool flashing =
        FFlashOn && !FPicture &&
        (FHintCell == QPoint(column, row) || FFlash.test(size_t((column - 1) * 100 + row - 1)));
    if (!FPicture && !flashing && FSession->TrialLevelOf(column - 1, row - 1) > 0)
        PaintTrialLook(s, Model().Cells()[column - 1][row - 1], x0, y0);
}

void TCrossPole::PaintTrialLook(TPaintSurface &s, uint8_t code, int x0, int y0) {
    const int CS = Layout().CellSize;
    const TColor under = code >= 1 && code <= 17
                             ? (FVisibleSkin ? FSkinMeans[code] : CellColors[code])
                         : FVisibleSkin ? FSkinMarkMeans[code == CodeCross      ? 1
                                                         : code == CodeQuestion ? 2
                                                                                : 0]
                                        : FColorBack;
    const int in = std::max(1, CS / 5), w = std::max(1, CS / 12);
    const TColor pen = s.State().PenColor;
    const TBrushStyle brush = s.State().BrushStyle;
    s.SetBrushStyle(TBrushStyle::Clear);
    s.SetPenWidth(1);
    s.SetPenColor(BlackOrWhiteOn(PlainColor(under)));
    for (int i = 0; i < w && in + i < CS - 1 - in - i; ++i) {
        const int a = in + i, b = CS - 1 - in - i;
        s.MoveTo(x0 + a, y0 + a);
        s.LineTo(x0 + b, y0 + a);
        s.LineTo(x0 + b, y0 + b);
        s.LineTo(x0 + a, y0 + b);
        s.LineTo(x0 + a, y0 + a);
    }
    s.SetPenColor(pen);
    s.SetBrushStyle(brush);
}

void TCrossPole::PaintCellMark(TPaintSurface &s, int column, int row, int x0, int y0) {
    const int CS = Layout().CellSize;
    const bool flashOn = FFlashOn && !FPicture;
    const bool hinted = flashOn && FHintCell == QPoint(column, row);
    const uint8_t code = hinted ? FHintWrong : Model().Cells()[column - 1][row - 1];
    s.SetBrushStyle(TBrushStyle::Solid);
    if (flashOn && FFlash.test(size_t((column - 1) * 100 + row - 1))) {
        // The flash colour with a white ring inside: seen on a cell marked in it as well.
        s.SetBrushColor(FFlashColor);
        s.SetPenColor(FFlashColor);
        s.Rectangle(x0, y0, x0 + CS, y0 + CS);
        if (CS >= 6) {
            const int in = CS / 5, w = std::max(1, CS / 10);
            s.SetBrushColor(0xFFFFFF);
            s.SetPenColor(0xFFFFFF);
            s.Rectangle(x0 + in, y0 + in, x0 + CS - in, y0 + CS - in);
            s.SetBrushColor(FFlashColor);
            s.SetPenColor(FFlashColor);
            s.Rectangle(x0 + in + w, y0 + in + w, x0 + CS - in - w, y0 + CS - in - w);
        }
        return;
    }
    if (code == 0)
        s.SetBrushColor(FColorBack);
    else if (code <= 17)
        s.SetBrushColor(CellColors[code]);
    s.SetPenColor(s.State().BrushColor);
    if (code == CodeCross) {
        if (FVisibleSkin) {
            s.StretchDraw(x0, y0, x0 + CS, y0 + CS, FSkinPictures[PicKrest]);
            return;
        }
        s.SetBrushColor(FColorBack);
        s.SetPenColor(FColorBack);
        s.Rectangle(x0, y0, x0 + CS, y0 + CS);
        s.SetPenColor(CellColors[1]);
        s.SetPenWidth(1);
        s.MoveTo(x0, y0);
        s.LineTo(x0 + CS, y0 + CS);
        s.MoveTo(x0, y0 + CS - 1);
        s.LineTo(x0 + CS, y0 - 1);
        s.SetBrushStyle(TBrushStyle::Clear);
        return;
    }
    if (FVisibleSkin) {
        int pic = -1;
        if (code == 0)
            pic = PicClear;
        else if (code <= 17)
            pic = ColorPicture(code);
        else if (code == CodeQuestion)
            pic = PicQuest;
        if (pic >= 0)
            s.StretchDraw(x0, y0, x0 + CS, y0 + CS, FSkinPictures[pic]);
        DrawSign(s, x0, y0, code, false);
        return;
    }
    if (code == CodeQuestion) {
        s.SetBrushColor(FColorBack);
        s.SetPenColor(FColorBack);
        s.Rectangle(x0, y0, x0 + CS, y0 + CS);
        s.SetBrushStyle(TBrushStyle::Clear);
        s.SetFontName(FFontName);
        s.SetFontBold(true);
        s.SetFontColor(CellColors[1]);
        s.SetFontSize(SizeFor(CS));
        static const QString q = QStringLiteral("?");
        s.TextOut(x0 + Round(CS / 2.0 - s.TextWidth(q) / 2.0),
                  y0 + Round(CS / 2.0 - s.TextHeight(q) / 2.0), q);
        return;
    }
    s.Rectangle(x0, y0, x0 + CS, y0 + CS);
    DrawSign(s, x0, y0, code, false);
}

// A cell gets its sign in the middle, large; a clue box a small one in its top-left corner,
// clear of the centred number. Both follow the clue numbers' margin, and go only where five
// dots fit inside it.
void TCrossPole::DrawSign(TPaintSurface &s, int x0, int y0, uint8_t code, bool clueBox) {
    if (!FPlayOptions.ColourSigns || !Model().Colored() || code < 1 || code > 17)
        return;
    const int CS = Layout().CellSize;
    const int margin = std::max(1, (CS + 9) / 10);
    const int room = CS - 2 * margin;
    if (room < ColourSignDots)
        return;
    TColor under;
    if (FVisibleSkin) {
        UpdateSkinMeans();
        under = FSkinMeans[code];
    } else {
        under = clueBox && code == 1 ? TColor(0xC0C0C0) : CellColors[code];
    }
    const TColor ink = BlackOrWhiteOn(under);
    if (clueBox) {
        const int dot = std::max(1, room / 16);
        const int inset = std::max(1, margin / 2);
        DrawColourSign(s, x0 + inset, y0 + inset, code, dot, ink);
        return;
    }
    const int dot = std::max(1, room / 8);
    const int side = dot * ColourSignDots;
    DrawColourSign(s, x0 + (CS - side) / 2, y0 + (CS - side) / 2, code, dot, ink);
}

// Each grid line grows into the cells on both sides of it, a five-line more: the layout
// keeps its one-pixel lines, and every cell repainted brings its part of them back.
void TCrossPole::PaintThickEdges(TPaintSurface &s, int column, int row) {
    const int CS = Layout().CellSize;
    const int grid = CS >= 10 ? 1 : 0;
    const int five = CS >= 6 ? std::min(3, 1 + CS / 12) : 0;
    const QRect r = CellRect(column, row);
    const int x0 = r.left(), y0 = r.top();
    if (!s.IsVisible(x0, y0, x0 + CS, y0 + CS))
        return;
    const TSurfaceState was = s.State();
    s.SetBrushStyle(TBrushStyle::Solid);
    auto edge = [&](int line, int left, int top, int right, int bottom) {
        const bool isFive = line % 5 == 0;
        if ((isFive ? five : grid) == 0)
            return;
        s.SetBrushColor(isFive ? FColorFiveLine : FColorGrid);
        s.FillRect(left, top, right, bottom);
    };
    auto width = [&](int line) { return line % 5 == 0 ? five : grid; };
    edge(column - 1, x0, y0, x0 + width(column - 1), y0 + CS);
    edge(column, x0 + CS - width(column), y0, x0 + CS, y0 + CS);
    edge(row - 1, x0, y0, x0 + CS, y0 + width(row - 1));
    edge(row, x0, y0 + CS - width(row), x0 + CS, y0 + CS);
    s.SetBrushColor(was.BrushColor);
    s.SetBrushStyle(was.BrushStyle);
}
