// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PortalRequest.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace pastiq {
namespace {

using portal::kService;
// Asks the portal in two ways: numberProperty() blocks for a property, while PortalRequest::send()
// makes a call whose outcome comes later as a signal. A request subscribes to its own path before
// calling, and both the signal and a failed call end in finish(), which runs the callback and has
// the request delete itself, so callers hold no pointer to it.
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kFailed = 2;

}  // namespace

std::optional<uint> portal::numberProperty(const QDBusConnection& bus, const QString& interface,
                                           const QString& name) {
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask << interface << name;
    // Blocks the calling thread for at most 1000 ms; a timeout or an error becomes nullopt, which
    // callers can tell from a real 0.
    const QDBusMessage reply = bus.call(ask, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Properties.Get wraps its value in a D-Bus variant, which has to be opened before the number
    // can be read.
    return reply.arguments().front().value<QDBusVariant>().variant().toUInt();
}

PortalRequest::PortalRequest(const QDBusConnection& bus, QString path, QObject* context, Answered answered)
    : bus_(bus), path_(std::move(path)), context_(context), answered_(std::move(answered)) {}

void PortalRequest::send(const QDBusConnection& bus, QDBusMessage call, QVariantMap options, QObject* context,
                         Answered answered) {
    // Counting gives each request its own path: the first from ":1.42" listens on
    // ".../request/1_42/pastiq_1", the second on ".../pastiq_2".
    static quint64 requests = 0;
    const QString token = QStringLiteral("pastiq_%1").arg(++requests);
    // The portal names a request by the caller's unique name (":1.42" as "1_42") and its token.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    auto* request = new PortalRequest(
        bus, QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') + token,
        context, std::move(answered));
    request->bus_.connect(kService, request->path_, kRequestInterface, QStringLiteral("Response"), request,
                          SLOT(response(uint, QVariantMap)));
    // Must be the token used in the path above, or the Response would come from an object nobody
    // listens to.
    options.insert(QStringLiteral("handle_token"), token);
    QVariantList arguments = call.arguments();
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(request->bus_.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* reply) {
        // A good reply only means the call was accepted; the request then stays alive for its
        // Response.
        if (reply->isError()) {
            request->finish(kFailed, {});
        }
        reply->deleteLater();
    });
}

void PortalRequest::response(uint response, const QVariantMap& results) {
    finish(response, results);
}

void PortalRequest::finish(uint response, const QVariantMap& results) {
    // The first outcome wins: deletion is deferred, so another could still arrive and run the
    // callback twice.
    if (std::exchange(done_, true)) {
        return;
    }
    bus_.disconnect(kService, path_, kRequestInterface, QStringLiteral("Response"), this,
                    SLOT(response(uint, QVariantMap)));
    // Its owner may be gone meanwhile (a request outlives nothing it answers to).
    if (context_ && answered_) {
        answered_(response, results);
    }
    // Deferred because finish() runs inside this object's slot or its watcher's signal.
    deleteLater();
}

}  // namespace pastiq
