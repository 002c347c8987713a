// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenshotWatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace pastiq {

namespace {
const QSet<QString> kImageExtensions = {
    QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("heic"),
    QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("pdf")};
}  // namespace

// Lives on the watcher's thread: the folder watcher, the seen names and the delayed deliveries.
class ScreenshotWatcher::Worker final : public QObject {
    Q_OBJECT
public:
    explicit Worker(Classifier classifier) : classifier_(std::move(classifier)) {}

    void start(const ScreenshotSettings& settings) {
        stop();
        prefix_ = settings.namePrefix.isEmpty() ? QStringLiteral("Screenshot") : settings.namePrefix;
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &Worker::changed);
        if (!settings.folder.isEmpty() && QFileInfo(settings.folder).isDir() &&
            watcher_->addPath(settings.folder)) {
            folder_ = settings.folder;
            seen_ = imageFilenames(folder_);
        }
        pending_ = settings.pendingFolder;
        if (!pending_.isEmpty() && QFileInfo(pending_).isDir()) {
            follow(pending_, imageFilenames(pending_));  // made meanwhile: its files are old ones
        } else {
            watchForPending();
        }
    }

    void stop() {
        delete watcher_;
        watcher_ = nullptr;
        folder_.clear();
        pending_.clear();
        pendingParent_.clear();
        seen_.clear();
        ++generation_;  // deliveries already waiting are dropped
    }

Q_SIGNALS:
    void found(const QString& path);

private:
    void changed(const QString& path) {
        if (path == folder_) {
            scan();
        }
        if (!pending_.isEmpty() && path == pendingParent_) {
            watchForPending();
        }
    }

    // Watches the nearest folder that exists on the way to the pending one, and moves over to the
    // pending folder once it is there. It is new then, so every file in it is a new screenshot: the
    // first one is why the desktop made the folder.
    void watchForPending() {
        // A folder made between a look and the new watch would never be seen: after each new watch,
        // look again until the watched folder is the nearest one that exists.
        while (!pending_.isEmpty()) {
            if (QFileInfo(pending_).isDir()) {
                follow(pending_, {});
                scan();
                return;
            }
            QString parent = QFileInfo(pending_).path();
            while (!QFileInfo(parent).isDir() && QFileInfo(parent).path() != parent) {
                parent = QFileInfo(parent).path();
            }
            if (parent == pendingParent_) {
                return;
            }
            if (!pendingParent_.isEmpty() && pendingParent_ != folder_) {
                watcher_->removePath(pendingParent_);
            }
            pendingParent_ = parent;
            if (parent != folder_) {
                watcher_->addPath(parent);
            }
        }
    }

    void follow(QString folder, QSet<QString> seen) {
        const QStringList watched = watcher_->directories();
        if (!watched.isEmpty()) {
            watcher_->removePaths(watched);
        }
        pending_.clear();
        pendingParent_.clear();
        folder_.clear();
        if (watcher_->addPath(folder)) {
            folder_ = folder;
            seen_ = std::move(seen);
        }
    }

    void scan() {
        if (folder_.isEmpty()) {
            return;
        }
        const QSet<QString> current = imageFilenames(folder_);
        const QSet<QString> fresh = current - seen_;
        seen_ = current;  // a name that went and came back counts as new
        for (const QString& name : fresh) {
            const QString path = folder_ + QLatin1Char('/') + name;
            const std::optional<bool> recorded = classifier_ ? classifier_(path) : std::nullopt;
            if (!recorded.value_or(name.startsWith(prefix_))) {
                continue;
            }
            QTimer::singleShot(kDeliveryDelayMs, this, [this, path, generation = generation_] {
                if (generation == generation_ && QFileInfo::exists(path)) {
                    Q_EMIT found(path);
                }
            });
        }
    }

    Classifier classifier_;
    QFileSystemWatcher* watcher_ = nullptr;
    QString folder_;
    QString pending_;        // where screenshots go once it exists
    QString pendingParent_;  // the nearest folder on its way that exists, watched for it
    QString prefix_;
    QSet<QString> seen_;
    quint64 generation_ = 0;
};

ScreenshotWatcher::ScreenshotWatcher(Classifier classifier, QObject* parent) : ScreenshotSource(parent) {
    worker_ = new Worker(std::move(classifier));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &Worker::found, this, &ScreenshotWatcher::screenshotFound);
    thread_.setObjectName(QStringLiteral("Screenshot watcher"));
    thread_.start();
}

ScreenshotWatcher::~ScreenshotWatcher() {
    thread_.quit();
    thread_.wait();
}

void ScreenshotWatcher::start(const ScreenshotSettings& settings) {
    // Blocking, so a file made after start() returns is new to the watcher.
    QMetaObject::invokeMethod(
        worker_, [this, settings] { worker_->start(settings); }, Qt::BlockingQueuedConnection);
}

void ScreenshotWatcher::stop() {
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->stop(); }, Qt::BlockingQueuedConnection);
}

QSet<QString> ScreenshotWatcher::imageFilenames(const QString& folder) {
    QSet<QString> names;
    const QDir dir(folder);
    if (!dir.exists()) {
        return names;
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (kImageExtensions.contains(QFileInfo(name).suffix().toLower())) {
            names.insert(name);
        }
    }
    return names;
}

}  // namespace pastiq

#include "ScreenshotWatcher.moc"
