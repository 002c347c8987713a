// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasteboard/ClipboardPayloadReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>

#include "model/JsonReader.h"
#include "model/TextCaseSearch.h"
#include "model/WebURL.h"
#include "platform/Pasteboard.h"

namespace pastiq::ClipboardPayloadReader {
namespace {

// Turns the contents of a pasteboard into at most one payload, trying image, local files, web URL
// and text in that order and stopping at the first that works. Each step fills a copy of one base
// payload that holds the source application and the time; a step that finds nothing leaves the
// contents to the next. Text is sorted further into link, code or plain text, searched largely
// through views rather than copies.
ClipboardPayload emptyPayload(ClipboardPayloadKind kind, const std::optional<QString>& bundleID,
                              const std::optional<QString>& appName, Timestamp now) {
    ClipboardPayload p;
    p.kind = kind;
    p.sourceAppBundleID = bundleID;
    p.sourceAppName = appName;
    p.createdAt = now;
    return p;
}

std::optional<QByteArray> pngData(const QImage& image) {
    if (image.isNull()) {
        return std::nullopt;
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || out.isEmpty()) {
        return std::nullopt;
    }
    return out;
}

// The type list is asked first: readImages runs only when neither PNG nor TIFF is offered.
bool containsDirectImagePayload(const PasteboardContents& pasteboard) {
    const QStringList types = pasteboard.types();
    return types.contains(PasteboardType::png) || types.contains(PasteboardType::tiff) ||
           !pasteboard.readImages().isEmpty();
}

// PNG bytes pass through as they are, while a TIFF is decoded and encoded again. A TIFF that
// cannot be decoded falls through to the first ready image.
std::optional<QByteArray> pngData(const PasteboardContents& pasteboard) {
    if (auto png = pasteboard.dataForType(PasteboardType::png)) {
        return png;
    }
    if (const auto tiff = pasteboard.dataForType(PasteboardType::tiff)) {
        const QImage decoded = QImage::fromData(*tiff);
        if (!decoded.isNull()) {
            return pngData(decoded);  // a failed conversion ends the search
        }
    }
    const QList<QImage> images = pasteboard.readImages();
    if (!images.isEmpty()) {
        return pngData(images.front());
    }
    return std::nullopt;
}

// The path without a trailing slash, so a folder copied as "file:///a/b/" is named "b".
QString localPath(const QUrl& url) {
    const QString path = url.toLocalFile();
    return path.size() > 1 && path.endsWith(QLatin1Char('/')) ? QDir::cleanPath(path) : path;
}

// "/a/b" gives "b"; "/" has an empty last section, so the path itself serves as the name.
QString lastComponent(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    return name.isEmpty() ? path : name;
}

// inlineBudget: what the clip may still carry inline; a file that does not fit goes by reference.
ClipboardAttachment attachmentForFile(const QUrl& url, qint64 maxInlineAttachmentBytes,
                                      qint64& inlineBudget) {
    ClipboardAttachment a;
    a.id = QUuid::createUuid();
    a.originalPath = localPath(url);
    const QFileInfo info(a.originalPath);
    // A missing file stays in the clip with just its path and a name, and no content or size.
    if (!info.exists()) {
        a.name = lastComponent(a.originalPath);
        return a;
    }
    a.isDirectory = info.isDir();
    a.name = info.fileName().isEmpty() ? lastComponent(a.originalPath) : info.fileName();
    if (!a.isDirectory) {
        a.byteCount = info.size();
    }
    static const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(info);
    if (type.isValid()) {
        a.typeIdentifier = type.name();
    }
    // Only regular files are read: a pipe or device would block or never end.
    if (info.isFile() && a.byteCount && *a.byteCount <= maxInlineAttachmentBytes &&
        *a.byteCount <= inlineBudget) {
        QFile file(a.originalPath);
        if (file.open(QIODevice::ReadOnly)) {
            // Never more than was measured: a file growing meanwhile must not break the budget.
            QByteArray bytes = file.read(*a.byteCount);
            if (file.error() == QFileDevice::NoError) {
                // Charged for the bytes read, across the files of one clip: with 33554432 to
                // spend, 20000000 bytes leave 13554432, so a following file of 15000000 goes by
                // reference while a later one of 10000000 still fits, if the per-file limit allows
                // them.
                inlineBudget -= bytes.size();
                a.inlineData = std::move(bytes);
            }
        }
    }
    return a;
}

std::optional<ClipboardPayload> attachmentPayload(const PasteboardContents& pasteboard,
                                                  qint64 maxInlineAttachmentBytes, ClipboardPayload base) {
    qint64 inlineBudget = maxInlineTotalBytes;
    for (const QUrl& url : pasteboard.readURLs()) {
        if (url.isLocalFile()) {
            base.attachments.append(attachmentForFile(url, maxInlineAttachmentBytes, inlineBudget));
        }
    }
    // Finding nothing local lets readPayload go on to web URLs. The test must also come before the
    // all_of below, which is true for an empty list.
    if (base.attachments.isEmpty()) {
        return std::nullopt;
    }
    const bool allFolders = std::all_of(base.attachments.cbegin(), base.attachments.cend(),
                                        [](const ClipboardAttachment& a) { return a.isDirectory; });
    base.kind = allFolders ? ClipboardPayloadKind::folder : ClipboardPayloadKind::file;
    return base;
}

// Takes the first non-local URL and ignores the rest. readPayload calls this after
// attachmentPayload, so it is reached only when no URL was a local file.
std::optional<ClipboardPayload> urlPayload(const PasteboardContents& pasteboard, ClipboardPayload base) {
    const QList<QUrl> urls = pasteboard.readURLs();
    const auto web = std::find_if(urls.cbegin(), urls.cend(), [](const QUrl& u) { return !u.isLocalFile(); });
    if (web == urls.cend()) {
        return std::nullopt;
    }
    base.urlString = web->toString(QUrl::FullyEncoded);
    if (const auto title = pasteboard.stringForType(PasteboardType::urlName)) {
        base.linkTitle = title->trimmed();
    }
    // A title that is missing, blank once trimmed or equal to the encoded URL tells nothing new,
    // so the clip is a plain link with the URL as its text.
    if (base.linkTitle && !base.linkTitle->isEmpty() && *base.linkTitle != *base.urlString) {
        base.kind = ClipboardPayloadKind::browserTab;
        base.text = base.linkTitle;
    } else {
        base.kind = ClipboardPayloadKind::link;
        base.text = base.urlString;
    }
    return base;
}

// A line feed that is not the second half of a CR LF pair.
bool isMultiLine(QStringView t) {
    for (qsizetype at = t.indexOf(QLatin1Char('\n')); at >= 0; at = t.indexOf(QLatin1Char('\n'), at + 1)) {
        // The test for 0 comes first so that t[at - 1] stays in range. "a\nb" is multi-line,
        // "a\r\nb" is not.
        if (at == 0 || t[at - 1] != QLatin1Char('\r')) {
            return true;
        }
    }
    return false;
}

bool isJsonDocument(QStringView t) {
    // Must outlive the parse, which reads it through a view.
    const QByteArray utf8 = t.toUtf8();
    return json::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                       [](json::Element root) { return root.is_object() || root.is_array(); });
}

// Spaces and line breaks are never part of a valid URL: most copied text is rejected without parsing.
bool mayBeURL(QStringView text) {
    // Case counts here: text starting with "HTTP" is turned down before any parsing.
    return text.startsWith(QLatin1String("http")) && !text.contains(QLatin1Char(' ')) &&
           !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
           !text.contains(QLatin1Char('\t'));
}

// The formatted forms offered beside the text, in the order offered, each bounded like an inline file;
// one over the bound is left out and the text is kept without it.
QList<ClipboardFormattedText> formattedText(const PasteboardContents& pasteboard, qint64 maxBytes) {
    QList<ClipboardFormattedText> forms;
    for (const QString& type : pasteboard.types()) {
        if (!formattedTextTypes().contains(type)) {
            continue;
        }
        if (auto bytes = pasteboard.optionalDataForType(type, maxBytes); bytes && !bytes->isEmpty()) {
            forms.append({type, std::move(*bytes)});
        }
    }
    return forms;
}

}  // namespace

