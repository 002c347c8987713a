// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing as two people do it: one computer asks, the other shows the request with the code, and
// only an accept there pairs them; rejecting, no answer, unpairing and a computer set up again with a
// new certificate; and steps of pairing sent by computers nobody asked. All on the in-memory network.
#include <QSignalSpy>
#include <QtTest>

#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "StrangerPeer.h"

using namespace pastiq;
using pastiq::test::Fleet;
using pastiq::test::Stranger;

namespace {

// Studio (9f…) invites, Laptop (10a…) accepts.
const QString kStudio = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
const QString kLaptop = QStringLiteral("10a00000-0000-4000-8000-00000000000b");
const QString kRequestKey = QStringLiteral("pairing-request/") + kStudio;

// A step of a request of the stranger's own.
QByteArray step(const QString& deviceID, const QString& name, PairingIntent intent) {
    return encodeInvitationContext(
        {deviceID, name, intent, QUuid::createUuid().toString(QUuid::WithoutBraces)});
}

bool trusts(Fleet::Computer& computer, const QString& deviceID) {
    return test::probe(computer.c()).deviceTrustStore().trustedDeviceIDs.contains(deviceID);
}

}  // namespace

class TestPeerPairing : public QObject {
    Q_OBJECT

    // Studio and Laptop see each other, paired or trusting nobody; approval is required (the default).
    struct Two {
        Fleet fleet;
        Fleet::Computer& studio;
        Fleet::Computer& laptop;
        explicit Two(bool paired = false)
            : studio(fleet.add(QStringLiteral("Studio"), kStudio,
                               paired ? QStringList{kLaptop} : QStringList{})),
              laptop(fleet.add(QStringLiteral("Laptop"), kLaptop,
                               paired ? QStringList{kStudio} : QStringList{})) {
            fleet.startAll();
        }
        bool unpaired() {
            return !trusts(studio, kLaptop) && !trusts(laptop, kStudio) &&
                   test::probe(studio.c()).connectedDeviceIDs().isEmpty() &&
                   test::probe(laptop.c()).connectedDeviceIDs().isEmpty();
        }
    };

private Q_SLOTS:
    void acceptOnTheOtherComputerPairsBoth_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("in the window") << QStringLiteral("window");
        QTest::newRow("on the notification") << QStringLiteral("notification");
        QTest::newRow("trusted by a script") << QStringLiteral("trust");
    }
    void acceptOnTheOtherComputerPairsBoth() {
        QFETCH(QString, answer);
        Two s;
        QSignalSpy settled(&s.studio.c(), &PastiqCoordinator::pairingSettled);
        QCOMPARE(s.studio.c().requestPairing(kLaptop).message,
                 QStringLiteral("Waiting for Laptop to accept…"));
        QCOMPARE(s.studio.c().statusText(), QStringLiteral("Waiting for Laptop to accept…"));
        s.fleet.advance(0.01);

        QVERIFY(s.studio.c().awaitsPairingAnswer(kLaptop));
        const QList<PairingRequest> requests = s.laptop.c().receivedPairingRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].deviceID, kStudio);
        QCOMPARE(requests[0].name, QStringLiteral("Studio"));
        QVERIFY(!requests[0].newCertificate);
        // The code on the request is the one the asking computer shows.
        QCOMPARE(std::optional(requests[0].code), s.studio.c().certificateView(kLaptop).verificationCode);
        QCOMPARE(s.laptop.system.notifications.value(kRequestKey).first,
                 QStringLiteral("Studio wants to pair"));
        QVERIFY(s.laptop.system.notifications.value(kRequestKey).second.contains(requests[0].code));
        // Asking trusts nothing on either side.
        QVERIFY(s.unpaired());

        s.fleet.advance(30);  // the request is asked again meanwhile: still one request, one notification
        QCOMPARE(s.laptop.c().receivedPairingRequests().size(), 1);
        QCOMPARE(s.laptop.system.notificationsShown, 1);
        QVERIFY(settled.isEmpty());

        if (answer == QLatin1String("window")) {
            s.laptop.c().answerPairing(kStudio, true);
        } else if (answer == QLatin1String("notification")) {
            s.laptop.system.chooseNotificationAction(kRequestKey, QStringLiteral("accept"));
        } else {
            s.laptop.c().trustPeer(kStudio);
        }
        s.fleet.advance(0.01);

        QCOMPARE(test::probe(s.studio.c()).connectedDeviceIDs(), QSet<QString>{kLaptop});
        QCOMPARE(test::probe(s.laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
        QCOMPARE(test::probe(s.studio.c()).deviceTrustStore().pin(kLaptop),
                 std::optional(InMemoryNetwork::fingerprintFor(kLaptop)));
        QCOMPARE(test::probe(s.laptop.c()).deviceTrustStore().pin(kStudio),
                 std::optional(InMemoryNetwork::fingerprintFor(kStudio)));
        QVERIFY(!s.studio.c().awaitsPairingAnswer(kLaptop));
        QVERIFY(s.laptop.c().receivedPairingRequests().isEmpty());
        QVERIFY(!s.laptop.system.notifications.contains(kRequestKey));
        QCOMPARE(settled.size(), 1);
        QCOMPARE(settled[0][1].toString(), QStringLiteral("Paired with Laptop."));
        QVERIFY(settled[0][2].toBool());

        s.studio.pasteboard.copyString(QStringLiteral("after pairing"));
        s.fleet.advance(0.5);
        QCOMPARE(*s.laptop.pasteboard.stringForType(PasteboardType::string), QStringLiteral("after pairing"));
    }

    void rejectedOrUnansweredLeavesBothUnpaired_data() {
        QTest::addColumn<bool>("reject");
        QTest::addColumn<QString>("told");
        QTest::newRow("rejected") << true << QStringLiteral("Laptop declined the pairing.");
        QTest::newRow("no answer in two minutes")
            << false << QStringLiteral("Laptop did not answer the pairing request.");
    }
    void rejectedOrUnansweredLeavesBothUnpaired() {
        QFETCH(bool, reject);
        QFETCH(QString, told);
        Two s;
        QSignalSpy settled(&s.studio.c(), &PastiqCoordinator::pairingSettled);
        s.studio.c().requestPairing(kLaptop);
        s.fleet.advance(4.99);  // just before the request is asked again
        if (reject) {
            s.laptop.c().answerPairing(kStudio, false);
            s.fleet.advance(0.02);  // the repeat crosses the answer on the way
        } else {
            s.fleet.advance(PeerSync::pairingRequestLifetime + 1);
        }
        QCOMPARE(settled.size(), 1);
        QCOMPARE(settled[0][1].toString(), told);
        QVERIFY(!settled[0][2].toBool());
        QCOMPARE(s.studio.system.notifications.value(QStringLiteral("pairing-settled/") + kLaptop).second,
                 told);
        QVERIFY(!s.studio.c().awaitsPairingAnswer(kLaptop));
        s.fleet.advance(10);
        QVERIFY(s.laptop.c().receivedPairingRequests().isEmpty());
        QVERIFY(!s.laptop.system.notifications.contains(kRequestKey));
        QVERIFY(s.unpaired());
        // Asked again at once, it is a new request; after a rejection, only once a while has passed
        // (a stranger cannot keep the window covered).
        s.studio.c().requestPairing(kLaptop);
        s.fleet.advance(0.01);
        QCOMPARE(s.laptop.c().receivedPairingRequests().size(), reject ? 0 : 1);
        s.fleet.advance(PeerSync::refusedRequestSeconds);
        QCOMPARE(s.laptop.c().receivedPairingRequests().size(), 1);
    }

    void unpairingTellsTheOtherComputer() {
        Two paired(true);
        auto& [fleet, studio, laptop] = paired;
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});

        studio.c().unpairPeer(kLaptop);
        fleet.advance(0.01);
        QVERIFY(!trusts(laptop, kStudio));
        QVERIFY(!test::probe(laptop.c()).deviceTrustStore().pin(kStudio));
        QCOMPARE(laptop.system.notifications.value(QStringLiteral("pairing-settled/") + kStudio).second,
                 QStringLiteral("Studio unpaired this computer."));
        QCOMPARE(laptop.c().peerState(kStudio)->trustState, PeerTrustState::pending);
        fleet.advance(30);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());
        QVERIFY(test::probe(studio.c()).connectedDeviceIDs().isEmpty());
    }

    // Studio set up again keeps its id with a new certificate: Laptop shows it as one computer whose
    // certificate changed, syncs nothing with it, and pairing again replaces the old pin.
    void computerSetUpAgainPairsInPlaceOfItsOldPin() {
        Fleet fleet;
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
        const QString fresh(64, QLatin1Char('e'));
        auto& studio = fleet.add(QStringLiteral("Studio"), kStudio, {}, {}, nullptr, fresh);
        fleet.startAll();
        QCOMPARE(laptop.c().peerDevices().size(), 1);
        QVERIFY(laptop.c().certificateView(kStudio).differsFromPin);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());

        studio.c().requestPairing(kLaptop);
        fleet.advance(0.01);
        const QList<PairingRequest> requests = laptop.c().receivedPairingRequests();
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests[0].newCertificate);
        QCOMPARE(requests[0].fingerprint, fresh);
        QCOMPARE(laptop.system.notifications.value(kRequestKey).first,
                 QStringLiteral("Studio has a new certificate"));
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().isEmpty());  // asking lets nothing in

        laptop.c().answerPairing(kStudio, true);
        fleet.advance(0.01);
        QCOMPARE(test::probe(laptop.c()).deviceTrustStore().pin(kStudio), std::optional(fresh));
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
        QCOMPARE(laptop.c().peerDevices().size(), 1);
        QVERIFY(!laptop.c().certificateView(kStudio).differsFromPin);
    }

    // Studio set up from scratch comes back under its name with a new id and certificate: while the
    // Studio it was is out of sight, Laptop's row for it shows the new computer's code, and pairing
    // with the new one forgets the old. Another computer of that name beside it, or the old one still
    // there, is two computers: nothing is taken for a successor then.
    void computerSetUpFromScratchTakesTheOldOnesPlace_data() {
        QTest::addColumn<bool>("oldStays");
        QTest::addColumn<bool>("secondNewcomer");
        QTest::addColumn<bool>("byScript");  // trusted by `pastiq trust`: no request said it replaces one
        QTest::addColumn<bool>("replaced");
        QTest::newRow("set up again") << false << false << false << true;
        QTest::newRow("set up again, trusted by a script") << false << false << true << false;
        QTest::newRow("the old one still there") << true << false << false << false;
        QTest::newRow("two newcomers of that name") << false << true << false << false;
    }
    void computerSetUpFromScratchTakesTheOldOnesPlace() {
        QFETCH(bool, oldStays);
        QFETCH(bool, secondNewcomer);
        QFETCH(bool, byScript);
        QFETCH(bool, replaced);
        Fleet fleet;
        auto& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
        auto& old = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
        fleet.startAll();
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
        if (!oldStays) {
            old.coordinator.reset();
            fleet.advance(PeerSync::lostPeerGraceInterval + 1);
        }
        const QString fresh = QStringLiteral("9e000000-0000-4000-8000-0000000000a2");
        auto& again = fleet.add(QStringLiteral("Studio"), fresh);
        again.c().start();
        if (secondNewcomer) {
            fleet.add(QStringLiteral("Studio"), QStringLiteral("9d000000-0000-4000-8000-0000000000a3"))
                .c()
                .start();
        }
        fleet.advance(0.01);
        const auto newCode = again.c().certificateView(kLaptop).verificationCode;
        const bool successor = !oldStays && !secondNewcomer;
        QCOMPARE(laptop.c().certificateView(kStudio).differsFromPin, successor);
        if (successor) {
            QCOMPARE(laptop.c().certificateView(kStudio).verificationCode, newCode);
        }

        if (byScript) {
            laptop.c().trustPeer(fresh);
            again.c().trustPeer(kLaptop);
        } else {
            again.c().requestPairing(kLaptop);
            fleet.advance(0.01);
            QCOMPARE(laptop.c().receivedPairingRequests().size(), 1);
            QCOMPARE(laptop.c().receivedPairingRequests()[0].newCertificate, replaced);
            laptop.c().answerPairing(fresh, true);
        }
        fleet.advance(12);
        QVERIFY(test::probe(laptop.c()).connectedDeviceIDs().contains(fresh));
        QCOMPARE(trusts(laptop, kStudio), !replaced);
        QCOMPARE(laptop.c().peerState(kStudio).has_value(), !replaced);
    }

    // A label is this computer's name for a paired one: it outlives the name the other announces and
    // connects with, is kept with the trust, and an empty one gives the computer its own name back.
    void renamingAPairedComputer() {
        Two paired(true);
        auto& [fleet, studio, laptop] = paired;
        const QString stranger = QStringLiteral("00000000-0000-4000-8000-0000000000dd");
        fleet.add(QStringLiteral("Dev Box"), stranger).c().start();
        fleet.advance(0.01);

        const Outcome renamed = laptop.c().renamePeer(kStudio, QStringLiteral("  Desk at home  "));
        QVERIFY(renamed.done);
        QCOMPARE(renamed.message, QStringLiteral("Studio is now called Desk at home."));
        fleet.advance(PeerSync::connectivityHeartbeatInterval * 3);  // beats and announcements go on
        QCOMPARE(laptop.c().peerState(kStudio)->displayName, QStringLiteral("Desk at home"));
        QCOMPARE(DeviceTrustStore::load(*laptop.defaults).labels.value(kStudio),
                 QStringLiteral("Desk at home"));

        laptop.c().renamePeer(kStudio, QString());
        QCOMPARE(laptop.c().peerState(kStudio)->displayName, QStringLiteral("Studio"));
        QVERIFY(DeviceTrustStore::load(*laptop.defaults).labels.isEmpty());

        const Outcome refused = laptop.c().renamePeer(stranger, QStringLiteral("Mine"));
        QVERIFY(!refused.done);
        QCOMPARE(refused.message, QStringLiteral("Only a paired computer can be renamed."));
        QCOMPARE(laptop.c().peerState(stranger)->displayName, QStringLiteral("Dev Box"));
    }

    // A request waiting for the person is answered only as it was shown: another certificate asking
    // under the same id takes nothing over, and one claiming a paired computer that is here with its
    // own certificate is not shown at all.
    void requestOnlyFromTheCertificateShown_data() {
        QTest::addColumn<bool>("paired");
        QTest::newRow("a second certificate asks as the asking one") << false;
        QTest::newRow("an impostor while the paired one is connected") << true;
    }
    void requestOnlyFromTheCertificateShown() {
        QFETCH(bool, paired);
        Two two(paired);
        auto& [fleet, studio, laptop] = two;
        const QString real = InMemoryNetwork::fingerprintFor(kStudio);
        const TransportPeerID laptopPeer = laptop.c().session()->localPeer();
        if (!paired) {
            studio.c().requestPairing(kLaptop);
            fleet.advance(0.01);
            QCOMPARE(laptop.c().receivedPairingRequests().size(), 1);
        }
        Stranger fake(fleet, kStudio, QStringLiteral("Studio"), QString(64, QLatin1Char('d')));
        fake.invite(laptopPeer, step(kStudio, QStringLiteral("Studio"), PairingIntent::request));
        fleet.advance(0.01);
        QVERIFY(laptop.c().receivedPairingRequests().isEmpty());
        QVERIFY(!laptop.system.notifications.contains(kRequestKey));
        for (const auto answer : {0, 1}) {  // the notification's button, then a script
            if (answer == 0) {
                laptop.system.chooseNotificationAction(kRequestKey, QStringLiteral("accept"));
            } else {
                laptop.c().trustPeer(kStudio);
            }
            fleet.advance(0.01);
            QCOMPARE(test::probe(laptop.c()).deviceTrustStore().pin(kStudio),
                     paired ? std::optional(real) : std::nullopt);
        }
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs().contains(kStudio), paired);
    }

    // Both asked each other: one accept pairs them, and neither keeps a request open.
    void crossingRequestsSettleBoth() {
        Two s;
        s.studio.c().requestPairing(kLaptop);
        s.laptop.c().requestPairing(kStudio);  // it asked too: that is its answer
        s.fleet.advance(0.01);
        QCOMPARE(test::probe(s.laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
        for (Fleet::Computer* computer : {&s.studio, &s.laptop}) {
            QVERIFY(computer->c().receivedPairingRequests().isEmpty());
            QVERIFY(!computer->c().awaitsPairingAnswer(computer == &s.studio ? kLaptop : kStudio));
        }
        s.fleet.advance(PeerSync::pairingRequestLifetime + 1);
        QVERIFY(!s.studio.system.notifications.contains(QStringLiteral("pairing-settled/") + kLaptop));
    }

    // Steps nobody asked for, sent by a computer of the network that is not what it claims.
    void stepsNobodyAskedForChangeNothing() {
        Two s;
        s.studio.c().requestPairing(kLaptop);
        s.fleet.advance(0.01);
        const TransportPeerID studioPeer = s.studio.c().session()->localPeer();
        const TransportPeerID laptopPeer = s.laptop.c().session()->localPeer();

        // Laptop's id with a key of its own answers Studio's request: not the certificate asked.
        Stranger fakeLaptop(s.fleet, kLaptop, QStringLiteral("Laptop"), QString(64, QLatin1Char('d')));
        for (const PairingIntent intent : {PairingIntent::accept, PairingIntent::reject}) {
            fakeLaptop.invite(studioPeer, step(kLaptop, QStringLiteral("Laptop"), intent));
            s.fleet.advance(0.01);
        }
        QVERIFY(s.studio.c().awaitsPairingAnswer(kLaptop));
        QVERIFY(!trusts(s.studio, kLaptop));

        // An accept from a computer never asked trusts nothing.
        const QString other = QStringLiteral("00000000-0000-4000-8000-0000000000ee");
        Stranger unasked(s.fleet, other, QStringLiteral("Other"));
        unasked.invite(laptopPeer, step(other, QStringLiteral("Other"), PairingIntent::accept));
        s.fleet.advance(0.01);
        QVERIFY(!trusts(s.laptop, other));
        QVERIFY(!unasked.isConnectedTo(laptopPeer));

        // A flood of requests under fresh ids waits for the person in bounded numbers.
        std::vector<std::unique_ptr<Stranger>> flood;
        for (int i = 0; i < 20; ++i) {
            const QString id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
            flood.push_back(std::make_unique<Stranger>(s.fleet, id, QStringLiteral("Flood")));
            flood.back()->invite(laptopPeer, step(id, QStringLiteral("Flood"), PairingIntent::request));
        }
        s.fleet.advance(0.01);
        QCOMPARE(s.laptop.c().receivedPairingRequests().size(), PeerSync::kMaxPairingRequests);
        QCOMPARE(s.laptop.c().receivedPairingRequests().front().deviceID, kStudio);  // the first stays

        // A blocked computer's request is not shown; one blocked while asking goes.
        s.laptop.c().blockPeer(kStudio);
        QVERIFY(!s.laptop.system.notifications.contains(kRequestKey));
        s.fleet.advance(PeerSync::pairingRequestLifetime / 2);
        QVERIFY(std::none_of(s.laptop.c().receivedPairingRequests().cbegin(),
                             s.laptop.c().receivedPairingRequests().cend(),
                             [](const PairingRequest& r) { return r.deviceID == kStudio; }));
    }

    void unpairFromAStrangerUnpairsNothing() {
        Two paired(true);
        auto& [fleet, studio, laptop] = paired;
        Stranger fake(fleet, kStudio, QStringLiteral("Studio"), QString(64, QLatin1Char('e')));
        fake.invite(laptop.c().session()->localPeer(),
                    step(kStudio, QStringLiteral("Studio"), PairingIntent::unpair));
        fleet.advance(0.01);
        QVERIFY(trusts(laptop, kStudio));
        QCOMPARE(test::probe(laptop.c()).connectedDeviceIDs(), QSet<QString>{kStudio});
    }
};

QTEST_GUILESS_MAIN(TestPeerPairing)
#include "tst_peer_pairing.moc"
