// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The miniature: a small window with the picture the player's marks make, one square per cell
// in the colours of the palette (empty cells, crosses and question marks in the board's
// background), and a frame round the part of the grid the main view shows when it does not
// show all of it. A click or a drag there brings that part of the board into view, which
// helps most on large puzzles at a large zoom.

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QScrollArea;
class TCrossPole;

class TPicturePreview : public QWidget {
    Q_OBJECT
  public:
    TPicturePreview(TCrossPole *board, QScrollArea *view, QWidget *owner);

    // Reads the board again and repaints when the picture or the viewed part changed; runs
    // by itself a few times a second while the window is shown.
    void Refresh();
    // One pixel per grid cell, as drawn now; blank while the board is hidden (the pause).
    const QImage &Picture() const { return FPicture; }
    // The grid cells the main view shows, (column, row) from 0; empty when it shows them all.
    QRect ViewedCells() const { return FViewed; }
    // Where grid cell (column, row) from 0 is drawn in this window.
    QRectF CellArea(int column, int row) const;
    QSize sizeHint() const override;

  signals:
    void Closed();

  protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

  private:
    // Pixels per cell: whole ones while they fit.
    double Unit() const;
    // The picture's place in the window, centred.
    QRectF PictureArea() const;
    // Scrolls the main view so that the cell under `pos` comes to its middle.
    void LookAt(QPoint pos);
    QRect ViewedPart() const;

    TCrossPole *FBoard;
    QScrollArea *FView;
    QImage FPicture;
    QRect FViewed;
    QTimer FTimer;
};