bool isMarkedSecret(const PasteboardContents& pasteboard) {
    static const QString hint = QStringLiteral("x-kde-passwordManagerHint");
    if (!pasteboard.types().contains(hint)) {
        return false;
    }
    const auto value = pasteboard.dataForType(hint);
    // Surrounding whitespace is ignored but case is not: "secret\n" matches, "Secret" does not.
    return value && value->trimmed() == "secret";
}

bool looksLikeURL(const QString& text) {
    // The parser lower-cases the scheme; the scheme test is on the text as written.
    if (!mayBeURL(text)) {
        return false;
    }
    const auto url = parseURL(text);
    // The prefix covers http and https alike, and the host test turns down text such as
    // "http:abc".
    return url && url->scheme().startsWith(QLatin1String("http")) && !url->host().isEmpty();
}

// The first rule that matches wins, so their order decides mixed text: "const a = {b: 1};" also
// has the three css signs but is javascript.
std::optional<QString> detectCodeLanguage(const QString& text) {
    // The rules read the text in lower case; a large clip is searched without making that copy.
    const QStringView t = QStringView(text).trimmed();
    const bool multiLine = isMultiLine(t);
    // Tried before the single-line test below, which would reject "[1, 2]" for having neither a
    // brace nor a semicolon.
    if ((t.startsWith(QLatin1Char('{')) || t.startsWith(QLatin1Char('['))) && isJsonDocument(t)) {
        return QStringLiteral("json");
    }
    // One line without either sign is taken as prose: "select a from b" gets no language.
    if (!multiLine && !t.contains(QLatin1Char('{')) && !t.contains(QLatin1Char(';'))) {
        return std::nullopt;
    }
    // The rules below index the result by position in this list, so a keyword inserted before the
    // end shifts them. The words are in lower case because they are matched against lower-cased
    // text.
    static const QList<QLatin1String> keywords{
        QLatin1String("import swiftui"),
        QLatin1String("func "),
        QLatin1String("struct "),
        QLatin1String("const "),
        QLatin1String("function "),
        QLatin1String("=>"),
        QLatin1String("echo "),
        QLatin1String("export "),
        QLatin1String("<html"),
        QLatin1String("<div"),
        QLatin1String("</"),
        QLatin1String("{"),
        QLatin1String(":"),
        QLatin1String(";"),
        QLatin1String("select "),
        QLatin1String(" from "),
    };
    const QList<bool> in = containsInCase(t, TextCase::lower, keywords);
    if (in[0] || in[1] || in[2]) {
        return QStringLiteral("swift");
    }
    if (in[3] || in[4] || in[5]) {
        return QStringLiteral("javascript");
    }
    if (startsWithInCase(t, TextCase::lower, QLatin1String("#!/bin/")) || in[6] || in[7]) {
        return QStringLiteral("bash");
    }
    if (in[8] || in[9] || in[10]) {
        return QStringLiteral("html");
    }
    // Unlike the keyword rules above, this one needs all of its signs, as a colon or semicolon
    // alone proves little.
    if (in[11] && in[12] && in[13]) {
        return QStringLiteral("css");
    }
    if (in[14] || in[15]) {
        return QStringLiteral("sql");
    }
    // A single line that got here has a brace or semicolon but matched no rule, which is not
    // enough to call it code.
    if (!multiLine) {
        return std::nullopt;
    }
    // Case matters here: "let " counts, "Let " does not.
    const QList<bool> code =
        containsInCase(t, TextCase::asIs,
                       {QLatin1String("{"), QLatin1String("}"), QLatin1String("let "), QLatin1String("=")});
    if (code.contains(true)) {
        return QStringLiteral("code");
    }
    return std::nullopt;
}

