// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ScreenshotSource.h"

namespace pastiq {

// Screenshots told by the test, at once: the coordinator's handling of them without a folder's
// real waits (the watcher itself is tested against a real folder).
class FakeScreenshotSource final : public ScreenshotSource {
    Q_OBJECT
public:
    bool watching = false;
    ScreenshotSettings settings;

    void start(const ScreenshotSettings& s) override {
        settings = s;
        watching = true;
    }
    void stop() override { watching = false; }
    // A screenshot saved at path, announced as the watcher would once written; nothing while stopped.
    void announce(const QString& path) {
        if (watching) {
            Q_EMIT screenshotFound(path);
        }
    }
};

}  // namespace pastiq
