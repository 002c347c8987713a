// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/TextCaseSearch.h"
#include "model/Utf8Pieces.h"

using namespace pastiq;

namespace {

// Multi-byte characters of every length, a byte-order mark, and broken sequences: a cut between any two
// bytes lands inside something.
QByteArray awkwardUtf8() {
    // Each hex escape here is followed by another escape, a space or the closing quote. A hex
    // escape takes in every hex digit after it, so a letter such as c or e placed directly behind
    // one would change the byte.
    return QByteArray("\xEF\xBB\xBF") + QStringLiteral("Zürich — 東京 😀 ").toUtf8() +
           QByteArray("\xE2\x82 cut \xF0\x9F\x98 short \xC3 end \x80\xBF lone \xF8\x88\x80\x80\x80 ") +
           QStringLiteral("Ωmega 𝄞").toUtf8();
}

// Converts the whole text at once with QString, whose case mapping can change the length: ß
// becomes SS. Expected answers come from this copy.
QString reference(QStringView text, TextCase textCase) {
    switch (textCase) {
        case TextCase::asIs:
            break;
        case TextCase::lower:
            return text.toString().toLower();
        case TextCase::upper:
            return text.toString().toUpper();
    }
    return text.toString();
}

}  // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once for each row.
class TestTextPieces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whatever the pieces, the text is what decoding the whole gives.
    void utf8InPiecesDecodesAsTheWhole() {
        const QByteArray bytes = awkwardUtf8();
        const QString whole = QString::fromUtf8(bytes);
        // Both cuts run from 0 to the size inclusive and may coincide, so empty pieces at the
        // front, middle and end are covered too. Cuts at 2 and 5 give bytes 0-1, 2-4 and the rest.
        for (qsizetype first = 0; first <= bytes.size(); ++first) {
            for (qsizetype second = first; second <= bytes.size(); ++second) {
                Utf8Pieces pieces;
                pieces.append(QByteArrayView(bytes).first(first));
                pieces.append(QByteArrayView(bytes).sliced(first, second - first));
                pieces.append(QByteArrayView(bytes).sliced(second));
                const QString text = pieces.take();
                if (text != whole) {
                    QFAIL(qPrintable(QStringLiteral("cut at %1 and %2").arg(first).arg(second)));
                }
            }
        }
    }

    void utf8ByteByByteAndReused() {
        const QByteArray bytes = awkwardUtf8();
        Utf8Pieces pieces;
        for (int round = 0; round < 2; ++round) {  // take() leaves it ready for another text
            for (const char byte : bytes) {
                // The view points at the loop variable, so bytes of an unfinished character must
                // be copied to last until the next append.
                pieces.append(QByteArrayView(&byte, 1));
            }
            QCOMPARE(pieces.take(), QString::fromUtf8(bytes));
        }
    }

    // Encoding in pieces and counting the bytes agree with encoding the whole, lone halves of
    // surrogate pairs included, and a pair is never cut (the 65,536th unit is a high surrogate).
    void utf8OfTextInPieces_data() {
        QTest::addColumn<QString>("text");
        QString lone;
        // A high half before a letter, a low half after one, and a high half with nothing behind
        // it.
        lone.append(QChar(0xD83D)).append(QLatin1Char('a')).append(QChar(0xDE00)).append(QChar(0xD83D));
        QTest::newRow("mixed") << QString::fromUtf8(awkwardUtf8());
        QTest::newRow("lone halves") << lone;
        // The x's fill indices 0 to 65534, so the emoji's halves sit at 65535 and 65536, either
        // side of a cut after 65,536 units.
        QTest::newRow("pair across a piece") << QString(65535, QLatin1Char('x')) + QStringLiteral("😀 end");
        QTest::newRow("empty") << QString();
    }
    void utf8OfTextInPieces() {
        QFETCH(QString, text);
        QByteArray joined;
        forEachUtf8Piece(text, [&joined](QByteArrayView piece) { joined.append(piece); });
        QCOMPARE(joined, text.toUtf8());
        QCOMPARE(utf8Length(text), text.toUtf8().size());
    }

    // The search answers as searching the converted copy would.
    void containsInCase_data() {
        QTest::addColumn<QString>("text");
        // Held as int and cast back to TextCase in the test.
        QTest::addColumn<int>("textCase");
        QTest::addColumn<QString>("needle");
        const QString far = QString(70000, QLatin1Char('.'));  // beyond the first piece
        QTest::newRow("plain lower") << QStringLiteral("Import SwiftUI") << int(TextCase::lower)
                                     << QStringLiteral("import swiftui");
        QTest::newRow("upper of a private key")
            << QStringLiteral("-----begin rsa private key-----") << int(TextCase::upper)
            << QStringLiteral("BEGIN RSA PRIVATE KEY");
        QTest::newRow("as is keeps case")
            << QStringLiteral("LET x") << int(TextCase::asIs) << QStringLiteral("let ");
        QTest::newRow("Kelvin sign lowers to k")
            << QStringLiteral("\u212Aeyword") << int(TextCase::lower) << QStringLiteral("keyword");
        // The converted text is i, a combining dot, then mport: the needle is contained but does
        // not start it.
        QTest::newRow("dotted I lowers to i and a mark")
            << QStringLiteral("\u0130mport") << int(TextCase::lower) << QStringLiteral("mport");
        QTest::newRow("sharp s uppers to SS")
            << QStringLiteral("stra\u00DFe") << int(TextCase::upper) << QStringLiteral("STRASSE");
        QTest::newRow("ligature uppers to FF")
            << QStringLiteral("e\uFB00ect") << int(TextCase::upper) << QStringLiteral("EFFECT");
        QTest::newRow("non-ASCII breaks a match")
            << QStringLiteral("sel\u00E9ct ") << int(TextCase::lower) << QStringLiteral("select ");
        // Skipping the emoji instead of letting it break the run would join fun and c into a false
        // match.
        QTest::newRow("emoji in between")
            << QStringLiteral("fun\U0001F600c ") << int(TextCase::lower) << QStringLiteral("func ");
        // FUNCTION starts at index 65533, so FUN ends the first 65,536 units and CTION begins the
        // next.
        QTest::newRow("across the piece boundary")
            << QString(65533, QLatin1Char('x')) + QStringLiteral("FUNCTION ") << int(TextCase::lower)
            << QStringLiteral("function ");
        QTest::newRow("far in") << far + QStringLiteral("Echo ") << int(TextCase::lower)
                                << QStringLiteral("echo ");
        QTest::newRow("absent from a long text") << far + far << int(TextCase::lower) << QStringLiteral("=>");
    }
    void containsInCase() {
        QFETCH(QString, text);
        QFETCH(int, textCase);
        QFETCH(QString, needle);
        const auto c = static_cast<TextCase>(textCase);
        // Must outlive the calls below, since QLatin1String only points at these bytes. The
        // needles are all ASCII, so nothing is lost in the conversion.
        const QByteArray latin1 = needle.toLatin1();
        // The pastiq:: is needed because this slot has the same name and would hide the function.
        // The first needle occurs in no row, so the result also shows that answers keep the order
        // of the needles.
        const QList<bool> found =
            pastiq::containsInCase(text, c, {QLatin1String("\x01never"), QLatin1String(latin1.constData())});
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(found, (QList<bool>{false, reference(text, c).contains(needle)}));
        QCOMPARE(startsWithInCase(text, c, QLatin1String(latin1.constData())),
                 reference(text, c).startsWith(needle));
    }
};

QTEST_GUILESS_MAIN(TestTextPieces)
#include "tst_text_pieces.moc"
