// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/SystemServices.h"

namespace pastiq {

// Desktop notifications through the session's notification daemon (org.freedesktop.Notifications).
// Each key stands for one notification: showing a key again replaces what it showed, and withdrawing
// it closes it. Without a daemon nothing is shown and nothing fails.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);

    // title is plain text; body too (it is escaped for daemons that read markup). A notification
    // with actions does not expire by itself.
    void show(const QString& key, const QString& title, const QString& body,
              const QList<NotificationAction>& actions = {});
    void withdraw(const QString& key);
    // The person chose an action on a notification still shown: its key and the action's id.
    std::function<void(const QString& key, const QString& action)> onAction;

private Q_SLOTS:
    void actionInvoked(uint id, const QString& action);

private:
    struct Shown {
        uint id = 0;             // the daemon's number, once it answered
        bool withdrawn = false;  // withdrawn before the daemon answered
        int pending = 0;         // calls not answered yet
    };

    QDBusConnection bus_;
    QHash<QString, Shown> shown_;
};

}  // namespace pastiq
