// SPDX-License-Identifier: GPL-3.0-or-later
// The board as screen readers see it: its accessible table, cells and headers, and the events
// keyboard play sends.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTest>

#include "BoardFixture.h"
#include "CrossPoleAccessible.h"

namespace {

struct Seen {
    QAccessible::Event type;
    QString name;        // of the object the event is about
    QString description; // likewise
};

} // namespace

class TestBoardAccess : public QObject {
    Q_OBJECT
    std::unique_ptr<QScrollArea> area;
    QList<Seen> events;

    QAccessibleInterface *Table(TCrossPole *p) {
        QAccessibleInterface *t = QAccessible::queryAccessibleInterface(p);
        return t;
    }
    QStringList Types(QAccessible::Event type) const {
        QStringList out;
        for (const Seen &s : events)
            if (s.type == type)
                out << (type == QAccessible::DescriptionChanged ? s.description : s.name);
        return out;
    }

  private slots:
    void init() {
        events.clear();
        AccessibleEventTap = [this](QAccessibleEvent *e) {
            QAccessibleInterface *i = e->accessibleInterface();
            events.push_back({e->type(), i ? i->text(QAccessible::Name) : QString(),
                              i ? i->text(QAccessible::Description) : QString()});
        };
    }
    void cleanup() {
        AccessibleEventTap = nullptr;
        area.reset();
    }

