// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's wiring: start-up, settings, commands and their availability, menus,
// keys, the view, help and closing.

#include "WindowTestKit.h"

class TestWindow : public WindowTest {
    Q_OBJECT

  private slots:
    void init() { Setup(); }
    void cleanup() { Teardown(); }

    void firstStartWithoutSettings() {
        auto w = startWindow();
        QVERIFY(w->AutoSave && w->AutoLoad && w->QuerySave && w->QueryLoad);
        QVERIFY(SoundOn && MusicOn);
        QVERIFY(w->ViewSound->isChecked() && w->ViewMusic->isChecked());
        // No theme is loaded, so theme drawing stays off although "Use" defaults to on.
        QVERIFY(!w->Pole->VisibleSkin());
        QVERIFY(!w->ViewSkin->isChecked());
        QCOMPARE(QFileInfo(CrossFile).fileName(), QStringLiteral("default.mzc"));
        QCOMPARE(CrossCount, 2);
        QCOMPARE(ReadAll(path(QStringLiteral("param.ini"))),
                 QByteArray("[Statistic]\r\nUse=1\r\n"));
        // AutoLoad without a quick save: the selection opens at once, as "Новая.." does.
        QCOMPARE(startSelections, 1);
        QVERIFY(!w->Game->Active());
        QVERIFY(w->Panel1->isHidden());
        QCOMPARE(w->ProgressBar1->value(), 5);
        QCOMPARE(w->LTime->text(), QString());
        QCOMPARE(w->Label1->text(), QString());
        QVERIFY(messages.isEmpty());
        w->close();
        QCOMPARE(sounds, (QList<int>{10, 8}));
        auto again = startWindow();
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0), 2);
    }

    void startUpFollowsTheFirstPaint() {
        // The loading panel must be on the screen while the start-up shows its steps.
        bool activatedAtPaint = true, panelAtPaint = false;
        FirstPaintHook = [&] {
            activatedAtPaint = Form1->Activated();
            panelAtPaint = Form1->Panel1->isVisible();
        };
        auto w = startWindow();
        FirstPaintHook = nullptr;
        QVERIFY(!activatedAtPaint);
        QVERIFY(panelAtPaint);
        QVERIFY(w->Panel1->isHidden());
    }

    void settingsRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("music");
        QTest::addColumn<bool>("autoSave");
        QTest::newRow("not a number reads as the default") << "[MCI]\r\nSound=abc\r\n"
                                                           << true << true << true;
        QTest::newRow("zero is false") << "[MCI]\r\nSound=0\r\nMusic=0\r\n"
                                       << false << false << true;
        QTest::newRow("two is true") << "[mci]\r\nsound=2\r\n[SaveLoad]\r\nAutoSave=0\r\n"
                                     << true << true << false;
    }
    void settingsRead() {
        QFETCH(QString, text);
        QFETCH(bool, sound);
        QFETCH(bool, music);
        QFETCH(bool, autoSave);
        writeIni(text);
        auto w = startWindow();
        QCOMPARE(SoundOn, sound);
        QCOMPARE(MusicOn, music);
        QCOMPARE(w->ViewSound->isChecked(), sound);
        QCOMPARE(w->AutoSave, autoSave);
        // The file keeps what it had and gains the start count.
        QVERIFY(ReadAll(path(QStringLiteral("param.ini"))).startsWith(Cp1251(text)));
    }

    void missingCollectionFallsBackAndBrokenRecordsAreReported() {
        TCrossRecord bad = makeCross(QStringLiteral("Плохой"), false);
        bad.Level = 9;
        writeCollection(path(QStringLiteral("default.mzc")),
                        {makeCross(QStringLiteral("Крест"), false), bad});
        writeIni(QStringLiteral("[Param]\r\nFileOfCross=C:\\нет\\такого.mzc\r\n"));
        auto w = startWindow();
        QCOMPARE(QFileInfo(CrossFile).fileName(), QStringLiteral("default.mzc"));
        QCOMPARE(CrossCount, 1);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("пропущено")) &&
                     messages[0].endsWith(QStringLiteral(": 1.")),
                 qPrintable(messages[0]));
    }

    void pauseTextColour_data() {
        QTest::addColumn<QColor>("back");
        QTest::addColumn<QColor>("level");
        QTest::addColumn<QColor>("text");
        QTest::newRow("lime on the window's blue gives black")
            << QColor(128, 128, 255) << QColor(0, 255, 0) << QColor(Qt::black);
        QTest::newRow("lime on navy stays")
            << QColor(0, 0, 96) << QColor(0, 255, 0) << QColor(0, 255, 0);
        QTest::newRow("dark grey on black gives white")
            << QColor(0, 0, 0) << QColor(60, 60, 60) << QColor(Qt::white);
        QTest::newRow("yellow on yellow gives black")
            << QColor(255, 255, 0) << QColor(250, 250, 0) << QColor(Qt::black);
    }
    void pauseTextColour() {
        QFETCH(QColor, back);
        QFETCH(QColor, level);
        QFETCH(QColor, text);
        QCOMPARE(PauseTextColor(back, level), text);
    }

    // The pause text grows with the board it covers and always fits it.
    void pauseTextSizedToTheBoard() {
        auto w = startWindow();
        newGame(*w, 0);
        w->gamePause->trigger();
        const int small = w->Panel2->font().pixelSize();
        QVERIFY(QFontMetrics(w->Panel2->font()).horizontalAdvance(w->Panel2->text()) <=
                w->Panel2->width());
        QVERIFY2(small >= 16, qPrintable(QString::number(small)));
        w->gamePause->trigger();
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(QStringLiteral("200%")));
        w->ComboBox1Change();
        w->gamePause->trigger();
        QVERIFY(w->Panel2->font().pixelSize() > small);
        QVERIFY(QFontMetrics(w->Panel2->font()).horizontalAdvance(w->Panel2->text()) <=
                w->Panel2->width());
        // Readable on the default colours: black on the window's blue, not lime.
        QCOMPARE(w->Panel2->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // Whatever changes under a pause, the panel covers exactly what the board would draw.
    void pausePanelRefitted_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("window resized") << "resize";
        QTest::newRow("a wider puzzle loaded") << "load";
    }
    void pausePanelRefitted() {
        QFETCH(QString, change);
        auto w = startWindow();
        newGame(*w, 0);
        w->gamePause->trigger();
        const QRect before = w->Panel2->geometry();
        if (change == QStringLiteral("resize")) {
            w->resize(w->width() - 120, w->height() - 90);
        } else {
            TGameRecord rec;
            std::memset(&rec, 0, sizeof rec);
            rec.Cross = makeCross(QStringLiteral("Полоса"), false);
            rec.Cross.Width = 12;
            rec.Cross.Height = 3;
            for (int x = 0; x < 12; ++x)
                rec.Cross.Picture[x][1] = 1;
            QCOMPARE(WriteGameRecord(rec, path(QStringLiteral("wide.mzs"))), QString());
            QVERIFY(w->LoadGameFile(path(QStringLiteral("wide.mzs"))));
        }
        QVERIFY(w->gamePause->isChecked());
        QVERIFY(w->Pole->isHidden());
        // The layout the board takes when it is shown again.
        w->Pole->CalcDigits();
        w->Pole->CalcLayout();
        const QRect board(w->Pole->x() + w->Pole->Layout().OffsetX,
                          w->Pole->y() + w->Pole->Layout().OffsetY, w->Pole->BoardWidth(),
                          w->Pole->BoardHeight());
        QVERIFY(board != before);
        QTRY_COMPARE(w->Panel2->geometry(), board);
        QVERIFY(w->Panel2->isVisible());
    }

    void availability_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("enabled");
        // Letters: e end, s quick save, l quick load, v save, k theme, u undo, h hint, b board
        // commands (picture, copy, print, clean-ups), c colour box, z zoom box.
        QTest::newRow("no game") << "none"
                                 << "";
        QTest::newRow("no game, quick save exists") << "none+quick"
                                                    << "l";
        QTest::newRow("black-and-white game") << "bw"
                                              << "evhz";
        QTest::newRow("game with quick save") << "bw+quick"
                                              << "eslvhz";
        QTest::newRow("colour game after a mark") << "colour+mark"
                                                  << "evuhcz";
        QTest::newRow("paused") << "bw+mark+pause"
                                << "ev";
        QTest::newRow("solved: board shown read-only") << "solved"
                                                       << "b";
    }
    void availability() {
        QFETCH(QString, state);
        QFETCH(QString, enabled);
        auto w = startWindow();
        if (state.contains(QStringLiteral("quick")))
            QFile(path(QStringLiteral("quick.mzs"))).open(QIODevice::WriteOnly);
        if (state.startsWith(QStringLiteral("bw")))
            newGame(*w, 0);
        if (state.startsWith(QStringLiteral("colour")))
            newGame(*w, 1);
        if (state.contains(QStringLiteral("mark")))
            QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 1, 1));
        if (state.contains(QStringLiteral("pause")))
            w->gamePause->trigger();
        if (state == QStringLiteral("solved")) {
            newGame(*w, 0);
            onModal<TFStopGame>([](TFStopGame *d) { d->Button2->click(); });
            solveCross(*w);
            QVERIFY(!w->Game->Active());
        }
        w->ActionList1Update();
        const bool board = !state.contains(QStringLiteral("pause")) &&
                           state != QStringLiteral("none") && state != QStringLiteral("none+quick");
        const struct {
            char letter;
            QString name;
            bool on;
        } checks[] = {
            {'e', QStringLiteral("GameEndUser"), w->GameEndUser->isEnabled()},
            {'s', QStringLiteral("gameQuickSave"), w->gameQuickSave->isEnabled()},
            {'l', QStringLiteral("gameQuickLoad"), w->gameQuickLoad->isEnabled()},
            {'v', QStringLiteral("GameSave"), w->GameSave->isEnabled()},
            {'k', QStringLiteral("ViewSkin"), w->ViewSkin->isEnabled()},
            {'u', QStringLiteral("RedoUndo"), w->RedoUndo->isEnabled()},
            {'h', QStringLiteral("RedoPoskaz"), w->RedoPoskaz->isEnabled()},
            {'c', QStringLiteral("ComboBox2"), w->ComboBox2->isEnabled()},
            {'z', QStringLiteral("ComboBox1"), w->ComboBox1->isEnabled()},
        };
        for (const auto &c : checks)
            QVERIFY2(c.on == enabled.contains(QLatin1Char(c.letter)), qPrintable(c.name));
        for (QAction *a : {w->RedoSaveFile, w->RedoCopyClipBoard, w->RedoPrint, w->RedoClearDigit,
                           w->RedoClearKrest})
            QVERIFY2(a->isEnabled() == board, qPrintable(a->objectName()));
        // Always available.
        for (QAction *a :
             {w->GameNew, w->GameChange, w->GameLoad, w->gamePause, w->ViewParam, w->GameExit})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    // No two commands share a key, and none takes a key of keyboard play.
    void shortcutsDoNotCollide() {
        auto w = startWindow();
        QList<QKeySequence> board;
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                          Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown})
            for (Qt::KeyboardModifiers m :
                 {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                  Qt::KeyboardModifiers(Qt::ControlModifier)})
                board << QKeySequence(m | k);
        for (Qt::Key k : {Qt::Key_Space, Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace})
            board << QKeySequence(k);
        board << QKeySequence(Qt::SHIFT | Qt::Key_Space) << QKeySequence(Qt::Key_Question)
              << QKeySequence(Qt::SHIFT | Qt::Key_Question);
        QMap<QString, QString> seen;
        for (QAction *a : w->findChildren<QAction *>())
            for (const QKeySequence &k : a->shortcuts()) {
                const QString text = k.toString(QKeySequence::PortableText);
                QVERIFY2(!seen.contains(text),
                         qPrintable(text + ": " + seen.value(text) + ", " + a->objectName()));
                seen.insert(text, a->objectName());
                QVERIFY2(!board.contains(k), qPrintable(text + ": " + a->objectName()));
            }
        QVERIFY(seen.contains(QStringLiteral("Ctrl+Y")));
        QVERIFY(seen.contains(QStringLiteral("Ctrl+Shift+Z")));
        QCOMPARE(seen.value(QStringLiteral("F7")), QStringLiteral("RedoCheck"));
        QCOMPARE(seen.value(QStringLiteral("Ctrl+H")), QStringLiteral("RedoLogicMove"));
    }

    void colourKeys_data() {
        QTest::addColumn<int>("start"); // colour before the key
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("keypad");
        QTest::newRow("1") << 5 << int(Qt::Key_1) << 1 << false;
        QTest::newRow("9") << 1 << int(Qt::Key_9) << 9 << false;
        QTest::newRow("0 gives 11") << 1 << int(Qt::Key_0) << 11 << false;
        QTest::newRow("plus wraps 17 to 1") << 17 << int(Qt::Key_Equal) << 1 << false;
        QTest::newRow("plus") << 4 << int(Qt::Key_Equal) << 5 << false;
        QTest::newRow("minus wraps 1 to 17") << 1 << int(Qt::Key_Minus) << 17 << false;
        QTest::newRow("keypad plus is not the colour key") << 4 << int(Qt::Key_Plus) << 4 << true;
        QTest::newRow("keypad minus is not the colour key") << 4 << int(Qt::Key_Minus) << 4 << true;
    }
    void colourKeys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, colour);
        QFETCH(bool, keypad);
        auto w = startWindow();
        newGame(*w, 1);
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->SelectColorIndex(start - 1);
        QTest::keyClick(w->ScrollBox1, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(int(w->Pole->Model().CurColor()), colour);
        QCOMPARE(w->ComboBox2->currentIndex(), colour - 1);
    }

    void blackAndWhiteKeepsThePenBlack() {
        auto w = startWindow();
        newGame(*w, 0);
        // The keys work even while the colour box is disabled ...
        w->ColorKeyExecute(5);
        QCOMPARE(int(w->Pole->Model().CurColor()), 5);
        // ... and the next idle moment brings the pen back.
        w->ActionList1Update();
        QCOMPARE(int(w->Pole->Model().CurColor()), 1);
        QCOMPARE(w->ComboBox2->currentIndex(), 0);
        QVERIFY(!w->ComboBox2->isEnabled());
    }

    // On the grid the right button marks; the menu comes there only when the player asked
    // for it in the settings.
    void rightClickOnTheGrid_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<bool>("menu");
        QTest::newRow("default: only the cross") << "" << false;
        QTest::newRow("off") << "[Param]\r\nGridPopup=0\r\n" << false;
        QTest::newRow("asked for: the cross and the menu") << "[Param]\r\nGridPopup=1\r\n" << true;
    }
    void rightClickOnTheGrid() {
        QFETCH(QString, ini);
        QFETCH(bool, menu);
        writeIni(ini);
        auto w = startWindow();
        QCOMPARE(w->GridPopup, menu);
        newGame(*w, 0);
        QTest::mouseClick(w->Pole, Qt::RightButton, Qt::NoModifier, cellCenter(*w, 2, 2));
        QCOMPARE(int(w->Pole->Model().Cell(1, 1)), int(CodeCross));
        QCOMPARE(w->PopupMenu1->isVisible(), menu);
        if (menu) {
            QVERIFY(!w->FillUpColor->isVisible() && !w->FillUpClear->isVisible());
            QVERIFY(w->Action11->isVisible());
            w->PopupMenu1->hide();
        }
        // The next left click marks at once: no menu to close first.
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 3, 3));
        QCOMPARE(int(w->Pole->Model().Cell(2, 2)), 1);
    }

    // The menu key and Shift+F10 open the menu wherever the pointer is; over a clue its fills
    // act on that line.
    void keyboardMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("overClue");
        QTest::newRow("menu key, pointer away") << int(Qt::Key_Menu) << 0 << false;
        QTest::newRow("Shift+F10, pointer away")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
        QTest::newRow("menu key over a row clue") << int(Qt::Key_Menu) << 0 << true;
    }
    void keyboardMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, overClue);
        auto w = startWindow();
        newGame(*w, 1);
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QPoint clue = cluePoint(*w, 1, 2);
        QCursor::setPos(overClue ? w->Pole->mapToGlobal(clue) : QPoint(-50, -50));
        QTest::keyClick(w->ScrollBox1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(w->PopupMenu1->isVisible());
        QCOMPARE(w->FillUpColor->isVisible(), overClue);
        QVERIFY(w->Action11->isVisible());
        w->PopupMenu1->hide();
        if (overClue) {
            QCOMPARE(QPoint(w->PopupX, w->PopupY), clue);
            w->FillupKrestExecute();
            for (int x = 0; x < 5; ++x)
                QCOMPARE(int(w->Pole->Model().Cell(x, 1)), int(CodeCross));
        }
        // No game, no menu.
        w->StopGame();
        QTest::keyClick(w->ScrollBox1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!w->PopupMenu1->isVisible());
    }

    void contextMenuAndFills() {
        auto w = startWindow();
        newGame(*w, 1);
        // A row clue: every fill.
        const QPoint clue = cluePoint(*w, 1, 2);
        QCOMPARE(int(w->Pole->AreaAtPoint(clue.x(), clue.y())), 1);
        QTest::mouseClick(w->Pole, Qt::RightButton, Qt::NoModifier, clue);
        QVERIFY(w->PopupMenu1->isVisible());
        for (QAction *a : {w->FillUpColor, w->FillUpColorNull, w->FillupKrest, w->FillUpKrestNull,
                           w->FillUpClear})
            QVERIFY(a->isVisible());
        w->PopupMenu1->hide();
        QCOMPARE(QPoint(w->PopupX, w->PopupY), clue);
        // Row 2 (grid row index 1): one filled cell, one cross, the rest empty.
        w->Pole->Session().Mark(1, 2, 2);
        w->Pole->Session().Mark(2, 2, CodeQuestion);
        sounds.clear();
        w->FillUpKrestNullExecute();
        QCOMPARE(int(w->Pole->Model().Cell(0, 1)), 2);
        QCOMPARE(int(w->Pole->Model().Cell(1, 1)), int(CodeQuestion));
        for (int x = 2; x < 5; ++x)
            QCOMPARE(int(w->Pole->Model().Cell(x, 1)), int(CodeCross));
        QCOMPARE(int(w->Pole->Model().Cell(2, 0)), 0);
        QCOMPARE(sounds, QList<int>{1});
        w->SelectColorIndex(2);
        w->FillUpColorExecute();
        for (int x = 0; x < 5; ++x)
            QCOMPARE(int(w->Pole->Model().Cell(x, 1)), 3);
        // A column clue: the fill goes down grid column 4.
        const QPoint top = cluePoint(*w, 2, 4);
        QCOMPARE(int(w->Pole->AreaAtPoint(top.x(), top.y())), 2);
        QTest::mouseClick(w->Pole, Qt::RightButton, Qt::NoModifier, top);
        w->PopupMenu1->hide();
        w->FillUpClearExecute();
        for (int y = 0; y < 5; ++y)
            QCOMPARE(int(w->Pole->Model().Cell(3, y)), 0);
        QCOMPARE(int(w->Pole->Model().Cell(2, 1)), 3);
        w->Action11Click();
        QCOMPARE(int(w->Pole->Model().CurColor()), 1);
        QCOMPARE(w->ComboBox2->currentIndex(), 0);
    }

    void cleanUpQuestions_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no changes nothing") << false;
        QTest::newRow("yes clears") << true;
    }
    void cleanUpQuestions() {
        QFETCH(bool, answer);
        auto w = startWindow();
        newGame(*w, 0);
        w->Pole->Session().Mark(1, 1, CodeCross);
        w->Pole->Session().Mark(2, 1, CodeQuestion);
        w->Pole->Session().Mark(3, 1, 1);
        w->Pole->Session().SetRowStruck(1, 1, true);
        answers = {answer, answer};
        w->RedoClearKrestExecute();
        w->RedoClearDigitExecute();
        QCOMPARE(messages,
                 QStringList(
                     {QStringLiteral("Мозаика|Вы точно хотите убрать все \"крестики\" и \"?\""),
                      QStringLiteral("Мозаика|Вы точно хотите очистить зачеркивание всех цифр?")}));
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), answer ? 0 : int(CodeCross));
        QCOMPARE(int(w->Pole->Model().Cell(1, 0)), answer ? 0 : int(CodeQuestion));
        QCOMPARE(int(w->Pole->Model().Cell(2, 0)), 1);
        QCOMPARE(int(w->Pole->Model().RowStruck(1, 1)), answer ? 0 : 1);
    }

    // The miniature shows the marks as they are made, in the palette's colours, and follows
    // the puzzle's shape; crosses and question marks stay background; the pause blanks it.
    void miniatureShowsTheMarks() {
        auto w = startWindow();
        newGame(*w, 1); // the colour flag
        QVERIFY(!w->ViewPreview->isChecked());
        w->ViewPreview->trigger();
        QVERIFY(w->ViewPreview->isChecked());
        TPicturePreview *p = w->Preview;
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->Picture().size(), QSize(w->Pole->WidthCr(), w->Pole->HeightCr()));
        const QRgb back = ToQColor(w->Pole->ColorBack()).rgb();
        TGameSession &m = *w->Game;
        m.Mark(1, 1, 2);
        m.Mark(2, 1, 3);
        m.Mark(3, 1, CodeCross);
        m.Mark(4, 1, CodeQuestion);
        p->Refresh();
        QCOMPARE(p->Picture().pixel(0, 0), ToQColor(CellColors[2]).rgb());
        QCOMPARE(p->Picture().pixel(1, 0), ToQColor(CellColors[3]).rgb());
        QCOMPARE(p->Picture().pixel(2, 0), back);
        QCOMPARE(p->Picture().pixel(3, 0), back);
        QCOMPARE(p->Picture().pixel(0, 1), back);
        // Drawn where the picture says, in whole squares.
        QImage shown(p->size(), QImage::Format_RGB32);
        p->render(&shown);
        QCOMPARE(shown.pixel(p->CellArea(0, 0).center().toPoint()), ToQColor(CellColors[2]).rgb());
        QCOMPARE(shown.pixel(p->CellArea(2, 0).center().toPoint()), back);
        QCOMPARE(p->CellArea(1, 0).width(), std::floor(p->CellArea(1, 0).width()));
        // Undo reaches it too.
        w->Game->BeginStep();
        m.Mark(1, 2, 2);
        p->Refresh();
        QCOMPARE(p->Picture().pixel(0, 1), ToQColor(CellColors[2]).rgb());
        w->RedoUndoExecute();
        p->Refresh();
        QCOMPARE(p->Picture().pixel(0, 1), back);
        // The pause hides the marks here as on the board.
        w->gamePause->trigger();
        p->Refresh();
        QCOMPARE(p->Picture().pixel(0, 0), back);
        w->gamePause->trigger();
        p->Refresh();
        QCOMPARE(p->Picture().pixel(0, 0), ToQColor(CellColors[2]).rgb());
        // Another puzzle of another shape reshapes the window.
        const QSize before = p->size();
        w->Pole->SetWidthCr(20);
        p->Refresh();
        QCOMPARE(p->Picture().width(), 20);
        QCOMPARE(p->size(), p->sizeHint());
        QVERIFY(p->width() > before.width());
        // Closing the window unticks its command; the command brings it back.
        p->close();
        QVERIFY(!w->ViewPreview->isChecked());
        w->ViewPreview->trigger();
        QVERIFY(p->isVisible());
        QCOMPARE(w->Preview, p);
    }

    // Where the board does not fit its view, the miniature frames the part shown, and a click
    // there brings the clicked cell into the view.
    void miniatureMovesTheView() {
        auto w = startWindow();
        newGame(*w, 0);
        w->resize(420, 360);
        QApplication::processEvents();
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(QStringLiteral("500%")));
        w->ComboBox1Change();
        QApplication::processEvents();
        w->ViewPreview->trigger();
        TPicturePreview *p = w->Preview;
        QScrollBar *h = w->ScrollBox1->horizontalScrollBar(),
                   *v = w->ScrollBox1->verticalScrollBar();
        QVERIFY(h->maximum() > 0 && v->maximum() > 0);
        // The grid's first cell at the view's top left corner.
        h->setValue(w->Pole->CellRect(1, 1).left());
        v->setValue(w->Pole->CellRect(1, 1).top());
        p->Refresh();
        const QRect first = p->ViewedCells();
        QVERIFY(first.contains(0, 0));
        QVERIFY(!first.contains(4, 4));
        const QPoint corner = p->CellArea(4, 4).center().toPoint();
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, corner);
        QVERIFY(h->value() > 0 && v->value() > 0);
        QVERIFY(p->ViewedCells().contains(4, 4));
        // The cell is in the view's part the pinned clues leave free.
        const QRect cell = w->Pole->CellRect(5, 5);
        QVERIFY(w->Pole->ViewRect().contains(cell.center()));
        // The frame is drawn round the part shown.
        QImage shown(p->size(), QImage::Format_RGB32);
        p->render(&shown);
        const QRectF framed = p->CellArea(p->ViewedCells().left(), p->ViewedCells().top());
        QCOMPARE(QColor(shown.pixel(framed.topLeft().toPoint())), QColor(220, 0, 0));
        // All of it in view: no frame.
        w->ComboBox1->setCurrentIndex(8); // "100%"
        w->ComboBox1Change();
        p->Refresh();
        QVERIFY(p->ViewedCells().isEmpty());
    }

    void zoomAndResize_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("percent");
        QTest::newRow("50%") << 3 << 50;
        QTest::newRow("100%") << 8 << 100;
        QTest::newRow("200%") << 13 << 200;
        QTest::newRow("500%") << 21 << 500;
    }
    void zoomAndResize() {
        QFETCH(int, index);
        QFETCH(int, percent);
        auto w = startWindow();
        newGame(*w, 0);
        w->ComboBox1->setCurrentIndex(8);
        w->ComboBox1Change();
        const QSize client = w->ScrollBox1->viewport()->size();
        w->ComboBox1->setCurrentIndex(index);
        w->ComboBox1Change();
        const QSize zoomed(RoundDiv(int64_t(percent) * client.width(), 100),
                           RoundDiv(int64_t(percent) * client.height(), 100));
        QScrollBar *h = w->ScrollBox1->horizontalScrollBar();
        if (percent <= 100) {
            QCOMPARE(w->Pole->size(), zoomed);
            QCOMPARE(w->Pole->x(), RoundDiv(client.width() - w->Pole->width(), 2));
            QCOMPARE(w->Pole->y(), RoundDiv(client.height() - w->Pole->height(), 2));
        } else {
            // The zoom's cell size, in a control no larger than the board with a small margin
            // (and no smaller than the view): no blank scroll range.
            const auto full = w->Pole->LayoutFor(zoomed.width(), zoomed.height());
            const auto shown = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height());
            QCOMPARE(shown.CellSize, full.CellSize);
            QVERIFY(w->Pole->width() <= std::max(client.width(), full.Width + 16));
            QVERIFY(w->Pole->height() <= std::max(client.height(), full.Height + 16));
            QVERIFY(w->Pole->width() > client.width() || w->Pole->height() > client.height());
            // From the centred board at 100% the board's middle stays in the middle (within
            // the cell that was there).
            QVERIFY(std::abs(h->value() - RoundDiv(h->maximum(), 2)) <= shown.CellSize + 1);
            QCOMPARE(w->Pole->x(), -h->value());
        }
        // Resizing resets the board to the client size and keeps the zoom box.
        w->resize(w->width() - 50, w->height() - 40);
        QCOMPARE(w->Pole->size(), w->ScrollBox1->viewport()->size());
        QCOMPARE(w->ComboBox1->currentIndex(), index);
    }

    // Changing the zoom keeps the cell at the centre of the view where it was.
    void zoomKeepsCentreCell_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QPoint>("scroll"); // fraction of the scroll range, in percent
        QTest::newRow("200% to 500%, top left") << 13 << 21 << QPoint(10, 20);
        QTest::newRow("500% to 200%, bottom right") << 21 << 13 << QPoint(85, 70);
        QTest::newRow("300% to 150%, middle") << 16 << 10 << QPoint(50, 50);
    }
    void zoomKeepsCentreCell() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QPoint, scroll);
        auto w = startWindow();
        newGame(*w, 0);
        QScrollBar *h = w->ScrollBox1->horizontalScrollBar(),
                   *v = w->ScrollBox1->verticalScrollBar();
        auto centreCell = [&] {
            QWidget *vp = w->ScrollBox1->viewport();
            const QPoint mid = w->Pole->mapFrom(vp, QPoint(vp->width() / 2, vp->height() / 2));
            QImage img(w->Pole->size(), QImage::Format_RGB32);
            w->Pole->render(&img); // the full paint that lays the zoom out
            return w->Pole->CellAtPoint(mid.x(), mid.y());
        };
        w->ComboBox1->setCurrentIndex(from);
        w->ComboBox1Change();
        h->setValue(h->maximum() * scroll.x() / 100);
        v->setValue(v->maximum() * scroll.y() / 100);
        const QPoint before = centreCell();
        QVERIFY(before.x() > 0 && before.y() > 0);
        w->ComboBox1->setCurrentIndex(to);
        w->ComboBox1Change();
        QCOMPARE(centreCell(), before);
    }

    // Ctrl+wheel steps through the zoom box keeping the board's point under the pointer where
    // it was; the plain wheel scrolls; "По размеру окна" shows the whole board.
    void wheelZoomAndFitToWindow() {
        auto w = startWindow();
        newGame(*w, 0);
        w->ActionList1Update(); // the zoom box is open during a game
        QVERIFY(w->ComboBox1->isEnabled());
        QWidget *vp = w->ScrollBox1->viewport();
        QScrollBar *h = w->ScrollBox1->horizontalScrollBar(),
                   *v = w->ScrollBox1->verticalScrollBar();
        w->ComboBox1->setCurrentIndex(13); // "200%"
        w->ComboBox1Change();
        h->setValue(h->maximum() / 3);
        v->setValue(v->maximum() / 4);
        const QPoint pointer(vp->width() / 3, vp->height() / 3);
        // Where a board point given in units of the layout lands in the view.
        auto unitsAt = [&](QPoint inView) {
            const auto l = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height());
            const QPointF b = QPointF(w->Pole->mapFrom(vp, inView));
            return QPointF((b.x() - l.OffsetX) / (l.CellSize + 1),
                           (b.y() - l.OffsetY) / (l.CellSize + 1));
        };
        auto viewAt = [&](QPointF units) {
            const auto l = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height());
            const QPointF b(l.OffsetX + units.x() * (l.CellSize + 1),
                            l.OffsetY + units.y() * (l.CellSize + 1));
            return QPointF(w->Pole->mapTo(vp, QPoint(0, 0))) + b;
        };
        auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
            const QPoint at = w->Pole->mapFrom(vp, pointer);
            QWheelEvent e(QPointF(at), QPointF(w->Pole->mapToGlobal(at)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w->Pole, &e);
            return e.isAccepted();
        };
        const QPointF units = unitsAt(pointer);
        const int size200 = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height()).CellSize;
        for (int step : {1, 1, -1, -1, -1}) {
            const int index = w->ComboBox1->currentIndex();
            const int before = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height()).CellSize;
            wheel(120 * step, Qt::ControlModifier);
            QCOMPARE(w->ComboBox1->currentIndex(), index + step);
            const int after = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height()).CellSize;
            QVERIFY2(step > 0 ? after > before : after < before,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
            const QPointF now = viewAt(units);
            QVERIFY2(std::abs(now.x() - pointer.x()) <= 1 && std::abs(now.y() - pointer.y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(now.x()).arg(now.y())));
        }
        // Half a step from a fine wheel waits for the other half.
        wheel(60, Qt::ControlModifier);
        QCOMPARE(w->ComboBox1->currentIndex(), 12);
        wheel(60, Qt::ControlModifier);
        QCOMPARE(w->ComboBox1->currentIndex(), 13);
        QCOMPARE(w->Pole->LayoutFor(w->Pole->width(), w->Pole->height()).CellSize, size200);
        // The plain wheel keeps the zoom and is left to the scroll box, which scrolls.
        QVERIFY(!wheel(-120, Qt::NoModifier));
        QCOMPARE(w->ComboBox1->currentIndex(), 13);

        // The whole board in the view, from the menu entry as from the zoom box.
        w->ComboBox1->setCurrentIndex(21);
        w->ComboBox1Change();
        w->ViewFit->trigger();
        QCOMPARE(w->ComboBox1->currentIndex(), int(ZoomIndexFit));
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("По размеру окна"));
        const auto l = w->Pole->LayoutFor(w->Pole->width(), w->Pole->height());
        const QRect board(w->Pole->mapTo(vp, QPoint(l.OffsetX, l.OffsetY)),
                          QSize(l.Width, l.Height));
        // The outer line may fall one pixel outside, as at 100%.
        QVERIFY2(vp->rect().adjusted(-1, -1, 1, 1).contains(board),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(board.x())
                                .arg(board.y())
                                .arg(board.width())
                                .arg(board.height())));
        QCOMPARE(h->maximum(), 0);
        QCOMPARE(v->maximum(), 0);
        // Ctrl+wheel goes on from there as from 100%.
        wheel(120, Qt::ControlModifier);
        QCOMPARE(w->ComboBox1->currentIndex(), ZoomIndex100 + 1);
        // Below 100% the board is smaller than the view: Ctrl+wheel beside it zooms too.
        auto wheelBeside = [&](int delta) {
            QWheelEvent e(QPointF(2, 2), QPointF(vp->mapToGlobal(QPoint(2, 2))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
            QApplication::sendEvent(vp, &e);
        };
        w->ComboBox1->setCurrentIndex(3); // "50%"
        w->ComboBox1Change();
        QVERIFY(!w->Pole->geometry().contains(QPoint(2, 2)));
        wheelBeside(120);
        QCOMPARE(w->ComboBox1->currentIndex(), 4);
        wheelBeside(-120);
        QCOMPARE(w->ComboBox1->currentIndex(), 3);
        w->ComboBox1->setCurrentIndex(ZoomIndex100 + 1);
        w->ComboBox1Change();
        // Switched off, Ctrl+wheel leaves the zoom alone, over the board and beside it.
        TPlayOptions off = w->Pole->PlayOptions();
        off.WheelZoom = false;
        w->Pole->SetPlayOptions(off);
        wheel(120, Qt::ControlModifier);
        QCOMPARE(w->ComboBox1->currentIndex(), ZoomIndex100 + 1);
        w->ComboBox1->setCurrentIndex(3);
        w->ComboBox1Change();
        wheelBeside(120);
        QCOMPARE(w->ComboBox1->currentIndex(), 3);
    }

    // A colour puzzle that does not use the pen's colour starts with the first colour it uses,
    // a new game and a saved one alike, unless the player turned that off; a colour it uses stays.
    void colourPuzzleStartsWithItsColour_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("pen");    // the colour before the game
        QTest::addColumn<int>("colour"); // ... and once the flag (colours 2 and 3) is on the board
        QTest::newRow("black is not in the flag") << "" << 1 << 2;
        QTest::newRow("a colour of the flag stays") << "" << 3 << 3;
        QTest::newRow("turned off") << "[Play]\r\nPuzzleColor=0\r\n" << 1 << 1;
    }
    void colourPuzzleStartsWithItsColour() {
        QFETCH(QString, ini);
        QFETCH(int, pen);
        QFETCH(int, colour);
        writeIni(ini);
        auto w = startWindow();
        // The pen is chosen during a colour game: with a black-and-white board on, the next
        // idle moment would bring it back to black.
        newGame(*w, 1);
        w->SelectColorIndex(pen - 1);
        newGame(*w, 1);
        QCOMPARE(int(w->Pole->Model().CurColor()), colour);
        QCOMPARE(w->ComboBox2->currentIndex(), colour - 1);
        w->GameEndUserExecute();
        w->SelectColorIndex(pen - 1);
        TGameRecord g;
        std::memset(&g, 0, sizeof g);
        g.Cross = makeCross(QStringLiteral("Флаг"), true);
        QVERIFY(w->PutGameRec(g));
        QCOMPARE(int(w->Pole->Model().CurColor()), colour);
        QCOMPARE(w->ComboBox2->currentIndex(), colour - 1);
    }

    // The colour box numbers the swatches with their keys and greys the colours the puzzle
    // does not use (they stay selectable); its tooltips name the keys.
    void colourBoxNumbersAndGreying() {
        auto w = startWindow();
        newGame(*w, 1); // the flag: colours 2 and 3
        auto item = [&](int index) {
            QImage img(60, 16, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setPen(Qt::black);
            w->ComboBox2DrawItem(p, index, img.rect());
            return img;
        };
        // Colour 2 (red) is used: a full red swatch with its key; colour 5 is not: faint.
        const QImage used = item(1), unused = item(4);
        QCOMPARE(QColor(used.pixel(50, 8)), QColor(255, 0, 0));
        const QColor faint(unused.pixel(50, 8));
        QVERIFY2(faint.red() > 150 && faint.green() > 150 && faint.blue() > 200,
                 qPrintable(faint.name()));
        // The key's digit stands on the swatch's left end: with the aid off, it is gone.
        auto differs = [](const QImage &a, const QImage &b, QRect r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (a.pixel(x, y) != b.pixel(x, y))
                        return true;
            return false;
        };
        TPlayOptions off = w->Pole->PlayOptions();
        off.ColorNumbers = false;
        w->Pole->SetPlayOptions(off);
        const QImage plainUsed = item(1), plainUnused = item(4);
        QVERIFY(differs(used, plainUsed, QRect(2, 2, 14, 12)));
        QCOMPARE(QColor(plainUnused.pixel(50, 8)), QColor(0, 0, 255));
        w->Pole->SetPlayOptions(TPlayOptions());
        // Unused colours still select.
        w->ColorKeyExecute(5);
        QCOMPARE(int(w->Pole->Model().CurColor()), 5);
        QCOMPARE(w->ComboBox2->itemData(0, Qt::ToolTipRole).toString(),
                 QStringLiteral("Цвет 1: клавиша 1"));
        QCOMPARE(w->ComboBox2->itemData(10, Qt::ToolTipRole).toString(),
                 QStringLiteral("Цвет 11: клавиша 0"));
        QVERIFY(w->ComboBox2->itemData(9, Qt::ToolTipRole).toString().contains(QLatin1String("=")));
        QCOMPARE(w->ComboBox2->toolTip(), QStringLiteral("Цвет 5: клавиша 5"));
    }

    // A board smaller than the scroll box sits centred, a half pixel going to the even side.
    void boardCentredWithEvenRounding_data() {
        QTest::addColumn<int>("margin"); // client size minus board size, both directions
        QTest::newRow("even margin") << 400;
        QTest::newRow("odd margin, half rounds down to even") << 401;
        QTest::newRow("odd margin, half rounds up to even") << 403;
    }
    void boardCentredWithEvenRounding() {
        QFETCH(int, margin);
        auto w = startWindow();
        newGame(*w, 0);
        // At 50% the margin is half the client size: size the client for the margin wanted.
        const QSize client = w->ScrollBox1->viewport()->size();
        w->resize(w->width() + 2 * margin - client.width(),
                  w->height() + 2 * margin - client.height());
        QCOMPARE(w->ScrollBox1->viewport()->size(), QSize(2 * margin, 2 * margin));
        w->ComboBox1->setCurrentIndex(3); // "50%"
        w->ComboBox1Change();
        QCOMPARE(w->Pole->size(), QSize(margin, margin));
        const int expected = margin / 2 + (margin % 4 == 3 ? 1 : 0);
        QCOMPARE(w->Pole->pos(), QPoint(expected, expected));
    }

    void scrollingKeys() {
        auto w = startWindow();
        newGame(*w, 0);
        w->ComboBox1->setCurrentIndex(21);
        w->ComboBox1Change();
        QScrollBar *h = w->ScrollBox1->horizontalScrollBar(),
                   *v = w->ScrollBox1->verticalScrollBar();
        QVERIFY(h->maximum() > 0 && v->maximum() > 0);
        // In play the keys move the board's cursor and the view follows it.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->Pole->setFocus();
        w->Pole->repaint(); // laid out at the new zoom, as on the screen
        QCOMPARE(QApplication::focusWidget(), w->Pole);
        h->setValue(0);
        v->setValue(0);
        QTest::keyClick(w->Pole, Qt::Key_End); // shows the cursor
        QTest::keyClick(w->Pole, Qt::Key_End);
        QCOMPARE(w->Pole->CursorCell(), QPoint(5, 1));
        QVERIFY(h->value() > 0);
        QVERIFY(w->ScrollBox1->viewport()->rect().contains(
            w->Pole->mapTo(w->ScrollBox1->viewport(), w->Pole->CellRect(5, 1).center())));
        QTest::keyClick(w->Pole, Qt::Key_PageDown);
        QVERIFY(w->Pole->CursorCell().y() > 1);
        QVERIFY(w->ScrollBox1->viewport()->rect().contains(w->Pole->mapTo(
            w->ScrollBox1->viewport(), w->Pole->CellRect(5, w->Pole->CursorCell().y()).center())));
        // Without a game they scroll the view to its edges.
        w->StopGame();
        QTest::keyRelease(w->ScrollBox1, Qt::Key_End);
        QCOMPARE(h->value(), h->maximum());
        QTest::keyRelease(w->ScrollBox1, Qt::Key_Home);
        QCOMPARE(h->value(), 0);
        QTest::keyRelease(w->ScrollBox1, Qt::Key_PageDown);
        QCOMPARE(v->value(), v->maximum());
        QTest::keyRelease(w->ScrollBox1, Qt::Key_PageUp);
        QCOMPARE(v->value(), 0);
    }

    void closing_data() {
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("quickBefore");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("losses");
        QTest::newRow("auto save, game") << true << true << false << true << true << 0;
        QTest::newRow("auto save, overwrite declined")
            << true << true << true << false << false << 0;
        QTest::newRow("auto save, overwrite accepted") << true << true << true << true << true << 0;
        QTest::newRow("auto save, no game") << true << false << false << true << false << 0;
        QTest::newRow("no auto save, game: a loss") << false << true << false << true << false << 1;
        QTest::newRow("no auto save, no game") << false << false << false << true << false << 0;
    }
    void closing() {
        QFETCH(bool, autoSave);
        QFETCH(bool, game);
        QFETCH(bool, quickBefore);
        QFETCH(bool, answer);
        QFETCH(bool, saved);
        QFETCH(int, losses);
        writeIni(
            QStringLiteral("[SaveLoad]\r\nAutoLoad=0\r\nAutoSave=%1\r\n").arg(autoSave ? 1 : 0));
        if (quickBefore) {
            QFile f(path(QStringLiteral("quick.mzs")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        onModal<TFSelectForm>([game](TFSelectForm *d) {
            if (game) {
                d->ListBox1->setCurrentRow(0);
                d->Button1->click();
            } else {
                d->Button2->click();
            }
        });
        auto w = startWindow(false);
        QCOMPARE(w->Game->Active(), game);
        answers = {answer};
        sounds.clear();
        w->GameExit->trigger();
        QVERIFY(!w->isVisible());
        QCOMPARE(sounds.value(0), 8);
        QCOMPARE(messages.size(), quickBefore ? 1 : 0);
        const QByteArray quick = ReadAll(path(QStringLiteral("quick.mzs")));
        QCOMPARE(quick.size(), saved ? 25300 : (quickBefore ? 3 : 0));
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0), losses);
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Win"), 0), 0);
        // The handler runs once, also when the program then quits.
        w->FormCloseQuery();
        QCOMPARE(sounds.count(8), 1);
    }

    void themeUseNeedsALoadedTheme() {
        // A theme named in the settings whose folder is missing: no pictures, so no picture
        // drawing.
        writeIni(QStringLiteral("[Theme]\r\nSelected=0\r\nPath=\\нет\\skin.mzs\r\nUse=1\r\n"));
        auto w = startWindow();
        QVERIFY(!w->Pole->FileNameSkin().isEmpty());
        QVERIFY(!w->Pole->VisibleSkin());
        newGame(*w, 0);
        w->ActionList1Update();
        QVERIFY(w->ViewSkin->isEnabled());
        w->ViewSkin->trigger();
        QVERIFY(!w->Pole->VisibleSkin());
        QVERIFY(!w->ViewSkin->isChecked());
    }

    void settingsDialogOkAppliesThemAgain() {
        // One theme of the program's own, listed the way the settings dialog keeps it.
        const QString wood =
            qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/skins/wood");
        if (!QFileInfo::exists(wood + QStringLiteral("/skin.mzs")))
            QSKIP("the shipped themes are not built");
        QDir(dir->path()).mkpath(QStringLiteral("skins/wood"));
        for (const QString &f : QDir(wood).entryList(QDir::Files))
            QVERIFY(
                QFile::copy(wood + QLatin1Char('/') + f, path(QStringLiteral("skins/wood/") + f)));
        QCOMPARE(WriteThemeList(path(QStringLiteral("theme.lst")), {QStringLiteral("Дерево")}),
                 QString());
        QCOMPARE(WriteThemeList(path(QStringLiteral("Ptheme.lst")),
                                {QStringLiteral("\\wood\\skin.mzs")}),
                 QString());
        auto w = startWindow();
        QVERIFY(!w->Pole->VisibleSkin());
        QVERIFY(ToolPicture.isNull());
        onModal<TFParam>([](TFParam *d) {
            d->CheckBox6->setChecked(false); // sounds off
            d->CheckBox1->setChecked(true);  // use the theme
            d->ComboBox1->setCurrentIndex(0);
            d->Button1->click();
        });
        w->ViewParam->trigger();
        QVERIFY(!SoundOn);
        QVERIFY(!w->ViewSound->isChecked());
        QVERIFY(w->Pole->SkinLoaded());
        QVERIFY(w->Pole->VisibleSkin());
        QVERIFY(w->ViewSkin->isChecked());
        QVERIFY(w->Pole->FileNameSkin().contains(QStringLiteral("wood")));
        QVERIFY(!ToolPicture.isNull());
        // The band's captions in the colour that reads on its picture, white on a dark one.
        const QColor light = w->Label2->palette().color(QPalette::WindowText);
        QCOMPARE(light, QColor(Qt::black));
        ToolPicture.fill(QColor(20, 24, 48));
        w->UseToolBandTextColor();
        for (QWidget *over : {static_cast<QWidget *>(w->Label2), static_cast<QWidget *>(w->LTime),
                              static_cast<QWidget *>(w->Label1)})
            QCOMPARE(over->palette().color(QPalette::WindowText), QColor(Qt::white));
        const auto buttons = w->ToolBar2->findChildren<QToolButton *>();
        QVERIFY(!buttons.isEmpty());
        for (QToolButton *b : buttons)
            QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(Qt::white));
        // The boxes keep their own texts.
        QVERIFY(w->ComboBox1->palette().color(QPalette::ButtonText) != QColor(Qt::white));
        // Cancel changes nothing.
        onModal<TFParam>([](TFParam *d) {
            d->CheckBox6->setChecked(true);
            d->Button2->click();
        });
        w->ViewParam->trigger();
        QVERIFY(!SoundOn);
    }

    void printing_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK prints at 100%") << true;
        QTest::newRow("cancel keeps the zoom") << false;
    }
    void printing() {
        QFETCH(bool, confirm);
        TFprintstatus::CurrentPrinterName = [] { return QStringLiteral("Тестовый принтер"); };
        auto w = startWindow();
        newGame(*w, 0);
        w->ComboBox1->setCurrentIndex(13); // "200%"
        w->ComboBox1Change();
        const QString pdf = path(QStringLiteral("print.pdf"));
        onModal<TFprintstatus>([&](TFprintstatus *d) {
            QVERIFY(d->Printer);
            d->Printer->setOutputFormat(QPrinter::PdfFormat);
            d->Printer->setOutputFileName(pdf);
            (confirm ? d->Button1 : d->Button2)->click();
        });
        w->ActionList1Update(); // as at the next idle moment: the board is shown
        QVERIFY(w->RedoPrint->isEnabled());
        w->RedoPrint->trigger();
        TFprintstatus::CurrentPrinterName = nullptr;
        QCOMPARE(w->ComboBox1->currentText(),
                 confirm ? QStringLiteral("100%") : QStringLiteral("200%"));
        QCOMPARE(QFileInfo(pdf).size() > 0, confirm);
    }

    // The maker's links: offered only where the build gives an address; a link nothing can
    // open is reported with its address.
    void makerLinks() {
        const QString web = MakerWebPage, mail = MakerMail;
        MakerWebPage.clear();
        MakerMail.clear();
        {
            auto w = startWindow();
            QVERIFY(!w->N39->isVisible() && !w->N40->isVisible());
            onModal<TFAbout>([&](TFAbout *d) {
                QCOMPARE(d->Label1->text(), QStringLiteral("Игра «Мозаика»"));
                QVERIFY(!d->WebLabel2->isVisible() && !d->WebLabel3->isVisible());
                d->close();
            });
            w->HelpAbout->trigger();
        }
        MakerWebPage = QStringLiteral("https://mozaika.invalid/");
        MakerMail = QStringLiteral("team@mozaika.invalid");
        auto w = startWindow();
        QVERIFY(w->N39->isVisible() && w->N40->isVisible());
        QString shownMail, shownWeb;
        onModal<TFAbout>([&](TFAbout *d) {
            shownMail = d->MailLink();
            shownWeb = d->WebLabel3->text();
            d->close();
        });
        w->HelpAbout->trigger();
        QCOMPARE(shownWeb, MakerWebPage);
        QVERIFY(shownMail.endsWith(MakerMail));
        UrlLog log;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &log, "open");
        w->N39->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(log.urls, QList<QUrl>{QUrl(MakerWebPage)});
        QVERIFY(messages.isEmpty());
        // Offscreen there is no mail program.
        w->N40->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("team@mozaika.invalid")),
                 qPrintable(messages[0]));
        MakerWebPage = web;
        MakerMail = mail;
    }

    // The help opens in the game's own window, with no browser: pages, links between them,
    // back, forward, contents; the window's place is kept for the next run.
    void helpWindow() {
        const QDir src(qEnvironmentVariable("MOZAIKA_SOURCE_DIR") +
                       QStringLiteral("/content/help"));
        {
            // Pages missing from the program folder: said so, with the path looked for.
            auto w = startWindow();
            w->HelpHelp->trigger();
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(QStringLiteral("index.html")), qPrintable(messages[0]));
            QVERIFY(!HelpWindow() || !HelpWindow()->isVisible());
            messages.clear();
        }
        QDir(dir->path()).mkdir(QStringLiteral("help"));
        for (const QString &f : src.entryList(QDir::Files))
            QVERIFY(QFile::copy(src.filePath(f), path(QStringLiteral("help/") + f)));
        const QUrl index = QUrl::fromLocalFile(path(QStringLiteral("help/index.html")));
        const QUrl commands = QUrl::fromLocalFile(path(QStringLiteral("help/commands.html")));
        QRect placed;
        {
            auto w = startWindow();
            UrlLog log; // nothing may go to the desktop
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &log, "open");
            w->HelpHelp->trigger();
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
            QVERIFY(log.urls.isEmpty());
            THelpWindow *h = HelpWindow();
            QVERIFY(h && h->isVisible());
            QCOMPARE(h->Browser->source(), index);
            QVERIFY(h->Browser->toPlainText().contains(QStringLiteral("Как читать числа")));
            QVERIFY(!h->HelpBack->isEnabled() && !h->HelpForward->isEnabled());
            h->LinkClicked(QUrl(QStringLiteral("commands.html")));
            QCOMPARE(h->Browser->source(), commands);
            QVERIFY(h->HelpBack->isEnabled());
            h->HelpBack->trigger();
            QCOMPARE(h->Browser->source(), index);
            QVERIFY(h->HelpForward->isEnabled());
            h->HelpForward->trigger();
            QCOMPARE(h->Browser->source(), commands);
            h->HelpContents->trigger();
            QCOMPARE(h->Browser->source(), index);
            // An anchor on another page.
            h->LinkClicked(QUrl(QStringLiteral("commands.html#colours")));
            QCOMPARE(h->Browser->source().fileName(), QStringLiteral("commands.html"));
            QCOMPARE(h->Browser->source().fragment(), QStringLiteral("colours"));
            // A link out of the help with nothing to open it.
            h->LinkClicked(QUrl(QStringLiteral("https://mozaika.invalid/x")));
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(QStringLiteral("https://mozaika.invalid/x")),
                     qPrintable(messages[0]));
            // F1 again brings the same window back, not a second one.
            h->setGeometry(60, 70, 500, 400);
            placed = h->geometry();
            h->close();
            w->HelpHelp->trigger();
            QCOMPARE(HelpWindow(), h);
            h->close();
        }
        QCOMPARE(ini().ReadInteger(QStringLiteral("Help"), QStringLiteral("Width"), 0),
                 placed.width());
        QVERIFY(!HelpWindow()); // it went with its main window
        auto w = startWindow();
        w->HelpHelp->trigger();
        QTRY_VERIFY(HelpWindow() && HelpWindow()->isVisible());
        QCOMPARE(HelpWindow()->geometry(), placed);
    }

    // Start-up files that are devices or pipes neither hang nor abort the game: each is
    // refused with a message naming it, and stays what it was.
    void specialStartUpFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::newRow("settings the zero device") << "param.ini"
                                                  << "zero";
        QTest::newRow("settings a pipe") << "param.ini"
                                         << "fifo";
        QTest::newRow("collection the zero device") << "default.mzc"
                                                    << "zero";
        QTest::newRow("quick save a pipe") << "quick.mzs"
                                           << "fifo";
        QTest::newRow("leaders the zero device") << "lider.dat"
                                                 << "zero";
        QTest::newRow("start-up picture a pipe") << "splash.png"
                                                 << "fifo";
    }
    void specialStartUpFiles() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        const QByteArray p = QFile::encodeName(path(file));
        QFile::remove(path(file));
        QVERIFY(kind == QStringLiteral("zero") ? ::symlink("/dev/zero", p.constData()) == 0
                                               : ::mkfifo(p.constData(), 0600) == 0);
        auto w = startWindow();
        if (file == QStringLiteral("lider.dat")) {
            QVERIFY(messages.isEmpty());
            newGame(*w, 0);
            onModal<TFStopGame>([](TFStopGame *d) { d->Button2->click(); });
            solveCross(*w);
            QVERIFY(!w->Game->Active());
        }
        // The picture is only left out.
        QCOMPARE(messages.size(), file == QStringLiteral("splash.png") ? 0 : 1);
        if (!messages.isEmpty())
            QVERIFY2(messages[0].contains(file), qPrintable(messages[0]));
        if (file == QStringLiteral("param.ini")) {
            QVERIFY(SoundOn && MusicOn && w->AutoSave);
            (void)w->Game->CountWin();
            QCOMPARE(messages.size(), 1); // said once
        }
        if (file == QStringLiteral("default.mzc"))
            QCOMPARE(CrossCount, 0);
        w->close();
        w.reset();
        QFileInfo fi(path(file));
        QVERIFY(kind == QStringLiteral("zero") ? fi.isSymLink() && fi.symLinkTarget() == "/dev/zero"
                                               : !fi.isFile() && fi.exists());
    }

    void terminationSignalClosesLikeTheSystem() {
        writeIni(QStringLiteral("[SaveLoad]\r\nAutoSave=0\r\n"));
        auto w = startWindow();
        newGame(*w, 0);
        ::raise(SIGTERM);
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0), 1);
    }

    // Closed by the system with the overwrite question on: the game is saved as for closing,
    // without the question that nobody would answer; a write that fails is said on stderr,
    // not in a message box.
    void terminationSavesWithoutAsking() {
        QFile f(path(QStringLiteral("quick.mzs")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        writeIni(QStringLiteral("[SaveLoad]\r\nAutoLoad=0\r\n"));
        onModal<TFSelectForm>([](TFSelectForm *d) { d->Button2->click(); });
        auto w = startWindow(false);
        newGame(*w, 0);
        w->Game->SetSeconds(77);
        answers = {false};
        ::raise(SIGTERM);
        QTRY_VERIFY(!w->isVisible());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        TGameRecord back;
        QCOMPARE(ReadGameRecord(back, path(QStringLiteral("quick.mzs"))), QString());
        QCOMPARE(back.Seconds, 77u);
    }

    void programExitsWithZeroOnSigterm() {
        // The real program, copied into a folder of its own with a quick-saved game.
        const QString bin = qEnvironmentVariable("MOZAIKA_BIN_DIR") + QStringLiteral("/mozaika");
        if (!QFileInfo::exists(bin))
            QSKIP("the program is not built");
        QVERIFY(QFile::copy(bin, path(QStringLiteral("mozaika"))));
        QFile::setPermissions(path(QStringLiteral("mozaika")),
                              QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        // The overwrite question is on: the signal saves without it.
        writeIni(QStringLiteral("[MCI]\r\nSound=0\r\nMusic=0\r\n"));
        TGameRecord rec;
        std::memset(&rec, 0, sizeof rec);
        rec.Cross = makeCross(QStringLiteral("Крест"), false);
        rec.Seconds = 100;
        QCOMPARE(WriteGameRecord(rec, path(QStringLiteral("quick.mzs"))), QString());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(path(QStringLiteral("mozaika")), {});
        QVERIFY(p.waitForStarted());
        // The start count is written inside the start-up sequence, which runs to its end
        // (the quick load included) before the event loop reads the signal.
        QTRY_VERIFY_WITH_TIMEOUT(
            TIniFile(path(QStringLiteral("param.ini")))
                    .ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Use"), 0) == 1,
            20000);
        ::kill(pid_t(p.processId()), SIGTERM);
        QElapsedTimer closing;
        closing.start();
        QVERIFY(p.waitForFinished(20000));
        qInfo("closed %lld ms after the signal", static_cast<long long>(closing.elapsed()));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        TGameRecord back;
        QCOMPARE(ReadGameRecord(back, path(QStringLiteral("quick.mzs"))), QString());
        QVERIFY2(back.Seconds > 100, "the game in progress was saved at the signal");
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
