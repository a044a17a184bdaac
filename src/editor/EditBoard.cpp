#include "EditBoard.h"

#include <algorithm>
#include <cstdlib>

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "EditorDoc.h"
#include "NonFormat.h"

QColor GameColor(int n) {
    const uint32_t v = StandardPalette[std::clamp(n, 0, 17)];
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

namespace {

// Black or white, whichever reads on the colour.
QColor TextOn(const QColor &c) {
    const double l = 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF();
    return l > 0.55 ? Qt::black : Qt::white;
}

} // namespace

TEditBoard::TEditBoard(TEditorDoc *doc, QWidget *parent) : QWidget(parent), FDoc(doc) {
    setObjectName(QStringLiteral("EditBoard"));
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    relayout();
}

void TEditBoard::SetCellSize(int px) {
    FCell = std::clamp(px, 4, 48);
    relayout();
}

void TEditBoard::SetPaintColor(int c) {
    FColor = std::clamp(c, 0, 17);
}

void TEditBoard::SetHighlight(const std::vector<uint8_t> &cells) {
    FHighlight = cells;
    FHighlightRevision = FDoc->Revision();
    update();
}

void TEditBoard::Refresh() {
    // Any change of the puzzle makes the marked cells stale.
    if (!FHighlight.empty() && FDoc->Revision() != FHighlightRevision)
        FHighlight.clear();
    relayout();
}

void TEditBoard::relayout() {
    const int cur = FDoc->Current();
    TPuzzleClues clues;
    int w = 0, h = 0, left = 0, top = 0;
    if (cur >= 0) {
        const TCrossRecord &r = FDoc->Record(cur);
        TCrossRecord shown = r;
        shown.Width = uint8_t(ShownWidth(r));
        shown.Height = uint8_t(ShownHeight(r));
        w = shown.Width;
        h = shown.Height;
        clues = CluesOfRecord(shown);
        left = 1;
        for (const auto &l : clues.Rows)
            left = std::max(left, int(l.size()));
        top = 1;
        for (const auto &l : clues.Columns)
            top = std::max(top, int(l.size()));
    }
    // The grid must not move under the pointer during a drag: clue bands that would change
    // their size wait for the release, the cells show at once.
    if (FGesture == Gesture::Paint &&
        (left != FLeftCols || top != FTopRows || w != FW || h != FH)) {
        update();
        return;
    }
    FClues = std::move(clues);
    FW = w;
    FH = h;
    FLeftCols = left;
    FTopRows = top;
    const QSize sz((FLeftCols + FW) * FCell + 2, (FTopRows + FH) * FCell + 2);
    setFixedSize(sz.expandedTo(QSize(1, 1)));
    update();
}

QPoint TEditBoard::CellCentre(int x, int y) const {
    return QPoint((FLeftCols + x) * FCell + FCell / 2 + 1, (FTopRows + y) * FCell + FCell / 2 + 1);
}

QPoint TEditBoard::CellAt(QPoint p) const {
    const int gx = (p.x() - 1) / FCell - FLeftCols, gy = (p.y() - 1) / FCell - FTopRows;
    if (p.x() < 1 || p.y() < 1 || gx < 0 || gy < 0 || gx >= FW || gy >= FH)
        return {-1, -1};
    return {gx, gy};
}

void TEditBoard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE8, 0xE8, 0xF0));
    const int cur = FDoc->Current();
    if (cur < 0)
        return;
    const TCrossRecord &r = FDoc->Record(cur);
    const int S = FCell, ox = 1 + FLeftCols * S, oy = 1 + FTopRows * S;
    QFont f = font();
    f.setPixelSize(std::max(6, S * 6 / 10));
    f.setBold(true);
    p.setFont(f);
    const bool numbers = S >= 8;

    // Clue bands.
    p.fillRect(1, oy, FLeftCols * S, FH * S, Qt::white);
    p.fillRect(ox, 1, FW * S, FTopRows * S, Qt::white);
    auto drawClue = [&](QRect box, const TClue &c) {
        if (FClues.Colored) {
            p.fillRect(box.adjusted(1, 1, 0, 0), GameColor(c.Color));
            p.setPen(TextOn(GameColor(c.Color)));
        } else {
            p.setPen(Qt::black);
        }
        if (numbers)
            p.drawText(box, Qt::AlignCenter, QString::number(c.Length));
    };
    for (int y = 0; y < FH; ++y) {
        const auto &line = FClues.Rows[size_t(y)];
        const int start = FLeftCols - int(line.size());
        for (size_t k = 0; k < line.size(); ++k)
            drawClue(QRect(1 + (start + int(k)) * S, oy + y * S, S, S), line[k]);
    }
    for (int x = 0; x < FW; ++x) {
        const auto &line = FClues.Columns[size_t(x)];
        const int start = FTopRows - int(line.size());
        for (size_t k = 0; k < line.size(); ++k)
            drawClue(QRect(ox + x * S, 1 + (start + int(k)) * S, S, S), line[k]);
    }

    // Cells.
    for (int x = 0; x < FW; ++x)
        for (int y = 0; y < FH; ++y) {
            const QRect c(ox + x * S, oy + y * S, S, S);
            p.fillRect(c, GameColor(r.Picture[x][y]));
        }

    // Grid: thin lines, every fifth darker, the clue bands' lines lighter.
    auto line = [&](int x1, int y1, int x2, int y2, const QColor &c) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    const QColor grid(0xA0, 0xA0, 0xA0), five(0x30, 0x30, 0xC0), band(0xC8, 0xC8, 0xD8);
    for (int k = 0; k <= FLeftCols; ++k)
        line(1 + k * S, oy, 1 + k * S, oy + FH * S, band);
    for (int k = 0; k <= FTopRows; ++k)
        line(ox, 1 + k * S, ox + FW * S, 1 + k * S, band);
    for (int x = 0; x <= FW; ++x) {
        const bool major = x % 5 == 0 || x == FW;
        line(ox + x * S, major ? 1 : oy, ox + x * S, oy + FH * S, major ? five : grid);
    }
    for (int y = 0; y <= FH; ++y) {
        const bool major = y % 5 == 0 || y == FH;
        line(major ? 1 : ox, oy + y * S, ox + FW * S, oy + y * S, major ? five : grid);
    }

    // Cells where two solutions differ: a red frame and a cross the author cannot miss.
    if (FHighlight.size() == size_t(FW) * size_t(FH)) {
        QPen pen(QColor(0xFF, 0x20, 0x20), std::max(2, S / 8));
        p.setPen(pen);
        for (int y = 0; y < FH; ++y)
            for (int x = 0; x < FW; ++x)
                if (FHighlight[size_t(y) * size_t(FW) + size_t(x)]) {
                    const QRect c(ox + x * S + 1, oy + y * S + 1, S - 2, S - 2);
                    p.drawRect(c.adjusted(0, 0, -1, -1));
                    p.drawLine(c.topLeft(), c.bottomRight());
                    p.drawLine(c.topRight(), c.bottomLeft());
                }
    }
}

