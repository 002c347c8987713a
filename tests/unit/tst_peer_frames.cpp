// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting the byte stream between two computers into frames, and the greeting inside the first ones.
#include <QtTest>

#include "platform/net/PeerFrames.h"
#include "platform/net/PeerGreeting.h"

using namespace pastiq;

namespace {

QByteArray frame(FrameKind kind, const QByteArray& body) {
    return frameHeader(kind, static_cast<quint32>(body.size())) + body;
}

struct Fed {
    bool ok = true;
    QList<QPair<FrameKind, QByteArray>> frames;
};

Fed feedInPieces(FrameReader& reader, const QByteArray& stream, qsizetype piece) {
    Fed fed;
    for (qsizetype at = 0; at < stream.size() && fed.ok; at += piece) {
        fed.ok = reader.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)),
                             [&fed](FrameKind kind, QByteArray&& body) {
                                 fed.frames.append({kind, body});
                                 return true;
                             });
    }
    return fed;
}

}  // namespace

class PeerFramesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void framesSurviveAnySplit_data() {
        QTest::addColumn<qsizetype>("piece");
        for (qsizetype piece : {1, 2, 4, 5, 6, 7, 13, 4096, 1 << 20}) {
            QTest::addRow("pieces of %lld", static_cast<long long>(piece)) << piece;
        }
    }
    void framesSurviveAnySplit() {
        QFETCH(qsizetype, piece);
        const QByteArray large(300 * 1024, 'L');
        const QByteArray stream = frame(FrameKind::message, "first") + frame(FrameKind::presence, {}) +
                                  frame(FrameKind::message, large) + frame(FrameKind::presence, "beat");
        FrameReader reader;
        reader.setAllowedKinds({FrameKind::message, FrameKind::presence});
        const Fed fed = feedInPieces(reader, stream, piece);
        QVERIFY(fed.ok);
        QCOMPARE(fed.frames.size(), 4);
        QCOMPARE(fed.frames[0], qMakePair(FrameKind::message, QByteArray("first")));
        QCOMPARE(fed.frames[1], qMakePair(FrameKind::presence, QByteArray()));
        QVERIFY(fed.frames[2].second == large);
        QCOMPARE(fed.frames[3], qMakePair(FrameKind::presence, QByteArray("beat")));
        QVERIFY(!reader.isMidFrame());
    }

    void headersOutsideTheRulesStopTheReader_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<bool>("accepted");
        const auto header = [](quint8 kind, quint32 length) {
            return frameHeader(static_cast<FrameKind>(kind), length);
        };
        QTest::newRow("invitation at its bound") << header(1, kHandshakeFrameLimit) << true;
        QTest::newRow("invitation one byte over") << header(1, kHandshakeFrameLimit + 1) << false;
        QTest::newRow("4 GiB declared") << header(1, 0xFFFFFFFFu) << false;
        QTest::newRow("message before acceptance") << header(4, 2) << false;
        QTest::newRow("kind zero") << header(0, 0) << false;
        QTest::newRow("kind past the last") << header(6, 0) << false;
    }
    void headersOutsideTheRulesStopTheReader() {
        QFETCH(QByteArray, stream);
        QFETCH(bool, accepted);
        FrameReader reader;
        reader.setAllowedKinds({FrameKind::invitation});
        const Fed fed = feedInPieces(reader, stream, stream.size());
        QCOMPARE(fed.ok, accepted);
        QCOMPARE(reader.hasFailed(), !accepted);
        if (!accepted) {
            // A failed reader stays failed, whatever comes next.
            QVERIFY(!reader.feed(frame(FrameKind::invitation, "{}"),
                                 [](FrameKind, QByteArray&&) { return true; }));
        }
    }

    void greetingsRoundTripAndBoundsHold_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::newRow("with context") << encodeGreeting({"id-1", "Desk", QByteArray("\x00\x01", 2)}) << true;
        QTest::newRow("without context") << encodeGreeting({"id-1", "Desk", std::nullopt}) << true;
        QTest::newRow("empty id") << encodeGreeting({"", "Desk", std::nullopt}) << false;
        QTest::newRow("id too long") << encodeGreeting({QString(129, QLatin1Char('i')), "Desk", std::nullopt})
                                     << false;
        QTest::newRow("name too long")
            << encodeGreeting({"id-1", QString(256, QLatin1Char('n')), std::nullopt}) << false;
        QTest::newRow("missing name") << QByteArray(R"({"deviceID":"id-1"})") << false;
        QTest::newRow("id of the wrong type") << QByteArray(R"({"deviceID":7,"name":"Desk"})") << false;
        QTest::newRow("not an object") << QByteArray("[]") << false;
    }
    void greetingsRoundTripAndBoundsHold() {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        const auto greeting = decodeGreeting(body);
        QCOMPARE(greeting.has_value(), valid);
        if (greeting) {
            QCOMPARE(decodeGreeting(encodeGreeting(*greeting)), greeting);
        }
    }
};

QTEST_MAIN(PeerFramesTest)
#include "tst_peer_frames.moc"
