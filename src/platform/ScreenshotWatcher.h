// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>
#include <functional>
#include <optional>

#include "platform/ScreenshotSource.h"

namespace pastiq {

// Notices new screenshots in the system's screenshot folder. The folder is watched (inotify) and
// scanned on a thread of its own; each new screenshot is announced 0.35 s after it appeared, if it
// still exists, so the program that saves it can finish writing. Files present when watching starts
// are never announced.
class ScreenshotWatcher final : public ScreenshotSource {
    Q_OBJECT
public:
    // Whether a file is a screen capture by the system's records; none lets the name decide. Called
    // on the watcher's thread.
    using Classifier = std::function<std::optional<bool>(const QString& path)>;

    static constexpr int kDeliveryDelayMs = 350;

    explicit ScreenshotWatcher(Classifier classifier, QObject* parent = nullptr);
    ~ScreenshotWatcher() override;

    // (Re)starts watching settings.folder; the files there now count as seen. A pending folder takes
    // over as soon as it exists, every file in it new. A folder that cannot be watched means nothing
    // is announced, and nothing is said.
    void start(const ScreenshotSettings& settings) override;
    void stop() override;

    // The names of image files in folder (by extension); empty when it cannot be listed.
    static QSet<QString> imageFilenames(const QString& folder);

private:
    class Worker;
    QThread thread_;
    Worker* worker_ = nullptr;
};

}  // namespace pastiq
