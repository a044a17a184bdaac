// SPDX-License-Identifier: GPL-3.0-or-later
#include "PicturePreview.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "Color.h"
#include "CrossPole.h"

namespace {

constexpr int Margin = 6;
constexpr int RefreshMs = 200;

} // namespace

// The keys stay with the main window: a click here only looks.
TPicturePreview::TPicturePreview(TCrossPole *board, QScrollArea *view, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), FBoard(board), FView(view) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("PicturePreview"));
    setWindowTitle(tr("Миниатюра"));
    setAccessibleName(tr("Миниатюра"));
    setAccessibleDescription(tr("Картинка из отметок игрока, клетка в точку; щелчок показывает "
                                "это место поля. С клавиатуры туда ведёт курсор поля"));
    setMinimumSize(60, 60);
    setCursor(Qt::PointingHandCursor);
    FTimer.setInterval(RefreshMs);
    connect(&FTimer, &QTimer::timeout, this, &TPicturePreview::Refresh);
    Refresh();
    resize(sizeHint());
}

void TPicturePreview::Refresh() {
    const int w = FBoard->WidthCr(), h = FBoard->HeightCr();
    QImage picture(w, h, QImage::Format_RGB32);
    const QRgb back = ToQColor(FBoard->ColorBack()).rgb();
    if (!FBoard->isVisible()) {
        picture.fill(back);
    } else {
        QRgb colours[18];
        colours[0] = back;
        for (int c = 1; c < 18; ++c)
            colours[c] = ToQColor(CellColors[c]).rgb();
        const TCrossModel &m = FBoard->Model();
        for (int y = 0; y < h; ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const uint8_t code = m.Cell(x, y);
                line[x] = code < 18 ? colours[code] : back; // crosses and "?" too
            }
        }
    }
    const QRect viewed = ViewedPart();
    if (picture == FPicture && viewed == FViewed)
        return;
    // Another puzzle: the window takes its shape.
    const bool reshaped = !FPicture.isNull() && picture.size() != FPicture.size();
    FPicture = picture;
    if (reshaped)
        resize(sizeHint());
    FViewed = viewed;
    update();
}

QRect TPicturePreview::ViewedPart() const {
    QRect view = FBoard->ViewRect();
    // Clue bands pinned at the view's edges cover the cells under them.
    const QPoint pin = FBoard->PinShift();
    if (pin.x() > 0)
        view.setLeft(std::max(view.left(), FBoard->LeftDigitsRight() + pin.x()));
    if (pin.y() > 0)
        view.setTop(std::max(view.top(), FBoard->TopDigitsBottom() + pin.y()));
    const int w = FBoard->WidthCr(), h = FBoard->HeightCr();
    if (view.isEmpty() || !FBoard->isVisible() || w < 1 || h < 1)
        return {};
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int x = 0; x < w; ++x) {
        const QRect c = FBoard->CellRect(x + 1, 1);
        if (c.right() >= view.left() && c.left() <= view.right()) {
            x0 = std::min(x0, x);
            x1 = x;
        }
    }
    for (int y = 0; y < h; ++y) {
        const QRect c = FBoard->CellRect(1, y + 1);
        if (c.bottom() >= view.top() && c.top() <= view.bottom()) {
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    if (x1 < 0 || y1 < 0)
        return {};
    const QRect part(QPoint(x0, y0), QPoint(x1, y1));
    return part == QRect(0, 0, w, h) ? QRect() : part;
}

QSize TPicturePreview::sizeHint() const {
    // About 200 pixels for the longer side, whole pixels per cell.
    const int w = std::max(FPicture.width(), 1), h = std::max(FPicture.height(), 1);
    const int unit = std::clamp(200 / std::max(w, h), 2, 12);
    return QSize(w * unit + 2 * Margin, h * unit + 2 * Margin);
}

double TPicturePreview::Unit() const {
    const int w = std::max(FPicture.width(), 1), h = std::max(FPicture.height(), 1);
    const double fit =
        std::min(double(width() - 2 * Margin) / w, double(height() - 2 * Margin) / h);
    // Whole pixels per cell while there is room for them, so that every cell looks the same.
    return fit >= 1 ? std::floor(fit) : std::max(fit, 0.1);
}

QRectF TPicturePreview::PictureArea() const {
    const double unit = Unit();
    const QSizeF size(FPicture.width() * unit, FPicture.height() * unit);
    return QRectF(QPointF(std::round((width() - size.width()) / 2),
                          std::round((height() - size.height()) / 2)),
                  size);
}

QRectF TPicturePreview::CellArea(int column, int row) const {
    const QRectF area = PictureArea();
    const double unit = Unit();
    return QRectF(area.left() + column * unit, area.top() + row * unit, unit, unit);
}

void TPicturePreview::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (FPicture.isNull())
        return;
    const QRectF area = PictureArea();
    p.drawImage(area, FPicture); // unsmoothed: each cell a plain square
    p.setPen(palette().windowText().color());
    p.drawRect(area.adjusted(-1, -1, 0, 0));
    if (!FViewed.isEmpty()) {
        const QRectF from = CellArea(FViewed.left(), FViewed.top());
        const QRectF to = CellArea(FViewed.right(), FViewed.bottom());
        const QRectF frame = from.united(to).adjusted(0, 0, -1, -1);
        // Red on a white line, seen on black cells and on white ones.
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(frame);
        p.setPen(QPen(QColor(220, 0, 0), 1));
        p.drawRect(frame);
    }
}

void TPicturePreview::LookAt(QPoint pos) {
    if (FPicture.isNull() || !FBoard->isVisible())
        return;
    const QRectF area = PictureArea();
    const double unit = Unit();
    const int column =
        std::clamp(int(std::floor((pos.x() - area.left()) / unit)), 0, FPicture.width() - 1);
    const int row =
        std::clamp(int(std::floor((pos.y() - area.top()) / unit)), 0, FPicture.height() - 1);
    const QPoint at = FBoard->CellRect(column + 1, row + 1).center();
    const QSize view = FView->viewport()->size();
    FView->ensureVisible(at.x(), at.y(), view.width() / 2, view.height() / 2);
    Refresh();
}

void TPicturePreview::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        LookAt(e->position().toPoint());
}

void TPicturePreview::mouseMoveEvent(QMouseEvent *e) {
    if (e->buttons() & Qt::LeftButton)
        LookAt(e->position().toPoint());
}

void TPicturePreview::showEvent(QShowEvent *) {
    Refresh();
    FTimer.start();
}

void TPicturePreview::hideEvent(QHideEvent *) {
    FTimer.stop();
}

void TPicturePreview::closeEvent(QCloseEvent *e) {
    QWidget::closeEvent(e);
    emit Closed();
}
