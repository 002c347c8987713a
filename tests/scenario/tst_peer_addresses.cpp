// SPDX-License-Identifier: GPL-3.0-or-later
// Computers on links of their own, which DNS-SD does not join: added by address and paired only once
// the other side accepts, found again at the address they were reached at, and never taken for the
// paired computer when another certificate answers there. All on the in-memory network.
#include <QtTest>

#include "CoordinatorProbe.h"
#include "Fleet.h"

using namespace pastiq;
using pastiq::test::Fleet;

namespace {

// Studio (9f…) invites, Laptop (10a…) accepts.
const QString kStudio = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
const QString kLaptop = QStringLiteral("10a00000-0000-4000-8000-00000000000b");
const PeerAddress kLaptopAt{QStringLiteral("192.0.2.7"), kDefaultPeerPort};
const PeerAddress kStudioAt{QStringLiteral("198.51.100.4"), 5000};

const DeviceTrustStore& trustOf(Fleet::Computer& computer) {
    return test::probe(computer.c()).deviceTrustStore();
}

// What addComputerAt came to, once it did.
struct Answer {
    std::optional<Outcome> outcome;
    std::function<void(const Outcome&)> callback() {
        return [this](const Outcome& o) { outcome = o; };
    }
};

}  // namespace

class TestPeerAddresses : public QObject {
    Q_OBJECT

    // Studio and Laptop on two links: each reaches the other's address, neither hears the other's
    // announcements. Studio knows Laptop's address when remembered; impostor: another certificate
    // claiming Laptop's id listens there instead of Laptop.
    struct Apart {
        Fleet fleet;
        Fleet::Computer& studio;
        Fleet::Computer& laptop;
        explicit Apart(bool paired = false, bool remembered = false, bool impostor = false)
            : studio(fleet.add(QStringLiteral("Studio"), kStudio,
                               paired ? QStringList{kLaptop} : QStringList{},
                               [remembered](DefaultsStore& defaults) {
                                   DeviceTrustStore store = DeviceTrustStore::load(defaults);
                                   if (remembered) {
                                       store.rememberAddress(kLaptop, kLaptopAt);
                                   }
                                   store.save(defaults);
                               })),
              laptop(fleet.add(QStringLiteral("Laptop"), kLaptop,
                               paired ? QStringList{kStudio} : QStringList{}, {}, nullptr,
                               impostor ? QStringLiteral("forged") : QString())) {
            fleet.network.setSeparateLinks(kStudio, kLaptop);
            fleet.network.setAddress(kLaptop, kLaptopAt, impostor ? QStringLiteral("forged") : QString());
            fleet.network.setAddress(kStudio, kStudioAt);
            fleet.startAll();
            fleet.advance(2);
        }
        bool connected() {
            return test::probe(studio.c()).connectedDeviceIDs().contains(kLaptop) &&
                   test::probe(laptop.c()).connectedDeviceIDs().contains(kStudio);
        }
    };

private Q_SLOTS:
    // The address finds the computer; its person accepts; only then are they paired, and each keeps
    // where it reached the other.
    void addedByAddressPairsOnceAccepted() {
        Apart s;
        QVERIFY(s.studio.c().peerDevices().isEmpty());  // not found on its own
        Answer answer;
        s.studio.c().addComputerAt(QStringLiteral(" 192.0.2.7 "), answer.callback());
        s.fleet.advance(0.01);
        QVERIFY(answer.outcome && answer.outcome->done);
        QCOMPARE(answer.outcome->message, QStringLiteral("Waiting for Laptop to accept…"));
        const QList<PairingRequest> requests = s.laptop.c().receivedPairingRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(std::optional(requests[0].code), s.studio.c().certificateView(kLaptop).verificationCode);
        // The address trusts nobody: asked, nothing is paired, kept or connected.
        s.fleet.advance(10);
        QVERIFY(!trustOf(s.studio).trustedDeviceIDs.contains(kLaptop));
        QVERIFY(!trustOf(s.laptop).trustedDeviceIDs.contains(kStudio));
        QVERIFY(trustOf(s.studio).addresses.isEmpty());
        QVERIFY(!s.connected());

        s.laptop.c().answerPairing(kStudio, true);
        s.fleet.advance(0.5);
        QVERIFY(s.connected());
        QCOMPARE(trustOf(s.studio).addressesOf(kLaptop), QList<PeerAddress>{kLaptopAt});
        QCOMPARE(trustOf(s.laptop).addressesOf(kStudio), QList<PeerAddress>{kStudioAt});
        QCOMPARE(s.studio.c().peerState(kLaptop)->address, std::optional(kLaptopAt.toString()));
        s.laptop.pasteboard.copyString(QStringLiteral("over the router"));
        s.fleet.advance(0.5);
        QCOMPARE(*s.studio.pasteboard.stringForType(PasteboardType::string),
                 QStringLiteral("over the router"));
    }

    // Paired before, kept with its address: found there at start, connected with no one asking; or,
    // when another certificate answers there under its id, refused and told.
    void rememberedAddressReconnectsOnlyThePinnedCertificate_data() {
        QTest::addColumn<bool>("impostor");
        QTest::newRow("the paired computer") << false;
        QTest::newRow("another certificate under its id") << true;
    }
    void rememberedAddressReconnectsOnlyThePinnedCertificate() {
        QFETCH(bool, impostor);
        Apart s(true, true, impostor);
        QCOMPARE(s.connected(), !impostor);
        if (impostor) {
            // Not seen this run, it has no name here yet.
            QCOMPARE(s.studio.c().statusText(),
                     QStringLiteral("Refused a paired computer at 192.0.2.7:45721: another certificate."));
            QCOMPARE(trustOf(s.studio).pin(kLaptop), std::optional(InMemoryNetwork::fingerprintFor(kLaptop)));
            s.fleet.advance(60);  // asked again and again: never taken for Laptop
            QVERIFY(test::probe(s.studio.c()).connectedDeviceIDs().isEmpty());
        }
    }

    // What adding by address refuses, and says.
    void addingRefuses_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("impostor");  // Laptop paired; another certificate answers at its address
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("said");
        QTest::newRow("no address") << "desk:http" << false << false
                                    << "\"desk:http\" is not an address. Give a host name or an IP address, "
                                       "and a port after a colon if it is not 45721.";
        QTest::newRow("nobody there") << "203.0.113.1" << false << false
                                      << "No computer to pair with at 203.0.113.1:45721: unreachable.";
        QTest::newRow("another certificate as the paired computer")
            << "192.0.2.7" << true << false
            << "Not added: 192.0.2.7:45721 answers as Laptop with another certificate than the paired one.";
        QTest::newRow("a blocked computer")
            << "192.0.2.7" << false << true << "Laptop answers at 192.0.2.7:45721, and it is blocked.";
    }
    void addingRefuses() {
        QFETCH(QString, typed);
        QFETCH(bool, impostor);
        QFETCH(bool, blocked);
        QFETCH(QString, said);
        Apart s(impostor, false, impostor);
        if (blocked) {
            s.studio.c().blockPeer(kLaptop);
        }
        Answer answer;
        s.studio.c().addComputerAt(typed, answer.callback());
        s.fleet.advance(0.5);
        QVERIFY(answer.outcome);
        QCOMPARE(answer.outcome->message, said);
        QVERIFY(!answer.outcome->done);
        QCOMPARE(s.studio.c().statusText(), said);
        QVERIFY(s.laptop.c().receivedPairingRequests().isEmpty());
        QVERIFY(test::probe(s.studio.c()).connectedDeviceIDs().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPeerAddresses)
#include "tst_peer_addresses.moc"
