// SPDX-License-Identifier: GPL-3.0-or-later
// What another application can put on the clipboard: any types with any bytes, image objects, and
// URLs, local files among them (a folder, a pipe, a device, a file that is gone). The reader makes
// at most one payload of it, of the shape its kind promises, which survives the trip to a peer.
#include <fuzzer/FuzzedDataProvider.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

#include "FuzzSupport.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "platform/fake/InMemoryPasteboard.h"

using namespace pastiq;

namespace {

QTemporaryDir* folder = nullptr;
QStringList localPaths;  // made once, in the first run

const QStringList knownTypes = {
    PasteboardType::string,
    PasteboardType::png,
    PasteboardType::tiff,
    PasteboardType::urlName,
    QStringLiteral("x-kde-passwordManagerHint"),
    QStringLiteral("text/plain"),
    QStringLiteral("text/uri-list"),
    QStringLiteral("text/html"),
    QStringLiteral("text/rtf"),
    QStringLiteral("image/jpeg"),
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray tinyPng() {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Every sort of thing a copied file URL can name.
bool makeLocalFiles() {
    const QDir dir(folder->path());
    bool ok = writeFile(dir.filePath(QStringLiteral("note.txt")), "some notes\n") &&
              writeFile(dir.filePath(QStringLiteral("empty.txt")), {}) &&
              writeFile(dir.filePath(QStringLiteral("picture.png")), tinyPng()) &&
              dir.mkpath(QStringLiteral("folder/inner")) &&
              writeFile(dir.filePath(QStringLiteral("folder/inner/a.txt")), "a") &&
              ::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600) == 0 &&
              QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero")));
    for (const char* name : {"note.txt", "empty.txt", "picture.png", "folder", "folder/inner", "pipe", "zero",
                             "gone.txt", "folder/../note.txt", "file with spaces & ünïcode.txt"}) {
        localPaths.append(dir.filePath(QString::fromUtf8(name)));
    }
    return ok;
}

QString typeFrom(FuzzedDataProvider& input) {
    const auto pick = input.ConsumeIntegralInRange<qsizetype>(0, knownTypes.size());
    if (pick < knownTypes.size()) {
        return knownTypes[pick];
    }
    return QString::fromStdString(input.ConsumeRandomLengthString(40));
}

QByteArray bytesFrom(FuzzedDataProvider& input) {
    return QByteArray::fromStdString(input.ConsumeRandomLengthString(4096));
}

QUrl urlFrom(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) {
        return QUrl::fromLocalFile(
            localPaths[input.ConsumeIntegralInRange<qsizetype>(0, localPaths.size() - 1)]);
    }
    return QUrl(QString::fromStdString(input.ConsumeRandomLengthString(200)));
}

void fill(InMemoryPasteboard& pasteboard, FuzzedDataProvider& input) {
    pasteboard.clearContents();
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0: {
                const QString type = typeFrom(input);
                pasteboard.setData(bytesFrom(input), type);
                break;
            }
            case 1: {
                const QString type = typeFrom(input);
                pasteboard.setString(QString::fromStdString(input.ConsumeRandomLengthString(4096)), type);
                break;
            }
            case 2: {
                QList<QUrl> urls;
                for (int n = input.ConsumeIntegralInRange(1, 3); n > 0; --n) {
                    urls.append(urlFrom(input));
                }
                pasteboard.writeURLs(urls);
                break;
            }
            default: {
                QImage image(input.ConsumeIntegralInRange(1, 8), input.ConsumeIntegralInRange(1, 8),
                             input.ConsumeBool() ? QImage::Format_ARGB32 : QImage::Format_RGB16);
                image.fill(QColor::fromRgba(input.ConsumeIntegral<QRgb>()));
                pasteboard.writeImage(image);
                break;
            }
        }
    }
}

void requireShapeOfKind(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text:
        case ClipboardPayloadKind::code:
            fuzz::require(p.text && !p.text->trimmed().isEmpty(), "a text clip has text");
            fuzz::require(p.languageHint.has_value() == (p.kind == ClipboardPayloadKind::code),
                          "exactly code clips have a language");
            break;
        case ClipboardPayloadKind::link:
            fuzz::require(p.urlString && p.text, "a link has its address");
            break;
        case ClipboardPayloadKind::browserTab:
            fuzz::require(p.urlString && p.linkTitle && !p.linkTitle->isEmpty() && p.text == p.linkTitle &&
                              *p.linkTitle != *p.urlString,
                          "a browser tab has an address and a title of its own");
            break;
        case ClipboardPayloadKind::image:
            fuzz::require(p.imageData && !p.imageData->isEmpty(), "an image clip has its bytes");
            break;
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder: {
            fuzz::require(!p.attachments.isEmpty(), "a file clip has its files");
            const bool allFolders = std::all_of(p.attachments.cbegin(), p.attachments.cend(),
                                                [](const ClipboardAttachment& a) { return a.isDirectory; });
            fuzz::require(allFolders == (p.kind == ClipboardPayloadKind::folder),
                          "a folder clip is one of folders only");
            for (const ClipboardAttachment& a : p.attachments) {
                fuzz::require(!a.inlineData || !a.isDirectory, "no folder carries bytes");
            }
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (folder == nullptr) {
        folder = new QTemporaryDir();
        fuzz::require(folder->isValid() && makeLocalFiles(), "the local files clips can name");
    }
    FuzzedDataProvider input(data, size);
    InMemoryPasteboard pasteboard;
    const auto sourceID = QStringLiteral("org.example.Source");
    const auto sourceName = QStringLiteral("Source");
    fill(pasteboard, input);

    (void)ClipboardPayloadReader::isMarkedSecret(pasteboard);
    const auto payload =
        ClipboardPayloadReader::readPayload(pasteboard, 1024, sourceID, sourceName, 786000000.5);
    if (!payload) {
        return 0;
    }
    requireShapeOfKind(*payload);
    // Formatting goes with a text only, each form one the text keeps, within the bound and not empty.
    for (const ClipboardFormattedText& form : payload->formattedText) {
        fuzz::require(payload->text && formattedTextTypes().contains(form.type) && !form.data.isEmpty() &&
                          form.data.size() <= 1024,
                      "a kept form of the text");
    }
    fuzz::require(payload->sourceAppBundleID == sourceID && payload->sourceAppName == sourceName &&
                      payload->createdAt == 786000000.5,
                  "a clip records where and when it was copied");
    fuzz::requireRoundTrip(*payload, encodeClipboardPayload, decodeClipboardPayload,
                           "a read payload survives the trip to a peer");
    fuzz::presentPayload(*payload);
    return 0;
}
