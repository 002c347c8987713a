#include "pasteboard/ClipboardPayloadWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStringList>

#include "model/WebURL.h"
#include "platform/Pasteboard.h"

namespace pastiq::ClipboardPayloadWriter {
namespace {

bool isSingleFileName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

void writeLink(Pasteboard& pasteboard, const ClipboardPayload& p) {
    const auto url = p.urlString ? parseURL(*p.urlString) : std::nullopt;
    if (!url) {
        if (p.text) {
            pasteboard.setString(*p.text, PasteboardType::string);
        }
        return;
    }
    pasteboard.writeURLs({*url});
    pasteboard.setString(*p.urlString, PasteboardType::string);
    if (p.linkTitle) {
        pasteboard.setString(*p.linkTitle, PasteboardType::urlName);
    }
}

// Whether Qt can decode the bytes, judged from the format and size their header gives: decoding
// every pixel of a large image here would hold up the main thread for no gain.
bool looksDecodable(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
}

void writeImage(Pasteboard& pasteboard, const ClipboardPayload& p) {
    if (!p.imageData || !looksDecodable(*p.imageData)) {
        return;
    }
    if (!pasteboard.writeImageBytes(*p.imageData)) {
        pasteboard.setData(*p.imageData, PasteboardType::png);
    }
}

void writeAttachments(Pasteboard& pasteboard, const ClipboardPayload& p, const QString& stagingParent) {
    QList<QUrl> locations;
    QStringList paths;
    for (const ClipboardAttachment& a : p.attachments) {
        paths.append(a.originalPath);
        if (!a.inlineData || a.isDirectory) {
            if (QFileInfo::exists(a.originalPath)) {
                locations.append(QUrl::fromLocalFile(a.originalPath));
            }
            continue;
        }
        const StagedFile staged = temporaryFileURL(a.name, *a.inlineData, stagingParent);
        if (staged.path) {
            locations.append(QUrl::fromLocalFile(*staged.path));
        }
    }
    if (!locations.isEmpty()) {
        pasteboard.writeURLs(locations);
    }
    const QString text = paths.join(QLatin1Char('\n'));
    if (!text.isEmpty()) {
        pasteboard.setString(text, PasteboardType::string);
    }
}

}  // namespace

StagedFile temporaryFileURL(const QString& name, const QByteArray& data, const QString& stagingParent) {
    const QString folder = stagingParent + QStringLiteral("/pastiq-staging");
    if (!QDir().mkpath(folder)) {
        return {std::nullopt, QStringLiteral("Could not create ") + folder};
    }
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString fileName =
        uuid + QLatin1Char('-') +
        (name.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : name);
    if (!isSingleFileName(fileName)) {
        return {std::nullopt, QStringLiteral("Not a file name: ") + name};
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        return {std::nullopt, file.errorString()};
    }
    return {path, QString()};
}

qint64 writePayloadToGeneralPasteboard(Pasteboard& pasteboard, const ClipboardPayload& p,
                                       const QString& stagingParent) {
    pasteboard.clearContents();
    switch (p.kind) {
        case ClipboardPayloadKind::text:
        case ClipboardPayloadKind::code:
            pasteboard.setString(p.text.value_or(QString()), PasteboardType::string);
            break;
        case ClipboardPayloadKind::link:
        case ClipboardPayloadKind::browserTab:
            writeLink(pasteboard, p);
            break;
        case ClipboardPayloadKind::image:
            writeImage(pasteboard, p);
            break;
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            writeAttachments(pasteboard, p, stagingParent);
            break;
    }
    return pasteboard.changeCount();
}

}  // namespace pastiq::ClipboardPayloadWriter
