// Whole flows through the real main window, in a program folder of the test's own.

#include <cmath>
#include <csignal>
#include <cstring>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "About.h"
#include "AllFun.h"
#include "CrossPole.h"
#include "Fselcr.h"
#include "IniFile.h"
#include "MusicPlayer.h"
#include "Paths.h"
#include "PicturePreview.h"
#include "RecordFixture.h"
#include "Sound.h"
#include "UHelp.h"
#include "UParam.h"
#include "UStopG.h"
#include "Ulodfile.h"
#include "Utlider.h"
#include "WindowFixture.h"
#include "main.h"
#include "uprint.h"

namespace {

// A 5 x 5 black-and-white cross and a 5 x 5 colour flag (rows of colours 2 and 3).
TCrossRecord makeCross(const QString &name, bool coloured) {
    return SizedRecord(
        5, 5,
        [coloured](int x, int y) {
            if (coloured)
                return uint8_t(y < 2 ? 2 : (y < 4 ? 3 : 0));
            return uint8_t((x == 2 || y == 2) ? 1 : 0);
        },
        name, QStringLiteral("Тест"), 1);
}

void writeCollection(const QString &file, const std::vector<TCrossRecord> &recs,
                     const QByteArray &tail = {}) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const TCrossRecord &r : recs)
        f.write(reinterpret_cast<const char *>(&r), sizeof r);
    f.write(tail);
}

// A music player that plays nothing and remembers what it was asked.
struct FakePlayer : TMusicPlayer {
    QStringList *opened;
    QSet<QString> broken;
    bool playing = false;
    int stops = 0;
    explicit FakePlayer(QStringList *log) : opened(log) {}
    bool DeviceExists() override { return true; }
    bool Play(const QString &f) override {
        opened->append(QFileInfo(f).fileName());
        playing = !broken.contains(QFileInfo(f).fileName());
        return playing;
    }
    bool Playing() override { return playing; }
    void Stop() override {
        playing = false;
        ++stops;
    }
};

