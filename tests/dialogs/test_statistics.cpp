// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics box: counters read from the settings file, shares rounded halves to even.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "DialogFixture.h"
#include "HistoryPage.h"
#include "Ulider.h"

class TestStatistics : public QObject {
    Q_OBJECT
  private slots:
    void counters_data();
    void counters();
    void buttons();
    void historyPage();
};

// The page "История": the games newest first, a damaged line told, and a chart that draws
// every size class played in its colour and says so when nothing is played yet.
void TestStatistics::historyPage() {
    DialogFixture fx;
    fx.write(QStringLiteral("history.txt"),
             QByteArray("# Mozaika history 1\n"
                        "2026-03-01T10:00:00Z\tКот\t5\t5\t95\t0\n"
                        "damaged\n"
                        "2026-03-02T10:00:00Z\tПарусник\t100\t100\t7200\t3\n"
                        "2026-03-03T10:00:00Z\tДом\t5\t5\t40\t1\n"));
    TFlider dlg;
    QCOMPARE(dlg.PageControl1->count(), 2);
    QCOMPARE(dlg.PageControl1->tabText(1), QStringLiteral("История"));
    QTableWidget *t = dlg.History->Table;
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("Дом"));
    QCOMPARE(t->item(1, 2)->text(), QStringLiteral("100x100"));
    QCOMPARE(t->item(1, 3)->text(), QStringLiteral("02:00:00"));
    QCOMPARE(t->item(1, 4)->text(), QStringLiteral("3"));
    QVERIFY(dlg.History->Note->text().contains(QStringLiteral("1")));
    dlg.PageControl1->setCurrentIndex(1);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto colours = [](THistoryChart *chart) {
        const QImage shot = chart->grab().toImage();
        int blue = 0, red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                blue += c == QColor(0, 90, 200);
                red += c == QColor(170, 20, 40);
            }
        return std::pair(blue, red);
    };
    const auto [blue, red] = colours(dlg.History->Chart);
    QVERIFY2(blue > 20 && red > 20, qPrintable(QStringLiteral("%1 %2").arg(blue).arg(red)));

    THistoryChart empty;
    empty.resize(400, 200);
    const auto [noBlue, noRed] = colours(&empty);
    QCOMPARE(noBlue + noRed, 0);
}

void TestStatistics::counters_data() {
    QTest::addColumn<QString>("ini"); // the whole file; empty: no file
    QTest::addColumn<QString>("won");
    QTest::addColumn<QString>("lost");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("starts");

    QTest::newRow("1/7: 12.5 rounds to even 12") << "[Statistic]\r\nWin=1\r\nLose=7\r\nUse=4\r\n"
                                                 << "1 (12%)"
                                                 << "7 (88%)"
                                                 << "8"
                                                 << "4 раз(а)";
    QTest::newRow("3/5: 37.5 rounds to even 38") << "[Statistic]\r\nWin=3\r\nLose=5\r\nUse=9\r\n"
                                                 << "3 (38%)"
                                                 << "5 (62%)"
                                                 << "8"
                                                 << "9 раз(а)";
    QTest::newRow("2/0") << "[Statistic]\r\nWin=2\r\nLose=0\r\n"
                         << "2 (100%)"
                         << "0 (0%)"
                         << "2"
                         << "0 раз(а)";
    QTest::newRow("2/1: 66.7 rounds up") << "[statistic]\r\nwin=2\r\nlose=1\r\n"
                                         << "2 (67%)"
                                         << "1 (33%)"
                                         << "3"
                                         << "0 раз(а)";
    QTest::newRow("no file") << ""
                             << "0(0%)"
                             << "0(0%)"
                             << "0"
                             << "0 раз(а)";
    // Hand-edited counters: what is not a count counts as none.
    QTest::newRow("non-numeric counters and start count")
        << "[Statistic]\r\nWin=много\r\nLose=x\r\nUse=сто\r\n"
        << "0(0%)"
        << "0(0%)"
        << "0"
        << "0 раз(а)";
    QTest::newRow("negative counters") << "[Statistic]\r\nWin=-3\r\nLose=1\r\nUse=-5\r\n"
                                       << "0 (0%)"
                                       << "1 (100%)"
                                       << "1"
                                       << "0 раз(а)";
    QTest::newRow("all negative") << "[Statistic]\r\nWin=-3\r\nLose=-1\r\n"
                                  << "0(0%)"
                                  << "0(0%)"
                                  << "0"
                                  << "0 раз(а)";
    QTest::newRow("sum beyond 32 bits") << "[Statistic]\r\nWin=2000000000\r\nLose=2000000001\r\n"
                                        << "2000000000 (50%)"
                                        << "2000000001 (50%)"
                                        << "4000000001"
                                        << "0 раз(а)";
    QTest::newRow("largest counters")
        << "[Statistic]\r\nWin=2147483647\r\nLose=2147483647\r\nUse=2147483647\r\n"
        << "2147483647 (50%)"
        << "2147483647 (50%)"
        << "4294967294"
        << "2147483647 раз(а)";
    QTest::newRow("tiny share of a huge total") << "[Statistic]\r\nWin=1\r\nLose=2147483647\r\n"
                                                << "1 (0%)"
                                                << "2147483647 (100%)"
                                                << "2147483648"
                                                << "0 раз(а)";
}

