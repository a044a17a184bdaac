// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made here, turned into puzzle pictures: the cells that come out are the ones the
// picture shows, in the nearest game colours, on the border's colour as background, and the
// clean-up takes away what anti-aliased edges and scaling leave stray.

#include <cmath>

#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "ColourVision.h"
#include "CrossPole.h"
#include "ImageImport.h"

namespace {

const TPalette &palette() {
    static TPalette p;
    std::copy(std::begin(CellColors), std::end(CellColors), std::begin(p));
    return p;
}

// Palette entries are $00BBGGRR.
QColor game(int n) {
    const uint32_t c = CellColors[n];
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

// Rows of the picture: '.' background, then the colour number as a letter (a = 1).
QString rows(const TImagePuzzle &p) {
    QString s;
    for (int y = 0; y < p.Height; ++y) {
        if (y > 0)
            s += u'|';
        for (int x = 0; x < p.Width; ++x) {
            const int v = p.Picture[size_t(y) * p.Width + x];
            s += v == 0 ? u'.' : QChar(u'a' + v - 1);
        }
    }
    return s;
}

// A picture of `cells` (rows as above, letters picking colours from `colours`) with every
// cell `k` pixels square, a little off the exact colour as a photograph would be.
QImage drawn(const QStringList &cells, int k, const QMap<QChar, QColor> &colours) {
    QImage img(int(cells[0].size()) * k, int(cells.size()) * k, QImage::Format_RGB32);
    QPainter p(&img);
    for (int y = 0; y < cells.size(); ++y)
        for (int x = 0; x < cells[y].size(); ++x) {
            QColor c = colours.value(cells[y][x]);
            c.setRgb(qBound(0, c.red() + 9, 255), qBound(0, c.green() - 7, 255),
                     qBound(0, c.blue() + 5, 255));
            p.fillRect(x * k, y * k, k, k, c);
        }
    return img;
}

// Cells none of whose eight neighbours has their colour.
int isolatedCells(const TImagePuzzle &p) {
    int n = 0;
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            const uint8_t v = p.Picture[size_t(y) * p.Width + x];
            bool mate = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    mate = mate || ((dx || dy) && nx >= 0 && ny >= 0 && nx < p.Width &&
                                    ny < p.Height && p.Picture[size_t(ny) * p.Width + nx] == v);
                }
            n += !mate;
        }
    return n;
}

QSet<int> coloursOf(const TImagePuzzle &p) {
    return QSet<int>(p.Picture.begin(), p.Picture.end());
}

} // namespace

class TestImageImport : public QObject {
    Q_OBJECT
  private slots:
    // A red cross and a green dot on a blue sky: the sky is the background. Without the
    // clean-up the dot stays; with it, the dot alone of its colour goes to the sky.
    // Green beside olive on white: the nearest colours are the two a protanope confuses;
    // with the colour-blind option the olive takes the nearest colour that is told apart.
    void colourBlindSafeColours() {
        const QMap<QChar, QColor> c{{u'w', game(0)}, {u'g', game(3)}, {u'o', game(11)}};
        const QImage img = drawn({"wwwwww", "wggoow", "wggoow", "wggoow", "wwwwww"}, 7, c);
        TImageImportOptions o;
        o.Width = 6;
        o.Height = 5;
        o.Colors = 2;
        o.Cleanup = 0;
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(rows(p), QStringLiteral("......|.cckk.|.cckk.|.cckk.|......"));
        o.ColourBlindSafe = true;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        const int left = p.Picture[size_t(p.Width) + 1], right = p.Picture[size_t(p.Width) + 3];
        QVERIFY(left != 0 && right != 0 && left != right);
        QVERIFY2(!ColoursConfusable(left, right) && !ColoursConfusable(left, 0) &&
                     !ColoursConfusable(right, 0),
                 qPrintable(rows(p)));
    }

    void coloursOnBorderBackground() {
        const QMap<QChar, QColor> c{{u's', game(5)}, {u'r', game(2)}, {u'g', game(3)}};
        const QImage img = drawn({"ssssss", "ssrsss", "srrrss", "ssrsgs", "ssssss"}, 7, c);
        TImageImportOptions o;
        o.Width = 6;
        o.Height = 5;
        o.Colors = 2;
        o.Cleanup = 0;
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(rows(p), QStringLiteral("......|..b...|.bbb..|..b.c.|......"));
        o.Cleanup = DefaultCleanup;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(rows(p), QStringLiteral("......|..b...|.bbb..|..b...|......"));
    }

