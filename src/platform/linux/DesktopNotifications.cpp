// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace pastiq {
namespace {

// Talks to the notification daemon over D-Bus without waiting, and keeps for each key the daemon's
// number and the count of unanswered calls. Showing sends the known number along, so that the
// daemon replaces the notification, and the reply stores the number to use next. Closing needs
// that number, so a withdrawal made while replies are outstanding is only marked, and the last
// reply carries it out. Chosen actions come back by number and are matched to their key.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage notificationCall(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, method);
    call.setAutoStartService(true);  // daemons like xfce4-notifyd start on the first call
    return call;
}

}  // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    // Subscribed before the first notification, so no answer to one can come before we listen.
    bus_.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                 SLOT(actionInvoked(uint, QString)));
}

void DesktopNotifications::actionInvoked(uint id, const QString& action) {
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
        if (it->id == id && id != 0 && !it->withdrawn) {
            // Copied because the handler may show or withdraw notifications, which changes shown_
            // and can invalidate the iterator. For the same reason the loop is left right after
            // the call.
            const QString key = it.key();
            if (onAction) {
                onAction(key, action);
            }
            return;
        }
    }
}

void DesktopNotifications::show(const QString& key, const QString& title, const QString& body,
                                const QList<NotificationAction>& actions) {
    if (!bus_.isConnected()) {
        return;
    }
    Shown& shown = shown_[key];
    // Showing a key again cancels a withdrawal that still waits for a reply.
    shown.withdrawn = false;
    QDBusMessage call = notificationCall(QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.pastiq.Pastiq"));
    QStringList actionList;  // id, label, id, label…
    for (const NotificationAction& action : actions) {
        actionList << action.id << action.label;
    }
    // A number of 0 asks for a new notification. The last value is the expiry: -1 leaves it to the
    // daemon, 0 means no expiry.
    call.setArguments({QStringLiteral("Pastiq"), shown.id, QStringLiteral("org.pastiq.Pastiq"), title,
                       body.toHtmlEscaped(), actionList, hints, actions.isEmpty() ? -1 : 0});
    ++shown.pending;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        // Looked up afresh by key, since a reference into the hash may not survive changes made
        // before the reply.
        const auto it = shown_.find(key);
        if (it == shown_.end()) {
            return;
        }
        // Counted down for failed calls too, or a waiting withdrawal would never be carried out.
        // After two shows and a withdraw, the count goes from 2 to 1 to 0, and only then is the
        // notification closed.
        --it->pending;
        if (reply.isValid()) {
            it->id = reply.value();
        }
        if (it->withdrawn && it->pending == 0) {
            withdraw(key);  // it was withdrawn before the daemon had told its number
        }
    });
}

void DesktopNotifications::withdraw(const QString& key) {
    const auto it = shown_.find(key);
    if (it == shown_.end()) {
        return;
    }
    if (it->pending > 0) {
        it->withdrawn = true;
        return;
    }
    if (it->id != 0) {
        QDBusMessage call = notificationCall(QStringLiteral("CloseNotification"));
        call.setArguments({it->id});
        bus_.send(call);  // nothing to learn from the answer
    }
    shown_.erase(it);
}

}  // namespace pastiq
