// Two coordinators, unchanged, on the real TLS transport over 127.0.0.1: they find each other, pair,
// and a copied clip reaches the other computer's clipboard with its receipt coming back.
#include <QtTest>

#include "TlsPeers.h"
#include "coordinator/PastiqCoordinator.h"
#include "peers/DevicePinStore.h"
#include "peers/DeviceTrustStore.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryPasteboard.h"
#include "platform/fake/ManualScheduler.h"
#include "platform/linux/QtScheduling.h"

using namespace pastiq;

namespace {

constexpr int kWaitMs = 20000;

// One computer: its own settings, clipboard, certificate and TLS transport; time is real.
struct Computer {
    Computer(const QString& id, const QString& name, const QString& trusts, ServiceDiscovery& discovery)
        : defaults(folder.path() + QStringLiteral("/config/pastiq/defaults.json")),
          pins(defaults),
          scheduler(&timers) {
        defaults.setString(QStringLiteral("device-id"), id);
        defaults.setStringArray(QStringLiteral("trusted-device-ids"), {trusts});
        system.hostName = name;
        identity = TlsIdentity::loadOrCreate(folder.path() + QStringLiteral("/config/pastiq"));
        transport = std::make_unique<TlsPeerTransport>(
            TlsTransportOptions{id, identity, QHostAddress(QHostAddress::LocalHost), 0}, discovery, pins,
            clock, scheduler);
        coordinator = std::make_unique<PastiqCoordinator>(CoordinatorServices{
            pasteboard, defaults, clock, scheduler, executor, system, *transport,
            folder.path() + QStringLiteral("/data"), folder.path() + QStringLiteral("/tmp"),
            folder.path() + QStringLiteral("/home")});
        QObject::connect(coordinator.get(), &PastiqCoordinator::statusTextChanged,
                         [this] { statusTexts.append(coordinator->statusText()); });
    }

    QTemporaryDir folder;
    DefaultsStore defaults;
    DevicePinStore pins;
    SystemClock clock;
    QObject timers;
    QtScheduler scheduler;
    InlineExecutor executor;
    InMemoryPasteboard pasteboard;
    FakeSystemServices system;
    TlsIdentity identity;
    std::unique_ptr<TlsPeerTransport> transport;
    std::unique_ptr<PastiqCoordinator> coordinator;
    QStringList statusTexts;
};

}  // namespace

class TlsSyncTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copiedTextArrivesAndIsReceipted() {
        LoopbackServiceDirectory directory;
        Computer a(QStringLiteral("aaaa-1"), QStringLiteral("Desk"), QStringLiteral("bbbb-2"), directory);
        Computer b(QStringLiteral("bbbb-2"), QStringLiteral("Laptop"), QStringLiteral("aaaa-1"), directory);
        a.coordinator->start();
        b.coordinator->start();
        QTRY_VERIFY_WITH_TIMEOUT(a.statusTexts.contains(QStringLiteral("Connected to Laptop.")), kWaitMs);
        // Both pinned the certificate the other proved on this first connection.
        QCOMPARE(a.pins.pinnedFingerprint(QStringLiteral("bbbb-2")), std::optional(b.identity.fingerprint));
        QCOMPARE(b.pins.pinnedFingerprint(QStringLiteral("aaaa-1")), std::optional(a.identity.fingerprint));

        a.pasteboard.copyString(QStringLiteral("over the wire"));
        QTRY_COMPARE_WITH_TIMEOUT(b.pasteboard.stringForType(QStringLiteral("public.utf8-plain-text")),
                                  std::optional(QStringLiteral("over the wire")), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!a.coordinator->clipboardHistory().isEmpty() &&
                                     !a.coordinator->clipboardHistory().front().deviceReceipts.isEmpty() &&
                                     a.coordinator->clipboardHistory().front().deviceReceipts.front().state ==
                                         DeliveryState::clipboardUpdated,
                                 kWaitMs);
        QCOMPARE(b.coordinator->clipboardHistory().front().senderName, QStringLiteral("Desk"));
    }

    void impostorIsNamedInTheStatus() {
        LoopbackServiceDirectory directory;
        Computer a(QStringLiteral("aaaa-1"), QStringLiteral("Desk"), QStringLiteral("bbbb-2"), directory);
        a.pins.pin(QStringLiteral("bbbb-2"), QString(64, QLatin1Char('0')));
        Computer b(QStringLiteral("bbbb-2"), QStringLiteral("Laptop"), QStringLiteral("aaaa-1"), directory);
        a.coordinator->start();
        b.coordinator->start();
        QTRY_VERIFY_WITH_TIMEOUT(a.statusTexts.contains(QStringLiteral(
                                     "Refused Laptop: its security certificate is not the one it was trusted "
                                     "with. If it was set up again, trust it again.")),
                                 kWaitMs);
        QTest::qWait(500);
        QVERIFY(a.coordinator->connectedDeviceIDs().isEmpty());
    }
};

QTEST_MAIN(TlsSyncTest)
#include "tst_tls_sync.moc"
