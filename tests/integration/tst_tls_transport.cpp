// SPDX-License-Identifier: GPL-3.0-or-later
// The TLS transport on 127.0.0.1: sessions, invitations, large messages, and what hostile or broken
// peers can do to it. Discovery is the in-process directory; time-outs run on virtual time.
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "RawTlsClient.h"
#include "TlsPeers.h"
#include "model/ClipboardWireModels.h"
#include "platform/fake/ManualScheduler.h"
#include "platform/net/PeerFrames.h"
#include "platform/net/PeerGreeting.h"
#include "platform/net/TlsNetwork.h"

using namespace pastiq;
using pastiq::test::frame;
using pastiq::test::invitationFrame;
using pastiq::test::RawClient;
using pastiq::test::TlsPeer;
using pastiq::test::waitUntil;

namespace {

constexpr int kWaitMs = 10000;

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

}  // namespace

class TlsTransportTest : public QObject {
    Q_OBJECT

    ManualClock clock_;
    ManualScheduler scheduler_{clock_};
    std::unique_ptr<LoopbackServiceDirectory> directory_;
    std::unique_ptr<TlsPeer> a_;
    std::unique_ptr<TlsPeer> b_;

    // a finds b and invites it; true once both sessions say connected.
    bool connectAToB(const std::optional<QByteArray>& context = std::nullopt) {
        b_->advertise();
        a_->browse();
        if (!waitUntil([this] { return a_->foundPeer(QStringLiteral("device-b")).has_value(); })) {
            return false;
        }
        a_->browser->invitePeer(*a_->foundPeer(QStringLiteral("device-b")), *a_->session, context, 10);
        // Connected in the sessions, and the delegates told so (events arrive from the event loop).
        return waitUntil([this] {
            return a_->isConnectedTo(QStringLiteral("device-b")) &&
                   b_->isConnectedTo(QStringLiteral("device-a")) &&
                   a_->lastState() == SessionState::connected && b_->lastState() == SessionState::connected;
        });
    }

    bool bRefusedOrDropped(RawClient& client) {
        return client.waitClosed() && !b_->isConnectedTo(QStringLiteral("device-x"));
    }

private Q_SLOTS:
    void init() {
        directory_ = std::make_unique<LoopbackServiceDirectory>();
        a_ = std::make_unique<TlsPeer>(QStringLiteral("device-a"), QStringLiteral("Desk"), *directory_,
                                       clock_, scheduler_);
        b_ = std::make_unique<TlsPeer>(QStringLiteral("device-b"), QStringLiteral("Laptop"), *directory_,
                                       clock_, scheduler_);
        QVERIFY(a_->transport.serverPort() != 0);
        QVERIFY(b_->transport.serverPort() != 0);
    }
    void cleanup() {
        a_.reset();
        b_.reset();
        directory_.reset();
    }

    // Started again, a computer listens where it did before, so the others reach it at the address
    // they remember; when that port is taken now, any free one does.
    void theLastPortIsTakenAgainWhenFree() {
        QTemporaryDir folder;
        const TlsIdentity identity = TlsIdentity::loadOrCreate(folder.path());
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 last = probe.serverPort();
        probe.close();
        const auto options = [&] {
            TlsTransportOptions o{QStringLiteral("device-p"), identity, QHostAddress(QHostAddress::LocalHost),
                                  0};
            o.preferredPort = last;
            return o;
        };
        TlsPeerTransport first(options(), *directory_, clock_, scheduler_);
        QCOMPARE(first.serverPort(), last);
        TlsPeerTransport second(options(), *directory_, clock_, scheduler_);
        QVERIFY(second.serverPort() != 0);
        QVERIFY(second.serverPort() != last);
    }

