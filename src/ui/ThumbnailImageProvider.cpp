// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ThumbnailImageProvider.h"

#include <QImage>
#include <QThreadPool>

#include "coordinator/HistoryPort.h"

namespace pastiq {

namespace {

// Lives until it has said finished (the engine deletes it then, cancelled or not), so the decoding
// and the coordinator's answer may hold it by pointer.
class ThumbnailResponse final : public QQuickImageResponse {
public:
    explicit ThumbnailResponse(const QSize& requestedSize) : requestedSize_(requestedSize) {}

    void decode(QByteArray bytes) {
        QThreadPool::globalInstance()->start([this, bytes = std::move(bytes)] {
            QImage image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
            if (!image.isNull() && requestedSize_.isValid() && requestedSize_.width() > 0 &&
                requestedSize_.width() < image.width()) {
                image = image.scaledToWidth(requestedSize_.width(), Qt::SmoothTransformation);
            }
            image_ = std::move(image);
            // Said on our own thread: the engine deletes us once told, which must not happen while
            // an emit on this worker is still unwinding.
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT finished(); }, Qt::QueuedConnection);
        });
    }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }

private:
    QSize requestedSize_;
    QImage image_;
};

}  // namespace

ThumbnailImageProvider::ThumbnailImageProvider(HistoryPort& history) : history_(history) {
    auto copy = [shared = shared_, &history] {
        const std::lock_guard lock(shared->mutex);
        shared->thumbnails = history.imageThumbnailByFingerprint();
    };
    copy();
    history.whenChanged(CoreChange::thumbnails, &context_, copy);
}

QQuickImageResponse* ThumbnailImageProvider::requestImageResponse(const QString& id,
                                                                  const QSize& requestedSize) {
    auto* response = new ThumbnailResponse(requestedSize);
    QByteArray bytes;
    {
        const std::lock_guard lock(shared_->mutex);
        bytes = shared_->thumbnails.value(id);
    }
    if (!bytes.isEmpty()) {
        response->decode(std::move(bytes));
        return response;
    }
    // Not made yet (a clip loaded at start, or one just copied): the history makes it on its
    // worker and answers on the main thread.
    QMetaObject::invokeMethod(
        &context_,
        [this, id, response] {
            history_.requestThumbnail(id, [response](QByteArray made) { response->decode(std::move(made)); });
        },
        Qt::QueuedConnection);
    return response;
}

}  // namespace pastiq
