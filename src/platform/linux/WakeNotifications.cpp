// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WakeNotifications.h"

namespace pastiq {

// Turns D-Bus signals about sleep and screensavers into two Qt signals, didWake and
// screensDidWake. The constructor makes all subscriptions, and each slot passes on only the false
// half of its signal, the end of the sleep or of the screensaver.
WakeNotifications::WakeNotifications(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent)
    : QObject(parent) {
    if (systemBus.isConnected()) {
        systemBus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                          this, SLOT(prepareForSleep(bool)));
    }
    if (sessionBus.isConnected()) {
        // The freedesktop name (KDE, Xfce, ...) and GNOME's own.
        sessionBus.connect(QStringLiteral("org.freedesktop.ScreenSaver"),
                           QStringLiteral("/org/freedesktop/ScreenSaver"),
                           QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"),
                           this, SLOT(screensaverActiveChanged(bool)));
        // Both names lead to the same slot, so a desktop that signals on both makes screensDidWake
        // fire twice for one wake.
        sessionBus.connect(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
                           QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                           SLOT(screensaverActiveChanged(bool)));
    }
}

void WakeNotifications::prepareForSleep(bool sleeping) {
    // logind sends true just before sleeping and false after resuming.
    if (!sleeping) {
        Q_EMIT didWake();
    }
}

void WakeNotifications::screensaverActiveChanged(bool active) {
    if (!active) {
        Q_EMIT screensDidWake();
    }
}

}  // namespace pastiq