    void tableCellsAndHeaders() {
        TCrossPole *p = ShowBoard(area, MakeRecord({"11.", ".1."}));
        QVERIFY(p);
        p->Session().Mark(2, 1, CodeCross);
        p->Session().Mark(3, 2, CodeQuestion);
        p->Session().Mark(1, 1, 1);
        QAccessibleInterface *t = Table(p);
        QVERIFY(t);
        QCOMPARE(t->role(), QAccessible::Table);
        QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Поле кроссворда"));
        QAccessibleTableInterface *ti = t->tableInterface();
        QVERIFY(ti);
        QCOMPARE(ti->rowCount(), 2);
        QCOMPARE(ti->columnCount(), 3);
        QCOMPARE(ti->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Строка 1, столбец 1: закрашена"));
        QCOMPARE(ti->cellAt(0, 1)->text(QAccessible::Name),
                 QStringLiteral("Строка 1, столбец 2: крестик"));
        QCOMPARE(ti->cellAt(1, 2)->text(QAccessible::Name),
                 QStringLiteral("Строка 2, столбец 3: вопрос"));
        QCOMPARE(ti->cellAt(1, 0)->text(QAccessible::Name),
                 QStringLiteral("Строка 2, столбец 1: пусто"));
        QVERIFY(!ti->cellAt(2, 0));
        QVERIFY(!ti->cellAt(0, 3));

        // Row 1's clue 2 is struck out by the player; column 3 has no clues.
        p->Session().StrikeDigit(1, p->Model().LeftDigitCols(), p->Model().TopDigitRows() + 1);
        QCOMPARE(ti->rowDescription(0), QStringLiteral("Строка 1: 2, выполнено 1 из 1"));
        QCOMPARE(ti->rowDescription(1), QStringLiteral("Строка 2: 1, выполнено 0 из 1"));
        QCOMPARE(ti->columnDescription(1), QStringLiteral("Столбец 2: 2, выполнено 0 из 1"));
        QCOMPARE(ti->columnDescription(2), QStringLiteral("Столбец 3: нет чисел"));
        // Settled by the marks counts too, with the board's clue marks off: column 2's run
        // of 2 is marked whole.
        QVERIFY(!p->PlayOptions().AutoClues);
        p->Session().Mark(2, 1, 1);
        p->Session().Mark(2, 2, 1);
        QCOMPARE(ti->columnDescription(1), QStringLiteral("Столбец 2: 2, выполнено 1 из 1"));
        p->Session().Mark(2, 1, CodeCross);
        p->Session().Mark(2, 2, 0);

        // A cell knows its place and its headers; every child is found again by its index.
        QAccessibleInterface *cell = ti->cellAt(1, 1);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QAccessibleTableCellInterface *ci = cell->tableCellInterface();
        QVERIFY(ci);
        QCOMPARE(ci->rowIndex(), 1);
        QCOMPARE(ci->columnIndex(), 1);
        QCOMPARE(ci->table(), t);
        QCOMPARE(ci->rowHeaderCells().value(0)->role(), QAccessible::RowHeader);
        QCOMPARE(ci->rowHeaderCells().value(0)->text(QAccessible::Name), ti->rowDescription(1));
        QCOMPARE(ci->columnHeaderCells().value(0)->text(QAccessible::Name),
                 ti->columnDescription(1));
        QCOMPARE(cell->parent(), t);
        QCOMPARE(t->childCount(), 3 * 2 + 2 + 3);
        for (int i = 0; i < t->childCount(); ++i)
            QCOMPARE(t->indexOfChild(t->child(i)), i);
        QCOMPARE(t->child(6)->role(), QAccessible::RowHeader);
        QCOMPARE(t->child(8)->role(), QAccessible::ColumnHeader);
        // A cell's rectangle is where it is drawn, and the point finds it again.
        const QRect r = cell->rect();
        QCOMPARE(r.size(), p->CellRect(2, 2).size());
        QCOMPARE(t->childAt(r.center().x(), r.center().y()), cell);
    }

    void colouredNames() {
        TCrossPole *p = ShowBoard(area, MakeRecord({"24", "4."}));
        QVERIFY(p);
        p->Session().Mark(1, 1, 4);
        QAccessibleTableInterface *ti = Table(p)->tableInterface();
        QCOMPARE(ti->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Строка 1, столбец 1: цвет 4"));
        QCOMPARE(ti->rowDescription(0),
                 QStringLiteral("Строка 1: 1 цвета 2 1 цвета 4, выполнено 0 из 2"));
        QCOMPARE(ColourItemName(1), QStringLiteral("Цвет 1, чёрный"));
        QCOMPARE(ColourItemName(2), QStringLiteral("Цвет 2, красный"));
        // Every palette colour has its own name.
        QSet<QString> names;
        for (int n = 1; n <= 17; ++n)
            names.insert(ColourName(n));
        QCOMPARE(names.size(), 17);
        QVERIFY(!names.contains(QString()));
        QCOMPARE(ColourName(18), QString());
    }

    // The cursor is the focused cell; marks and finished lines are told as they happen.
    void keyboardPlayIsTold() {
        TCrossPole *p = ShowBoard(area, MakeRecord({"11.", ".1."}));
        QVERIFY(p);
        BoardLog log;
        log.Install();
        p->setFocus();
        QTRY_VERIFY(p->hasFocus());
        QAccessibleInterface *t = Table(p);
        QTest::keyClick(p, Qt::Key_Right); // shows the cursor at (1, 1)
        QCOMPARE(Types(QAccessible::Focus), QStringList{"Строка 1, столбец 1: пусто"});
        QCOMPARE(t->focusChild()->text(QAccessible::Name),
                 QStringLiteral("Строка 1, столбец 1: пусто"));
        QVERIFY(t->focusChild()->state().focused);
        events.clear();
        QTest::keyClick(p, Qt::Key_Space);
        QCOMPARE(Types(QAccessible::NameChanged), QStringList{"Строка 1, столбец 1: закрашена"});
        QCOMPARE(Types(QAccessible::DescriptionChanged), QStringList{"Столбец 1 решен"});
        QTest::keyClick(p, Qt::Key_Right);
        QCOMPARE(Types(QAccessible::Focus).last(), QStringLiteral("Строка 1, столбец 2: пусто"));
        events.clear();
        // Row 1 gets its run of 2; column 2 needs its second cell still.
        QTest::keyClick(p, Qt::Key_Space);
        QCOMPARE(Types(QAccessible::NameChanged), QStringList{"Строка 1, столбец 2: закрашена"});
        QCOMPARE(Types(QAccessible::DescriptionChanged), QStringList{"Строка 1 решена"});
        // A cross beside the run leaves the row solved: nothing more is announced.
        QTest::keyClick(p, Qt::Key_Right);
        events.clear();
        QTest::keyClick(p, Qt::Key_X);
        QCOMPARE(Types(QAccessible::NameChanged), QStringList{"Строка 1, столбец 3: крестик"});
        QVERIFY(Types(QAccessible::DescriptionChanged).isEmpty());
        // The last cell solves row 2, column 2 and the puzzle.
        QTest::keyClick(p, Qt::Key_Left);
        QTest::keyClick(p, Qt::Key_Down);
        events.clear();
        QTest::keyClick(p, Qt::Key_Space);
        QCOMPARE(Types(QAccessible::DescriptionChanged),
                 (QStringList{"Строка 2 решена. Столбец 2 решен", "Кроссворд решён"}));
        QVERIFY(log.log.contains("solved"));
        BoardLog::Remove();
        // Undo tells the cell it took back; nothing is announced.
        events.clear();
        p->Session().Undo();
        QCOMPARE(Types(QAccessible::NameChanged), QStringList{"Строка 2, столбец 2: пусто"});
        QVERIFY(Types(QAccessible::DescriptionChanged).isEmpty());
    }

    void hintAndNewPuzzle() {
        TCrossPole *p = ShowBoard(area, MakeRecord({"1.", ".."}));
        QVERIFY(p);
        p->Session().Hint();
        // The hint's cell is told once, then what the hint did.
        QCOMPARE(Types(QAccessible::NameChanged), QStringList{"Строка 1, столбец 1: закрашена"});
        const QStringList told = Types(QAccessible::DescriptionChanged);
        QCOMPARE(told, (QStringList{"Подсказка: Строка 1, столбец 1: закрашена. Строка 1 решена. "
                                    "Столбец 1 решен",
                                    "Кроссворд решён"}));
        // The cursor is hidden: the board itself carries what was said.
        QCOMPARE(Table(p)->text(QAccessible::Description), told.last());
        events.clear();
        p->LoadCross(FilledRecord(4, 5));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].type, QAccessible::TableModelChanged);
        QAccessibleTableInterface *ti = Table(p)->tableInterface();
        QCOMPARE(ti->rowCount(), 5);
        QCOMPARE(ti->columnCount(), 4);
        QCOMPARE(ti->cellAt(4, 3)->text(QAccessible::Name),
                 QStringLiteral("Строка 5, столбец 4: пусто"));
    }
};

QTEST_MAIN(TestBoardAccess)
#include "test_board_access.moc"
