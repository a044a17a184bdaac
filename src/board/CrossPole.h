// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TCrossPole: the board widget. Shows one TCrossModel (the puzzle and its play) laid out by a
// TCrossLayout in whatever size its owner gives it, paints itself through TPaintSurface with
// the theme's pictures and turns mouse input into the model's operations.

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "Color.h"
#include "CrossLayout.h"
#include "CrossModel.h"
#include "GameSession.h"
#include "Palette.h"
#include "PlayOptions.h"
#include "Ulodfile.h"

class QPainter;
class TPaintSurface;

// "Первый" .. "Пятый", indexed by level 1..5 (entry 0 is empty), as written in the sources;
// LevelName gives the player's language.
extern const char *const LevelNames[6];
// The name of level 1..5 in the player's language; empty for any other number.
QString LevelName(int level);

// The theme's pictures by their place in the theme (its keys' order): the frame, the bands'
// backgrounds, the colours 1..17 from PicBlack on, the cross, the empty cell, the question mark.
enum TSkinPicture : int {
    PicTopBorder = 0,
    PicLeftBorder = 1,
    PicTopDigit = 2,
    PicLeftDigit = 3,
    PicBlack = 4,
    PicKrest = 21,
    PicClear = 22,
    PicQuest = 23
};
// The picture of colour n (1..17).
inline int ColorPicture(int n) {
    return PicBlack - 1 + n;
}

// The key-state word of the board's mouse rules: the buttons held and the modifiers.
enum TMouseKeys : int { MkLeft = 1, MkRight = 2, MkShift = 4, MkCtrl = 8, MkMiddle = 16 };

// Sent synchronously (QCoreApplication::sendEvent) to MainWnd when a puzzle is solved.
constexpr QEvent::Type WM_CROSSSOLVED = QEvent::Type(1025);
// The main window; null until it sets itself here.
extern QObject *MainWnd;

// Maps the board's Windows font names (Tahoma, Times New Roman, MS Sans Serif, Arial) to
// installed families with Cyrillic glyphs. Call once after the application object exists.
void InstallFontSubstitutes();

class TCrossPole : public QWidget {
    Q_OBJECT
  public:
    explicit TCrossPole(QWidget *parent = nullptr);
    ~TCrossPole() override;

    // --- published properties -------------------------------------------------------------
    uint8_t WidthCr() const { return Model().WidthCr(); }
    void SetWidthCr(uint8_t v); // below 10 -> 10, above 100 -> 100, repaints
    uint8_t HeightCr() const { return Model().HeightCr(); }
    void SetHeightCr(uint8_t v);
    int32_t CellSize() const { return FLayout.CellSize; }
    bool BorderVisible() const { return FLayout.BorderCells != 0; }
    void SetBorderVisible(bool v);
    bool VisibleDigit() const { return Model().VisibleDigit(); }
    void SetVisibleDigit(bool v);
    TColor ColorBorder() const { return FColorBorder; }
    void SetColorBorder(TColor c);
    TColor ColorDigitBorder() const { return FColorDigitBorder; }
    void SetColorDigitBorder(TColor c);
    TColor ColorFiveLine() const { return FColorFiveLine; }
    void SetColorFiveLine(TColor c);
    TColor ColorGrid() const { return FColorGrid; }
    void SetColorGrid(TColor c);
    TColor ColorBack() const { return FColorBack; }
    void SetColorBack(TColor c);
    TColor ColorDigit() const { return FColorDigit; }
    void SetColorDigit(TColor c);
    TColor ColorLevel() const { return FColorLevel; }
    void SetColorLevel(TColor c);
    QString FileOfColorTheme;
    // The play aids in force; stores and repaints fully.
    const TPlayOptions &PlayOptions() const { return FPlayOptions; }
    // Thick grid and five-lines over the cells' edges, and the cursor and crosshair in
    // HighContrastCursor (the high-contrast look of BoardLook.h).
    bool HighContrast() const { return FHighContrast; }
    void SetHighContrast(bool on);
    void SetPlayOptions(const TPlayOptions &o);
    bool VisibleSkin() const { return FVisibleSkin; }
    // Stores and repaints fully; stays false unless a whole theme is loaded.
    void SetVisibleSkin(bool v);
    QString FileNameSkin() const { return FFileNameSkin; }
    // Loads the theme; returns the error of the first picture that could not be loaded (after
    // the colours and font were applied), empty on success. A theme that did not load whole
    // keeps no pictures and is drawn flat in its colours. Does not repaint.
    [[nodiscard]] QString SetFileNameSkin(const QString &path);

