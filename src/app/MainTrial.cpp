// SPDX-License-Identifier: GPL-3.0-or-later
// The trial commands of the menu "Правка" and the trial's level beside the time.
#include "main.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "GameSession.h"

void TForm1::buildTrialActions(QMenu *edit) {
    TrialStart = makeAction("TrialStart", tr("Начать предположение"), QKeySequence(Qt::Key_F6));
    TrialCancel = makeAction("TrialCancel", tr("Отменить предположение"),
                             QKeySequence(Qt::SHIFT | Qt::Key_F6));
    TrialAccept =
        makeAction("TrialAccept", tr("Принять предположение"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    const auto run = [this](auto op) {
        if (!Game->Active() || Game->Paused())
            return;
        op();
        ActionList1Update();
    };
    connect(TrialStart, &QAction::triggered, this,
            [this, run] { run([this] { Game->StartTrial(); }); });
    connect(TrialCancel, &QAction::triggered, this,
            [this, run] { run([this] { Game->CancelTrial(); }); });
    connect(TrialAccept, &QAction::triggered, this,
            [this, run] { run([this] { Game->AcceptTrial(); }); });
    connect(Game, &TGameSession::TrialChanged, this, &TForm1::ShowTrial);
    connect(Game, &TGameSession::StateChanged, this, &TForm1::ShowTrial);
    edit->addSeparator();
    edit->addActions({TrialStart, TrialCancel, TrialAccept});
}

void TForm1::buildTrialLabel() {
    LTrial = new QLabel(ToolBar3);
    LTrial->setObjectName(QStringLiteral("LTrial"));
    ToolBar3->addWidget(LTrial);
}

void TForm1::ShowTrial() {
    if (!TrialStart)
        return;
    const int level = Game->TrialLevel();
    const bool playing = Game->Active() && !Game->Paused();
    TrialStart->setEnabled(playing && level < TGameSession::MaxTrialLevel);
    TrialCancel->setEnabled(playing && level > 0);
    TrialAccept->setEnabled(playing && level > 0);
    if (LTrial)
        LTrial->setText(level > 0 ? tr("Предположение: %1").arg(level) : QString());
}
