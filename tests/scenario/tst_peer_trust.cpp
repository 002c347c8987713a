// SPDX-License-Identifier: GPL-3.0-or-later
// Trust as a hostile computer on the same network would try it: strangers with fresh keys inviting
// under borrowed names and ids, messages claiming another sender, floods, and what a person's own
// trust decisions (pairing, blocking, approval) do to live connections. All on the in-memory network.
#include <QtTest>

#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "StrangerPeer.h"
#include "model/ClipboardWireModels.h"
#include "peers/PeerLookup.h"

using namespace pastiq;
using pastiq::test::Fleet;
using pastiq::test::Stranger;

namespace {

// Studio (9f…) invites, Laptop (10a…) accepts.
const QString kStudio = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
// The ids decide who invites. Studio inviting Laptop means 9f orders before 10a, which holds when
// leading digits compare as numbers (9 < 10) but not character by character. Changing the first
// digits of an id can swap the two roles that the tests below depend on.
const QString kLaptop = QStringLiteral("10a00000-0000-4000-8000-00000000000b");
const QString kPhone = QStringLiteral("1c000000-0000-4000-8000-00000000000c");

// Returns the first receipt with this id, or nullopt when the clip has none for that computer. The
// empty answer carries meaning: it is how a test shows that a computer was never counted as a
// recipient.
std::optional<DeviceReceipt> receiptFor(const ClipboardHistoryItem& item, const QString& deviceID) {
    for (const DeviceReceipt& r : item.deviceReceipts) {
        if (r.deviceID == deviceID) {
            return r;
        }
    }
    return std::nullopt;
}

// Sets the text alone; every other field of the payload keeps its default.
ClipboardPayload textPayload(const QString& text) {
    ClipboardPayload payload;
    payload.text = text;
    return payload;
}

// The id in the context is separate from the id the inviting peer carries on the network. Tests
// pass the same id in both places for an honest invitation and different ids for a contradictory
// one.
QByteArray contextOf(const QString& deviceID, const QString& name) {
    return encodeInvitationContext({deviceID, name});
}

}  // namespace

// Each test that needs computers builds its own fleet, so no connection, trust or history carries
// over from one test to the next. The pattern is to act, call fleet.advance to let the network and
// timers run, and then check. Public behaviour is read through c(), while test::probe gives access
// to internals such as the connected ids and the trust store.
class TestPeerTrust : public QObject {
    Q_OBJECT

    // Studio and Laptop paired and connected; Laptop holds a clip of its own.
    struct Pair {
        // Must stay the first member: members are initialised in declaration order, and the two
        // references below are results of calls on it.
        Fleet fleet;
        // The last argument lists the computers this one is already paired with, certificate
        // included. Trust is held per side, so each must list the other for the two to connect.
        Fleet::Computer& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        Fleet::Computer& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
        Pair() {
            studio.c().start();
            laptop.c().start();
            // Starting only sets things going. The invitation and its acceptance happen during
            // this step, so connected() has no meaning before it.
            fleet.advance(0.01);
        }
        // Compares whole sets on both sides. A lost Studio fails it, and so does one extra
        // connection, such as a guest that Laptop let in.
        bool connected() {
            return test::probe(laptop.c()).connectedDeviceIDs() == QSet<QString>{kStudio} &&
                   test::probe(studio.c()).connectedDeviceIDs() == QSet<QString>{kLaptop};
        }
    };

    // Studio and Laptop paired and connected; Laptop decodes on an executor the test runs by hand.
    struct SlowPair {
        Fleet fleet;
        // Declared ahead of laptop, whose initialiser passes its address. The tests also unpack
        // this struct with structured bindings, which go by declaration order, so a moved or added
        // member changes what those names refer to.
        QueuedExecutor slow;
        Fleet::Computer& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        Fleet::Computer& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio}, {}, &slow);
        SlowPair() {
            studio.c().start();
            laptop.c().start();
            fleet.advance(0.01);
            // Runs whatever connecting put on the executor, so that later pending() counts cover
            // only the messages a test sends itself.
            slow.runAll();
        }
    };

