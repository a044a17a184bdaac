// SPDX-License-Identifier: GPL-3.0-or-later
// The board on a high-density screen: its numbers, marks, lines and theme pictures are drawn at
// the device's resolution, not enlarged from board pixels; snapshots stay in board pixels.

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "BoardFixture.h"
#include "PaintSurface.h"

namespace {
// Counts how the board draws the clue "8": as outline text or as pixel digits.
struct CountingSurface : TQPainterSurface {
    using TQPainterSurface::TQPainterSurface;
    int texts = 0, pixelDigits = 0;
    void TextOut(int x, int y, const QString &t) override {
        texts += t == QLatin1String("8");
        TQPainterSurface::TextOut(x, y, t);
    }
    void PixelDigitsOut(int x, int y, const QString &d) override {
        pixelDigits += d == QLatin1String("8");
        TQPainterSurface::PixelDigitsOut(x, y, d);
    }
};

struct Rendered {
    QImage img;
    int texts = 0, pixelDigits = 0;
};

// The board as the screen shows it at ratio dpr: BoardWidth() x BoardHeight() board pixels of
// dpr x dpr device pixels each.
Rendered Render(TCrossPole &p, int dpr) {
    p.CalcDigits();
    p.CalcLayout();
    Rendered r;
    r.img = QImage(p.BoardWidth() * dpr, p.BoardHeight() * dpr, QImage::Format_RGB32);
    r.img.setDevicePixelRatio(dpr);
    r.img.fill(Qt::white);
    QPainter painter(&r.img);
    painter.translate(-p.Layout().OffsetX, -p.Layout().OffsetY);
    CountingSurface s(painter);
    p.PaintSteps(s);
    r.texts = s.texts;
    r.pixelDigits = s.pixelDigits;
    return r;
}

// A widget size at which the board's cells are cs pixels.
bool SizeTo(TCrossPole &p, int cs) {
    p.CalcDigits();
    for (int w = 20; w < 4000; ++w) {
        p.resize(w, w);
        p.CalcLayout();
        if (p.CellSize() == cs)
            return true;
    }
    return false;
}

// A rectangle of the widget in the board's own pixels (the snapshot's coordinates).
QRect OnBoard(const TCrossPole &p, const QRect &r) {
    return r.translated(-p.Layout().OffsetX, -p.Layout().OffsetY);
}

// How many of the 2 x 2 blocks of device pixels that make up the board pixels of r are not of
// one colour: none in a picture of board pixels enlarged twice.
int FineBlocks(const QImage &img2, const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb a = img2.pixel(2 * x, 2 * y);
            if (img2.pixel(2 * x + 1, 2 * y) != a || img2.pixel(2 * x, 2 * y + 1) != a ||
                img2.pixel(2 * x + 1, 2 * y + 1) != a)
                ++n;
        }
    return n;
}

QSet<QRgb> Colours(const QImage &img, const QRect &r) {
    QSet<QRgb> c;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            c.insert(img.pixel(x, y));
    return c;
}