    // --- the puzzle in play --------------------------------------------------------------
    // The session the board shows and sends its input to: its own until SetSession gives
    // another (not owned), which must outlive the board or be replaced first.
    TGameSession &Session() const { return *FSession; }
    void SetSession(TGameSession *session);
    const TCrossModel &Model() const { return FSession->Model(); }
    // Loads the puzzle into the session (see TGameSession::LoadCross).
    bool LoadCross(const TCrossRecord &rec) { return FSession->LoadCross(rec); }
    [[nodiscard]] static QString LoadProblem(const TCrossRecord &rec) {
        return TCrossModel::LoadProblem(rec);
    }
    QString LastLoadProblem() const { return Model().LastLoadProblem(); }
    int CountColors() const { return Model().CountColors(); }
    void CalcDigits() { FSession->CalcDigits(); }
    int DigitCount(int area, int line) const { return Model().DigitCount(area, line); }
    uint8_t CorrectPercent() const { return Model().CorrectPercent(); }
    // Flashes the given cells (column, row from 1) in `colour` (red unless told) three times,
    // 1.5 s in all, over the board; the window goes on meanwhile.
    void FlashCells(const std::vector<QPoint> &cells, TColor colour = 0x0000FF);
    // Whether a flash (of the hint or of FlashCells) is on the board.
    bool Flashing() const { return FFlashStep >= 0; }
    // Runs `then` once the flash in progress is over, at once when none is.
    void AfterFlash(std::function<void()> then);
    // The flashes' durations in percent of their own (tests run them quicker).
    void SetFlashPace(int percent) { FFlashPace = percent; }

    // --- layout and hit tests -------------------------------------------------------------
    void CalcLayout();
    // The sizes and hit tests in force, for the puzzle's grid and clue bands as they are now;
    // while a page or a pinned band paints, the layout it is painted with.
    const TCrossLayout &Layout() const { return FPaintLayout ? *FPaintLayout : FLayout; }
    // What CalcLayout would set for a control of W x H, and the board's size then.
    struct TBoardLayout {
        int32_t CellSize = 0, OffsetX = 0, OffsetY = 0, Width = 0, Height = 0;
    };
    TBoardLayout LayoutFor(int W, int H) const;
    // The control's size for a zoom that makes it `zoomed` in a view of `view`: where that
    // reaches past the view, no larger than the board with `margin` pixels on each side (and
    // never smaller than the view), at the zoom's own cell size.
    QSize ZoomedSize(QSize zoomed, QSize view, int margin) const;
    int32_t BoardWidth() const { return Layout().BoardWidth(); }
    int32_t BoardHeight() const { return Layout().BoardHeight(); }
    int32_t LeftDigitsRight() const { return Layout().LeftDigitsRight(); }
    int32_t TopDigitsBottom() const { return Layout().TopDigitsBottom(); }
    // The hit tests see what the player sees: over a clue band pinned at the view's edge they
    // give the clue shown there, not the grid cell under it.
    QPoint CellAtPoint(int X, int Y) const { return HitLayout(X, Y).CellAtPoint(X, Y); }
    TArea AreaAtPoint(int X, int Y) const { return HitLayout(X, Y).AreaAtPoint(X, Y); }
    QPoint ClueCellAtPoint(int X, int Y) const { return HitLayout(X, Y).ClueCellAtPoint(X, Y); }
    // The layout in force at (X, Y): shifted where a pinned clue band covers the point.
    TCrossLayout HitLayout(int X, int Y) const;

    // --- screen aids ----------------------------------------------------------------------
    // The crosshair's cell: its row and column are tinted; (-1, -1) for none. A coordinate of
    // 0 tints only the other line (the pointer over a clue band).
    void SetCrosshairCell(QPoint cell);
    QPoint CrosshairCell() const { return FCrosshair; }
    // The line a move hint points to, tinted on the screen (never printed) until the player's
    // next step, another puzzle or a call with area 0: area 1 a row, 2 a column; line from 1.
    void SetLineHint(int area, int line);
    QPoint LineHint() const { return FLineHint; } // (area, line); (0, 0) for none
    // The part of the control the view shows, empty outside a scroll area.
    QRect ViewRect() const;
    // How far the clue bands are moved to stay at the view's top and left edges, (0, 0) when
    // they are not pinned.
    QPoint PinShift() const;
    // The pinned bands' strips for a shift, in control coordinates.
    QRegion PinnedRegion(QPoint shift) const;
    // The run counter's text and place while a drag paints; empty otherwise.
    QString RunCounterText() const { return FRunText; }
    QRect RunCounterRect() const { return FRunText.isEmpty() ? QRect() : FRunRect; }
    // The board as the screen shows it within `region` (empty: everything), with the clue
    // bands moved by `pinShift`, the crosshair and the run counter, as laid out now.
    void PaintScreen(QPainter &p, const QRegion &region, QPoint pinShift);

