// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's play aids on the real widget in a scroll area: the crosshair, the clue bands
// pinned while the grid scrolls, the run counter of a drag, and that pictures of the board
// carry none of them.

#include <vector>

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "BoardFixture.h"

namespace {
// Collects the regions a widget is asked to paint.
struct PaintRegions : QObject {
    QRegion region;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

// 30 x 30 with a few runs in every line: clue bands narrow enough to be pinned.
TCrossRecord Diagonals() {
    TCrossRecord r = FilledRecord(30, 30, 0);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            r.Picture[x][y] = (x + 2 * y) % 9 == 0 || (x + y) % 11 == 0 ? 1 : 0;
    return r;
}
} // namespace

class TestBoardAids : public QObject {
    Q_OBJECT
    std::unique_ptr<QScrollArea> area;
    TCrossPole *pole = nullptr;
    int B = 0, L = 0, T = 0, P = 0, OX = 0, OY = 0;

    void setUp(QSize control = QSize(1200, 1200)) {
        area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(false);
        area->resize(640, 560);
        pole = new TCrossPole;
        pole->LoadCross(Diagonals());
        pole->SetColorBack(0xFFFFFF);
        pole->resize(control);
        area->setWidget(pole);
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        pole->repaint();
        const TCrossLayout l = pole->Layout();
        B = l.BorderCells;
        L = l.LeftDigitCols;
        T = l.TopDigitRows;
        P = l.CellSize + 1;
        OX = l.OffsetX;
        OY = l.OffsetY;
        QVERIFY(l.CellSize > 10);
        QVERIFY(L >= 2 && T >= 2);
    }
    QImage shown() const {
        QImage img(pole->size(), QImage::Format_RGB32);
        pole->render(&img);
        return img;
    }
    void move(QPoint pt, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(pt), QPointF(pole->mapToGlobal(pt)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(pole, &e);
    }
    QPoint cell(int c, int r) const { return pole->CellRect(c, r).center(); }
    // The middle of clue position p (from the left) of grid row r, unpinned.
    QPoint rowClue(int p, int r) const { return pole->UnitRect(B + p, B + T + r).center(); }
    void scrollTo(int x, int y) {
        area->horizontalScrollBar()->setValue(x);
        area->verticalScrollBar()->setValue(y);
        QCoreApplication::processEvents();
    }

  private slots:
    void cleanup() {
        area.reset();
        pole = nullptr;
    }

    // The row and column under the pointer are tinted up to their clue cells, only their
    // strips are painted again, and the board is as before once the pointer leaves.
    void crosshairTintsItsLinesAndLeaves() {
        setUp();
        const QImage before = shown();
        // The row's leftmost clue position: empty, in the background colour.
        const QPoint clue = rowClue(1, 6);
        const QPoint far = cell(25, 25);
        QCOMPARE(before.pixel(clue), qRgb(255, 255, 255));
        PaintRegions painted;
        pole->installEventFilter(&painted);
        move(cell(8, 6));
        QCoreApplication::processEvents();
        QCOMPARE(pole->CrosshairCell(), QPoint(8, 6));
        QVERIFY(painted.region.contains(clue));
        QVERIFY(!painted.region.intersects(pole->CellRect(25, 25)));
        const QImage on = shown();
        const QRgb tinted = on.pixel(clue);
        QVERIFY2(qBlue(tinted) > qRed(tinted) + 30, qPrintable(QString::number(tinted, 16)));
        QVERIFY(on.pixel(rowClue(1, 8)) == before.pixel(rowClue(1, 8)));
        QCOMPARE(on.pixel(far), before.pixel(far));
        // The column's clue cells too, above the grid.
        const QPoint colClue = pole->UnitRect(B + L + 8, B + 1).center();
        QVERIFY(on.pixel(colClue) != before.pixel(colClue));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pole, &leave);
        QCOMPARE(pole->CrosshairCell(), QPoint(-1, -1));
        QCOMPARE(shown(), before);
    }

