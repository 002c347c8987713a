#include "pasteboard/ClipboardPayloadReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeDatabase>

#include "model/JsonReader.h"
#include "model/WebURL.h"
#include "platform/Pasteboard.h"

namespace pastiq::ClipboardPayloadReader {
namespace {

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

bool containsDirectImagePayload(const Pasteboard& pasteboard) {
    const QStringList types = pasteboard.types();
    return types.contains(PasteboardType::png) || types.contains(PasteboardType::tiff) ||
           !pasteboard.readImages().isEmpty();
}

std::optional<QByteArray> pngData(const Pasteboard& pasteboard) {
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
                inlineBudget -= bytes.size();
                a.inlineData = std::move(bytes);
            }
        }
    }
    return a;
}

std::optional<ClipboardPayload> attachmentPayload(const Pasteboard& pasteboard,
                                                  qint64 maxInlineAttachmentBytes, ClipboardPayload base) {
    qint64 inlineBudget = maxInlineTotalBytes;
    for (const QUrl& url : pasteboard.readURLs()) {
        if (url.isLocalFile()) {
            base.attachments.append(attachmentForFile(url, maxInlineAttachmentBytes, inlineBudget));
        }
    }
    if (base.attachments.isEmpty()) {
        return std::nullopt;
    }
    const bool allFolders = std::all_of(base.attachments.cbegin(), base.attachments.cend(),
                                        [](const ClipboardAttachment& a) { return a.isDirectory; });
    base.kind = allFolders ? ClipboardPayloadKind::folder : ClipboardPayloadKind::file;
    return base;
}

std::optional<ClipboardPayload> urlPayload(const Pasteboard& pasteboard, ClipboardPayload base) {
    const QList<QUrl> urls = pasteboard.readURLs();
    const auto web = std::find_if(urls.cbegin(), urls.cend(), [](const QUrl& u) { return !u.isLocalFile(); });
    if (web == urls.cend()) {
        return std::nullopt;
    }
    base.urlString = web->toString(QUrl::FullyEncoded);
    if (const auto title = pasteboard.stringForType(PasteboardType::urlName)) {
        base.linkTitle = title->trimmed();
    }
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
bool isMultiLine(const QString& t) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('\n') && (i == 0 || t[i - 1] != QLatin1Char('\r'))) {
            return true;
        }
    }
    return false;
}

bool containsAny(const QString& haystack, std::initializer_list<const char*> needles) {
    return std::any_of(needles.begin(), needles.end(),
                       [&](const char* n) { return haystack.contains(QLatin1String(n)); });
}

bool isJsonDocument(const QString& t) {
    const QByteArray utf8 = t.toUtf8();
    return json::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                       [](json::Element root) { return root.is_object() || root.is_array(); });
}

}  // namespace

bool isMarkedSecret(const Pasteboard& pasteboard) {
    static const QString hint = QStringLiteral("x-kde-passwordManagerHint");
    if (!pasteboard.types().contains(hint)) {
        return false;
    }
    const auto value = pasteboard.dataForType(hint);
    return value && value->trimmed() == "secret";
}

bool looksLikeURL(const QString& text) {
    // The parser lower-cases the scheme; the scheme test is on the text as written.
    const auto url = parseURL(text);
    return url && text.startsWith(QLatin1String("http")) && url->scheme().startsWith(QLatin1String("http")) &&
           !url->host().isEmpty();
}

std::optional<QString> detectCodeLanguage(const QString& text) {
    const QString t = text.trimmed();
    const QString lower = t.toLower();
    const bool multiLine = isMultiLine(t);
    if ((t.startsWith(QLatin1Char('{')) || t.startsWith(QLatin1Char('['))) && isJsonDocument(t)) {
        return QStringLiteral("json");
    }
    if (!multiLine && !t.contains(QLatin1Char('{')) && !t.contains(QLatin1Char(';'))) {
        return std::nullopt;
    }
    if (containsAny(lower, {"import swiftui", "func ", "struct "})) {
        return QStringLiteral("swift");
    }
    if (containsAny(lower, {"const ", "function ", "=>"})) {
        return QStringLiteral("javascript");
    }
    if (lower.startsWith(QLatin1String("#!/bin/")) || containsAny(lower, {"echo ", "export "})) {
        return QStringLiteral("bash");
    }
    if (containsAny(lower, {"<html", "<div", "</"})) {
        return QStringLiteral("html");
    }
    if (lower.contains(QLatin1Char('{')) && lower.contains(QLatin1Char(':')) &&
        lower.contains(QLatin1Char(';'))) {
        return QStringLiteral("css");
    }
    if (containsAny(lower, {"select ", " from "})) {
        return QStringLiteral("sql");
    }
    if (!multiLine) {
        return std::nullopt;
    }
    if (containsAny(t, {"{", "}", "let ", "="})) {
        return QStringLiteral("code");
    }
    return std::nullopt;
}

std::optional<ClipboardPayload> readPayload(const Pasteboard& pasteboard, qint64 maxInlineAttachmentBytes,
                                            const std::optional<QString>& sourceAppBundleID,
                                            const std::optional<QString>& sourceAppName, Timestamp now) {
    const ClipboardPayload base =
        emptyPayload(ClipboardPayloadKind::text, sourceAppBundleID, sourceAppName, now);

    if (containsDirectImagePayload(pasteboard)) {
        if (auto png = pngData(pasteboard); png && !png->isEmpty()) {
            ClipboardPayload p = base;
            p.kind = ClipboardPayloadKind::image;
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
    const QString trimmed = string->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    ClipboardPayload p = base;
    if (looksLikeURL(trimmed)) {
        p.kind = ClipboardPayloadKind::link;
        p.text = trimmed;
        p.urlString = trimmed;
        return p;
    }
    p.text = *string;
    if (auto language = detectCodeLanguage(*string)) {
        p.kind = ClipboardPayloadKind::code;
        p.languageHint = std::move(language);
    }
    return p;
}

}  // namespace pastiq::ClipboardPayloadReader
