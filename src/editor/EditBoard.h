// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's drawing board: the current puzzle's picture with its clues worked out afresh
// from it after every change. The mouse works as on the game's board (left paints the colour,
// right clears, both along a drag, Ctrl with the left button or the middle button drags the
// view); Shift with a button, or the fill tool, floods an area instead. The keyboard works as
// in play too: a cell cursor moved by the arrows, Space paints, Delete clears, Shift or Ctrl held
// while moving paints or clears along, F floods from the cursor.
//
// A widget of its own rather than the game's board: that board paints a play (marks, crosses,
// struck clues, a solution to judge against), while here the cells are the solution itself.

#include <cstdint>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "Solver.h"

class TEditorDoc;

// Colour number n (0..17) of the game.
QColor GameColor(int n);

class TEditBoard : public QWidget {
    Q_OBJECT
  public:
    explicit TEditBoard(TEditorDoc *doc, QWidget *parent = nullptr);

    int CellSize() const { return FCell; }
    void SetCellSize(int px); // 4..48
    // The colour the left button paints, 1..17 (0 paints the background).
    int PaintColor() const { return FColor; }
    void SetPaintColor(int c);
    void SetFillTool(bool on) { FFill = on; }
    // Cells to mark (row by row, non-zero marked) until the next change of the picture.
    void SetHighlight(const std::vector<uint8_t> &cells);
    bool HasHighlight() const { return !FHighlight.empty(); }
    // The document changed: lay out and repaint.
    void Refresh();

    // Geometry, for tests and the window: the clue bands' sizes in cells and a cell's centre.
    int LeftCols() const { return FLeftCols; }
    int TopRows() const { return FTopRows; }
    QPoint CellCentre(int x, int y) const;
    // The cell (x, y from 0) under a point, or (-1, -1).
    QPoint CellAt(QPoint p) const;

    // The keyboard's cell cursor (x, y from 0); shown from the first key, hidden by the mouse.
    bool CursorShown() const { return FCursorShown; }
    QPoint CursorCell() const { return FCursor; }
    void HideCursor();

  signals:
    // The picture was changed by the mouse or the keyboard.
    void edited();

  protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

  private:
    void relayout();
    void paintTo(QPoint cell);
    void panBy(QPoint delta);
    QRect cellRect(QPoint cell) const;
    void setCursorCell(QPoint cell);
    void moveCursorBy(int dx, int dy, Qt::KeyboardModifiers mods);
    void endKeyDrag();
    int pageCells(bool vertical) const;
    // The key moves the cursor by (dx, dy), or it is not a move key.
    bool moveKey(const QKeyEvent *e, int *dx, int *dy) const;

    TEditorDoc *FDoc;
    int FCell = 20;
    int FColor = 1;
    bool FFill = false;
    TPuzzleClues FClues;
    int FLeftCols = 0, FTopRows = 0;
    int FW = 0, FH = 0;
    std::vector<uint8_t> FHighlight;
    quint64 FHighlightRevision = 0;
    enum class Gesture : uint8_t { Idle, Paint, Pan } FGesture = Gesture::Idle;
    uint8_t FValue = 0;
    QPoint FLast{-1, -1};
    QPoint FPanFrom;
    QPoint FCursor{0, 0};
    bool FCursorShown = false;
    QPoint FMouseAtKey;
    // Shift or Ctrl held while the cursor moves: the cells passed take FKeyValue, one undo step.
    bool FKeyDrag = false;
    uint8_t FKeyValue = 0;
};
