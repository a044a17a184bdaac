// SPDX-License-Identifier: GPL-3.0-or-later
// The tool bar's own icons on screens of one and two device pixels to a pixel: each size the
// tool bar and the menus ask for is drawn at that size, not enlarged from a smaller one.

#include <QApplication>
#include <QTest>

#include "ToolIcons.h"

class TestToolIcons : public QObject {
    Q_OBJECT

  private slots:
    void drawnAtTheDeviceSize_data() {
        QTest::addColumn<int>("logical");
        QTest::addColumn<int>("ratio");
        QTest::newRow("menu at 1") << 16 << 1;
        QTest::newRow("menu at 2") << 16 << 2;
        QTest::newRow("tool bar at 1") << 24 << 1;
        QTest::newRow("tool bar at 2") << 24 << 2;
        QTest::newRow("large tool bar at 2") << 32 << 2;
    }
    void drawnAtTheDeviceSize() {
        QFETCH(int, logical);
        QFETCH(int, ratio);
        const int device = logical * ratio;
        for (int image : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15}) {
            const QPixmap pm = OwnToolIcon(image).pixmap(QSize(logical, logical), ratio);
            QCOMPARE(pm.size(), QSize(device, device));
            QCOMPARE(pm.devicePixelRatio(), qreal(ratio));
            QImage shown = pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(1);
            const QImage drawn = DrawnToolIcon(image, device)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY2(shown == drawn, qPrintable(QStringLiteral("image %1").arg(image)));
        }
    }
};

QTEST_MAIN(TestToolIcons)
#include "test_toolicons.moc"
