// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include "platform/SystemServices.h"

namespace pastiq {

// Tells of each new screenshot the system saves, once it is written.
class ScreenshotSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // (Re)starts with these settings; the screenshots there now are not new.
    virtual void start(const ScreenshotSettings& settings) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    // On the thread that made the source.
    void screenshotFound(const QString& path);
};

}  // namespace pastiq
