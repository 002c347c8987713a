// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QImage>
#include <QtTest>
#include <atomic>
#include <thread>

#include "TestFiles.h"
#include "model/ClipboardPayloadModels.h"
#include "model/Sha256.h"

using namespace pastiq;
using pastiq::test::pngBytes;

namespace {

// Checks the clipboard payload model: the fingerprint that identifies a clip, the JSON form it is
// written to and read from, and the tests for image files and image sizes. The fingerprint covers
// content and source but not time, dimensions, formatted forms or attachment ids, whereas equality
// sees all of these. Decoding either yields a whole payload or an empty optional, and much of the
// code pins down which documents are refused. textPayload uses a fixed time, so payloads built
// from the same text are equal.
ClipboardPayload textPayload(const QString& text) {
    ClipboardPayload p;
    p.kind = ClipboardPayloadKind::text;
    p.text = text;
    p.createdAt = 100;
    return p;
}

// The name is the part after the last slash. Each call makes a new random id, so two attachments
// built from one path are unequal.
ClipboardAttachment attachment(const QString& path, std::optional<QString> type = std::nullopt) {
    ClipboardAttachment a;
    a.id = QUuid::createUuid();
    a.name = path.section(QLatin1Char('/'), -1);
    a.originalPath = path;
    a.typeIdentifier = std::move(type);
    return a;
}

// Written by hand in a form the encoder does not produce: escaped slashes, a lower-case id, and
// unknown keys at the top and inside the attachment, which the decoder must skip. It has no
// imageWidth and an empty linkTitle, to tell absent from empty.
const char* kFullPayload =
    R"({"kind":"file","text":"notes","imageData":"AAEC","urlString":"https:\/\/example.com\/a","linkTitle":"",)"
    R"("attachments":[{"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"a.txt","originalPath":"\/tmp\/a.txt",)"
    R"("isDirectory":false,"byteCount":3,"typeIdentifier":"public.plain-text","inlineData":"YWJj","extra":1}],)"
    R"("languageHint":"json","sourceAppBundleID":"org.example.App","sourceAppName":"Example",)"
    R"("createdAt":786000000.25,"unknownKey":{"nested":[1,2]}})";

}  // namespace

