// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>

namespace pastiq {

// The computer waking from sleep (logind's PrepareForSleep(false) on the system bus) and the screens
// waking (a screensaver's ActiveChanged(false) on the session bus). A bus or service that is not
// there is simply not heard from.
class WakeNotifications final : public QObject {
    Q_OBJECT
public:
    explicit WakeNotifications(QDBusConnection systemBus = QDBusConnection::systemBus(),
                               QDBusConnection sessionBus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

Q_SIGNALS:
    void didWake();
    void screensDidWake();

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void screensaverActiveChanged(bool active);
};

}  // namespace pastiq
