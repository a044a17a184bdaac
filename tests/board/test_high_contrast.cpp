// SPDX-License-Identifier: GPL-3.0-or-later
// The high-contrast look: its cursor colour apart from every mark's, its thick grid, and when
// the desktop asks for it.

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include "BoardFixture.h"
#include "BoardLook.h"
#include "ColourVision.h"
#include "Palette.h"

namespace {
// Widths of the runs of `ink` pixels along row y of the picture, left to right.
QList<int> Runs(const QImage &img, int y, QRgb ink, int from, int to) {
    QList<int> runs;
    int n = 0;
    for (int x = from; x < to; ++x) {
        if (img.pixel(x, y) == ink) {
            ++n;
        } else if (n) {
            runs << n;
            n = 0;
        }
    }
    if (n)
        runs << n;
    return runs;
}
} // namespace

class TestHighContrast : public QObject {
    Q_OBJECT
  private slots:
    void cursorColourIsNoMarksColour() {
        for (int n = 0; n <= 17; ++n) {
            const double d = ColourBlindDistance(HighContrastCursor, CellColors[n]);
            QVERIFY2(d >= 30, qPrintable(QStringLiteral("colour %1: %2").arg(n).arg(d)));
        }
        for (TColor c : {HighContrastLook.Back, HighContrastLook.Grid})
            QVERIFY(ColourDistance(HighContrastCursor, c) >= 30);
    }

    // Across an empty row of cells: one-pixel lines in the main look; with high contrast the
    // grid's lines three pixels wide and the five-lines wider still, all in black.
    void thickGridAndFiveLines() {
        TCrossPole p;
        p.LoadCross(MakeRecord({"1.........", ".........1"}));
        p.resize(600, 200);
        ApplyMainWindowBoardLook(p);
        auto across = [&](const QImage &img) {
            const QRect first = p.CellRect(1, 1), last = p.CellRect(10, 1);
            const int y = first.center().y() - p.Layout().OffsetY;
            return Runs(img, y, 0xFF000000 | 0x000000, first.left() - 4 - p.Layout().OffsetX,
                        last.right() + 4 - p.Layout().OffsetX);
        };
        ApplyHighContrast(p, true);
        QVERIFY(p.HighContrast());
        const QImage thick = p.Snapshot();
        const QList<int> runs = across(thick);
        // Lines 0 to 10 (the cells are not marked); the outer two reach into one cell only.
        QCOMPARE(runs.size(), 11);
        for (int line = 1; line < 10; ++line)
            QVERIFY2(runs[line] >= (line % 5 == 0 ? 5 : 3),
                     qPrintable(QString::number(runs[line])));
        QVERIFY(runs[5] > runs[4]);
        ApplyHighContrast(p, false);
        QVERIFY(!p.HighContrast());
        QCOMPARE(p.ColorGrid(), MainWindowLook.Grid);
        // Back to thin grey lines: nothing black across the row.
        QCOMPARE(across(p.Snapshot()).size(), 0);
    }

    void desktopPreference() {
        const QPalette was = QGuiApplication::palette();
        qunsetenv("GTK_THEME");
        QPalette ordinary = was;
        ordinary.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
        ordinary.setColor(QPalette::WindowText, Qt::black);
        QGuiApplication::setPalette(ordinary);
        QVERIFY(!DesktopHighContrast());
        qputenv("GTK_THEME", "HighContrastInverse");
        QVERIFY(DesktopHighContrast());
        qunsetenv("GTK_THEME");
        QPalette stark = ordinary;
        stark.setColor(QPalette::Window, Qt::black);
        stark.setColor(QPalette::WindowText, Qt::white);
        QGuiApplication::setPalette(stark);
        QVERIFY(DesktopHighContrast());
        QGuiApplication::setPalette(was);
    }
};

QTEST_MAIN(TestHighContrast)
#include "test_high_contrast.moc"
