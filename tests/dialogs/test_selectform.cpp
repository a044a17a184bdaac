// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "CrossPole.h"
#include "DialogFixture.h"
#include "Fselcr.h"
#include "RecordFixture.h"
#include "URandom.h"
#include "Ulodfile.h"

// Checks the puzzle selection dialog against a small collection held in the globals Crosses and
// CrossCount, which init() rebuilds before each test. The tests change tab, row, search text or
// order and then look at the list, the header labels and FPreviewIndex, the collection index of
// the puzzle previewed, which is also the choice once the dialog closes. Rows and collection
// indexes differ as soon as a filter, an order or an unlisted record comes in, so expected values
// must say which of the two they mean. Marks and best times come from files that the tests write
// before they create the dialog.
Q_DECLARE_METATYPE(std::function<void(TFSelectForm &)>)
Q_DECLARE_METATYPE(std::vector<int32_t>)

namespace {

// Colours 1..colours laid along the first row; 0 colours leaves the picture empty.
TCrossRecord makeRecord(const char *name, uint8_t level, uint8_t w, uint8_t h, int colours) {
    // The picture is given as a function from cell to colour, where 0 is an empty cell. The author
    // is derived from the name, which lets the label tests predict it.
    return SizedRecord(
        w, h,
        [colours](int x, int y) {
            // Colour c sits at x = 2(c - 1) with a gap after it: 4 colours occupy cells 0, 2, 4
            // and 6. The width must be at least 2 * colours - 1, or the last colours are lost.
            if (y == 0 && x % 2 == 0 && x / 2 < colours)
                return uint8_t(x / 2 + 1);
            // A one-colour picture also gets its whole first column filled. With several colours,
            // or with none, the rows below the first stay empty.
            return uint8_t(colours == 1 && x == 0 && y > 0 ? 1 : 0);
        },
        QString::fromUtf8(name), QStringLiteral("Автор ") + QString::fromUtf8(name), level);
}

// Exactly 20 letters, the full length of the name field, so a record holding it has no room for a
// terminator.
const char Name20[] = "ABCDEFGHIJKLMNOPQRST";

// The order matters: tests name these records by their index, given at the end of each line.
// Append new ones rather than insert them, and expect the row counts and lists in the tests to
// change.
void buildCollection() {
    Crosses.clear();
    Crosses.push_back(makeRecord("Кошка", 1, 15, 20, 1)); // 0
    Crosses.push_back(makeRecord("Дом", 3, 10, 10, 4));   // 1
    Crosses.push_back(makeRecord("Лес", 3, 5, 5, 1));     // 2
    // Made with an empty name, so its author is just "Автор " with the trailing space, as
    // labels_data() expects; the name is then written over byte by byte.
    TCrossRecord full = makeRecord("", 2, 12, 8, 2);      // 3
    std::memcpy(full.Name, Name20, 20);                   // no terminating zero
    Crosses.push_back(full);
    // No tab lists this record, not even the one for all levels. From here on rows and indexes
    // part: row 4 is record 5, and row 5 is record 6.
    TCrossRecord bad = makeRecord("Сломан", 7, 5, 5, 1); // 4: a level outside the rules
    Crosses.push_back(bad);
    Crosses.push_back(makeRecord("Пусто", 3, 3, 3, 0));    // 5
    Crosses.push_back(makeRecord("Река", 1, 100, 100, 1)); // 6
    // The dialog works with both the vector and this separate count, so whoever changes the vector
    // has to update the count.
    CrossCount = int32_t(Crosses.size());
}

// Runs the dialog modally and performs `act` inside; -7 means it stayed open.
int execWith(TFSelectForm &d, const std::function<void(TFSelectForm &)> &act) {
    // Queued before exec() so that it runs inside the modal loop, when the dialog is visible and
    // takes mouse and key events.
    QTimer::singleShot(0, &d, [&d, act] {
        act(d);
        if (d.isVisible())
            d.done(-7);
    });
    // The results expected from the dialog itself are 1, 2 and RandomChosen, so -7 can only come
    // from the lambda above.
    return d.exec();
}

// Gives the item texts in display order. These are the full texts; shortening to the list's width
// happens only when a row is painted.
QStringList rows(const QListWidget *l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

// Each test constructs its own dialog, and many check it without showing it. A child of a window
// not yet shown is never visible, so those checks use isHidden(), which tells only whether the
// widget itself was hidden.
class TestSelectForm : public QObject {
    Q_OBJECT
  private slots:
    void init() { buildCollection(); }

    // The constructor alone must leave the first puzzle selected and previewed; only the focus
    // check needs the dialog shown. The preview is the ordinary puzzle field in read-only mode.
    void opensOnAllWithFirstPreviewed() {
        TFSelectForm d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Выберете кроссворд для решения"));
        QCOMPARE(d.size(), QSize(646, 459));
        QCOMPARE(d.TabControl1->currentIndex(), 0);
        QCOMPARE(d.ListBox1->currentRow(), 0);
        QCOMPARE(d.FPreviewIndex, 0);
        QVERIFY(d.Button1->isEnabled());
        QVERIFY(!d.CrossPole1->isHidden());
        QVERIFY(d.CrossPole1->Session().Readonly());
        QCOMPARE(RecordText(d.CrossPole1->Model().Name()), QStringLiteral("Кошка"));
        d.show();
        QCOMPARE(d.focusWidget(), d.ListBox1);
    }

    void tabsFilterInCollectionOrder_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("texts");
        // The collection index behind row 1 of the tab, or -1 when the tab has fewer than two rows
        // and there is nothing to choose.
        QTest::addColumn<int>("secondIndex");
        QTest::newRow("Все") << 0 << QStringList{"Кошка (15x20)", "Дом (10x10)",
                                                 "Лес (5x5)",     QString(Name20) + " (12x8)",
                                                 "Пусто (3x3)",   "Река (100x100)"}
                             << 1;
        QTest::newRow("1") << 1 << QStringList{"Кошка (15x20)", "Река (100x100)"} << 6;
        QTest::newRow("2") << 2 << QStringList{QString(Name20) + " (12x8)"} << -1;
        // Level 3 holds records 1, 2 and 5, so its second row stands for index 2.
        QTest::newRow("3") << 3 << QStringList{"Дом (10x10)", "Лес (5x5)", "Пусто (3x3)"} << 2;
    }
    void tabsFilterInCollectionOrder() {
        QFETCH(int, tab);
        QFETCH(QStringList, texts);
        QFETCH(int, secondIndex);
        TFSelectForm d;
        d.TabControl1->setCurrentIndex(tab);
        QCOMPARE(rows(d.ListBox1), texts);
        // With a single row the list itself is all there is to check.
        if (secondIndex < 0)
            return;
        // The choice is the record's place in the collection, not its row.
        const int result = execWith(d, [](TFSelectForm &f) {
            f.ListBox1->setCurrentRow(1);
            QTest::mouseClick(f.Button1, Qt::LeftButton);
        });
        QCOMPARE(result, 1);
        QCOMPARE(d.FPreviewIndex, secondIndex);
    }

    void labels_data() {
        // This is a row of the unfiltered list, not a collection index: row 4 is "Пусто", record
        // 5, because record 4 is not listed.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("level");
        // One colour reads as black-and-white; any other number, zero included, is shown as
        // coloured with the count in brackets.
        QTest::newRow("black-and-white") << 0 << "Кошка"
                                         << "Автор Кошка"
                                         << "Размер кроссворда: 15x20, черно-белый"
                                         << "Первый уровень сложности";
        QTest::newRow("four colours") << 1 << "Дом"
                                      << "Автор Дом"
                                      << "Размер кроссворда: 10x10, цветной(4)"
                                      << "Третий уровень сложности";
        QTest::newRow("name of 20 bytes, two colours") << 3 << QString(Name20) << "Автор "
                                                       << "Размер кроссворда: 12x8, цветной(2)"
                                                       << "Второй уровень сложности";
        QTest::newRow("no coloured cell") << 4 << "Пусто"
                                          << "Автор Пусто"
                                          << "Размер кроссворда: 3x3, цветной(0)"
                                          << "Третий уровень сложности";
    }
    void labels() {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, author);
        QFETCH(QString, size);
        QFETCH(QString, level);
        TFSelectForm d;
        d.ListBox1->setCurrentRow(row);
        QCOMPARE(d.Label1->text(), name);
        QCOMPARE(d.Label2->text(), author);
        QCOMPARE(d.Label3->text(), size);
        QCOMPARE(d.Label4->text(), level);
        // Beside the stored level, the grade its solving needs.
        QVERIFY2(QRegularExpression(QStringLiteral("^Решение: [1-5] из 5$"))
                     .match(d.LabelGrade->text())
                     .hasMatch(),
                 qPrintable(d.LabelGrade->text()));
    }