private Q_SLOTS:
    void hostileInviters_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ownKey");  // false: a key of its own made for an id it does not own
        // An empty optional stands for an invitation that carries no context at all, which is a
        // different case from a context that contradicts the peer.
        QTest::addColumn<std::optional<QByteArray>>("context");
        QTest::addColumn<QString>("status");
        // Ids starting with 0 order first: were they admitted, Laptop would accept them.
        const QString fresh = QStringLiteral("00000000-0000-4000-8000-0000000000ff");
        // Shared by the rows where the stranger is merely unknown: it ends up waiting for approval
        // under the name it gave, and gains nothing from that name being Studio's.
        const QString approval = QStringLiteral("Approval required for %1.");
        QTest::newRow("no context, the trusted computer's name")
            << fresh << QStringLiteral("Studio") << true << std::optional<QByteArray>()
            << approval.arg("Studio");
        // Here the display name is the text of a trusted id. It must be handled as a name only and
        // never matched against the trusted ids.
        QTest::newRow("no context, the trusted id as its name")
            << fresh << kStudio << true << std::optional<QByteArray>() << approval.arg(kStudio);
        // The peer carries the fresh id while the context says kStudio. The contradiction is
        // refused outright, not offered for approval.
        QTest::newRow("context naming the trusted id")
            << fresh << QStringLiteral("Studio") << true
            << std::optional(contextOf(kStudio, QStringLiteral("Studio")))
            << QStringLiteral("Refused Studio: it claimed two different device ids.");
        // The id is right but the certificate is not the pinned one, so trust in the id does not
        // help the stranger.
        QTest::newRow("the trusted id with another key")
            << kStudio << QStringLiteral("Studio") << false << std::optional<QByteArray>()
            << QStringLiteral(
                   "Refused Studio: its certificate is not the one it was paired with. If it was set "
                   "up again, compare the verification codes before trusting it again.");
        // The peer calls itself Old laptop and its context says x. The expected status shows the
        // peer's own name, so the name in the context is not the one displayed.
        QTest::newRow("a blocked id") << QStringLiteral("0b") << QStringLiteral("Old laptop") << true
                                      << std::optional(contextOf(QStringLiteral("0b"), QStringLiteral("x")))
                                      << QStringLiteral("Blocked invitation from Old laptop.");
    }
    // Connects the real Studio first, lets one hostile invitation in, and then checks two things:
    // the stranger was turned away with the right message, and nothing about Studio changed.
    void hostileInviters() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, ownKey);
        QFETCH(std::optional<QByteArray>, context);
        QFETCH(QString, status);
        Fleet fleet;
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio}, [](DefaultsStore& d) {
            // Written through the settings hook for all rows, though only the blocked-id row uses
            // this id. The other rows are unaffected by it.
            d.setStringArray(QStringLiteral("blocked-device-ids"), {QStringLiteral("0b")});
        });
        studio.c().start();
        laptop.c().start();
        fleet.advance(0.01);
        // Studio has to be connected before the stranger appears. Otherwise the later checks that
        // it kept its route would have nothing to protect.
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
        // Read before the invitation, so that the display name can be compared with the one held
        // afterwards. Several strangers call themselves Studio too.
        const auto studioEntry = laptop.c().peerState(kStudio);

        // With ownKey false the stranger presents a fingerprint of 64 letters e, which differs
        // from the one Laptop has pinned for Studio.
        Stranger stranger(fleet, id, name, ownKey ? QString() : QString(64, QLatin1Char('e')));
        stranger.invite(test::probe(laptop.c()).peerID(), context);
        fleet.advance(0.01);
        QCOMPARE(laptop.c().statusText(), status);
        QVERIFY(!stranger.isConnectedTo(test::probe(laptop.c()).peerID()));
        QVERIFY(fleet.network.faults().isEmpty());  // answered once, declined

        // Studio keeps its entry, its trust and its route: Laptop's next copy reaches it alone.
        QCOMPARE(laptop.c().peerState(kStudio)->trustState, PeerTrustState::trusted);
        QCOMPARE(laptop.c().peerState(kStudio)->isConnected, true);
        QCOMPARE(laptop.c().peerState(kStudio)->displayName, studioEntry->displayName);
        laptop.pasteboard.copyString(QStringLiteral("for Studio"));
        // A longer step than the connection needs: Laptop has to notice the copy, send it, and get
        // Studio's receipt back before the checks below.
        fleet.advance(0.3);
        QCOMPARE(*studio.pasteboard.stringForType(PasteboardType::string), QStringLiteral("for Studio"));
        QCOMPARE(receiptFor(laptop.c().clipboardHistory().front(), kStudio)->state,
                 DeliveryState::clipboardUpdated);
        // One receipt means one recipient, so the stranger was not even recorded as a computer the
        // clip was meant for.
        QCOMPARE(laptop.c().clipboardHistory().front().deviceReceipts.size(), 1);
    }

    // Every guest has a new id and would earn a table entry of its own, so the table can stay
    // within its limit only by dropping older guests.
    void floodOfNewNamesKeepsTheTableBounded() {
        Pair pair;
        std::vector<std::unique_ptr<Stranger>> strangers;
        for (int i = 0; i < 500; ++i) {
            // Pads the number to six digits after a leading 0: 7 becomes 0000007 and 499 becomes
            // 0000499. All ids are distinct and of equal length.
            const QString id = QStringLiteral("0%1").arg(i, 6, 10, QLatin1Char('0'));
            strangers.push_back(
                std::make_unique<Stranger>(pair.fleet, id, QStringLiteral("Guest %1").arg(i)));
            // The context repeats the stranger's own id. With a different one the invitation would
            // be refused as contradictory and would not test the table.
            strangers.back()->invite(test::probe(pair.laptop.c()).peerID(),
                                     contextOf(id, QStringLiteral("Guest")));
        }
        // Time moves only after all 500 invitations are made, so Laptop meets them as one burst.
        pair.fleet.advance(0.01);
        QVERIFY(pair.laptop.c().peerDevices().size() <= PeerDirectory::kTableLimit);
        // The paired computer is never the one pushed out, and the newest guest is still listed.
        QVERIFY(pair.laptop.c().peerState(kStudio));
        QVERIFY(pair.laptop.c().peerState(QStringLiteral("0000499")));
        QVERIFY(pair.connected());
    }

    void messagesClaimingAnotherSender() {
        // Laptop trusts Studio and Phone; only Studio gets its clips automatically.
        Fleet fleet;
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio, kPhone}, [](DefaultsStore& d) {
            // Phone stays trusted and connected but gets no automatic clips. It is thus an
            // accepted peer that has no part in the clip copied below.
            d.setStringArray(QStringLiteral("auto-sync-disabled-device-ids"), {kPhone});
        });
        auto& phone = fleet.add(QStringLiteral("Phone"), kPhone, {kLaptop});
        for (auto* c : {&studio, &laptop, &phone}) {
            c->c().start();
        }
        fleet.advance(0.01);
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs().size(), 2);
        laptop.pasteboard.copyString(QStringLiteral("to Studio"));
        fleet.advance(0.3);
        // Studio's real receipt is in place before the forgery. It is the state that a forged
        // skipped receipt would overwrite.
        QCOMPARE(receiptFor(laptop.c().clipboardHistory().front(), kStudio)->state,
                 DeliveryState::clipboardUpdated);

        // Sending needs the transport's id for Laptop, not the device id, so it is looked up in
        // Phone's own directory.
        const TransportPeerID toLaptop = *test::probe(phone.c()).peers().directory().peerIDFor(kLaptop);
        TransportSession& phoneSession = *phone.c().session();
        // Writes straight to Phone's session and bypasses its normal sending code. The message can
        // therefore name any sender, while the connection it travels on is still Phone's.
        auto sendFromPhone = [&](const PastiqWireMessage& m) {
            phoneSession.sendData(encodeWireMessage(m), toLaptop, SendMode::reliable);
            fleet.advance(0.01);
        };
        // A receipt in Studio's name, and a presence beat in Studio's name: invalid, not applied.
        const quint64 revision = laptop.c().historyRevision();
        sendFromPhone(
            {PastiqWireMessage::Kind::receipt,
             {},
             ClipboardReceipt{QUuid(), kStudio, QStringLiteral("Studio"), ClipboardReceiptKind::skipped, 9},
             {}});
        // The blame falls on Phone, the owner of the connection, and not on Studio, the sender
        // named in the message.
        QCOMPARE(laptop.c().statusText(), QStringLiteral("Received invalid data from Phone."));
        sendFromPhone(
            {PastiqWireMessage::Kind::presence, {}, {}, PeerPresence{kStudio, QStringLiteral("x"), 9}});
        QCOMPARE(laptop.c().statusText(), QStringLiteral("Received invalid data from Phone."));
        QCOMPARE(laptop.c().historyRevision(), revision);
        // The forged beat carried the name x, so an unchanged name shows that it was not applied
        // to Studio's entry.
        QCOMPARE(laptop.c().peerState(kStudio)->displayName, QStringLiteral("Studio"));
    }

    // Strangers stand in for both computers so that the test sees the raw messages they receive
    // and decides when, and with what, each one answers.
    void receiptOnlyFromAComputerTheClipWentTo() {
        // Studio and Phone are played by hand; Laptop trusts both, but sends automatically to Studio only.
        Fleet fleet;
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio, kPhone}, [](DefaultsStore& d) {
            d.setStringArray(QStringLiteral("auto-sync-disabled-device-ids"), {kPhone});
        });
        laptop.c().start();
        Stranger studio(fleet, kStudio, QStringLiteral("Studio"));
        Stranger phone(fleet, kPhone, QStringLiteral("Phone"));
        studio.invite(test::probe(laptop.c()).peerID(), contextOf(kStudio, QStringLiteral("Studio")));
        phone.invite(test::probe(laptop.c()).peerID(), contextOf(kPhone, QStringLiteral("Phone")));
        fleet.advance(0.01);
        // Both are admitted although they are played by hand: their ids, contexts and certificates
        // match what Laptop has paired.
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), (QSet<QString>{kStudio, kPhone}));
        laptop.pasteboard.copyString(QStringLiteral("to Studio"));
        fleet.advance(0.3);
        QCOMPARE(studio.received.size(), 1);
        QVERIFY(phone.received.isEmpty());
        // Taken from the message Studio received, then given to Phone. Phone's receipt is then
        // honest about its sender and correct about the clip, which leaves only the question of
        // whether the clip was sent to it.
        const QUuid messageID = studio.received.front().clipboard->id;

        // Phone learns the id and answers for a clip it was never sent: ignored.
        phone.send(
            {PastiqWireMessage::Kind::receipt,
             {},
             ClipboardReceipt{messageID, kPhone, QStringLiteral("Phone"), ClipboardReceiptKind::skipped, 9},
             {}},
            test::probe(laptop.c()).peerID());
        fleet.advance(0.01);
        QVERIFY(!receiptFor(laptop.c().clipboardHistory().front(), kPhone));
        // Pending shows that the clip still waits for Studio and that Phone's answer did not count
        // in its place.
        QCOMPARE(receiptFor(laptop.c().clipboardHistory().front(), kStudio)->state, DeliveryState::pending);
        // Studio's own answer counts.
        studio.send({PastiqWireMessage::Kind::receipt,
                     {},
                     ClipboardReceipt{messageID, kStudio, QStringLiteral("Studio"),
                                      ClipboardReceiptKind::clipboardUpdated, 9},
                     {}},
                    test::probe(laptop.c()).peerID());
        fleet.advance(0.01);
        QCOMPARE(receiptFor(laptop.c().clipboardHistory().front(), kStudio)->state,
                 DeliveryState::clipboardUpdated);
    }

    void trustTakesTheOnlyCertificateSeen() {
        // Laptop trusts Studio from an old release: no certificate pinned. It is not let in on that alone.
        Fleet fleet;
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {}, [](DefaultsStore& d) {
            // Writes the trusted id alone into the settings. The pairing list is left empty
            // because it would store a certificate as well, and this test needs trust without one.
            d.setStringArray(QStringLiteral("trusted-device-ids"), {kStudio});
        });
        studio.c().start();
        laptop.c().start();
        fleet.advance(0.01);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        // The stored id counts for nothing until a certificate goes with it: Studio is shown as
        // waiting, like any computer not yet trusted.
        QCOMPARE(laptop.c().peerState(kStudio)->trustState, PeerTrustState::pending);
        const PeerCertificateView view = laptop.c().certificateView(kStudio);
        // Exactly one certificate has been seen for this id, and that is the condition for having
        // a code to compare.
        QCOMPARE(view.claimants, 1);
        QVERIFY(view.verificationCode);
        // Both screens show the same code; the person trusts, and the certificate seen is pinned.
        QCOMPARE(studio.c().certificateView(kLaptop).verificationCode, view.verificationCode);
        laptop.c().trustPeer(kStudio);
        QCOMPARE(test::probe(laptop.c()).deviceTrustStore().pin(kStudio),
                 std::optional(InMemoryNetwork::fingerprintFor(kStudio)));
        fleet.advance(12);  // Studio invites again
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
    }

    void trustRefusedWhenTwoClaimTheIdOrNoneIsNearby() {
        Fleet fleet;
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop);
        laptop.c().start();
        fleet.advance(0.01);
        // Trust needs a certificate to pin, and none has been seen. Storing the bare id would hand
        // the trust to whoever announced it first.
        const Outcome nobodyThere = laptop.c().trustPeer(kStudio);
        QVERIFY(!nobodyThere.done);
        QCOMPARE(nobodyThere.message,
                 QStringLiteral("Not trusted: device is not nearby. Trust it once it is found."));
        QCOMPARE(laptop.c().statusText(), nobodyThere.message);
        QVERIFY(!test::probe(laptop.c()).deviceTrustStore().trustedDeviceIDs.contains(kStudio));

        // The real Studio and a stranger both announce its id.
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio);
        studio.c().start();
        // Uses Studio's id with another certificate. It never sends an invitation: announcing the
        // id is enough to count as a claimant.
        Stranger fake(fleet, kStudio, QStringLiteral("Studio"), QString(64, QLatin1Char('e')));
        auto advertiser = fake.transport->makeAdvertiser(fake.peer, {{QStringLiteral("deviceID"), kStudio}},
                                                         QStringLiteral("pastiq"));
        advertiser->startAdvertisingPeer();
        fleet.advance(0.01);
        QCOMPARE(laptop.c().certificateView(kStudio).claimants, 2);
        // With two certificates for one id, a code could belong to either computer, so none is
        // shown.
        QVERIFY(!laptop.c().certificateView(kStudio).verificationCode);
        const Outcome twoClaim = laptop.c().trustPeer(kStudio);
        QVERIFY(!twoClaim.done);
        QCOMPARE(
            twoClaim.message,
            QStringLiteral("Not trusted: two computers claim to be Studio. Compare the verification codes on "
                           "both screens and trust it when only one is nearby."));
        QVERIFY(!test::probe(laptop.c()).deviceTrustStore().trustedDeviceIDs.contains(kStudio));
        // The refusal leaves both parts of trust untouched, the list of ids and the pin. A
        // half-finished change would show up in one of these two checks.
        QVERIFY(!test::probe(laptop.c()).deviceTrustStore().pin(kStudio));

        // Once the stranger is gone, trusting pins the real one.
        advertiser->stopAdvertisingPeer();
        fleet.advance(0.01);
        laptop.c().trustPeer(kStudio);
        QCOMPARE(test::probe(laptop.c()).deviceTrustStore().pin(kStudio),
                 std::optional(InMemoryNetwork::fingerprintFor(kStudio)));
    }

    // Differs from the case before in that Studio is already paired and connected when the second
    // claimant appears, so there is a pin and a live route to preserve.
    void announcedImpostorNeitherRepinsNorReroutes() {
        Pair pair;
        QVERIFY(pair.connected());
        Stranger fake(pair.fleet, kStudio, QStringLiteral("Studio"), QString(64, QLatin1Char('e')));
        auto advertiser = fake.transport->makeAdvertiser(fake.peer, {{QStringLiteral("deviceID"), kStudio}},
                                                         QStringLiteral("pastiq"));
        advertiser->startAdvertisingPeer();
        pair.fleet.advance(0.01);
        QVERIFY(pair.laptop.c().statusText().startsWith(QStringLiteral("Refused Studio")));
        // Trusting again keeps the certificate Studio is connected with.
        pair.laptop.c().trustPeer(kStudio);
        QCOMPARE(test::probe(pair.laptop.c()).deviceTrustStore().pin(kStudio),
                 std::optional(InMemoryNetwork::fingerprintFor(kStudio)));
        // The impostor shares Studio's device id, so a clip addressed by that id must still go to
        // the real connection.
        pair.laptop.pasteboard.copyString(QStringLiteral("still to Studio"));
        pair.fleet.advance(0.3);
        QCOMPARE(*pair.studio.pasteboard.stringForType(PasteboardType::string),
                 QStringLiteral("still to Studio"));
    }

    void blockingOrApprovalEndsConnectionsThatNoLongerQualify() {
        Fleet fleet;
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {}, [](DefaultsStore& d) {
            // With approval off, Laptop admits computers it does not trust. Studio and Phone list
            // Laptop as paired because their own approval setting is separate from Laptop's.
            d.setBool(QStringLiteral("require-device-approval"), false);
        });
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        auto& phone = fleet.add(QStringLiteral("Phone"), kPhone, {kLaptop});
        laptop.c().start();
        studio.c().start();
        phone.c().start();
        fleet.advance(0.01);
        // With approval off both are let in without being trusted on this side.
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), (QSet<QString>{kStudio, kPhone}));

        // Blocking acts on the live connection at once and ends it on both sides, while Studio's
        // is left alone.
        laptop.c().blockPeer(kPhone);
        fleet.advance(0.01);
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
        QVERIFY(test::probe(phone.c()).connectedDeviceIDs().isEmpty());
        QCOMPARE(laptop.c().peerState(kPhone)->trustState, PeerTrustState::blocked);

        // The setting also applies to connections that already exist. Studio was never trusted by
        // Laptop, so it no longer qualifies and is dropped.
        laptop.c().setRequireDeviceApproval(true);
        fleet.advance(0.01);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        QVERIFY(test::probe(studio.c()).connectedDeviceIDs().isEmpty());
        fleet.advance(30);  // nobody gets back in by retrying
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
    }

    // Unpaired, a computer's connection ends, its certificate is forgotten and nothing reaches it until
    // it is paired again; unblocked, one that was blocked gets back in as its trust allows.
    void unpairingAndUnblocking() {
        Fleet fleet;
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        laptop.c().start();
        studio.c().start();
        fleet.advance(0.01);
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});

        QCOMPARE(laptop.c().unpairPeer(kStudio).message, QStringLiteral("Unpaired Studio."));
        fleet.advance(0.01);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        QCOMPARE(laptop.c().peerState(kStudio)->trustState, PeerTrustState::pending);
        QVERIFY(!test::probe(laptop.c()).deviceTrustStore().pin(kStudio));
        // Well beyond the 12 that is enough elsewhere in this test for a new connection, so
        // staying apart is not just a matter of a retry still to come.
        fleet.advance(30);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        laptop.pasteboard.copyString(QStringLiteral("after unpairing"));
        fleet.advance(0.5);
        // Studio has received no clip earlier in this test, so an empty history proves that the
        // copy did not reach it.
        QVERIFY(studio.c().clipboardHistory().isEmpty());
        // Trusted again on one side only, it stays out: Studio was told and no longer trusts Laptop.
        laptop.c().trustPeer(kStudio);
        fleet.advance(12);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        studio.c().trustPeer(kLaptop);  // paired again, as scripts do on both sides
        fleet.advance(12);
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});

        laptop.c().blockPeer(kStudio);
        fleet.advance(0.01);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        QCOMPARE(laptop.c().unblockPeer(kStudio).message, QStringLiteral("Unblocked Studio."));
        fleet.advance(12);
        // Blocking took its trust: it is asked for again, not let straight back in.
        QCOMPARE(laptop.c().peerState(kStudio)->trustState, PeerTrustState::pending);
        // Trust on Laptop's side alone is enough this time. Blocking did not end Studio's trust in
        // Laptop, whereas unpairing did.
        laptop.c().trustPeer(kStudio);
        fleet.advance(12);
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
    }

    void aFewMessagesInFlightPerComputer() {
        SlowPair pair;
        // The names bind by position to the members of SlowPair: fleet, slow, studio, laptop.
        auto& [fleet, slow, studio, laptop] = pair;
        for (int i = 0; i < 10; ++i) {
            // Sends through the peer layer directly, so ten clips leave at once without ten copies
            // and the wait each would need.
            test::probe(studio.c())
                .peers()
                .sendPayload(textPayload(QStringLiteral("clip %1").arg(i)), {kLaptop}, std::nullopt, true);
        }
        fleet.advance(0.01);
        // Laptop decodes slowly: it takes a few and the rest waits on the network.
        QCOMPARE(slow.pending(), std::size_t(PeerSync::kMaxMessagesInFlightPerPeer));
        // All ten are accounted for: those not queued for decoding are held by the network. With a
        // limit of 4, for example, 4 would be pending and 6 held.
        QCOMPARE(fleet.network.messagesHeld(), 10 - PeerSync::kMaxMessagesInFlightPerPeer);
        // Each round decodes what is queued, which frees places, and then lets the network deliver
        // more. At least one of the ten messages finishes per round, so ten rounds suffice, and
        // the cap keeps a stalled delivery from looping forever.
        for (int round = 0; round < 10 && (slow.pending() > 0 || fleet.network.messagesHeld() > 0); ++round) {
            slow.runAll();
            fleet.advance(0.01);
        }
        QCOMPARE(fleet.network.messagesHeld(), 0);
        // Every clip arrived, in order.
        QCOMPARE(*laptop.pasteboard.stringForType(PasteboardType::string), QStringLiteral("clip 9"));
        QCOMPARE(laptop.c().clipboardHistory().size(), 10);
    }

    void clipOverTheReceiversLimitIsRefusedOnArrival() {
        Fleet fleet;
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop}, [](DefaultsStore& d) {
            // 512 MiB, or 536,870,912 bytes, on the sending side, so that Studio does not hold the
            // clip back itself and the refusal has to come from Laptop.
            d.setInteger(QStringLiteral("pq.settings.maxImageBytes"), 512LL * 1024 * 1024);
        });
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio}, [](DefaultsStore& d) {
            d.setInteger(QStringLiteral("pq.settings.maxImageBytes"), 1024);
        });
        studio.c().start();
        laptop.c().start();
        fleet.advance(0.01);
        // Asked of Laptop instead of being worked out here, so the test follows the code if the
        // way the limit is derived changes.
        const qint64 limit = test::probe(laptop.c()).peers().maximumIncomingMessageBytes();
        // The text alone is as long as the limit at one byte per letter, so with the rest of the
        // message around it the total goes over.
        ClipboardPayload large = textPayload(QString(limit, QLatin1Char('x')));
        test::probe(studio.c()).peers().sendPayload(large, {kLaptop}, std::nullopt, true);
        fleet.advance(0.01);
        QVERIFY(laptop.c().clipboardHistory().isEmpty());
        // An oversized message costs the sender its connection as well, not just the clip.
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
    }

    // What `pastiq trust TEXT` and `pastiq send --to TEXT` act on: one computer, or none.
    void textNamesOneComputerOrNone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answering");
        QTest::newRow("id") << kStudio << QStringList{kStudio};
        QTest::newRow("name in another case") << "studio" << QStringList{kStudio};
        QTest::newRow("unknown") << "Phone" << QStringList{};
        // A stranger whose id is the laptop's name: the name no longer names one computer.
        QTest::newRow("an id equal to a name") << "Laptop" << QStringList{kLaptop, QStringLiteral("Laptop")};
        QTest::newRow("two with one name")
            << "Twin" << QStringList{QStringLiteral("t1"), QStringLiteral("t2")};
    }
    // The comparison includes order, so matches must come back in the order of the peer list. The
    // peers carry only an id and a name.
    void textNamesOneComputerOrNone() {
        QFETCH(QString, text);
        QFETCH(QStringList, answering);
        QList<PeerDeviceState> peers;
        for (const auto& [id, name] :
             QList<QPair<QString, QString>>{{kStudio, QStringLiteral("Studio")},
                                            {kLaptop, QStringLiteral("Laptop")},
                                            {QStringLiteral("Laptop"), QStringLiteral("Mallory")},
                                            {QStringLiteral("t1"), QStringLiteral("Twin")},
                                            {QStringLiteral("t2"), QStringLiteral("twin")}}) {
            PeerDeviceState peer;
            peer.id = id;
            peer.displayName = name;
            peers.append(peer);
        }
        QCOMPARE(peersAnsweringTo(peers, text), answering);
    }

    void repeatedAnnouncementKeepsTheKnownName() {
        // Anyone may repeat Studio's record (its id and certificate are public) under a name of its own.
        Pair pair;
        // Unlike the impostors above, this one shows Studio's real fingerprint, so the certificate
        // gives no ground for refusal. Only the name it announces is false.
        Stranger echo(pair.fleet, kStudio, QStringLiteral("Laptop"),
                      InMemoryNetwork::fingerprintFor(kStudio));
        auto advertiser = echo.transport->makeAdvertiser(echo.peer, {{QStringLiteral("deviceID"), kStudio}},
                                                         QStringLiteral("pastiq"));
        advertiser->startAdvertisingPeer();
        pair.fleet.advance(0.01);
        QCOMPARE(pair.laptop.c().peerState(kStudio)->displayName, QStringLiteral("Studio"));
    }

    void clipDecodedAfterItsSenderLeftIsKept() {
        // Studio sends a clip and goes to sleep while Laptop is still decoding it.
        SlowPair pair;
        auto& [fleet, slow, studio, laptop] = pair;
        test::probe(studio.c())
            .peers()
            .sendPayload(textPayload(QStringLiteral("last words")), {kLaptop}, std::nullopt, true);
        fleet.advance(0.01);
        // The message has arrived and is waiting to be decoded. Dropping the connection any
        // earlier would lose it on the network instead.
        QCOMPARE(slow.pending(), std::size_t(1));
        fleet.network.dropConnection(test::probe(studio.c()).peerID(), test::probe(laptop.c()).peerID());
        fleet.advance(0.01);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        // Decoding finishes when Laptop no longer has a connection to Studio. The clip must still
        // be credited to the sender known when it arrived.
        slow.runAll();
        fleet.advance(0.01);
        QCOMPARE(laptop.pasteboard.stringForType(PasteboardType::string),
                 std::optional(QStringLiteral("last words")));
        QVERIFY(!laptop.c().statusText().startsWith(QStringLiteral("Received invalid data")));
    }

    void refusedSendIsNotReportedAsSynced() {
        Fleet fleet;
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop, kPhone});
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
        auto& phone = fleet.add(QStringLiteral("Phone"), kPhone, {kStudio});
        for (auto* computer : {&studio, &laptop, &phone}) {
            computer->c().start();
        }
        fleet.advance(0.01);
        QCOMPARE(test::probe(studio.c()).connectedDeviceIDs(), (QSet<QString>{kLaptop, kPhone}));
        // Only sends from Studio to Phone are refused. The two stay connected, so the failure has
        // to be learned from the send itself and not from the list of connections.
        fleet.network.setSendsRefused(test::probe(studio.c()).peerID(), test::probe(phone.c()).peerID(),
                                      true);
        test::probe(studio.c())
            .peers()
            .sendPayload(textPayload(QStringLiteral("hello")), {kLaptop, kPhone}, std::nullopt, false);
        // Checked without advancing the fleet: the outcome of each send is already known when
        // sendPayload returns, and the status reports the two computers separately.
        QCOMPARE(studio.c().statusText(), QStringLiteral("Synced text to Laptop. Send failed to Phone."));
        // Phone's refusal is still in force, so now both sends fail and the status must not
        // contain a Synced part.
        fleet.network.setSendsRefused(test::probe(studio.c()).peerID(), test::probe(laptop.c()).peerID(),
                                      true);
        test::probe(studio.c())
            .peers()
            .sendPayload(textPayload(QStringLiteral("again")), {kLaptop, kPhone}, std::nullopt, false);
        QCOMPARE(studio.c().statusText(), QStringLiteral("Send failed to Laptop, Phone."));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPeerTrust)
#include "tst_peer_trust.moc"
