// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Termination requests from outside (SIGTERM, SIGINT, SIGHUP): the handler only writes a byte
// to a socket pair; the event loop reads it and asks the window to close as the system would.
// A second signal that comes before the loop has read the first ends the program at once, so
// a loop kept busy can still be stopped.

#include <functional>

#include <QObject>

class QSocketNotifier;

class TSignalWatcher : public QObject {
    Q_OBJECT
  public:
    // onSignal runs in the event loop, once per signal received.
    explicit TSignalWatcher(std::function<void(int)> onSignal, QObject *parent = nullptr);
    ~TSignalWatcher() override;

  private:
    void readSignal();
    std::function<void(int)> FOnSignal;
    QSocketNotifier *FNotifier = nullptr;
};
