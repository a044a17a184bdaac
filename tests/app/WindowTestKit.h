// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window in a program folder of the test's own: its answers to message boxes, its
// sounds and music, and the steps most window tests take.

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

namespace window_test {

// A 5 x 5 black-and-white cross and a 5 x 5 colour flag (rows of colours 2 and 3).
inline TCrossRecord makeCross(const QString &name, bool coloured) {
    return SizedRecord(
        5, 5,
        [coloured](int x, int y) {
            if (coloured)
                return uint8_t(y < 2 ? 2 : (y < 4 ? 3 : 0));
            return uint8_t((x == 2 || y == 2) ? 1 : 0);
        },
        name, QStringLiteral("Тест"), 1);
}

inline void writeCollection(const QString &file, const std::vector<TCrossRecord> &recs,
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

} // namespace window_test
using namespace window_test;

class WindowTest : public QObject {
  protected:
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
        QVERIFY2(w.Game->Active(), qPrintable(messages.join(QLatin1Char('\n'))));
        // Ticks only when the test says so.
        w.Game->HoldClock(true);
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

    void Setup() {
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

    void Teardown() {
        ++testSerial;
        MessageHook = nullptr;
        SoundEffectHook = nullptr;
        MusicPlayerFactory = nullptr;
        player = nullptr;
    }
};
