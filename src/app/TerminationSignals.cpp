// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminationSignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace pastiq {
namespace {
// SIGHUP too: the end of a terminal or of the desktop session is a request to quit as well.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// File-scope because a signal handler is given only the signal number: it writes to end 0, and the
// notifier reads end 1.
int signalPipe[2] = {-1, -1};

void forwardSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}
}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Without the socket pair no handler is installed, so the signals keep the disposition they
    // had.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        // One byte is one signal: SIGTERM, 15 on Linux, arrives as 15. If two are waiting, the
        // notifier fires again for the second.
        if (::read(signalPipe[1], &byte, 1) == 1) {
            Q_EMIT terminationRequested(byte);
        }
    });
    // Installed only now that both ends exist, so the handler never writes to descriptor -1.
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals) {
        struct sigaction previous = {};
        // Started under nohup, a hang-up stays ignored.
        if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN &&
            signalNumber == SIGHUP) {
            continue;
        }
        ::sigaction(signalNumber, &action, nullptr);
        // Only signals taken over here are reset by the destructor; a SIGHUP left ignored stays
        // ignored.
        handled_.push_back(signalNumber);
    }
}

TerminationSignals::~TerminationSignals() {
    for (const int signalNumber : handled_) {
        ::signal(signalNumber, SIG_DFL);
    }
}

}  // namespace pastiq
