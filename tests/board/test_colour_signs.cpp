// SPDX-License-Identifier: GPL-3.0-or-later
// The colour signs: drawn over colour cells and clue boxes with the option on, in the shape of
// their colour, and nowhere with it off or in black-and-white puzzles.

#include <QTest>

#include <set>
#include <vector>

#include "BoardFixture.h"
#include "ColourSigns.h"
#include "Palette.h"

namespace {
// One row of all 17 colours above an empty one, so every colour has a cell and a clue box of
// each band.
TCrossRecord AllColours() {
    return MakeRecord({"123456789abcdefgh", "................."});
}

QImage Board(TCrossPole &p, bool signs) {
    TPlayOptions o = p.PlayOptions();
    o.ColourSigns = signs;
    p.SetPlayOptions(o);
    return p.Snapshot();
}

QRect InImage(const TCrossPole &p, QRect r) {
    return r.translated(-p.Layout().OffsetX, -p.Layout().OffsetY);
}

// The pixels of `area` where two pictures differ, as a mask of the area's size.
std::vector<bool> Differ(const QImage &a, const QImage &b, const QRect &area) {
    std::vector<bool> mask;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            mask.push_back(a.pixel(x, y) != b.pixel(x, y));
    return mask;
}
} // namespace

class TestColourSigns : public QObject {
    Q_OBJECT
  private slots:
    void signsAreDistinct() {
        std::set<std::vector<bool>> shapes;
        for (int n = 1; n <= 17; ++n) {
            std::vector<bool> dots;
            for (int y = 0; y < ColourSignDots; ++y)
                for (int x = 0; x < ColourSignDots; ++x)
                    dots.push_back(ColourSignDot(n, x, y));
            QVERIFY2(shapes.insert(dots).second, qPrintable(QString::number(n)));
        }
        QVERIFY(!ColourSignDot(0, 2, 2));
        QVERIFY(!ColourSignDot(18, 2, 2));
    }

    // Cells and clue boxes at a small and a large zoom: every colour's sign appears in its cell
    // in its own shape and in the contrasting ink; clue boxes change only in their top-left
    // corner, each colour differently.
    void signsInCellsAndClueBoxes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small cells") << QSize(560, 140);
        QTest::newRow("large cells") << QSize(1500, 380);
    }
    void signsInCellsAndClueBoxes() {
        QFETCH(QSize, size);
        TCrossPole p;
        p.LoadCross(AllColours());
        SolveAll(p);
        p.resize(size);
        const QImage off = Board(p, false);
        const QImage on = Board(p, true);
        QCOMPARE(on.size(), off.size());
        const int CS = p.CellSize();
        QVERIFY2(CS >= 7, qPrintable(QString::number(CS)));
        // Colour 1's sign is the full square: it gives the sign's place and dot size in a cell.
        const QRect cell1 = InImage(p, p.CellRect(1, 1));
        QRect square;
        for (int y = cell1.top(); y <= cell1.bottom(); ++y)
            for (int x = cell1.left(); x <= cell1.right(); ++x)
                if (on.pixel(x, y) != off.pixel(x, y))
                    square |= QRect(x, y, 1, 1);
        QVERIFY(square.width() >= ColourSignDots && square.width() == square.height());
        QCOMPARE(square.width() % ColourSignDots, 0);
        const int dot = square.width() / ColourSignDots;
        const QPoint at = square.topLeft() - cell1.topLeft();
        std::set<std::vector<bool>> boxes;
        for (int n = 1; n <= 17; ++n) {
            const QRect cell = InImage(p, p.CellRect(n, 1));
            const QRgb ink = 0xFF000000 | (BlackOrWhiteOn(CellColors[n]) == 0 ? 0 : 0xFFFFFF);
            for (int y = 0; y < ColourSignDots; ++y)
                for (int x = 0; x < ColourSignDots; ++x) {
                    const QPoint c =
                        cell.topLeft() + at + QPoint(x * dot + dot / 2, y * dot + dot / 2);
                    QCOMPARE(off.pixel(c), off.pixel(cell.center()));
                    QCOMPARE(on.pixel(c) == ink, ColourSignDot(n, x, y));
                }
            // The column clue box of column n: changed, and only in its top-left quarter.
            const QRect unit = InImage(p, p.Layout().ClueUnitRect(2, 1, n));
            const std::vector<bool> all = Differ(on, off, unit);
            const QRect corner(unit.topLeft(), QSize(unit.width() / 2, unit.height() / 2));
            const std::vector<bool> inCorner = Differ(on, off, corner);
            const auto count = [](const std::vector<bool> &m) {
                return std::count(m.begin(), m.end(), true);
            };
            QVERIFY2(count(inCorner) > 0, qPrintable(QString::number(n)));
            QCOMPARE(count(all), count(inCorner));
            QVERIFY2(boxes.insert(inCorner).second, qPrintable(QString::number(n)));
            // The row's clue box of colour n shows the same change.
            const QRect rowUnit = InImage(p, p.Layout().ClueUnitRect(1, n, 1));
            QVERIFY(Differ(on, off, QRect(rowUnit.topLeft(), corner.size())) == inCorner);
        }
    }

    // Black-and-white puzzles and boards too small for five dots look the same either way.
    void nothingWhereNoSignBelongs_data() {
        QTest::addColumn<bool>("colour");
        QTest::addColumn<QSize>("size");
        QTest::newRow("black and white") << false << QSize(600, 200);
        QTest::newRow("tiny cells") << true << QSize(120, 20);
    }
    void nothingWhereNoSignBelongs() {
        QFETCH(bool, colour);
        QFETCH(QSize, size);
        TCrossPole p;
        p.LoadCross(colour ? AllColours() : MakeRecord({"11..1111.1", ".1.1.11..1"}));
        SolveAll(p);
        p.resize(size);
        if (colour)
            QVERIFY2(p.CellSize() < 7, qPrintable(QString::number(p.CellSize())));
        QCOMPARE(Board(p, true), Board(p, false));
    }
};

QTEST_MAIN(TestColourSigns)
#include "test_colour_signs.moc"
