// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "coordinator/PastiqCoordinator.h"
#include "peers/DeviceTrustStore.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryNetwork.h"
#include "platform/fake/InMemoryPasteboard.h"
#include "platform/fake/ManualScheduler.h"
#include "storage/HistoryStore.h"

namespace pastiq::test {

// Several computers on one in-memory network, sharing virtual time.
struct Fleet {
    // The coordinator comes after the services it is given, so it is destroyed before them.
    struct Computer {
        QTemporaryDir folder;
        InMemoryPasteboard pasteboard;
        FakeSystemServices system;
        std::unique_ptr<DefaultsStore> defaults;
        std::unique_ptr<PeerTransport> transport;
        std::unique_ptr<PastiqCoordinator> coordinator;
        QString deviceID;
        PastiqCoordinator& c() { return *coordinator; }
    };

    ManualClock clock;
    ManualScheduler scheduler{clock};
    InlineExecutor executor;
    InMemoryNetwork network{scheduler};
    // Last, so the computers go before the network, scheduler and clock they use.
    std::vector<std::unique_ptr<Computer>> computers;

    // A computer named name with a fixed device id; trusted lists the ids it trusts, each paired with
    // the certificate the in-memory network gives that id. Not started.
    // ownExecutor: where its background work runs, the shared inline one unless given; fingerprint:
    // a certificate of its own (a computer set up again), else the one the network gives its id.
    Computer& add(const QString& name, const QString& deviceID, const QStringList& trusted = {},
                  const std::function<void(DefaultsStore&)>& settings = {}, Executor* ownExecutor = nullptr,
                  const QString& fingerprint = {}) {
        auto computer = std::make_unique<Computer>();
        computer->deviceID = deviceID;
        computer->system.hostName = name;
        computer->defaults =
            std::make_unique<DefaultsStore>(computer->folder.path() + QStringLiteral("/defaults.json"));
        computer->defaults->setString(QStringLiteral("device-id"), deviceID);
        computer->defaults->setStringArray(QStringLiteral("trusted-device-ids"), trusted);
        pin(*computer->defaults, trusted);
        if (settings) {
            settings(*computer->defaults);
        }
        computer->transport = network.makeTransport(deviceID, fingerprint);
        const QString root = computer->folder.path();
        computer->coordinator = std::make_unique<PastiqCoordinator>(CoordinatorServices{
            computer->pasteboard, *computer->defaults, clock, scheduler,
            ownExecutor != nullptr ? *ownExecutor : executor, computer->system, *computer->transport,
            std::make_shared<HistoryStore>(root + QStringLiteral("/data"), root + QStringLiteral("/tmp")),
            root + QStringLiteral("/tmp"), root + QStringLiteral("/home")});
        computers.push_back(std::move(computer));
        return *computers.back();
    }

    void advance(double seconds) { scheduler.advance(seconds); }
    // Starts every computer still running and lets them find and connect to each other.
    void startAll() {
        for (const auto& computer : computers) {
            if (computer->coordinator) {
                computer->c().start();
            }
        }
        advance(0.01);
    }

    // Stored pairings, as trusting each id while its own computer was nearby leaves them.
    static void pin(DefaultsStore& defaults, const QStringList& deviceIDs) {
        DeviceTrustStore store = DeviceTrustStore::load(defaults);
        for (const QString& id : deviceIDs) {
            store.trustedDeviceIDs.insert(id);
            store.pinnedFingerprints.insert(id, InMemoryNetwork::fingerprintFor(id));
        }
        store.save(defaults);
    }
};

}  // namespace pastiq::test
