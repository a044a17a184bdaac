// SPDX-License-Identifier: GPL-3.0-or-later
// Layout, hit tests and painting of the board: coordinates through the recording surface,
// pixels through snapshots, and colour themes from small generated folders.

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

#include "BoardFixture.h"
#include "IniFile.h"
#include "PaintSurface.h"

using Kind = TRecordingSurface::Kind;

namespace {
int SizeFor(int k) {
    return -int(std::trunc(k * 72.0 / 96.0));
}
int Round(double v) {
    return int(std::nearbyint(v));
}

QColor Pixel(const QImage &img, int x, int y) {
    return img.pixelColor(x, y);
}

// Where the recording surface's glyphs of a TextOut lie (the lower three quarters of the
// character cell, its whole width).
QRect Ink(const TRecordingSurface::Op &op) {
    const int h = op.y2 - op.y1;
    return QRect(op.x1, op.y1 + h / 4, op.x2 - op.x1, h - h / 4);
}

void WriteBmp(const QString &path, QColor c) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(c);
    QVERIFY(img.save(path, "BMP"));
}

const char *const Keys[24] = {
    "TopBorder", "LeftBorder", "TopDigit", "LeftDigit", "CBlack", "C2",     "C3",     "C4",
    "C5",        "C6",         "C7",       "C8",        "C9",     "C10",    "C11",    "C12",
    "C13",       "C14",        "C15",      "C16",       "C17",    "CKrest", "CClear", "Cquest"};
QColor PictureColor(int i) {
    return QColor(QColor::fromHsv((i * 15) % 360, 200, 100 + i * 6).rgb());
}

// A theme folder: every picture a flat colour of its own; Windows-style names with capitals.
QString WriteTheme(const QString &dir, const QString &colorLines, int pictures = 24) {
    QFile f(dir + "/skin.mzs");
    if (!f.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "[Info]\r\nName=Test\r\n[Path]\r\n";
    for (int i = 0; i < pictures; ++i) {
        const QString file = QStringLiteral("%1.bmp").arg(QString::fromLatin1(Keys[i]).toLower());
        WriteBmp(dir + "/" + file, PictureColor(i));
        text += QByteArray(Keys[i]) + "=" + QByteArray(Keys[i]) + ".BMP\r\n";
    }
    text += "[Color]\r\n" + colorLines.toLatin1();
    f.write(text);
    return dir + "/skin.mzs";
}
} // namespace

// A 100 x 100 picture in bands of four equal rows: row clues of two digits and full rows of
// 100, column clues of 4 to 96.
TCrossRecord BigRecord() {
    TCrossRecord r = FilledRecord(100, 100, 0);
    for (int band = 0; band < 25; ++band)
        for (int dy = 0; dy < 4; ++dy) {
            const int y = band * 4 + dy;
            int x = 0;
            for (int k = 0; x < 100; ++k) {
                const int len = band % 5 == 0 ? 100 : 10 + (band * 7 + k * 13) % 40;
                for (int i = 0; i < len && x < 100; ++i)
                    r.Picture[x++][y] = 1;
                ++x;
            }
        }
    return r;
}

// Notes where every text and pixel number is drawn, with the box its glyphs cover.
struct InkSpy : TQPainterSurface {
    using TQPainterSurface::TQPainterSurface;
    struct Drawn {
        QString text;
        QRect ink;
        bool bold;
    };
    std::vector<Drawn> drawn;
    void TextOut(int x, int y, const QString &t) override {
        drawn.push_back({t, TextInkRect(t).translated(x, y), State().FontBold});
        TQPainterSurface::TextOut(x, y, t);
    }
    void PixelDigitsOut(int x, int y, const QString &t) override {
        drawn.push_back({t, QRect(x, y, PixelDigitsWidth(t), PixelDigitsHeight), false});
        TQPainterSurface::PixelDigitsOut(x, y, t);
    }
};

// Collects the regions a widget is asked to paint.
struct PaintRegions : QObject {
    QRegion region;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

class TestBoardPaint : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void fiveLinesAndNumbers() {
        TCrossPole p;
        p.LoadCross(FilledRecord(20, 20, 0));
        p.resize(400, 300);
        TRecordingSurface s;
        p.Paint(s);
        // No clues, one border band: 300 = 21 units of 13 + 1 and 22 lines, less 6; the board
        // is 21 * 14 + 1 = 295 wide and high, at (400 - 295) / 2 - 1 = 51 and (300 - 295) / 2 - 1
        // = 1.
        const int CS = p.CellSize();
        QCOMPARE(CS, 13);
        QCOMPARE(QPoint(p.Layout().OffsetX, p.Layout().OffsetY), QPoint(51, 1));
        std::set<int> fiveX, gridX;
        for (const auto &op : s.ops)
            if (op.kind == Kind::Line && op.x1 == op.x2) {
                QCOMPARE(op.y2, 296); // 1 + 21 * 14 + 1: one past the last line
                if (op.state.PenColor == p.ColorFiveLine()) {
                    QCOMPARE(op.y1, 2); // through the border band, from its top line down
                    fiveX.insert(op.x1);
                } else {
                    QCOMPARE(op.state.PenColor, p.ColorGrid());
                    QCOMPARE(op.y1, 15); // from below the border band: 1 + 13 + 1
                    gridX.insert(op.x1);
                }
            }
        // 51 + 14 * k for the lines before columns 1, 6, 11 and 16 and after column 20.
        QCOMPARE(fiveX, (std::set<int>{65, 135, 205, 275, 345}));
        QCOMPARE(gridX.size(), size_t(16));
        QVERIFY(gridX.count(79)); // between columns 1 and 2

        // Numbers centred over their column inside the band, a tenth of the cell (2 pixels
        // here) clear of its top and bottom edges, all in one size: "10" and "20" as "5".
        QStringList top;
        const int m = 2;
        std::set<int> sizes;
        // The border cell over column i: x = 51 + 14 * i + 1, y = 2, 13 x 13.
        const std::map<int, int> cellLeft{{5, 122}, {10, 192}, {15, 262}, {20, 332}};
        for (const auto &op : s.ops)
            if (op.kind == Kind::TextOut && Ink(op).center().y() < 15) {
                const int i = op.text.toInt();
                top << op.text;
                QVERIFY2(cellLeft.count(i), qPrintable(op.text));
                const QRect ink = Ink(op), cell(cellLeft.at(i), 2, 13, 13);
                QVERIFY2(ink.top() >= cell.top() + m && ink.bottom() <= cell.bottom() - m,
                         qPrintable(op.text));
                QVERIFY(std::abs(ink.center().x() - cell.center().x()) <= 1);
                QCOMPARE(op.state.FontColor, p.ColorDigitBorder());
                QVERIFY(op.state.BrushStyle == TBrushStyle::Clear);
                sizes.insert(op.state.FontSize);
            }
        QCOMPARE(top, (QStringList{"5", "10", "15", "20"}));
        QCOMPARE(sizes.size(), size_t(1));
    }

