// SPDX-License-Identifier: GPL-3.0-or-later
// New screenshots become clips: on the clipboard, in the history, and sent like a copied image.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "coordinator/PastiqCoordinator.h"
#include "pasteboard/DecodableImage.h"
#include "platform/ScreenshotSource.h"

namespace pastiq {
namespace {

// A screen's worth of PNG is tens of megabytes; a file far beyond that is no screenshot to carry.
constexpr qint64 kMaxScreenshotFileBytes = 268435456;

std::optional<QByteArray> pngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? std::optional(png)
                                                                           : std::nullopt;
}

}  // namespace

void PastiqCoordinator::updateScreenshotWatcher() {
    if (!settings_.syncScreenshotFiles) {
        stopScreenshotWatcher();
        return;
    }
    if (!screenshotWatcher_) {
        screenshotWatcher_ = services_.system.makeScreenshotSource();
        connect(screenshotWatcher_.get(), &ScreenshotSource::screenshotFound, this,
                &PastiqCoordinator::ingestScreenshotFile);
    }
    screenshotWatcher_->start(services_.system.screenshotSettings());
}

void PastiqCoordinator::stopScreenshotWatcher() {
    if (screenshotWatcher_) {
        screenshotWatcher_->stop();
        screenshotWatcher_.reset();
    }
}

struct PastiqCoordinator::LoadedScreenshot {
    QString path;
    bool isImage = false;  // the file decodes as an image; nothing else becomes a screenshot
    ClipboardPayload payload;
    ClipDigest digest;
};

void PastiqCoordinator::ingestScreenshotFile(const QString& path) {
    if (!settings_.syncScreenshotFiles) {
        return;
    }
    auto loaded = std::make_shared<LoadedScreenshot>();
    loaded->path = path;
    // Reading, checking, converting and fingerprinting take longer than a frame: not on the main
    // thread. Screenshots are taken in the order they came.
    tasks_.screenshotLoads.run(
        [loaded] {
            QFile file(loaded->path);
            // Only regular files: a pipe under a screenshot's name would never end.
            if (!QFileInfo(loaded->path).isFile() || !file.open(QIODevice::ReadOnly) ||
                file.size() > kMaxScreenshotFileBytes) {
                return;
            }
            // No more than it measured: a file still growing is cut short, and then does not decode.
            QByteArray bytes = file.read(file.size());
            // A PNG goes on the clipboard as it is, once it is known to be whole; other formats (HEIC,
            // JPEG, ...) travel as PNG. A file that does not decode (a PDF, a HEIC without its
            // decoder, a half-written file) is no screenshot: it would wipe every clipboard.
            if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
                loaded->isImage = isDecodableImage(bytes);
            } else {
                QBuffer buffer;
                buffer.setData(bytes);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer);
                const QImage image = reader.read();
                loaded->isImage = !image.isNull();
                if (loaded->isImage) {
                    bytes = pngBytes(image).value_or(bytes);
                }
            }
            if (!loaded->isImage) {
                return;
            }
            ClipboardPayload& payload = loaded->payload;
            payload.kind = ClipboardPayloadKind::image;
            const ImageDimensions size = ClipboardPayload::imageDimensions(bytes);
            payload.imageData = std::move(bytes);
            payload.imageWidth = size.width;
            payload.imageHeight = size.height;
            payload.sourceAppName = QStringLiteral("Screenshot");
            loaded->digest = digestOf(payload);
        },
        [this, loaded] {
            if (loaded->isImage && settings_.syncScreenshotFiles) {
                takeScreenshot(*loaded);
            }
        });
}

void PastiqCoordinator::takeScreenshot(const LoadedScreenshot& loaded) {
    const Timestamp now = services_.clock.now();
    ClipboardPayload payload = loaded.payload;
    payload.createdAt = now;

    writeToPasteboard(payload);
    const ClipboardHistoryItem item = recordHistory(payload, QStringLiteral("Screenshot on this computer"),
                                                    identity_.localDeviceName, now, false, loaded.digest);
    if (!settings_.imageSyncEnabled) {
        setStatusText(tr("Screenshot saved locally. Image sync is paused."));
        return;
    }
    if (!settings_.syncEnabled) {
        setStatusText(tr("Screenshot saved locally. Sync is off."));
        return;
    }
    if (shouldSuppressSync(payload)) {
        return;
    }
    peers_->syncPayload(payload, item.id, SensitiveAction::automaticSync);
}

}  // namespace pastiq
