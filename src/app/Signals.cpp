// SPDX-License-Identifier: GPL-3.0-or-later
#include "Signals.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

static int signalFds[2] = {-1, -1};
static int watchers = 0; // the handlers stay while any watcher lives
static const int watchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Signals written to the socket and not yet read by the event loop.
static volatile sig_atomic_t pendingSignals = 0;

extern "C" void mozaikaSignalHandler(int sig) {
    // A second request while the first still waits means the event loop is stuck (a file that
    // never ends, a long computation): the default action ends the program at once.
    if (pendingSignals > 0) {
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        return;
    }
    pendingSignals = pendingSignals + 1;
    const int saved = errno;
    const char b = char(sig);
    [[maybe_unused]] ssize_t n = ::write(signalFds[0], &b, 1);
    errno = saved;
}

TSignalWatcher::TSignalWatcher(std::function<void(int)> onSignal, QObject *parent)
    : QObject(parent), FOnSignal(std::move(onSignal)) {
    if (signalFds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFds) != 0)
        return;
    for (int fd : signalFds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    ++watchers;
    FNotifier = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TSignalWatcher::readSignal);
    struct sigaction sa = {};
    sa.sa_handler = mozaikaSignalHandler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : watchedSignals)
        ::sigaction(s, &sa, nullptr);
}

TSignalWatcher::~TSignalWatcher() {
    if (!FNotifier || --watchers > 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int s : watchedSignals)
        ::sigaction(s, &sa, nullptr);
}

void TSignalWatcher::readSignal() {
    char b = 0;
    while (::read(signalFds[1], &b, 1) == 1) {
        pendingSignals = 0;
        if (FOnSignal)
            FOnSignal(int(b));
    }
}
