// SPDX-License-Identifier: GPL-3.0-or-later
#include "VerdictSweep.h"

#include <QThread>

#include "CrossEditor.h"
#include "EditorDoc.h"

// Solving runs on a worker thread that never touches the table of verdicts: it posts each result
// to this object's thread, which stores it and announces it. Check stops the worker still going,
// then gives a new one copies of the records that have no stored verdict.
TVerdictSweep::TVerdictSweep(QObject *parent) : QObject(parent) {}

TVerdictSweep::~TVerdictSweep() {
    Stop();
}

void TVerdictSweep::Stop() {
    if (!FThread)
        return;
    // The flag goes up before the wait, or the wait would last until the whole list is solved.
    FCancel = true;
    FThread->wait();
    delete FThread;
    FThread = nullptr;
}

bool TVerdictSweep::Running() const {
    return FThread && !FThread->isFinished();
}

TSolveVerdict TVerdictSweep::Known(const TCrossRecord &rec) const {
    return FVerdicts.value(RecordBytes(rec), TSolveVerdict::Unknown);
}

void TVerdictSweep::Store(const TCrossRecord &rec, TSolveVerdict verdict) {
    // Unknown is not kept, so the next Check takes the record again.
    if (verdict != TSolveVerdict::Unknown)
        FVerdicts.insert(RecordBytes(rec), verdict);
}

void TVerdictSweep::Check(const std::vector<TCrossRecord> &records) {
    Stop();
    std::vector<std::pair<int, TCrossRecord>> todo;
    for (size_t i = 0; i < records.size(); ++i)
        if (!FVerdicts.contains(RecordBytes(records[i])))
            todo.emplace_back(int(i), records[i]);
    if (todo.empty())
        return;
    FCancel = false;
    FThread = QThread::create([this, todo = std::move(todo)] {
        for (const auto &[index, rec] : todo) {
            const TEditorCheck c = CheckRecord(rec, &FCancel);
            // A cancelled check may have ended early, so its verdict is dropped.
            if (FCancel)
                return;
            // The verdict is stored where it is read, in the window's thread.
            QMetaObject::invokeMethod(
                this,
                [this, index = index, rec = rec, v = c.Verdict] {
                    // Stored before the signal, so a slot calling Known finds it.
                    Store(rec, v);
                    emit checked(index);
                },
                Qt::QueuedConnection);
        }
    });
    FThread->setPriority(QThread::LowPriority);
    FThread->start();
}
