// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board widget over the shared text puzzles.

#include <memory>

#include <QScrollArea>
#include <QStringList>
#include <QTest>

#include "CrossPole.h"
#include "Puzzles.h"

// The solved notification and the sounds the board asks for, as lines of `log` ("solved",
// "sound N"), while installed as the board's main window and sound hook.
class BoardLog : public QObject {
  public:
    QStringList log;
    void Install() {
        log.clear();
        MainWnd = this;
    }
    // The sounds of the board's session, from now on.
    void Listen(TCrossPole &pole) {
        connect(&pole.Session(), &TGameSession::SoundWanted, this,
                [this](TSound s) { log << QStringLiteral("sound %1").arg(int(s)); });
    }
    static void Remove() { MainWnd = nullptr; }
    bool event(QEvent *e) override {
        if (e->type() == WM_CROSSSOLVED) {
            log << QStringLiteral("solved");
            return true;
        }
        return QObject::event(e);
    }
};

// A board holding r, of the given size, shown in a scroll area as the main window holds it and
// laid out; returns the board (owned by the area).
inline TCrossPole *ShowBoard(std::unique_ptr<QScrollArea> &area, const TCrossRecord &r,
                             QSize size = QSize(400, 300)) {
    area = std::make_unique<QScrollArea>();
    area->setWidgetResizable(false);
    area->resize(420, 320);
    auto *pole = new TCrossPole;
    pole->LoadCross(r);
    pole->resize(size);
    area->setWidget(pole);
    area->show();
    if (!QTest::qWaitForWindowExposed(area.get()))
        return nullptr;
    pole->CalcDigits();
    pole->CalcLayout();
    return pole;
}

inline void SolveAll(TCrossPole &p) {
    SolveAll(p.Session());
}
inline QString Clues(const TCrossPole &p, int area, int line) {
    return Clues(p.Model(), area, line);
}
inline QString ClueColors(const TCrossPole &p, int area, int line) {
    return ClueColors(p.Model(), area, line);
}