void TEditBoard::panBy(QPoint delta) {
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - delta.x());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() - delta.y());
            return;
        }
}

void TEditBoard::mousePressEvent(QMouseEvent *e) {
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (e->button() == Qt::MiddleButton ||
        (e->button() == Qt::LeftButton && (mods & Qt::ControlModifier))) {
        FGesture = Gesture::Pan;
        FPanFrom = e->globalPosition().toPoint();
        setCursor(Qt::SizeAllCursor);
        return;
    }
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    const QPoint c = CellAt(e->position().toPoint());
    if (c.x() < 0)
        return;
    const uint8_t value = e->button() == Qt::LeftButton ? uint8_t(FColor) : 0;
    if (FFill || (mods & Qt::ShiftModifier)) {
        FDoc->FloodFill(c.x(), c.y(), value);
        Refresh();
        emit edited();
        return;
    }
    FGesture = Gesture::Paint;
    FValue = value;
    FDoc->BeginStroke();
    FLast = {-1, -1};
    paintTo(c);
}

void TEditBoard::paintTo(QPoint c) {
    // Every cell on the way from the last one, so a fast drag leaves no gaps.
    QPoint from = FLast.x() < 0 ? c : FLast;
    const int steps = std::max(std::abs(c.x() - from.x()), std::abs(c.y() - from.y()));
    bool changed = false;
    for (int i = 0; i <= steps; ++i) {
        const int x = steps ? from.x() + (c.x() - from.x()) * i / steps : c.x();
        const int y = steps ? from.y() + (c.y() - from.y()) * i / steps : c.y();
        if (FDoc->Record(FDoc->Current()).Picture[x][y] != FValue) {
            FDoc->SetCell(x, y, FValue);
            changed = true;
        }
    }
    FLast = c;
    if (changed) {
        Refresh();
        emit edited();
    }
}

void TEditBoard::mouseMoveEvent(QMouseEvent *e) {
    if (FGesture == Gesture::Pan) {
        const QPoint g = e->globalPosition().toPoint();
        panBy(g - FPanFrom);
        FPanFrom = g;
        return;
    }
    if (FGesture != Gesture::Paint)
        return;
    const QPoint c = CellAt(e->position().toPoint());
    if (c.x() >= 0)
        paintTo(c);
}

void TEditBoard::mouseReleaseEvent(QMouseEvent *e) {
    if (FGesture == Gesture::Pan) {
        FGesture = Gesture::Idle;
        unsetCursor();
        return;
    }
    if (FGesture != Gesture::Paint)
        return;
    const QPoint c = CellAt(e->position().toPoint());
    if (c.x() >= 0)
        paintTo(c);
    FGesture = Gesture::Idle;
    FDoc->EndStroke();
    Refresh();
    emit edited();
}

void TEditBoard::wheelEvent(QWheelEvent *e) {
    if (e->modifiers() & Qt::ControlModifier) {
        SetCellSize(FCell + (e->angleDelta().y() > 0 ? 2 : -2));
        e->accept();
        return;
    }
    QWidget::wheelEvent(e);
}
