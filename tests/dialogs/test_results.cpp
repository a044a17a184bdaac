// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AllFun.h"
#include "UStopG.h"
#include "Utlider.h"

using StopAct = std::function<void(TFStopGame &)>;
Q_DECLARE_METATYPE(StopAct)

// Runs the dialog modally and performs `act` inside; -7 means it stayed open.
template <class D> int execWith(D &d, const std::function<void(D &)> &act) {
    QTimer::singleShot(0, &d, [&d, act] {
        act(d);
        if (d.isVisible())
            d.done(-7);
    });
    return d.exec();
}

using Rows = QList<QStringList>;

class TestResults : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    void writeLeaders(const QByteArray &bytes) {
        QFile f(LeadersFileName);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static Rows tableRows(const QTableWidget *t) {
        Rows out;
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < t->columnCount(); ++c)
                row << (t->item(r, c) ? t->item(r, c)->text() : QString());
            out << row;
        }
        return out;
    }

  private slots:
    void init() {
        LeadersFileName = dir.filePath("lider.dat");
        QFile::remove(LeadersFileName);
        ToolPicture = QImage();
    }

    // --- the solved dialog ------------------------------------------------------------------

    void stopResults_data() {
        QTest::addColumn<StopAct>("act");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("name");
        QTest::newRow("Новый кроссворд...")
            << StopAct([](TFStopGame &d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }) << 4
            << QString("Без имени");
        QTest::newRow("Закрыть") << StopAct([](TFStopGame &d) {
            QTest::mouseClick(d.Button2, Qt::LeftButton);
        }) << 1 << QString("Без имени");
        QTest::newRow("Выйти из мозаики")
            << StopAct([](TFStopGame &d) { QTest::mouseClick(d.Button3, Qt::LeftButton); }) << 2
            << QString("Без имени");
        QTest::newRow("Enter in the name field")
            << StopAct([](TFStopGame &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }) << 1
            << QString("Без имени");
        // The offered name is selected: typing replaces it whole.
        QTest::newRow("Enter after typing a name") << StopAct([](TFStopGame &d) {
            QTest::keyClicks(d.focusWidget(), "Vasya");
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }) << 1 << QString("Vasya");
        QTest::newRow("Escape") << StopAct([](TFStopGame &d) {
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        }) << 1 << QString("Без имени");
        QTest::newRow("close box")
            << StopAct([](TFStopGame &d) { d.close(); }) << 2 << QString("Без имени");
    }
    void stopResults() {
        QFETCH(StopAct, act);
        QFETCH(int, result);
        QFETCH(QString, name);
        TFStopGame d;
        d.Edit1->setText(QStringLiteral("Без имени"));
        d.Edit2->setText(QStringLiteral("00:01:05"));
        d.Edit3->setText(QStringLiteral("Кошка"));
        QCOMPARE(execWith<TFStopGame>(d,
                                      [&act](TFStopGame &s) {
                                          QCOMPARE(s.focusWidget(), s.Edit1);
                                          QCOMPARE(s.Edit1->selectedText(),
                                                   QStringLiteral("Без имени"));
                                          act(s);
                                      }),
                 result);
        QCOMPARE(d.Edit1->text(), name);
        QCOMPARE(d.Edit2->text(), QStringLiteral("00:01:05"));
        QCOMPARE(d.Edit3->text(), QStringLiteral("Кошка"));
    }

    void stopFieldsReadOnly() {
        TFStopGame d;
        d.show();
        for (QLineEdit *e : {d.Edit2, d.Edit3}) {
            e->setText(QStringLiteral("x"));
            e->setFocus();
            QTest::keyClicks(e, "abc");
            QCOMPARE(e->text(), QStringLiteral("x"));
        }
        d.Edit1->clear();
        QTest::keyClicks(d.Edit1, "abc");
        QCOMPARE(d.Edit1->text(), QStringLiteral("abc"));
    }

    void stopBackground() {
        TFStopGame d;
        const QColor plain = d.grab().toImage().pixelColor(2, 2);
        QCOMPARE(plain, d.palette().color(QPalette::Window));

        // A 7 x 5 picture whose every pixel differs: the tiles must restart at 7 and 5.
        QImage tile(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                tile.setPixelColor(x, y, QColor(x * 30, y * 40, 200));
        ToolPicture = tile;
        const QImage shot = d.grab().toImage();
        const int w = d.width(), h = d.height();
        for (const QPoint p : {QPoint(2, 2), QPoint(9, 3), QPoint(3, h - 3), QPoint(w - 3, h - 4)})
            QCOMPARE(shot.pixelColor(p), tile.pixelColor(p.x() % 7, p.y() % 5));
    }

    void stopLabelsReadOverPicture_data() {
        QTest::addColumn<QColor>("tile");
        QTest::addColumn<QColor>("text");
        QTest::newRow("navy") << QColor(0, 0, 128) << QColor(Qt::white);
        QTest::newRow("light") << QColor(230, 230, 200) << QColor(Qt::black);
    }
    void stopLabelsReadOverPicture() {
        QFETCH(QColor, tile);
        QFETCH(QColor, text);
        QImage pic(3, 3, QImage::Format_RGB32);
        pic.fill(tile);
        ToolPicture = pic;
        TFStopGame d;
        d.show();
        for (QLabel *l : {d.Label1, d.Label2, d.Label3, d.Label4, d.Label5})
            QCOMPARE(l->palette().color(QPalette::WindowText), text);
        // Drawn so: the title's letters are in that colour over the picture.
        const QImage title = d.Label1->grab().toImage();
        int ink = 0;
        for (int y = 0; y < title.height(); ++y)
            for (int x = 0; x < title.width(); ++x)
                ink += title.pixelColor(x, y) == text;
        QVERIFY(ink > 20);
        ToolPicture = QImage();
    }

    // --- the achievements table --------------------------------------------------------------

    void tableWithoutFile() {
        TFTlider d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Таблица достижений"));
        QVERIFY(!d.ComboBox1->isEnabled());
        QCOMPARE(d.ComboBox1->count(), 0);
        QCOMPARE(d.Table->horizontalHeaderItem(0)->text(), QStringLiteral("Имя"));
        QCOMPARE(d.Table->horizontalHeaderItem(1)->text(), QStringLiteral("Время"));
        QCOMPARE(tableRows(d.Table), (Rows{QStringList{"", ""}}));
        QCOMPARE(d.Table->columnWidth(0) + d.Table->columnWidth(1), 330);
    }

    void tableByCrossword_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("cross");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("case-insensitive entry, exact rows")
            << 0 << "Кошка" << Rows{{"Иван", "00:01:00"}, {"Без имени", "00:04:00"}};
        QTest::newRow("single result") << 1 << "Дом" << Rows{{"Пётр", "00:02:00"}};
        // A line without a separator has no fields: its crossword is the empty name.
        QTest::newRow("line without separator") << 2 << "" << Rows{{"", ""}};
        QTest::newRow("line with one separator") << 3 << "Река" << Rows{{"Оля", ""}};
        // A further separator belongs to the time; control bytes show as spaces.
        QTest::newRow("extra separator and control bytes") << 4 << "Поле" << Rows{{"Я н", "1 2"}};
    }
    void tableByCrossword() {
        QFETCH(int, entry);
        QFETCH(QString, cross);
        QFETCH(Rows, rows);
        QStringEncoder enc("windows-1251");
        writeLeaders(enc.encode(QStringLiteral("Кошка\bИван\b00:01:00\r\n"
                                               "Дом\bПётр\b00:02:00\n"
                                               "кошка\bМария\b00:03:00\r"
                                               "Кошка\bБез имени\b00:04:00\r\n"
                                               "\r\n"
                                               "Лес\r\n"
                                               "Река\bОля\r\n"
                                               "Поле\bЯ\x01н\b1\b2\r\n")));
        TFTlider d;
        QCOMPARE(d.FLines.size(), 8);
        QCOMPARE(d.ComboBox1->count(), 5);
        QVERIFY(d.ComboBox1->isEnabled());
        QCOMPARE(d.ComboBox1->currentIndex(), 0);
        d.ComboBox1->setCurrentIndex(entry);
        QCOMPARE(d.ComboBox1->currentText(), cross);
        QCOMPARE(tableRows(d.Table), rows);
        // The newest result is selected.
        QCOMPARE(d.Table->currentRow(), rows.size() - 1);
        QCOMPARE(d.Table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(d.Table->selectionModel()->selectedRows().first().row(), rows.size() - 1);
    }

    void tableOpensOnFirstEntry() {
        writeLeaders("b\x08x\x08"
                     "1\r\na\x08y\x08"
                     "2\r\nb\x08z\x08"
                     "3\r\n");
        TFTlider d;
        QCOMPARE(d.ComboBox1->currentText(), QStringLiteral("b"));
        QCOMPARE(tableRows(d.Table), (Rows{{"x", "1"}, {"z", "3"}}));
        QCOMPARE(d.Table->currentRow(), 1);
        d.show();
        QCOMPARE(d.focusWidget(), d.ComboBox1);
    }

    void tableCloses_data() {
        using Act = std::function<void(TFTlider &)>;
        QTest::addColumn<Act>("act");
        QTest::newRow("OK") << Act(
            [](TFTlider &d) { QTest::mouseClick(d.Button1, Qt::LeftButton); });
        QTest::newRow("Enter in the table")
            << Act([](TFTlider &d) { QTest::keyClick(d.Table, Qt::Key_Return); });
        QTest::newRow("Escape") << Act(
            [](TFTlider &d) { QTest::keyClick(d.Table, Qt::Key_Escape); });
        QTest::newRow("close box") << Act([](TFTlider &d) { d.close(); });
    }
    void tableCloses() {
        QFETCH(std::function<void(TFTlider &)>, act);
        writeLeaders("a\x08x\x08"
                     "1\r\n");
        TFTlider d;
        QCOMPARE(execWith<TFTlider>(d, act), 2);
    }
};

QTEST_MAIN(TestResults)
#include "test_results.moc"
