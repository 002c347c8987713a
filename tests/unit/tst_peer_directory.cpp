// SPDX-License-Identifier: GPL-3.0-or-later
// The admission rules on their own, without a fleet: who a connection may be, what trusting pins,
// which peer speaks for a device, what a refusal tells, what the table's bound pushes out, and which
// addresses are kept for reaching a computer again.
#include <QtTest>

#include <QTemporaryDir>

#include "peers/PeerDirectory.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/ManualScheduler.h"

using namespace pastiq;

namespace {

const QString kOwn = QStringLiteral("0a000000-0000-4000-8000-000000000000");
const QString kStudio = QStringLiteral("9f000000-0000-4000-8000-00000000000a");

TransportPeerID peer(const QString& key, const QString& deviceID, const QString& fingerprint) {
    return TransportPeerID(key, QStringLiteral("Studio"), deviceID, fingerprint);
}

// A session that only says who is connected.
class ConnectedPeers final : public TransportSession {
public:
    QList<TransportPeerID> peers;
    TransportPeerID localPeer() const override { return {}; }
    void setDelegate(SessionDelegate*) override {}
    QList<TransportPeerID> connectedPeers() const override { return peers; }
    std::optional<QString> authenticatedDeviceID(const TransportPeerID& p) const override {
        return p.deviceID();
    }
    QHash<QString, PeerAddress> addresses;  // by peer key
    std::optional<PeerAddress> peerAddress(const TransportPeerID& p) const override {
        const auto it = addresses.constFind(p.key());
        return it == addresses.cend() ? std::nullopt : std::optional(*it);
    }
    void disconnect() override {}
    void disconnectPeer(const TransportPeerID&) override {}
    void setReceiving(const TransportPeerID&, bool) override {}
    void setMaximumMessageSize(qint64) override {}
    std::optional<QString> sendData(const QByteArray&, const TransportPeerID&, SendMode) override {
        return std::nullopt;
    }
};

struct Directory {
    ManualClock clock;
    ConnectedPeers session;
    PeerDirectory directory{clock, kOwn, QStringLiteral("own-fingerprint")};
    Directory() { directory.setSession(&session); }
};

}  // namespace

Q_DECLARE_METATYPE(PeerAdmission)