    // More colours in the picture than asked: the rarest go to the nearest colour kept.
    void fewerColours() {
        const QMap<QChar, QColor> c{
            {u'.', Qt::white}, {u'r', game(2)}, {u'o', game(7)}, {u'k', game(1)}};
        const QImage img = drawn({"......", ".rrrr.", ".rrro.", ".kkkk.", "......"}, 4, c);
        TImageImportOptions o;
        o.Width = 6;
        o.Height = 5;
        o.Colors = 2;
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        // Orange (7) is nearest to red (2) of the colours kept.
        QCOMPARE(rows(p), QStringLiteral("......|.bbbb.|.bbbb.|.aaaa.|......"));
    }

    // A red disc in a black ring a tenth of its radius wide, drawn smooth: at two colours the
    // ring is black and whole, the disc red, with no blend of the two (the brown a mean of
    // their pixels would give); so also where the ring is thinner than a cell.
    void ringStaysDark_data() {
        QTest::addColumn<int>("cells");
        QTest::newRow("ring of 1.8 cells") << 40;
        QTest::newRow("ring of 0.7 cells") << 15;
    }
    void ringStaysDark() {
        QFETCH(int, cells);
        QImage img(400, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(20, 20, 24));
        painter.drawEllipse(QPointF(200, 200), 180, 180);
        painter.setBrush(QColor(230, 20, 30));
        painter.drawEllipse(QPointF(200, 200), 162, 162);
        painter.end();
        TImageImportOptions o;
        o.Width = o.Height = cells;
        o.Colors = 2;
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(coloursOf(p), (QSet<int>{0, 1, 2}));
        const double cell = 400.0 / cells;
        int ring = 0;
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x) {
                const double r = std::hypot((x + 0.5) * cell - 200, (y + 0.5) * cell - 200);
                const int v = p.Picture[size_t(y) * cells + x];
                const QByteArray at = QByteArray::number(x) + "," + QByteArray::number(y);
                // Whole: the disc touches the background nowhere by a side.
                if (v == 2)
                    for (const QPoint d :
                         {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                        QVERIFY2(p.Picture[size_t(y + d.y()) * cells + x + d.x()] != 0, at);
                // Cells well inside a ring wider than a cell.
                if (cell < 12 && r >= 166 && r <= 176) {
                    QVERIFY2(v == 1, at);
                    ++ring;
                } else if (r < 162 - cell) {
                    QVERIFY2(v == 2, at);
                } else if (r > 180 + cell) {
                    QVERIFY2(v == 0, at);
                }
            }
        QVERIFY(cell >= 12 || ring > 60);
    }

    // A glowing yellow sun on a blue sky over green hills, drawn smooth, with a few leaves
    // blown about the size of a cell, asked for more colours than it has: the leaves make stray
    // cells and the glow a ring of a colour of its own between sun and sky; the default
    // clean-up takes them away, leaving sun, hills and sky where they were drawn.
    void sceneComesOutClean() {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(QColor(70, 130, 225));
        QPainter painter(&img);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The sun glows: its edge fades into the sky over a few pixels.
        QRadialGradient glow(QPointF(220, 55), 36);
        glow.setColorAt(0, QColor(255, 235, 60));
        glow.setColorAt(0.75, QColor(250, 220, 40));
        glow.setColorAt(1, QColor(70, 130, 225));
        painter.setBrush(glow);
        painter.drawEllipse(QPointF(220, 55), 36, 36);
        painter.setBrush(QColor(50, 150, 60));
        painter.drawEllipse(QPointF(70, 230), 150, 85);
        painter.drawEllipse(QPointF(250, 240), 130, 80);
        for (const QPoint leaf : {QPoint(6, 6), QPoint(18, 10), QPoint(25, 3), QPoint(13, 18),
                                  QPoint(41, 16)}) // cells of 20 / 3 pixels
            painter.drawEllipse(QPointF(leaf + QPointF(0.5, 0.5)) * 20 / 3, 4.5, 4.5);
        painter.end();
        TImageImportOptions o;
        o.Width = 45;
        o.Height = 30;
        o.Colors = 4;
        o.Cleanup = 0;
        TImagePuzzle raw, p;
        QCOMPARE(ImageToPuzzle(img, o, palette(), raw), QString());
        QVERIFY(isolatedCells(raw) > 0);
        o.Cleanup = DefaultCleanup;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(isolatedCells(p), 0);
        QCOMPARE(coloursOf(p), (QSet<int>{0, 3, 4}));
        auto at = [&](int x, int y) { return int(p.Picture[size_t(y) * 45 + x]); };
        QCOMPARE(at(33, 8), 4);  // the sun's centre
        QCOMPARE(at(10, 28), 3); // a hill
        QCOMPARE(at(5, 3), 0);   // the sky
        // Only cells along the edges changed.
        int changed = 0;
        for (size_t i = 0; i < p.Picture.size(); ++i)
            changed += p.Picture[i] != raw.Picture[i];
        QVERIFY2(changed > 0 && changed < 60, QByteArray::number(changed));
    }

    // The clean-up on cells drawn exactly: what it removes and what it keeps.
    void cleanUpSteps_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("colours");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a stray cell and a hole go")
            << QStringList{"......", ".kkkk.", ".k.kk.", ".kkkk.", "......", "....k.", "......"}
            << 2 << QStringLiteral("......|.aaaa.|.aaaa.|.aaaa.|......|......|......");
        QTest::newRow("a notch is filled, a bump into the background kept")
            << QStringList{"........", ".rr.rrr.", ".rrrrrr.", ".rrrrrr.",
                           ".rrrrrr.", ".rrrrrr.", "...r....", "........"}
            << 2
            << QStringLiteral("........|.bbbbbb.|.bbbbbb.|.bbbbbb.|.bbbbbb.|.bbbbbb.|"
                              "...b....|........");
        QTest::newRow("thin lines stay whole, straight and diagonal")
            << QStringList{"........", ".kkkkk..", "........", ".k......",
                           "..k.....", "...k....", "....k...", "........"}
            << 1
            << QStringLiteral("........|.aaaaa..|........|.a......|..a.....|...a....|"
                              "....a...|........");
        // Three cells of 900: under the share a colour needs to stay.
        QStringList drawnRows(30, QString(30, u'.')), expectedRows = drawnRows;
        for (int y = 1; y < 8; ++y)
            for (int x = 1; x < 20; ++x) {
                drawnRows[y][x] = x < 12 ? u'r' : x > 12 ? u'k' : u'.';
                expectedRows[y][x] = x < 12 ? u'b' : x > 12 ? u'a' : u'.';
            }
        drawnRows[4].replace(4, 3, QStringLiteral("ooo"));
        QTest::newRow("a rare colour goes to the nearest")
            << drawnRows << 3 << expectedRows.join(u'|');
    }
    void cleanUpSteps() {
        QFETCH(QStringList, cells);
        QFETCH(int, colours);
        QFETCH(QString, expected);
        const QMap<QChar, QColor> c{
            {u'.', Qt::white}, {u'k', game(1)}, {u'r', game(2)}, {u'o', game(7)}};
        TImageImportOptions o;
        o.Width = int(cells[0].size());
        o.Height = int(cells.size());
        o.Colors = colours;
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(drawn(cells, 4, c), o, palette(), p), QString());
        QCOMPARE(rows(p), expected);
        // Off, the cells are as drawn.
        o.Cleanup = 0;
        QCOMPARE(ImageToPuzzle(drawn(cells, 4, c), o, palette(), p), QString());
        QString asDrawn = cells.join(u'|');
        asDrawn.replace(u'k', u'a').replace(u'r', u'b').replace(u'o', u'g');
        QCOMPARE(rows(p), asDrawn);
    }

    // Black and white: darker than the threshold is filled; a dark border turns that round.
    void blackAndWhite_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dark on light")
            << QStringList{"wwwww", "wkgww", "wwwww"} << 128 << QStringLiteral(".....|.a...|.....");
        QTest::newRow("higher threshold takes the grey")
            << QStringList{"wwwww", "wkgww", "wwwww"} << 200 << QStringLiteral(".....|.aa..|.....");
        QTest::newRow("light on dark")
            << QStringList{"kkkkk", "kwwkk", "kkkkk"} << 128 << QStringLiteral(".....|.aa..|.....");
    }
    void blackAndWhite() {
        QFETCH(QStringList, cells);
        QFETCH(int, threshold);
        QFETCH(QString, expected);
        const QMap<QChar, QColor> c{
            {u'w', Qt::white}, {u'k', Qt::black}, {u'g', QColor(150, 150, 150)}};
        TImageImportOptions o;
        o.Width = 5;
        o.Height = 3;
        o.Threshold = threshold;
        o.Cleanup = 0; // the single cells are what is tested
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(drawn(cells, 3, c), o, palette(), p), QString());
        QCOMPARE(rows(p), expected);
    }

    // Scaling keeps proportions unless told: a 40x20 picture in a 10x10 box is 10x5; each cell
    // is the mean of the pixels it covers; a transparent picture is white.
    void scaling() {
        QImage img(40, 20, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter(&img).fillRect(0, 0, 20, 20, Qt::black);
        TImageImportOptions o;
        o.Width = 10;
        o.Height = 10;
        TImagePuzzle p;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(p.Width, 10);
        QCOMPARE(p.Height, 5);
        QCOMPARE(rows(p).section(u'|', 0, 0), QStringLiteral("aaaaa....."));
        o.KeepAspect = false;
        QCOMPARE(ImageToPuzzle(img, o, palette(), p), QString());
        QCOMPARE(p.Height, 10);
        QImage clear(8, 8, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        o.Width = o.Height = 8;
        QCOMPARE(ImageToPuzzle(clear, o, palette(), p), QString());
        QCOMPARE(rows(p).count(u'a'), 0);
    }

    void fitSize_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("fit");
        QTest::newRow("wide") << QSize(300, 100) << QSize(30, 30) << QSize(30, 10);
        QTest::newRow("tall") << QSize(100, 300) << QSize(30, 30) << QSize(10, 30);
        QTest::newRow("thin line") << QSize(1000, 1) << QSize(50, 50) << QSize(50, 1);
        QTest::newRow("small box") << QSize(64, 48) << QSize(20, 5) << QSize(7, 5);
    }
    void fitSize() {
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSize, fit);
        int w = 0, h = 0;
        FitSize(picture.width(), picture.height(), box.width(), box.height(), w, h);
        QCOMPARE(QSize(w, h), fit);
    }

    // Files: a real picture reads; a damaged one, a folder and a picture that claims to be
    // enormous are refused with a message before anything large is decoded.
    void loadFile() {
        QTemporaryDir dir;
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString png = dir.filePath("a.png");
        QVERIFY(img.save(png));
        QImage read;
        QCOMPARE(LoadImageFile(png, read), QString());
        QCOMPARE(read.size(), QSize(10, 10));
        QVERIFY(!LoadImageFile(dir.filePath("missing.png"), read).isEmpty());
        QVERIFY(!LoadImageFile(dir.path(), read).isEmpty());
        QFile bad(dir.filePath("bad.png"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("\x89PNG\r\n\x1a\nnot really");
        bad.close();
        QVERIFY(!LoadImageFile(bad.fileName(), read).isEmpty());
        // A BMP header claiming 30000 x 30000 pixels, with no pixels behind it: refused, never
        // allocated.
        QByteArray bmp("BM");
        auto le32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i)
                bmp.append(char(v >> (8 * i) & 0xFF));
        };
        auto le16 = [&](quint16 v) { bmp.append(char(v & 0xFF)).append(char(v >> 8)); };
        le32(54 + 16);
        le32(0);
        le32(54);
        le32(40);
        le32(30000);
        le32(30000);
        le16(1);
        le16(24);
        le32(0);
        le32(0);
        le32(2835);
        le32(2835);
        le32(0);
        le32(0);
        bmp.append(16, '\0');
        QFile huge(dir.filePath("huge.bmp"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write(bmp);
        huge.close();
        const QString e = LoadImageFile(huge.fileName(), read);
        QVERIFY2(e.contains(huge.fileName()), qPrintable(e));
    }
};

QTEST_MAIN(TestImageImport)
#include "test_image_import.moc"
