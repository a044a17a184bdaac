// SPDX-License-Identifier: GPL-3.0-or-later
// The editor beside the real game window: opened from the "Игра" menu, one window that leaves
// the game usable, asked about its unsaved collection before the game closes, and a puzzle made
// in it played in the game.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "AllFun.h"
#include "CrossEditor.h"
#include "CrossPole.h"
#include "EditBoard.h"
#include "Fselcr.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "RecordFixture.h"
#include "UStopG.h"
#include "WindowFixture.h"
#include "main.h"

namespace {

QAction *menuAction(QMenuBar *bar, const QString &menu, const QString &text) {
    for (QAction *m : bar->actions())
        if (m->text() == menu && m->menu())
            for (QAction *a : m->menu()->actions())
                if (a->text() == text)
                    return a;
    return nullptr;
}

} // namespace

class TestEditorGame : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> program, home;
    QTimer poll;
    int selectRow = -1; // the selection dialog: this row, or cancelled
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    int questions = 0;
    QString solvedName; // the crossword the solved dialog named

  private slots:
    void init() {
        program = std::make_unique<QTemporaryDir>();
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(program->isValid() && home->isValid());
        qputenv("HOME", QFile::encodeName(home->path()));
        SetProgramFolder(program->path());
        QFile f(program->path() + QStringLiteral("/default.mzc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        const TCrossRecord r = RecordFromRows({"#"}, QStringLiteral("Точка"));
        f.write(reinterpret_cast<const char *>(&r), sizeof r);
        f.close();
        MessageHook = [](MsgKind, const QString &, const QString &) { return true; };
        MusicPlayerFactory = [] { return std::unique_ptr<TMusicPlayer>(new SilentPlayer); };
        questions = 0;
        selectRow = -1;
        solvedName.clear();
        // Answers the selection dialog and the editor's question whenever they show.
        connect(&poll, &QTimer::timeout, this, [this] {
            QWidget *m = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<TFSelectForm *>(m); d && d->isVisible()) {
                if (selectRow >= 0) {
                    d->ListBox1->setCurrentRow(selectRow);
                    d->Button1->click();
                } else {
                    d->Button2->click();
                }
            } else if (auto *s = qobject_cast<TFStopGame *>(m); s && s->isVisible()) {
                solvedName = s->Edit3->text();
                QTest::keyClick(s, Qt::Key_Escape);
            } else if (auto *b = qobject_cast<QMessageBox *>(m); b && b->isVisible()) {
                ++questions;
                b->button(answer)->click();
            }
        });
        poll.start(5);
    }
    void cleanup() {
        poll.stop();
        poll.disconnect();
        MessageHook = nullptr;
        MusicPlayerFactory = nullptr;
    }

    void openedFromTheMenuAndAskedOnClosing() {
        auto w = StartedWindow();
        QAction *a = menuAction(w->menuBar(), QStringLiteral("Игра"),
                                QStringLiteral("Редактор кроссвордов..."));
        QVERIFY(a);
        a->trigger();
        QPointer<TCrossEditor> ed = CrossEditorWindow();
        QVERIFY(ed && ed->isVisible());
        // Not modal: the game's commands stay available.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(w->GameNew->isEnabled());
        a->trigger();
        QCOMPARE(CrossEditorWindow(), ed.data()); // one window

        // Once the editor's collection is changed, "Отмена" keeps both open.
        ed->Doc().AddNew(3, 3);
        ed->Refresh();
        answer = QMessageBox::Cancel;
        QVERIFY(!w->close());
        QCOMPARE(questions, 1);
        QVERIFY(w->isVisible());
        QVERIFY(ed && ed->isVisible());
        // "Не сохранять": both go.
        answer = QMessageBox::Discard;
        QVERIFY(w->close());
        QCOMPARE(questions, 2);
        QTRY_VERIFY(!ed);
    }

    // Closed from outside, the game asks nothing: the editor's collection is kept and comes
    // back in the next editor window, unsaved.
    void closedBySystemKeepsTheCollection() {
        const QString kept = UnsavedCopyPath();
        {
            auto w = StartedWindow();
            TCrossEditor *ed = OpenCrossEditor(w.get());
            ed->Doc().AddNew(3, 3);
            ed->Doc().SetCell(1, 1, 5);
            ed->Refresh();
            w->CloseBySystem();
            QCOMPARE(questions, 0);
            QVERIFY(!w->isVisible());
            QTRY_VERIFY(!CrossEditorWindow());
            QVERIFY(QFileInfo(kept).isFile());
        }
        auto w = StartedWindow();
        QStringList infos;
        MessageHook = [&](MsgKind, const QString &, const QString &text) {
            infos << text;
            return true;
        };
        TCrossEditor *ed = OpenCrossEditor(w.get());
        QCOMPARE(infos.size(), 1);
        QCOMPARE(ed->Doc().Count(), 1);
        QCOMPARE(int(ed->Doc().Record(0).Picture[1][1]), 5);
        QVERIFY(ed->Doc().Modified());
        QVERIFY(ed->Doc().FileName().isEmpty());
        QVERIFY(!QFileInfo(kept).exists());
        ed->Doc().New();
        ed->close();
    }

    // A puzzle drawn in the editor, saved, opened in the game and solved there.
    void madeInTheEditorPlayedInTheGame() {
        auto w = StartedWindow();
        TCrossEditor *ed = OpenCrossEditor(w.get());
        ed->Doc().AddNew(3, 2);
        ed->Doc().SetName(QStringLiteral("Мой"));
        ed->Refresh();
        QVERIFY(QTest::qWaitForWindowExposed(ed));
        // "#.#" over ".##": painted with the mouse.
        for (const QPoint c : {QPoint(0, 0), QPoint(2, 0), QPoint(1, 1), QPoint(2, 1)})
            QTest::mouseClick(ed->Board, Qt::LeftButton, {}, ed->Board->CellCentre(c.x(), c.y()));
        ed->StartCheck();
        QVERIFY(ed->WaitCheck(10000));
        QVERIFY(ed->CheckLabel->text().contains(QStringLiteral("единственное")));
        const QString file = program->path() + QStringLiteral("/mine.mzc");
        QVERIFY(ed->SaveTo(file));
        ed->close();

        CrossFile = file;
        QCOMPARE(LoadCrosses().skipped, 0);
        QCOMPARE(CrossCount, 1);
        selectRow = 0;
        w->GameNewExecute();
        QVERIFY(w->Game->Active());
        w->Pole->repaint();
        for (const QPoint c : {QPoint(1, 1), QPoint(3, 1), QPoint(2, 2), QPoint(3, 2)})
            QTest::mouseClick(w->Pole, Qt::LeftButton, {},
                              w->Pole->CellRect(c.x(), c.y()).center());
        QTRY_VERIFY(!w->Game->Active()); // solved: the game is over
        QCOMPARE(solvedName, QStringLiteral("Мой"));
    }
};

QTEST_MAIN(TestEditorGame)
#include "test_editor_game.moc"