class TestPeerDirectory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void admission_data() {
        QTest::addColumn<QString>("store");  // t: trusted, p: pinned to "pin", b: blocked
        QTest::addColumn<bool>("approval");
        QTest::addColumn<QString>("deviceID");  // of the connection; empty: it names none
        QTest::addColumn<QString>("fingerprint");
        QTest::addColumn<PeerAdmission>("expected");
        QTest::newRow("paired, its certificate")
            << "tp" << true << kStudio << "pin" << PeerAdmission::admitted;
        QTest::newRow("paired, another certificate")
            << "tp" << true << kStudio << "other" << PeerAdmission::impostor;
        QTest::newRow("paired, another certificate, approval off")
            << "tp" << false << kStudio << "other" << PeerAdmission::impostor;
        QTest::newRow("trusted without a pin") << "t" << true << kStudio << "pin" << PeerAdmission::pending;
        QTest::newRow("pinned, trust taken back")
            << "p" << true << kStudio << "pin" << PeerAdmission::pending;
        QTest::newRow("blocked, its certificate")
            << "tpb" << false << kStudio << "pin" << PeerAdmission::blocked;
        QTest::newRow("a stranger") << "" << true << kStudio << "x" << PeerAdmission::pending;
        QTest::newRow("a stranger, approval off") << "" << false << kStudio << "x" << PeerAdmission::admitted;
        QTest::newRow("names no device, approval off") << "" << false << ""
                                                       << "x" << PeerAdmission::pending;
    }
    void admission() {
        QFETCH(QString, store);
        QFETCH(bool, approval);
        QFETCH(QString, deviceID);
        QFETCH(QString, fingerprint);
        QFETCH(PeerAdmission, expected);
        Directory d;
        d.directory.options.requireDeviceApproval = approval;
        if (store.contains(QLatin1Char('t'))) {
            d.directory.trustStore.trustedDeviceIDs.insert(kStudio);
        }
        if (store.contains(QLatin1Char('p'))) {
            d.directory.trustStore.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        }
        if (store.contains(QLatin1Char('b'))) {
            d.directory.trustStore.blockedDeviceIDs.insert(kStudio);
        }
        QCOMPARE(d.directory.admissionOf(peer(QStringLiteral("k"), deviceID, fingerprint)), expected);
    }

    // A record without a device id in its transport counts by the id it announced, and a pin holds
    // for it the same way.
    void announcedIDsAreJudgedByTheirPin() {
        Directory d;
        d.directory.trustStore.trustedDeviceIDs.insert(kStudio);
        d.directory.trustStore.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        const TransportPeerID real = peer(QStringLiteral("a"), QString(), QStringLiteral("pin"));
        const TransportPeerID copy = peer(QStringLiteral("b"), QString(), QStringLiteral("forged"));
        d.directory.learnDeviceID(real, kStudio);
        d.directory.learnDeviceID(copy, kStudio);
        QCOMPARE(d.directory.admissionOf(real), PeerAdmission::admitted);
        QCOMPARE(d.directory.admissionOf(copy), PeerAdmission::impostor);
    }

    // Trust pins the one certificate seen for the id; two claimants, or none, and nothing is trusted.
    void trustPinsTheOnlyCertificateSeen() {
        Directory d;
        d.directory.upsertPeer(QStringLiteral("Studio"), kStudio, true, false);
        QVERIFY(!d.directory.trust(kStudio).done);  // nobody seen claiming it
        d.directory.noteSighting(kStudio, peer(QStringLiteral("a"), kStudio, QStringLiteral("one")), true);
        d.directory.noteSighting(kStudio, peer(QStringLiteral("b"), kStudio, QStringLiteral("two")), true);
        const auto refused = d.directory.trust(kStudio);
        QVERIFY(!refused.done);
        QVERIFY(refused.message.startsWith(QStringLiteral("Not trusted: two computers claim to be Studio.")));
        QVERIFY(d.directory.trustStore.trustedDeviceIDs.isEmpty());
        d.directory.noteAnnouncementGone(kStudio, QStringLiteral("two"));
        const auto trusted = d.directory.trust(kStudio);
        QVERIFY(trusted.done);
        QCOMPARE(trusted.message, QStringLiteral("Trusted Studio."));
        QCOMPARE(d.directory.trustStore.pin(kStudio), std::optional(QStringLiteral("one")));
        QCOMPARE(d.directory.peerIDFor(kStudio)->key(), QStringLiteral("a"));
        QCOMPARE(d.directory.peerState(kStudio)->trustState, PeerTrustState::trusted);
        // A sighting the clock has let go of is no claim any more.
        d.directory.noteAnnouncementGone(kStudio, QStringLiteral("one"));
        d.clock.advance(301);
        QCOMPARE(d.directory.currentFingerprints(kStudio), QStringList());
    }

    // A live admitted connection is never replaced by another peer claiming the same id.
    void aLiveConnectionKeepsItsDevice() {
        Directory d;
        d.directory.trustStore.trustedDeviceIDs.insert(kStudio);
        d.directory.trustStore.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        const TransportPeerID live = peer(QStringLiteral("live"), kStudio, QStringLiteral("pin"));
        d.session.peers = {live};
        d.directory.pointPeer(kStudio, live);
        d.directory.pointPeer(kStudio, peer(QStringLiteral("other"), kStudio, QStringLiteral("pin")));
        QCOMPARE(d.directory.peerIDFor(kStudio)->key(), QStringLiteral("live"));
        QCOMPARE(d.directory.connectedDeviceIDs(), QSet<QString>{kStudio});
        d.session.peers.clear();
        d.directory.pointPeer(kStudio, peer(QStringLiteral("other"), kStudio, QStringLiteral("pin")));
        QCOMPARE(d.directory.peerIDFor(kStudio)->key(), QStringLiteral("other"));
    }

    // An impostor is told of once per certificate, however often it knocks.
    void refusalsAreToldOnce() {
        Directory d;
        const TransportPeerID forged = peer(QStringLiteral("f"), kStudio, QStringLiteral("forged"));
        QVERIFY(d.directory.refusalToTell(kStudio, forged));
        QVERIFY(!d.directory.refusalToTell(kStudio, forged));
        QVERIFY(
            d.directory.refusalToTell(kStudio, peer(QStringLiteral("g"), kStudio, QStringLiteral("again"))));
    }

    // Strangers cannot push a paired or connected computer out of the bounded table.
    void theBoundKeepsPairedAndConnectedComputers() {
        Directory d;
        d.directory.trustStore.trustedDeviceIDs.insert(kStudio);
        d.directory.trustStore.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        d.directory.upsertPeer(QStringLiteral("Studio"), kStudio, false, false);
        const QString guest = QStringLiteral("guest-connected");
        d.session.peers = {peer(QStringLiteral("c"), guest, QStringLiteral("c"))};
        d.directory.options.requireDeviceApproval = false;
        d.directory.upsertPeer(QStringLiteral("Guest"), guest, true, true);
        QStringList forgotten;
        d.directory.onForget = [&forgotten](const QString& id) { forgotten.append(id); };
        for (int i = 0; i < PeerDirectory::kTableLimit + 20; ++i) {
            d.clock.advance(1);
            d.directory.upsertPeer(QStringLiteral("stranger %1").arg(i), QStringLiteral("s-%1").arg(i), true,
                                   false);
        }
        QCOMPARE(d.directory.peerDevices().size(), PeerDirectory::kTableLimit);
        QVERIFY(d.directory.contains(kStudio));
        QVERIFY(d.directory.contains(guest));
        QVERIFY(d.directory.contains(QStringLiteral("s-%1").arg(PeerDirectory::kTableLimit + 19)));
        QCOMPARE(forgotten.size(), 22);
        QCOMPARE(forgotten.front(), QStringLiteral("s-0"));  // the one seen longest ago
    }

    // An address is kept only for a computer paired with a pinned certificate: reaching a stranger
    // again, or one whose pairing is not done, is nothing this computer asked for.
    void addressesKeptOnlyForPairedComputers_data() {
        QTest::addColumn<QString>("store");  // as in admission
        QTest::addColumn<bool>("kept");
        QTest::newRow("paired") << "tp" << true;
        QTest::newRow("trusted without a pin") << "t" << false;
        QTest::newRow("pinned, trust taken back") << "p" << false;
        QTest::newRow("paired, then blocked") << "tpb" << false;
        QTest::newRow("a stranger") << "" << false;
    }
    void addressesKeptOnlyForPairedComputers() {
        QFETCH(QString, store);
        QFETCH(bool, kept);
        DeviceTrustStore trust;
        if (store.contains(QLatin1Char('t'))) {
            trust.trustedDeviceIDs.insert(kStudio);
        }
        if (store.contains(QLatin1Char('p'))) {
            trust.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        }
        if (store.contains(QLatin1Char('b'))) {
            trust.blockedDeviceIDs.insert(kStudio);
        }
        const PeerAddress desk{QStringLiteral("192.0.2.7"), 5000};
        QCOMPARE(trust.rememberAddress(kStudio, desk), kept);
        QCOMPARE(trust.addressesOf(kStudio), kept ? QList<PeerAddress>{desk} : QList<PeerAddress>());
    }

    // The newest first, each once, at most four: where it was last is tried first, and a computer
    // that moved a lot does not grow the list.
    void addressesNewestFirstAndBounded() {
        DeviceTrustStore trust;
        trust.trustedDeviceIDs.insert(kStudio);
        trust.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        const auto at = [](int n) { return PeerAddress{QStringLiteral("192.0.2.%1").arg(n), 5000}; };
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(trust.rememberAddress(kStudio, at(n)));
        }
        QVERIFY(trust.rememberAddress(kStudio, at(3)));
        QCOMPARE(trust.addressesOf(kStudio), (QList<PeerAddress>{at(3), at(5), at(4), at(2)}));
        QVERIFY(trust.rememberAddress(kStudio, {QStringLiteral("2001:db8::7"), 5000}));
        QCOMPARE(trust.addressesOf(kStudio).first().toString(), QStringLiteral("[2001:db8::7]:5000"));
    }

    // Unpairing or blocking forgets where the computer was: an address outlives no pairing.
    void addressesGoWithThePairing() {
        for (const bool block : {false, true}) {
            Directory d;
            d.directory.upsertPeer(QStringLiteral("Studio"), kStudio, true, false);
            QVERIFY(d.directory.trust(kStudio, QStringLiteral("pin")).done);
            QVERIFY(d.directory.trustStore.rememberAddress(kStudio, {QStringLiteral("desk"), 5000}));
            block ? d.directory.block(kStudio) : d.directory.unpair(kStudio);
            QVERIFY(d.directory.trustStore.addressesOf(kStudio).isEmpty());
            // Trusted again, it starts with none: the old ones are not brought back.
            d.directory.trust(kStudio, QStringLiteral("pin"));
            QVERIFY(d.directory.trustStore.addressesOf(kStudio).isEmpty());
        }
    }

    // Kept in the settings file with the pins; an entry a hand edit broke is skipped, not guessed at.
    void addressesStoredWithTheTrust() {
        QTemporaryDir dir;
        DefaultsStore defaults(dir.path() + QStringLiteral("/defaults.json"));
        DeviceTrustStore trust;
        trust.trustedDeviceIDs.insert(kStudio);
        trust.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        trust.rememberAddress(kStudio, {QStringLiteral("fe80::1%wlan0"), 5000});
        trust.rememberAddress(kStudio, {QStringLiteral("desk.lan"), 45721});
        trust.save(defaults);
        QCOMPARE(DeviceTrustStore::load(defaults).addressesOf(kStudio), trust.addressesOf(kStudio));

        trust.addresses.insert(kStudio, QStringLiteral("desk  desk:0 ;x [::1]:7"));
        trust.save(defaults);
        QCOMPARE(DeviceTrustStore::load(defaults).addressesOf(kStudio),
                 (QList<PeerAddress>{{QStringLiteral("::1"), 7}}));
    }

    // The table shows where a computer is reached only for a connection admitted as it.
    void reachedAtOnlyForAdmittedConnections() {
        Directory d;
        d.directory.trustStore.trustedDeviceIDs.insert(kStudio);
        d.directory.trustStore.pinnedFingerprints.insert(kStudio, QStringLiteral("pin"));
        d.directory.upsertPeer(QStringLiteral("Studio"), kStudio, true, false);
        const TransportPeerID forged = peer(QStringLiteral("f"), kStudio, QStringLiteral("forged"));
        d.session.peers = {forged};
        d.session.addresses.insert(forged.key(), {QStringLiteral("198.51.100.9"), 5000});
        d.directory.publish();
        QCOMPARE(d.directory.peerState(kStudio)->address, std::nullopt);
        QVERIFY(!d.directory.peerState(kStudio)->isConnected);

        const TransportPeerID real = peer(QStringLiteral("r"), kStudio, QStringLiteral("pin"));
        d.session.peers = {forged, real};
        d.session.addresses.insert(real.key(), {QStringLiteral("192.0.2.7"), 5000});
        d.directory.publish();
        QCOMPARE(d.directory.peerState(kStudio)->address, std::optional(QStringLiteral("192.0.2.7:5000")));
        d.session.peers = {};
        d.directory.publish();
        QCOMPARE(d.directory.peerState(kStudio)->address, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPeerDirectory)
#include "tst_peer_directory.moc"
