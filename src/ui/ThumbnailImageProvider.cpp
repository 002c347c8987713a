#include "ui/ThumbnailImageProvider.h"

#include <QImage>
#include <QRunnable>
#include <QThreadPool>

#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

namespace {

class DecodedThumbnail final : public QQuickImageResponse, public QRunnable {
public:
    DecodedThumbnail(QByteArray bytes, const QSize& requestedSize)
        : bytes_(std::move(bytes)), requestedSize_(requestedSize) {
        setAutoDelete(false);
    }

    void run() override {
        image_ = QImage::fromData(bytes_);
        if (!image_.isNull() && requestedSize_.isValid() && requestedSize_.width() < image_.width()) {
            image_ = image_.scaledToWidth(requestedSize_.width(), Qt::SmoothTransformation);
        }
        Q_EMIT finished();
    }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }

private:
    QByteArray bytes_;
    QSize requestedSize_;
    QImage image_;
};

}  // namespace

ThumbnailImageProvider::ThumbnailImageProvider(PastiqCoordinator& coordinator) {
    auto copy = [shared = shared_, &coordinator] {
        const std::lock_guard lock(shared->mutex);
        shared->thumbnails = coordinator.imageThumbnailByFingerprint();
    };
    copy();
    QObject::connect(&coordinator, &PastiqCoordinator::imageThumbnailByFingerprintChanged, &context_, copy);
}

QQuickImageResponse* ThumbnailImageProvider::requestImageResponse(const QString& id,
                                                                  const QSize& requestedSize) {
    QByteArray bytes;
    {
        const std::lock_guard lock(shared_->mutex);
        bytes = shared_->thumbnails.value(id);
    }
    auto* response = new DecodedThumbnail(std::move(bytes), requestedSize);
    QThreadPool::globalInstance()->start(response);
    return response;
}

}  // namespace pastiq
