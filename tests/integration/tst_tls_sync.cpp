// SPDX-License-Identifier: GPL-3.0-or-later
// Two coordinators, unchanged, on the real TLS transport over 127.0.0.1: they find each other, pair,
// and a copied clip reaches the other computer's clipboard with its receipt coming back; a stranger
// with a fresh certificate gets nowhere, whatever name and id it gives.
#include <QtTest>

#include "CoordinatorProbe.h"
#include "RawTlsClient.h"
#include "TlsPeers.h"
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardWireModels.h"
#include "peers/DeviceTrustStore.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/FakeSystemServices.h"
#include "platform/fake/InMemoryPasteboard.h"
#include "platform/fake/ManualScheduler.h"
#include "platform/linux/QtScheduling.h"
#include "storage/HistoryStore.h"

using namespace pastiq;

namespace {

// Computers in one process find each other through a shared LoopbackServiceDirectory and then talk
// over real sockets. A test builds them, starts them (through pair() where both sides are to trust
// each other), acts on one side and polls the coordinators, trust stores and clipboards until the
// effect shows. The polling macros keep the event loop running meanwhile, so the tests must not
// block. This limit holds for one wait, not for a whole test, and a condition that is met ends its
// wait early.
constexpr int kWaitMs = 20000;

// One computer: its own settings, clipboard, certificate and TLS transport; time is real.
struct Computer {
    // stored: settings a previous run left behind.
    Computer(const QString& id, const QString& name, ServiceDiscovery& discovery,
             const std::function<void(DefaultsStore&)>& stored = {})
        : defaults(folder.path() + QStringLiteral("/config/pastiq/defaults.json")), scheduler(&timers) {
        // The same id goes into the settings and, below, to the transport, so both speak for one
        // device. pair() reads it back from these settings.
        defaults.setString(QStringLiteral("device-id"), id);
        if (stored) {
            // Runs before the coordinator is built, so whatever it saves is already there when the
            // coordinator starts, as after an earlier run.
            stored(defaults);
        }
        system.hostName = name;
        // The folder is new for each Computer, so there is no identity to load and each one gets a
        // certificate of its own.
        identity = TlsIdentity::loadOrCreate(folder.path() + QStringLiteral("/config/pastiq"));
        // Port 0 lets the system pick a free port, so several Computers can listen on the same
        // address at once; serverPort() tells which one it was.
        transport = std::make_unique<TlsPeerTransport>(
            TlsTransportOptions{id, identity, QHostAddress(QHostAddress::LocalHost), 0}, discovery, clock,
            scheduler);
        coordinator = std::make_unique<PastiqCoordinator>(CoordinatorServices{
            pasteboard, defaults, clock, scheduler, executor, system, *transport,
            std::make_shared<HistoryStore>(folder.path() + QStringLiteral("/data"),
                                           folder.path() + QStringLiteral("/tmp")),
            folder.path() + QStringLiteral("/tmp"), folder.path() + QStringLiteral("/home")});
        // Keeps each text the coordinator announces, because a status may be replaced by the next
        // before a polling test looks at it.
        QObject::connect(coordinator.get(), &PastiqCoordinator::statusTextChanged,
                         [this] { statusTexts.append(coordinator->statusText()); });
    }

    // False both for a peer the coordinator does not know and for one it knows but has not
    // discovered.
    bool sees(const QString& id) const {
        const auto peer = coordinator->peerState(id);
        return peer && peer->isDiscovered;
    }

    // The order of these members matters. The folder comes first because the paths of the others
    // are made from it, and it is removed last. The coordinator comes after the transport,
    // scheduler and other services it is given, so it is destroyed before them.
    QTemporaryDir folder;
    DefaultsStore defaults;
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

