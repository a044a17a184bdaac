// SPDX-License-Identifier: GPL-3.0-or-later
// Colour-blind safe palettes: the simulation of protan and deutan vision, and the motifs'
// colour choice kept apart by it when asked.

#include <QTest>

#include <set>

#include "ColourVision.h"
#include "MotifCanvas.h"
#include "Motifs.h"
#include "Palette.h"

namespace {
// The first confusable pair of colours the picture uses, the empty cells' white among them;
// (0, 0) when there is none.
std::pair<int, int> ConfusedPair(const TMotifPicture &p) {
    std::set<int> used{0};
    for (const uint8_t v : p.Cells)
        used.insert(v);
    for (int a : used)
        for (int b : used)
            if (ColoursConfusable(a, b))
                return {a, b};
    return {0, 0};
}
} // namespace

class TestColourVision : public QObject {
    Q_OBJECT
  private slots:
    void simulation() {
        // Greys and white look the same to everyone; the projections keep them.
        for (uint32_t grey : {0x000000u, 0x808080u, 0xFFFFFFu})
            for (TColourVision v : {TColourVision::Protan, TColourVision::Deutan})
                QVERIFY(ColourDistance(SimulateVision(grey, v), grey) < 1.0);
        // Green against olive: far apart to a full eye, near one to a protanope.
        const uint32_t green = CellColors[3], olive = CellColors[11];
        QVERIFY(ColourDistance(green, olive) > 30);
        QVERIFY(ColourDistance(SimulateVision(green, TColourVision::Protan),
                               SimulateVision(olive, TColourVision::Protan)) < 10);
        QVERIFY(ColourBlindDistance(green, olive) < 10);
        QVERIFY(ColoursConfusable(3, 11) && ColoursConfusable(11, 3));
        QVERIFY(!ColoursConfusable(3, 3));
        // Black and white stay far apart to all three.
        QVERIFY(ColourBlindDistance(CellColors[1], CellColors[0]) > 90);
    }

    // Every family at many sizes, colour counts and seeds: with the option no picture uses two
    // colours a colour-blind player could confuse; without it some do, so the option is what
    // keeps them apart.
    void motifPalettes() {
        int confusedPlain = 0, pictures = 0;
        for (int family = 0; family < int(MotifFamilies().size()); ++family)
            for (int colors = 2; colors <= 10; ++colors)
                for (uint64_t seed = 1; seed <= 6; ++seed) {
                    const int w = 12 + int(seed) * 3, h = 10 + int(seed) * 2;
                    TMotifRandom a(seed), b(seed);
                    const TMotifPicture safe = DrawMotifPicture(family, w, h, colors, a, true);
                    const auto pair = ConfusedPair(safe);
                    QVERIFY2(pair == std::make_pair(0, 0),
                             qPrintable(QStringLiteral("%1 with %2 colours, seed %3: %4 and %5")
                                            .arg(family)
                                            .arg(colors)
                                            .arg(seed)
                                            .arg(pair.first)
                                            .arg(pair.second)));
                    const TMotifPicture plain = DrawMotifPicture(family, w, h, colors, b);
                    confusedPlain += ConfusedPair(plain) != std::make_pair(0, 0);
                    ++pictures;
                }
        qInfo("%d of %d pictures without the option use a confusable pair", confusedPlain,
              pictures);
        QVERIFY(confusedPlain > 0);
    }
};

QTEST_MAIN(TestColourVision)
#include "test_colour_vision.moc"
