// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the solver says of each puzzle of the collection, found in the background one puzzle
// after another, kept by the record's bytes so that an edit makes the verdict its own.

#include <atomic>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QObject>

#include "Solver.h"
#include "Ulodfile.h"

class QThread;

class TVerdictSweep : public QObject {
    Q_OBJECT
  public:
    explicit TVerdictSweep(QObject *parent = nullptr);
    ~TVerdictSweep() override;

    // Checks, in the background, those of the records with no verdict yet; a sweep still going
    // is stopped first.
    void Check(const std::vector<TCrossRecord> &records);
    void Stop();
    // A sweep still checking (tests wait for it).
    bool Running() const;
    // Unknown when the record as it stands has not been checked.
    TSolveVerdict Known(const TCrossRecord &rec) const;
    void Store(const TCrossRecord &rec, TSolveVerdict verdict);

  signals:
    // A verdict came for records[index] of the last Check.
    void checked(int index);

  private:
    QThread *FThread = nullptr;
    std::atomic<bool> FCancel{false};
    QHash<QByteArray, TSolveVerdict> FVerdicts;
};