    // a and b find each other and each trusts the other, as `pastiq trust` on both does; the one that
    // waits for invitations (b) first, so a's invitation after its trust is answered at once.
    static void pair(Computer& a, Computer& b) {
        a.coordinator->start();
        b.coordinator->start();
        // Each side must have discovered the other before trust is given below. A wait that fails
        // returns from pair() only; the calling test goes on with the failure already recorded.
        QTRY_VERIFY_WITH_TIMEOUT(a.sees(b.defaults.string(QStringLiteral("device-id")).value()), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(b.sees(a.defaults.string(QStringLiteral("device-id")).value()), kWaitMs);
        // The ids are fixed here, so a has to be built as aaaa-1 and b as bbbb-2.
        b.coordinator->trustPeer(QStringLiteral("aaaa-1"));
        a.coordinator->trustPeer(QStringLiteral("bbbb-2"));
    }

private Q_SLOTS:
    void pairedComputersSyncWithReceipts() {
        LoopbackServiceDirectory directory;
        Computer a(QStringLiteral("aaaa-1"), QStringLiteral("Desk"), directory);
        Computer b(QStringLiteral("bbbb-2"), QStringLiteral("Laptop"), directory);
        pair(a, b);
        QTRY_VERIFY_WITH_TIMEOUT(a.statusTexts.contains(QStringLiteral("Connected to Laptop.")), kWaitMs);
        // Each pinned the certificate the other announced, and both show the same code.
        QCOMPARE(test::probe(*a.coordinator).deviceTrustStore().pin(QStringLiteral("bbbb-2")),
                 std::optional(b.identity.fingerprint));
        QCOMPARE(test::probe(*b.coordinator).deviceTrustStore().pin(QStringLiteral("aaaa-1")),
                 std::optional(a.identity.fingerprint));
        const auto codeOnA = a.coordinator->certificateView(QStringLiteral("bbbb-2")).verificationCode;
        // Checked for presence first, since two missing codes would compare equal on the next
        // line.
        QVERIFY(codeOnA && codeOnA->size() == 7);
        QCOMPARE(b.coordinator->certificateView(QStringLiteral("aaaa-1")).verificationCode, codeOnA);

        a.pasteboard.copyString(QStringLiteral("over the wire"));
        QTRY_COMPARE_WITH_TIMEOUT(b.pasteboard.stringForType(QStringLiteral("public.utf8-plain-text")),
                                  std::optional(QStringLiteral("over the wire")), kWaitMs);
        // The order of the conditions guards each front(): the polling starts while the history or
        // its receipts may still be empty. The state is part of the wait because a receipt may be
        // there before it says that the clipboard was updated.
        QTRY_VERIFY_WITH_TIMEOUT(!a.coordinator->clipboardHistory().isEmpty() &&
                                     !a.coordinator->clipboardHistory().front().deviceReceipts.isEmpty() &&
                                     a.coordinator->clipboardHistory().front().deviceReceipts.front().state ==
                                         DeliveryState::clipboardUpdated,
                                 kWaitMs);
        // Desk is the host name set on a, so the name has reached b along with the clip.
        QCOMPARE(b.coordinator->clipboardHistory().front().senderName, QStringLiteral("Desk"));
    }

    void certificateChangedSincePairingIsRefused() {
        LoopbackServiceDirectory directory;
        // a was paired with b's old certificate; b was set up again since.
        Computer a(QStringLiteral("aaaa-1"), QStringLiteral("Desk"), directory, [](DefaultsStore& defaults) {
            // Trust and pin are saved together, so a starts as a computer that has already paired.
            // Without a pin there would be nothing for b's certificate to differ from. No
            // trustPeer call follows in this test.
            DeviceTrustStore stored;
            stored.trustedDeviceIDs.insert(QStringLiteral("bbbb-2"));
            stored.pinnedFingerprints.insert(QStringLiteral("bbbb-2"), QString(64, QLatin1Char('0')));
            stored.save(defaults);
        });
        Computer b(QStringLiteral("bbbb-2"), QStringLiteral("Laptop"), directory);
        b.coordinator->start();
        a.coordinator->start();
        QTRY_VERIFY_WITH_TIMEOUT(a.statusTexts.contains(QStringLiteral(
                                     "Refused Laptop: its certificate is not the one it was paired "
                                     "with. If it was set up again, compare the verification "
                                     "codes before trusting it again.")),
                                 kWaitMs);
        // That no connection comes up cannot be polled for, so a fixed time is left in which a
        // late one would show.
        QTest::qWait(500);
        QVERIFY(test::probe(*a.coordinator).connectedDeviceIDs().isEmpty());
        // The new certificate's code is there to compare before trusting it again.
        const PeerCertificateView view = a.coordinator->certificateView(QStringLiteral("bbbb-2"));
        QVERIFY(view.differsFromPin);
        // The view gives the fingerprint b has now, not the one stored as the pin.
        QCOMPARE(view.fingerprint, std::optional(b.identity.fingerprint));
    }

    void strangerInvitingWithoutContext_data() {
        QTest::addColumn<QString>("claimedID");
        QTest::addColumn<QString>("name");
        QTest::newRow("its own id, the trusted computer's name")
            << QStringLiteral("cccc-3") << QStringLiteral("Desk");
        QTest::newRow("its own id, the trusted id as its name")
            << QStringLiteral("cccc-3") << QStringLiteral("aaaa-1");
        // The first two rows borrow a trusted name or id only as display text. This one claims the
        // id itself, at a time when the real holder of that id is already connected to b.
        QTest::newRow("the trusted id with its own key")
            << QStringLiteral("aaaa-1") << QStringLiteral("Desk");
    }
    void strangerInvitingWithoutContext() {
        QFETCH(QString, claimedID);
        QFETCH(QString, name);
        LoopbackServiceDirectory directory;
        Computer a(QStringLiteral("aaaa-1"), QStringLiteral("Desk"), directory);
        Computer b(QStringLiteral("bbbb-2"), QStringLiteral("Laptop"), directory);
        pair(a, b);
        // pair() returns as soon as trust is given, before any connection is certain. Waiting here
        // makes sure the stranger meets a b that already has its real peer.
        QTRY_VERIFY_WITH_TIMEOUT(
            test::probe(*b.coordinator).connectedDeviceIDs().contains(QStringLiteral("aaaa-1")), kWaitMs);
        // Copied before the stranger connects, so the clip may still be under way while the
        // invitation is handled; its arrival at a is checked at the end.
        b.pasteboard.copyString(QStringLiteral("for Desk only"));

        test::RawClient stranger;
        QVERIFY(stranger.connectTo(b.transport->serverPort()));
        stranger.send(test::invitationFrame(claimedID, std::nullopt, name));
        QVERIFY(stranger.waitClosed());  // refused, never accepted
        // Asked after the close, when nothing more can arrive on this connection.
        QVERIFY(!stranger.waitAccepted());
        // The real Desk is still the one connected, and still gets b's clips.
        QCOMPARE(test::probe(*b.coordinator).connectedDeviceIDs(), QSet<QString>{QStringLiteral("aaaa-1")});
        QTRY_COMPARE_WITH_TIMEOUT(a.pasteboard.stringForType(QStringLiteral("public.utf8-plain-text")),
                                  std::optional(QStringLiteral("for Desk only")), kWaitMs);
        // The pin must still be a's own fingerprint. In the row that claims aaaa-1, accepting the
        // stranger's key for that id would show here.
        QCOMPARE(test::probe(*b.coordinator).deviceTrustStore().pin(QStringLiteral("aaaa-1")),
                 std::optional(a.identity.fingerprint));
    }
};

QTEST_MAIN(TlsSyncTest)
#include "tst_tls_sync.moc"
