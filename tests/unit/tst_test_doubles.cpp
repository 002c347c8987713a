// SPDX-License-Identifier: GPL-3.0-or-later
// The fakes carry every scenario test, so their own rules are checked here.
#include <QtTest>

#include "platform/fake/InMemoryNetwork.h"
#include "platform/fake/ManualScheduler.h"

using namespace pastiq;

namespace {

// Exercises the fake scheduler and the fake network that other tests rely on. Each computer has
// its own transport objects, and one recorder serves as delegate for all of them, turning
// callbacks into strings in the order they arrive. The network queues its callbacks on the manual
// scheduler, so a test acts, runs the scheduler, then compares and empties the recorder's list.
// Session state changes within the call itself; only the notification of it waits.
struct Recorder final : SessionDelegate, AdvertiserDelegate, BrowserDelegate {
    QStringList events;
    // Kept so that a test decides when to answer. Discarding a handler unanswered has an effect of
    // its own: it declines the invitation and records a fault.
    QList<InvitationHandler> invitations;
    QList<std::optional<QByteArray>> contexts;

    void sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) override {
        // Indexed by the enum's numeric value, so the names have to stay in the order of
        // SessionState.
        static const char* names[] = {"notConnected", "connecting", "connected"};
        events.append(
            QStringLiteral("state %1 %2").arg(peer.displayName(), QString::fromLatin1(names[int(state)])));
    }
    void sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) override {
        events.append(QStringLiteral("data %1 %2").arg(peer.displayName(), QString::fromUtf8(data)));
    }
    void advertiserDidReceiveInvitation(const TransportPeerID& peer, const std::optional<QByteArray>& context,
                                        InvitationHandler handler) override {
        events.append(QStringLiteral("invited by %1").arg(peer.displayName()));
        invitations.append(handler);
        // Filled in step with invitations, but tests that take a handler out leave its context
        // behind, so the two lists match by index only until then.
        contexts.append(context);
    }
    void advertiserDidNotStartAdvertising(const QString& error) override {
        events.append(QStringLiteral("advertising failed %1").arg(error));
    }
    void browserFoundPeer(const TransportPeerID& peer, const std::optional<DiscoveryInfo>& info) override {
        events.append(QStringLiteral("found %1 %2")
                          .arg(peer.displayName(),
                               info ? info->value(QStringLiteral("deviceID")) : QStringLiteral("-")));
    }
    void browserLostPeer(const TransportPeerID& peer) override {
        events.append(QStringLiteral("lost %1").arg(peer.displayName()));
    }
    void browserDidNotStartBrowsing(const QString& error) override {
        events.append(QStringLiteral("browsing failed %1").arg(error));
    }
    // Hands over the events and leaves an empty list, so each comparison covers only what arrived
    // since the previous call.
    QStringList take() { return std::exchange(events, {}); }
};

// One computer: its transport objects and a recorder as every delegate.
struct Computer {
    std::unique_ptr<PeerTransport> transport;
    TransportPeerID peer;
    std::unique_ptr<TransportSession> session;
    std::unique_ptr<TransportAdvertiser> advertiser;
    std::unique_ptr<TransportBrowser> browser;
    Recorder recorder;

    Computer(InMemoryNetwork& network, const QString& name, const QString& deviceID) {
        transport = network.makeTransport(deviceID);
        peer = transport->makeLocalPeer(name);
        session = transport->makeSession(peer);
        // The delegates are raw pointers to a member, so a Computer must not move once it is
        // built.
        session->setDelegate(&recorder);
        // The device id advertised here is what the other computer prints in its "found" entry.
        // The service name must match the one given to the browser below.
        advertiser = transport->makeAdvertiser(peer, {{QStringLiteral("deviceID"), deviceID}},
                                               QStringLiteral("pastiq"));
        advertiser->setDelegate(&recorder);
        browser = transport->makeBrowser(peer, QStringLiteral("pastiq"));
        browser->setDelegate(&recorder);
    }
    void startServices() {
        advertiser->startAdvertisingPeer();
        browser->startBrowsingForPeers();
    }
};

}  // namespace