    // The frame's line numbers of a 100 x 100 board: one size on each band, inside the band
    // across its depth at every cell size, and none where no legible size fits.
    void rulerNumbersOneSizeInside_data() {
        // 1 + 1 + 100 units across and down.
        QTest::addColumn<int>("side"); // the control, square
        QTest::addColumn<int>("cs");
        QTest::newRow("cells of 5") << 700 << 5;
        QTest::newRow("cells of 10") << 1122 << 10;
        QTest::newRow("cells of 11") << 1300 << 11;
        QTest::newRow("cells of 20") << 2200 << 20;
        QTest::newRow("cells of 38") << 4000 << 38;
    }
    void rulerNumbersOneSizeInside() {
        QFETCH(int, side);
        QFETCH(int, cs);
        TCrossPole p;
        p.LoadCross(FilledRecord(100, 100, 1));
        p.resize(side, side);
        TRecordingSurface s;
        p.Paint(s);
        const TCrossLayout l = p.Layout();
        const int CS = l.CellSize, OX = l.OffsetX, OY = l.OffsetY;
        QCOMPARE(CS, cs);
        std::set<int> topSizes, leftSizes;
        int topCount = 0, leftCount = 0, topDots = 0, leftDots = 0, outside = 0;
        // The ink of a number (pixel digits are dots filled in the numbers' colour) lies in
        // the top band below its outer line and above the grid's, or in the left band.
        auto band = [&](const QRect &ink, bool &top) {
            top = ink.center().y() < OY + CS + 1 && ink.center().x() > l.LeftDigitsRight();
            const bool left =
                ink.center().x() < OX + CS + 1 && ink.center().y() > l.TopDigitsBottom();
            if (top && !(ink.top() > OY && ink.bottom() < OY + CS + 1))
                ++outside;
            if (left && !(ink.left() > OX && ink.right() < OX + CS + 1))
                ++outside;
            return top || left;
        };
        for (const auto &op : s.ops) {
            bool top = false;
            if (op.kind == Kind::TextOut && op.state.FontColor == p.ColorDigitBorder()) {
                if (!band(Ink(op), top))
                    continue;
                (top ? topSizes : leftSizes).insert(op.state.FontSize);
                ++(top ? topCount : leftCount);
            } else if (op.kind == Kind::FillRect && op.state.BrushColor == p.ColorDigitBorder() &&
                       op.x2 - op.x1 == 1) {
                if (band(QRect(op.x1, op.y1, 1, op.y2 - op.y1), top))
                    ++(top ? topDots : leftDots);
            }
        }
        QCOMPARE(outside, 0);
        QVERIFY(topSizes.size() <= 1 && leftSizes.size() <= 1);
        // Outline numbers come all twenty of a band or none (pixel digits then).
        QVERIFY2(topCount == 0 || topCount == 20, qPrintable(QString::number(topCount)));
        QVERIFY2(leftCount == 0 || leftCount == 20, qPrintable(QString::number(leftCount)));
        // Pixel digits, five pixels high, fit the top band from cells of 5 on; the left band
        // has its numbers from cells as wide as "100" in pixel digits.
        QVERIFY(topCount == 20 || topDots > 0);
        QCOMPARE(leftCount == 20 || leftDots > 0,
                 CS >= TPaintSurface::PixelDigitsWidth(QStringLiteral("100")));
    }

    void cluePositionsAndBoxes_data() {
        QTest::addColumn<bool>("colored");
        QTest::addColumn<int>("top"); // the top line of row 1's clue units
        // 8 + 4 columns in 500 pixels: cells of 37, pitch 38, the board 13 * 38 + 1 = 495 wide
        // at x = 1. One clue row (two with colours, column 5 then has two runs): the board is
        // 5 * 38 + 1 = 191 (229) high at y = 53 (34); row 1 starts 1 + T units lower.
        QTest::newRow("black and white") << false << 53 + 2 * 38;
        QTest::newRow("colours") << true << 34 + 3 * 38;
    }
    void cluePositionsAndBoxes() {
        QFETCH(bool, colored);
        QFETCH(int, top);
        TCrossPole p;
        // Row 1: 3 1; row 2 has four clues, so L = 4.
        TCrossRecord r = MakeRecord({"111.1...", "1.1.1.1.", "........"});
        if (colored)
            r.Picture[4][0] = 2;
        p.LoadCross(r);
        p.resize(500, 300);
        TRecordingSurface s;
        p.Paint(s);
        QCOMPARE(int(p.Model().LeftDigitCols()), 4);
        QCOMPARE(p.CellSize(), 37);
        // The clue positions 1 to 4 of row 1 span x = 39 .. 76, 77 .. 114, 115 .. 152, 153 .. 190
        // (the unit after the border band at 1 + 38, one every 38 pixels).
        auto posAt = [](int x) {
            const int left[] = {39, 77, 115, 153, 191};
            for (int i = 0; i < 4; ++i)
                if (left[i] <= x && x < left[i + 1])
                    return i + 1;
            return 0;
        };
        QStringList row1;
        int boxes = 0;
        for (const auto &op : s.ops) {
            if (op.kind == Kind::TextOut && Ink(op).center().y() >= top &&
                Ink(op).center().y() < top + 38 && op.state.FontColor == p.ColorDigit())
                row1 << QStringLiteral("%1@%2").arg(op.text).arg(posAt(Ink(op).center().x()));
            if (op.kind == Kind::Rectangle && op.y1 == top) {
                ++boxes;
                // A box fills its unit inside the lines: from one past the unit's left line
                // to one before the next row's line (top + 38 - 1).
                const int pos = posAt(op.x1);
                QVERIFY(pos == 3 || pos == 4);
                QCOMPARE(op.x1, pos == 3 ? 116 : 154);
                QCOMPARE(op.y2, top + 37);
                QCOMPARE(op.state.BrushColor, TColor(pos == 4 ? 0x0000FF : 0xC0C0C0));
            }
        }
        QCOMPARE(row1, (QStringList{"1@4", "3@3"})); // drawn from the last clue back
        QCOMPARE(boxes, colored ? 2 : 0);
    }