    // A move hint's line is tinted green up to its clues, with or without the crosshair, only
    // on the screen, until the player's next step or another puzzle.
    void lineHintTintsItsLineUntilTheNextStep() {
        setUp();
        TPlayOptions o = pole->PlayOptions();
        o.Crosshair = false;
        pole->SetPlayOptions(o);
        pole->repaint();
        const QImage before = shown();
        const QImage plain = pole->Snapshot();
        PaintRegions painted;
        pole->installEventFilter(&painted);
        pole->SetLineHint(1, 6);
        QCoreApplication::processEvents();
        QCOMPARE(pole->LineHint(), QPoint(1, 6));
        QVERIFY(painted.region.contains(rowClue(1, 6)));
        QVERIFY(!painted.region.intersects(pole->CellRect(25, 25)));
        QImage on = shown();
        const QRgb clue = on.pixel(rowClue(1, 6));
        QVERIFY2(qGreen(clue) > qRed(clue) + 30 && qGreen(clue) > qBlue(clue) + 30,
                 qPrintable(QString::number(clue, 16)));
        QVERIFY(on.pixel(cell(20, 6)) != before.pixel(cell(20, 6)));
        QCOMPARE(on.pixel(cell(20, 8)), before.pixel(cell(20, 8)));
        QCOMPARE(on.pixel(cell(6, 20)), before.pixel(cell(6, 20)));
        QCOMPARE(pole->Snapshot(), plain);
        // A column: tinted in the top band too; the row's tint goes.
        pole->SetLineHint(2, 8);
        on = shown();
        const QPoint colClue = pole->UnitRect(B + L + 8, B + 1).center();
        QVERIFY(on.pixel(colClue) != before.pixel(colClue));
        QCOMPARE(on.pixel(cell(20, 6)), before.pixel(cell(20, 6)));
        pole->Session().BeginStep(); // the player's next step
        QCOMPARE(pole->LineHint(), QPoint(0, 0));
        QCOMPARE(shown(), before);
        pole->SetLineHint(1, 3);
        pole->LoadCross(Diagonals());
        QCOMPARE(pole->LineHint(), QPoint(0, 0));
    }

    // Scrolled into the board, the view's top rows and left columns show the clue bands (and
    // the corner block above both) exactly as they look unscrolled, over the grid's hidden
    // cells; a click there strikes the clue shown, not the cell under it.
    void pinnedBandsWhileScrolled() {
        setUp();
        const QImage ref = shown();
        const int bandW = (B + L) * P + 1, bandH = (B + T) * P + 1;
        scrollTo(OX + 12 * P + 3, OY + 12 * P + 5);
        const QRect view = pole->ViewRect();
        QVERIFY(view.left() > OX + bandW && view.top() > OY + bandH);
        const QPoint shift = pole->PinShift();
        QCOMPARE(shift, QPoint(view.left() - OX, view.top() - OY));
        QImage img = shown();
        auto same = [&](QRect atRef, QPoint atView) {
            for (int y = 0; y < atRef.height(); ++y)
                for (int x = 0; x < atRef.width(); ++x)
                    if (img.pixel(atView + QPoint(x, y)) !=
                        ref.pixel(atRef.topLeft() + QPoint(x, y)))
                        return false;
            return true;
        };
        // Top band: the columns seen right of the pinned left band.
        const int seenW = view.width() - bandW;
        QVERIFY(same(QRect(view.left() + bandW, OY, seenW, bandH),
                     QPoint(view.left() + bandW, view.top())));
        // Left band: the rows seen below the pinned top band.
        const int seenH = view.height() - bandH;
        QVERIFY(same(QRect(OX, view.top() + bandH, bandW, seenH),
                     QPoint(view.left(), view.top() + bandH)));
        // The corner block.
        QVERIFY(same(QRect(OX, OY, bandW, bandH), view.topLeft()));
        // Without the aid the grid shows there.
        TPlayOptions off = pole->PlayOptions();
        off.PinnedClues = false;
        pole->SetPlayOptions(off);
        QCOMPARE(pole->PinShift(), QPoint());
        img = shown();
        QVERIFY(!same(QRect(OX, OY, bandW, bandH), view.topLeft()));
        pole->SetPlayOptions(TPlayOptions());
        img = shown();

        // A click on the lowest clue of a column seen in the pinned top band.
        const int c = (view.left() + bandW - OX) / P - B - L + 2;
        QVERIFY(c >= 1 && c <= 30);
        const int hiddenRow = (view.top() + (B + T - 1) * P + P / 2 - OY) / P - B - T + 1;
        QVERIFY(hiddenRow >= 1); // a grid row lies under the pinned clue
        const QPoint at(pole->UnitRect(B + L + c, 1).center().x(),
                        view.top() + (B + T - 1) * P + P / 2);
        QCOMPARE(int(pole->AreaAtPoint(at.x(), at.y())), 2);
        QTest::mouseClick(pole, Qt::LeftButton, {}, at);
        QCOMPARE(int(pole->Model().ColStruck(T, c)), 1);
        QCOMPARE(int(pole->Model().Cell(c - 1, hiddenRow - 1)), 0);
        QCOMPARE(pole->Model().UndoCount(), 0);
        // The same in the pinned left band, on the rightmost clue of a row seen.
        const int r = (view.top() + bandH - OY) / P - B - T + 2;
        const QPoint atRow(view.left() + (B + L - 1) * P + P / 2,
                           pole->UnitRect(1, B + T + r).center().y());
        QCOMPARE(int(pole->AreaAtPoint(atRow.x(), atRow.y())), 1);
        QTest::mouseClick(pole, Qt::LeftButton, {}, atRow);
        QCOMPARE(int(pole->Model().RowStruck(L, r)), 1);
        QCOMPARE(pole->Model().UndoCount(), 0);
    }