QRect Scaled(const QRect &r, int k) {
    return QRect(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// Where the ink of a number lies inside r: the pixels unlike r's top-left corner.
QRect InkBox(const QImage &img, const QRect &r) {
    const QRgb back = img.pixel(r.topLeft());
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != back)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A theme whose every picture is a 2 x 2 checker board of black and white.
QString WriteCheckerTheme(const QString &dir) {
    static const char *const Keys[24] = {
        "TopBorder", "LeftBorder", "TopDigit", "LeftDigit", "CBlack", "C2",     "C3",     "C4",
        "C5",        "C6",         "C7",       "C8",        "C9",     "C10",    "C11",    "C12",
        "C13",       "C14",        "C15",      "C16",       "C17",    "CKrest", "CClear", "Cquest"};
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.fill(Qt::white);
    checker.setPixelColor(0, 0, Qt::black);
    checker.setPixelColor(1, 1, Qt::black);
    QByteArray text = "[Info]\r\nName=Checker\r\n[Path]\r\n";
    for (const char *key : Keys) {
        if (!checker.save(dir + "/" + QString::fromLatin1(key) + ".bmp", "BMP"))
            return {};
        text += QByteArray(key) + "=" + QByteArray(key) + ".bmp\r\n";
    }
    QFile f(dir + "/skin.mzs");
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return {};
    return f.fileName();
}
} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

  private slots:
    void gridLinesAreWholeDevicePixels() {
        TCrossPole p;
        p.LoadCross(FilledRecord(5, 5, 0));
        QVERIFY(SizeTo(p, 16));
        const QImage one = Render(p, 1).img, two = Render(p, 2).img;
        // The line between the first two columns of cells, over the first cell's height.
        const QRect c1 = OnBoard(p, p.CellRect(1, 1)), c2 = OnBoard(p, p.CellRect(2, 1));
        const int lx = c2.left() - 1;
        QCOMPARE(lx, c1.right() + 1);
        const QRgb line = one.pixel(lx, c1.top()), back = one.pixel(c1.center());
        QVERIFY(line != back);
        for (int y = 2 * c1.top(); y <= 2 * c1.bottom() + 1; ++y) {
            QCOMPARE(two.pixel(2 * lx, y), line);
            QCOMPARE(two.pixel(2 * lx + 1, y), line);
            QCOMPARE(two.pixel(2 * lx - 1, y), back);
            QCOMPARE(two.pixel(2 * lx + 2, y), back);
        }
    }

    void cluesAtDeviceResolution_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("pixelDigits");
        QTest::newRow("pixel digits, cells of 7") << 7 << true;
        QTest::newRow("sharp outline digits, cells of 12") << 12 << false;
        QTest::newRow("smooth outline digits, cells of 24") << 24 << false;
    }
    void cluesAtDeviceResolution() {
        QFETCH(int, cell);
        QFETCH(bool, pixelDigits);
        TCrossPole p;
        // Row clues "3 1" and "8", column clues up to "3".
        p.LoadCross(MakeRecord({"111.1...", "11111111", "........"}));
        QVERIFY(SizeTo(p, cell));
        const Rendered one = Render(p, 1), two = Render(p, 2);
        QCOMPARE(two.pixelDigits > 0, pixelDigits);
        QCOMPARE(two.texts > 0, !pixelDigits);
        QCOMPARE(one.pixelDigits, two.pixelDigits);
        const int B = p.Layout().BorderCells, L = p.Model().LeftDigitCols(),
                  T = p.Model().TopDigitRows();
        QCOMPARE(L, 2);
        // The unit of the clue "8", inside its lines.
        const QRect unit = OnBoard(p, p.UnitRect(B + L, B + T + 2)).adjusted(1, 1, -2, -2);
        const QRect ink1 = InkBox(one.img, unit), ink2 = InkBox(two.img, Scaled(unit, 2));
        QVERIFY(!ink1.isEmpty());
        if (pixelDigits) {
            // Every device pixel is the background or the ink, each board pixel one block.
            QCOMPARE(Colours(two.img, Scaled(unit, 2)), Colours(one.img, unit));
            QCOMPARE(Colours(two.img, Scaled(unit, 2)).size(), 2);
            QCOMPARE(FineBlocks(two.img, unit), 0);
            QCOMPARE(ink2, Scaled(ink1, 2));
        } else {
            // Glyphs of twice the size, not twice the pixels: finer than a board pixel, and in
            // the place of the board's own.
            QVERIFY2(FineBlocks(two.img, unit) > 0, "the digit is an enlarged picture");
            QVERIFY(std::abs(ink2.center().x() - 2 * ink1.center().x()) <= 2);
            QVERIFY(std::abs(ink2.center().y() - 2 * ink1.center().y()) <= 2);
            QVERIFY(std::abs(ink2.height() - 2 * ink1.height()) <= 3);
        }
    }

    void crossesAndStrikeMarksAtDeviceResolution() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"111.1", "11111", "....."}));
        QVERIFY(SizeTo(p, 16));
        p.Session().Mark(1, 3, CodeCross);
        const int B = p.Layout().BorderCells, L = p.Model().LeftDigitCols(),
                  T = p.Model().TopDigitRows();
        p.Session().SetRowStruck(L, 1, true); // the clue "1" of the first row
        const QImage two = Render(p, 2).img;
        const QRect cell = OnBoard(p, p.CellRect(1, 3));
        const QRgb back = two.pixel(2 * cell.left() + 3, 2 * cell.top());
        // The top quarter of the cross, where its strokes are apart: each device row has the
        // falling stroke two device pixels wide starting on the diagonal, not a staircase of
        // board pixels.
        const int d = 2 * cell.width();
        for (int y = 1; y < d / 4; ++y) {
            const int x0 = 2 * cell.left(), y0 = 2 * cell.top() + y;
            QVERIFY2(two.pixel(x0 + y, y0) != back, qPrintable(QString::number(y)));
            QVERIFY(two.pixel(x0 + y + 1, y0) != back);
            QCOMPARE(two.pixel(x0 + y - 1, y0), back);
            QCOMPARE(two.pixel(x0 + y + 2, y0), back);
        }
        QVERIFY(FineBlocks(two, cell) > 0);
        const QRect mark = OnBoard(p, p.UnitRect(B + L, B + T + 1)).adjusted(1, 1, -1, -1);
        QVERIFY2(FineBlocks(two, mark) > 0, "the strike mark is drawn in board pixels");
    }

    void themePicturesScaledSmoothly() {
        QTemporaryDir dir;
        TCrossPole p;
        QCOMPARE(p.SetFileNameSkin(WriteCheckerTheme(dir.path())), QString());
        QVERIFY(p.VisibleSkin());
        // Ten clues in the first column: a top clue band of ten rows, empty but there.
        TCrossRecord rec = FilledRecord(20, 20, 0);
        for (int y = 0; y < 20; y += 2)
            rec.Picture[0][y] = 1;
        p.LoadCross(rec);
        QVERIFY(SizeTo(p, 12));
        const QImage one = Render(p, 1).img, two = Render(p, 2).img;
        const int B = p.Layout().BorderCells, L = p.Model().LeftDigitCols(),
                  T = p.Model().TopDigitRows();
        QCOMPARE(T, 10);
        const QRect band = OnBoard(p, QRect(p.UnitRect(B + L + 1, B + 1).topLeft(),
                                            p.UnitRect(B + L + 20, B + T).bottomRight()));
        QVERIFY(qint64(band.width()) * band.height() > 96 * 96); // stretched at once
        // A cell (a small picture, made once per size) and a stretch of the clue band between
        // its lines (a large one).
        const QRect cell = OnBoard(p, p.CellRect(3, 3));
        const QRect inBand = OnBoard(p, p.UnitRect(B + L + 8, B + 3)).adjusted(1, 1, -1, -1);
        const QSet<QRgb> blackAndWhite{qRgb(0, 0, 0), qRgb(255, 255, 255)};
        for (const QRect &r : {cell, inBand}) {
            // In board pixels the checker keeps its two colours; enlarged to the device's
            // pixels it passes through greys.
            QVERIFY(blackAndWhite.contains(Colours(one, r)));
            QVERIFY(!blackAndWhite.contains(Colours(two, Scaled(r, 2))));
        }
    }

    void snapshotStaysInBoardPixelsOnADenseScreen() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"111.1", "11111", "....."}));
        p.Session().Mark(1, 3, CodeCross);
        p.Session().SetRowStruck(p.Model().LeftDigitCols(), 1, true);
        p.resize(300, 200);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.CalcDigits();
        p.CalcLayout();
        QVERIFY(p.Layout().OffsetX >= 0 && p.Layout().OffsetY >= 0);
        QCOMPARE(p.devicePixelRatioF(), 2.0);
        const QImage snap = p.Snapshot();
        QCOMPARE(snap.size(), QSize(p.BoardWidth(), p.BoardHeight()));
        QCOMPARE(snap.devicePixelRatio(), 1.0);
        QCOMPARE(snap, Render(p, 1).img);
        // What the widget paints on the screen is the board at the screen's resolution.
        const QImage shown = p.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QImage board = shown.copy(2 * p.Layout().OffsetX, 2 * p.Layout().OffsetY,
                                  2 * p.BoardWidth(), 2 * p.BoardHeight());
        board.setDevicePixelRatio(2);
        QCOMPARE(board, Render(p, 2).img);
    }
};

int main(int argc, char **argv) {
    // A screen of two device pixels to a pixel, as a high-density desktop has.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_hidpi.moc"
