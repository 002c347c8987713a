// SPDX-License-Identifier: GPL-3.0-or-later
// Any text a user can copy, through the classifiers that decide what it is: a web link, code in a
// language, a colour, a secret.
#include "FuzzSupport.h"
#include "model/ClipPresentation.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "platform/fake/InMemoryPasteboard.h"

using namespace pastiq;

namespace {

// Turns the input into text and checks rules that must hold for any text, so no expected results
// are stored. Language and colour detection are checked by themselves first; then the text goes
// through an in-memory pasteboard, and the clip that comes out must agree with the same
// classifiers called directly. Last, the text is put into text, link and file payloads whatever it
// was classified as, and each is presented. A rule that fails aborts the process with its
// description.
const QStringList languages = {
    QStringLiteral("json"), QStringLiteral("swift"), QStringLiteral("javascript"), QStringLiteral("bash"),
    QStringLiteral("html"), QStringLiteral("css"),   QStringLiteral("sql"),        QStringLiteral("code"),
};

ClipboardPayload payloadOf(ClipboardPayloadKind kind, const QString& text) {
    ClipboardPayload p;
    p.kind = kind;
    p.text = text;
    return p;
}

void checkLanguage(const QString& text) {
    const auto language = ClipboardPayloadReader::detectCodeLanguage(text);
    // No language at all is a valid answer. A hint that detection newly returns has to be added to
    // the list above, or this aborts.
    fuzz::require(!language || languages.contains(*language), "a language is one of the known hints");
    const QString t = text.trimmed();
    // A CR LF pair is one character that is not a line feed.
    bool multiLine = false;
    // Looks at the trimmed text, so line breaks around it do not count. "a\nb" has several lines
    // by this test, "a\r\nb" has one.
    for (qsizetype i = 0; i < t.size(); ++i) {
        multiLine = multiLine || (t[i] == u'\n' && (i == 0 || t[i - 1] != u'\r'));
    }
    // JSON has a rule of its own because a one-line array such as [1, 2] holds neither a brace nor
    // a semicolon and would break the rule below.
    if (language == QStringLiteral("json")) {
        fuzz::require(t.startsWith(u'{') || t.startsWith(u'['), "JSON begins with a bracket");
    } else if (!multiLine) {
        fuzz::require(!language || t.contains(u'{') || t.contains(u';'),
                      "one line without braces or semicolons is not code");
    }
    // The padding has line feeds on both sides, so this also shows that outer line breaks do not
    // make a single line count as several.
    fuzz::require(ClipboardPayloadReader::detectCodeLanguage(QStringLiteral(" \n\t") + text +
                                                             QStringLiteral("\n ")) == language,
                  "surrounding blank space does not change the language");
}

void checkColor(const QString& text) {
    const auto hex = hexColor(payloadOf(ClipboardPayloadKind::text, text));
    fuzz::require(hexColor(payloadOf(ClipboardPayloadKind::code, text)) == hex,
                  "code clips name colours too");
    fuzz::require(!hexColor(payloadOf(ClipboardPayloadKind::link, text)), "links never name colours");
    if (!hex) {
        return;
    }
    // For example, " #1af " must come out as "#1AF".
    fuzz::require(*hex == text.trimmed().toUpper(), "a colour is the trimmed text in upper case");
    // The sizes include the # sign: 4, 7 and 9 characters.
    fuzz::require(hex->startsWith(u'#') && (hex->size() == 4 || hex->size() == 7 || hex->size() == 9),
                  "a colour is # and 3, 6 or 8 digits");
    fuzz::require(hexColor(payloadOf(ClipboardPayloadKind::text, *hex)) == hex, "a colour names itself");
    fuzz::require(colorFromHexString(*hex).has_value(), "a colour parses as a colour");
}

// The reader applies the classifiers as documented: blank is nothing, then a link, then code.
void checkReader(const QString& text) {
    // A new pasteboard for each input, so nothing copied earlier can affect the result.
    InMemoryPasteboard pasteboard;
    pasteboard.copyString(text);
    const auto payload = ClipboardPayloadReader::readPayload(pasteboard, 1024, std::nullopt, std::nullopt, 0);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        fuzz::require(!payload, "blank text is no clip");
        return;
    }
    fuzz::require(payload.has_value(), "text that is not blank is a clip");
    // The link test sees the trimmed text, and a link stores that trimmed form. Other text keeps
    // its surrounding blank space, as checked further down.
    if (ClipboardPayloadReader::looksLikeURL(trimmed)) {
        fuzz::require(payload->kind == ClipboardPayloadKind::link && payload->text == trimmed &&
                          payload->urlString == trimmed,
                      "a web address is a link to itself");
        // Strict mode rejects malformed addresses instead of repairing them. The prefix test
        // accepts both http and https.
        const QUrl url(trimmed, QUrl::StrictMode);
        fuzz::require(
            url.isValid() && url.scheme().startsWith(QStringLiteral("http")) && !url.host().isEmpty(),
            "a link has a web scheme and a host");
        return;
    }
    fuzz::require(payload->text == text, "a text clip keeps the text as copied");
    fuzz::require(payload->languageHint == ClipboardPayloadReader::detectCodeLanguage(text),
                  "a text clip carries the detected language");
    // Links have returned by now, so kind and hint must agree both ways: code has a language, and
    // anything else has none.
    fuzz::require((payload->kind == ClipboardPayloadKind::code) == payload->languageHint.has_value(),
                  "a clip with a language is code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bytes that are not valid UTF-8 become replacement characters, so any input yields a text to
    // check.
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    checkLanguage(text);
    checkColor(text);
    checkReader(text);
    for (auto kind : {ClipboardPayloadKind::text, ClipboardPayloadKind::link, ClipboardPayloadKind::file}) {
        ClipboardPayload p = payloadOf(kind, text);
        if (kind == ClipboardPayloadKind::file) {
            // The text is used both alone and as the end of a path, so slashes, dots and control
            // characters in it reach the code that displays files.
            p.attachments.append(
                {QUuid(), text, QStringLiteral("/tmp/") + text, false, 3, std::nullopt, "abc"});
        } else if (kind == ClipboardPayloadKind::link) {
            p.urlString = text;
        }
        fuzz::presentPayload(p);
    }
    return 0;
}