    // Clue numbers keep ColorDigit where it reads well; on boxes too dark or too light for it
    // they turn black or white, and a number redrawn after its strike is removed matches.
    void clueDigitContrast_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("themed"); // the box is a picture: its mean colour counts
        QTest::addColumn<TColor>("digit");
        QTest::addColumn<TColor>("expected");
        QTest::newRow("red keeps black") << 2 << false << TColor(0) << TColor(0);
        QTest::newRow("yellow keeps black") << 4 << false << TColor(0) << TColor(0);
        QTest::newRow("green keeps black") << 3 << false << TColor(0) << TColor(0);
        QTest::newRow("yellow keeps dark red")
            << 4 << false << TColor(0x000080) << TColor(0x000080);
        QTest::newRow("navy: white") << 10 << false << TColor(0) << TColor(0xFFFFFF);
        QTest::newRow("blue: white") << 5 << false << TColor(0) << TColor(0xFFFFFF);
        QTest::newRow("brown: white") << 6 << false << TColor(0) << TColor(0xFFFFFF);
        QTest::newRow("violet: white") << 12 << false << TColor(0) << TColor(0xFFFFFF);
        QTest::newRow("navy keeps white") << 10 << false << TColor(0xFFFFFF) << TColor(0xFFFFFF);
        QTest::newRow("white on yellow: black") << 4 << false << TColor(0xFFFFFF) << TColor(0);
        QTest::newRow("dark grey on navy: white")
            << 10 << false << TColor(0x404040) << TColor(0xFFFFFF);
        QTest::newRow("silver box keeps ColorDigit")
            << 1 << false << TColor(0x404040) << TColor(0x404040);
        // Pictures: navy squares with yellow ones; half and half is light enough for black.
        QTest::newRow("navy picture: white") << 2 << true << TColor(0) << TColor(0xFFFFFF);
        QTest::newRow("navy and yellow picture keeps black") << 3 << true << TColor(0) << TColor(0);
        QTest::newRow("black picture: white") << 1 << true << TColor(0) << TColor(0xFFFFFF);
    }
    void clueDigitContrast() {
        QFETCH(int, colour);
        QFETCH(bool, themed);
        QFETCH(TColor, digit);
        QFETCH(TColor, expected);
        QTemporaryDir dir;
        TCrossPole p;
        if (themed) {
            // Every picture light grey except those of colours 1 and 2 (navy) and 3 (a
            // navy and yellow chequer).
            const QString file = WriteTheme(dir.path(), QString());
            for (int i = 0; i < 24; ++i)
                WriteBmp(dir.filePath(QString::fromLatin1(Keys[i]).toLower() + ".bmp"),
                         QColor(220, 220, 220));
            WriteBmp(dir.filePath("cblack.bmp"), QColor(20, 20, 20));
            WriteBmp(dir.filePath("c2.bmp"), QColor(0, 0, 160));
            QImage chequer(4, 4, QImage::Format_RGB32);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    chequer.setPixelColor(x, y,
                                          (x + y) % 2 ? QColor(0, 0, 160) : QColor(255, 255, 0));
            QVERIFY(chequer.save(dir.filePath("c3.bmp"), "BMP"));
            QCOMPARE(p.SetFileNameSkin(file), QString());
        }
        // Row 1: one run of the colour under test; another colour makes the puzzle coloured.
        TCrossRecord r = MakeRecord({"..", ".."});
        r.Picture[0][0] = uint8_t(colour);
        r.Picture[1][1] = uint8_t(colour == 2 ? 3 : 2);
        p.LoadCross(r);
        QVERIFY(p.Model().Colored());
        p.SetColorDigit(digit);
        p.SetColorDigitBorder(0x010203);
        p.resize(300, 300);
        TRecordingSurface s;
        p.Paint(s);
        const int L = p.Model().LeftDigitCols(), T = p.Model().TopDigitRows();
        QCOMPARE(QPoint(L, T), QPoint(1, 1));
        // 2 + 1 + 1 border units in 300 pixels: cells of 74, pitch 75, the board 4 * 75 + 1 =
        // 301 square at (-1, -1).
        QCOMPARE(p.CellSize(), 74);
        QCOMPARE(QPoint(p.Layout().OffsetX, p.Layout().OffsetY), QPoint(-1, -1));
        auto numberIn = [&](const QRect &unit) -> const TRecordingSurface::Op * {
            for (const auto &op : s.ops)
                if (op.kind == Kind::TextOut && !op.state.FontBold &&
                    unit.contains(Ink(op).center()) && op.state.FontColor != p.ColorDigitBorder())
                    return &op;
            return nullptr;
        };
        // Row 1's clue at the last band column, column 1's clue at the last band row.
        // Units from their top-left line: the second column and third row, or the reverse.
        const QRect rowUnit(74, 149, 75, 75);
        const QRect colUnit(149, 74, 75, 75);
        for (const QRect &unit : {rowUnit, colUnit}) {
            const auto *op = numberIn(unit);
            QVERIFY(op);
            QCOMPARE(op->text, QStringLiteral("1"));
            QCOMPARE(op->state.FontColor, expected);
        }
        s.ops.clear();
        p.PaintRowDigit(s, L, 1);
        p.PaintColDigit(s, T, 1);
        QCOMPARE(s.ops.size(), size_t(2));
        for (const auto &op : s.ops)
            QCOMPARE(op.state.FontColor, expected);

        // A black-and-white puzzle keeps ColorDigit.
        p.LoadCross(MakeRecord({"1.", ".1"}));
        s.ops.clear();
        p.Paint(s);
        int numbers = 0;
        for (const auto &op : s.ops)
            if (op.kind == Kind::TextOut && !op.state.FontBold &&
                op.state.FontColor != p.ColorDigitBorder()) {
                QCOMPARE(op.state.FontColor, digit);
                ++numbers;
            }
        QCOMPARE(numbers, 4);
    }

    // The error frame of a broken line's colour clue shows on its box whatever the box's
    // colour: red, and a black or white ring where red is as bright as the box.
    void errorFrameContrasts() {
        for (int colour = 1; colour <= 17; ++colour) {
            TCrossPole p;
            TCrossRecord r = MakeRecord({"..", ".."});
            r.Picture[0][0] = uint8_t(colour);
            r.Picture[1][1] = uint8_t(colour == 2 ? 3 : 2);
            p.LoadCross(r);
            TPlayOptions o;
            o.ErrorLines = true;
            p.SetPlayOptions(o);
            SetMarks(p.Session(), {"xx"}); // row 1 has no room for its clue
            p.SetPlayOptions(o);
            p.resize(300, 300);
            TRecordingSurface s;
            p.Paint(s);
            const QRect unit(74, 149, 75, 75); // row 1's clue, as in clueDigitContrast
            double best = 0;
            bool red = false;
            for (const auto &op : s.ops)
                if (op.kind == Kind::Line && unit.contains(op.x1, op.y1) &&
                    unit.contains(op.x2, op.y2)) {
                    best = std::max(best, ContrastRatio(op.state.PenColor, CellColors[colour]));
                    red = red || op.state.PenColor == TColor(0x0000FF);
                }
            QVERIFY2(red, qPrintable(QString::number(colour)));
            QVERIFY2(best >= 3, qPrintable(QStringLiteral("%1: %2").arg(colour).arg(best)));
        }
    }

    // A cell marked in a trial gets a ring inside in black or white, whichever reads on its
    // colour, flat and with a theme's pictures; accepted, it is drawn as any other.
    void trialMarksDrawn() {
        QTemporaryDir dir;
        for (const bool themed : {false, true}) {
            TCrossPole p;
            if (themed) {
                const QString file = WriteTheme(dir.path(), QString());
                for (int i = 0; i < 24; ++i)
                    WriteBmp(dir.filePath(QString::fromLatin1(Keys[i]).toLower() + ".bmp"),
                             QColor(20, 20, 20));
                QCOMPARE(p.SetFileNameSkin(file), QString());
            }
            p.LoadCross(MakeRecord({"1.", ".1"}));
            p.resize(300, 300);
            p.Session().Start();
            p.Session().Mark(2, 2, 1);
            QVERIFY(p.Session().StartTrial());
            p.Session().Mark(1, 1, 1);
            p.Session().Mark(2, 1, CodeCross);
            auto ringIn = [&](int column, int row) {
                TRecordingSurface s;
                p.Paint(s);
                const QRect cell = p.CellRect(column, row);
                const QRect inner = cell.adjusted(2, 2, -2, -2);
                std::set<TColor> pens;
                for (const auto &op : s.ops)
                    if (op.kind == Kind::Line && inner.contains(op.x1, op.y1) &&
                        inner.contains(op.x2, op.y2) && op.x1 != op.x2 && op.y1 == op.y2)
                        pens.insert(op.state.PenColor);
                return pens;
            };
            // Black cells (dark pictures): a white ring; the cross: a black one on white, a
            // white one on the theme's dark cross picture.
            QCOMPARE(ringIn(1, 1), (std::set<TColor>{0xFFFFFF}));
            QVERIFY(ringIn(2, 1).count(themed ? 0xFFFFFF : 0x000000));
            QVERIFY(ringIn(2, 2).empty()); // marked before the trial
            p.Session().AcceptTrial();
            QVERIFY(ringIn(1, 1).empty());
        }
    }

    void cellMarks_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("empty") << 0;
        QTest::newRow("colour 3") << 3;
        QTest::newRow("cross") << 128;
        QTest::newRow("question") << 129;
    }
    void cellMarks() {
        QFETCH(int, code);
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.", ".1"}));
        p.resize(300, 300);
        TRecordingSurface s;
        p.Paint(s);
        s.ops.clear();
        p.SetDirectSurface(&s);
        p.DrawCell(2, 1, uint8_t(code));
        QCOMPARE(int(p.Model().Cell(1, 0)), code);
        // L = T = 1 in 300 pixels: cells of 74, pitch 75, the board at (-1, -1); cell (2, 1)
        // is the fourth unit across and third down, inside its lines.
        const QRect c = p.CellRect(2, 1);
        QCOMPARE(c, QRect(-1 + 3 * 75 + 1, -1 + 2 * 75 + 1, 74, 74));
        const int CS = 74, x0 = c.left(), y0 = c.top();
        QVERIFY(!s.ops.empty());
        const auto &first = s.ops[0];
        QVERIFY(first.kind == Kind::Rectangle);
        QCOMPARE(QRect(QPoint(first.x1, first.y1), QPoint(first.x2, first.y2)),
                 QRect(QPoint(x0, y0), QPoint(x0 + CS, y0 + CS)));
        QCOMPARE(first.state.BrushColor, code == 3 ? CellColors[3] : p.ColorBack());
        QCOMPARE(first.state.PenColor, first.state.BrushColor);
        if (code == 128) {
            QCOMPARE(s.ops.size(), size_t(3));
            for (const auto &l : {s.ops[1], s.ops[2]}) {
                QVERIFY(l.kind == Kind::Line);
                QCOMPARE(l.state.PenColor, CellColors[1]);
                QCOMPARE(l.state.PenWidth, 1);
            }
            QCOMPARE(QRect(QPoint(s.ops[1].x1, s.ops[1].y1), QPoint(s.ops[1].x2, s.ops[1].y2)),
                     QRect(QPoint(x0, y0), QPoint(x0 + CS, y0 + CS)));
            QCOMPARE(QPoint(s.ops[2].x1, s.ops[2].y1), QPoint(x0, y0 + CS - 1));
            QCOMPARE(QPoint(s.ops[2].x2, s.ops[2].y2), QPoint(x0 + CS, y0 - 1));
        } else if (code == 129) {
            QCOMPARE(s.ops.size(), size_t(2));
            const auto &t = s.ops[1];
            QCOMPARE(t.text, QStringLiteral("?"));
            QVERIFY(t.state.FontBold);
            QCOMPARE(t.state.FontColor, CellColors[1]);
            const int size = SizeFor(CS);
            QCOMPARE(t.state.FontSize, size);
            QCOMPARE(t.x1, x0 + Round(CS / 2.0 - TRecordingSurface::CharWidth(size) / 2.0));
            QCOMPARE(t.y1, y0 + Round(CS / 2.0 - TRecordingSurface::CharHeight(size) / 2.0));
        } else {
            QCOMPARE(s.ops.size(), size_t(1));
        }
    }

    void cornerLines_data() {
        QTest::addColumn<int>("T");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("tops");
        // 52 columns in 1200 pixels: cells of 21, pitch 22; the board (20 + 1 + T) * 22 + 1
        // high at y = 134 (T = 3) or 101 (T = 6). Line k of the block starts one pixel below
        // y + (k + 1) * 21: the size first, then the author two lines down, the level between.
        QTest::newRow("three clue rows") << 3 << 2 << QList<int>{156, 198, 177};
        QTest::newRow("six clue rows") << 6 << 2 << QList<int>{123, 165, 144, 207, 186, 228};
    }
    void cornerLines() {
        QFETCH(int, T);
        QFETCH(int, level);
        QFETCH(QList<int>, tops);
        TCrossPole p;
        // Row 1 has 12 runs, so the corner block is wide enough for every line.
        TCrossRecord r = FilledRecord(40, 20, 0);
        for (int x = 0; x < 24; x += 2)
            r.Picture[x][0] = 1;
        for (int k = 0; k < T; ++k)
            r.Picture[39][2 + 2 * k] = 1;
        SetRecordText(r.Author, QStringLiteral("Кот"));
        r.Level = uint8_t(level);
        p.LoadCross(r);
        p.resize(1200, 800);
        TRecordingSurface s;
        p.Paint(s);
        QCOMPARE(int(p.Model().TopDigitRows()), T);
        QCOMPARE(p.CellSize(), 21);
        QList<int> got;
        QStringList texts;
        for (const auto &op : s.ops)
            if (op.kind == Kind::TextOut && op.state.FontColor == p.ColorLevel() &&
                op.state.FontBold) {
                got << op.y1;
                texts << op.text;
            }
        QCOMPARE(got, tops);
        QCOMPARE(texts[0], QStringLiteral("40X20"));
        QCOMPARE(texts[1], QStringLiteral("Кот"));
        if (level)
            QCOMPARE(texts[2], QStringLiteral("Второй уровень"));
        if (T >= 5)
            QCOMPARE(texts[3], QStringLiteral("\"МОЗАИКА\""));
    }

    // A long author is cut to fit with "..."; a block too narrow for even "..." shows nothing.
    void cornerFitting_data() {
        QTest::addColumn<QSize>("control");
        QTest::newRow("narrow") << QSize(400, 300);
        QTest::newRow("tiny") << QSize(20, 20);
        QTest::newRow("zero") << QSize(0, 0);
    }
    void cornerFitting() {
        QFETCH(QSize, control);
        TCrossPole p;
        TCrossRecord r =
            MakeRecord({"1.1.1.1.1", ".........", "1.1.1.1.1", ".........", "1.1.1.1.1"});
        SetRecordText(r.Author, QStringLiteral("Очень длинное имя ав"));
        p.LoadCross(r);
        p.resize(control);
        TRecordingSurface s;
        p.Paint(s);
        const int A = p.Model().LeftDigitCols() * p.CellSize();
        for (const auto &op : s.ops)
            if (op.kind == Kind::TextOut && op.state.FontColor == p.ColorLevel() &&
                op.state.FontBold) {
                QVERIFY2(op.x2 - op.x1 <= A - 1, qPrintable(op.text));
                if (op.text.startsWith(QStringLiteral("Оч")))
                    QVERIFY(op.text.endsWith(QStringLiteral("...")));
            }
        // The real surface copes with the same sizes.
        const QImage img = p.Snapshot();
        QCOMPARE(img.size(), QSize(p.BoardWidth(), p.BoardHeight()));
        if (A < 3 * TRecordingSurface::CharWidth(SizeFor(p.CellSize())) + 1)
            for (const auto &op : s.ops)
                QVERIFY(!(op.kind == Kind::TextOut && op.state.FontBold &&
                          op.state.FontColor == p.ColorLevel()));
    }

    // Drawn with the real fonts, no letter of the corner block reaches past A - 1 pixels from
    // where its lines start; bold Liberation Sans ("Arial") reaches past its advance.
    void cornerTextStaysInside_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("author");
        QTest::newRow("Arial") << "Arial"
                               << "Мозаика";
        QTest::newRow("Arial, long author") << "Arial"
                                            << "Очень длинное имя ав";
        QTest::newRow("Tahoma") << "Tahoma"
                                << "Мозаика";
        QTest::newRow("Times New Roman") << "Times New Roman"
                                         << "Мозаика";
    }
    void cornerTextStaysInside() {
        QFETCH(QString, font);
        QFETCH(QString, author);
        TCrossRecord r = FilledRecord(10, 10, 0);
        for (int x = 0; x < 6; x += 2) // row 1: four runs with the last column's, so L = 4
            r.Picture[x][0] = 1;
        for (int y = 0; y < 10; y += 2) // the last column: five runs with row 10's, T = 5
            r.Picture[9][y] = 1;
        r.Picture[9][9] = 1;
        r.Level = 5;
        SetRecordText(r.Author, author);
        TCrossPole p;
        p.LoadCross(r);
        p.SetColorBack(0xFFFFFF);
        p.SetColorLevel(0x00FF00);
        p.SetFontName(font);
        for (int size = 150; size <= 700; size += 7) {
            p.resize(size, size);
            QImage shown(p.size(), QImage::Format_RGB32);
            p.render(&shown); // the full paint that lays the new size out
            const QImage img = p.Snapshot();
            const int CS = p.CellSize(), B = 1, A = p.Model().LeftDigitCols() * CS;
            const int first = B * CS + 2, last = first + A - 2;
            // 14 columns and 15 rows with the border: the height decides, 150 gives cells of
            // 8 and room from 10 to 40, 402 cells of 24 and room from 26 to 120.
            if (size == 150)
                QCOMPARE(QList<int>({CS, first, last}), QList<int>({8, 10, 40}));
            if (size == 402)
                QCOMPARE(QList<int>({CS, first, last}), QList<int>({24, 26, 120}));
            int lo = img.width(), hi = -1;
            for (int y = 0; y < (B + p.Model().TopDigitRows()) * (CS + 1); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) {
                        lo = std::min(lo, x);
                        hi = std::max(hi, x);
                    }
                }
            QVERIFY2(hi >= 0, qPrintable(QString::number(size)));
            QVERIFY2(lo >= first && hi <= last,
                     qPrintable(
                         QStringLiteral("control %1, CS %2: text from %3 to %4, room from %5 to %6")
                             .arg(size)
                             .arg(CS)
                             .arg(lo)
                             .arg(hi)
                             .arg(first)
                             .arg(last)));
        }
    }

    void tinyCellFontSizes() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.1.1", ".....", "1...1", ".....", "11111"}));
        p.Session().Mark(2, 2, 129);
        p.resize(30, 30); // CS 2: clue and border sizes compute to 0
        TRecordingSurface s;
        p.Paint(s);
        QCOMPARE(p.CellSize(), 2);
        // Clue numbers at the smallest size; line numbers, which no size makes legible in
        // the band, none.
        bool clue = false, border = false;
        for (const auto &op : s.ops)
            if (op.kind == Kind::TextOut) {
                if (op.state.FontColor == p.ColorDigit() && !op.state.FontBold) {
                    QCOMPARE(op.state.FontSize, 1);
                    clue = true;
                } else if (op.state.FontColor == p.ColorDigitBorder() && !op.state.FontBold) {
                    border = true;
                }
            }
        QVERIFY(clue && !border);
    }

    void strikeMarkStrokes_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QPoint>("corner"); // the top-left line of the struck clue's unit
        QTest::addColumn<int>("P");         // the pitch: cell and one line
        // L = T = 2. With the border, 3 + 2 + 1 units in 300 pixels: pitch 50, the board 301
        // square at (-1, -1); the row clue 2 is the third unit across and fourth down, the
        // column clue the fourth across and third down. Without: pitch 59, the board 296 at
        // (2, 2), the column clue the third across and second down.
        QTest::newRow("row band") << 1 << true << QPoint(-1 + 2 * 50, -1 + 3 * 50) << 50;
        QTest::newRow("column band") << 2 << true << QPoint(-1 + 3 * 50, -1 + 2 * 50) << 50;
        QTest::newRow("column band without border")
            << 2 << false << QPoint(2 + 2 * 59, 2 + 59) << 59;
    }
    void strikeMarkStrokes() {
        QFETCH(int, area);
        QFETCH(bool, border);
        QFETCH(QPoint, corner);
        QFETCH(int, P);
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.1", "...", "1.1"}));
        p.resize(300, 300);
        p.SetBorderVisible(border);
        TRecordingSurface s;
        p.Paint(s);
        s.ops.clear();
        p.DrawStrikeMark(s, area, 2, 1);
        QCOMPARE(QPoint(p.Model().LeftDigitCols(), p.Model().TopDigitRows()), QPoint(2, 2));
        QCOMPARE(p.CellSize(), P - 1);
        const int left = corner.x(), top = corner.y();
        QCOMPARE(s.ops.size(), size_t(2));
        for (const auto &op : s.ops) {
            QVERIFY(op.kind == Kind::Line);
            QVERIFY(op.state.PenMode == TPenMode::NotXor);
            QCOMPARE(op.state.PenWidth, 2);
            QCOMPARE(op.state.PenColor, CellColors[1]);
        }
        const int dx = (area == 2 && !border) ? 0 : 1;
        QCOMPARE(QRect(QPoint(s.ops[0].x1, s.ops[0].y1), QPoint(s.ops[0].x2, s.ops[0].y2)),
                 QRect(QPoint(left + dx, top + 1), QPoint(left + P, top + P)));
        QCOMPARE(QPoint(s.ops[1].x1, s.ops[1].y1), QPoint(left + dx, top + P - 1));
        QCOMPARE(QPoint(s.ops[1].x2, s.ops[1].y2), QPoint(left + P - (dx ? 0 : 1), top));
        QCOMPARE(s.State().PenWidth, 1);
        QVERIFY(s.State().PenMode == TPenMode::Copy);
    }

    // What each colour setter repaints at once.
    void setterRepaints_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("ColorDigit: numbers only") << 0 << "T";
        QTest::newRow("ColorLevel: corner text only") << 1 << "T";
        QTest::newRow("ColorFiveLine: lines") << 2 << "L";
        QTest::newRow("ColorBorder: bands, grid, numbers") << 3 << "FLT";
        QTest::newRow("ColorBack: everything") << 4 << "FLRT";
    }
    void setterRepaints() {
        QFETCH(int, which);
        QFETCH(QString, kinds);
        TCrossPole p;
        p.LoadCross(MakeRecord({"11.1", "....", "1.11"}));
        p.resize(300, 300);
        TRecordingSurface s;
        p.Paint(s);
        s.ops.clear();
        p.SetDirectSurface(&s);
        const TColor c = 0x123456;
        switch (which) {
        case 0:
            p.SetColorDigit(c);
            break;
        case 1:
            p.SetColorLevel(c);
            break;
        case 2:
            p.SetColorFiveLine(c);
            break;
        case 3:
            p.SetColorBorder(c);
            break;
        case 4:
            p.SetColorBack(c);
            break;
        }
        QString got;
        for (const char k : {'F', 'L', 'R', 'T'})
            for (const auto &op : s.ops)
                if ("FRLTS"[int(op.kind)] == k) {
                    got += k;
                    break;
                }
        QCOMPARE(got, kinds);
        // The new colour is used where it belongs.
        bool used = false;
        for (const auto &op : s.ops)
            used |= (op.kind == Kind::TextOut && op.state.FontColor == c) ||
                    (op.kind == Kind::Line && op.state.PenColor == c) ||
                    (op.kind == Kind::FillRect && op.state.BrushColor == c);
        QVERIFY(used);
    }

    void snapshotPixels() {
        TCrossPole p;
        TCrossRecord r = FilledRecord(20, 20, 0);
        for (int x = 0; x < 10; x += 2) // L = 5
            r.Picture[x][0] = 1;
        for (int y = 2; y < 10; y += 2) // T = 4
            r.Picture[19][y] = 1;
        p.LoadCross(r);
        p.SetColorBack(0xFFFFFF);
        p.resize(400, 300);
        p.Session().Mark(1, 1, 1);
        p.Session().Mark(3, 1, 128);
        const QImage img = p.Snapshot();
        QCOMPARE(img.size(), QSize(313, 301));
        QCOMPARE(p.CellSize(), 11);
        // Pitch 12; in the snapshot row 1's cells start one pixel inside the sixth unit down
        // (y = 5 * 12 + 1 = 61), column c's inside unit 6 + c across: x = 73, 85, 97.
        auto at = [&](int col, int dx, int dy) {
            return Pixel(img, 73 + (col - 1) * 12 + dx, 61 + dy);
        };
        QCOMPARE(at(1, 5, 5), QColor(Qt::black));
        QCOMPARE(at(2, 5, 5), QColor(Qt::white));
        QCOMPARE(at(3, 0, 0), QColor(Qt::black)); // the cross's diagonal
        QCOMPARE(at(3, 3, 0), QColor(Qt::white));
        QCOMPARE(at(3, 10, 10), QColor(Qt::black));
        QCOMPARE(Pixel(img, 3, 150), ToQColor(p.ColorBorder()));   // the left band
        QCOMPARE(Pixel(img, 72, 64), ToQColor(p.ColorFiveLine())); // the grid's left edge
    }

    // Clue and line numbers stay inside their own cell, a tenth of the cell (one pixel at
    // least) clear of every edge, drawn with the real fonts at many cell sizes; at cells of 8
    // to 12 pixels every pixel of a number is full ink, nothing grey between.
    void numbersFitTheirCells_data() {
        QTest::addColumn<QString>("font");
        QTest::newRow("Tahoma") << "Tahoma";
        QTest::newRow("Arial") << "Arial";
        QTest::newRow("Times New Roman") << "Times New Roman";
    }
    void numbersFitTheirCells() {
        QFETCH(QString, font);
        TCrossPole p;
        QVERIFY(p.LoadCross(BigRecord()) == false);
        p.SetColorBack(0xFFFFFF);
        p.SetFontName(font);
        std::set<int> sizes;
        for (int side = 1000; side <= 3000; side += side < 1800 ? 60 : 400) {
            p.resize(side, side);
            QImage img(p.size(), QImage::Format_RGB32);
            QPainter painter(&img);
            InkSpy s(painter);
            p.Paint(s);
            painter.end();
            const int CS = p.CellSize(), P = CS + 1, OX = p.Layout().OffsetX,
                      OY = p.Layout().OffsetY;
            const int B = 1, L = p.Model().LeftDigitCols(), T = p.Model().TopDigitRows();
            const int m = std::max(1, (CS + 9) / 10);
            sizes.insert(CS);
            // Two sizes worked out by hand, 5 + 100 columns and 3 + 100 rows with the border:
            // 1000 gives cells of 8, the board 106 * 9 + 1 = 955 by 104 * 9 + 1 = 937 at
            // (21, 30); 1420 cells of 12, the board 1379 by 1353 at (19, 32).
            QCOMPARE(QPoint(L, T), QPoint(5, 3));
            if (side == 1000)
                QCOMPARE(QList<int>({CS, OX, OY}), QList<int>({8, 21, 30}));
            if (side == 1420)
                QCOMPARE(QList<int>({CS, OX, OY}), QList<int>({12, 19, 32}));
            int numbers = 0;
            for (const auto &d : s.drawn) {
                if (d.bold)
                    continue; // the corner block
                ++numbers;
                const QPoint c = d.ink.center();
                const int u = (c.x() - OX) / P, v = (c.y() - OY) / P;
                const QRect cell(OX + u * P + 1, OY + v * P + 1, CS, CS);
                // Three digits need more room than the smallest cells have, and two pixel
                // digits (seven pixels) more than an 8-pixel cell leaves inside its margin:
                // there they reach its lines rather than shrink to an unreadable font.
                const bool roomy = d.text.size() <= 2 ? CS >= 9 : CS >= 14;
                QRect room = roomy ? cell.adjusted(m, m, -m, -m) : cell;
                // A line number of the top band may reach along it over the empty units
                // beside it, centred on its own.
                if (v == 0 && u >= B + L) {
                    QVERIFY(std::abs(d.ink.center().x() - cell.center().x()) <= 1);
                    room.adjust(-2 * P, 0, 2 * P, 0);
                }
                // Never a font a few pixels high that nobody can read.
                if (CS >= 8 && d.text.size() <= 2)
                    QVERIFY2(d.ink.height() >= TPaintSurface::PixelDigitsHeight,
                             qPrintable(QStringLiteral("CS %1: \"%2\" %3 pixels high")
                                            .arg(CS)
                                            .arg(d.text)
                                            .arg(d.ink.height())));
                QVERIFY2(
                    room.contains(d.ink),
                    qPrintable(QStringLiteral("CS %1: \"%2\" at %3,%4 %5x%6 outside %7,%8 %9x%10")
                                   .arg(CS)
                                   .arg(d.text)
                                   .arg(d.ink.x())
                                   .arg(d.ink.y())
                                   .arg(d.ink.width())
                                   .arg(d.ink.height())
                                   .arg(room.x())
                                   .arg(room.y())
                                   .arg(room.width())
                                   .arg(room.height())));
            }
            QVERIFY(numbers > 100 * 4);
            if (CS < 8 || CS > 12)
                continue;
            // Full ink: inside every clue unit only the background and the number's black.
            auto pure = [&](int u, int v) {
                const QRect cell(OX + (u - 1) * P + 1, OY + (v - 1) * P + 1, CS, CS);
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QRgb px = img.pixel(x, y) & 0xFFFFFF;
                        if (px != 0xFFFFFF && px != 0)
                            return false;
                    }
                return true;
            };
            for (int r = 1; r <= 100; ++r)
                for (int a = 1; a <= L; ++a)
                    QVERIFY2(pure(B + a, B + T + r),
                             qPrintable(QStringLiteral("CS %1, row %2").arg(CS).arg(r)));
            for (int c = 1; c <= 100; ++c)
                for (int b = 1; b <= T; ++b)
                    QVERIFY2(pure(B + L + c, B + b),
                             qPrintable(QStringLiteral("CS %1, column %2").arg(CS).arg(c)));
        }
        for (int cs = 8; cs <= 12; ++cs)
            QVERIFY2(sizes.count(cs), qPrintable(QString::number(cs)));
    }

    // A zoomed control keeps the zoom's cell size but no blank beyond a small margin where it
    // is larger than the view; where it is not, it keeps the zoom's size.
    void zoomedSize_data() {
        QTest::addColumn<QSize>("puzzle");
        QTest::addColumn<int>("percent");
        QTest::newRow("square 500%") << QSize(20, 20) << 500;
        QTest::newRow("wide 300%") << QSize(60, 12) << 300;
        QTest::newRow("tall 200%") << QSize(10, 45) << 200;
        QTest::newRow("small puzzle, wide margin 400%") << QSize(10, 10) << 400;
        QTest::newRow("100%") << QSize(30, 20) << 100;
        QTest::newRow("50%") << QSize(30, 20) << 50;
    }
    void zoomedSize() {
        QFETCH(QSize, puzzle);
        QFETCH(int, percent);
        TCrossPole p;
        TCrossRecord r = FilledRecord(puzzle.width(), puzzle.height(), 0);
        for (int x = 0; x < puzzle.width(); x += 2)
            for (int y = x % 4; y < puzzle.height(); y += 3)
                r.Picture[x][y] = 1;
        p.LoadCross(r);
        p.CalcDigits();
        const QSize view(900, 600), zoomed(9 * percent, 6 * percent);
        const QSize size = p.ZoomedSize(zoomed, view, 8);
        const auto full = p.LayoutFor(zoomed.width(), zoomed.height());
        QCOMPARE(p.LayoutFor(size.width(), size.height()).CellSize, full.CellSize);
        QVERIFY(size.width() <= zoomed.width() && size.height() <= zoomed.height());
        if (zoomed.width() <= view.width())
            QCOMPARE(size.width(), zoomed.width());
        else
            QVERIFY(size.width() >= view.width() &&
                    size.width() <= std::max(view.width(), full.Width + 16));
        if (zoomed.height() <= view.height())
            QCOMPARE(size.height(), zoomed.height());
        else
            QVERIFY(size.height() >= view.height() &&
                    size.height() <= std::max(view.height(), full.Height + 16));
    }

    // Between a resize and its repaint the board keeps the last paint's layout: a snapshot
    // taken then shows the board as it stands and moves nothing a click would hit.
    void snapshotKeepsLastPaintLayout() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.1.1", ".....", "1.1.1", "11.11"}));
        p.Session().Mark(1, 1, 1);
        p.resize(300, 240);
        QImage shown(p.size(), QImage::Format_RGB32);
        p.render(&shown);
        const int cs = p.CellSize();
        const QPoint offset(p.Layout().OffsetX, p.Layout().OffsetY);
        const QSize board(p.BoardWidth(), p.BoardHeight());
        const QPoint cellCentre = p.CellRect(2, 3).center();
        QCOMPARE(p.CellAtPoint(cellCentre.x(), cellCentre.y()), QPoint(2, 3));

        p.resize(600, 480);
        const QImage snap = p.Snapshot();
        QCOMPARE(p.CellSize(), cs);
        QCOMPARE(QPoint(p.Layout().OffsetX, p.Layout().OffsetY), offset);
        QCOMPARE(snap.size(), board);
        QCOMPARE(p.CellAtPoint(cellCentre.x(), cellCentre.y()), QPoint(2, 3));
        // The picture is the board as it was shown.
        QCOMPARE(snap, shown.copy(QRect(offset, board)));
        // So is a cell the board repaints on its own, as a mark or the hint does.
        p.DrawCell(2, 3, 1);
        p.render(&shown, p.CellRect(2, 3).topLeft(), QRegion(p.CellRect(2, 3)));
        QCOMPARE(p.CellSize(), cs);
        QCOMPARE(shown.pixelColor(p.CellRect(2, 3).center()), QColor(Qt::black));
        QCOMPARE(p.CellAtPoint(cellCentre.x(), cellCentre.y()), QPoint(2, 3));

        // The repaint lays the new size out.
        QImage bigger(p.size(), QImage::Format_RGB32);
        p.render(&bigger);
        QVERIFY(p.CellSize() > cs);
        QCOMPARE(p.Snapshot().size(), QSize(p.BoardWidth(), p.BoardHeight()));
    }

    // The widget paints only the units an exposed area touches: painting it piece by piece
    // gives the same picture as painting it whole.
    void exposedPiecesMatchWholePaint() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"12.13", "3.2.1", "11.22", ".1.1."}));
        p.Session().Mark(1, 1, 1);
        p.Session().Mark(2, 2, 128);
        p.Session().Mark(3, 3, 129);
        p.Session().Mark(5, 4, 5);
        p.CalcDigits();
        p.Session().SetRowStruck(p.Model().LeftDigitCols(), 2, true);
        p.Session().SetColStruck(p.Model().TopDigitRows(), 3, true);
        p.resize(301, 257);
        QImage whole(p.size(), QImage::Format_RGB32), pieces(p.size(), QImage::Format_RGB32);
        whole.fill(Qt::magenta);
        pieces.fill(Qt::magenta);
        p.render(&whole);
        for (int y = 0; y < p.height(); y += 41)
            for (int x = 0; x < p.width(); x += 37)
                p.render(&pieces, QPoint(x, y), QRegion(x, y, 37, 41));
        QCOMPARE(pieces, whole);
        QVERIFY(whole.pixelColor(p.CellRect(1, 1).center()) == QColor(Qt::black));
    }

    void strikeMarkInverts() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.1", "...", "1.1"}));
        p.SetColorBack(0xFFFFFF);
        p.resize(300, 300);
        const QImage before = p.Snapshot();
        p.Session().SetRowStruck(2, 1, true);
        const QImage struck = p.Snapshot();
        QVERIFY(struck != before);
        // The X's stroke inverts white to black inside the unit.
        // Pitch 50 with L = T = 2 (see strikeMarkStrokes); in the snapshot the row clue 2 of
        // row 1 is the unit from (2 * 50, 3 * 50).
        QCOMPARE(p.CellSize(), 49);
        const int left = 100, top = 150;
        QCOMPARE(Pixel(struck, left + 3, top + 3), QColor(Qt::black));
        QCOMPARE(Pixel(before, left + 3, top + 3), QColor(Qt::white));
    }

    // The strike marks' inverting pen never reaches the theme pictures drawn after them: a
    // cell beside a struck clue looks the same as without the strike, whether it is drawn at
    // once or by the widget's repaint of the cell.
    void pictureBesideStrikeMarkNotInverted_data() {
        QTest::addColumn<bool>("direct");
        QTest::newRow("drawn at once") << true;
        QTest::newRow("repainted by the widget") << false;
    }
    void pictureBesideStrikeMarkNotInverted() {
        QFETCH(bool, direct);
        QTemporaryDir dir;
        TCrossPole p;
        QCOMPARE(p.SetFileNameSkin(WriteTheme(dir.path(), QString())), QString());
        QImage striped(6, 6, QImage::Format_RGB32); // khaki with yellow stripes when inverted
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                striped.setPixelColor(x, y, y % 2 ? QColor(0, 0, 160) : QColor(120, 90, 40));
        p.SetSkinPicture(4, striped); // CBlack
        p.LoadCross(MakeRecord({"1.11", "....", "11.1"}));
        p.CalcDigits();
        p.resize(300, 300);
        const int L = p.Model().LeftDigitCols();
        QCOMPARE(L, 2);
        auto shown = [&](bool strike) {
            p.Session().SetRowStruck(L, 1, false);
            p.Session().Mark(1, 1, 0);
            QImage img(p.size(), QImage::Format_RGB32);
            img.fill(Qt::white);
            p.render(&img);
            if (direct) {
                QPainter painter(&img);
                TQPainterSurface s(painter);
                p.SetDirectSurface(&s);
                if (strike)
                    p.Session().StrikeDigit(1, L,
                                            p.Model().TopDigitRows() +
                                                1); // the clue next to cell (1, 1)
                p.DrawCell(1, 1, 1);
                p.SetDirectSurface(nullptr);
            } else {
                if (strike)
                    p.Session().SetRowStruck(L, 1, true);
                p.Session().Mark(1, 1, 1);
                p.render(&img, p.CellRect(1, 1).topLeft(), QRegion(p.CellRect(1, 1)));
            }
            return img.copy(p.CellRect(1, 1));
        };
        const QImage plain = shown(false), struck = shown(true);
        bool stripes = false;
        for (int y = 0; y < plain.height(); ++y)
            stripes = stripes || plain.pixelColor(0, y) == QColor(0, 0, 160);
        QVERIFY(stripes); // the picture is there
        QCOMPARE(struck, plain);
    }

    // A click on a clue repaints on screen every pixel its mark changes, both ways.
    void strikeToggleRepaintsWholeMark_data() {
        QTest::addColumn<int>("area");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QPoint>("at"); // the middle of the clue clicked
        // L = 3, T = 2. With the border, 5 + 1 + 3 units across 300 pixels: pitch 33, the
        // board at (0, 33); the last row clue of row 1 is the fourth unit across and down,
        // the last column clue of column 1 the fifth across and third down, 16 pixels into
        // each. Without: pitch 37, the board at (0, 37), column 1's clue the fourth across,
        // second down, 18 pixels in.
        QTest::newRow("row band") << 1 << true << QPoint(3 * 33 + 16, 33 + 3 * 33 + 16);
        QTest::newRow("column band") << 2 << true << QPoint(4 * 33 + 16, 33 + 2 * 33 + 16);
        QTest::newRow("column band without border")
            << 2 << false << QPoint(3 * 37 + 18, 37 + 37 + 18);
    }
    void strikeToggleRepaintsWholeMark() {
        QFETCH(int, area);
        QFETCH(bool, border);
        QFETCH(QPoint, at);
        QWidget top;
        top.resize(320, 320);
        TCrossPole p(&top);
        p.LoadCross(MakeRecord({"1.1.1", ".....", "1.1.1", "11.11"}));
        p.SetBorderVisible(border);
        p.setGeometry(0, 0, 300, 300);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        PaintRegions painted;
        p.installEventFilter(&painted);
        QImage before(p.size(), QImage::Format_RGB32);
        p.render(&before);
        QCOMPARE(QPoint(p.Model().LeftDigitCols(), p.Model().TopDigitRows()), QPoint(3, 2));
        QCOMPARE(QPoint(p.Layout().OffsetX, p.Layout().OffsetY),
                 QPoint(border ? 0 : 1, border ? 33 : 38));
        QCOMPARE(p.CellSize(), border ? 32 : 36);
        QCOMPARE(int(p.AreaAtPoint(at.x(), at.y())), area);
        QImage screen = before;
        for (int i = 0; i < 2; ++i) {
            painted.region = QRegion();
            QTest::mouseClick(&p, Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            const QRegion asked = painted.region;
            QImage now(p.size(), QImage::Format_RGB32);
            p.render(&now);
            QRegion changed;
            for (int y = 0; y < now.height(); ++y)
                for (int x = 0; x < now.width(); ++x)
                    if (now.pixel(x, y) != screen.pixel(x, y))
                        changed += QRect(x, y, 1, 1);
            QVERIFY(!changed.isEmpty());
            QCOMPARE(changed - asked, QRegion());
            screen = now;
        }
        QCOMPARE(screen, before);
    }

    void saveBitmap() {
        QTemporaryDir dir;
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.", ".1"}));
        p.resize(200, 200);
        const QString name = dir.filePath("board.png");
        QCOMPARE(p.SaveToBitmapFile(name), QString());
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(2), QByteArray("BM"));
        QImage back;
        QVERIFY(back.load(name, "BMP"));
        QCOMPARE(back.size(), QSize(p.BoardWidth(), p.BoardHeight()));

        QCOMPARE(p.CopyToClipboard(), QString());
        QCOMPARE(QGuiApplication::clipboard()->image().size(),
                 QSize(p.BoardWidth(), p.BoardHeight()));

        const QString bad = dir.filePath("missing/board.bmp");
        QVERIFY(!p.SaveToBitmapFile(bad).isEmpty());
        QVERIFY(!QFile::exists(bad));
    }

    // The Windows font names reach installed fonts with Cyrillic letters; the system
    // button colour is the palette's.
    void fontsAndSystemColour() {
        for (const char *name : {"Tahoma", "Times New Roman", "MS Sans Serif", "Arial"}) {
            const QFont f{QString::fromLatin1(name)};
            QVERIFY2(QFontMetrics(f).inFont(QChar(0x0416)), name); // Ж
            QVERIFY2(!QFontInfo(f).family().isEmpty(), name);
        }
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.", ".1"}));
        p.resize(200, 200);
        QCOMPARE(p.ColorBack(), clSystemButtonFace);
        const QImage img = p.Snapshot();
        QCOMPARE(img.pixelColor(p.CellRect(2, 1).center() -
                                QPoint(p.Layout().OffsetX, p.Layout().OffsetY)),
                 QGuiApplication::palette().color(QPalette::Button));
    }

    // The theme's Cwind colours a scroll area (and its viewport) or a panel, nothing else.
    void themeParentColour_data() {
        QTest::addColumn<int>("parent");
        QTest::newRow("scroll area") << 0;
        QTest::newRow("panel") << 1;
        QTest::newRow("plain widget") << 2;
    }
    void themeParentColour() {
        QFETCH(int, parent);
        QTemporaryDir dir;
        const QString file = WriteTheme(dir.path(), "Cwind=255\r\n", 0);
        QScrollArea area;
        QFrame frame;
        QWidget plain;
        auto *p = new TCrossPole;
        QWidget *coloured = nullptr;
        if (parent == 0) {
            area.setWidget(p);
            coloured = &area;
        } else {
            p->setParent(parent == 1 ? static_cast<QWidget *>(&frame) : &plain);
            coloured = p->parentWidget();
        }
        const QColor before = coloured->palette().color(QPalette::Window);
        // A theme without pictures: its colours apply all the same.
        QVERIFY(!p->SetFileNameSkin(file).isEmpty());
        const QColor after = coloured->palette().color(QPalette::Window);
        if (parent == 2) {
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(after, QColor(255, 0, 0));
        QVERIFY(coloured->autoFillBackground());
        if (parent == 0)
            QCOMPARE(area.viewport()->palette().color(QPalette::Window), QColor(255, 0, 0));
        // The board's own background around the board takes it too.
        p->resize(300, 100);
        TRecordingSurface s;
        p->Paint(s);
        QCOMPARE(s.ops[0].state.BrushColor, TColor(0x0000FF));
    }

    // Colours apply before a missing picture is reported, the parent takes Cwind.
    void themeWithoutPictures() {
        QTemporaryDir dir;
        QScrollArea area;
        auto *p = new TCrossPole;
        area.setWidget(p);
        p->LoadCross(MakeRecord({"1.", ".1"}));
        const QString file = WriteTheme(
            dir.path(), "CBack=255\r\nCGrid=$00FF00\r\nCwind=0x0000FF\r\nCLevel=oops\r\n", 0);
        const QString err = p->SetFileNameSkin(file);
        QVERIFY(err.contains(QStringLiteral("TopBorder")));
        QCOMPARE(p->ColorBack(), TColor(255));
        QCOMPARE(p->ColorGrid(), TColor(0x00FF00));
        QCOMPARE(p->ColorLevel(), TColor(0xFFFFFF));
        QVERIFY(!p->VisibleSkin());
        QVERIFY(!p->SkinLoaded());
        QCOMPARE(area.palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(area.viewport()->palette().color(QPalette::Window), QColor(255, 0, 0));

        // Flat drawing: empty cells red.
        p->SetVisibleSkin(false);
        p->resize(200, 200);
        const QImage img = p->Snapshot();
        const QRect c = p->CellRect(2, 1);
        QCOMPARE(img.pixelColor(c.center() - QPoint(p->Layout().OffsetX, p->Layout().OffsetY)),
                 QColor(255, 0, 0));
    }

    void themePicturesAndRemoval() {
        QTemporaryDir dir;
        TCrossPole p;
        p.LoadCross(MakeRecord({"12", "3."}));
        p.Session().Mark(1, 1, 1);
        p.Session().Mark(2, 2, 128);
        const QString file = WriteTheme(dir.path(), "CBack=$00FFFF\r\n");
        QCOMPARE(p.SetFileNameSkin(file), QString());
        QVERIFY(p.VisibleSkin());
        for (int i = 0; i < 24; ++i)
            QVERIFY2(!p.SkinPicture(i).isNull(), Keys[i]);
        p.resize(200, 200);
        const QImage img = p.Snapshot();
        auto centre = [&](int col, int row) {
            return img.pixelColor(p.CellRect(col, row).center() -
                                  QPoint(p.Layout().OffsetX, p.Layout().OffsetY));
        };
        QCOMPARE(centre(1, 1), PictureColor(4));           // CBlack
        QCOMPARE(centre(2, 1), PictureColor(22));          // CClear
        QCOMPARE(centre(2, 2), PictureColor(21));          // CKrest
        QCOMPARE(img.pixelColor(2, 100), PictureColor(1)); // LeftBorder

        // A missing description frees the pictures and keeps the colours.
        QCOMPARE(p.SetFileNameSkin(dir.filePath("none/skin.mzs")), QString());
        QVERIFY(!p.VisibleSkin());
        QVERIFY(!p.SkinLoaded());
        for (int k = 0; k < 24; ++k)
            QVERIFY(p.SkinPicture(k).isNull());
        QCOMPARE(p.ColorBack(), TColor(0x00FFFF));
        QCOMPARE(p.FileNameSkin(), dir.filePath("none/skin.mzs"));

        // Pictures cannot be switched on without a theme: the marks stay drawn flat.
        p.SetVisibleSkin(true);
        QVERIFY(!p.VisibleSkin());
        const QImage bare = p.Snapshot();
        QCOMPARE(bare.pixelColor(p.CellRect(1, 1).center() -
                                 QPoint(p.Layout().OffsetX, p.Layout().OffsetY)),
                 QColor(0, 0, 0));
    }

    // A theme that did not load whole is drawn flat in its colours, and the message names
    // what is missing; the pictures of the theme before are not kept either.
    void partlyLoadedThemeIsDrawnFlat_data() {
        QTest::addColumn<QString>("damage"); // which picture, and how
        QTest::addColumn<QString>("named");  // what the message must name
        QTest::newRow("missing file") << "c6:missing"
                                      << "c6.bmp";
        QTest::newRow("not a bitmap") << "ckrest:garbage"
                                      << "ckrest.bmp";
        QTest::newRow("key absent") << "cquest:nokey"
                                    << "Cquest";
    }
    void partlyLoadedThemeIsDrawnFlat() {
        QFETCH(QString, damage);
        QFETCH(QString, named);
        QTemporaryDir good, bad;
        TCrossPole p;
        p.LoadCross(MakeRecord({"16", "7."}));
        p.Session().Mark(1, 1, 1);
        p.Session().Mark(2, 1, 6);
        p.Session().Mark(1, 2, CodeCross);
        p.Session().Mark(2, 2, CodeQuestion);
        p.resize(200, 200);
        QCOMPARE(p.SetFileNameSkin(WriteTheme(good.path(), QString())), QString());
        QVERIFY(p.VisibleSkin());

        const QString file = WriteTheme(bad.path(), "CBack=$00FFFF\r\n");
        const QString pic = damage.section(':', 0, 0), how = damage.section(':', 1);
        if (how == "missing") {
            QVERIFY(QFile::remove(bad.filePath(pic + ".bmp")));
        } else if (how == "garbage") {
            QFile f(bad.filePath(pic + ".bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        } else {
            TIniFile ini(file);
            ini.DeleteKey("Path", "Cquest");
            QCOMPARE(ini.UpdateFile(), QString());
        }
        const QString err = p.SetFileNameSkin(file);
        QVERIFY2(err.contains(named, Qt::CaseInsensitive), qPrintable(err));
        QVERIFY(!p.VisibleSkin());
        QVERIFY(!p.SkinLoaded());
        p.SetVisibleSkin(true);
        QVERIFY(!p.VisibleSkin());
        QCOMPARE(p.ColorBack(), TColor(0x00FFFF));

        TRecordingSurface s;
        p.Paint(s);
        for (const auto &op : s.ops)
            QVERIFY(op.kind != Kind::StretchDraw);
        const QImage img = p.Snapshot();
        auto centre = [&](int col, int row) {
            return img.pixelColor(p.CellRect(col, row).center() -
                                  QPoint(p.Layout().OffsetX, p.Layout().OffsetY));
        };
        QCOMPARE(centre(1, 1), QColor(0, 0, 0));
        QCOMPARE(centre(2, 1), ToQColor(CellColors[6]));
        // The cross: its diagonals through the middle in black, the corner in the background.
        const QRect x = p.CellRect(1, 2).translated(-p.Layout().OffsetX, -p.Layout().OffsetY);
        QCOMPARE(img.pixelColor(x.topLeft() + QPoint(2, 2)), QColor(0, 0, 0));
        QCOMPARE(img.pixelColor(x.topLeft() + QPoint(x.width() / 2, 1)), QColor(255, 255, 0));
    }

    // A picture's name leads nowhere outside the theme's folder; one in a folder of the theme
    // is inside it.
    void picturesStayInsideTheTheme_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inside");
        QTest::newRow("up, backslashes") << "..\\..\\outside\\evil.bmp" << false;
        QTest::newRow("up, slashes") << "../outside/evil.bmp" << false;
        QTest::newRow("up from a subfolder") << "sub/../../outside/evil.bmp" << false;
        QTest::newRow("absolute") << "OUTSIDE/evil.bmp" << false;
        QTest::newRow("drive") << "C:\\evil.bmp" << false;
        QTest::newRow("subfolder") << "sub\\good.bmp" << true;
    }
    void picturesStayInsideTheTheme() {
        QFETCH(QString, name);
        QFETCH(bool, inside);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("theme/sub")) && QDir().mkpath(dir.filePath("outside")));
        WriteBmp(dir.filePath("outside/evil.bmp"), QColor(255, 0, 0));
        WriteBmp(dir.filePath("theme/sub/good.bmp"), QColor(0, 0, 255));
        const QString file = WriteTheme(dir.filePath("theme"), QString());
        name.replace(QStringLiteral("OUTSIDE"), dir.filePath("outside"));
        TIniFile ini(file);
        ini.WriteString("Path", "TopBorder", name);
        QCOMPARE(ini.UpdateFile(), QString());
        TCrossPole p;
        const QString err = p.SetFileNameSkin(file);
        if (inside) {
            QCOMPARE(err, QString());
            QCOMPARE(p.SkinPicture(0).pixelColor(0, 0), QColor(0, 0, 255));
            return;
        }
        QVERIFY2(err.contains(QStringLiteral("вне папки темы")) && err.contains("TopBorder"),
                 qPrintable(err));
        QVERIFY(!p.SkinLoaded());
    }

    // A description too large to read says so, not that it names no pictures.
    void hugeDescriptionIsTooLarge() {
        QTemporaryDir dir;
        const QString file = WriteTheme(dir.path(), QString());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.resize(100LL << 20)); // sparse
        f.close();
        TCrossPole p;
        const QString err = p.SetFileNameSkin(file);
        QVERIFY2(err.contains(QStringLiteral("больше 64 МБ")), qPrintable(err));
        QVERIFY(!p.SkinLoaded());
    }
};

QTEST_MAIN(TestBoardPaint)
#include "test_board_paint.moc"
