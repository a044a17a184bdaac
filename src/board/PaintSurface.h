// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing operations the board paints with, in the toolkit's terms: a pen with copy and
// inverting modes, a brush, a font given in points (negative = character cell height),
// rectangles with right and bottom excluded, lines whose end point is not drawn, text placed by
// the top-left corner of its character cell, and stretched pictures. The board's painting is
// written once against this; one implementation draws with QPainter (widget, QImage, printer),
// the other records the calls so tests can check coordinates, colours and texts.

#include <cstdint>
#include <utility>
#include <vector>

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include "Color.h"

class QPainter;

enum class TPenMode : uint8_t { Copy, NotXor };
enum class TBrushStyle : uint8_t { Solid, Clear };

// The surface's current pen, brush and font, as the board last set them.
struct TSurfaceState {
    TColor PenColor = 0;
    int PenWidth = 1;
    TPenMode PenMode = TPenMode::Copy;
    TColor BrushColor = 0xFFFFFF;
    TBrushStyle BrushStyle = TBrushStyle::Solid;
    QString FontName = QStringLiteral("Tahoma");
    int FontSize = 8; // points; negative: the character cell is that many points high
    bool FontBold = false;
    TColor FontColor = 0;
};

class TPaintSurface {
  public:
    virtual ~TPaintSurface() = default;

    void SetPenColor(TColor c) { st.PenColor = c; }
    void SetPenWidth(int w) { st.PenWidth = w; }
    void SetPenMode(TPenMode m) { st.PenMode = m; }
    void SetBrushColor(TColor c) { st.BrushColor = c; }
    void SetBrushStyle(TBrushStyle s) { st.BrushStyle = s; }
    void SetFontName(const QString &n) {
        if (st.FontName != n)
            st.FontName = n;
    }
    void SetFontSize(int size) { st.FontSize = size; }
    void SetFontBold(bool b) { st.FontBold = b; }
    void SetFontColor(TColor c) { st.FontColor = c; }
    const TSurfaceState &State() const { return st; }

    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    void MoveTo(int x, int y) {
        penX = x;
        penY = y;
    }
    // Draws from the current position to (x, y), (x, y) itself excluded, and moves there.
    void LineTo(int x, int y) {
        Line(penX, penY, x, y);
        penX = x;
        penY = y;
    }
    virtual void TextOut(int x, int y, const QString &text) = 0;
    virtual int TextWidth(const QString &text) = 0;
    virtual int TextHeight(const QString &text) = 0;
    // Where the text's glyphs reach, from the point it is written at: [first, second). Glyphs
    // can reach past the advance (bold letters, antialiased edges); texts that must stay
    // inside a box are fitted by this.
    virtual std::pair<int, int> TextInk(const QString &text) { return {0, TextWidth(text)}; }
    // The box the text's glyphs cover, from the point it is written at (the top-left corner of
    // its character cell). Surfaces without glyph metrics give the whole character cell.
    virtual QRect TextInkRect(const QString &text) {
        return QRect(0, 0, TextWidth(text), TextHeight(text));
    }
    // Digits drawn from a pixel pattern 5 pixels high, one pixel apart, in the font colour:
    // the numbers of small cells, where outline fonts no longer keep their shapes.
    static int PixelDigitsWidth(const QString &digits);
    static constexpr int PixelDigitsHeight = 5;
    virtual void PixelDigitsOut(int x, int y, const QString &digits);
    // True for a page (printer, PDF, preview), which is scaled and drawn as shapes: its
    // numbers stay text at any size.
    virtual bool IsPage() const { return false; }
    // An empty picture draws nothing.
    virtual void StretchDraw(int left, int top, int right, int bottom, const QImage &picture) = 0;

    // False when nothing inside the rectangle (right and bottom excluded) would be seen, so
    // the board can skip the unit.
    virtual bool IsVisible(int left, int top, int right, int bottom) const {
        (void)left;
        (void)top;
        (void)right;
        (void)bottom;
        return true;
    }
    // What can be seen at all, so that the board looks only at the units inside; a null
    // rectangle when everything can.
    virtual QRect VisibleBounds() const { return QRect(); }

    // Pixel height of a font size at 96 pixels per inch, as the toolkit converts it.
    static int FontPixels(int size);

  protected:
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    TSurfaceState st;
    int penX = 0;
    int penY = 0;
};

// Draws with a QPainter that the caller owns and has set up (target, clip, translation).
class TQPainterSurface : public TPaintSurface {
  public:
    // clip: the exposed region in the painter's coordinates; empty means everything.
    explicit TQPainterSurface(QPainter &painter, const QRegion &clip = QRegion());

    void FillRect(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const QString &text) override;
    int TextWidth(const QString &text) override;
    int TextHeight(const QString &text) override;
    std::pair<int, int> TextInk(const QString &text) override;
    QRect TextInkRect(const QString &text) override;
    void PixelDigitsOut(int x, int y, const QString &digits) override;
    void StretchDraw(int left, int top, int right, int bottom, const QImage &picture) override;
    bool IsVisible(int left, int top, int right, int bottom) const override;
    QRect VisibleBounds() const override { return clipBounds; }
    bool IsPage() const override { return vector; }

  protected:
    void Line(int x1, int y1, int x2, int y2) override;

  private:
    QPainter &p;
    QRegion clip;
    QRect clipBounds;
    bool clipSimple = true;
    int curMode = -1;
    bool penSet = false;
    TColor curPenColor = 0;
    int curPenWidth = 0;
    const struct FontEntry *curFont = nullptr;
    // A page (printer, PDF, preview): lines and text go down as shapes at the page's scale
    // instead of device pixels and ready-made pictures of numbers.
    bool vector = false;
    // Above 1, the ready-made pictures (numbers, pixel digits, diagonals, scaled theme
    // pictures) are made at the device's resolution instead of being enlarged by the painter.
    qreal dpr = 1;
    // Every drawing call sets the mode it draws in: copy for fills, text and pictures, the
    // pen's mode for lines and outlines.
    void applyMode(TPenMode m);
    void applyPen(TColor c, int width);
    static const QImage &diagonal(int n, bool falling, TColor c);
    static const QImage &diagonal(int n, bool falling, TColor c, qreal dpr);
    // Direct pixel access when painting a whole picture (no clip, whole-pixel translation).
    uchar *fastBits = nullptr;
    qsizetype fastStride = 0;
    int fastW = 0, fastH = 0, fastDx = 0, fastDy = 0;
    bool fastFill(int left, int top, int w, int h, TColor c);
};

// Records every drawing call with the state in force. Text metrics are fixed so tests can
// compute positions: a character cell is FontPixels(size) high and half that wide per
// character, and the glyphs cover its whole width and the lower three quarters of its height.
class TRecordingSurface : public TPaintSurface {
  public:
    enum class Kind { FillRect, Rectangle, Line, TextOut, StretchDraw };
    struct Op {
        Kind kind;
        int x1, y1, x2, y2; // rectangle or line (end point excluded); TextOut: x1, y1
        QString text;
        qint64 picture = 0; // StretchDraw: the picture's cacheKey()
        TSurfaceState state;
    };
    std::vector<Op> ops;

    void FillRect(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const QString &text) override;
    int TextWidth(const QString &text) override;
    int TextHeight(const QString &text) override;
    QRect TextInkRect(const QString &text) override;
    void StretchDraw(int left, int top, int right, int bottom, const QImage &picture) override;

    static int CharHeight(int size) { return FontPixels(size); }
    static int CharWidth(int size) { return FontPixels(size) / 2; }

  protected:
    void Line(int x1, int y1, int x2, int y2) override;
};