    void emptyLevelSaysSo() {
        TFSelectForm d;
        // Starts from a previewed puzzle, "Дом", so that the empty tab has something to clear from
        // the header and the preview.
        d.ListBox1->setCurrentRow(1);
        QVERIFY(d.LabelEmpty->isHidden());
        // Runs inside exec() because isVisible() on the message holds only while the dialog itself
        // is on screen.
        const int result = execWith(d, [](TFSelectForm &f) {
            f.TabControl1->setCurrentIndex(4);
            QCOMPARE(f.ListBox1->count(), 0);
            QVERIFY(!f.Button1->isEnabled());
            QVERIFY(f.CrossPole1->isHidden());
            QVERIFY(f.LabelEmpty->isVisible());
            // Enter normally accepts the selected puzzle. With an empty list it must do nothing,
            // which the -7 below confirms.
            QTest::keyClick(f.ListBox1, Qt::Key_Return); // nothing to choose
        });
        QCOMPARE(result, -7);
        QCOMPARE(d.LabelEmpty->text(),
                 QStringLiteral("В наборе нет кроссвордов четвертого уровня сложности."));
        // The header shows no puzzle while none is previewed.
        for (QLabel *l : {d.Label1, d.Label2, d.Label3, d.Label4})
            QCOMPARE(l->text(), QString());
        QCOMPARE(d.FPreviewIndex, -1);
        // Back on a level with puzzles, its first one is previewed afresh.
        d.TabControl1->setCurrentIndex(3);
        QVERIFY(d.Button1->isEnabled());
        QVERIFY(!d.CrossPole1->isHidden());
        QVERIFY(d.LabelEmpty->isHidden());
        QCOMPARE(d.Label1->text(), QStringLiteral("Дом"));
        QCOMPARE(d.FPreviewIndex, 1);
    }