void TestStatistics::counters() {
    QFETCH(QString, ini);
    QFETCH(QString, won);
    QFETCH(QString, lost);
    QFETCH(QString, total);
    QFETCH(QString, starts);
    DialogFixture fx;
    if (!ini.isEmpty())
        fx.write(QStringLiteral("param.ini"), DialogFixture::cp1251(ini));
    TFlider dlg;
    QCOMPARE(dlg.Label3->text(), won);
    QCOMPARE(dlg.Label4->text(), lost);
    QCOMPARE(dlg.Label8->text(), total);
    QCOMPARE(dlg.Label6->text(), starts);
    // Every figure whole inside its frame, clear of its caption.
    dlg.show();
    const std::pair<QLabel *, QLabel *> rows[] = {{dlg.Label1, dlg.Label3},
                                                  {dlg.Label2, dlg.Label4},
                                                  {dlg.Label7, dlg.Label8},
                                                  {dlg.Label5, dlg.Label6}};
    for (const auto &[caption, value] : rows) {
        const QFrame *frame = value == dlg.Label6 ? dlg.Bevel2 : dlg.Bevel1;
        const int ink = value->fontMetrics().horizontalAdvance(value->text());
        QVERIFY2(value->x() + ink <= frame->geometry().right() - 2,
                 qPrintable(value->text() + QStringLiteral(" at %1").arg(value->x())));
        QVERIFY(ink <= value->contentsRect().width());
        QVERIFY(value->x() > caption->geometry().right());
        QVERIFY(value->font().pixelSize() >= 7);
    }
    QVERIFY(dlg.Bevel1->geometry().right() < dlg.width());
    QVERIFY(dlg.Button1->geometry().right() < dlg.width());
}

void TestStatistics::buttons() {
    DialogFixture fx;
    const QByteArray ini =
        DialogFixture::cp1251(QStringLiteral("[Statistic]\r\nWin=3\r\nLose=5\r\nUse=2\r\n"));
    fx.write(QStringLiteral("param.ini"), ini);
    TFlider dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("\"Мозаика\" - Статистика"));
    // Wide enough for the whole caption and the title bar's icon and buttons beside it.
    QVERIFY(dlg.width() >=
            QFontMetrics(QApplication::font()).horizontalAdvance(dlg.windowTitle()) + 100);
    dlg.show();
    // The box opens on "OK", so Enter closes it at once.
    QCOMPARE(dlg.focusWidget(), dlg.Button1);
    // "Сброс" has no action: the dialog stays, the labels and the file stay.
    QTest::mouseClick(dlg.Button2, Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.Label3->text(), QStringLiteral("3 (38%)"));
    QCOMPARE(fx.read(QStringLiteral("param.ini")), ini);
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(fx.read(QStringLiteral("param.ini")), ini);

    TFlider closed;
    closed.show();
    closed.close();
    QCOMPARE(closed.result(), 2);
}

QTEST_MAIN(TestStatistics)
#include "test_statistics.moc"
