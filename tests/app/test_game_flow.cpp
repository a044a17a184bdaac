// SPDX-License-Identifier: GPL-3.0-or-later
// The game through the window: new games, the solved sequence, time and percent, pause,
// hints and checks, the collection, the counters.

#include "WindowTestKit.h"

class TestGameFlow : public WindowTest {
    Q_OBJECT

  private slots:
    void init() { Setup(); }
    void cleanup() { Teardown(); }

    void newGameSolvedWithTheMouse() {
        writeIni(QStringLiteral("[SaveLoad]\r\nAutoLoad=0\r\n"));
        // The start-up opens the selection: choose the cross there.
        onModal<TFSelectForm>([](TFSelectForm *d) {
            d->ListBox1->setCurrentRow(0);
            d->Button1->click();
        });
        auto w = startWindow(false);
        QVERIFY(w->Game->Active());
        QVERIFY(w->Pole->isVisible());
        QVERIFY(!w->Pole->Session().Readonly());
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("100%"));
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        // The start-up ran one tick after the game started.
        QCOMPARE(w->LTime->text(), QStringLiteral("00:00:01"));
        QCOMPARE(sounds.first(), 10);
        w->Game->HoldClock(true);
        w->TimerSEcTimer();
        w->TimerSEcTimer();
        QString player;
        onModal<TFStopGame>([&](TFStopGame *d) {
            QCOMPARE(d->Edit1->text(), QStringLiteral("Без имени"));
            QCOMPARE(d->Edit2->text(), QStringLiteral("00:00:03"));
            QCOMPARE(d->Edit3->text(), QStringLiteral("Крест"));
            d->Edit1->setText(QStringLiteral("Вася"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        sounds.clear();
        solveCross(*w);
        QVERIFY(!w->Game->Active());
        QVERIFY(w->Pole->Session().Readonly());
        QVERIFY(w->Pole->isVisible());
        QCOMPARE(w->LTime->text(), QString());
        QVERIFY(sounds.contains(10));
        QCOMPARE(ReadAll(LeadersFileName), Cp1251(QStringLiteral("Крест\bВася\b00:00:03\r\n")));
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Win"), 0), 1);
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0), 0);
        QVERIFY(messages.isEmpty());
    }

    // The name entered is offered again in the next solved dialog, and kept across runs.
    void solvedDialogOffersTheLastName() {
        QStringList offered;
        for (int round = 0; round < 3; ++round) {
            auto w = startWindow();
            newGame(*w, 0);
            onModal<TFStopGame>([&, round](TFStopGame *d) {
                offered << d->Edit1->text();
                QCOMPARE(d->focusWidget(), d->Edit1);
                QCOMPARE(d->Edit1->selectedText(), d->Edit1->text());
                if (round == 0)
                    d->Edit1->insert(QStringLiteral("Вася")); // typed over the selection
                QTest::keyClick(d->Edit1, Qt::Key_Return);
            });
            solveCross(*w);
            QVERIFY(!w->Game->Active());
        }
        QCOMPARE(offered, (QStringList{QStringLiteral("Без имени"), QStringLiteral("Вася"),
                                       QStringLiteral("Вася")}));
        QCOMPARE(ini().ReadString(QStringLiteral("Param"), QStringLiteral("PlayerName"), {}),
                 QStringLiteral("Вася"));
        QCOMPARE(ReadAll(LeadersFileName),
                 Cp1251(QStringLiteral("Крест\bВася\b00:00:00\r\nКрест\bВася\b00:00:00\r\n"
                                       "Крест\bВася\b00:00:00\r\n")));
    }

    void newGameOverAGame_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<int>("losses");
        QTest::addColumn<bool>("activeAfter");
        QTest::newRow("no: the game goes on") << false << false << 0 << true;
        QTest::newRow("yes, selection cancelled: the game goes on") << true << false << 0 << true;
        QTest::newRow("yes, a crossword chosen: one loss") << true << true << 1 << true;
    }
    void newGameOverAGame() {
        QFETCH(bool, answer);
        QFETCH(bool, choose);
        QFETCH(int, losses);
        QFETCH(bool, activeAfter);
        auto w = startWindow();
        newGame(*w, 0);
        w->Game->SetSeconds(40);
        w->TimerSEcTimer();
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 3, 1));
        w->Game->HoldClock(false);
        const QString timeBefore = w->LTime->text(), percentBefore = w->Label1->text();
        bool clockWaited = false;
        answers = {answer};
        if (answer)
            onModal<TFSelectForm>([&, choose](TFSelectForm *d) {
                clockWaited = !w->Game->ClockRunning();
                if (choose) {
                    d->ListBox1->setCurrentRow(1);
                    d->Button1->click();
                } else {
                    d->Button2->click();
                }
            });
        w->GameNewExecute();
        QCOMPARE(messages.value(0), QStringLiteral("Мозаика|Закончить текущую игру?"));
        QCOMPARE(w->Game->Active(), activeAfter);
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0), losses);
        QCOMPARE(sounds.count(9), losses);
        if (answer)
            QVERIFY(clockWaited);
        if (choose) {
            QCOMPARE(w->Game->Seconds(), 0u);
            QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Флаг"));
        } else {
            // Board, marks, clock and labels as they were, the clock running again.
            QVERIFY(w->Game->ClockRunning());
            QCOMPARE(w->Game->Seconds(), 41u);
            QVERIFY(!w->Pole->Session().Readonly());
            QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Крест"));
            QCOMPARE(int(w->Pole->Model().Cell(2, 0)), 1);
            QCOMPARE(w->LTime->text(), timeBefore);
            QCOMPARE(w->Label1->text(), percentBefore);
            QCOMPARE(int(w->Pole->Model().UndoCount()), 1); // the history stays too
        }
    }

    void cancelledSelectionKeepsAPausedGamePaused() {
        auto w = startWindow();
        newGame(*w, 0);
        w->gamePause->trigger();
        answers = {true};
        onModal<TFSelectForm>([](TFSelectForm *d) { d->Button2->click(); });
        w->GameNewExecute();
        QVERIFY(w->Game->Active());
        QVERIFY(w->gamePause->isChecked());
        QVERIFY(w->Panel2->isVisible());
        QVERIFY(!w->Game->ClockRunning());
    }

    void timeAndPercentLabels() {
        auto w = startWindow();
        newGame(*w, 0);
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        // Marking does not change the percent until a multiple of 20 seconds.
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 3, 1));
        w->Game->SetSeconds(18);
        w->TimerSEcTimer();
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        w->TimerSEcTimer();
        QCOMPARE(w->Label1->text(), QStringLiteral("(%1%)").arg(w->Pole->CorrectPercent()));
        QVERIFY(w->Label1->text() != QStringLiteral("(0%)"));
        w->Game->SetSeconds(100 * 3600 + 5 * 60 + 6);
        w->TimerSEcTimer();
        QCOMPARE(w->LTime->text(), QStringLiteral("100:05:07"));
    }

    void timeShownFromTheFirstMoment() {
        auto w = startWindow();
        newGame(*w, 0);
        QCOMPARE(w->LTime->text(), QStringLiteral("00:00:00"));
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        // The longest time there is stays clear of the percent label (on the smallest screen
        // the game is made for; the test screen is narrower).
        w->resize(1366, 768);
        w->Game->SetSeconds(0xFFFFFFFEu);
        w->TimerSEcTimer();
        QCOMPARE(w->LTime->text(), QStringLiteral("1193046:28:15"));
        QApplication::processEvents();
        auto placeOf = [&](QWidget *l) {
            return QRect(l->mapTo(w.get(), QPoint(0, 0)), l->size());
        };
        QTRY_VERIFY(w->Label1->isVisible() &&
                    placeOf(w->LTime).right() < placeOf(w->Label1).left());
        QVERIFY(w->LTime->width() >= w->LTime->fontMetrics().horizontalAdvance(w->LTime->text()));
        // A loaded game shows its time at once too.
        w->Game->SetSeconds(3723);
        w->gameQuickSaveExecute();
        w->StopGame();
        QVERIFY(w->LoadGameFile(QuickFile));
        QCOMPARE(w->LTime->text(), QStringLiteral("01:02:03"));
    }

    void hintCostsAMinute() {
        auto w = startWindow();
        newGame(*w, 0);
        w->Game->SetSeconds(10);
        sounds.clear();
        w->RedoPoskazExecute();
        QCOMPARE(w->Game->Seconds(), 70u);
        QCOMPARE(w->LTime->text(), QStringLiteral("00:01:10"));
        QCOMPARE(sounds, QList<int>{5});
    }

    void hintThatSolvesChargesNoMinuteToTheNextGame() {
        auto w = startWindow();
        newGame(*w, 0);
        // Everything right but one cell.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                w->Pole->Session().Mark(x + 1, y + 1, w->Pole->Model().Solution(x, y));
        w->Pole->Session().Mark(3, 3, 0);
        w->Game->SetSeconds(41);
        w->TimerSEcTimer();
        onModal<TFStopGame>([this](TFStopGame *d) {
            onModal<TFSelectForm>([](TFSelectForm *s) {
                s->ListBox1->setCurrentRow(1);
                s->Button1->click();
            });
            d->Button1->click(); // "Новый кроссворд..."
        });
        w->RedoPoskazExecute();
        QTRY_VERIFY(!w->Pole->Flashing()); // the solved sequence follows the hint's flashes
        QCOMPARE(ReadAll(LeadersFileName),
                 Cp1251(QStringLiteral("Крест\bБез имени\b00:00:42\r\n")));
        QVERIFY(w->Game->Active());
        QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Флаг"));
        QCOMPARE(w->Game->Seconds(), 0u);
    }

    void pauseAndItsPanel() {
        auto w = startWindow();
        newGame(*w, 0);
        w->Game->SetSeconds(3722);
        w->TimerSEcTimer();
        w->gamePause->trigger();
        QVERIFY(w->gamePause->isChecked());
        QVERIFY(w->Pole->isHidden());
        QVERIFY(w->Panel2->isVisible());
        QCOMPARE(w->Panel2->text(), QStringLiteral("ПАУЗА[01:02:03]"));
        QCOMPARE(w->Panel2->geometry(), QRect(w->Pole->x() + w->Pole->Layout().OffsetX,
                                              w->Pole->y() + w->Pole->Layout().OffsetY,
                                              w->Pole->BoardWidth(), w->Pole->BoardHeight()));
        QVERIFY(!w->Game->ClockRunning());
        QCOMPARE(sounds.last(), 7);
        // No context menu during the pause.
        w->PoleContextPopup(cellCenter(*w, 1, 1));
        QVERIFY(!w->PopupMenu1->isVisible());
        w->gamePause->trigger();
        QVERIFY(!w->gamePause->isChecked());
        QVERIFY(w->Pole->isVisible());
        QVERIFY(w->Panel2->isHidden());
        QVERIFY(w->Game->ClockRunning());
        QCOMPARE(w->Game->Seconds(), 3723u);
        QCOMPARE(w->LTime->text(), QStringLiteral("01:02:03"));
    }

    // A whole game with the keyboard alone: the board has the focus, the shortcuts of undo
    // and redo work beside the mark keys, and the solved dialog comes.
    void keyboardGame() {
        auto w = startWindow();
        newGame(*w, 0);
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), w->Pole);
        // Each key as a player's: the idle update of the commands runs between them.
        auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            w->ActionList1Update();
        };
        key(Qt::Key_Right); // shows the cursor on (1, 1)
        QCOMPARE(w->Pole->CursorCell(), QPoint(1, 1));
        key(Qt::Key_Space);
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), 1);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), 0);
        QVERIFY(w->RedoRedo->isEnabled());
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), 1);
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), 1);
        key(Qt::Key_X); // a cross on a background cell is right
        QVERIFY(!w->RedoRedo->isEnabled());
        // The cross of the puzzle: row 3 and column 3.
        onModal<TFStopGame>([](TFStopGame *d) { d->Button2->click(); });
        for (int y = 1; y <= 5 && w->Game->Active(); ++y) {
            key(Qt::Key_Home);
            for (int x = 1; x <= 5 && w->Game->Active(); ++x) {
                if (x == 3 || y == 3)
                    key(Qt::Key_Space);
                if (!w->Game->Active())
                    QCOMPARE(QPoint(x, y), QPoint(3, 5)); // the last cell of the cross
                if (x < 5 && w->Game->Active())
                    key(Qt::Key_Right);
            }
            if (y < 5 && w->Game->Active())
                key(Qt::Key_Down);
        }
        QVERIFY2(!w->Game->Active(), qPrintable(messages.join(QLatin1Char('\n'))));
        QVERIFY(!ReadAll(LeadersFileName).isEmpty());
        QCOMPARE(w->Pole->Model().UndoCount(), 0);
        QCOMPARE(w->Pole->Model().RedoCount(), 0);
    }

    // "Подсказать ход" asks as "Проверить" does, costs a minute, points to the line that
    // decides the most cells and changes none; the player's next mark takes the line's tint
    // away.
    void logicMoveCommand() {
        auto w = startWindow();
        newGame(*w, 0);
        w->ActionList1Update();
        QVERIFY(w->RedoLogicMove->isEnabled());
        QCOMPARE(w->Pole->Model().UndoCount(), 0);
        w->Game->SetSeconds(10);
        answers = {false};
        w->RedoLogicMoveExecute();
        QCOMPARE(w->Game->Seconds(), 10u);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("минуту")));
        messages.clear();
        std::vector<QPoint> flashed;
        connect(w->Pole, &TCrossPole::FlashShown, this, [&] {
            const QImage shown = w->Pole->grab().toImage();
            for (int x = 1; x <= 5; ++x)
                for (int y = 1; y <= 5; ++y) {
                    const QPoint at = w->Pole->CellRect(x, y).center() * shown.devicePixelRatio();
                    // The flash's green, under the tint of the line the hint points to.
                    const QColor c = shown.pixelColor(at);
                    if (c.red() < 64 && c.green() > 0x80 && c.blue() < 64 &&
                        std::find(flashed.begin(), flashed.end(), QPoint(x, y)) == flashed.end())
                        flashed.push_back(QPoint(x, y));
                }
        });
        w->RedoLogicMoveExecute();
        QTRY_VERIFY(!w->Pole->Flashing()); // the verdict follows the flashes
        w->Pole->disconnect(this);
        QCOMPARE(w->Game->Seconds(), 70u);
        QCOMPARE(w->LTime->text(), QStringLiteral("00:01:10"));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[1], QStringLiteral("Мозаика|Строка 3 (5): из чисел и отметок этой линии "
                                             "следует клеток: 5 (закрасить: 5)."));
        QCOMPARE(flashed, (std::vector<QPoint>{QPoint(1, 3), QPoint(2, 3), QPoint(3, 3),
                                               QPoint(4, 3), QPoint(5, 3)}));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                QCOMPARE(int(w->Pole->Model().Cell(x, y)), 0);
        QCOMPARE(w->Pole->Model().UndoCount(), 0);
        QCOMPARE(w->Pole->LineHint(), QPoint(1, 3));
        // The player follows it, and the tint goes with the first mark.
        for (int x = 1; x <= 5; ++x)
            QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, x, 3));
        QCOMPARE(w->Pole->LineHint(), QPoint(0, 0));
        w->Pole->Session().Mark(3, 1, CodeCross); // wrong: column 3 is filled
        messages.clear();
        answers = {true, false};
        w->RedoLogicMoveExecute();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[1], QStringLiteral("Мозаика|На поле есть ошибка: ход от неё не найти. "
                                             "Открыть клетку обычной подсказкой?"));
        QCOMPARE(w->Game->Seconds(), 130u); // refused, the minute stays spent
        QCOMPARE(w->Pole->LineHint(), QPoint(0, 0));
        // Agreed: the ordinary hint, its sound and its minute, once.
        sounds.clear();
        messages.clear();
        answers = {true, true};
        w->RedoLogicMoveExecute();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(sounds, QList<int>{5});
        QCOMPARE(w->Game->Seconds(), 190u);
        QCOMPARE(w->Pole->Model().UndoCount(), 6); // five clicks and the hint's step

        w->gamePause->trigger();
        w->ActionList1Update();
        QVERIFY(!w->RedoLogicMove->isEnabled());
        messages.clear();
        w->RedoLogicMoveExecute();
        QVERIFY(messages.isEmpty());
        // A game ended keeps no tint on the board it leaves.
        w->gamePause->trigger();
        w->Pole->Session().Mark(3, 1, 1); // the mistake put right
        answers = {true};
        w->RedoLogicMoveExecute();
        QVERIFY(w->Pole->LineHint() != QPoint(0, 0));
        w->GameEndUserExecute();
        QVERIFY(!w->Game->Active());
        QCOMPARE(w->Pole->LineHint(), QPoint(0, 0));
    }

    // Where no single line decides a cell, the command says so and offers the ordinary hint.
    void logicMoveWithoutALine() {
        // Five 1s in each row and column, on the diagonal: no line alone decides anything.
        writeCollection(path(QStringLiteral("default.mzc")),
                        {SizedRecord(
                            5, 5, [](int x, int y) { return uint8_t(x == y); },
                            QStringLiteral("Диагональ"), QStringLiteral("Тест"), 1)});
        auto w = startWindow();
        newGame(*w, 0);
        w->Game->SetSeconds(10);
        answers = {true, false};
        w->RedoLogicMoveExecute();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[1].startsWith(QStringLiteral("Мозаика|Ни одна строка и ни один столбец "
                                                       "сами по себе больше ничего не дают")),
                 qPrintable(messages[1]));
        QCOMPARE(w->Game->Seconds(), 70u);
        QCOMPARE(w->Pole->LineHint(), QPoint(0, 0));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                QCOMPARE(int(w->Pole->Model().Cell(x, y)), 0);
    }

    // "Проверить" asks first, costs a minute like the hint and counts the wrong marks; without
    // its switch it is not offered.
    void checkCommand() {
        writeIni(QStringLiteral("[Play]\r\nCheckCells=1\r\n"));
        auto w = startWindow();
        newGame(*w, 0);
        w->ActionList1Update();
        QVERIFY(w->RedoCheck->isVisible() && w->RedoCheck->isEnabled());
        TGameSession &m = *w->Game;
        m.Mark(1, 1, 1);         // colour on background
        m.Mark(3, 1, CodeCross); // cross on a colour
        m.Mark(3, 2, 1);         // right
        m.Mark(2, 2, CodeQuestion);
        w->Game->SetSeconds(10);
        messages.clear();
        answers = {false};
        w->RedoCheckExecute();
        QCOMPARE(w->Game->Seconds(), 10u);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("минуту")));
        messages.clear();
        int waits = 0;
        connect(w->Pole, &TCrossPole::FlashShown, this, [&] { ++waits; });
        w->RedoCheckExecute();
        QCOMPARE(messages.size(), 1); // the verdict follows the flashes
        QTRY_VERIFY(!w->Pole->Flashing());
        w->Pole->disconnect(this);
        QCOMPARE(w->Game->Seconds(), 70u);
        QCOMPARE(waits, 6);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[1], QStringLiteral("Мозаика|Клеток, отмеченных неверно: 2."));
        QCOMPARE(int(m.Model().Cell(0, 0)), 1); // the marks stay as they were

        writeIni(QStringLiteral("[Play]\r\nCheckCells=0\r\n"));
        w->ReadParams();
        w->ActionList1Update();
        QVERIFY(!w->RedoCheck->isVisible());
        messages.clear();
        w->RedoCheckExecute();
        QVERIFY(messages.isEmpty());
        QCOMPARE(w->Game->Seconds(), 70u);
    }

    void collectionChangeDuringAGame() {
        writeCollection(path(QStringLiteral("other.mzc")),
                        {makeCross(QStringLiteral("Другой"), false)});
        writeIni(QStringLiteral("[SaveLoad]\r\nQuerySave=0\r\n"));
        auto w = startWindow();
        newGame(*w, 1);
        const TCrossRecord playing = Crosses[1];
        onModal<QFileDialog>([&](QFileDialog *d) {
            d->selectFile(path(QStringLiteral("other.mzc")));
            static_cast<QDialog *>(d)->accept();
        });
        answers = {false}; // "Закончить текущую игру?" - no
        w->GameChangeExecute();
        QCOMPARE(messages, QStringList{QStringLiteral("Мозаика|Закончить текущую игру?")});
        QVERIFY(w->Game->Active());
        QCOMPARE(CrossCount, 1);
        QCOMPARE(w->CrossIndex, -1);
        QCOMPARE(QFileInfo(ini().ReadString(QStringLiteral("Param"), QStringLiteral("FileOfCross"),
                                            QString()))
                     .fileName(),
                 QStringLiteral("other.mzc"));
        // A save still holds the game's own crossword, not a record of the new collection.
        w->gameQuickSaveExecute();
        QCOMPARE(ReadAll(QuickFile).left(10044),
                 QByteArray(reinterpret_cast<const char *>(&playing), 10044));
    }

    void collectionThatCannotBeReadEndsTheChange() {
        // A collection that opens but fails on the first read.
        const QString broken = path(QStringLiteral("broken.mzc"));
        std::vector<TCrossRecord> probe;
        if (!QFile::link(QStringLiteral("/proc/self/mem"), broken) ||
            ReadCollection(broken, probe).error.isEmpty())
            QSKIP("no file here fails on reading");
        auto w = startWindow();
        newGame(*w, 0);
        const QString fileBefore = CrossFile;
        const int countBefore = CrossCount;
        const QByteArray iniBefore = ReadAll(path(QStringLiteral("param.ini")));
        onModal<QFileDialog>([&](QFileDialog *d) {
            d->selectFile(broken);
            static_cast<QDialog *>(d)->accept();
        });
        // Should the selection open all the same, it is cancelled and the test fails below.
        onModal<TFSelectForm>([](TFSelectForm *d) { d->Button2->click(); });
        w->GameChangeExecute();
        // The read error and nothing after it: no question about the game, no selection.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(broken), qPrintable(messages[0]));
        QVERIFY(w->Game->Active());
        QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Крест"));
        // The collection in use stays, for this run and the next start.
        QCOMPARE(CrossFile, fileBefore);
        QCOMPARE(CrossCount, countBefore);
        QCOMPARE(ReadAll(path(QStringLiteral("param.ini"))), iniBefore);
        QVERIFY(w->CrossIndex >= 0);
    }

    // Counters stop at the largest value the settings file holds.
    void countersSaturate_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("the largest") << "2147483647";
        QTest::newRow("one less") << "2147483646";
        QTest::newRow("too long a number") << "99999999999";
    }
    void countersSaturate() {
        QFETCH(QString, stored);
        writeIni(QStringLiteral("[Statistic]\r\nUse=%1\r\n").arg(stored));
        auto w = startWindow();
        QCOMPARE(ini().ReadString(QStringLiteral("Statistic"), QStringLiteral("Use"), QString()),
                 QStringLiteral("2147483647"));
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(TestGameFlow)
#include "test_game_flow.moc"
