// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/fake/InMemoryPasteboard.h"
#include "platform/fake/ManualScheduler.h"
#include "storage/HistoryStore.h"

namespace pastiq::test {

// One computer on fakes: virtual time, an in-memory pasteboard and network, settings in a temp dir.
// Several harnesses can share one network (and its scheduler) to play several computers.
struct CoordinatorHarness {
    QTemporaryDir folder;
    ManualClock clock;
    ManualScheduler scheduler{clock};
    InlineExecutor executor;
    InMemoryPasteboard pasteboard;
    FakeSystemServices system;
    std::unique_ptr<InMemoryNetwork> ownNetwork = std::make_unique<InMemoryNetwork>(scheduler);
    std::unique_ptr<DefaultsStore> defaults = std::make_unique<DefaultsStore>(defaultsPath());
    std::unique_ptr<PeerTransport> transport = ownNetwork->makeTransport(QStringLiteral("harness-device"));
    std::unique_ptr<PastiqCoordinator> coordinator;

    QString defaultsPath() const { return folder.path() + QStringLiteral("/config/pastiq/defaults.json"); }

    // Settings written before the coordinator exists, as a previous run would have left them.
    DefaultsStore& storedDefaults() { return *defaults; }
    void reloadDefaults() { defaults = std::make_unique<DefaultsStore>(defaultsPath()); }

    // The store over this harness's data folder, as the program makes it.
    std::shared_ptr<HistoryStore> historyStore() const {
        return std::make_shared<HistoryStore>(folder.path() + QStringLiteral("/data"),
                                              folder.path() + QStringLiteral("/tmp"));
    }

    // ownExecutor: where its background work runs, the inline one unless given.
    PastiqCoordinator& make(Executor* ownExecutor = nullptr) {
        coordinator = std::make_unique<PastiqCoordinator>(CoordinatorServices{
            pasteboard, *defaults, clock, scheduler, ownExecutor != nullptr ? *ownExecutor : executor, system,
            *transport, historyStore(), folder.path() + QStringLiteral("/tmp"),
            folder.path() + QStringLiteral("/home")});
        return *coordinator;
    }

    // Lets every poll and event that falls due within seconds happen.
    void advance(double seconds) { scheduler.advance(seconds); }
};

// The whole clip of a history item, read at once (the executor runs inline).
inline std::optional<ClipboardPayload> wholePayload(PastiqCoordinator& c, const QUuid& id) {
    std::optional<ClipboardPayload> whole;
    c.loadPayload(id, [&whole](std::optional<ClipboardPayload> payload) { whole = std::move(payload); });
    return whole;
}

}  // namespace pastiq::test
