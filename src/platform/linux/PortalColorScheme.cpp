// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PortalColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace pastiq {
namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read() answers a variant holding the value's variant; unwrap every layer.
QVariant unwrapped(QVariant value) {
    // Stops at the first value that is not a QDBusVariant, so any depth of nesting works,
    // including none.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}
}  // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) {
        return;
    }
    // Subscribed before the first read, and by path and interface, not by the portal's name: the
    // portal is often started by that very read, and a subscription made by name before it owned
    // the name could miss its news. Only the session's own programs can send on this bus.
    // QtDBus finds the slot's argument types by name, and QDBusVariant's name is known only once
    // registered: without this the subscription fails whenever nothing else registered it first.
    qRegisterMetaType<QDBusVariant>();
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Asked once without waiting: the window starts light and turns dark when the answer says so.
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isError()) {
            take(reply.argumentAt<0>().variant());
        }
        call->deleteLater();
    });
}

void PortalColorScheme::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    // The signal covers the portal's other settings too, so both group and key must match.
    if (group == kNamespace && key == kKey) {
        take(value.variant());
    }
}

void PortalColorScheme::take(const QVariant& value) {
    bool ok = false;
    // 1 means dark and 2 light; other codes, and values that are not numbers, clear the
    // preference.
    const uint code = unwrapped(value).toUInt(&ok);
    std::optional<ColorScheme> preference;
    if (ok && code == 1) {
        preference = ColorScheme::dark;
    } else if (ok && code == 2) {
        preference = ColorScheme::light;
    }
    if (preference != preference_) {
        preference_ = preference;
        Q_EMIT preferenceChanged();
    }
}

}  // namespace pastiq
