#pragma once

#include <QObject>

namespace pastiq {

// Updates come from the Linux distribution, so there is nothing to check or install here; the
// settings sheet reads canCheckForUpdates and offers no update controls.
class AppUpdater final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates CONSTANT)
public:
    using QObject::QObject;
    bool canCheckForUpdates() const { return false; }
    Q_INVOKABLE void checkForUpdates() {}
};

}  // namespace pastiq
