// The coordinator's side of the peer transport: services, connected computers, sending and receiving.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

void PastiqCoordinator::startServices() {
    if (isPreparingForTermination_ || peers_.advertiser || peers_.browser) {
        return;
    }
}

// Clearing both pointers lets the guard in startServices pass again. The session is disconnected
// but kept, so later calls still find one.
void PastiqCoordinator::stopServices() {
    peers_.advertiser.reset();
    peers_.browser.reset();
    if (peers_.session) {
        peers_.session->disconnect();
    }
}

QSet<QString> PastiqCoordinator::connectedDeviceIDs() const {
    QSet<QString> ids;
    if (!peers_.session) {
        return ids;
    }
    for (const TransportPeerID& peer : peers_.session->connectedPeers()) {
        // A peer whose device id is not yet known is listed under its display name.
        ids.insert(peers_.deviceIDByPeerID.value(peer, peer.displayName()));
    }
    return ids;
}

QList<QString> PastiqCoordinator::autoSyncPeerDeviceIDs() const { return {}; }

void PastiqCoordinator::sendPayload(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
                                    const std::optional<QUuid>& historyItemID, bool sendOnly) {
    Q_UNUSED(payload);
    Q_UNUSED(deviceIDs);
    Q_UNUSED(historyItemID);
    Q_UNUSED(sendOnly);
}

void PastiqCoordinator::startConnectivityLoops() {}

void PastiqCoordinator::sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) {
    Q_UNUSED(peer);
    Q_UNUSED(state);
    // Any change of state counts as activity, a drop included, and restarts the quiet period that
    // recoverConnectivityIfNeeded waits for before it rebuilds the session.
    peers_.lastConnectivityEventAt = services_.clock.now();
}

void PastiqCoordinator::sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) {
    Q_UNUSED(data);
    Q_UNUSED(peer);
}

}  // namespace pastiq