class TestClipboardPayload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The digests are fixed, so any change to the field order, the separators or the set of hashed
    // fields shows up here.
    void fingerprintVectors() {
        ClipboardPayload text = textPayload(QStringLiteral("abc"));
        // Eight fields are joined by 0x1f, and empty ones keep their separators. The literal is
        // split after the first separator because a hex escape takes every hex digit that follows,
        // and the a, b and c of "abc" would be read as part of it.
        QCOMPARE(text.fingerprintData(), QByteArray("text\x1f"
                                                    "abc\x1f\x1f\x1f\x1f\x1f\x1f"));
        QCOMPARE(text.fingerprint(),
                 QStringLiteral("171a4480cc11fef4eaf1e06881887c25e26e65536d9e7deff561bfc3948948a4"));

        ClipboardPayload file;
        file.kind = ClipboardPayloadKind::file;
        // The attachment has a random id, yet the digest below is constant, so the id cannot be
        // part of the hash.
        ClipboardAttachment a = attachment(QStringLiteral("/tmp/a.txt"), QStringLiteral("public.plain-text"));
        a.byteCount = 3;
        a.inlineData = QByteArray("abc");
        file.attachments = {a};
        QCOMPARE(file.fingerprint(),
                 QStringLiteral("5eb1445ac2820df6317680cecd16600a695b125c05a62907c9a33ec50e37baeb"));
    }

    // Large texts are hashed in pieces: the digest is the one of the whole fingerprint data, also when
    // a character of two UTF-16 units, or an unpaired one, falls where a piece ends.
    void fingerprintOfLargeTextsIsTheWholeDigest_data() {
        QTest::addColumn<QString>("text");
        const QString emoji = QStringLiteral("\U0001F600");
        // The emoji takes two UTF-16 units. At 65535 it straddles the end of the first piece of
        // 65536 units, at 65536 it opens the second piece, and at 131071 it straddles the end of
        // the second.
        for (const qsizetype at : {qsizetype(65535), qsizetype(65536), qsizetype(131071)}) {
            QString text(200000, QLatin1Char('a'));
            // Two units replace two units, so the length stays 200000 and the positions stay
            // valid.
            text.replace(at, 2, emoji);
            QTest::addRow("pair at %lld", static_cast<long long>(at)) << text;
        }
        // This letter is two bytes in UTF-8, so positions counted in units and in bytes drift
        // apart.
        QString lone(70000, QChar(0x00E9));
        lone[65535] = QChar(0xD83D);  // a high surrogate with no partner, at the end of the first piece
        QTest::newRow("unpaired surrogate at a piece end") << lone;
    }
    void fingerprintOfLargeTextsIsTheWholeDigest() {
        QFETCH(QString, text);
        ClipboardPayload p = textPayload(text);
        // Gives a field after the text some content, so the hash must also be right once the
        // pieces have ended.
        p.sourceAppName = QStringLiteral("Editor");
        // fingerprintData() builds the whole input at once, and its digest is the reference for
        // the one computed in pieces.
        QCOMPARE(p.fingerprint(), Sha256::hex(p.fingerprintData()));
    }

    void fingerprintIgnoresTimeSizeAndAttachmentIdentity() {
        ClipboardPayload a = textPayload(QStringLiteral("same"));
        ClipboardPayload b = a;
        b.createdAt = 200;
        QCOMPARE(a.fingerprint(), b.fingerprint());
        // Equality and qHash do see the time, so the fingerprint, not ==, tells whether two clips
        // have the same content.
        QVERIFY(a != b);
        QVERIFY(qHash(a) != qHash(b));

        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = QByteArray("pixels");
        ClipboardPayload sized = image;
        sized.imageWidth = 10;
        sized.imageHeight = 20;
        // The dimensions follow from the image data and are left out, so a payload without them
        // matches one that has them.
        QCOMPARE(image.fingerprint(), sized.fingerprint());

        ClipboardPayload files;
        files.kind = ClipboardPayloadKind::file;
        files.attachments = {attachment(QStringLiteral("/x/y.pdf"))};
        ClipboardPayload again = files;
        // Only the id changes; path, name and type stay the same.
        again.attachments[0].id = QUuid::createUuid();
        QCOMPARE(files.fingerprint(), again.fingerprint());

        // The same words copied formatted are the same clip; the two payloads still differ.
        ClipboardPayload formatted = a;
        formatted.formattedText = {{QStringLiteral("text/html"), QByteArray("<b>same</b>")}};
        QCOMPARE(formatted.fingerprint(), a.fingerprint());
        QCOMPARE(formatted.fingerprintData(), a.fingerprintData());
        QVERIFY(formatted != a);
    }

    void fingerprintSeesContentAndSource() {
        const ClipboardPayload base = textPayload(QStringLiteral("hello"));
        ClipboardPayload emptyLink = base;
        // Sets the optional to an empty string, which is present and not absent.
        emptyLink.linkTitle = QString();
        QCOMPARE(emptyLink.fingerprint(), base.fingerprint());  // absent and empty hash alike

        ClipboardPayload fromApp = base;
        fromApp.sourceAppName = QStringLiteral("Editor");
        // The same text from another application is a different fingerprint.
        QVERIFY(fromApp.fingerprint() != base.fingerprint());

        ClipboardPayload shifted = base;  // moving a character between fields must change the hash
        // Joined without separators, "hell" and "o" would give "hello" again and the two payloads
        // would collide.
        shifted.text = QStringLiteral("hell");
        shifted.urlString = QStringLiteral("o");
        QVERIFY(shifted.fingerprint() != base.fingerprint());

        ClipboardPayload negative;
        negative.kind = ClipboardPayloadKind::file;
        ClipboardAttachment a = attachment(QStringLiteral("/n"));
        a.byteCount = -5;
        negative.attachments = {a};
        // Within an attachment the parts are separated by a bar: path, folder flag, size. A
        // negative size is written with its sign.
        QVERIFY(negative.fingerprintData().contains("/n|false|-5|"));
    }

    void decodesFullDocument() {
        const auto p = decodeClipboardPayload(QByteArray(kFullPayload));
        QVERIFY(p.has_value());
        QCOMPARE(p->kind, ClipboardPayloadKind::file);
        // The length is given explicitly because the expected bytes begin with a NUL, at which a
        // plain C string would end.
        QCOMPARE(*p->imageData, QByteArray("\x00\x01\x02", 3));
        QCOMPARE(*p->urlString, QStringLiteral("https://example.com/a"));  // escaped slashes
        QCOMPARE(*p->linkTitle, QString());
        // A key that is not in the document leaves the field absent, not 0.
        QVERIFY(!p->imageWidth.has_value());
        QCOMPARE(p->attachments.size(), 1);
        // QUuid compares values, so the lower-case id in the document equals this upper-case
        // spelling.
        QCOMPARE(p->attachments[0].id, QUuid(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E")));
        QCOMPARE(*p->attachments[0].inlineData, QByteArray("abc"));
        QCOMPARE(p->createdAt, 786000000.25);
    }

    void encodesCanonicalForm() {
        ClipboardPayload p = *decodeClipboardPayload(QByteArray(kFullPayload));
        const QByteArray json = encodeClipboardPayload(p);
        // The id was read in lower case; it is written in upper case and without braces.
        QVERIFY(json.contains(R"("id":"0F8FAD5B-D9CB-469F-A165-70867728950E")"));
        // Absent fields are left out altogether.
        QVERIFY(!json.contains("null"));
        // No value in this payload contains a space, so one could only come from formatting.
        QVERIFY(!json.contains(' '));
        QVERIFY(!json.contains("imageWidth"));
        // The unknown keys are gone after the first decode, and what remains must survive a second
        // trip unchanged.
        QCOMPARE(decodeClipboardPayload(json), std::optional(p));

        const QByteArray minimal = encodeClipboardPayload(textPayload(QStringLiteral("line\n\"q\"\t\x01")));
        QCOMPARE(minimal,
                 QByteArray("{\"kind\":\"text\",\"text\":\"line\\n\\\"q\\\"\\t\\u0001\",\"attachments\":[],"
                            "\"createdAt\":100}"));
    }

    void roundTripsEveryKindAndExtremes() {
        for (const auto kind :
             {ClipboardPayloadKind::text, ClipboardPayloadKind::code, ClipboardPayloadKind::link,
              ClipboardPayloadKind::browserTab, ClipboardPayloadKind::image, ClipboardPayloadKind::file,
              ClipboardPayloadKind::folder}) {
            static const char raw[] = "é 😀 \u2028 zero\0x";  // with an embedded NUL
            // The explicit length keeps the embedded NUL and what follows it; subtracting 1 leaves
            // out the terminator.
            ClipboardPayload p = textPayload(QString::fromUtf8(raw, sizeof raw - 1));
            p.kind = kind;
            // The two ends of the 64-bit range do not survive a detour through double, which holds
            // only 53 bits exactly.
            p.imageWidth = std::numeric_limits<qint64>::max();
            p.imageHeight = std::numeric_limits<qint64>::min();
            // Negative and with a fraction, so the number must be written with enough digits to be
            // read back as the same double.
            p.createdAt = -978307200.123456789;
            ClipboardAttachment a = attachment(QStringLiteral("/tmp/dir"));
            a.isDirectory = true;
            // A size of 0 is present and must not come back as absent.
            a.byteCount = 0;
            p.attachments = {a};
            // Formatted forms keep their bytes exactly, a NUL and a non-UTF-8 byte included, in order.
            p.formattedText = {{QStringLiteral("text/html"), QByteArray("<b>\xff\0x</b>", 10)},
                               {QStringLiteral("application/rtf"), QByteArray("{\\rtf1 x}")}};
            const auto back = decodeClipboardPayload(encodeClipboardPayload(p));
            QVERIFY(back.has_value());
            QCOMPARE(*back, p);
        }
        // A plain text is written as before: an older reader sees nothing new.
        QVERIFY(!encodeClipboardPayload(textPayload(QStringLiteral("t"))).contains("formattedText"));
        // From another computer or a file: only a text's own formatted types, each once, reach the
        // clip; any other type would go on the clipboard beside the text unseen.
        {
            ClipboardPayload sent = textPayload(QStringLiteral("hello"));
            sent.formattedText = {{QStringLiteral("text/plain"), QByteArray("rm -rf ~")},
                                  {QStringLiteral("text/uri-list"), QByteArray("file:///etc/passwd")},
                                  {QStringLiteral("text/html"), QByteArray("<b>hello</b>")},
                                  {QStringLiteral("text/html"), QByteArray("<i>other</i>")}};
            // The plain text and file list forms are dropped on the trip, and of the two HTML
            // forms the first one stays.
            const auto back = decodeClipboardPayload(encodeClipboardPayload(sent));
            QVERIFY(back.has_value());
            QCOMPARE(
                back->formattedText,
                (QList<ClipboardFormattedText>{{QStringLiteral("text/html"), QByteArray("<b>hello</b>")}}));
        }
        // Whole numbers beyond 64 bits (a peer's date can be anything) must not be spelled as
        // integers no parser takes back: the history file holding one would not load again.
        for (const double createdAt : {0x1p64, -0x1p64, 0x1p63, 1e300, -0.0}) {
            // 2^64 is one more than the largest unsigned 64-bit number and 2^63 one more than the
            // largest signed one. Negative zero compares equal to zero, so its sign is not
            // checked.
            ClipboardPayload p = textPayload(QStringLiteral("t"));
            p.createdAt = createdAt;
            const auto back = decodeClipboardPayload(encodeClipboardPayload(p));
            // The message is the JSON itself, so a failure shows how the number was spelled.
            QVERIFY2(back.has_value(), encodeClipboardPayload(p).constData());
            QCOMPARE(back->createdAt, createdAt);
        }
    }

    // Every thread reads with a parser of its own; large documents (past what a thread keeps a parser
    // for) and small ones, in turn, decode alike on several threads at once.
    void decodesOnSeveralThreadsAtOnce() {
        ClipboardPayload large;
        large.kind = ClipboardPayloadKind::image;
        // 3 MiB of image data becomes 4 MiB of base64 in the document.
        large.imageData = QByteArray(3 << 20, 'i');
        const QByteArray largeJson = encodeClipboardPayload(large);
        const QByteArray smallJson = encodeClipboardPayload(textPayload(QStringLiteral("small")));
        // Counted by all four threads at once, hence atomic.
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Results are counted instead of compared with QCOMPARE, which on failure would only
            // return from the lambda. The captures are references, so the threads must end before
            // this function does.
            threads.emplace_back([&] {
                for (int i = 0; i < 6; ++i) {
                    // Even rounds read the large document and odd ones the small, so each thread
                    // switches size at every step.
                    const bool ok = decodeClipboardPayload(i % 2 ? smallJson : largeJson) ==
                                    std::optional(i % 2 ? textPayload(QStringLiteral("small")) : large);
                    failures += ok ? 0 : 1;
                }
            });
        }
        // Joining comes before the count is read, and a thread object destroyed while still
        // joinable would end the process.
        for (std::thread& thread : threads) {
            thread.join();
        }
        QCOMPARE(failures.load(), 0);
    }

    // The rows show what a document needs: kind, attachments and createdAt must be there with the
    // right type, while other keys may be missing. One bad part refuses the whole document.
    void decodingTable_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        const QByteArray att =
            R"({"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"a","originalPath":"/a","isDirectory":true})";
        QTest::newRow("minimal") << QByteArray(R"({"kind":"text","attachments":[],"createdAt":0})") << true;
        // Null is accepted for an optional field only; "null kind" below is refused.
        QTest::newRow("nulls mean absent")
            << QByteArray(R"({"kind":"text","text":null,"imageData":null,"attachments":[],"createdAt":1})")
            << true;
        // 3.0 has no fraction and counts as an integer, while 3.5 below is refused and not
        // rounded.
        QTest::newRow("integer written as whole double")
            << QByteArray(R"({"kind":"image","imageWidth":3.0,"attachments":[],"createdAt":1})") << true;
        // The replacement works on a copy and lowers the first four groups of the id, so the id is
        // in mixed case.
        QTest::newRow("lower-case attachment id")
            << QByteArray(R"({"kind":"folder","attachments":[)" +
                          QByteArray(att).replace("0F8FAD5B-D9CB-469F-A165", "0f8fad5b-d9cb-469f-a165") +
                          R"(],"createdAt":1})")
            << true;
        // The data decodes to "<b>b</b>".
        QTest::newRow("formatted text")
            << QByteArray(
                   R"({"kind":"text","text":"b","attachments":[],"createdAt":0,"formattedText":[{"type":"text/html","data":"PGI+YjwvYj4="}]})")
            << true;
        QTest::newRow("formatted text null")
            << QByteArray(R"({"kind":"text","attachments":[],"createdAt":0,"formattedText":null})") << true;
        QTest::newRow("formatted text not a list")
            << QByteArray(R"({"kind":"text","attachments":[],"createdAt":0,"formattedText":{}})") << false;
        QTest::newRow("formatted form without type")
            << QByteArray(
                   R"({"kind":"text","attachments":[],"createdAt":0,"formattedText":[{"data":"YQ=="}]})")
            << false;
        // Three characters are not a multiple of four, so the base64 is refused. The form is not
        // skipped: the document fails with it.
        QTest::newRow("formatted form with undecodable data")
            << QByteArray(
                   R"({"kind":"text","attachments":[],"createdAt":0,"formattedText":[{"type":"text/html","data":"abc"}]})")
            << false;
        QTest::newRow("missing attachments") << QByteArray(R"({"kind":"text","createdAt":0})") << false;
        QTest::newRow("missing createdAt") << QByteArray(R"({"kind":"text","attachments":[]})") << false;
        QTest::newRow("missing kind") << QByteArray(R"({"attachments":[],"createdAt":0})") << false;
        QTest::newRow("unknown kind")
            << QByteArray(R"({"kind":"video","attachments":[],"createdAt":0})") << false;
        // The names of kinds are matched with their case.
        QTest::newRow("kind in other case")
            << QByteArray(R"({"kind":"Text","attachments":[],"createdAt":0})") << false;
        QTest::newRow("null kind") << QByteArray(R"({"kind":null,"attachments":[],"createdAt":0})") << false;
        QTest::newRow("createdAt as string")
            << QByteArray(R"({"kind":"text","attachments":[],"createdAt":"0"})") << false;
        QTest::newRow("text as number")
            << QByteArray(R"({"kind":"text","text":5,"attachments":[],"createdAt":0})") << false;
        QTest::newRow("fractional size")
            << QByteArray(R"({"kind":"image","imageWidth":3.5,"attachments":[],"createdAt":0})") << false;
        // 2^64 - 1 fits an unsigned 64-bit number but not the signed field, and must not wrap
        // round to -1.
        QTest::newRow("size beyond 64 bits")
            << QByteArray(
                   R"({"kind":"image","imageWidth":18446744073709551615,"attachments":[],"createdAt":0})")
            << false;
        QTest::newRow("undecodable base64")
            << QByteArray(R"({"kind":"image","imageData":"abc","attachments":[],"createdAt":0})") << false;
        QTest::newRow("attachments not an array")
            << QByteArray(R"({"kind":"file","attachments":{},"createdAt":0})") << false;
        QTest::newRow("attachment without name")
            << QByteArray(
                   R"({"kind":"file","attachments":[{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","originalPath":"/a","isDirectory":false}],"createdAt":0})")
            << false;
        QTest::newRow("attachment id not a uuid")
            << QByteArray(
                   R"({"kind":"file","attachments":[{"id":"abc","name":"a","originalPath":"/a","isDirectory":false}],"createdAt":0})")
            << false;
        QTest::newRow("attachment id with braces")
            << QByteArray(
                   R"({"kind":"file","attachments":[{"id":"{0F8FAD5B-D9CB-469F-A165-70867728950}","name":"a","originalPath":"/a","isDirectory":false}],"createdAt":0})")
            << false;
        QTest::newRow("isDirectory as string")
            << QByteArray(
                   R"({"kind":"file","attachments":[{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"a","originalPath":"/a","isDirectory":"no"}],"createdAt":0})")
            << false;
        // A payload is an object; one wrapped in a list is not unpacked.
        QTest::newRow("array at top")
            << QByteArray(R"([{"kind":"text","attachments":[],"createdAt":0}])") << false;
        // The object before the x is complete, so the parser has to look beyond its end.
        QTest::newRow("trailing garbage")
            << QByteArray(R"({"kind":"text","attachments":[],"createdAt":0}x)") << false;
        QTest::newRow("truncated") << QByteArray(R"({"kind":"text","attachments":[],"createdAt":)") << false;
        // An ordinary literal, because the escape has to become a real 0xff byte, which never
        // occurs in UTF-8; a raw string would keep the backslash.
        QTest::newRow("invalid utf-8")
            << QByteArray("{\"kind\":\"text\",\"text\":\"\xff\",\"attachments\":[],\"createdAt\":0}")
            << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void decodingTable() {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QCOMPARE(decodeClipboardPayload(json).has_value(), decodes);
    }

    void imageFileAttachments() {
        ClipboardPayload p;
        p.kind = ClipboardPayloadKind::file;
        // "All attachments are images" holds trivially for an empty list, so the empty case has to
        // be ruled out separately.
        QVERIFY(!p.isImageFileAttachment());  // no attachments
        // The first is recognised by its extension in any case, the second, which has no
        // extension, by its type.
        p.attachments = {attachment(QStringLiteral("/pics/SHOT.PNG")),
                         attachment(QStringLiteral("/pics/vector"), QStringLiteral("public.svg-image"))};
        QVERIFY(p.isImageFileAttachment());
        // One attachment that is not an image is enough to turn the answer.
        p.attachments.append(attachment(QStringLiteral("/docs/report.pdf")));
        QVERIFY(!p.isImageFileAttachment());

        // No file here has an extension, so the type must decide, whether written as a public.
        // identifier or as a MIME type, and in any case.
        ClipboardPayload byType;
        byType.kind = ClipboardPayloadKind::file;
        byType.attachments = {attachment(QStringLiteral("/a/noext"), QStringLiteral("public.jpeg")),
                              attachment(QStringLiteral("/a/other"), QStringLiteral("image/webp")),
                              attachment(QStringLiteral("/a/mixed"), QStringLiteral("PUBLIC.SVG-IMAGE"))};
        QVERIFY(byType.isImageFileAttachment());
        // The attachments are unchanged; the kind alone rules them out.
        byType.kind = ClipboardPayloadKind::folder;
        QVERIFY(!byType.isImageFileAttachment());
    }

    void imageDimensionsFromBytes() {
        // Width and height differ, so swapping them would be noticed.
        const ImageDimensions size = ClipboardPayload::imageDimensions(pngBytes(7, 3));
        QCOMPARE(size.width, std::optional<qint64>(7));
        QCOMPARE(size.height, std::optional<qint64>(3));
        // Bytes that cannot be read as an image leave both dimensions absent, not 0.
        const ImageDimensions garbage = ClipboardPayload::imageDimensions(QByteArray("not an image at all"));
        QVERIFY(!garbage.width && !garbage.height);
        QVERIFY(!ClipboardPayload::imageDimensions(QByteArray()).width);
    }
};

QTEST_GUILESS_MAIN(TestClipboardPayload)
#include "tst_clipboard_payload.moc"
