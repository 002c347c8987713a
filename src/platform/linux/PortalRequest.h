// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace pastiq {

namespace portal {
inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A number the portal says of one of its interfaces ("version", "AvailableDeviceTypes"), asked at
// once and briefly; nothing when the portal or the interface is not there.
std::optional<uint> numberProperty(const QDBusConnection& bus, const QString& interface, const QString& name);
}  // namespace portal

// One request to the desktop portal. Its answer (Response on the request's object) is subscribed to
// on the path the portal will use, before asking, since it may come before the call's own reply; the
// subscription goes with the answer. A call the portal refuses outright is answered as a failure
// (response 2), so no caller waits for good.
class PortalRequest final : public QObject {
    Q_OBJECT
public:
    using Answered = std::function<void(uint response, const QVariantMap& results)>;

    // call: the method call with every argument but its options, which get the request's token.
    // answered runs once, on the main thread, unless context is gone by then.
    static void send(const QDBusConnection& bus, QDBusMessage call, QVariantMap options, QObject* context,
                     Answered answered);

private Q_SLOTS:
    void response(uint response, const QVariantMap& results);

private:
    PortalRequest(const QDBusConnection& bus, QString path, QObject* context, Answered answered);
    void finish(uint response, const QVariantMap& results);

    QDBusConnection bus_;
    QString path_;
    QPointer<QObject> context_;
    Answered answered_;
    bool done_ = false;
};

}  // namespace pastiq
