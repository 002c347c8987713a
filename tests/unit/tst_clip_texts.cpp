// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/TextMetrics.h"

using namespace pastiq;
using namespace pastiq::display;

namespace {

// Checks the strings, colours and card kinds that the display functions derive from a clipboard
// payload, along with the wording of sizes and relative times. Small helpers build a payload of
// one kind; some functions take it directly, while the card functions take a summary, which
// itemWith wraps in a history item. Slots ending in _data supply rows to the slot of the same
// name. The expected strings are US English, so initTestCase sets the default locale first, and
// the one test that changes it sets it back.
ClipboardPayload text(ClipboardPayloadKind kind, std::optional<QString> body) {
    ClipboardPayload p;
    p.kind = kind;
    p.text = std::move(body);
    return p;
}

// Copies the address into text as well. The copy reads p.urlString, since the parameter has
// already been moved from, and an absent address leaves text absent too.
ClipboardPayload link(ClipboardPayloadKind kind, std::optional<QString> url, std::optional<QString> title) {
    ClipboardPayload p;
    p.kind = kind;
    p.urlString = std::move(url);
    p.linkTitle = std::move(title);
    p.text = p.urlString;
    return p;
}

// The size is absent unless given, which is not the same as a size of 0: the display then leaves
// it out.
ClipboardAttachment attachment(const QString& name, bool folder, std::optional<qint64> size = std::nullopt) {
    ClipboardAttachment a;
    a.id = QUuid::createUuid();
    a.name = name;
    a.originalPath = QStringLiteral("/home/ada/") + name;
    a.isDirectory = folder;
    a.byteCount = size;
    return a;
}

ClipboardPayload files(ClipboardPayloadKind kind, QList<ClipboardAttachment> attachments) {
    ClipboardPayload p;
    p.kind = kind;
    p.attachments = std::move(attachments);
    return p;
}

// Either dimension can be absent. The default of 2400000 bytes is what the size check in
// cardKindsAndMetadata expects to read as 2.4 MB.
ClipboardPayload image(std::optional<qint64> w, std::optional<qint64> h, qsizetype bytes = 2400000) {
    ClipboardPayload p;
    p.kind = ClipboardPayloadKind::image;
    p.imageData = QByteArray(bytes, 'x');
    p.imageWidth = w;
    p.imageHeight = h;
    return p;
}

// Goes through summarize, so tests using this helper also check that the summary keeps what the
// card functions need.
ClipboardHistoryItem itemWith(const ClipboardPayload& p) {
    ClipboardHistoryItem item;
    item.payload = summarize(p);
    return item;
}

}  // namespace

// Lets a payload be the type of a test data column and be read back with QFETCH. The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(pastiq::ClipboardPayload)

class TestClipTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other slots, so decimal points and month names are the same on
    // every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each row is a payload followed by its expected title, preview, detail and plain text, in the
    // order of the columns.
    void texts_data() {
        QTest::addColumn<ClipboardPayload>("payload");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("plain");

        const QString t160 = QString(160, QLatin1Char('a'));
        const QString t161 = QString(161, QLatin1Char('b'));
        // 157 characters and three dots make 160, so a cut text is as long as the longest text
        // shown whole.
        const QString cut = QString(157, QLatin1Char('b')) + QStringLiteral("...");
        QTest::newRow("160 characters whole")
            << text(ClipboardPayloadKind::text, t160) << t160 << t160 << "160 characters" << t160;
        QTest::newRow("161 characters cut")
            << text(ClipboardPayloadKind::text, t161) << cut << cut << "161 characters" << t161;
        // 161 flags: two code points each, one character each.
        QString flags;
        // Builds 161 × 4 = 644 UTF-16 units that count as only 161 characters, one over the limit.
        for (int i = 0; i < 161; ++i) {
            flags += QStringLiteral("\U0001F1EB\U0001F1F7");
        }
        // Keeps 157 × 4 = 628 units. A cut made at 157 units would leave 39 flags and a broken
        // one.
        const QString flagCut = flags.left(157 * 4) + QStringLiteral("...");  // four UTF-16 units a flag
        QTest::newRow("cut counts characters")
            << text(ClipboardPayloadKind::text, flags) << flagCut << flagCut << "161 characters" << flags;
        // Blank text gets a fallback title but an empty preview. The breaks still count: LF, CR LF
        // and LF make 3.
        QTest::newRow("line breaks only")
            << text(ClipboardPayloadKind::text, QStringLiteral("\n\r\n\n")) << "Empty text clip"
            << ""
            << "3 characters"
            << "\n\r\n\n";  // CR LF is one
        QTest::newRow("one character") << text(ClipboardPayloadKind::text, QStringLiteral("é")) << "é"
                                       << "é"
                                       << "1 character"
                                       << "é";
        // Title and preview trim the ends and turn each break into a space. The count is taken
        // from the untrimmed text: 2 + 3 + 1 + 3 + 1 + 5 + 2 = 17.
        QTest::newRow("lines joined")
            << text(ClipboardPayloadKind::text, QStringLiteral("  one\ntwo\rthree  ")) << "one two three"
            << "one two three"
            << "17 characters"
            << "  one\ntwo\rthree  ";
        // An absent text gives the same strings as a blank one, with a count of 0 and an empty
        // plain text.
        QTest::newRow("absent text") << text(ClipboardPayloadKind::text, std::nullopt) << "Empty text clip"
                                     << ""
                                     << "0 characters"
                                     << "";

        ClipboardPayload code = text(ClipboardPayloadKind::code, QStringLiteral("a\n\nb"));
        // The preview drops the blank line and joins the others with two spaces, but the line
        // count includes it: "a", "" and "b" make 3.
        QTest::newRow("code with blank line") << code << "Code snippet"
                                              << "a  b"
                                              << "3 lines"
                                              << "a\n\nb";
        code = text(ClipboardPayloadKind::code, QStringLiteral("\tx = 1\n\ny = 2\nz = 3\nw = 4\n"));
        code.languageHint = QStringLiteral("javascript");
        // Only lines with content use up the three preview places, so "w = 4" is left out. The
        // count splits at all five breaks, which gives 6 with the empty piece after the last one.
        QTest::newRow("code, first three lines") << code << "Javascript snippet"
                                                 << "x = 1  y = 2  z = 3"
                                                 << "Javascript \u2022 6 lines" << code.text.value();
        code = text(ClipboardPayloadKind::code, QStringLiteral("SELECT 1;"));
        code.languageHint = QStringLiteral("sql");
        // The hint only has its first letter raised, so sql becomes Sql and not SQL. A count of
        // one takes the singular.
        QTest::newRow("one-line sql") << code << "Sql snippet"
                                      << "SELECT 1;"
                                      << "Sql \u2022 1 line"
                                      << "SELECT 1;";
        // With no line worth showing, the preview falls back to the title; the two blank lines are
        // still counted.
        QTest::newRow("blank code") << text(ClipboardPayloadKind::code, QStringLiteral(" \n "))
                                    << "Code snippet"
                                    << "Code snippet"
                                    << "2 lines"
                                    << " \n ";

        // Without a title the host stands in. The preview adds the path but drops the scheme and
        // the query, while the plain text keeps the whole address.
        QTest::newRow("link") << link(ClipboardPayloadKind::link,
                                      QStringLiteral("https://example.com/docs/start?x=1"), std::nullopt)
                              << "example.com"
                              << "example.com/docs/start"
                              << "example.com"
                              << "https://example.com/docs/start?x=1";
        // The QString() here fills the optional, so the title is present but empty. It is shown as
        // it is, and the host replaces only an absent title.
        QTest::newRow("link with empty title")
            << link(ClipboardPayloadKind::link, QStringLiteral("https://example.com"), QString()) << ""
            << "example.com"
            << "example.com"
            << "https://example.com";
        // There is no host to take, so title and preview show the raw text and the detail falls
        // back to a fixed word.
        QTest::newRow("link that does not parse")
            << link(ClipboardPayloadKind::link, QStringLiteral("not a url"), std::nullopt) << "not a url"
            << "not a url"
            << "URL"
            << "not a url";
        QTest::newRow("link without url")
            << link(ClipboardPayloadKind::link, std::nullopt, std::nullopt) << "Link"
            << "Link"
            << "URL"
            << "";
        QTest::newRow("mail link shows whole url")
            << link(ClipboardPayloadKind::link, QStringLiteral("mailto:ada@example.com"), std::nullopt)
            << "mailto:ada@example.com"
            << "mailto:ada@example.comada@example.com"
            << "mailto:ada@example.com"
            << "mailto:ada@example.com";
        QTest::newRow("browser tab") << link(ClipboardPayloadKind::browserTab,
                                             QStringLiteral("https://www.example.org/news"),
                                             QStringLiteral("News"))
                                     << "News"
                                     << "www.example.org/news"
                                     << "News \u2022 www.example.org"
                                     << "https://www.example.org/news";
        // With neither title nor host the detail is empty, where a plain link says "URL".
        QTest::newRow("browser tab, nothing")
            << link(ClipboardPayloadKind::browserTab, std::nullopt, std::nullopt) << "Browser tab"
            << "Browser tab"
            << ""
            << "";

        // An image has no text of its own, so its plain text is the title too.
        QTest::newRow("image with size") << image(1920, 1080) << "1920 \u00d7 1080 image"
                                         << "1920 \u00d7 1080 image"
                                         << "1920 \u00d7 1080 image"
                                         << "1920 \u00d7 1080 image";
        // Both dimensions are needed; a height without a width is ignored.
        QTest::newRow("image without size") << image(std::nullopt, 5) << "Image"
                                            << "Image"
                                            << "Image"
                                            << "Image";

        // For a single file the preview pairs the name with the size and the detail pairs the kind
        // with the size. The plain text is the full path.
        QTest::newRow("one file") << files(ClipboardPayloadKind::file,
                                           {attachment(QStringLiteral("a.pdf"), false, 2400000)})
                                  << "a.pdf"
                                  << "a.pdf \u2022 2.4 MB"
                                  << "File \u2022 2.4 MB"
                                  << "/home/ada/a.pdf";
        QTest::newRow("one folder") << files(ClipboardPayloadKind::folder,
                                             {attachment(QStringLiteral("src"), true)})
                                    << "src"
                                    << "src"
                                    << "Folder"
                                    << "/home/ada/src";
        // Several folders are "items" in the title but "folders" in the preview and detail. Plain
        // text lists one path per line.
        QTest::newRow("two folders") << files(ClipboardPayloadKind::folder,
                                              {attachment(QStringLiteral("a"), true),
                                               attachment(QStringLiteral("b"), true)})
                                     << "2 items"
                                     << "2 folders"
                                     << "2 folders"
                                     << "/home/ada/a\n/home/ada/b";
        // The word follows the kind of the payload and not isDirectory: the second attachment is a
        // folder, yet the result is "3 files". The single known size is not shown.
        QTest::newRow("three files") << files(ClipboardPayloadKind::file,
                                              {attachment(QStringLiteral("a"), false),
                                               attachment(QStringLiteral("b"), true),
                                               attachment(QStringLiteral("c"), false, 1)})
                                     << "3 files"
                                     << "3 files"
                                     << "3 files"
                                     << "/home/ada/a\n/home/ada/b\n/home/ada/c";
        // An empty list takes the counted form, not the single-file form, so nothing may read a
        // first attachment here.
        QTest::newRow("no files") << files(ClipboardPayloadKind::file, {}) << "0 files"
                                  << "0 files"
                                  << "0 files"
                                  << "";
    }
    void texts() {
        QFETCH(ClipboardPayload, payload);
        QFETCH(QString, title);
        QFETCH(QString, preview);
        QFETCH(QString, detail);
        QFETCH(QString, plain);
        // The qualifier is needed because the local variable title, declared by QFETCH above,
        // hides the function.
        QCOMPARE(display::title(payload), title);
        QCOMPARE(previewText(payload), preview);
        QCOMPARE(detailText(payload), detail);
        QCOMPARE(plainTextRepresentation(payload), plain);
    }

    // Units step by 1000, not 1024. Plain bytes are whole numbers, and larger units show one
    // decimal: 12345 / 1000 = 12.345 becomes 12.3 kB.
    void sizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << "1 byte";
        QTest::newRow("zero") << qint64(0) << "0 bytes";
        QTest::newRow("999") << qint64(999) << "999 bytes";
        QTest::newRow("1000") << qint64(1000) << "1.0 kB";
        QTest::newRow("12345") << qint64(12345) << "12.3 kB";
        QTest::newRow("2.4 MB") << qint64(2400000) << "2.4 MB";
        QTest::newRow("1.5 GB") << qint64(1500000000) << "1.5 GB";
    }
    void sizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formattedByteCount(bytes), text);
    }

    // The kind travels as an int and is cast back in colours().
    void colours_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("hex");  // empty: not a colour clip
        // The text is trimmed and put in upper case, but three digits stay three; only
        // colorFromHexString expands them.
        QTest::newRow("short") << int(ClipboardPayloadKind::text) << " #abc \n"
                               << "#ABC";
        QTest::newRow("six") << int(ClipboardPayloadKind::text) << "#1a2b3c"
                             << "#1A2B3C";
        // Code clips count as colours too, and eight digits are kept in full.
        QTest::newRow("eight in code") << int(ClipboardPayloadKind::code) << "#FFFFFFFF"
                                       << "#FFFFFFFF";
        QTest::newRow("four digits") << int(ClipboardPayloadKind::text) << "#abcd"
                                     << "";
        QTest::newRow("no hash") << int(ClipboardPayloadKind::text) << "abc123"
                                 << "";
        QTest::newRow("not hex") << int(ClipboardPayloadKind::text) << "#abg"
                                 << "";
        // Full-width letters and digits pass as hex digits. Upper-casing maps them to full-width
        // capitals, not to ASCII.
        QTest::newRow("full-width digits")
            << int(ClipboardPayloadKind::text) << QStringLiteral("#\uff41\uff42\uff13")
            << QStringLiteral("#\uff21\uff22\uff13");
        // The same text that makes a colour in a text clip is ignored in a link.
        QTest::newRow("link kind") << int(ClipboardPayloadKind::link) << "#abc"
                                   << "";
    }
    void colours() {
        QFETCH(int, kind);
        QFETCH(QString, body);
        QFETCH(QString, hex);
        const ClipboardPayload p = text(static_cast<ClipboardPayloadKind>(kind), body);
        // An absent colour becomes an empty string, to match the empty cells of the hex column.
        QCOMPARE(hexColor(p).value_or(QString()), hex);
        // The card must be a colour card exactly when the payload has a colour, so the summary and
        // hexColor cannot disagree.
        QCOMPARE(cardKind(itemWith(p)) == ClipCardKind::color, !hex.isEmpty());
    }

    void colourHelpers() {
        // Each of three digits is doubled, so 1ab becomes 11 aa bb. Spaces around the text are
        // ignored.
        QCOMPARE(colorFromHexString(QStringLiteral(" #1ab ")), std::optional(QColor(0x11, 0xaa, 0xbb)));
        // The hash is optional here, though hexColor demands it. The last two of eight digits are
        // dropped, so the colour is opaque.
        QCOMPARE(colorFromHexString(QStringLiteral("1A2B3C80")), std::optional(QColor(0x1a, 0x2b, 0x3c)));
        QCOMPARE(colorFromHexString(QStringLiteral("#\uff41\uff42\uff43")),
                 std::optional(QColor(0xaa, 0xbb, 0xcc)));
        QVERIFY(!colorFromHexString(QStringLiteral("#abcd")));
        // After the hash come six characters, the right length, and a number parser that accepts a
        // 0x prefix would read them. The x has to be refused as a digit.
        QVERIFY(!colorFromHexString(QStringLiteral("#0x1234")));
        QVERIFY(!colorFromHexString(QStringLiteral("#zzzzzz")));

        // In a grey all three channels are equal, so the luminance is the channel value: 0x77 is
        // 119 and 0x99 is 153. The switch from white to themeInk lies between them.
        QCOMPARE(readableInk(QStringLiteral("#777777")), ReadableInk::white);     // luminance 119
        QCOMPARE(readableInk(QStringLiteral("#999999")), ReadableInk::themeInk);  // luminance 153
        QCOMPARE(readableInk(QStringLiteral("#000")), ReadableInk::white);
        // Text that is no colour, by length or by digits, gives themeInk instead of an error.
        QCOMPARE(readableInk(QStringLiteral("#ab")), ReadableInk::themeInk);
        QCOMPARE(readableInk(QStringLiteral("#gggggg")), ReadableInk::themeInk);
        QCOMPARE(readableInk(QStringLiteral("FFFFFF00")), ReadableInk::themeInk);
    }

    void cardKindsAndMetadata() {
        // The second extension is in capitals, so the image check must ignore case.
        ClipboardPayload pngs =
            files(ClipboardPayloadKind::file,
                  {attachment(QStringLiteral("a.png"), false), attachment(QStringLiteral("b.PNG"), false)});
        QCOMPARE(cardKind(itemWith(pngs)), ClipCardKind::image);
        QCOMPARE(imageFilename(itemWith(pngs)), QStringLiteral("a.png"));
        // With no size known the value is just the file count.
        QCOMPARE(extraMetadata(itemWith(pngs)),
                 (ExtraMetadata{QStringLiteral("Size"), QStringLiteral("2 files")}));

        ClipboardPayload pdfs =
            files(ClipboardPayloadKind::file,
                  {attachment(QStringLiteral("a.pdf"), false), attachment(QStringLiteral("b.pdf"), false)});
        QCOMPARE(cardKind(itemWith(pdfs)), ClipCardKind::text);
        QCOMPARE(extraMetadata(itemWith(pdfs)),
                 (ExtraMetadata{QStringLiteral("Size"), QStringLiteral("2 files")}));  // sizes unknown
        // Only the sizes that are present add up: 1000 + 482133 = 483133. The folder has none and
        // is counted apart from the files, unlike in detailText.
        const ClipboardPayload sized =
            files(ClipboardPayloadKind::file, {attachment(QStringLiteral("a.pdf"), false, 1000),
                                               attachment(QStringLiteral("b.pdf"), false, 482133),
                                               attachment(QStringLiteral("c"), true)});
        QCOMPARE(extraMetadata(itemWith(sized)).value,
                 QStringLiteral("2 files, 1 folder · ") + formattedByteCount(483133));

        // A copied image has no file name, so its dimensions stand in.
        QCOMPARE(imageFilename(itemWith(image(3, 4))), QStringLiteral("3 \u00d7 4 image"));
        QCOMPARE(extraMetadata(itemWith(image(3, 4))),
                 (ExtraMetadata{QStringLiteral("Size"), QStringLiteral("2.4 MB")}));

        const auto tab = link(ClipboardPayloadKind::browserTab,
                              QStringLiteral("https://www.news.www.example.com/x"), QStringLiteral("T"));
        QCOMPARE(cardKind(itemWith(tab)), ClipCardKind::link);
        QCOMPARE(extraMetadata(itemWith(tab)).value, QStringLiteral("news.example.com"));
        // A mail address has no host, so the whole address is shown.
        QCOMPARE(extraMetadata(
                     itemWith(link(ClipboardPayloadKind::link, QStringLiteral("mailto:a@b.c"), std::nullopt)))
                     .value,
                 QStringLiteral("mailto:a@b.c"));
        ClipboardPayload bare = link(ClipboardPayloadKind::link, std::nullopt, std::nullopt);
        // link() leaves text absent when there is no address, so it is set by hand to show that
        // the card falls back to it.
        bare.text = QStringLiteral("typed");
        QCOMPARE(extraMetadata(itemWith(bare)).value, QStringLiteral("typed"));

        // A colour clip reports its format, where other text reports its length.
        QCOMPARE(extraMetadata(itemWith(text(ClipboardPayloadKind::text, QStringLiteral("#fff")))),
                 (ExtraMetadata{QStringLiteral("Format"), QStringLiteral("HEX")}));
        QCOMPARE(extraMetadata(itemWith(text(ClipboardPayloadKind::text, QStringLiteral("x")))).value,
                 QStringLiteral("1 char"));
        // The combining accent joins the b before it, so four code points count as 3 characters.
        QCOMPARE(extraMetadata(itemWith(text(ClipboardPayloadKind::code, QStringLiteral("ab\u0301c")))).value,
                 QStringLiteral("3 chars"));
    }

    // The rows sit on both sides of each limit. Parts of a unit are dropped, not rounded, so 59.9
    // s reads 59s, and a time in the future reads as just now.
    void relativeTimes_data() {
        QTest::addColumn<double>("secondsAgo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("future") << -30.0 << "just now";
        QTest::newRow("4.9 s") << 4.9 << "just now";
        QTest::newRow("5 s") << 5.0 << "5s ago";
        QTest::newRow("59.9 s") << 59.9 << "59s ago";
        QTest::newRow("60 s") << 60.0 << "1m ago";
        QTest::newRow("3599 s") << 3599.0 << "59m ago";
        QTest::newRow("3600 s") << 3600.0 << "1h ago";
        QTest::newRow("23h59m") << 86399.0 << "23h ago";
        // This depends on elapsed time and not on the calendar: 24 hours up to, but not including,
        // 48 hours.
        QTest::newRow("24 h") << 86400.0 << "Yesterday";
        QTest::newRow("36 h") << 129600.0 << "Yesterday";
        QTest::newRow("2 days") << 172800.0 << "2d ago";
        // 6 × 86400 + 82800 = 601200 s, an hour short of the seven days at which dates take over.
        QTest::newRow("6 days 23 hours") << 6 * 86400.0 + 23 * 3600.0 << "6d ago";
    }
    void relativeTimes() {
        QFETCH(double, secondsAgo);
        QFETCH(QString, expected);
        // Timestamps are in seconds, and below seven days only the difference matters, so the base
        // value is arbitrary.
        const Timestamp now = 800000000;
        QCOMPARE(PQRelativeTime::string(now - secondsAgo, now), expected);
    }

    void oldTimesShowTheLocalDate() {
        // Set before the first conversion, because the expected day depends on the local zone:
        // 03:00 UTC is 22:00 the evening before in New York.
        qputenv("TZ", "America/New_York");
        // 2026-03-07 03:00 UTC is still March 6 in New York.
        const Timestamp date = timestampFromUnixMilliseconds(
            QDateTime(QDate(2026, 3, 7), QTime(3, 0), Qt::UTC).toMSecsSinceEpoch());
        // Exactly seven days is already old enough for a date.
        QCOMPARE(PQRelativeTime::string(date, date + 7 * 86400), QStringLiteral("Mar 6"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The locale changes the name of the month but not the order of month and day.
        QCOMPARE(PQRelativeTime::string(date, date + 30 * 86400), QStringLiteral("M\u00e4rz 6"));
        // The default locale belongs to the whole process, so the one from initTestCase is put
        // back for the slots that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qunsetenv("TZ");
    }

    void monospaceRule_data() {
        QTest::addColumn<ClipboardPayloadKind>("kind");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("monospace");
        using K = ClipboardPayloadKind;
        QTest::newRow("a call on one line") << K::text << QStringLiteral("print(value)") << true;
        // The same call as above, but a space before a line break with more text after it tips the
        // verdict to prose.
        QTest::newRow("the call, then a space before a line end")
            << K::text << QStringLiteral("print(value) \nand more") << false;
        // Here nothing follows the break, so the space before it does not count against the text.
        QTest::newRow("a space before a line end only at the end")
            << K::text << QStringLiteral("a = b \n") << true;
        QTest::newRow("prose") << K::text << QStringLiteral("Meet at noon, bring the keys.") << false;
        QTest::newRow("a shell variable") << K::text << QStringLiteral("echo $HOME") << true;
        // The kind alone decides for code; the words are not examined.
        QTest::newRow("code, whatever it says") << K::code << QStringLiteral("plain words") << true;
    }
    void monospaceRule() {
        QFETCH(ClipboardPayloadKind, kind);
        QFETCH(QString, body);
        QFETCH(bool, monospace);
        QCOMPARE(usesMonospace(summarize(text(kind, body))), monospace);
    }

    // The columns hold optionals, so a row can tell an absent address or text from an empty one.
    void linkCardHosts_data() {
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<std::optional<QString>>("body");
        QTest::addColumn<QString>("host");
        QTest::newRow("web prefix at the start") << std::optional(QStringLiteral("https://www.example.com/a"))
                                                 << std::optional<QString>() << QStringLiteral("example.com");
        QTest::newRow("web prefix inside too")
            << std::optional(QStringLiteral("https://docs.www.example.org")) << std::optional<QString>()
            << QStringLiteral("docs.example.org");
        // The text is used only when there is no address.
        QTest::newRow("no address: the text")
            << std::optional<QString>() << std::optional(QStringLiteral("notes")) << QStringLiteral("notes");
        QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << QString();
    }
    void linkCardHosts() {
        QFETCH(std::optional<QString>, url);
        QFETCH(std::optional<QString>, body);
        QFETCH(QString, host);
        ClipboardPayload p = link(ClipboardPayloadKind::link, url, std::nullopt);
        // Replaces the copy of the address that link() put into text, so the two can be set
        // independently in each row.
        p.text = body;
        QCOMPARE(cardHost(summarize(p)), host);
    }
};

QTEST_GUILESS_MAIN(TestClipTexts)
#include "tst_clip_texts.moc"