std::optional<ClipboardPayload> readPayload(const PasteboardContents& pasteboard,
                                            qint64 maxInlineAttachmentBytes,
                                            const std::optional<QString>& sourceAppBundleID,
                                            const std::optional<QString>& sourceAppName, Timestamp now) {
    const ClipboardPayload base =
        emptyPayload(ClipboardPayloadKind::text, sourceAppBundleID, sourceAppName, now);

    // An image wins over files and text offered with it; one that yields no bytes falls through to
    // them.
    if (containsDirectImagePayload(pasteboard)) {
        if (auto png = pngData(pasteboard); png && !png->isEmpty()) {
            ClipboardPayload p = base;
            p.kind = ClipboardPayloadKind::image;
            // Measured before the move on the next line empties png.
            const ImageDimensions size = ClipboardPayload::imageDimensions(*png);
            p.imageData = std::move(png);
            p.imageWidth = size.width;
            p.imageHeight = size.height;
            return p;
        }
    }
    if (auto files = attachmentPayload(pasteboard, maxInlineAttachmentBytes, base)) {
        return files;
    }
    if (auto link = urlPayload(pasteboard, base)) {
        return link;
    }
    const auto string = pasteboard.stringForType(PasteboardType::string);
    if (!string) {
        return std::nullopt;
    }
    // A view: a large clip is never copied to be trimmed.
    const QStringView trimmed = QStringView(*string).trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    ClipboardPayload p = base;
    // Gathered before the kind is settled, so a link keeps its forms too.
    p.formattedText = formattedText(pasteboard, maxInlineAttachmentBytes);
    // The cheap test runs on the view first, so that toString copies only text that may be a URL.
    if (mayBeURL(trimmed) && looksLikeURL(trimmed.toString())) {
        p.kind = ClipboardPayloadKind::link;
        p.text = trimmed.toString();
        p.urlString = p.text;
        return p;
    }
    // Text that is not a link keeps its surrounding whitespace, while a link is stored trimmed.
    p.text = *string;
    if (auto language = detectCodeLanguage(*string)) {
        p.kind = ClipboardPayloadKind::code;
        p.languageHint = std::move(language);
    }
    return p;
}

}  // namespace pastiq::ClipboardPayloadReader
