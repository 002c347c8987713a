// New screenshots become clips: on the clipboard, in the history, and sent like a copied image.
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "coordinator/PastiqCoordinator.h"
#include "platform/ScreenshotWatcher.h"

namespace pastiq {
namespace {

// PNG of the first image in bytes, or the bytes as they are when Qt cannot decode or encode them.
QByteArray asPng(const QByteArray& bytes) {
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        return bytes;
    }
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? png : bytes;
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

void PastiqCoordinator::ingestScreenshotFile(const QString& path) {
    if (!settings_.syncScreenshotFiles) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray bytes = file.readAll();
    if (QFileInfo(path).suffix().toLower() != QStringLiteral("png")) {
        bytes = asPng(bytes);
    }
    const Timestamp now = services_.clock.now();
    ClipboardPayload payload;
    payload.kind = ClipboardPayloadKind::image;
    const ImageDimensions size = ClipboardPayload::imageDimensions(bytes);
    payload.imageData = bytes;
    payload.imageWidth = size.width;
    payload.imageHeight = size.height;
    payload.sourceAppName = QStringLiteral("Screenshot");
    payload.createdAt = now;

    writeToPasteboard(payload);
    const ClipboardHistoryItem item = recordHistory(payload, QStringLiteral("Screenshot on this Mac"),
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
