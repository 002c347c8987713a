// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A coordinator on this display's clipboard, with the worker pool, Qt timers and the desktop's own
// services, as the copy benchmarks run it: peers on an in-memory network, files in a folder of its own.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/linux/LinuxSystemServices.h"
#include "platform/linux/QtClipboardPasteboard.h"
#include "platform/linux/QtScheduling.h"
#include "storage/HistoryStore.h"

namespace pastiq::bench {

struct LiveCoordinator {
    explicit LiveCoordinator(QGuiApplication& app) : scheduler(&app), executor(&app) {}

    QTemporaryDir home;
    SystemClock clock;
    QtScheduler scheduler;
    ThreadPoolExecutor executor;
    LinuxSystemServices system;
    QtClipboardPasteboard pasteboard{QGuiApplication::clipboard()};
    DefaultsStore defaults{home.path() + QStringLiteral("/defaults.json")};
    InMemoryNetwork network{scheduler};
    std::unique_ptr<PeerTransport> transport = network.makeTransport(QString());
    PastiqCoordinator coordinator{{pasteboard, defaults, clock, scheduler, executor, system, *transport,
                                   std::make_shared<HistoryStore>(home.path(), home.path()), home.path(),
                                   home.path()}};
};

}  // namespace pastiq::bench