    // --- painting -------------------------------------------------------------------------
    void Paint(TPaintSurface &s); // the full pipeline
    // The drawing steps of the full paint with the clue tables and layout in force.
    void PaintSteps(TPaintSurface &s, bool cells = true);
    void DrawCell(int column, int row, uint8_t code);
    void PaintCells(); // repaints every cell on screen
    // Steps of the full paint, on any surface: a strike mark, a row's or a column's clue.
    void DrawStrikeMark(TPaintSurface &s, int area, int p, int line);
    void PaintRowDigit(TPaintSurface &s, int a, int r);
    void PaintColDigit(TPaintSurface &s, int b, int c);
    // When set, everything the board draws at once (a cell, a strike mark, a setter's partial
    // repaint) goes to this surface instead of a repaint of the widget. Not owned.
    void SetDirectSurface(TPaintSurface *s) { FDirect = s; }
    // Interior rectangle of grid cell (column, row), right and bottom excluded.
    QRect CellRect(int column, int row) const { return Layout().CellRect(column, row); }
    // The rectangle of the unit at unit column u and unit row v (from 1), lines included.
    QRect UnitRect(int u, int v) const { return Layout().UnitRect(u, v); }
    QRect StrikeRect(int u, int v) const { return Layout().StrikeRect(u, v); }

    // --- theme pictures -------------------------------------------------------------------
    void CreateSkinPictures();
    // Whether the 24 theme pictures are loaded, and picture i of them in key order (empty
    // when none is loaded).
    bool SkinLoaded() const { return FSkinLoaded; }
    const QImage &SkinPicture(int i) const;
    // Replaces picture i of a loaded theme; repaints on the next paint.
    void SetSkinPicture(int i, const QImage &picture);
    // The clue font's family as the theme names it.
    QString FontName() const { return FFontName; }
    void SetFontName(const QString &name) { FFontName = name; }
    // The board as shown: BoardWidth() x BoardHeight() pixels.
    QImage Snapshot();
    // The board alone with cells of cellSize pixels, its top-left corner at the painter's
    // origin, on any painter: a page, a PDF, a picture (the painter's transform scales it).
    // The layout on screen is kept.
    void PaintBoard(QPainter &p, int cellSize);
    [[nodiscard]] QString CopyToClipboard(); // error text or empty
    [[nodiscard]] QString SaveToBitmapFile(const QString &fileName);

    // The hint's flashing waits (ms); tests may replace them.
    std::function<void(int)> Wait;

    // --- keyboard play ----------------------------------------------------------------------
    // The grid cell (column, row from 1) under the keyboard cursor, or (-1, -1) while it is
    // hidden: it shows on the first key press and hides on mouse use.
    QPoint CursorCell() const { return FCursorShown ? FCursor : QPoint(-1, -1); }
    // Moves the cursor to (column, row), clamped to the grid, and shows it.
    void SetCursorCell(QPoint cell);
    void HideCursor();

  signals:
    // The keyboard cursor moved, appeared or disappeared (see CursorCell).
    void CursorMoved();
    // Emitted after the board has handled a right-button release (also when Readonly), with
    // the release point in board coordinates: the main window opens its context menu there.
    void RightButtonReleased(QPoint pos);
    // Ctrl+wheel over the board: `steps` zoom steps in (positive) or out, at `pos` in board
    // coordinates.
    void WheelZoom(int steps, QPoint pos);
    // A step of a flash has been drawn (tests look at each).
    void FlashShown();

  protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

    // The mouse rules, with the key-state word (TMouseKeys).
    void LeftDown(int X, int Y, int keys);
    void LeftUp(int X, int Y, int keys);
    void RightDown(int X, int Y, int keys);
    void RightUp(int X, int Y, int keys);
    void MiddleDown(int X, int Y);
    void MiddleUp();
    void MouseMove(int X, int Y, int keys);

