// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace pastiq {

class DefaultsStore;

// Updates come from the Linux distribution's package manager, so there is nothing to check or
// install here: canCheckForUpdates stays false, and the automatic-checks switch only keeps its flag.
// Not final: Qt 6.4's QML registration derives from a type it can default-construct, even an
// uncreatable one.
class AppUpdater : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the program")
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates CONSTANT)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates WRITE
                   setAutomaticallyChecksForUpdates NOTIFY automaticallyChecksForUpdatesChanged)
public:
    // Without a store the flag lives as long as we do.
    explicit AppUpdater(DefaultsStore* defaults = nullptr, QObject* parent = nullptr);

    bool canCheckForUpdates() const { return false; }
    Q_INVOKABLE void checkForUpdates() {}
    bool automaticallyChecksForUpdates() const { return automatic_; }
    void setAutomaticallyChecksForUpdates(bool value);

Q_SIGNALS:
    void automaticallyChecksForUpdatesChanged();

private:
    DefaultsStore* defaults_;
    bool automatic_ = false;
};

}  // namespace pastiq
