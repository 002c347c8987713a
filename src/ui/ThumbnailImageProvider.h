// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QQuickAsyncImageProvider>
#include <memory>
#include <mutex>

namespace pastiq {

class PastiqCoordinator;

// Thumbnails for the views (image://thumbnail/FINGERPRINT): the coordinator's PNG bytes, decoded on
// a pool thread, never on the render thread. The bytes are copied (shared, not duplicated) on the
// main thread whenever the coordinator's thumbnails change, so the loader threads never touch it;
// one not made yet is asked of the coordinator on the main thread and answered when it is.
class ThumbnailImageProvider final : public QQuickAsyncImageProvider {
public:
    explicit ThumbnailImageProvider(PastiqCoordinator& coordinator);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    PastiqCoordinator& coordinator_;
    struct Shared {
        std::mutex mutex;
        QHash<QString, QByteArray> thumbnails;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QObject context_;  // the coordinator's signal ends with us
};

}  // namespace pastiq