  private:
    // The steps of the full paint.
    void PaintBackground(TPaintSurface &s);
    void PaintBorderBands(TPaintSurface &s);
    void PaintGrid(TPaintSurface &s);
    void PaintDigits(TPaintSurface &s);
    void PaintStruck(TPaintSurface &s);
    void PaintCornerInfo(TPaintSurface &s);
    void PaintCells(TPaintSurface &s);
    void PaintCell(TPaintSurface &s, int column, int row); // one cell as the model holds it
    void PaintCellMark(TPaintSurface &s, int column, int row, int x0, int y0);
    // The ring inside a cell marked in a trial, in black or white, whichever reads on it.
    void PaintTrialLook(TPaintSurface &s, uint8_t code, int x0, int y0);
    void PaintCellFace(TPaintSurface &s, int column, int row);
    // The thick lines of the high-contrast look where they cross the cell's edges.
    void PaintThickEdges(TPaintSurface &s, int column, int row);
    // The colour's sign over a colour cell or clue box whose top-left is (x0, y0).
    void DrawSign(TPaintSurface &s, int x0, int y0, uint8_t code, bool clueBox);
    void FreeSkinPictures();
    // The clue marks of the checks in force: 0 as the player left it, 1 settled by the marks,
    // 2 its line cannot be satisfied. area 1 rows, 2 columns; k the clue from 1 (RowDigits).
    int ClueMark(int area, int line, int k) const;

    std::unique_ptr<TGameSession> FOwnSession;
    TGameSession *FSession = nullptr;
    QMetaObject::Connection FSessionLinks[6];
    // The grid's and the bands' sizes into the layout, from the model.
    void SyncLayoutSizes();
    // The layout a page or a moved band is painted with, instead of FLayout; not owned.
    const TCrossLayout *FPaintLayout = nullptr;
    // What the session changed, shown.
    void ShowGameChange(const TGameChange &change);
    void PuzzleLoaded();
    void PuzzleSolved();
    // A new step of the player's: the line a move hint pointed to has done its work.
    void BeginStep() { FSession->BeginStep(); }
    void Sound(TSound s) { FSession->Sound(s); }
    bool Readonly() const { return FSession->Readonly(); }
    void StrikeDigit(int area, int x, int y);
    // After a stretch of marks in `value`: AutoCross's crosses and the completion check.
    void EndStroke(uint8_t value, bool judge = true) { FSession->EndStroke(value, judge); }
    TPlayOptions FPlayOptions;
    bool FHighContrast = false;
    TCrossLayout FLayout; // the layout on screen
    QString FFontName = QStringLiteral("Tahoma");
    // The 24 theme pictures in key order; empty when none is loaded (FSkinLoaded false).
    QImage FSkinPictures[24];
    bool FSkinLoaded = false;
    bool FVisibleSkin = false;
    QString FFileNameSkin;
    TColor FColorBorder = 0xFF0000;
    TColor FColorDigitBorder = 0xFFFFFF;
    TColor FColorFiveLine = 0xFF0000;
    TColor FColorGrid = 0x808080;
    TColor FColorBack = clSystemButtonFace;
    TColor FColorDigit = 0x000000;
    TColor FColorLevel = 0xFFFFFF;

    enum class Gesture : uint8_t { Idle, Left, Right };
    Gesture FGesture = Gesture::Idle;
    uint8_t FGestureValue = 0;
    bool FPanning = false;
    int32_t FPanX = 0;
    int32_t FPanY = 0;
    int32_t FLastX = 0; // the last point of the gesture in progress
    int32_t FLastY = 0;
    // With StraightDrag: where the gesture was pressed, and the line it keeps to once the
    // pointer has left the pressed cell (0 not yet chosen, 1 its row, 2 its column).
    QPoint FPressPoint;
    int FDragAxis = 0;
    // The pointer's point as the gesture in progress uses it: on the gesture's line with
    // StraightDrag, else as it is.
    QPoint DragPoint(int X, int Y);
    void CrosshairToPointer(int X, int Y);
    // Paints the cells between the last point and (X, Y) with the gesture's value.
    void PaintAlong(int X, int Y);

