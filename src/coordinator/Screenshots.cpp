// New screenshots become clips: on the clipboard, in the history, and sent like a copied image.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "coordinator/PastiqCoordinator.h"
#include "pasteboard/DecodableImage.h"
#include "platform/ScreenshotWatcher.h"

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
        SystemServices* system = &services_.system;
        screenshotWatcher_ = std::make_unique<ScreenshotWatcher>(
            [system](const QString& path) { return system->isScreenCapture(path); });
        connect(screenshotWatcher_.get(), &ScreenshotWatcher::screenshotFound, this,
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
    bool done = false;
    bool isImage = false;  // the file decodes as an image; nothing else becomes a screenshot
    QByteArray bytes;
};

void PastiqCoordinator::ingestScreenshotFile(const QString& path) {
    if (!settings_.syncScreenshotFiles) {
        return;
    }
    auto loaded = std::make_shared<LoadedScreenshot>();
    loaded->path = path;
    screenshotQueue_.push_back(loaded);
    // Reading, checking and converting take longer than a frame: not on the main thread.
    services_.executor.run(
        [loaded] {
            QFile file(loaded->path);
            // Only regular files: a pipe under a screenshot's name would never end.
            if (!QFileInfo(loaded->path).isFile() || !file.open(QIODevice::ReadOnly) ||
                file.size() > kMaxScreenshotFileBytes) {
                return;
            }
            // No more than it measured: a file still growing is cut short, and then does not decode.
            const QByteArray bytes = file.read(file.size());
            // A PNG goes on the clipboard as it is, once it is known to be whole; other formats (HEIC,
            // JPEG, ...) travel as PNG. A file that does not decode (a PDF, a HEIC without its
            // decoder, a half-written file) is no screenshot: it would wipe every clipboard.
            if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
                loaded->isImage = isDecodableImage(bytes);
                loaded->bytes = bytes;
                return;
            }
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QImage image = reader.read();
            if (image.isNull()) {
                return;
            }
            loaded->isImage = true;
            loaded->bytes = pngBytes(image).value_or(bytes);
        },
        weakly([this, loaded] {
            loaded->done = true;
            takeLoadedScreenshots();
        }));
}

void PastiqCoordinator::takeLoadedScreenshots() {
    while (!screenshotQueue_.empty() && screenshotQueue_.front()->done) {
        const std::shared_ptr<LoadedScreenshot> loaded = screenshotQueue_.front();
        screenshotQueue_.pop_front();
        if (loaded->isImage && settings_.syncScreenshotFiles) {
            takeScreenshot(*loaded);
        }
    }
}

void PastiqCoordinator::takeScreenshot(const LoadedScreenshot& loaded) {
    const Timestamp now = services_.clock.now();
    ClipboardPayload payload;
    payload.kind = ClipboardPayloadKind::image;
    const ImageDimensions size = ClipboardPayload::imageDimensions(loaded.bytes);
    payload.imageData = loaded.bytes;
    payload.imageWidth = size.width;
    payload.imageHeight = size.height;
    payload.sourceAppName = QStringLiteral("Screenshot");
    payload.createdAt = now;

    writeToPasteboard(payload);
    const ClipboardHistoryItem item = recordHistory(payload, QStringLiteral("Screenshot on this computer"),
                                                    identity_.localDeviceName, now, false);
    if (!settings_.imageSyncEnabled) {
        setStatusText(QStringLiteral("Screenshot saved locally. Image sync is paused."));
        return;
    }
    if (!settings_.syncEnabled) {
        setStatusText(QStringLiteral("Screenshot saved locally. Sync is off."));
        return;
    }
    if (shouldSuppressSync(payload) || !guardSensitivePayload(payload, SensitiveAction::automaticSync)) {
        return;
    }
    sendPayload(payload, autoSyncPeerDeviceIDs(), item.id, false);
}

}  // namespace pastiq
