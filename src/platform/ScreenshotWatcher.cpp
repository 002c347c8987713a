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
        if (settings.folder.isEmpty() || !QFileInfo(settings.folder).isDir()) {
            return;
        }
        watcher_ = new QFileSystemWatcher(this);
        if (!watcher_->addPath(settings.folder)) {
            delete watcher_;
            watcher_ = nullptr;
            return;
        }
        folder_ = settings.folder;
        prefix_ = settings.namePrefix.isEmpty() ? QStringLiteral("Screenshot") : settings.namePrefix;
        seen_ = imageFilenames(folder_);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &Worker::scan);
    }

    void stop() {
        delete watcher_;
        watcher_ = nullptr;
        folder_.clear();
        seen_.clear();
        ++generation_;  // deliveries already waiting are dropped
    }

Q_SIGNALS:
    void found(const QString& path);

private:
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
    QString prefix_;
    QSet<QString> seen_;
    quint64 generation_ = 0;
};

ScreenshotWatcher::ScreenshotWatcher(Classifier classifier, QObject* parent) : QObject(parent) {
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
