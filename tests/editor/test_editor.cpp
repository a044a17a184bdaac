// SPDX-License-Identifier: GPL-3.0-or-later
// The crossword editor: its checks, saving (foreign records kept byte for byte, broken records
// refused), undo, resizing, flood fill, the board's mouse, the unsaved-changes question and the
// picture dialog, and the board's keyboard.

#include <cstring>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AllFun.h"
#include "CrossEditor.h"
#include "CrossModel.h"
#include "EditBoard.h"
#include "EditorDoc.h"
#include "FileFormats.h"
#include "ImageDialog.h"
#include "RecordFixture.h"

namespace {

QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &b) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(b), b.size());
}

// The picture of a record as rows of '.', '#', '2'... (the fixture's characters).
QStringList rowsOf(const TCrossRecord &r) {
    QStringList rows;
    for (int y = 0; y < r.Height; ++y) {
        QString row;
        for (int x = 0; x < r.Width; ++x) {
            const int v = r.Picture[x][y];
            row += v == 0 ? QChar('.') : v == 1 ? QChar('#') : QChar('0' + v);
        }
        rows << row;
    }
    return rows;
}

// A key pressed and let go while Shift or Ctrl stays held (QTest would let go of them too).
void keyWhileHeld(QWidget *w, Qt::Key key, Qt::KeyboardModifiers held) {
    QKeyEvent press(QEvent::KeyPress, key, held), release(QEvent::KeyRelease, key, held);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Clicks the button of the next question box once it shows.
void answerQuestion(QMessageBox::StandardButton answer, bool *asked) {
    QTimer::singleShot(0, [answer, asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *asked = true;
        box->button(answer)->click();
    });
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

  private slots:
    // The file dialogs offer the formats of the table: a collection's and XML, all of them
    // first, to open and save; .non to import. A name saved without an extension takes the
    // chosen format's.
    void fileDialogsOfferTheTablesFormats() {
        QTemporaryDir dir;
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"#.", "##"}));
        ed.Refresh();
        auto run = [&](const QString &command, const std::function<void(QFileDialog *)> &answer) {
            QAction *a = nullptr;
            for (QAction *each : ed.findChildren<QAction *>())
                if (each->text() == command)
                    a = each;
            QVERIFY(a);
            bool seen = false;
            QTimer::singleShot(0, this, [&] {
                QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
                seen = true;
                answer(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
            });
            a->trigger();
            QVERIFY(seen);
        };
        QStringList filters;
        const QString xml = FormatOfKind(TFileKind::XmlPuzzles)->Filter();
        run(QStringLiteral("Сохранить как..."), [&](QFileDialog *d) {
            filters = d->nameFilters();
            d->selectNameFilter(xml);
            d->selectFile(dir.filePath(QStringLiteral("mine")));
            static_cast<QDialog *>(d)->accept();
        });
        const QStringList collections = {QStringLiteral("Кроссворды (*.mzc *.xml)"),
                                         FormatOfKind(TFileKind::Collection)->Filter(), xml,
                                         QStringLiteral("Все файлы (*)")};
        QCOMPARE(filters, collections);
        QVERIFY(readBytes(dir.filePath(QStringLiteral("mine.xml"))).startsWith("<?xml"));
        QCOMPARE(ed.Doc().FileName(), dir.filePath(QStringLiteral("mine.xml")));
        const QStringList imports = {FormatOfKind(TFileKind::NonPuzzle)->Filter(),
                                     QStringLiteral("Все файлы (*)")};
        for (const auto &[command, want] : {std::pair{QStringLiteral("Открыть..."), collections},
                                            std::pair{QStringLiteral("Импорт .non..."), imports}}) {
            run(command, [&](QFileDialog *d) {
                filters = d->nameFilters();
                d->reject();
            });
            QCOMPARE(filters, want);
        }
    }

    // A clue number on its colour's box is black or white by the board's rule (the larger
    // contrast): black on red and magenta, where a luma threshold gave white.
    void clueNumberColourOnItsBox_data() {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("red") << 2 << QColor(Qt::black);
        QTest::newRow("magenta") << 14 << QColor(Qt::black);
        QTest::newRow("yellow") << 4 << QColor(Qt::black);
        QTest::newRow("blue") << 5 << QColor(Qt::white);
    }
    void clueNumberColourOnItsBox() {
        QFETCH(int, colour);
        QFETCH(QColor, ink);
        TEditorDoc doc;
        // Column 0 has one run of the colour under test; a second colour makes it coloured.
        TCrossRecord rec = RecordFromRows({".."});
        rec.Picture[0][0] = uint8_t(colour);
        rec.Picture[1][0] = uint8_t(colour == 3 ? 6 : 3);
        doc.AddRecord(rec);
        doc.SetCurrent(0);
        TEditBoard board(&doc);
        board.SetCellSize(32);
        board.Refresh();
        board.resize(board.sizeHint().expandedTo(QSize(200, 200)));
        const QImage img = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint c = board.CellCentre(0, 0);
        // The column's clue box, just above the cell, without its edges.
        const QRect box(c.x() - 16 + 3, c.y() - 16 - 32 + 3, 32 - 6, 32 - 6);
        const QColor other = ink == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
        int inked = 0, wrong = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                inked += img.pixelColor(x, y) == ink;
                wrong += img.pixelColor(x, y) == other;
            }
        QCOMPARE(img.pixelColor(box.topLeft()), GameColor(colour));
        QVERIFY2(inked > 5 && wrong == 0,
                 qPrintable(QStringLiteral("%1 %2").arg(inked).arg(wrong)));
    }

    void init() {
        QVERIFY(dir.isValid());
        MessageHook = [](MsgKind, const QString &, const QString &) { return true; };
    }
    void cleanup() { MessageHook = nullptr; }

    void checks_data() {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QStringList>("differ"); // '#' where the two solutions differ
        QTest::newRow("unique") << QStringList{"##.", "#..", "###"} << int(TSolveVerdict::Unique)
                                << QStringList{};
        QTest::newRow("colour unique")
            << QStringList{"#2", "22"} << int(TSolveVerdict::Unique) << QStringList{};
        QTest::newRow("diagonal") << QStringList{"#.", ".#"} << int(TSolveVerdict::Multiple)
                                  << QStringList{"##", "##"};
        QTest::newRow("corner of a larger picture")
            << QStringList{"#...", ".#..", "...."} << int(TSolveVerdict::Multiple)
            << QStringList{"##..", "##..", "...."};
    }
    void checks() {
        QFETCH(QStringList, picture);
        QFETCH(int, verdict);
        QFETCH(QStringList, differ);
        const TEditorCheck c = CheckRecord(RecordFromRows(picture));
        QCOMPARE(int(c.Verdict), verdict);
        QVERIFY(!c.Text.isEmpty());
        if (verdict == int(TSolveVerdict::Unique)) {
            QVERIFY(c.Grade >= 1 && c.Grade <= 5);
            QVERIFY(c.Text.contains(QString::number(c.Grade)));
            QVERIFY(c.Differ.empty());
            return;
        }
        QStringList got;
        const int w = int(picture[0].size());
        for (int y = 0; y < int(picture.size()); ++y) {
            QString row;
            for (int x = 0; x < w; ++x)
                row += c.Differ[size_t(y * w + x)] ? '#' : '.';
            got << row;
        }
        QCOMPARE(got, differ);
    }

    // No picture lacks a solution (it is one); clues that contradict each other have none.
    void checkWithoutSolution() {
        TPuzzleClues clues;
        clues.Width = 2;
        clues.Height = 2;
        clues.Rows = {{{2, 1}}, {}};
        clues.Columns = {{}, {}};
        const TEditorCheck c = CheckClues(clues);
        QCOMPARE(int(c.Verdict), int(TSolveVerdict::None));
        QVERIFY(c.Text.contains(QStringLiteral("нет")));
    }

    // The window checks in the background and marks the differing cells until the next edit.
    void checkInWindow() {
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"#.", ".#"}));
        ed.Refresh();
        ed.StartCheck();
        QVERIFY(ed.Checking());
        QVERIFY(!ed.CheckButton->isEnabled());
        QVERIFY(ed.CancelButton->isEnabled());
        QVERIFY(ed.WaitCheck(10000));
        QVERIFY(ed.CheckButton->isEnabled());
        QVERIFY(ed.Board->HasHighlight());
        QVERIFY(ed.CheckLabel->text().contains(QStringLiteral("несколько")));
        // One painted cell makes the marks stale.
        ed.Board->SetPaintColor(1);
        QTest::mouseClick(ed.Board, Qt::LeftButton, {}, ed.Board->CellCentre(1, 0));
        QVERIFY(!ed.Board->HasHighlight());
        QVERIFY(ed.CheckLabel->text().contains(QStringLiteral("изменен")));
        ed.StartCheck();
        QVERIFY(ed.WaitCheck(10000));
        QVERIFY(ed.CheckLabel->text().contains(QStringLiteral("единственное")));
        QVERIFY(!ed.Board->HasHighlight());
        // Another puzzle: the verdict is not its own.
        ed.Doc().AddNew(2, 2);
        ed.Refresh();
        QVERIFY(ed.CheckLabel->text().isEmpty());
        ed.Doc().New();
    }

    // "Отмена" stops a long check at once and the window is ready for another.
    void cancelCheck() {
        TCrossEditor ed;
        uint32_t s = 12345;
        ed.Doc().AddRecord(SizedRecord(100, 100, [&](int, int) {
            s = s * 1103515245u + 12345u;
            return uint8_t((s >> 16) % 3 == 0 ? 1 + (s >> 20) % 3 : 0);
        }));
        ed.StartCheck();
        QVERIFY(ed.Checking());
        ed.CancelButton->click();
        QVERIFY(!ed.Checking());
        QVERIFY(ed.CheckButton->isEnabled());
        QVERIFY(!ed.CancelButton->isEnabled());
    }

    // A collection another program wrote: unusual reserved bytes, text after the name's end,
    // bytes outside the picture, a record that breaks the rules. Only the edited record
    // changes, and only where it was edited.
    void foreignRecordsStayByteIdentical() {
        TCrossRecord a = RecordFromRows({"#.#", "###"}, QStringLiteral("Кот"));
        a.Reserved = 0xAB;
        std::memcpy(a.Name + 4, "\x7f\x01junk", 6);
        a.Picture[50][70] = 0xEE;
        TCrossRecord broken = RecordFromRows({"##"}, QStringLiteral("Чужой"));
        broken.Level = 0; // no level: the game's rules refuse it, but it is not ours to fix
        broken.Reserved = 0x5A;
        TCrossRecord c = RecordFromRows({"#..", ".#.", "..#"}, QStringLiteral("Третий"));
        c.Reserved = 7;
        c.Picture[99][99] = 0x42;
        QByteArray original = RecordBytes(a) + RecordBytes(broken) + RecordBytes(c);
        writeBytes(path("foreign.mzc"), original);

        TEditorDoc doc;
        QCOMPARE(doc.Open(path("foreign.mzc")), QString());
        QCOMPARE(doc.Count(), 3);
        doc.SetCurrent(2);
        doc.SetCell(1, 0, 1);
        QVERIFY(doc.Modified());
        QCOMPARE(doc.Save(path("foreign.mzc")), QString());
        QVERIFY(!doc.Modified());

        const QByteArray saved = readBytes(path("foreign.mzc"));
        QCOMPARE(saved.size(), original.size());
        const int R = int(sizeof(TCrossRecord));
        QCOMPARE(saved.left(2 * R), original.left(2 * R));
        // The edited record: the cell (1, 0) alone, reserved byte and stray bytes kept.
        QByteArray expected = original;
        expected[2 * R + 44 + 1 * 100 + 0] = 1;
        QCOMPARE(saved, expected);
    }

    // A trailing piece that is not a record is said, and not written back.
    void trailingPieceNoted() {
        writeBytes(path("tail.mzc"), RecordBytes(RecordFromRows({"#"})) + QByteArray(5, 'x'));
        TEditorDoc doc;
        QString note;
        QCOMPARE(doc.Open(path("tail.mzc"), &note), QString());
        QCOMPARE(doc.Count(), 1);
        QVERIFY(note.contains(QStringLiteral("5")));
    }

    void brokenRecordRefused_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("too many clues") << 0;
        QTest::newRow("foreign record edited, no level") << 1;
    }
    void brokenRecordRefused() {
        QFETCH(int, kind);
        TCrossRecord good = RecordFromRows({"##", "#."}, QStringLiteral("Хороший"));
        TCrossRecord second = kind == 0 ? SizedRecord(60, 2, {}, QStringLiteral("Полосы"))
                                        : RecordFromRows({"#"}, QStringLiteral("Чужой"));
        if (kind == 1)
            second.Level = 0;
        const QByteArray original = RecordBytes(good) + RecordBytes(second);
        QTemporaryDir own; // a folder of its own, to see that no temporary file stays
        const auto path = [&](const QString &name) { return own.filePath(name); };
        writeBytes(path("c.mzc"), original);
        TEditorDoc doc;
        QCOMPARE(doc.Open(path("c.mzc")), QString());
        doc.SetCurrent(1);
        if (kind == 0) {
            doc.BeginStroke();
            for (int x = 0; x < 60; x += 2)
                doc.SetCell(x, 0, 1); // 30 runs in the top row
            doc.EndStroke();
        } else {
            doc.SetName(QStringLiteral("Мой"));
        }
        const QString expectedReason = TCrossModel::LoadProblem(doc.Record(1));
        QVERIFY(!expectedReason.isEmpty());
        const QString e = doc.Save(path("c.mzc"));
        QVERIFY2(e.contains(QStringLiteral("Кроссворд 2")), qPrintable(e));
        QVERIFY2(e.contains(expectedReason), qPrintable(e));
        QVERIFY(doc.Modified());
        QCOMPARE(readBytes(path("c.mzc")), original);
        QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{"c.mzc"});
        // The same through the window: the author reads the reason.
        TCrossEditor ed;
        QVERIFY(ed.OpenFile(path("c.mzc")));
        ed.Doc().SetCurrent(1);
        ed.Doc().SetName(QStringLiteral("Мой"));
        ed.Refresh();
        if (kind == 0)
            for (int x = 0; x < 60; x += 2)
                ed.Doc().SetCell(x, 0, 1);
        QString shown;
        MessageHook = [&](MsgKind, const QString &, const QString &text) {
            shown = text;
            return true;
        };
        QVERIFY(!ed.SaveTo(path("c.mzc")));
        QVERIFY(shown.contains(expectedReason));
        QCOMPARE(readBytes(path("c.mzc")), original);
    }

    void xmlAndNon() {
        TEditorDoc doc;
        doc.AddRecord(RecordFromRows({"#2.", "22#"}, QStringLiteral("Флаг")));
        doc.AddRecord(RecordFromRows({"##", "#."}, QStringLiteral("Угол")));
        QCOMPARE(doc.Save(path("set.xml")), QString());
        TEditorDoc back;
        QCOMPARE(back.Open(path("set.xml")), QString());
        QCOMPARE(back.Count(), 2);
        QCOMPARE(rowsOf(back.Record(0)), (QStringList{"#2.", "22#"}));
        QCOMPARE(RecordText(back.Record(1).Name), QStringLiteral("Угол"));
        QCOMPARE(rowsOf(back.Record(1)), (QStringList{"##", "#."}));

        QFile non(path("cat.non"));
        QVERIFY(non.open(QIODevice::WriteOnly));
        non.write(QStringLiteral("title \"Кот\"\nby \"Мозаика\"\nwidth 3\nheight 2\n"
                                 "rows\n1,1\n2\ncolumns\n1\n1\n2\n")
                      .toUtf8());
        non.close();
        QCOMPARE(back.ImportNon(path("cat.non")), QString());
        QCOMPARE(back.Count(), 3);
        QCOMPARE(RecordText(back.Record(2).Name), QStringLiteral("Кот"));
        QCOMPARE(rowsOf(back.Record(2)), (QStringList{"#.#", ".##"}));
        writeBytes(path("bad.xml"), "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                                    "<puzzleset>&e;</puzzleset>");
        QVERIFY(!back.Open(path("bad.xml")).isEmpty());
        QCOMPARE(back.Count(), 3); // the collection stays
    }

    void undoRedo() {
        TEditorDoc doc;
        doc.AddRecord(RecordFromRows({"#.", ".."}, QStringLiteral("Первый")));
        doc.AddRecord(RecordFromRows({"..", ".#"}, QStringLiteral("Второй")));
        QCOMPARE(doc.Save(path("u.mzc")), QString());
        const QByteArray saved = readBytes(path("u.mzc"));
        QCOMPARE(doc.Open(path("u.mzc")), QString());
        auto state = [&] {
            QByteArray b;
            for (int i = 0; i < doc.Count(); ++i)
                b += RecordBytes(doc.Record(i));
            return b;
        };
        QCOMPARE(state(), saved);
        doc.SetCurrent(0);
        doc.BeginStroke();
        doc.SetCell(1, 0, 3);
        doc.SetCell(1, 1, 3);
        doc.EndStroke();
        doc.SetName(QStringLiteral("Изменен"));
        doc.Resize(4, 3);
        doc.FloodFill(3, 2, 5);
        doc.DuplicateCurrent();
        doc.MoveCurrent(1);
        doc.DeleteCurrent();
        doc.AddNew(7, 7);
        const QByteArray edited = state();
        int steps = 0;
        while (doc.CanUndo()) {
            doc.Undo();
            ++steps;
        }
        QCOMPARE(steps, 8); // the stroke is one step
        QCOMPARE(state(), saved);
        QVERIFY(!doc.Modified());
        while (doc.CanRedo())
            doc.Redo();
        QCOMPARE(state(), edited);
        QVERIFY(doc.Modified());
        // Undo then a new edit drops the redo steps; the saved state is then out of reach.
        doc.Undo();
        doc.SetLevel(4);
        QVERIFY(!doc.CanRedo());
        // Through the window's keys.
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"..", ".."}));
        ed.Refresh();
        ed.show();
        ed.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ed));
        QTest::mouseClick(ed.Board, Qt::LeftButton, {}, ed.Board->CellCentre(0, 0));
        QCOMPARE(int(ed.Doc().Record(0).Picture[0][0]), 1);
        QTest::keyClick(&ed, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(ed.Doc().Record(0).Picture[0][0]), 0);
        QTest::keyClick(&ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(int(ed.Doc().Record(0).Picture[0][0]), 1);
        QTest::keyClick(&ed, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&ed, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(ed.Doc().Record(0).Picture[0][0]), 1);
        ed.Doc().New(); // nothing to ask about when the window goes
    }

    void resizeKeepsPicture() {
        TEditorDoc doc;
        doc.AddRecord(RecordFromRows({"#.2", ".#.", "3.#"}));
        doc.Resize(5, 4);
        QCOMPARE(rowsOf(doc.Record(0)), (QStringList{"#.2..", ".#...", "3.#..", "....."}));
        doc.Resize(2, 2);
        QCOMPARE(rowsOf(doc.Record(0)), (QStringList{"#.", ".#"}));
        // Cells cut off do not come back when the puzzle grows again.
        doc.Resize(3, 3);
        QCOMPARE(rowsOf(doc.Record(0)), (QStringList{"#..", ".#.", "..."}));
        // The window's size boxes.
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"#.", ".#"}));
        ed.Refresh();
        ed.WidthBox->setValue(4);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"#...", ".#.."}));
        ed.Doc().New();
    }

    void floodFill_data() {
        QTest::addColumn<QStringList>("picture");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("color");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("inside a ring")
            << QStringList{"#####", "#...#", "#.#.#", "#####", "....."} << 1 << 1 << 2
            << QStringList{"#####", "#222#", "#2#2#", "#####", "....."};
        QTest::newRow("diagonals do not join")
            << QStringList{"#.", ".#"} << 0 << 0 << 3 << QStringList{"3.", ".#"};
        QTest::newRow("background outside") << QStringList{"....", ".##.", "...."} << 0 << 0 << 4
                                            << QStringList{"4444", "4##4", "4444"};
        QTest::newRow("to the background")
            << QStringList{"22.", "2#2"} << 0 << 0 << 0 << QStringList{"...", ".#2"};
    }
    void floodFill() {
        QFETCH(QStringList, picture);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, color);
        QFETCH(QStringList, result);
        TEditorDoc doc;
        doc.AddRecord(RecordFromRows(picture));
        doc.FloodFill(x, y, uint8_t(color));
        QCOMPARE(rowsOf(doc.Record(0)), result);
        doc.Undo();
        QCOMPARE(rowsOf(doc.Record(0)), picture);
        // The same with the mouse: Shift with the button (the left paints the colour, the
        // right the background), or the fill tool.
        for (int way = 0; way < 2; ++way) {
            TCrossEditor ed;
            ed.Doc().AddRecord(RecordFromRows(picture));
            ed.Refresh();
            ed.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ed));
            ed.SelectColor(color);
            if (way == 1)
                ed.FillButton->click();
            QTest::mouseClick(ed.Board, color == 0 ? Qt::RightButton : Qt::LeftButton,
                              way == 0 ? Qt::ShiftModifier : Qt::KeyboardModifiers{},
                              ed.Board->CellCentre(x, y));
            QCOMPARE(rowsOf(ed.Doc().Record(0)), result);
            ed.Doc().New();
        }
    }

    // The board's mouse as in play: left paints along a drag, right clears, Ctrl or the
    // middle button paint nothing; the clues follow the picture.
    void boardMouse() {
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"....", "....", "####"}));
        ed.Refresh();
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        QCOMPARE(ed.Board->TopRows(), 1);
        ed.SelectColor(2);
        QTest::mousePress(ed.Board, Qt::LeftButton, {}, ed.Board->CellCentre(0, 0));
        QTest::mouseMove(ed.Board, ed.Board->CellCentre(3, 0));
        QTest::mouseRelease(ed.Board, Qt::LeftButton, {}, ed.Board->CellCentre(3, 0));
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"2222", "....", "####"}));
        QTest::mouseClick(ed.Board, Qt::RightButton, {}, ed.Board->CellCentre(1, 2));
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"2222", "....", "#.##"}));
        QCOMPARE(ed.Board->LeftCols(), 2); // the clues are worked out afresh: "1 2"
        QTest::mouseClick(ed.Board, Qt::LeftButton, Qt::ControlModifier,
                          ed.Board->CellCentre(1, 1));
        QTest::mouseClick(ed.Board, Qt::MiddleButton, {}, ed.Board->CellCentre(2, 1));
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"2222", "....", "#.##"}));
        // The colour keys of the game.
        QTest::keyClick(&ed, Qt::Key_5);
        QCOMPARE(ed.Board->PaintColor(), 5);
        QTest::keyClick(&ed, Qt::Key_Minus);
        QCOMPARE(ed.Board->PaintColor(), 4);
        ed.Doc().New();
    }

    // The cursor stops at the grid's edges; Home/End go to the line's ends, the page keys by a
    // screenful (here past the bottom: to the last row).
    void keyCursorMoves_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("left edge") << QList<int>{Qt::Key_Left} << QPoint(0, 0);
        QTest::newRow("top edge") << QList<int>{Qt::Key_Up} << QPoint(0, 0);
        QTest::newRow("right edge") << QList<int>{Qt::Key_End, Qt::Key_Right} << QPoint(4, 0);
        QTest::newRow("bottom edge") << QList<int>{Qt::Key_PageDown, Qt::Key_Down} << QPoint(0, 2);
        QTest::newRow("home") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
                                            Qt::Key_Home}
                              << QPoint(0, 1);
        QTest::newRow("page up") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down,
                                               Qt::Key_PageUp}
                                 << QPoint(1, 0);
    }
    void keyCursorMoves() {
        QFETCH(QList<int>, keys);
        QFETCH(QPoint, cell);
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({".....", ".....", "....."}));
        ed.Refresh();
        ed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed));
        ed.Board->setFocus();
        QVERIFY(!ed.Board->CursorShown());
        // The first key only shows the cursor.
        QTest::keyClick(ed.Board, Qt::Key_Right);
        QVERIFY(ed.Board->CursorShown());
        QCOMPARE(ed.Board->CursorCell(), QPoint(0, 0));
        for (int k : keys)
            QTest::keyClick(ed.Board, Qt::Key(k));
        QCOMPARE(ed.Board->CursorCell(), cell);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{".....", ".....", "....."}));
    }

    // Drawing with the keys goes through the document as the mouse does: undo steps, the
    // clues, the stale verdict, the unsaved mark; the mouse hides the cursor.
    void keyDrawing() {
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"....", "....", "####"}));
        ed.Doc().AddRecord(RecordFromRows({"..", ".."}));
        ed.Doc().SetCurrent(0);
        ed.Refresh();
        ed.show();
        ed.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ed));
        ed.Board->setFocus();
        ed.StartCheck();
        QVERIFY(ed.WaitCheck(10000));
        QVERIFY(!ed.CheckLabel->text().isEmpty());
        ed.SelectColor(3);
        QTest::keyClick(ed.Board, Qt::Key_Space); // shows the cursor only
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"....", "....", "####"}));
        QTest::keyClick(ed.Board, Qt::Key_Space);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3...", "....", "####"}));
        QVERIFY(ed.isWindowModified());
        QVERIFY(ed.CheckLabel->text().contains(QStringLiteral("изменен")));
        QCOMPARE(ed.Board->TopRows(), 2);         // the clues follow
        QTest::keyClick(ed.Board, Qt::Key_Space); // again: clears
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"....", "....", "####"}));

        // Shift held: the cells passed take the colour, one undo step for the stretch.
        QTest::keyPress(ed.Board, Qt::Key_Shift);
        keyWhileHeld(ed.Board, Qt::Key_Right, Qt::ShiftModifier);
        keyWhileHeld(ed.Board, Qt::Key_Right, Qt::ShiftModifier);
        keyWhileHeld(ed.Board, Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(ed.isWindowModified()); // while still held
        QTest::keyRelease(ed.Board, Qt::Key_Shift);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"333.", "..3.", "####"}));
        QTest::keyClick(&ed, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"....", "....", "####"}));
        QTest::keyClick(&ed, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"333.", "..3.", "####"}));

        // Ctrl held clears along; Ctrl+Z while it is still held undoes the stretch whole.
        QTest::keyPress(ed.Board, Qt::Key_Control);
        keyWhileHeld(ed.Board, Qt::Key_Up, Qt::ControlModifier);
        keyWhileHeld(ed.Board, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3...", "....", "####"}));
        QTest::keyClick(ed.Board, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyRelease(ed.Board, Qt::Key_Control);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"333.", "..3.", "####"}));
        // Ctrl with the arrows is the board's, not the list's "Ниже".
        QTest::keyClick(ed.Board, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(ed.Doc().Current(), 0);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3.3.", "..3.", "####"}));
        QTest::keyClick(ed.Board, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(ed.Board, Qt::Key_Up);

        // Delete, X and "Ч" clear; F floods from the cursor (again: with the
        // background).
        QCOMPARE(ed.Board->CursorCell(), QPoint(1, 0));
        QTest::keyClick(ed.Board, Qt::Key_Delete);
        QTest::keyClick(ed.Board, Qt::Key_Right);
        QTest::keyClick(ed.Board, Qt::Key_X);
        QTest::keyClick(ed.Board, Qt::Key_Down);
        QKeyEvent che(QEvent::KeyPress, 0x0427, Qt::NoModifier, QStringLiteral("ч"));
        QApplication::sendEvent(ed.Board, &che);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3...", "....", "####"}));
        QTest::keyClick(ed.Board, Qt::Key_Down);
        ed.SelectColor(5);
        QTest::keyClick(ed.Board, Qt::Key_F);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3...", "....", "5555"}));
        QTest::qWait(200); // long enough for the fill tool's button to have been clicked
        QVERIFY(!ed.FillButton->isChecked()); // not the fill tool's key while the cursor shows
        QTest::keyClick(ed.Board, Qt::Key_F);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3...", "....", "...."}));

        // A mouse press hides the cursor and paints where it is; F is the fill tool's again.
        QTest::mouseClick(ed.Board, Qt::LeftButton, {}, ed.Board->CellCentre(3, 1));
        QVERIFY(!ed.Board->CursorShown());
        QCOMPARE(rowsOf(ed.Doc().Record(0)), (QStringList{"3...", "...5", "...."}));
        QTest::keyClick(ed.Board, Qt::Key_F);
        QTRY_VERIFY(ed.FillButton->isChecked()); // the button's shortcut clicks it a little later
        // The colour keys stay the window's.
        QTest::keyClick(ed.Board, Qt::Key_7);
        QCOMPARE(ed.Board->PaintColor(), 7);
        ed.Doc().New();
    }

    void unsavedQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("mayClose");
        QTest::addColumn<bool>("written");
        QTest::newRow("save") << int(QMessageBox::Save) << true << true;
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    }
    void unsavedQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, mayClose);
        QFETCH(bool, written);
        MessageHook = nullptr;
        const QByteArray original = RecordBytes(RecordFromRows({"#."}));
        writeBytes(path("q.mzc"), original);
        auto *ed = new TCrossEditor;
        QVERIFY(ed->OpenFile(path("q.mzc")));
        bool asked = false;
        QVERIFY(ed->MayDiscard()); // nothing changed: no question
        ed->Doc().SetCell(1, 0, 1);
        ed->show();
        answerQuestion(QMessageBox::StandardButton(answer), &asked);
        const bool closed = ed->close();
        QVERIFY(asked);
        QCOMPARE(closed, mayClose);
        QCOMPARE(readBytes(path("q.mzc")) != original, written);
        if (!closed) {
            // Opening another collection asks the same.
            asked = false;
            answerQuestion(QMessageBox::Cancel, &asked);
            QVERIFY(!ed->MayDiscard());
            QVERIFY(asked);
            ed->Doc().New();
            delete ed;
        }
    }

    // The picture dialog on a picture made here: the cells come out as drawn.
    void imageDialog_data() {
        QTest::addColumn<bool>("blackWhite");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("black and white") << true << QStringList{"##..", "##..", "...."};
        QTest::newRow("colours") << false << QStringList{"##22", "##22", "...."};
    }
    void imageDialog() {
        QFETCH(bool, blackWhite);
        QFETCH(QStringList, expected);
        // 8 x 6 pixels: black top-left, red top-right, white below (the commonest colour of
        // the border, so the background); each cell 2 x 2 pixels.
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y, x < 4 ? qRgb(0, 0, 0) : qRgb(255, 0, 0));
        QVERIFY(img.save(path("pic.png")));

        TCrossEditor ed;
        TImageDialog dlg(&ed);
        QCOMPARE(dlg.LoadFile(path("pic.png")), QString());
        dlg.KeepAspect->setChecked(false);
        dlg.WidthBox->setValue(4);
        dlg.HeightBox->setValue(3);
        dlg.BlackWhite->setChecked(blackWhite);
        dlg.ColorsBox->setValue(2);
        QVERIFY(dlg.OkButton->isEnabled());
        const TImagePuzzle &p = dlg.Result();
        QCOMPARE(p.Width, 4);
        QCOMPARE(p.Height, 3);
        TCrossRecord r = EmptyRecord(p.Width, p.Height);
        SetRecordPicture(r, p.Width, p.Height, p.Picture);
        QCOMPARE(rowsOf(r), expected);
        // Keeping the aspect fits 8 x 6 into 4 x 4 as 4 x 3.
        dlg.KeepAspect->setChecked(true);
        dlg.HeightBox->setValue(4);
        QCOMPARE(dlg.Result().Height, 3);

        // OK puts it into the editor with the check already run.
        ed.AddPicture(QStringLiteral("pic"), p.Width, p.Height, p.Picture);
        QCOMPARE(ed.Doc().Count(), 1);
        QCOMPARE(rowsOf(ed.Doc().Record(0)), expected);
        QVERIFY(ed.WaitCheck(10000));
        QVERIFY(!ed.CheckLabel->text().isEmpty());
        QVERIFY(ed.CheckLabel->text() != TCrossEditor::tr("Проверка..."));
        ed.Doc().New();
    }

    // The preview says how many clues the cells make and whether the solution is unique;
    // "Сделать единственным" proposes changes, marked and not yet taken, and OK waits for
    // the answer; declined, the cells are as before, accepted, they are unique.
    void imageDialogMakesUnique() {
        // Two 2 x 2 switches in a black frame on white, 4 pixels a cell: several solutions.
        const QStringList cells{"..........", ".########.", ".#......#.", ".#.#....#.",
                                ".#..#.....", ".#....#.#.", ".#.....##.", ".#......#.",
                                ".########.", ".........."};
        QImage img(40, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                img.setPixel(x, y,
                             cells[y / 4][x / 4] == u'#' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        QVERIFY(img.save(path("switches.png")));
        TImageDialog dlg;
        QCOMPARE(dlg.LoadFile(path("switches.png")), QString());
        dlg.WidthBox->setValue(10);
        dlg.HeightBox->setValue(10);
        dlg.BlackWhite->setChecked(true);
        dlg.Cleanup->setValue(0);
        dlg.CheckNow();
        QVERIFY2(dlg.InfoLabel->text().contains(QStringLiteral("Решений несколько")),
                 qPrintable(dlg.InfoLabel->text()));
        QVERIFY(dlg.InfoLabel->text().contains(QStringLiteral("Чисел в подсказках: ")));
        const std::vector<uint8_t> before = dlg.Result().Picture;
        QVERIFY(dlg.UniqueButton->isEnabled());
        dlg.UniqueButton->click();
        QVERIFY(dlg.ChangesPending());
        QVERIFY(!dlg.Changes().empty());
        QVERIFY(!dlg.OkButton->isEnabled());
        QVERIFY(dlg.AcceptButton->isVisibleTo(&dlg));
        QVERIFY(dlg.InfoLabel->text().contains(QStringLiteral("единственное")));
        QCOMPARE(dlg.Result().Picture, before); // not taken yet
        dlg.DeclineButton->click();
        QVERIFY(!dlg.ChangesPending());
        QCOMPARE(dlg.Result().Picture, before);
        QVERIFY(dlg.InfoLabel->text().contains(QStringLiteral("Решений несколько")));
        dlg.UniqueButton->click();
        const std::vector<int> changes = dlg.Changes();
        dlg.AcceptButton->click();
        QVERIFY(dlg.OkButton->isEnabled());
        QVERIFY(!dlg.UniqueButton->isEnabled());
        int differ = 0;
        for (size_t i = 0; i < before.size(); ++i)
            differ += dlg.Result().Picture[i] != before[i];
        QCOMPARE(differ, int(changes.size()));
        QVERIFY(dlg.InfoLabel->text().contains(QStringLiteral("Решение единственное")));
        // A new setting makes new cells: the changes go with the old ones.
        dlg.Cleanup->setValue(1);
        QVERIFY(dlg.Changes().empty());
    }

    // Saving asks first about a puzzle with several solutions; "Отмена" writes nothing and the
    // list marks the puzzle; saving all the same writes it. Unique puzzles are saved unasked.
    void saveAsksAboutSeveralSolutions() {
        TCrossEditor ed;
        ed.Doc().AddRecord(RecordFromRows({"#.", ".#"}, QStringLiteral("Диагональ")));
        ed.Doc().AddRecord(RecordFromRows({"##", "#."}, QStringLiteral("Угол")));
        ed.Refresh();
        QStringList asked;
        bool answer = false;
        MessageHook = [&](MsgKind kind, const QString &, const QString &text) {
            if (kind == MsgKind::Question)
                asked << text;
            return answer;
        };
        const QString file = path("several.mzc");
        QVERIFY(!ed.SaveTo(file));
        QCOMPARE(asked.size(), 1);
        QVERIFY2(
            asked[0].startsWith(QStringLiteral("Решений несколько у кроссворда 1 «Диагональ»")),
            qPrintable(asked[0]));
        QVERIFY(!asked[0].contains(QStringLiteral("Угол")));
        QVERIFY(!QFile::exists(file));
        QVERIFY(ed.List->item(0)->text().endsWith(QStringLiteral("\u26A0")));
        QVERIFY(!ed.List->item(1)->text().endsWith(QStringLiteral("\u26A0")));
        answer = true;
        QVERIFY(ed.SaveTo(file));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(readBytes(file).size(), qsizetype(2 * sizeof(TCrossRecord)));
        // Opened again, the collection is checked through in the background and marked.
        {
            TCrossEditor other;
            QVERIFY(other.OpenFile(file));
            QVERIFY(!other.List->item(0)->text().endsWith(QStringLiteral("\u26A0")));
            QTRY_VERIFY(other.List->item(0)->text().endsWith(QStringLiteral("\u26A0")));
            QTRY_VERIFY(!other.Verdicts().Running());
            QCoreApplication::processEvents();
            QVERIFY(!other.List->item(1)->text().endsWith(QStringLiteral("\u26A0")));
            QCOMPARE(other.List->item(0)->toolTip(), QStringLiteral("Решений несколько"));
        }
        // Only the unique one left, changed: saved without a question.
        ed.Doc().SetCurrent(0);
        ed.Doc().DeleteCurrent();
        ed.Doc().SetCurrent(0);
        ed.Doc().SetName(QStringLiteral("Угол 2"));
        QVERIFY(ed.SaveTo(file));
        QCOMPARE(asked.size(), 2);
        MessageHook = nullptr;
        ed.Doc().New();
    }

    void brokenPictureFile() {
        writeBytes(path("bad.png"), "not a picture");
        TImageDialog dlg;
        QVERIFY(!dlg.LoadFile(path("bad.png")).isEmpty());
        QVERIFY(!dlg.OkButton->isEnabled());
    }
};

QTEST_MAIN(TestEditor)
#include "test_editor.moc"