    // Keyboard play: the cursor, and a line painted along while Shift or Ctrl is held.
    QPoint FCursor{1, 1};
    bool FCursorShown = false;
    QPoint FMouseAtKey; // where the pointer was when the cursor appeared
    enum class KeyDrag : uint8_t { None, Cells, Crosses };
    KeyDrag FKeyDrag = KeyDrag::None;
    uint8_t FKeyDragValue = 0;
    // Marks the cursor's cell as one click would: undo step, sound, completion check.
    void KeyMark(uint8_t value);
    void EndKeyDrag();
    void MoveCursorBy(int dx, int dy, Qt::KeyboardModifiers mods);
    void ShowCursorCell(); // repaints the cursor's cell and scrolls it into view
    void PaintCursor(TPaintSurface &s);
    int PageCells(bool vertical) const; // cells in one screenful
    // The cursor's move for a key, (0, 0) for a key that does not move it.
    QPoint KeyStep(int key) const;
    // Cells drawn in FFlashColor by FlashCells while it runs; the hint's cell drawn with
    // FHintWrong in its "on" steps.
    std::bitset<10000> FFlash; // bit (column-1) * 100 + row-1
    bool FFlashOn = false;
    QPoint FHintCell{0, 0};
    uint8_t FHintWrong = 0;
    // The flash's step (-1: none), its steps' durations and what waits for its end.
    int FFlashStep = -1;
    std::vector<int> FFlashSteps;
    int FFlashPace = 100;
    QTimer *FFlashTimer = nullptr;
    std::vector<std::function<void()>> FAfterFlash;
    void StartFlash(std::vector<int> steps);
    void FlashStep();
    void ShowFlashCells();
    // The clue cells of the lines whose checks changed, repainted.
    void ShowChecks(const TCrossModel::TCheckChange &ch);
    bool ChecksOn() const { return FPlayOptions.AutoClues || FPlayOptions.ErrorLines; }
    void ShowClueLine(int area, int line);
    QPoint FCrosshair{-1, -1};
    QPoint FLineHint{0, 0}; // (area, line)
    TColor FFlashColor = 0x0000FF;
    // The strips of the hinted line, in control coordinates, and their tint.
    QRegion LineHintRegion() const;
    void PaintLineHint(QPainter &p, const QRect &within);
    // Pinned clue bands, crosshair and run counter over the board, within `region`.
    void PaintScreenAids(QPainter &p, const QRegion &region, QPoint pinShift);
    // The row and column strips of a crosshair cell, in control coordinates.
    QRegion CrosshairRegion(QPoint cell) const;
    void PaintCrosshair(QPainter &p, const QRect &within);
    int FWheelAngle = 0; // wheel turns below one step, kept for the next event
    QPoint FPinShown;    // the pin shift of the last screen paint
    // Repaints a rectangle of a clue band where it stands and where its pinned copies stand.
    void ShowBandRect(const QRect &r);
    // The pinned bands' pictures (left band, top band, corner block), each painted at the
    // unpinned board's place by the band's own paint and copied to where the view pins it:
    // a scroll or a crosshair move then draws no clue twice. A picture holds the whole band
    // or, where that would take too much memory, the part around what the view shows.
    struct TBandPicture {
        QImage Picture;            // at the device's pixel ratio
        QRect Area;                // what it holds, in control coordinates, unpinned
        std::vector<uint8_t> Made; // BandKey when it was painted
    };
    TBandPicture FBandPictures[3];
    // Everything a band's pixels are drawn from: layout, colours, theme, clues, strike-outs,
    // the checks' clue marks, the device's pixel ratio. A picture made from another is stale.
    void BandKey(std::vector<uint8_t> &key, qreal dpr);
    std::vector<uint8_t> FBandKey; // reused between paints
    size_t FBandKeyLines = 0;      // where its blocks of each row and column begin
    // Shows the part `need` (unpinned control coordinates) of band picture i, moved by
    // `shift`, within `clip`; paints the picture anew when stale or not holding `need`.
    void DrawBandPicture(QPainter &p, int i, const QRect &band, const QRect &need, QPoint shift,
                         const QRegion &clip, qreal dpr);
    // What a band picture is painted from: the bands' own steps over the board's background.
    void PaintBandArea(TPaintSurface &s, const QRect &r);
    // The part of `band` a picture holds so that it shows `need`.
    static QRect BandPictureArea(const QRect &band, const QRect &need, qreal dpr);
    // Paints the lines of `bp` that changed, or all of it anew when stale or too small.
    void UpdateBandPicture(TBandPicture &bp, const QRect &band, const QRect &need, qreal dpr);