// Receives the links the window hands to the desktop.
class UrlLog : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QStringList messages;     // "caption|text" of every box shown
    std::deque<bool> answers; // answers to the questions, in order; "Да" when empty
    QList<int> sounds;
    QStringList musicOpened;
    FakePlayer *player = nullptr;
    QSet<QString> brokenTracks;
    int testSerial = 0;

    QString path(const QString &name) const { return dir->path() + QLatin1Char('/') + name; }
    void writeIni(const QString &text) {
        QFile f(path(QStringLiteral("param.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Cp1251(text));
    }
    TIniFile ini() const { return TIniFile(path(QStringLiteral("param.ini"))); }

    int startSelections = 0; // selections the start-up opened and startWindow cancelled

    // Cancels the selection dialogs that open while *watch holds.
    void cancelSelections(std::shared_ptr<bool> watch) {
        QTimer::singleShot(5, this, [this, watch, test = testSerial] {
            if (!*watch || test != testSerial)
                return;
            if (auto *d = qobject_cast<TFSelectForm *>(QApplication::activeModalWidget());
                d && d->isVisible()) {
                ++startSelections;
                d->Button2->click();
            }
            cancelSelections(watch);
        });
    }

    // The window after its start-up sequence. A selection that the start-up opens is cancelled
    // unless the test arranged its own answer (cancelStartSelection false).
    std::unique_ptr<TForm1> startWindow(bool cancelStartSelection = true) {
        auto watch = std::make_shared<bool>(cancelStartSelection);
        if (cancelStartSelection)
            cancelSelections(watch);
        auto w = std::make_unique<TForm1>();
        w->show();
        [&] { QTRY_VERIFY(w->Activated()); }();
        // The start-up is over once it is activated: its selection has come and gone.
        *watch = false;
        w->Pole->Wait = [](int) {};
        return w;
    }

    // Runs `handler` on the next modal dialog of the kind, from inside its exec().
    template <class Dialog> void onModal(std::function<void(Dialog *)> handler) {
        OnModal<Dialog>(this, &testSerial, &messages, handler);
    }

    // A new game on collection record `row` through the selection dialog.
    void newGame(TForm1 &w, int row) {
        onModal<TFSelectForm>([row](TFSelectForm *d) {
            d->ListBox1->setCurrentRow(row);
            d->Button1->click();
        });
        w.GameNewExecute();
        QVERIFY2(w.GameActive, qPrintable(messages.join(QLatin1Char('\n'))));
        // Ticks only when the test says so.
        w.TimerSEc->stop();
        // The board lays out its clues when it paints, as it does on the screen before a click.
        w.Pole->repaint();
    }

    QPoint cellCenter(TForm1 &w, int column, int row) {
        w.Pole->repaint();
        return w.Pole->CellRect(column, row).center();
    }

    // A point in the clue band beside grid row `line` (area 1) or above grid column `line`
    // (area 2), half a cell away from the grid.
    QPoint cluePoint(TForm1 &w, int area, int line) {
        w.Pole->repaint();
        const int half = w.Pole->CellSize() / 2;
        if (area == 1) {
            const QRect c = w.Pole->CellRect(1, line);
            return QPoint(c.left() - half, c.center().y());
        }
        const QRect c = w.Pole->CellRect(line, 1);
        return QPoint(c.center().x(), c.top() - half);
    }

    void solveCross(TForm1 &w) {
        for (int x = 1; x <= 5; ++x)
            for (int y = 1; y <= 5; ++y)
                if (x == 3 || y == 3)
                    QTest::mouseClick(w.Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(w, x, y));
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        SetProgramFolder(dir->path());
        writeCollection(
            path(QStringLiteral("default.mzc")),
            {makeCross(QStringLiteral("Крест"), false), makeCross(QStringLiteral("Флаг"), true)});
        messages.clear();
        answers.clear();
        sounds.clear();
        musicOpened.clear();
        brokenTracks.clear();
        startSelections = 0;
        MessageHook = [this](MsgKind, const QString &caption, const QString &text) {
            messages << caption + QLatin1Char('|') + text;
            if (answers.empty())
                return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        SoundEffectHook = [this](int n) { sounds << n; };
        MusicPlayerFactory = [this] {
            auto p = std::make_unique<FakePlayer>(&musicOpened);
            p->broken = brokenTracks;
            player = p.get();
            return std::unique_ptr<TMusicPlayer>(std::move(p));
        };
        ToolPicture = QImage();
    }

    void cleanup() {
        ++testSerial;
        MessageHook = nullptr;
        SoundEffectHook = nullptr;
        MusicPlayerFactory = nullptr;
        player = nullptr;
    }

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
        QVERIFY(!w->GameActive);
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

    void newGameSolvedWithTheMouse() {
        writeIni(QStringLiteral("[SaveLoad]\r\nAutoLoad=0\r\n"));
        // The start-up opens the selection: choose the cross there.
        onModal<TFSelectForm>([](TFSelectForm *d) {
            d->ListBox1->setCurrentRow(0);
            d->Button1->click();
        });
        auto w = startWindow(false);
        QVERIFY(w->GameActive);
        QVERIFY(w->Pole->isVisible());
        QVERIFY(!w->Pole->Readonly);
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("100%"));
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        // The start-up ran one tick after the game started.
        QCOMPARE(w->LTime->text(), QStringLiteral("00:00:01"));
        QCOMPARE(sounds.first(), 10);
        w->TimerSEc->stop();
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
        QVERIFY(!w->GameActive);
        QVERIFY(w->Pole->Readonly);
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
            QVERIFY(!w->GameActive);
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
        w->GameSeconds = 40;
        w->TimerSEcTimer();
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 3, 1));
        w->TimerSEc->start();
        const QString timeBefore = w->LTime->text(), percentBefore = w->Label1->text();
        bool clockWaited = false;
        answers = {answer};
        if (answer)
            onModal<TFSelectForm>([&, choose](TFSelectForm *d) {
                clockWaited = !w->TimerSEc->isActive();
                if (choose) {
                    d->ListBox1->setCurrentRow(1);
                    d->Button1->click();
                } else {
                    d->Button2->click();
                }
            });
        w->GameNewExecute();
        QCOMPARE(messages.value(0), QStringLiteral("Мозаика|Закончить текущую игру?"));
        QCOMPARE(w->GameActive, activeAfter);
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0), losses);
        QCOMPARE(sounds.count(9), losses);
        if (answer)
            QVERIFY(clockWaited);
        if (choose) {
            QCOMPARE(w->GameSeconds, 0u);
            QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Флаг"));
        } else {
            // Board, marks, clock and labels as they were, the clock running again.
            QVERIFY(w->TimerSEc->isActive());
            QCOMPARE(w->GameSeconds, 41u);
            QVERIFY(!w->Pole->Readonly);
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
        QVERIFY(w->GameActive);
        QVERIFY(w->gamePause->isChecked());
        QVERIFY(w->Panel2->isVisible());
        QVERIFY(!w->TimerSEc->isActive());
    }

    void timeAndPercentLabels() {
        auto w = startWindow();
        newGame(*w, 0);
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        // Marking does not change the percent until a multiple of 20 seconds.
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 3, 1));
        w->GameSeconds = 18;
        w->TimerSEcTimer();
        QCOMPARE(w->Label1->text(), QStringLiteral("(0%)"));
        w->TimerSEcTimer();
        QCOMPARE(w->Label1->text(), QStringLiteral("(%1%)").arg(w->Pole->CorrectPercent()));
        QVERIFY(w->Label1->text() != QStringLiteral("(0%)"));
        w->GameSeconds = 100 * 3600 + 5 * 60 + 6;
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
        w->GameSeconds = 0xFFFFFFFEu;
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
        w->GameSeconds = 3723;
        w->gameQuickSaveExecute();
        w->StopGame();
        QVERIFY(w->LoadGameFile(QuickFile));
        QCOMPARE(w->LTime->text(), QStringLiteral("01:02:03"));
    }

    void musicButtonShowsTheMusic() {
        writeIni(QStringLiteral("[MCI]\r\nMusic=0\r\n"));
        auto w = startWindow();
        QVERIFY(w->ToolButton7->isCheckable());
        QVERIFY(!w->ToolButton7->isChecked());
        QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
        QVERIFY(MusicOn && w->ViewMusic->isChecked() && w->ToolButton7->isChecked());
        w->ViewMusic->trigger(); // the menu item
        QVERIFY(!MusicOn && !w->ToolButton7->isChecked());
        QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
        QTest::mouseClick(w->ToolButton7, Qt::LeftButton);
        QVERIFY(!MusicOn && !w->ViewMusic->isChecked() && !w->ToolButton7->isChecked());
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

    void hintCostsAMinute() {
        auto w = startWindow();
        newGame(*w, 0);
        w->GameSeconds = 10;
        sounds.clear();
        w->RedoPoskazExecute();
        QCOMPARE(w->GameSeconds, 70u);
        QCOMPARE(w->LTime->text(), QStringLiteral("00:01:10"));
        QCOMPARE(sounds, QList<int>{5});
    }

    void hintThatSolvesChargesNoMinuteToTheNextGame() {
        auto w = startWindow();
        newGame(*w, 0);
        // Everything right but one cell.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                w->Pole->Model().SetCell(x + 1, y + 1, w->Pole->Model().Solution(x, y));
        w->Pole->Model().SetCell(3, 3, 0);
        w->GameSeconds = 41;
        w->TimerSEcTimer();
        onModal<TFStopGame>([this](TFStopGame *d) {
            onModal<TFSelectForm>([](TFSelectForm *s) {
                s->ListBox1->setCurrentRow(1);
                s->Button1->click();
            });
            d->Button1->click(); // "Новый кроссворд..."
        });
        w->RedoPoskazExecute();
        QCOMPARE(ReadAll(LeadersFileName),
                 Cp1251(QStringLiteral("Крест\bБез имени\b00:00:42\r\n")));
        QVERIFY(w->GameActive);
        QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Флаг"));
        QCOMPARE(w->GameSeconds, 0u);
    }

    void pauseAndItsPanel() {
        auto w = startWindow();
        newGame(*w, 0);
        w->GameSeconds = 3722;
        w->TimerSEcTimer();
        w->gamePause->trigger();
        QVERIFY(w->gamePause->isChecked());
        QVERIFY(w->Pole->isHidden());
        QVERIFY(w->Panel2->isVisible());
        QCOMPARE(w->Panel2->text(), QStringLiteral("ПАУЗА[01:02:03]"));
        QCOMPARE(w->Panel2->geometry(), QRect(w->Pole->x() + w->Pole->Layout().OffsetX,
                                              w->Pole->y() + w->Pole->Layout().OffsetY,
                                              w->Pole->BoardWidth(), w->Pole->BoardHeight()));
        QVERIFY(!w->TimerSEc->isActive());
        QCOMPARE(sounds.last(), 7);
        // No context menu during the pause.
        w->PoleContextPopup(cellCenter(*w, 1, 1));
        QVERIFY(!w->PopupMenu1->isVisible());
        w->gamePause->trigger();
        QVERIFY(!w->gamePause->isChecked());
        QVERIFY(w->Pole->isVisible());
        QVERIFY(w->Panel2->isHidden());
        QVERIFY(w->TimerSEc->isActive());
        QCOMPARE(w->GameSeconds, 3723u);
        QCOMPARE(w->LTime->text(), QStringLiteral("01:02:03"));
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
            QVERIFY(!w->GameActive);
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
        for (int y = 1; y <= 5 && w->GameActive; ++y) {
            key(Qt::Key_Home);
            for (int x = 1; x <= 5 && w->GameActive; ++x) {
                if (x == 3 || y == 3)
                    key(Qt::Key_Space);
                if (!w->GameActive)
                    QCOMPARE(QPoint(x, y), QPoint(3, 5)); // the last cell of the cross
                if (x < 5 && w->GameActive)
                    key(Qt::Key_Right);
            }
            if (y < 5 && w->GameActive)
                key(Qt::Key_Down);
        }
        QVERIFY2(!w->GameActive, qPrintable(messages.join(QLatin1Char('\n'))));
        QVERIFY(!ReadAll(LeadersFileName).isEmpty());
        QCOMPARE(w->Pole->Model().UndoCount(), 0);
        QCOMPARE(w->Pole->Model().RedoCount(), 0);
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

    // "Подсказать ход" asks as "Проверить" does, costs a minute, points to the line that
    // decides the most cells and changes none; the player's next mark takes the line's tint
    // away.
    void logicMoveCommand() {
        auto w = startWindow();
        newGame(*w, 0);
        w->ActionList1Update();
        QVERIFY(w->RedoLogicMove->isEnabled());
        QCOMPARE(w->Pole->Model().UndoCount(), 0);
        w->GameSeconds = 10;
        answers = {false};
        w->RedoLogicMoveExecute();
        QCOMPARE(w->GameSeconds, 10u);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("минуту")));
        messages.clear();
        std::vector<QPoint> flashed;
        w->Pole->Wait = [&](int) {
            const QImage shown = w->Pole->Snapshot();
            const QPoint origin(w->Pole->Layout().OffsetX, w->Pole->Layout().OffsetY);
            for (int x = 1; x <= 5; ++x)
                for (int y = 1; y <= 5; ++y) {
                    const QPoint at = w->Pole->CellRect(x, y).center() - origin;
                    if (shown.pixelColor(at) == QColor(0, 0xA0, 0) &&
                        std::find(flashed.begin(), flashed.end(), QPoint(x, y)) == flashed.end())
                        flashed.push_back(QPoint(x, y));
                }
        };
        w->RedoLogicMoveExecute();
        QCOMPARE(w->GameSeconds, 70u);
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
        w->Pole->Model().SetCell(3, 1, CodeCross); // wrong: column 3 is filled
        messages.clear();
        answers = {true, false};
        w->Pole->Wait = [](int) {};
        w->RedoLogicMoveExecute();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[1], QStringLiteral("Мозаика|На поле есть ошибка: ход от неё не найти. "
                                             "Открыть клетку обычной подсказкой?"));
        QCOMPARE(w->GameSeconds, 130u); // refused, the minute stays spent
        QCOMPARE(w->Pole->LineHint(), QPoint(0, 0));
        // Agreed: the ordinary hint, its sound and its minute, once.
        sounds.clear();
        messages.clear();
        answers = {true, true};
        w->RedoLogicMoveExecute();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(sounds, QList<int>{5});
        QCOMPARE(w->GameSeconds, 190u);
        QCOMPARE(w->Pole->Model().UndoCount(), 6); // five clicks and the hint's step

        w->gamePause->trigger();
        w->ActionList1Update();
        QVERIFY(!w->RedoLogicMove->isEnabled());
        messages.clear();
        w->RedoLogicMoveExecute();
        QVERIFY(messages.isEmpty());
        // A game ended keeps no tint on the board it leaves.
        w->gamePause->trigger();
        w->Pole->Model().SetCell(3, 1, 1); // the mistake put right
        answers = {true};
        w->RedoLogicMoveExecute();
        QVERIFY(w->Pole->LineHint() != QPoint(0, 0));
        w->GameEndUserExecute();
        QVERIFY(!w->GameActive);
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
        w->GameSeconds = 10;
        answers = {true, false};
        w->RedoLogicMoveExecute();
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[1].startsWith(QStringLiteral("Мозаика|Ни одна строка и ни один столбец "
                                                       "сами по себе больше ничего не дают")),
                 qPrintable(messages[1]));
        QCOMPARE(w->GameSeconds, 70u);
        QCOMPARE(w->Pole->LineHint(), QPoint(0, 0));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                QCOMPARE(int(w->Pole->Model().Cell(x, y)), 0);
    }

    // With the questions switched off the check acts at once and still costs its minute, and
    // a new puzzle ends the game in progress at once, counted as given up.
    void questionsSwitchedOff() {
        writeIni(QStringLiteral(
            "[Play]\r\nCheckCells=1\r\nSkipMinuteQuestion=1\r\nSkipEndQuestion=1\r\n"));
        auto w = startWindow();
        newGame(*w, 0);
        w->GameSeconds = 10;
        w->Pole->Wait = [](int) {};
        messages.clear();
        w->RedoCheckExecute();
        QCOMPARE(w->GameSeconds, 70u);
        QCOMPARE(messages.size(), 1); // the result only
        QVERIFY(!messages[0].contains(QStringLiteral("минуту")));
        messages.clear();
        onModal<TFSelectForm>([](TFSelectForm *d) {
            d->ListBox1->setCurrentRow(1);
            d->Button1->click();
        });
        w->GameNewExecute();
        QVERIFY(messages.isEmpty());
        QVERIFY(w->GameActive);
        QCOMPARE(w->GameSeconds, 0u);
        QCOMPARE(ini().ReadInteger(QStringLiteral("Statistic"), QStringLiteral("Lose"), 0), 1);
    }

    // "Проверить" asks first, costs a minute like the hint and counts the wrong marks; without
    // its switch it is not offered.
    void checkCommand() {
        writeIni(QStringLiteral("[Play]\r\nCheckCells=1\r\n"));
        auto w = startWindow();
        newGame(*w, 0);
        w->ActionList1Update();
        QVERIFY(w->RedoCheck->isVisible() && w->RedoCheck->isEnabled());
        TCrossModel &m = w->Pole->Model();
        m.SetCell(1, 1, 1);         // colour on background
        m.SetCell(3, 1, CodeCross); // cross on a colour
        m.SetCell(3, 2, 1);         // right
        m.SetCell(2, 2, CodeQuestion);
        w->GameSeconds = 10;
        messages.clear();
        answers = {false};
        w->RedoCheckExecute();
        QCOMPARE(w->GameSeconds, 10u);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("минуту")));
        messages.clear();
        int waits = 0;
        w->Pole->Wait = [&](int) { ++waits; };
        w->RedoCheckExecute();
        QCOMPARE(w->GameSeconds, 70u);
        QCOMPARE(waits, 6);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[1], QStringLiteral("Мозаика|Клеток, отмеченных неверно: 2."));
        QCOMPARE(int(m.Cell(0, 0)), 1); // the marks stay as they were

        writeIni(QStringLiteral("[Play]\r\nCheckCells=0\r\n"));
        w->ReadParams();
        w->ActionList1Update();
        QVERIFY(!w->RedoCheck->isVisible());
        messages.clear();
        w->RedoCheckExecute();
        QVERIFY(messages.isEmpty());
        QCOMPARE(w->GameSeconds, 70u);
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
        w->Pole->Model().SetCell(1, 2, 2);
        w->Pole->Model().SetCell(2, 2, CodeQuestion);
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
        w->Pole->Model().SetCell(1, 1, CodeCross);
        w->Pole->Model().SetCell(2, 1, CodeQuestion);
        w->Pole->Model().SetCell(3, 1, 1);
        w->Pole->Model().SetRowStruck(1, 1, true);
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

    void quickSaveAndLoadByteForByte() {
        writeIni(QStringLiteral("[SaveLoad]\r\nQuerySave=0\r\n"));
        auto w = startWindow();
        newGame(*w, 1);
        QTest::mouseClick(w->Pole, Qt::LeftButton, Qt::NoModifier, cellCenter(*w, 1, 1));
        QTest::mouseClick(w->Pole, Qt::RightButton, Qt::NoModifier, cellCenter(*w, 5, 5));
        w->PopupMenu1->hide();
        w->Pole->StrikeDigit(1, 1, 1);
        w->Pole->Model().SetColStruck(1, 3, true);
        w->GameSeconds = 0x01020304;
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
        QCOMPARE(uint8_t(saved[10044 + 4 * 100 + 4]), uint8_t(CodeCross));
        QCOMPARE(saved.mid(20044, 2626),
                 QByteArray(reinterpret_cast<const char *>(game.RowStruck), 2626));
        QCOMPARE(uint8_t(saved[22670 + 2]), uint8_t(1));
        QCOMPARE(saved.right(4), QByteArray("\x04\x03\x02\x01", 4));

        // Load into a fresh window: same marks, flags, time, name; saving again gives the same
        // bytes.
        uint8_t cells[100][100];
        std::memcpy(cells, w->Pole->Model().Cells(), sizeof cells);
        w->StopGame();
        w.reset();
        auto w2 = startWindow();
        QVERIFY(w2->GameActive); // AutoLoad, without a question
        QVERIFY(messages.isEmpty());
        w2->TimerSEc->stop();
        QCOMPARE(w2->CrossIndex, -1);
        QCOMPARE(std::memcmp(w2->Pole->Model().Cells(), cells, sizeof cells), 0);
        QCOMPARE(int(w2->Pole->Model().ColStruck(1, 3)), 1);
        QCOMPARE(RecordText(w2->Pole->Model().Name()), QStringLiteral("Флаг"));
        QCOMPARE(w2->GameSeconds, 0x01020304u + 1); // one start-up tick
        w2->GameSeconds = 0x01020304;
        QVERIFY(QFile::remove(QuickFile));
        w2->gameQuickSaveExecute(); // no quick file: no question at all
        QCOMPARE(ReadAll(QuickFile), saved);
    }

    void quickSaveQuestions_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps the file") << false;
        QTest::newRow("yes overwrites") << true;
    }
    void quickSaveQuestions() {
        QFETCH(bool, answer);
        QFile f(path(QStringLiteral("quick.mzs")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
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
        QVERIFY(w->GameActive);
    }

    // The achievements table of a leaders list that cannot be read says why instead of
    // showing an empty table as if nobody had won.
    void unreadableLeadersListIsSaid() {
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("lider.dat")));
        auto w = startWindow();
        messages.clear();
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
            onModal<TFStopGame>([](TFStopGame *d) { d->Button2->click(); });
            solveCross(*w);
            QVERIFY(!w->GameActive);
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
            d->selectFile(path(QStringLiteral("моя игра")));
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
        QVERIFY(h->maximum() > 0);
        h->setValue(h->value() - 10);
        QCOMPARE(w->Panel2->x(), w->Pole->x() + w->Pole->Layout().OffsetX);
        QCOMPARE(int(w->Pole->Model().Cell(0, 0)), 1);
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
        TCrossModel &m = w->Pole->Model();
        m.SetCell(1, 1, 2);
        m.SetCell(2, 1, 3);
        m.SetCell(3, 1, CodeCross);
        m.SetCell(4, 1, CodeQuestion);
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
        w->Pole->PushUndo();
        m.SetCell(1, 2, 2);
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
        QCOMPARE(w->GameActive, game);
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
        QVERIFY(w->GameActive);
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
        QVERIFY(w->GameActive);
        QCOMPARE(RecordText(w->Pole->Model().Name()), QStringLiteral("Крест"));
        // The collection in use stays, for this run and the next start.
        QCOMPARE(CrossFile, fileBefore);
        QCOMPARE(CrossCount, countBefore);
        QCOMPARE(ReadAll(path(QStringLiteral("param.ini"))), iniBefore);
        QVERIFY(w->CrossIndex >= 0);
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

    void musicFileThatCannotPlayIsNotRetried() {
        QDir(dir->path()).mkdir(QStringLiteral("midi"));
        for (int t = 0; t < 14; ++t) {
            QFile f(path(QStringLiteral("midi/%1.mid").arg(t)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (int t = 0; t < 14; ++t)
            brokenTracks.insert(QStringLiteral("%1.mid").arg(t));
        auto w = startWindow();
        for (int i = 0; i < 40; ++i)
            w->TimerSEcTimer();
        // Each broken track is tried once, then music gives up.
        QCOMPARE(musicOpened.size(), 14);
        QCOMPARE(QSet<QString>(musicOpened.begin(), musicOpened.end()).size(), 14);
        QCOMPARE(w->FailedTracks(), uint16_t(0x3FFF));
    }

    void musicToggles() {
        QDir(dir->path()).mkdir(QStringLiteral("midi"));
        for (int t = 0; t < 14; ++t) {
            QFile f(path(QStringLiteral("midi/%1.mid").arg(t)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto w = startWindow();
        w->TimerSEcTimer();
        QCOMPARE(musicOpened.size(), 1);
        QVERIFY(player->playing);
        w->ToolButton7->click();
        QVERIFY(!w->ViewMusic->isChecked());
        QVERIFY(!MusicOn);
        QVERIFY(!player->playing);
        w->TimerSEcTimer();
        QCOMPARE(musicOpened.size(), 1);
        w->ViewMusic->trigger();
        QVERIFY(MusicOn);
        w->TimerSEcTimer();
        QCOMPARE(musicOpened.size(), 2);
    }

    void missingMusicTrackIsTriedAgain() {
        auto w = startWindow();
        for (int i = 0; i < 5; ++i)
            w->TimerSEcTimer();
        QVERIFY(musicOpened.isEmpty());
        QCOMPARE(w->FailedTracks(), uint16_t(0));
        QDir(dir->path()).mkdir(QStringLiteral("midi"));
        QFile f(path(QStringLiteral("midi/%1.mid").arg(w->Music.MusicTrack)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w->TimerSEcTimer();
        QCOMPARE(musicOpened, QStringList{QStringLiteral("%1.mid").arg(QFileInfo(f).baseName())});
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
            QVERIFY(!w->GameActive);
        }
        // The picture is only left out.
        QCOMPARE(messages.size(), file == QStringLiteral("splash.png") ? 0 : 1);
        if (!messages.isEmpty())
            QVERIFY2(messages[0].contains(file), qPrintable(messages[0]));
        if (file == QStringLiteral("param.ini")) {
            QVERIFY(SoundOn && MusicOn && w->AutoSave);
            w->CountWin();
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
        w->GameSeconds = 77;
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