    void emptyCollection_data() {
        // The collection in memory is empty in every row; only the file on disk differs, and it
        // decides which of the three messages appears.
        QTest::addColumn<QByteArray>("bytes"); // the collection file; "-" for none
        QTest::addColumn<QString>("says");
        QTest::newRow("no file") << QByteArray("-") << "Файл кроссвордов не найден:";
        QTest::newRow("empty file")
            << QByteArray() << "В файле кроссвордов нет ни одного кроссворда:";
        QTest::newRow("nothing readable")
            << QByteArray(300, 'x')
            << "В файле кроссвордов не удалось прочитать ни одного кроссворда:";
    }
    void emptyCollection() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        QTemporaryDir dir;
        CrossFile = dir.filePath(QStringLiteral("набор.mzc"));
        // The file is closed at the end of this block, before the dialog is created.
        if (bytes != "-") {
            QFile f(CrossFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        Crosses.clear();
        CrossCount = 0;
        TFSelectForm d;
        QCOMPARE(d.ListBox1->count(), 0);
        QCOMPARE(d.FPreviewIndex, -1);
        QVERIFY(!d.Button1->isEnabled());
        QVERIFY(d.CrossPole1->isHidden());
        QVERIFY(!d.LabelEmpty->isHidden());
        // The message gives the cause on one line and the full path on the next, with the
        // platform's own separators.
        QCOMPARE(d.LabelEmpty->text(),
                 says + QLatin1Char('\n') + QDir::toNativeSeparators(CrossFile));
        // Every level tab says the same: the collection is the cause.
        d.TabControl1->setCurrentIndex(2);
        QVERIFY(d.LabelEmpty->text().startsWith(says));
        QCOMPARE(execWith(d, [](TFSelectForm &f) { QTest::keyClick(f.ListBox1, Qt::Key_Return); }),
                 -7);
        // CrossFile is a global that init() does not reset, and the directory it points into is
        // removed at the end of this test.
        CrossFile.clear();
    }

    void longNameKeepsItsSize() {
        Crosses.clear();
        // This name has 21 letters and the record keeps 20, so the list and the tooltip end in
        // "кот". The direct calls to FitListRow() below take the uncut text.
        Crosses.push_back(makeRecord("Кошачья мордочка кота", 2, 45, 45, 1));
        SetRecordText(Crosses[0].Author, QStringLiteral("Петров"));
        Crosses.push_back(makeRecord("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", 4, 100, 100, 1));
        Crosses.push_back(makeRecord("Кот", 1, 5, 5, 1));
        // The angle brackets and the ampersand would be taken as markup if they got into the
        // tooltip unescaped.
        SetRecordText(Crosses[2].Author, QStringLiteral("<Иванов> & Ко"));
        CrossCount = 3;
        TFSelectForm d;
        d.show();
        // The row's width is meaningful only once the window has been laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(rows(d.ListBox1), (QStringList{"Кошачья мордочка кот (45x45)",
                                                "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ (100x100)", "Кот (5x5)"}));
        // The name gives way, the size stays whole, the row fits the list's row.
        const QFontMetrics fm(d.ListBox1->font());
        const int width = d.ListBox1->visualItemRect(d.ListBox1->item(0)).width();
        // FitListRow() shortens the name alone, puts an ellipsis after it and appends the size
        // unchanged; a text that already fits comes back as it is.
        const QString cut =
            FitListRow(fm, width, QStringLiteral("Кошачья мордочка кота"), " (45x45)");
        QVERIFY2(cut.endsWith(QStringLiteral("\u2026 (45x45)")), qPrintable(cut));
        QVERIFY(fm.horizontalAdvance(cut) <= width);
        QVERIFY(cut.startsWith(QStringLiteral("Кош")));
        QCOMPARE(FitListRow(fm, width, QStringLiteral("Кот"), " (5x5)"),
                 QStringLiteral("Кот (5x5)"));
        // Even with no room for a letter of the name, the size is there.
        QVERIFY(FitListRow(fm, 10, QStringLiteral("Кошка"), " (100x100)").endsWith(" (100x100)"));
        // The list draws its rows through that fitting: the long row looks exactly like a
        // plain row holding the fitted text (the style's text margin taken off either side).
        const QModelIndex longRow = d.ListBox1->model()->index(1, 0);
        // Repeats how Qt's common style works out the margin beside an item's text. The delegate's
        // fitting has to leave the same room, or the two pictures below differ.
        const int margin =
            d.ListBox1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d.ListBox1) + 1;
        QListWidget plain;
        plain.setFont(d.ListBox1->font());
        // The name is taken from Qt::UserRole, where each row keeps it without the size. The
        // fitted width is the row's less a margin on both sides and two more pixels.
        plain.addItem(FitListRow(fm, width - 2 * margin - 2, longRow.data(Qt::UserRole).toString(),
                                 QStringLiteral(" (100x100)")));
        // One option object serves both paintings, so font, palette, state and rectangle are the
        // same and a difference can only come from the text or the delegate.
        QStyleOptionViewItem opt;
        opt.initFrom(d.ListBox1->viewport());
        opt.widget = d.ListBox1;
        opt.font = d.ListBox1->font();
        opt.fontMetrics = fm;
        // The rectangle is moved to the origin, because each image is just as large as the row.
        opt.rect = QRect(QPoint(0, 0), d.ListBox1->visualRect(longRow).size());
        QImage drawn(opt.rect.size(), QImage::Format_RGB32);
        QImage fitted(opt.rect.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        fitted.fill(Qt::white);
        {
            // Both painters end with this block, so the images are finished before they are
            // compared.
            QPainter p(&drawn);
            d.ListBox1->itemDelegate()->paint(&p, opt, longRow);
            QPainter q(&fitted);
            QStyledItemDelegate().paint(&q, opt, plain.model()->index(0, 0));
        }
        QCOMPARE(drawn, fitted);
        // The whole name, author, size and level on the tooltip, markup shown as written.
        QTextDocument tip;
        // The tooltip is rich text; passing it through a document gives what the user would read,
        // with entities decoded and tags gone.
        tip.setHtml(d.ListBox1->item(0)->toolTip());
        QCOMPARE(tip.toPlainText(), QStringLiteral("Кошачья мордочка кот\nАвтор: Петров\n"
                                                   "Размер: 45x45\nВторой уровень сложности"));
        tip.setHtml(d.ListBox1->item(2)->toolTip());
        // Had the name in brackets been treated as a tag, it would be missing from the plain text.
        QVERIFY(tip.toPlainText().contains(QStringLiteral("Автор: <Иванов> & Ко")));
    }

    // A solved puzzle's tick takes its room from the name: the style never has to cut the row,
    // so the row drawn as the list draws it is the same whether the style may cut it or not.
    void tickKeepsTheSize() {
        DialogFixture fx;
        // The name is exactly 20 letters, so the record keeps it whole and it matches the name in
        // the leaders line written below.
        Crosses.push_back(makeRecord("Навесной замок сарая", 2, 16, 16, 1));
        CrossCount = int32_t(Crosses.size());
        fx.write(QStringLiteral("lider.dat"),
                 DialogFixture::cp1251(QStringLiteral("Навесной замок сарая") + QChar(8) +
                                       QStringLiteral("Ира") + QChar(8) +
                                       QStringLiteral("00:03:07\r\n")));
        TFSelectForm d;
        // The smallest size makes the list narrow enough for the name to be cut; the check before
        // the final comparison confirms it.
        d.resize(d.minimumSizeHint());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int last = int(Crosses.size()) - 1;
        QCOMPARE(d.Mark(last), uint8_t(TFSelectForm::MarkSolved));
        QListWidgetItem *item = nullptr;
        // Looks the row up by the name kept in Qt::UserRole, since its row number is not the same
        // as its collection index.
        for (int row = 0; row < d.ListBox1->count(); ++row)
            if (d.ListBox1->item(row)->data(Qt::UserRole).toString().startsWith("Навесной"))
                item = d.ListBox1->item(row);
        QVERIFY(item && !item->icon().isNull());
        const QModelIndex index = d.ListBox1->indexFromItem(item);
        // Paints the row through the list's own delegate with the given elide mode. The icon size
        // is passed explicitly, as the room for the tick depends on it.
        auto drawn = [&](Qt::TextElideMode mode) {
            QStyleOptionViewItem opt;
            opt.initFrom(d.ListBox1->viewport());
            opt.widget = d.ListBox1;
            opt.font = d.ListBox1->font();
            opt.fontMetrics = QFontMetrics(opt.font);
            opt.decorationSize = d.ListBox1->iconSize();
            opt.textElideMode = mode;
            opt.rect = QRect(QPoint(0, 0), d.ListBox1->visualRect(index).size());
            QImage image(opt.rect.size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            d.ListBox1->itemDelegate()->paint(&p, opt, index);
            return image;
        };
        // The row is narrow enough that the name must give way.
        const QFontMetrics fm(d.ListBox1->font());
        // Without this the last comparison would prove nothing: a row that fits looks the same in
        // both modes.
        QVERIFY(fm.horizontalAdvance(item->text()) >
                d.ListBox1->visualRect(index).width() - d.ListBox1->iconSize().width());
        QCOMPARE(drawn(Qt::ElideRight), drawn(Qt::ElideNone));
    }

    void cornerTextReads_data() {
        // Colours are written with blue in the high byte and red in the low one, so 0x800000 is
        // navy, 0x00FFFF yellow and 0x000080 dark red.
        QTest::addColumn<unsigned>("back");  // ColorBack of the preview
        QTest::addColumn<unsigned>("level"); // ColorLevel before it is shown
        QTest::addColumn<unsigned>("shown");
        // This background is a system colour, not a plain triple, so it has to be resolved to a
        // real colour before its contrast with the text can be judged.
        QTest::newRow("white on the button face turns black")
            << unsigned(clSystemButtonFace) << 0xFFFFFFu << 0x000000u;
        QTest::newRow("white on navy stays") << 0x800000u << 0xFFFFFFu << 0xFFFFFFu;
        QTest::newRow("black on navy turns white") << 0x800000u << 0x000000u << 0xFFFFFFu;
        QTest::newRow("dark red on yellow stays") << 0x00FFFFu << 0x000080u << 0x000080u;
    }
    void cornerTextReads() {
        QFETCH(unsigned, back);
        QFETCH(unsigned, level);
        QFETCH(unsigned, shown);
        TFSelectForm d;
        // Both colours are set before show(), and the value read afterwards is the one the dialog
        // settled on: a readable colour is kept, an unreadable one becomes black or white.
        d.CrossPole1->SetColorBack(back);
        d.CrossPole1->SetColorLevel(level);
        d.show();
        QCOMPARE(unsigned(d.CrossPole1->ColorLevel()), shown);
    }

    void countBeyondCollectionIsNotRead() {
        // The count now says 12 while the vector holds 7 records. The list must stop at the
        // vector's end and still show 6 rows, the record with level 7 being left out.
        CrossCount = int32_t(Crosses.size()) + 5;
        TFSelectForm d;
        QCOMPARE(d.ListBox1->count(), 6);
    }

    void results_data() {
        using Act = std::function<void(TFSelectForm &)>;
        QTest::addColumn<Act>("act");
        QTest::addColumn<int>("result");
        // The collection index expected in FPreviewIndex afterwards; 0 is the puzzle previewed on
        // opening.
        QTest::addColumn<int>("index");
        QTest::newRow("OK button")
            << Act([](TFSelectForm &f) { QTest::mouseClick(f.Button1, Qt::LeftButton); }) << 1 << 0;
        QTest::newRow("Enter in the list") << Act([](TFSelectForm &f) {
            f.ListBox1->setCurrentRow(2);
            QTest::keyClick(f.ListBox1, Qt::Key_Return);
        }) << 1 << 2;
        // Enter accepts the puzzle even while the cancel button has the focus; cancelling takes a
        // click, Escape or the close box.
        QTest::newRow("Enter on the cancel button") << Act([](TFSelectForm &f) {
            f.Button2->setFocus();
            QTest::keyClick(f.Button2, Qt::Key_Enter);
        }) << 1 << 0;
        QTest::newRow("double-click on a row") << Act([](TFSelectForm &f) {
            // Taken inside the running dialog, where the rows already have their final places.
            const QRect r = f.ListBox1->visualItemRect(f.ListBox1->item(3));
            // What a real double-click delivers: press, release, double-click, release.
            QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(f.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseRelease(f.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        }) << 1 << 3;
        // A double-click on the empty area is not ignored: it accepts the row already selected,
        // here row 2.
        QTest::newRow("double-click below the rows") << Act([](TFSelectForm &f) {
            f.ListBox1->setCurrentRow(2);
            const QPoint below(20, f.ListBox1->viewport()->height() - 3);
            // Makes sure the point really lies below the last row; otherwise the clicks would
            // choose a puzzle.
            QVERIFY(!f.ListBox1->itemAt(below));
            QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {}, below);
            QTest::mouseDClick(f.ListBox1->viewport(), Qt::LeftButton, {}, below);
        }) << 1 << 2;
        QTest::newRow("click below the rows, then Enter") << Act([](TFSelectForm &f) {
            f.ListBox1->setCurrentRow(1);
            QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {},
                              QPoint(20, f.ListBox1->viewport()->height() - 3));
            // A click on empty space would normally clear a list's selection; here one row has to
            // stay selected for Enter to act on.
            QVERIFY(!f.ListBox1->selectedItems().isEmpty());
            QTest::keyClick(f.ListBox1, Qt::Key_Return);
        }) << 1 << 1;
        // Ctrl-click usually toggles a row off. The selection has to survive it, so that there is
        // always a puzzle to accept.
        QTest::newRow("Ctrl-click on the selected row, then Enter") << Act([](TFSelectForm &f) {
            const QRect r = f.ListBox1->visualItemRect(f.ListBox1->item(0));
            QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              r.center());
            QCOMPARE(f.ListBox1->selectedItems().size(), 1);
            QTest::keyClick(f.ListBox1, Qt::Key_Return);
        }) << 1 << 0;
        QTest::newRow("cancel button")
            << Act([](TFSelectForm &f) { QTest::mouseClick(f.Button2, Qt::LeftButton); }) << 2 << 0;
        QTest::newRow("Escape is Отмена")
            << Act([](TFSelectForm &f) { QTest::keyClick(f.ListBox1, Qt::Key_Escape); }) << 2 << 0;
        QTest::newRow("close box") << Act([](TFSelectForm &f) { f.close(); }) << 2 << 0;
    }
    void results() {
        QFETCH(std::function<void(TFSelectForm &)>, act);
        QFETCH(int, result);
        QFETCH(int, index);
        TFSelectForm d;
        QCOMPARE(execWith(d, act), result);
        // The index still names a puzzle after a cancel, so a caller has to look at exec()'s
        // result before using it.
        QCOMPARE(d.FPreviewIndex, index);
    }

    // The search narrows the list by name as it is typed, within the level tab; the puzzle
    // previewed stays selected while it is listed.
    void searchByName_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        // Case is ignored for Cyrillic as well: "КО" finds "Кошка".
        QTest::newRow("any case") << 0 << "КО" << QStringList{"Кошка (15x20)"};
        QTest::newRow("two") << 0 << "е" << QStringList{"Лес (5x5)", "Река (100x100)"};
        // "Кошка" also contains "о" but has level 1, so the tab leaves it out: both filters apply
        // together.
        QTest::newRow("within the tab") << 3 << "о" << QStringList{"Дом (10x10)", "Пусто (3x3)"};
        QTest::newRow("latin") << 0 << "klm" << QStringList{"ABCDEFGHIJKLMNOPQRST (12x8)"};
        QTest::newRow("none") << 0 << "щ" << QStringList{};
    }
    void searchByName() {
        QFETCH(int, tab);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        DialogFixture fx;
        TFSelectForm d;
        d.TabControl1->setCurrentIndex(tab);
        for (QChar c : typed) // as typed: the list follows each character
            d.EditSearch->insert(QString(c));
        // The fetched column hides the helper of the same name, hence the global scope in the
        // call.
        QCOMPARE(::rows(d.ListBox1), rows);
        QCOMPARE(d.Button1->isEnabled(), !rows.isEmpty());
        QCOMPARE(d.LabelEmpty->isHidden(), !rows.isEmpty());
        if (rows.isEmpty()) {
            // A search without matches has its own message, quoting what was typed, in place of
            // the one for an empty level.
            QCOMPARE(d.LabelEmpty->text(),
                     QStringLiteral("Нет кроссвордов, в названии которых есть \"%1\".").arg(typed));
            QCOMPARE(
                execWith(d, [](TFSelectForm &f) { QTest::keyClick(f.ListBox1, Qt::Key_Return); }),
                -7);
        }
        d.EditSearch->clear();
        // The data uses tabs 0 and 3 only, which hold 6 and 3 puzzles; a row with another tab
        // needs its count here.
        QCOMPARE(d.ListBox1->count(), tab == 0 ? 6 : 3);
    }
    void searchKeepsTheSelection() {
        DialogFixture fx;
        TFSelectForm d;
        d.ListBox1->setCurrentRow(5); // Река
        QCOMPARE(d.FPreviewIndex, 6);
        d.EditSearch->insert(QStringLiteral("е"));
        // Only "Лес" and "Река" contain the letter, so "Река" moves from row 5 to row 1 while its
        // collection index stays 6.
        QCOMPARE(d.ListBox1->currentRow(), 1);
        QCOMPARE(d.FPreviewIndex, 6);
        QCOMPARE(execWith(d, [](TFSelectForm &f) { QTest::keyClick(f.ListBox1, Qt::Key_Return); }),
                 1);
        QCOMPARE(d.FPreviewIndex, 6);
    }

    // Orders keep collection order among equals; the choice is still a collection index.
    void sorting_data() {
        QTest::addColumn<int>("order");
        QTest::addColumn<std::vector<int32_t>>("indexes");
        QTest::newRow("collection")
            << int(TFSelectForm::SortCollection) << std::vector<int32_t>{0, 1, 2, 3, 5, 6};
        // The Latin name comes first, then Дом, Кошка, Лес, Пусто, Река.
        QTest::newRow("name") << int(TFSelectForm::SortName)
                              << std::vector<int32_t>{3, 1, 0, 2, 5, 6};
        // The cell counts run 9, 25, 96, 100, 300, 10000. Width alone would put the 10x10 puzzle
        // before the 12x8 one.
        QTest::newRow("size") << int(TFSelectForm::SortSize)
                              << std::vector<int32_t>{5, 2, 3, 1, 0, 6};
        // Levels run 1, 1, 2, 3, 3, 3, and inside a level the collection order remains: 0 before
        // 6, and 1, 2, 5.
        QTest::newRow("level") << int(TFSelectForm::SortLevel)
                               << std::vector<int32_t>{0, 6, 3, 1, 2, 5};
    }
    void sorting() {
        QFETCH(int, order);
        QFETCH(std::vector<int32_t>, indexes);
        DialogFixture fx;
        TFSelectForm d;
        d.BoxSort->setCurrentIndex(order);
        QCOMPARE(d.RowIndexes(), indexes);
        QCOMPARE(d.FPreviewIndex, 0); // the puzzle previewed stays selected
        // The row has to follow the puzzle: in name order record 0 stands in row 2, and that row
        // must be the current one.
        QCOMPARE(d.RowIndexes()[size_t(d.ListBox1->currentRow())], 0);
        d.ListBox1->setCurrentRow(1);
        QCOMPARE(d.FPreviewIndex, indexes[1]);
        // A level tab keeps the order.
        d.TabControl1->setCurrentIndex(3);
        // The expected list is the full order with the other levels taken out; for the size order
        // that gives 5, 2, 1.
        std::vector<int32_t> level3;
        for (int32_t i : indexes)
            if (Crosses[size_t(i)].Level == 3)
                level3.push_back(i);
        QCOMPARE(d.RowIndexes(), level3);
    }

    // Solved puzzles (by name in the leaders list) and those with a saved game (the quick save
    // or a game saved where the game saves, the same record) are marked; the header shows the
    // best time of the puzzle previewed.
    void marksAndBestTime() {
        DialogFixture fx;
        // Builds one leaders line: puzzle, player and time with the character 8 between them.
        auto line = [](const char *cross, const char *player, const char *time) {
            return QString::fromUtf8(cross) + QChar(8) + QString::fromUtf8(player) + QChar(8) +
                   QString::fromUtf8(time) + QStringLiteral("\r\n");
        };
        // The best time of "Дом" stands in the middle, between a slower first result and a much
        // slower last one, so taking the first or the last would fail.
        fx.write(
            QStringLiteral("lider.dat"),
            DialogFixture::cp1251(line("Дом", "Вася", "0:05:00") + line("Дом", "Ира", "00:03:07") +
                                  line("Лес", "Ира", "когда-то") + line("Дом", "Вася", "1:00:00")));
        // The record starts zeroed and gets just the puzzle and a time. WriteGameRecord() returns
        // the reason for a failure, so an empty string means the file was written.
        auto saved = [&](const QString &file, const TCrossRecord &r) {
            TGameRecord g{};
            g.Cross = r;
            g.Seconds = 5;
            QCOMPARE(WriteGameRecord(g, fx.path(file)), QString());
        };
        saved(QStringLiteral("quick.mzs"), Crosses[0]); // Кошка
        saved(QStringLiteral("дом.mzs"), Crosses[1]);   // Дом
        TCrossRecord otherRiver = Crosses[6];           // the name of Река, another picture
        // One changed cell makes it a different puzzle with the same name, so this saved game must
        // not mark "Река"; Mark(6) stays 0 below.
        otherRiver.Picture[5][5] ^= 1;
        saved(QStringLiteral("река.mzs"), otherRiver);
        // A damaged saved game must neither mark anything nor keep the others from being found.
        fx.write(QStringLiteral("broken.mzs"), QByteArray(25300, '\xff'));

        TFSelectForm d;
        QCOMPARE(d.Mark(0), uint8_t(TFSelectForm::MarkSaved));
        // The marks are bit flags, so a puzzle can be both solved and saved.
        QCOMPARE(d.Mark(1), uint8_t(TFSelectForm::MarkSolved | TFSelectForm::MarkSaved));
        QCOMPARE(d.Mark(2), uint8_t(TFSelectForm::MarkSolved));
        QCOMPARE(d.Mark(3), uint8_t(0));
        QCOMPARE(d.Mark(6), uint8_t(0));
        // Every row has the mark's room, so the names stay aligned; the tooltip says it.
        for (int row = 0; row < d.ListBox1->count(); ++row)
            QVERIFY(!d.ListBox1->item(row)->icon().isNull());
        QVERIFY(d.ListBox1->item(1)->toolTip().contains(QStringLiteral("Решен")));
        QVERIFY(d.ListBox1->item(1)->toolTip().contains(QStringLiteral("Есть сохраненная игра")));
        QVERIFY(!d.ListBox1->item(3)->toolTip().contains(QStringLiteral("Решен")));

        QCOMPARE(d.LabelBest->text(), QString()); // Кошка: not solved
        d.ListBox1->setCurrentRow(1);
        QCOMPARE(d.LabelBest->text(), QStringLiteral("Лучшее время: 00:03:07"));
        // Any line with its name marks a puzzle as solved, but a time that cannot be read is not
        // offered as the best one.
        d.ListBox1->setCurrentRow(2); // Лес: solved, but its time is no time
        QCOMPARE(d.LabelBest->text(), QString());
    }

    // "Случайный..." opens the random puzzle dialog; a puzzle made there closes the selection
    // with RandomChosen and the puzzle, a cancelled one leaves the selection open.
    void randomButton() {
        DialogFixture fx;
        TFSelectForm d;
        QCOMPARE(execWith(d,
                          [](TFSelectForm &f) {
                              // click() on the button does not return until the random dialog
                              // closes, so the step inside that dialog is queued beforehand and
                              // runs in its nested loop.
                              QTimer::singleShot(0, &f, [] {
                                  auto *r = qobject_cast<TFRandomCross *>(
                                      QApplication::activeModalWidget());
                                  QVERIFY(r);
                                  r->ButtonCancel->click();
                              });
                              f.ButtonRandom->click();
                          }),
                 -7);
        // The same dialog is run a second time, which also shows that a cancelled random dialog
        // leaves it usable.
        QCOMPARE(execWith(d,
                          [](TFSelectForm &f) {
                              QTimer::singleShot(0, &f, [] {
                                  auto *r = qobject_cast<TFRandomCross *>(
                                      QApplication::activeModalWidget());
                                  QVERIFY(r);
                                  // Starts from the options the dialog already has, so that
                                  // whatever is not set here keeps its default.
                                  TGenerateOptions o = r->Options();
                                  o.Width = 6;
                                  o.Height = 7;
                                  o.Colors = 1;
                                  o.Grade = 1;
                                  o.Seed = 55;
                                  r->SetOptions(o);
                                  // Nothing closes the random dialog here: it closes by itself
                                  // when the puzzle is ready, and the selection then ends with
                                  // RandomChosen.
                                  r->ButtonMake->click();
                              });
                              f.ButtonRandom->click();
                          }),
                 TFSelectForm::RandomChosen);
        // The name is made of the motif, the size and the number. With the number fixed at 55 the
        // motif is repeatable, so a change in how the generator picks it changes this text.
        QCOMPARE(RecordText(d.FRandomRecord.Name), QStringLiteral("Колокол 6x7 #55"));
        QCOMPARE(d.FRandomRecord.Width, uint8_t(6));
    }

    void previewNotReloadedForSameIndex() {
        TFSelectForm d;
        QCOMPARE(d.Label1->text(), QStringLiteral("Кошка"));
        // Changes the record behind the dialog's back. The label keeps the old name as long as the
        // index stays 0, which shows that the preview is not loaded again.
        SetRecordText(Crosses[0].Name, QStringLiteral("Кот"));
        d.TabControl1->setCurrentIndex(1); // its first row is the same record
        QCOMPARE(d.FPreviewIndex, 0);
        QCOMPARE(d.Label1->text(), QStringLiteral("Кошка"));
        d.TabControl1->setCurrentIndex(3);
        QCOMPARE(d.Label1->text(), QStringLiteral("Дом"));
        // Moving through record 1 changed the index, so returning to 0 reads the record again, and
        // both the label and the preview show the new name.
        d.TabControl1->setCurrentIndex(0); // another index in between: loaded afresh
        QCOMPARE(d.Label1->text(), QStringLiteral("Кот"));
        QCOMPARE(RecordText(d.CrossPole1->Model().Name()), QStringLiteral("Кот"));
    }
};

// Creates the application object and runs the slots in the order they are declared.
QTEST_MAIN(TestSelectForm)
#include "test_selectform.moc"
