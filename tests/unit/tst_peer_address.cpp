// SPDX-License-Identifier: GPL-3.0-or-later
// What a person types as another computer's address, read into a host and a port or refused, and
// written back the way it reads again.
#include <QtTest>

#include "model/PeerAddress.h"

using namespace pastiq;

// Runs a table of typed strings through PeerAddress::parse and then tests the stored form
// separately. In the table an empty host means the text must be refused, while an accepted one is
// also written out and parsed again. The port to assume when the text has none is parse's second
// argument: the table leaves it at its default, and passing 0 makes a port compulsory.
class TestPeerAddress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host");  // empty: refused
        QTest::addColumn<int>("port");
        // Held as an int because the port column is declared as int, and row data must have the
        // type of its column.
        const int fallback = kDefaultPeerPort;
        QTest::newRow("IPv4") << "192.0.2.7"
                              << "192.0.2.7" << fallback;
        QTest::newRow("IPv4 and port") << "192.0.2.7:5000"
                                       << "192.0.2.7" << 5000;
        QTest::newRow("spaces around") << "  desk.lan:5000 \n"
                                       << "desk.lan" << 5000;
        QTest::newRow("name") << "desk"
                              << "desk" << fallback;
        QTest::newRow("name with a final dot") << "desk.example.org."
                                               << "desk.example.org" << fallback;
        // With several colons and no brackets the whole text is the host; a port can only follow
        // an address in brackets.
        QTest::newRow("IPv6 bare") << "2001:db8::7"
                                   << "2001:db8::7" << fallback;
        QTest::newRow("IPv6 in brackets") << "[2001:db8::7]"
                                          << "2001:db8::7" << fallback;
        QTest::newRow("IPv6 and port") << "[2001:db8::7]:5000"
                                       << "2001:db8::7" << 5000;
        // The zone stays part of the host, since a link-local address cannot be reached without
        // knowing the interface.
        QTest::newRow("link-local with its zone") << "[fe80::1%wlan0]:5000"
                                                  << "fe80::1%wlan0" << 5000;
        QTest::newRow("IPv4-mapped IPv6") << "[::ffff:192.0.2.7]:1"
                                          << "::ffff:192.0.2.7" << 1;
        // Ports are 16 bits wide, so 65535 is the last one accepted and 65536 below is refused,
        // not wrapped round to 0.
        QTest::newRow("highest port") << "desk:65535"
                                      << "desk" << 65535;

        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("port 0") << "desk:0"
                                << "" << 0;
        QTest::newRow("port too high") << "desk:65536"
                                       << "" << 0;
        QTest::newRow("port by name") << "desk:http"
                                      << "" << 0;
        // Many number conversions accept a leading plus, so converting the text is not enough of a
        // check.
        QTest::newRow("signed port") << "desk:+80"
                                     << "" << 0;
        // A colon promises a port, so leaving it out is an error here and does not bring in the
        // fallback.
        QTest::newRow("colon without port") << "desk:"
                                            << "" << 0;
        QTest::newRow("a URL") << "https://desk:5000/"
                               << "" << 0;
        QTest::newRow("a user") << "me@desk"
                                << "" << 0;
        QTest::newRow("a path") << "desk/x"
                                << "" << 0;
        QTest::newRow("shell words") << "desk;rm -rf ~"
                                     << "" << 0;
        QTest::newRow("command substitution") << "$(reboot)"
                                              << "" << 0;
        QTest::newRow("space inside") << "my desk"
                                      << "" << 0;
        QTest::newRow("label starting with a hyphen") << "-desk"
                                                      << "" << 0;
        QTest::newRow("empty label") << "desk..lan"
                                     << "" << 0;
        // DNS limits a label to 63 characters; 64 is one too many.
        QTest::newRow("label over 63") << QString(64, QLatin1Char('a')) << "" << 0;
        // Dropping the bracket would leave 2001:db8::7:5000, a valid IPv6 address in itself, so
        // the port would silently become part of the host.
        QTest::newRow("unclosed bracket") << "[2001:db8::7:5000"
                                          << "" << 0;
        QTest::newRow("name in brackets") << "[desk]:5000"
                                          << "" << 0;
        QTest::newRow("junk after the bracket") << "[2001:db8::7]x5000"
                                                << "" << 0;
        QTest::newRow("triple colon") << "2001:::7"
                                      << "" << 0;
        QTest::newRow("hex that is not") << "2001:db8::g"
                                         << "" << 0;
    }
    void parse() {
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<PeerAddress> parsed = PeerAddress::parse(typed);
        if (host.isEmpty()) {
            // The message shows what was wrongly accepted; the conditional covers an empty result,
            // which has no address to print.
            QVERIFY2(!parsed, qPrintable(parsed ? parsed->toString() : QString()));
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(parsed->host, host);
        QCOMPARE(parsed->port, port);
        // What is written is what reads back: the form addresses are stored in.
        QCOMPARE(PeerAddress::parse(parsed->toString(), 0), parsed);
    }

    // Stored addresses always carry their port: one without reads as nothing rather than a guess.
    void withoutFallbackAPortIsNeeded() {
        QVERIFY(!PeerAddress::parse(QStringLiteral("desk"), 0));
        QCOMPARE(PeerAddress::parse(QStringLiteral("desk:9"), 0), (PeerAddress{QStringLiteral("desk"), 9}));
        // The brackets go in when writing, because 2001:db8::7:9 would read back as a longer
        // address with no port.
        QCOMPARE((PeerAddress{QStringLiteral("2001:db8::7"), 9}).toString(),
                 QStringLiteral("[2001:db8::7]:9"));
    }
};

QTEST_GUILESS_MAIN(TestPeerAddress)
#include "tst_peer_address.moc"
