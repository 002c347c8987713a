// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QQuickAsyncImageProvider>
#include <memory>
#include <mutex>

namespace pastiq {

class HistoryPort;

// Thumbnails for the views (image://thumbnail/FINGERPRINT): the history's PNG bytes, decoded on
// a pool thread, never on the render thread. The bytes are copied (shared, not duplicated) on the
// main thread whenever the thumbnails change, so the loader threads never touch it;
// one not made yet is asked for on the main thread and answered when it is.
class ThumbnailImageProvider final : public QQuickAsyncImageProvider {
public:
    explicit ThumbnailImageProvider(HistoryPort& history);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    HistoryPort& history_;
    struct Shared {
        std::mutex mutex;
        QHash<QString, QByteArray> thumbnails;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    QObject context_;  // the subscription ends with us
};

}  // namespace pastiq