class TestTestDoubles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void schedulerRunsInDueOrderOnVirtualTime() {
        // A start other than zero shows that delays count from the current time: two seconds means
        // 502.
        ManualClock clock(500);
        ManualScheduler scheduler(clock);
        QStringList ran;
        scheduler.schedule(2, [&] { ran.append(QStringLiteral("2s at %1").arg(clock.now())); });
        scheduler.schedule(1, [&] {
            ran.append(QStringLiteral("1s"));
            // Due at 501 like "1s second", but scheduled later, so it runs after it. The next one
            // is due at 501.5 and still falls within the same advance.
            scheduler.schedule(0, [&] { ran.append(QStringLiteral("nested now")); });
            scheduler.schedule(0.5, [&] { ran.append(QStringLiteral("nested later")); });
        });
        scheduler.schedule(1, [&] { ran.append(QStringLiteral("1s second")); });
        // Due at 501.5, before the first advance ends at 501.6, so only the cancelling keeps it
        // from running.
        TaskHandle cancelled = scheduler.schedule(1.5, [&] { ran.append(QStringLiteral("cancelled")); });
        cancelled.cancel();
        QVERIFY(!cancelled.isPending());
        scheduler.advance(1.6);
        QCOMPARE(ran, QStringList({"1s", "1s second", "nested now", "nested later"}));
        QCOMPARE(clock.now(), 501.6);
        scheduler.advance(10);
        // The task sees the clock at its own due time, 502, not at 511.6 where the advance ends.
        QCOMPARE(ran.last(), QStringLiteral("2s at 502"));
        // Cancelled work must not linger in the count either.
        QCOMPARE(scheduler.pendingCount(), std::size_t(0));
    }

    void discoveryFindsAndLoses() {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        InMemoryNetwork network(scheduler);
        Computer a(network, QStringLiteral("A"), QStringLiteral("id-a"));
        Computer b(network, QStringLiteral("B"), QStringLiteral("id-b"));
        a.startServices();
        b.startServices();
        scheduler.runPending();
        QCOMPARE(a.recorder.take(), QStringList{"found B id-b"});
        QCOMPARE(b.recorder.take(), QStringList{"found A id-a"});

        b.advertiser->stopAdvertisingPeer();
        // Injects a sighting although B has stopped advertising. Without discovery info the
        // recorder prints "-" for the id.
        network.emitFound(a.peer, b.peer, std::nullopt);
        scheduler.runPending();
        QCOMPARE(a.recorder.take(), QStringList({"lost B", "found B -"}));

        a.browser->stopBrowsingForPeers();
        network.emitLost(a.peer, b.peer);
        scheduler.runPending();
        QVERIFY(a.recorder.take().isEmpty());  // not browsing: nothing reaches it

        // Has to be set before the restart, since it applies to the next attempt to browse. The
        // call itself does not fail; the error arrives through the delegate.
        network.failNextBrowsing(b.peer, QStringLiteral("daemon gone"));
        b.browser->stopBrowsingForPeers();
        b.browser->startBrowsingForPeers();
        scheduler.runPending();
        QCOMPARE(b.recorder.take(), QStringList{"browsing failed daemon gone"});
        QVERIFY(!network.isBrowsing(b.peer));
    }

    void invitationAcceptedConnectsBothAndCarriesData() {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        InMemoryNetwork network(scheduler);
        Computer a(network, QStringLiteral("A"), QStringLiteral("id-a"));
        Computer b(network, QStringLiteral("B"), QStringLiteral("id-b"));
        a.startServices();
        b.startServices();
        scheduler.runPending();
        a.recorder.take();
        b.recorder.take();

        a.browser->invitePeer(b.peer, *a.session, QByteArray("ctx"), 10);
        QVERIFY(a.recorder.events.isEmpty());  // events never arrive inside the call
        scheduler.runPending();
        QCOMPARE(a.recorder.take(), QStringList{"state B connecting"});
        QCOMPARE(b.recorder.take(), QStringList{"invited by A"});
        QCOMPARE(b.recorder.contexts.front(), std::optional(QByteArray("ctx")));

        b.recorder.invitations.front().accept(*b.session);
        // Checked before the scheduler runs: the connection exists as soon as accept returns,
        // while the "connected" events are still queued.
        QCOMPARE(a.session->connectedPeers(), QList<TransportPeerID>{b.peer});
        // The id comes from the transport the other computer was made with.
        QCOMPARE(a.session->authenticatedDeviceID(b.peer), std::optional(QStringLiteral("id-b")));
        scheduler.runPending();
        QCOMPARE(a.recorder.take(), QStringList{"state B connected"});
        // The inviter was already told "connecting" when it sent the invitation; the invited side
        // gets both states only after accepting.
        QCOMPARE(b.recorder.take(), QStringList({"state A connecting", "state A connected"}));

        // sendData returns an optional error, so an empty result means the send was taken.
        QVERIFY(!a.session->sendData("one", b.peer, SendMode::reliable));
        QVERIFY(!a.session->sendData("two", b.peer, SendMode::unreliable));
        network.setUnreliableSendsDropped(true);
        // An unreliable send that gets lost still reports success, so the sender cannot tell. A
        // refused send, two lines on, returns an error.
        QVERIFY(!a.session->sendData("dropped", b.peer, SendMode::unreliable));
        network.setSendsRefused(a.peer, b.peer, true);
        QVERIFY(a.session->sendData("refused", b.peer, SendMode::reliable).has_value());
        scheduler.runPending();
        QCOMPARE(b.recorder.take(), QStringList({"data A one", "data A two"}));

        // One call ends the connection for both sides: the sessions know at once, and each
        // delegate hears of it when the scheduler runs.
        network.dropConnection(b.peer, a.peer);
        QVERIFY(a.session->connectedPeers().isEmpty());
        QVERIFY(b.session->sendData("late", a.peer, SendMode::reliable).has_value());
        scheduler.runPending();
        QCOMPARE(a.recorder.take(), QStringList{"state B notConnected"});
        QCOMPARE(b.recorder.take(), QStringList{"state A notConnected"});
        // The authenticated id is only known while the connection lasts.
        QVERIFY(!a.session->authenticatedDeviceID(b.peer));
        // Faults record misuse of the interface, so a refused send or a dropped connection must
        // not add one.
        QVERIFY(network.faults().isEmpty());
    }

    void invitationDeclinedTimedOutOrMisanswered() {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        InMemoryNetwork network(scheduler);
        Computer a(network, QStringLiteral("A"), QStringLiteral("id-a"));
        Computer b(network, QStringLiteral("B"), QStringLiteral("id-b"));
        a.startServices();
        b.startServices();
        scheduler.runPending();
        a.recorder.take();

        a.browser->invitePeer(b.peer, *a.session, std::nullopt, 10);
        scheduler.runPending();
        // Taking the handler out keeps the next invitation at the front of the list.
        b.recorder.invitations.takeFirst().decline();
        scheduler.runPending();
        QCOMPARE(a.recorder.take(), QStringList({"state B connecting", "state B notConnected"}));

        a.browser->invitePeer(b.peer, *a.session, std::nullopt, 10);
        // The invitation lasts 10 seconds: at 9.9 it is still open, and another 0.2 reaches 10.1
        // and ends it.
        scheduler.advance(9.9);
        QCOMPARE(a.recorder.take(), QStringList{"state B connecting"});
        scheduler.advance(0.2);
        QCOMPARE(a.recorder.take(), QStringList{"state B notConnected"});
        InvitationHandler late = b.recorder.invitations.takeFirst();
        // The late accept connects nothing, but it still uses up the handler, which makes the
        // decline below a second answer.
        late.accept(*b.session);  // too late: the inviter gave up
        QVERIFY(a.session->connectedPeers().isEmpty());

        late.decline();
        QCOMPARE(network.faults(), QStringList{"invitation answered twice"});
        a.browser->invitePeer(b.peer, *a.session, std::nullopt, 10);
        scheduler.runPending();
        // This destroys the handler of the third invitation; the one held in late belongs to the
        // second. The fault count therefore goes from one to two.
        b.recorder.invitations.clear();  // dropped unanswered: declined, and reported
        scheduler.runPending();
        QCOMPARE(network.faults().size(), 2);
        QCOMPARE(a.recorder.take().last(), QStringLiteral("state B notConnected"));
    }

    void disconnectAndDestructionEndConnections() {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        InMemoryNetwork network(scheduler);
        Computer a(network, QStringLiteral("A"), QStringLiteral("id-a"));
        Computer b(network, QStringLiteral("B"), QStringLiteral("id-b"));
        Computer c(network, QStringLiteral("C"), QStringLiteral("id-c"));
        for (Computer* x : {&a, &b, &c}) {
            x->startServices();
        }
        scheduler.runPending();
        for (Computer* x : {&b, &c}) {
            // Both invitations use the same session of A, which can hold several peers at once.
            a.browser->invitePeer(x->peer, *a.session, std::nullopt, 10);
            scheduler.runPending();
            x->recorder.invitations.takeFirst().accept(*x->session);
        }
        scheduler.runPending();
        QCOMPARE(a.session->connectedPeers().size(), 2);
        a.recorder.take();
        b.session->disconnect();
        // A's list shrinks as soon as B disconnects, before the scheduler has run.
        QCOMPARE(a.session->connectedPeers(), QList<TransportPeerID>{c.peer});
        // Destroying a session ends its connections just as disconnect does.
        c.session.reset();
        scheduler.runPending();
        QVERIFY(a.session->connectedPeers().isEmpty());
        // The list was emptied after both had connected, so it holds just the two losses, in the
        // order they happened.
        QCOMPARE(a.recorder.take(), QStringList({"state B notConnected", "state C notConnected"}));
    }
};

QTEST_APPLESS_MAIN(TestTestDoubles)
#include "tst_test_doubles.moc"