    // What the screen shows of the view now, after the repaints the board asked for; (0, 0)
    // is the view's top-left pixel.
    QImage onScreen() const {
        QCoreApplication::processEvents();
        const QRect view = pole->ViewRect();
        const QPoint at = pole->mapTo(pole->window(), view.topLeft());
        return pole->screen()
            ->grabWindow(pole->window()->winId(), at.x(), at.y(), view.width(), view.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The pinned bands (the seen parts of the top and left bands, the corner block) as the
    // screen `screen` shows them, against the unpinned board `board` (a Snapshot).
    bool bandsAsUnpinned(const QImage &screen, const QImage &board, QString &where) const {
        const TCrossLayout l = pole->Layout();
        const int p = l.CellSize + 1;
        const int bandW = (l.BorderCells + l.LeftDigitCols) * p + 1;
        const int bandH = (l.BorderCells + l.TopDigitRows) * p + 1;
        const QRect view = pole->ViewRect();
        const QPoint boardAt(l.OffsetX, l.OffsetY);
        const QPoint sh = pole->PinShift();
        // Each part in control coordinates unpinned, and where the view shows it. A band too
        // wide for the view is not pinned, and the other then runs along the whole view.
        const int top = sh.x() > 0 ? bandW : 0, left = sh.y() > 0 ? bandH : 0;
        struct Part {
            QRect unpinned;
            QPoint seenAt;
        };
        std::vector<Part> parts;
        if (sh.y() > 0)
            parts.push_back(
                {QRect(view.left() + top, l.OffsetY, view.width() - top, bandH), QPoint(top, 0)});
        if (sh.x() > 0)
            parts.push_back({QRect(l.OffsetX, view.top() + left, bandW, view.height() - left),
                             QPoint(0, left)});
        if (sh.x() > 0 && sh.y() > 0)
            parts.push_back({QRect(l.OffsetX, l.OffsetY, bandW, bandH), QPoint(0, 0)});
        if (parts.empty()) {
            where = QStringLiteral("nothing pinned");
            return false;
        }
        for (const auto &part : parts)
            for (int y = 0; y < part.unpinned.height(); ++y)
                for (int x = 0; x < part.unpinned.width(); ++x) {
                    const QPoint b = part.unpinned.topLeft() - boardAt + QPoint(x, y);
                    const QPoint v = part.seenAt + QPoint(x, y);
                    if (screen.pixel(v) != board.pixel(b)) {
                        where = QStringLiteral("view %1,%2: %3, unpinned %4")
                                    .arg(v.x())
                                    .arg(v.y())
                                    .arg(screen.pixel(v), 0, 16)
                                    .arg(board.pixel(b), 0, 16);
                        return false;
                    }
                }
        return true;
    }
    // The pinned strips of the view, all else blanked: to tell whether a change showed there.
    QImage bandsOnly(const QImage &screen) const {
        QImage img = screen;
        QPainter p(&img);
        const QRegion grid =
            QRegion(img.rect())
                .subtracted(
                    pole->PinnedRegion(pole->PinShift()).translated(-pole->ViewRect().topLeft()));
        p.setClipRegion(grid);
        p.fillRect(img.rect(), Qt::black);
        return img;
    }
    // A visible grid cell of a row seen below the pinned top band, right of the left band.
    QPoint seenCell(int dRow, int dCol = 0) const {
        const TCrossLayout l = pole->Layout();
        const int p = l.CellSize + 1;
        const QRect view = pole->ViewRect();
        return pole->CellAtPoint(
            view.left() + (l.BorderCells + l.LeftDigitCols + 1 + dCol) * p + p / 2,
            view.top() + (l.BorderCells + l.TopDigitRows + 1 + dRow) * p + p / 2);
    }

    // Scrolled into the board, the pinned bands show every change of what they draw as the
    // unpinned board does: a pinned picture kept past a change is a wrong board. The change
    // must show in the bands, and the crosshair's tint passing over them must leave nothing.
    void pinnedBandsFollowChanges_data() {
        QTest::addColumn<QString>("change");
        for (const char *c :
             {"strike-out by a click", "strike-out in the model", "automatic clue mark",
              "error line", "zoom", "clue colour", "new puzzle"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void pinnedBandsFollowChanges() {
        QFETCH(QString, change);
        setUp();
        TPlayOptions o;
        o.AutoClues = change == QLatin1String("automatic clue mark");
        o.ErrorLines = change == QLatin1String("error line");
        pole->SetPlayOptions(o);
        scrollTo(OX + 12 * P + 3, OY + 12 * P + 5);
        QVERIFY(!pole->PinShift().isNull());
        const QRect view = pole->ViewRect();
        const QPoint row = seenCell(2, 1); // a grid cell the view shows, row and column
        QVERIFY(row.x() >= 1 && row.y() >= 1);
        // Every row mark but the one clicked below is made beforehand.
        auto markRowBut = [&](int r, int skip) {
            for (int x = 1; x <= 30; ++x)
                pole->Session().Mark(x, r, x == skip ? 0 : pole->Model().Solution(x - 1, r - 1));
            pole->update();
        };
        int target = 0; // the cell of the row clicked to make the change
        if (change == QLatin1String("automatic clue mark")) {
            for (int x = row.x(); x < row.x() + 6 && !target; ++x)
                if (pole->Model().Solution(x - 1, row.y() - 1) != 0)
                    target = x;
            QVERIFY(target);
            markRowBut(row.y(), target);
        } else if (change == QLatin1String("error line")) {
            for (int x = row.x(); x < row.x() + 6 && !target; ++x)
                if (pole->Model().Solution(x - 1, row.y() - 1) == 0)
                    target = x;
            QVERIFY(target);
            markRowBut(row.y(), target);
        }
        const QImage before = onScreen();
        QString where;
        QVERIFY2(bandsAsUnpinned(before, pole->Snapshot(), where), qPrintable(where));

        pole->Session().SetCurColor(1);
        if (change == QLatin1String("strike-out by a click")) {
            // The lowest clue of the column seen, in the pinned top band.
            const QPoint at(pole->CellRect(row.x(), 1).center().x(),
                            view.top() + (B + T - 1) * P + P / 2);
            QCOMPARE(int(pole->AreaAtPoint(at.x(), at.y())), 2);
            QTest::mouseClick(pole, Qt::LeftButton, {}, at);
            QCOMPARE(int(pole->Model().ColStruck(T, row.x())), 1);
        } else if (change == QLatin1String("strike-out in the model")) {
            pole->Session().SetRowStruck(L, row.y(), true);
            pole->update();
        } else if (change == QLatin1String("automatic clue mark") ||
                   change == QLatin1String("error line")) {
            QTest::mouseClick(pole, Qt::LeftButton, {}, cell(target, row.y()));
            QCOMPARE(int(pole->Model().Cell(target - 1, row.y() - 1)), 1);
        } else if (change == QLatin1String("zoom")) {
            pole->resize(1300, 1300);
            QCoreApplication::processEvents();
            QVERIFY(pole->CellSize() > P - 1);
        } else if (change == QLatin1String("clue colour")) {
            pole->SetColorDigit(0x0000C0);
        } else {
            TCrossRecord r = Diagonals();
            for (int x = 0; x < 30; ++x)
                r.Picture[x][(x * 7) % 30] ^= 1;
            pole->LoadCross(r);
            QCOMPARE(pole->LastLoadProblem(), QString());
            pole->update();
        }
        const QImage after = onScreen();
        QVERIFY(!pole->PinShift().isNull());
        QVERIFY2(bandsOnly(after) != bandsOnly(before), "the change does not show in the bands");
        QVERIFY2(bandsAsUnpinned(after, pole->Snapshot(), where), qPrintable(where));

        // The crosshair tints the row in the pinned left band, and takes its tint along.
        const QPoint c = seenCell(3, 2);
        move(pole->CellRect(c.x(), c.y()).center());
        QCOMPARE(pole->CrosshairCell(), c);
        const QImage tinted = onScreen();
        QVERIFY(bandsOnly(tinted) != bandsOnly(after));
        move(pole->CellRect(c.x() + 1, c.y() + 1).center());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pole, &leave);
        QCOMPARE(pole->CrosshairCell(), QPoint(-1, -1));
        QVERIFY2(bandsAsUnpinned(onScreen(), pole->Snapshot(), where), qPrintable(where));
    }

    // The pinned bands are drawn at the device's pixel ratio: after a paint at one ratio, a
    // paint at another shows them as the unpinned board does at that ratio. (At a fractional
    // ratio a band moved by a shift falls between device pixels: it cannot match exactly.)
    void pinnedBandsAtEachPixelRatio() {
        setUp();
        scrollTo(OX + 12 * P + 3, OY + 12 * P + 5);
        const QPoint shift = pole->PinShift();
        QVERIFY(!shift.isNull());
        const QRect corner(OX, OY, (B + L) * P + 1, (B + T) * P + 1);
        auto paint = [&](qreal dpr, QPoint sh) {
            QImage img(pole->size() * dpr, QImage::Format_RGB32);
            img.setDevicePixelRatio(dpr);
            img.fill(Qt::black);
            QPainter p(&img);
            const QRect r = corner.translated(sh);
            p.setClipRect(r);
            pole->PaintScreen(p, QRegion(r), sh);
            return img;
        };
        for (qreal dpr : {1.0, 2.0, 3.0, 1.0}) {
            const QImage pinned = paint(dpr, shift), plain = paint(dpr, QPoint());
            const QRect dev(QPointF(corner.topLeft()).toPoint() * dpr,
                            QSize(int(corner.width() * dpr), int(corner.height() * dpr)));
            QCOMPARE(pinned.copy(dev.translated(shift * dpr)), plain.copy(dev));
        }
    }

    // The crosshair follows the keyboard's cursor, and a cursor walked to the view's edges
    // comes out from under the pinned bands instead of hiding beneath them.
    void keyboardCursorAndPinnedBands() {
        setUp();
        scrollTo(OX + 12 * P + 3, OY + 12 * P + 5);
        QVERIFY(!pole->PinShift().isNull());
        pole->setFocus();
        const QRect view0 = pole->ViewRect();
        const QPoint start = pole->CellAtPoint(view0.center().x(), view0.center().y());
        QVERIFY(start.x() > 10 && start.y() > 10);
        pole->SetCursorCell(start);
        QCOMPARE(pole->CrosshairCell(), start);
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(pole, key);
                QCoreApplication::processEvents();
                const QPoint c = pole->CursorCell();
                QCOMPARE(pole->CrosshairCell(), c);
                const QRect r = pole->CellRect(c.x(), c.y());
                QVERIFY(pole->ViewRect().contains(r));
                QVERIFY2(!pole->PinnedRegion(pole->PinShift()).intersects(r),
                         qPrintable(QStringLiteral("cell %1,%2").arg(c.x()).arg(c.y())));
            }
        }
        QVERIFY(pole->CursorCell().x() < start.x() && pole->CursorCell().y() < start.y());
    }

    // While a drag paints, the label beside the pointer counts the run (with the marks it
    // joins) and the cell's place in the line; off a straight line, the cells passed. It is
    // gone on release.
    void runCounterDuringADrag() {
        setUp();
        TPlayOptions noCross;
        noCross.Crosshair = false; // the label alone changes the pixels looked at
        pole->SetPlayOptions(noCross);
        pole->Session().SetCurColor(1);
        pole->Session().Mark(1, 5, 1);
        pole->Session().Mark(2, 5, 1);
        pole->update();
        const QImage before = shown();
        QTest::mousePress(pole, Qt::LeftButton, {}, cell(3, 5));
        QCOMPARE(pole->RunCounterText(), QString());
        move(cell(4, 5), Qt::LeftButton);
        move(cell(6, 5), Qt::LeftButton);
        QCOMPARE(pole->RunCounterText(), QStringLiteral("6 \u00B7 6"));
        const QRect label = pole->RunCounterRect();
        QVERIFY(label.isValid() && pole->rect().contains(label));
        const QImage during = shown();
        const QRgb back = during.pixel(label.left() + 2, label.center().y());
        QVERIFY2(qGray(back) < 60, qPrintable(QString::number(back, 16)));
        move(cell(6, 8), Qt::LeftButton);
        QCOMPARE(pole->RunCounterText(), QStringLiteral("7")); // 3..6 of row 5, 6..8 of col 6
        const QRect last = pole->RunCounterRect();
        QTest::mouseRelease(pole, Qt::LeftButton, {}, cell(6, 8));
        QCOMPARE(pole->RunCounterText(), QString());
        const QImage after = shown();
        QCOMPARE(after.pixel(last.left() + 2, last.center().y()),
                 before.pixel(last.left() + 2, last.center().y()));
        // A right drag down a column counts its crosses.
        QTest::mousePress(pole, Qt::RightButton, {}, cell(20, 10));
        move(cell(20, 12), Qt::RightButton);
        QCOMPARE(pole->RunCounterText(), QStringLiteral("3 \u00B7 12"));
        QTest::mouseRelease(pole, Qt::RightButton, {}, cell(20, 12));
        QCOMPARE(pole->RunCounterText(), QString());
        // Switched off, no label.
        TPlayOptions off = noCross;
        off.RunCounter = false;
        pole->SetPlayOptions(off);
        QTest::mousePress(pole, Qt::LeftButton, {}, cell(3, 20));
        move(cell(8, 20), Qt::LeftButton);
        QCOMPARE(pole->RunCounterText(), QString());
        QTest::mouseRelease(pole, Qt::LeftButton, {}, cell(8, 20));
    }

    // A drag that solves the puzzle: the solved dialog opens inside the release, and by then
    // the label and the crosshair are gone.
    void solvingDragLeavesNoAidsOnTheBoard() {
        struct Sink : QObject {
            TCrossPole *pole = nullptr;
            QString label = QStringLiteral("not solved");
            QPoint cross;
            bool event(QEvent *e) override {
                if (e->type() != WM_CROSSSOLVED)
                    return QObject::event(e);
                label = pole->RunCounterText();
                cross = pole->CrosshairCell();
                return true;
            }
        } sink;
        setUp();
        TCrossRecord r = FilledRecord(10, 10, 0);
        for (int x = 0; x < 4; ++x)
            r.Picture[x][2] = 1;
        pole->LoadCross(r);
        pole->repaint();
        sink.pole = pole;
        MainWnd = &sink;
        pole->Session().SetCurColor(1);
        QTest::mousePress(pole, Qt::LeftButton, {}, cell(1, 3));
        move(cell(3, 3), Qt::LeftButton);
        move(cell(4, 3), Qt::LeftButton);
        QCOMPARE(pole->RunCounterText(), QStringLiteral("4 \u00B7 4"));
        QTest::mouseRelease(pole, Qt::LeftButton, {}, cell(4, 3));
        MainWnd = nullptr;
        QCOMPARE(sink.label, QString());
        QCOMPARE(sink.cross, QPoint(-1, -1));
    }

    // Pictures of the board (snapshot, page, clipboard) show the whole board unpinned and
    // without crosshair, however the screen shows it.
    void picturesCarryNoScreenAids() {
        setUp();
        const QImage plain = pole->Snapshot();
        scrollTo(OX + 7 * P, OY + 9 * P);
        QVERIFY(!pole->PinShift().isNull());
        pole->SetCrosshairCell(QPoint(12, 14));
        QCOMPARE(pole->Snapshot(), plain);
        QImage page(pole->BoardWidth(), pole->BoardHeight(), QImage::Format_RGB32);
        QImage pageRef = page;
        {
            QPainter p(&page);
            pole->PaintBoard(p, pole->CellSize());
        }
        pole->SetCrosshairCell(QPoint(-1, -1));
        scrollTo(0, 0);
        {
            QPainter p(&pageRef);
            pole->PaintBoard(p, pole->CellSize());
        }
        QCOMPARE(page, pageRef);
    }
};

QTEST_MAIN(TestBoardAids)
#include "test_board_aids.moc"
