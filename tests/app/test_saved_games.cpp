// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games through the window: the quick save, the file dialogs, refused files, failed
// writes.

#include "WindowTestKit.h"

// Drives the real window through saving and loading, and checks the bytes on disk, the board and
// clock after a load, and the messages recorded on the way. Modal dialogs block the call that
// opens them, so a test registers its onModal handler before triggering the action. Failures are
// provoked with damaged records, a missing folder, or a folder standing where a file should be;
// the window must then report the problem once.
class TestSavedGames : public WindowTest {
    Q_OBJECT

  private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so no row
    // inherits files or messages from the one before.
    void init() { Setup(); }
    void cleanup() { Teardown(); }

    // Checks the record layout by offset: the puzzle at 0 (10044 bytes), the cells at 10044
    // (10000), two blocks of struck flags at 20044 and 22670 (2626 each) and the seconds at 25296
    // (4), 25300 in all. A change to any of these sizes makes existing saves unreadable.
    void quickSaveAndLoadByteForByte() {
        writeIni(QStringLiteral("[SaveLoad]\r\nQuerySave=0\r\n"));
        auto w = startWindow();
        newGame(*w, 1);
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 1, 1));
        QTest::mouseClick(w->Pole, Qt::RightButton, Qt::NoModifier, cellCenter(*w, 5, 5));
        w->PopupMenu1->hide();
        w->Game->StrikeDigit(1, 1, 1);
        w->Pole->Session().SetColStruck(1, 3, true);
        // Four different bytes, so the file's last four, 04 03 02 01, show the byte order as well
        // as the value.
        w->Game->SetSeconds(0x01020304);
        w->gameQuickSaveExecute();
        const QByteArray saved = ReadAll(QuickFile);
        QCOMPARE(saved.size(), 25300);
        TGameRecord game{};
        w->Pole->Model().TakeGame(game);
        TCrossRecord expect = Crosses[1];
        QCOMPARE(saved.left(10044), QByteArray(reinterpret_cast<const char *>(&expect), 10044));
        QCOMPARE(saved.mid(10044, 10000),
                 QByteArray(reinterpret_cast<const char *>(w->Pole->Model().Cells()), 10000));
        QCOMPARE(uint8_t(saved[10044 + 0 * 100 + 0]), uint8_t(w->Pole->Model().Cell(0, 0)));
        // Clicks count cells from 1 and the model from 0, so the cross put at (5, 5) is at 4 * 100
        // + 4 within the cells.
        QCOMPARE(uint8_t(saved[10044 + 4 * 100 + 4]), uint8_t(CodeCross));
        QCOMPARE(saved.mid(20044, 2626),
                 QByteArray(reinterpret_cast<const char *>(game.RowStruck), 2626));
        // Column 1, number 3 was struck above; its flag is the third byte of the second block.
        QCOMPARE(uint8_t(saved[22670 + 2]), uint8_t(1));
        QCOMPARE(saved.right(4), QByteArray("\x04\x03\x02\x01", 4));

        // Load into a fresh window: same marks, flags, time, name; saving again gives the same
        // bytes.
        uint8_t cells[100][100];
        // Cells() points into the window's own model, which w.reset() destroys, so the marks are
        // copied out first.
        std::memcpy(cells, w->Pole->Model().Cells(), sizeof cells);
        w->StopGame();
        w.reset();
        auto w2 = startWindow();
        QVERIFY(w2->Game->Active()); // AutoLoad, without a question
        QVERIFY(messages.isEmpty());
        w2->Game->HoldClock(true);
        // A loaded game carries its own puzzle and is not tied to a row of the list, hence -1.
        QCOMPARE(w2->CrossIndex, -1);
        QCOMPARE(std::memcmp(w2->Pole->Model().Cells(), cells, sizeof cells), 0);
        QCOMPARE(int(w2->Pole->Model().ColStruck(1, 3)), 1);
        QCOMPARE(RecordText(w2->Pole->Model().Name()), QStringLiteral("Флаг"));
        QCOMPARE(w2->Game->Seconds(), 0x01020304u + 1); // one start-up tick
        // Undoes the start-up tick; otherwise the last four bytes would differ from the first
        // save.
        w2->Game->SetSeconds(0x01020304);
        QVERIFY(QFile::remove(QuickFile));
        w2->gameQuickSaveExecute(); // no quick file: no question at all
        QCOMPARE(ReadAll(QuickFile), saved);
    }

    void quickSaveQuestions_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the file") << false;
        QTest::newRow("yes overwrites") << true;
    }
    // The old file is three bytes long, so its size afterwards tells the outcome: 3 if the answer
    // was no, 25300 if it was overwritten.
    void quickSaveQuestions() {
        QFETCH(bool, answer);
        QFile f(path(QStringLiteral("quick.mzs")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        // Without AutoLoad the start does not try to load the three-byte file and opens the
        // selection dialog instead, which the handler below closes.
        writeIni(QStringLiteral("[SaveLoad]\r\nAutoLoad=0\r\n"));
        onModal<TFSelectForm>([](TFSelectForm *d) { d->Button2->click(); });
        auto w = startWindow(false);
        newGame(*w, 0);
        answers = {answer};
        w->gameQuickSaveExecute();
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "Мозаика|Сохраненная игра уже существует, переписать ее?")});
        QCOMPARE(ReadAll(QuickFile).size(), answer ? 25300 : 3);
    }

    // Each row spoils one thing in an otherwise whole record: its length, or the level, width or
    // height byte at 40, 41 and 42. Width 101 is one past the 100 cells a side that the record has
    // room for.
    void brokenSavedGameIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        TGameRecord good;
        std::memset(&good, 0, sizeof good);
        good.Cross = makeCross(QStringLiteral("Чужой"), false);
        const QByteArray whole(reinterpret_cast<const char *>(&good), sizeof good);
        QTest::newRow("short") << whole.left(25299);
        QTest::newRow("empty") << QByteArray();
        QByteArray level = whole;
        level[40] = 0;
        QTest::newRow("level 0") << level;
        QByteArray wide = whole;
        wide[41] = char(101);
        QTest::newRow("width 101") << wide;
        QByteArray high = whole;
        high[42] = 0;
        QTest::newRow("height 0") << high;
    }
    void brokenSavedGameIsRefused() {
        QFETCH(QByteArray, bytes);
        auto w = startWindow();
        newGame(*w, 0);
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 1, 1));
        // QByteArray copies the cells here, so the later comparison is against the board as it was
        // before the load.
        const QByteArray before(reinterpret_cast<const char *>(w->Pole->Model().Cells()), 10000);
        const QString file = path(QStringLiteral("broken.mzs"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QVERIFY(!w->LoadGameFile(file));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("broken.mzs")));
        QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Крест"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(w->Pole->Model().Cells()), 10000),
                 before);
        QVERIFY(w->Game->Active());
    }

    // The achievements table of a leaders list that cannot be read says why instead of
    // showing an empty table as if nobody had won.
    void unreadableLeadersListIsSaid() {
        // A folder with the list's name exists but cannot be opened as a file, which tells this
        // case apart from a list that is not there yet.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("lider.dat")));
        auto w = startWindow();
        messages.clear();
        // The checks inside the handler run only if the dialog opens, so the flag proves that it
        // did.
        bool shown = false;
        onModal<TFTlider>([&](TFTlider *d) {
            shown = true;
            QCOMPARE(d->ComboBox1->count(), 0);
            d->Button1->click();
        });
        w->ViewLiderExecute();
        QVERIFY(shown);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("lider.dat")), qPrintable(messages[0]));
    }

    void failedWritesShowAMessage_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("saved game into a missing folder") << "save";
        QTest::newRow("settings file that cannot be replaced") << "ini";
        QTest::newRow("leaders list that cannot be replaced") << "lider";
    }
    void failedWritesShowAMessage() {
        QFETCH(QString, what);
        // A folder where the file should be: nothing can replace it.
        if (what == QStringLiteral("ini"))
            QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("param.ini")));
        // Both folders have to exist before the window starts: the start itself already writes the
        // settings file.
        if (what == QStringLiteral("lider"))
            QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("lider.dat")));
        auto w = startWindow();
        if (what == QStringLiteral("ini")) {
            // The start count could not be written: said so, and the program goes on.
            QCOMPARE(messages.size(), 1);
            QVERIFY(QFileInfo(path(QStringLiteral("param.ini"))).isDir());
            QVERIFY(w->isVisible());
            return;
        }
        newGame(*w, 0);
        messages.clear();
        if (what == QStringLiteral("save")) {
            QVERIFY(!w->SaveGameFile(path(QStringLiteral("нет/игра.mzs"))));
            QVERIFY(!QFileInfo::exists(path(QStringLiteral("нет"))));
        } else {
            // Solving the puzzle opens the result dialog, and the attempt to write the leaders
            // list follows from there.
            onModal<TFStopGame>([](TFStopGame *d) { d->Button2->click(); });
            solveCross(*w);
            QVERIFY(!w->Game->Active());
            QVERIFY(QFileInfo(LeadersFileName).isDir());
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Мозаика|")), qPrintable(messages[0]));
    }

    void saveAndLoadThroughTheFileDialogs() {
        auto w = startWindow();
        newGame(*w, 0);
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 1, 1));
        const QString file = path(QStringLiteral("моя игра.mzs"));
        onModal<QFileDialog>([&](QFileDialog *d) {
            QCOMPARE(d->defaultSuffix(), QStringLiteral("mzs"));
            // The name is given without an extension; the dialog adds the default suffix, so the
            // file appears as "моя игра.mzs".
            d->selectFile(path(QStringLiteral("моя игра")));
            // accept() is protected in QFileDialog but public in QDialog; the call through the
            // base is virtual and still runs the file dialog's own version.
            static_cast<QDialog *>(d)->accept();
        });
        w->GameSaveExecute();
        QCOMPARE(ReadAll(file).size(), 25300);
        w->ComboBox1->setCurrentIndex(13); // "200%"
        w->ComboBox1Change();
        w->gamePause->trigger();
        onModal<QFileDialog>([&](QFileDialog *d) {
            d->selectFile(file);
            static_cast<QDialog *>(d)->accept();
        });
        w->GameLoadExecute();
        QVERIFY(messages.isEmpty());
        // A load keeps the zoom and the pause, with the panel over the loaded board.
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("200%"));
        QVERIFY(w->gamePause->isChecked());
        QVERIFY(w->Pole->isHidden());
        QCOMPARE(w->Panel2->width(), w->Pole->BoardWidth());
        // Scrolling the paused game keeps the panel over the board's place.
        QScrollBar *h = w->ScrollBox1->horizontalScrollBar();
        // At 200% the board must be wider than the scroll area, or the scrolling below would move
        // nothing.
        QVERIFY(h->maximum() > 0);
        h->setValue(h->value() - 10);
        QCOMPARE(w->Panel2->x(), w->Pole->x() + w->Pole->Layout().OffsetX);
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), 1);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included after it for
// the program to link.
QTEST_MAIN(TestSavedGames)
#include "test_saved_games.moc"