    void invitationAcceptedAndMessagesCrossWhole() {
        const QByteArray context =
            encodeInvitationContext({QStringLiteral("device-a"), QStringLiteral("Desk")});
        QVERIFY(connectAToB(context));
        QCOMPARE(a_->found.size(), 1);
        QCOMPARE(a_->found[0].second,
                 (DiscoveryInfo{{QStringLiteral("deviceID"), QStringLiteral("device-b")}}));
        QCOMPARE(a_->found[0].first.displayName(), QStringLiteral("Laptop"));
        // The invitee sees the inviter as the same peer its own transport names, with the context unchanged.
        QCOMPARE(b_->invitations.size(), 1);
        QCOMPARE(b_->invitations[0].first, a_->localPeer);
        QCOMPARE(b_->invitations[0].second, std::optional(context));
        QCOMPARE(a_->states.size(), 2);
        QCOMPARE(a_->states[0].second, SessionState::connecting);
        QCOMPARE(a_->states[1].second, SessionState::connected);
        QCOMPARE(b_->states.back().second, SessionState::connected);
        QCOMPARE(a_->session->connectedPeers(), QList<TransportPeerID>{b_->localPeer});

        const QByteArray big = randomBytes(60 * 1024 * 1024);
        const QByteArray small = QByteArrayLiteral("{\"presence\":1}");
        QCOMPARE(a_->session->sendData(small, b_->localPeer, SendMode::unreliable), std::nullopt);
        QCOMPARE(a_->session->sendData(big, b_->localPeer, SendMode::reliable), std::nullopt);
        QCOMPARE(b_->session->sendData(big, a_->localPeer, SendMode::reliable), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(b_->received.size(), 2, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(a_->received.size(), 1, 60000);
        QVERIFY(b_->received[1].first == a_->localPeer);
        QCOMPARE(b_->received[0].second, small);
        QVERIFY(b_->received[1].second == big);
        QVERIFY(a_->received[0].second == big);
    }

    void refusedSendsSayWhy() {
        QVERIFY(a_->session->sendData("x", b_->localPeer, SendMode::reliable).has_value());
        QVERIFY(connectAToB());
        QVERIFY(a_->session->sendData(QByteArray(70 * 1024, 'p'), b_->localPeer, SendMode::unreliable)
                    .has_value());
    }

    void declinedInvitationEndsNotConnected() {
        b_->answer = TlsPeer::Answer::decline;
        b_->advertise();
        a_->browse();
        QTRY_VERIFY_WITH_TIMEOUT(a_->foundPeer(QStringLiteral("device-b")), kWaitMs);
        a_->browser->invitePeer(*a_->foundPeer(QStringLiteral("device-b")), *a_->session, std::nullopt, 10);
        QTRY_COMPARE_WITH_TIMEOUT(a_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QVERIFY(a_->session->connectedPeers().isEmpty());
        QVERIFY(b_->session->connectedPeers().isEmpty());
    }

    void unansweredInvitationTimesOut() {
        b_->answer = TlsPeer::Answer::hold;
        b_->advertise();
        a_->browse();
        QTRY_VERIFY_WITH_TIMEOUT(a_->foundPeer(QStringLiteral("device-b")), kWaitMs);
        a_->browser->invitePeer(*a_->foundPeer(QStringLiteral("device-b")), *a_->session, std::nullopt, 10);
        QTRY_COMPARE_WITH_TIMEOUT(b_->held.size(), 1, kWaitMs);
        scheduler_.advance(9.9);
        QTest::qWait(50);
        QCOMPARE(a_->lastState(), std::optional(SessionState::connecting));
        scheduler_.advance(0.1);
        QTRY_COMPARE_WITH_TIMEOUT(a_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        // Accepting after the inviter gave up connects nobody.
        QTest::qWait(100);
        b_->held[0].accept(*b_->session);
        QTest::qWait(200);
        QVERIFY(b_->session->connectedPeers().isEmpty());
        QVERIFY(a_->session->connectedPeers().isEmpty());
    }

    void lostWhenTheServiceGoes() {
        b_->advertise();
        a_->browse();
        QTRY_VERIFY_WITH_TIMEOUT(a_->foundPeer(QStringLiteral("device-b")), kWaitMs);
        b_->advertiser->stopAdvertisingPeer();
        QTRY_COMPARE_WITH_TIMEOUT(a_->lost, QList<TransportPeerID>{b_->localPeer}, kWaitMs);
    }

    void advertisingFailureIsReported() {
        directory_->failNextPublish(QStringLiteral("The Avahi daemon is not running."));
        b_->advertise();
        QTRY_COMPARE_WITH_TIMEOUT(b_->failures,
                                  QStringList{QStringLiteral("The Avahi daemon is not running.")}, kWaitMs);
    }

    void peerKilledMidMessage() {
        RawClient client;
        b_->advertise();
        QVERIFY(client.connectTo(b_->transport.serverPort()));
        client.send(invitationFrame(QStringLiteral("device-x")));
        QVERIFY(client.waitAccepted());
        QTRY_VERIFY_WITH_TIMEOUT(b_->isConnectedTo(QStringLiteral("device-x")), kWaitMs);
        client.send(frameHeader(FrameKind::message, 10 * 1024 * 1024) + randomBytes(1024 * 1024));
        QTest::qWait(100);
        client.kill();
        QTRY_COMPARE_WITH_TIMEOUT(b_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QVERIFY(b_->received.isEmpty());
        // The computer goes on serving the others.
        QVERIFY(connectAToB());
        QCOMPARE(a_->session->sendData("after", b_->localPeer, SendMode::reliable), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(b_->received.size(), 1, kWaitMs);
    }

    void hostileBytesBeforeAcceptance_data() {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("invitationsDelivered");
        QTest::newRow("plain TCP garbage") << false << randomBytes(4096) << 0;
        QTest::newRow("garbage after TLS") << true << randomBytes(4096) << 0;
        QTest::newRow("4 GiB declared invitation")
            << true << frameHeader(FrameKind::invitation, 0xFFFFFFFFu) << 0;
        QTest::newRow("invitation over 64 KiB")
            << true << frameHeader(FrameKind::invitation, kHandshakeFrameLimit + 1) << 0;
        QTest::newRow("data frame before acceptance") << true << frame(FrameKind::message, "{}") << 0;
        QTest::newRow("unknown frame kind") << true << QByteArray("\x77\0\0\0\0", 5) << 0;
        QTest::newRow("unreadable invitation") << true << frame(FrameKind::invitation, "not json") << 0;
        QTest::newRow("data after the invitation, before the answer")
            << true << invitationFrame(QStringLiteral("device-x")) + frame(FrameKind::message, "{}") << 1;
    }
    void hostileBytesBeforeAcceptance() {
        QFETCH(bool, tls);
        QFETCH(QByteArray, bytes);
        QFETCH(int, invitationsDelivered);
        b_->answer = TlsPeer::Answer::hold;
        b_->advertise();
        RawClient client(tls);
        QVERIFY(client.connectTo(b_->transport.serverPort()));
        client.send(bytes);
        QVERIFY(bRefusedOrDropped(client));
        QTest::qWait(50);
        QCOMPARE(b_->invitations.size(), invitationsDelivered);
        for (InvitationHandler& handler : b_->held) {
            handler.accept(*b_->session);  // too late: the connection is gone
        }
        QTest::qWait(100);
        QVERIFY(b_->session->connectedPeers().isEmpty());
    }

    void oversizedMessageAfterAcceptanceCloses() {
        b_->advertise();
        RawClient client;
        QVERIFY(client.connectTo(b_->transport.serverPort()));
        client.send(invitationFrame(QStringLiteral("device-x")));
        QVERIFY(client.waitAccepted());
        client.send(frameHeader(FrameKind::message, 0xFFFFFFFFu));
        QVERIFY(client.waitClosed());
        QTRY_COMPARE_WITH_TIMEOUT(b_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QVERIFY(b_->received.isEmpty());
    }

    // A link that hears nothing for 15 s is dead, whether it stopped in the middle of a frame or
    // between two: a link that went down without a word is noticed although nothing is sent on it.
    void silentOrStalledPeerIsDropped_data() {
        QTest::addColumn<bool>("midFrame");
        QTest::newRow("in the middle of a frame") << true;
        QTest::newRow("between frames") << false;
    }
    void silentOrStalledPeerIsDropped() {
        QFETCH(bool, midFrame);
        b_->advertise();
        RawClient client;
        QVERIFY(client.connectTo(b_->transport.serverPort()));
        client.send(invitationFrame(QStringLiteral("device-x")));
        QVERIFY(client.waitAccepted());
        if (midFrame) {
            client.send(frameHeader(FrameKind::message, 100) + QByteArray(10, 'x'));
        }
        QTest::qWait(500);  // what it sent reaches the server before virtual time moves
        clock_.advance(14);
        scheduler_.advance(14);
        QTest::qWait(100);
        QVERIFY(!client.isClosed());
        clock_.advance(1);
        scheduler_.advance(1);
        QVERIFY(client.waitClosed());
        QTRY_COMPARE_WITH_TIMEOUT(b_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
    }

    void silentConnectionGetsNoInvitationDeadline() {
        b_->advertise();
        RawClient client;
        QVERIFY(client.connectTo(b_->transport.serverPort()));
        QTest::qWait(300);  // the server has taken the connection before virtual time moves
        scheduler_.advance(10);
        QVERIFY(client.waitClosed());
    }

    void invitationCarriesTheCertificateItProved() {
        // A stranger with a fresh key may claim any id: the transport passes the claim on together
        // with the certificate it proved, and the owner of the pins decides.
        b_->answer = TlsPeer::Answer::decline;
        b_->advertise();
        RawClient stranger;
        QVERIFY(stranger.connectTo(b_->transport.serverPort()));
        stranger.send(invitationFrame(QStringLiteral("device-a")));
        QVERIFY(stranger.waitClosed());
        QCOMPARE(b_->invitations.size(), 1);
        const TransportPeerID& inviter = b_->invitations[0].first;
        QCOMPARE(inviter.deviceID(), QStringLiteral("device-a"));
        QCOMPARE(inviter.fingerprint(), stranger.fingerprint());
        QVERIFY(inviter.fingerprint() != a_->identity.fingerprint);
        QCOMPARE(b_->invitations[0].second, std::nullopt);
    }

    void announcedCertificateMustBeTheOneAnswering() {
        // A record claims b's id with a stranger's fingerprint and points at b's port: it is found
        // as what it says, but inviting it fails, since b answers with its own certificate.
        RawClient stranger;
        directory_->announce(QStringLiteral("_pastiq._tcp"),
                             {QStringLiteral("Laptop (fake)"),
                              {{QStringLiteral("deviceID"), QStringLiteral("device-b")},
                               {QStringLiteral("fingerprint"), stranger.fingerprint()}},
                              QHostAddress(QHostAddress::LocalHost),
                              b_->transport.serverPort()});
        b_->advertise();
        a_->browse();
        QTRY_COMPARE_WITH_TIMEOUT(a_->found.size(), 2, kWaitMs);
        for (const auto& [peer, info] : a_->found) {
            QCOMPARE(peer.deviceID(), QStringLiteral("device-b"));
            QCOMPARE(peer.fingerprint() == stranger.fingerprint(), peer.displayName() == "Laptop (fake)");
        }
        const TransportPeerID fake =
            a_->found[0].first.displayName() == "Laptop (fake)" ? a_->found[0].first : a_->found[1].first;
        a_->browser->invitePeer(fake, *a_->session, std::nullopt, 10);
        QTRY_COMPARE_WITH_TIMEOUT(a_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QVERIFY(b_->invitations.isEmpty());
        QVERIFY(a_->session->connectedPeers().isEmpty());
    }

    // Asking an address who listens there: the answer is what the handshake proves, an invitation to
    // it then connects, and each side knows where the other is reached. An expected certificate or id
    // that does not answer there is refused, and nobody listening is no answer at all.
    void reachedByAddressAsItsCertificateProves_data() {
        QTest::addColumn<QString>("expect");  // "": nothing; "b": b as it is; "forged": b's id, another key
        QTest::addColumn<bool>("listening");  // b advertises (else nothing answers at its port)
        QTest::addColumn<QString>("error");   // empty: reached
        QTest::addColumn<bool>("refused");
        QTest::newRow("whoever answers") << "" << true << "" << false;
        QTest::newRow("the paired certificate") << "b" << true << "" << false;
        QTest::newRow("another certificate than expected")
            << "forged" << true << "it answers with another certificate" << true;
        QTest::newRow("not announcing itself") << "" << false << "it does not say who it is" << false;
    }
    void reachedByAddressAsItsCertificateProves() {
        QFETCH(QString, expect);
        QFETCH(bool, listening);
        QFETCH(QString, error);
        QFETCH(bool, refused);
        if (listening) {
            b_->advertise();
        }
        a_->browse();
        const PeerAddress at{QStringLiteral("127.0.0.1"), b_->transport.serverPort()};
        std::optional<TransportPeerID> expected;
        if (!expect.isEmpty()) {
            const QString fingerprint =
                expect == QLatin1String("b") ? b_->identity.fingerprint : QString(64, QLatin1Char('0'));
            expected = TransportPeerID(QStringLiteral("x"), QStringLiteral("Laptop"),
                                       QStringLiteral("device-b"), fingerprint);
        }
        a_->browser->reachPeer(at, expected);
        QTRY_COMPARE_WITH_TIMEOUT(a_->reached.size() + a_->notReached.size(), 1, kWaitMs);
        QVERIFY(b_->invitations.isEmpty());  // asked who it is, not invited
        if (!error.isEmpty()) {
            QCOMPARE(a_->notReached[0].address, at);
            QCOMPARE(a_->notReached[0].error, error);
            QCOMPARE(a_->notReached[0].refused, refused);
            return;
        }
        QCOMPARE(a_->reached[0].first, at);
        const TransportPeerID peer = a_->reached[0].second;
        QCOMPARE(peer.deviceID(), QStringLiteral("device-b"));
        QCOMPARE(peer.fingerprint(), b_->identity.fingerprint);
        QCOMPARE(peer.displayName(), QStringLiteral("Laptop"));
        a_->browser->invitePeer(peer, *a_->session, std::nullopt, 10);
        QTRY_VERIFY_WITH_TIMEOUT(
            a_->isConnectedTo(QStringLiteral("device-b")) && b_->isConnectedTo(QStringLiteral("device-a")),
            kWaitMs);
        QCOMPARE(a_->session->peerAddress(peer), std::optional(at));
        QCOMPARE(b_->session->peerAddress(a_->localPeer),
                 std::optional(PeerAddress{QStringLiteral("127.0.0.1"), a_->transport.serverPort()}));
    }

    void nobodyListeningAtAnAddressIsNoAnswer() {
        a_->browse();
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const PeerAddress at{QStringLiteral("127.0.0.1"), closed.serverPort()};
        closed.close();
        a_->browser->reachPeer(at, std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(a_->notReached.size(), 1, kWaitMs);
        QVERIFY(!a_->notReached[0].refused);
        QVERIFY(a_->reached.isEmpty());
    }

    void aRepeatedRecordCannotHideTheRealPeer() {
        // c repeats b's record (its id and fingerprint, both public) with c's own port. Whichever record
        // is tried first, a reaches the real b: an address that answers with another certificate is
        // passed over, not the end of the invitation. Each round adds a record under another name, so
        // the order the records are tried in changes.
        TlsPeer c(QStringLiteral("device-c"), QStringLiteral("Other"), *directory_, clock_, scheduler_);
        for (int round = 0; round < 4; ++round) {
            directory_->announce(QStringLiteral("_pastiq._tcp"),
                                 {QStringLiteral("Laptop (copy %1)").arg(round),
                                  {{QStringLiteral("deviceID"), QStringLiteral("device-b")},
                                   {QStringLiteral("fingerprint"), b_->identity.fingerprint}},
                                  QHostAddress(QHostAddress::LocalHost),
                                  c.transport.serverPort()});
            a_ = std::make_unique<TlsPeer>(QStringLiteral("device-a"), QStringLiteral("Desk"), *directory_,
                                           clock_, scheduler_);
            QVERIFY2(connectAToB(), qPrintable(QString::number(round)));
        }
        QVERIFY(c.invitations.isEmpty());
    }

    void idleConnectionsFromOneHostKeepNobodyOut() {
        b_->answer = TlsPeer::Answer::hold;
        b_->advertise();
        // Another host on the network opens connections and never speaks.
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < 40; ++i) {
            idle.push_back(std::make_unique<RawClient>(false, QHostAddress(QStringLiteral("127.0.0.2"))));
            idle.back()->connectTo(b_->transport.serverPort());  // the server may close it at once
        }
        // Only its few are kept; the rest are closed at once.
        QTRY_COMPARE_WITH_TIMEOUT(
            std::count_if(idle.begin(), idle.end(), [](const auto& c) { return !c->isClosed(); }),
            std::ptrdiff_t(TlsPeerTransport::kMaxUnansweredPerHost), kWaitMs);
        // Meanwhile the real computer still gets through and is heard.
        RawClient friendly;
        QVERIFY(friendly.connectTo(b_->transport.serverPort()));
        friendly.send(invitationFrame(QStringLiteral("device-x")));
        QTRY_COMPARE_WITH_TIMEOUT(b_->invitations.size(), 1, kWaitMs);
        // Once their deadline passes, the idle ones are gone too.
        scheduler_.advance(10);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(idle.begin(), idle.end(), [](const auto& c) { return c->isClosed(); }), kWaitMs);
    }

    void hostsAreCountedAsHosts_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("sameHost");
        QTest::newRow("two link-local addresses") << "fe80::1%1"
                                                  << "fe80::2%1" << false;
        QTest::newRow("one link-local address") << "fe80::1%1"
                                                << "fe80::1%1" << true;
        QTest::newRow("one /64 elsewhere") << "2001:db8::1"
                                           << "2001:db8::ffff" << true;
        QTest::newRow("two /64s") << "2001:db8:0:1::1"
                                  << "2001:db8:0:2::1" << false;
        QTest::newRow("IPv4 and the same as IPv6") << "192.0.2.7"
                                                   << "::ffff:192.0.2.7" << true;
        QTest::newRow("two IPv4 addresses") << "192.0.2.7"
                                            << "192.0.2.8" << false;
    }
    void hostsAreCountedAsHosts() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, sameHost);
        QCOMPARE(tls::hostOf(QHostAddress(a)) == tls::hostOf(QHostAddress(b)), sameHost);
    }

    // Every place taken by connections that never speak, from many hosts: a computer that comes then
    // gets in all the same (the busiest host's oldest makes room), and keeps its place while the
    // others keep coming.
    void aFullHouseStillLetsAComputerIn() {
        b_->answer = TlsPeer::Answer::hold;
        b_->advertise();
        std::vector<std::unique_ptr<RawClient>> idle;
        const auto flood = [&](int hosts) {
            for (int h = 0; h < hosts; ++h) {
                for (int i = 0; i < TlsPeerTransport::kMaxUnansweredPerHost; ++i) {
                    idle.push_back(std::make_unique<RawClient>(
                        false, QHostAddress(QStringLiteral("127.0.1.%1").arg(h + 1))));
                    idle.back()->connectTo(b_->transport.serverPort());
                }
            }
        };
        flood(TlsPeerTransport::kMaxUnansweredConnections / TlsPeerTransport::kMaxUnansweredPerHost);
        QTest::qWait(300);
        RawClient friendly;
        QVERIFY(friendly.connectTo(b_->transport.serverPort()));
        flood(2);  // more keep coming while it shakes hands
        friendly.send(invitationFrame(QStringLiteral("device-x")));
        QTRY_COMPARE_WITH_TIMEOUT(b_->invitations.size(), 1, kWaitMs);
        QVERIFY(!friendly.isClosed());
    }

    // A connected computer that floods tiny frames is read only as fast as they are handled: its
    // beats are heard a second apart at most, and its next message still arrives.
    void aFloodOfTinyFramesIsReadAtTheHandlersPace() {
        b_->advertise();
        RawClient flooder;
        QVERIFY(flooder.connectTo(b_->transport.serverPort()));
        flooder.send(invitationFrame(QStringLiteral("device-x")));
        QVERIFY(flooder.waitAccepted());
        QByteArray beats;
        for (int i = 0; i < 200000; ++i) {
            beats += frame(FrameKind::presence, {});
        }
        flooder.send(beats + frame(FrameKind::message, "after the flood"));
        QTRY_VERIFY_WITH_TIMEOUT(!b_->received.isEmpty() && b_->received.back().second == "after the flood",
                                 30000);
        QVERIFY(b_->received.size() <= 3);  // beats dropped: none a second apart in virtual time
    }

    void receiverThatStopsReadingHoldsTheSenderBack() {
        QVERIFY(connectAToB());
        b_->session->setReceiving(a_->localPeer, false);
        QTest::qWait(50);
        const QByteArray chunk = randomBytes(1024 * 1024);
        for (int i = 0; i < 40; ++i) {
            QCOMPARE(a_->session->sendData(chunk, b_->localPeer, SendMode::reliable), std::nullopt);
        }
        QTest::qWait(1000);
        // What arrived while it was not reading stays within the socket's bounded buffers.
        QVERIFY(b_->received.size() < 10);
        b_->session->setReceiving(a_->localPeer, true);
        QTRY_COMPARE_WITH_TIMEOUT(b_->received.size(), 40, 60000);
        QVERIFY(std::all_of(b_->received.cbegin(), b_->received.cend(),
                            [&chunk](const auto& r) { return r.second == chunk; }));
    }

    void messageOverTheReceiversLimitEndsTheConnection() {
        QVERIFY(connectAToB());
        b_->session->setMaximumMessageSize(1024 * 1024);
        QCOMPARE(a_->session->sendData(QByteArray(1024 * 1024, 'k'), b_->localPeer, SendMode::reliable),
                 std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(b_->received.size(), 1, kWaitMs);
        QCOMPARE(a_->session->sendData(randomBytes(1024 * 1024 + 4), b_->localPeer, SendMode::reliable),
                 std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(b_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QCOMPARE(b_->received.size(), 1);
    }

    void onePeerIsDisconnectedAlone() {
        QVERIFY(connectAToB());
        b_->session->disconnectPeer(a_->localPeer);
        QTRY_COMPARE_WITH_TIMEOUT(a_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QCOMPARE(b_->lastState(), std::optional(SessionState::notConnected));
        QVERIFY(b_->session->connectedPeers().isEmpty());
    }

    void disconnectEndsBothSides() {
        QVERIFY(connectAToB());
        a_->session->disconnect();
        QTRY_COMPARE_WITH_TIMEOUT(b_->lastState(), std::optional(SessionState::notConnected), kWaitMs);
        QVERIFY(a_->session->connectedPeers().isEmpty());
        QCOMPARE(a_->session->authenticatedDeviceID(b_->localPeer), std::nullopt);
    }

    void identityIsKeptAndReplacedWhenDamaged() {
        QTemporaryDir folder;
        const TlsIdentity first = TlsIdentity::loadOrCreate(folder.path());
        QVERIFY(!first.isNull());
        QCOMPARE(first.fingerprint.size(), 64);
        for (const char* name : {"device-key.pem", "device-certificate.pem"}) {
            const QFileInfo file(folder.filePath(QString::fromLatin1(name)));
            QCOMPARE(file.permissions() &
                         (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
        }
        QCOMPARE(TlsIdentity::loadOrCreate(folder.path()).fingerprint, first.fingerprint);

        QFile key(folder.filePath(QStringLiteral("device-key.pem")));
        QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
        key.write("-----BEGIN PRIVATE KEY-----\ngarbage\n-----END PRIVATE KEY-----\n");
        key.close();
        const TlsIdentity replaced = TlsIdentity::loadOrCreate(folder.path());
        QVERIFY(!replaced.isNull());
        QVERIFY(replaced.fingerprint != first.fingerprint);
        QCOMPARE(TlsIdentity::loadOrCreate(folder.path()).fingerprint, replaced.fingerprint);
    }
};

QTEST_MAIN(TlsTransportTest)
#include "tst_tls_transport.moc"