    // The drag's cells for the run counter: where it began, whether it kept to one row or
    // one column, and which cells it passed.
    QPoint FDragFirst{0, 0};
    bool FDragRow = true, FDragCol = true;
    int FDragCells = 0;
    uint8_t FDragSeen[100][100] = {};
    QString FRunText;
    QRect FRunRect;
    QPoint FPointer;
    void StartDrag();
    void NoteDragCell(QPoint c);
    void UpdateRunCounter();
    void HideRunCounter();

    TPaintSurface *FDirect = nullptr;
    // While a snapshot or a page is painted: the board alone, without the keyboard cursor or
    // a flash.
    bool FPicture = false;
    bool FLaidOut = false; // CalcLayout ran since the puzzle was loaded
    QRegion FOwnRepaint;   // cells and strike marks the board asked to have repainted
    // Paints cell (column, row) as the model holds it: at once on the direct surface, else
    // on the next paint.
    void ShowCell(int column, int row);
    void ShowStrike(const TStrikeChange &ch);
    // Background colour of the control's parent, for the control's own background.
    TColor ParentColor() const;
    class QAbstractScrollArea *ScrollArea() const;
    // A whole paint, or the listed steps, on the direct surface; on screen an update.
    enum Steps { StepAll = 0, StepBands = 1, StepGrid = 2, StepDigits = 4, StepCorner = 8 };
    void Repaint(int steps);
    void ShowRect(const QRect &r, bool now);
    void SetDigitFont(TPaintSurface &s) const;
    void SetBorderFont(TPaintSurface &s) const; // the frame's line numbers
    // How a number fits its cell with the margin: the font size, the glyph box, and whether
    // pixel digits take the place of the font.
    struct ClueFit {
        int size = 0; // 0: not fitted yet
        QRect ink;
        bool pixel = false;
    };
    // The fittings of one screen paint, shared by its parts: clue numbers, line numbers.
    struct TScreenFits;
    TScreenFits *FScreenFits = nullptr;
    // The region as a few rectangles that cover it with little to spare.
    static std::vector<QRect> PaintParts(const QRegion &region);
    // The grid's lines across and down, with the frame's line numbers.
    void PaintGridColumns(TPaintSurface &s, const ClueFit &ruler);
    void PaintGridRows(TPaintSurface &s, const ClueFit &ruler);
    // One size for every line number of the frame's top (`across`) or left band: the largest
    // at which the widest of them stays inside the band; size 0 where none can be read there.
    ClueFit RulerFit(TPaintSurface &s, bool across) const;
    // Line number `n` centred on the band's unit at (x0, y0) in the size of `ruler`.
    void DrawRulerNumber(TPaintSurface &s, int x0, int y0, int n, const ClueFit &ruler);
    // Fitted from the font size `size` down; the font colour and name are the caller's.
    ClueFit FitNumber(TPaintSurface &s, const QString &text, int size) const;
    // The number centred in the CS x CS square at (x0, y0); fit is filled on first use.
    void DrawNumber(TPaintSurface &s, int x0, int y0, const QString &text, int size, ClueFit &fit);
    // One clue number centred in the CS x CS square whose top-left pixel is (x0, y0), in the
    // number colour of its box. fits, when given, keeps the fitting of numbers 0..100.
    // mark: as ClueMark gives it (greyed when settled, red when its line is broken).
    void DrawClueNumber(TPaintSurface &s, int x0, int y0, uint8_t value, uint8_t colour,
                        ClueFit *fits = nullptr, int mark = 0);
    // Contrast ratio below which a number is hard to read; black on violet (3.4) still is.
    static constexpr double MinDigitContrast = 3.5;
    // The colour of a clue number on the box of each colour (1..17), from ColorDigit and the
    // boxes as drawn; entry 0 and black-and-white puzzles take ColorDigit.
    TColor FDigitColors[18] = {};
    void CalcDigitColors();
    // Mean colours of the colour pictures, each remembered with the picture it was taken from.
    TColor FSkinMeans[18] = {};
    qint64 FSkinMeanKeys[18] = {};
    // The mean colours of the theme's empty, cross and question pictures, for the trial ring.
    TColor FSkinMarkMeans[3] = {};
    qint64 FSkinMarkKeys[3] = {};
    void UpdateSkinMeans();
    bool CellOnGrid(QPoint c) const { return c.x() != 0 && c.y() != 0; }
};

struct TCrossPole::TScreenFits {
    ClueFit Clues[101];
};

// The mean colour of a picture, for text drawn over it (BlackOrWhiteOn of Palette.h).
TColor MeanColorOf(const QImage &picture);
