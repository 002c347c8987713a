// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing requests as the person meets them with no window open: a desktop notification for each
// request another computer sends, with its code and Accept / Reject, and one when a request this
// computer sent ends without pairing.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {
namespace {

const QString kRequestKeyPrefix = QStringLiteral("pairing-request/");
const QString kSettledKeyPrefix = QStringLiteral("pairing-settled/");

}  // namespace

void PastiqCoordinator::pairingRequestsDidChange() {
    QSet<QString> waiting;
    for (const PairingRequest& request : peers_->receivedPairingRequests()) {
        waiting.insert(request.deviceID);
        if (pairingNotifications_.value(request.deviceID) == request.id) {
            continue;
        }
        // A request asked anew replaces the one shown: its code is the one to compare.
        pairingNotifications_.insert(request.deviceID, request.id);
        services_.system.showNotification(
            kRequestKeyPrefix + request.deviceID, pairingRequestTitle(request),
            tr("Code %1. Do these codes match the other screen?").arg(request.code),
            {{QStringLiteral("accept"), tr("Accept")}, {QStringLiteral("reject"), tr("Reject")}});
    }
    for (auto it = pairingNotifications_.begin(); it != pairingNotifications_.end();) {
        if (waiting.contains(it.key())) {
            ++it;
        } else {
            services_.system.withdrawNotification(kRequestKeyPrefix + it.key());
            it = pairingNotifications_.erase(it);
        }
    }
    Q_EMIT pairingRequestsChanged();
    Q_EMIT peerDevicesChanged();  // the rows and tiles read the requests too
}

void PastiqCoordinator::pairingDidSettle(const QString& deviceID, const QString& text, bool paired) {
    setStatusText(text);
    if (paired) {
        services_.system.withdrawNotification(kSettledKeyPrefix + deviceID);
    } else {
        services_.system.showNotification(kSettledKeyPrefix + deviceID, tr("Not paired"), text, {});
    }
    Q_EMIT pairingSettled(deviceID, text, paired);
}

void PastiqCoordinator::takeNotificationAction(const QString& key, const QString& action) {
    if (!key.startsWith(kRequestKeyPrefix)) {
        return;
    }
    const QString deviceID = key.mid(kRequestKeyPrefix.size());
    const auto shown = pairingNotifications_.constFind(deviceID);
    if (shown != pairingNotifications_.cend() &&
        (action == QLatin1String("accept") || action == QLatin1String("reject"))) {
        answerPairing(deviceID, action == QLatin1String("accept"), *shown);
    }
}

void PastiqCoordinator::withdrawPairingNotifications() {
    for (auto it = pairingNotifications_.cbegin(); it != pairingNotifications_.cend(); ++it) {
        services_.system.withdrawNotification(kRequestKeyPrefix + it.key());
    }
    pairingNotifications_.clear();
}

}  // namespace pastiq
