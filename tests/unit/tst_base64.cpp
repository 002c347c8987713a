// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRandomGenerator>
#include <QtTest>

#include "model/Base64.h"

using namespace pastiq;

// Checks base64::encode and base64::decode against QByteArray::toBase64 on random bytes, then
// checks that malformed text yields an empty optional and that padded tails decode to the right
// bytes. The random generators are seeded with constants, so a failing length fails again with the
// same data. rejectsMalformedText_data supplies the rows that rejectsMalformedText runs on, and
// the slots share no state.
class TestBase64 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every length around the vector kernels' block sizes, against Qt's reference codec.
    void matchesReferenceForEveryLength() {
        QRandomGenerator random(7);
        // Starts at 0, so the empty array is covered, and passes through all three remainders
        // modulo 3, which end the text with no, two or one padding characters.
        for (int length = 0; length <= 400; ++length) {
            QByteArray bytes(length, Qt::Uninitialized);
            for (char& c : bytes) {
                c = static_cast<char>(random.bounded(256));
            }
            const QByteArray encoded = base64::encode(bytes);
            QCOMPARE(encoded, bytes.toBase64());
            const auto decoded = base64::decode(std::string_view(encoded.constData(), encoded.size()));
            QVERIFY2(decoded.has_value(), qPrintable(QString::number(length)));
            QCOMPARE(*decoded, bytes);
        }
    }

    void largeRoundTrip() {
        // 3 MiB divides by 3 and 17 leaves a remainder of 2, so the text ends in one padding
        // character.
        QByteArray bytes(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        QRandomGenerator random(11);
        // The count is in quint32 values, not bytes; rounding down keeps the fill inside the
        // buffer.
        random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        const QByteArray encoded = base64::encode(bytes);
        QCOMPARE(encoded, bytes.toBase64());
        QCOMPARE(*base64::decode(std::string_view(encoded.constData(), encoded.size())), bytes);
    }

    void rejectsMalformedText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("length not a multiple of four") << QByteArray(
            "QUJD"
            "QQ");
        QTest::newRow("padding inside") << QByteArray("QQ==QUJD");
        QTest::newRow("three padding characters") << QByteArray("Q===");
        QTest::newRow("line break") << QByteArray("QUJD\nQUJD");
        QTest::newRow("url-safe alphabet") << QByteArray("QU-_");
        QTest::newRow("space") << QByteArray("QU D");
        // The same faults deep inside a long text, where the vector kernel reads.
        QByteArray longText = QByteArray(64, 'Q');
        // The length stays 64, a multiple of four, so only the character itself can cause the
        // rejection.
        longText[40] = '*';
        QTest::newRow("invalid character in a vector block") << longText;
        QByteArray highBit = QByteArray(96, 'A');
        highBit[70] = static_cast<char>(0xC3);
        QTest::newRow("non-ASCII byte in a vector block") << highBit;
        QByteArray innerPad = QByteArray(96, 'A');
        innerPad[33] = '=';
        QTest::newRow("padding in a vector block") << innerPad;
    }
    void rejectsMalformedText() {
        QFETCH(QByteArray, text);
        QVERIFY(!base64::decode(std::string_view(text.constData(), text.size())).has_value());
    }

    void decodesPaddedTails() {
        QCOMPARE(*base64::decode("YQ=="), QByteArray("a"));
        QCOMPARE(*base64::decode("YWI="), QByteArray("ab"));
        QCOMPARE(*base64::decode(""), QByteArray());
    }
};

QTEST_APPLESS_MAIN(TestBase64)
#include "tst_base64.moc"
