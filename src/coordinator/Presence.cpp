// Keeping connections to trusted computers alive, and repairing them after drops, sleep and stalls.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

namespace {
constexpr double kRecoveryAfterFailedBeat = 0.3;
constexpr double kRecoveryAfterWake = 0.35;
}  // namespace

// Each run schedules the next one after its tick has finished, so ticks of one task never overlap.
// The handle is captured by reference and must outlive the callback, as the members of tasks_
// passed here do.
void PastiqCoordinator::repeatEvery(TaskHandle& task, double interval, void (PastiqCoordinator::*tick)()) {
    // Without this, starting the loops twice would leave two chains running for the same task.
    task.cancel();
    task = services_.scheduler.schedule(interval, weakly([this, &task, interval, tick] {
                                            (this->*tick)();
                                            // Checked after the tick, so a tick during which
                                            // termination begins is the last one.
                                            if (!isPreparingForTermination_) {
                                                repeatEvery(task, interval, tick);
                                            }
                                        }));
}

void PastiqCoordinator::startConnectivityLoops() {
    repeatEvery(tasks_.connectivityHeartbeatTask, connectivityHeartbeatInterval,
                &PastiqCoordinator::sendPresenceHeartbeatIfNeeded);
    repeatEvery(tasks_.connectivityWatchdogTask, connectivityWatchdogInterval,
                &PastiqCoordinator::watchdogTick);
}

// Sends one presence message to every trusted connected computer. An accepted send refreshes that
// entry's lastSeenAt; a refused one marks the delivery as failed and schedules a recovery.
void PastiqCoordinator::sendPresenceHeartbeatIfNeeded() {
    struct Target {
        QString id;
        QString name;
        TransportPeerID peer;
    };
    QList<Target> targets;
    for (const PeerDeviceState& p : trustedConnectedPeers()) {
        if (const auto peer = peers_.peerIDByDeviceID.constFind(p.id);
            peer != peers_.peerIDByDeviceID.cend()) {
            targets.append({p.id, p.displayName, *peer});
        }
    }
    if (targets.isEmpty() || !peers_.session) {
        return;
    }
    const PeerPresence presence{identity_.deviceID, identity_.localDeviceName, services_.clock.now()};
    // Set before sending, so the beat counts as activity even if every send is then refused.
    peers_.lastConnectivityEventAt = presence.sentAt;
    const QByteArray bytes = encodeWireMessage({PastiqWireMessage::Kind::presence, {}, {}, presence});
    for (const Target& t : targets) {
        // A value returned by sendData means that the send was refused; an empty result means it
        // was accepted.
        const bool refused = peers_.session->sendData(bytes, t.peer, SendMode::unreliable).has_value();
        if (!refused) {
            if (auto entry = peers_.peerStateByID.find(t.id); entry != peers_.peerStateByID.end()) {
                entry->lastSeenAt = presence.sentAt;
            }
            continue;
        }
        if (auto entry = peers_.peerStateByID.find(t.id); entry != peers_.peerStateByID.end()) {
            entry->isConnected = false;
            entry->lastReceiptState = DeliveryState::failed;
            entry->lastReceiptText = QStringLiteral("Connection dropped");
        }
        scheduleConnectivityRecovery(
            QStringLiteral("Refreshing connection to ") + t.name + QStringLiteral("..."),
            kRecoveryAfterFailedBeat, true);
    }
    reconcileConnectionStates();
    refreshPeerDevices();
}

// Hearing from a computer marks it as discovered even if the browser has not reported it. The key
// returned by upsertPeer is used from here on, since an entry made under the name may just have
// moved to the id.
void PastiqCoordinator::handlePresence(const PeerPresence& presence, const TransportPeerID& peer) {
    const bool connected = peers_.session && peers_.session->connectedPeers().contains(peer);
    const QString k = upsertPeer(peer.displayName(), presence.senderID, true, connected);
    pointPeer(k, peer);
    // A message proves the computer is still there, so a pending task for its loss is taken out
    // and cancelled.
    if (auto task = tasks_.lostPeerTasksByDeviceID.take(k); task) {
        task.cancel();
    }
    peers_.lastConnectivityEventAt = services_.clock.now();
    if (auto entry = peers_.peerStateByID.find(k); entry != peers_.peerStateByID.end()) {
        entry->lastSeenAt = services_.clock.now();
        entry->lastReceiptText = QStringLiteral("Nearby");
    }
    reconcileConnectionStates();
    refreshPeerDevices();
}

void PastiqCoordinator::watchdogTick() {
    if (!settings_.syncEnabled) {
        return;
    }
    // Stale means trusted and not connected, though there is something to reconnect to: it is
    // discovered or a peer is remembered for it. One such computer is enough to start a recovery.
    const bool stale =
        std::any_of(peers_.peerDevices.cbegin(), peers_.peerDevices.cend(), [this](const PeerDeviceState& p) {
            return p.trustState == PeerTrustState::trusted && !p.isConnected &&
                   (p.isDiscovered || peers_.peerIDByDeviceID.contains(p.id));
        });
    if (stale) {
        recoverConnectivityIfNeeded(QStringLiteral("Refreshing the nearby computer connection..."), true);
    }
}

void PastiqCoordinator::scheduleConnectivityRecovery(const QString& reason, double delay,
                                                     bool allowSessionRebuild) {
    // Not kept: several may be pending, and each acts once.
    services_.scheduler.schedule(delay, weakly([this, reason, allowSessionRebuild] {
                                     recoverConnectivityIfNeeded(reason, allowSessionRebuild);
                                 }));
}

// Goes from the mildest step to the strongest: restart discovery if a part is missing, invite
// trusted computers that are discovered but not connected, and only then consider a new session.
// Sync and termination are checked here because a delayed call may arrive after either has
// changed.
void PastiqCoordinator::recoverConnectivityIfNeeded(const QString& reason, bool allowSessionRebuild) {
    if (!settings_.syncEnabled || isPreparingForTermination_) {
        return;
    }
    QList<PeerDeviceState> candidates;
    for (const PeerDeviceState& p : peers_.peerDevices) {
        if (p.trustState == PeerTrustState::trusted &&
            (p.isDiscovered || peers_.peerIDByDeviceID.contains(p.id))) {
            candidates.append(p);
        }
    }
    if (candidates.isEmpty()) {
        return;
    }
    if (!peers_.advertiser || !peers_.browser) {
        restartDiscoveryServices();
    }
    for (const PeerDeviceState& p : candidates) {
        if (p.isDiscovered && !p.isConnected) {
            inviteIfPossible(p.id);
        }
    }
    // A rebuild would cut every connection, so it needs no admitted computer connected and a quiet
    // period of at least stalledConnectivityResetInterval.
    if (allowSessionRebuild && connectedDeviceIDs().isEmpty() &&
        services_.clock.now() - peers_.lastConnectivityEventAt >= stalledConnectivityResetInterval) {
        rebuildSessionAndRestartServices(reason);
        return;
    }
    setStatusText(reason);
}

void PastiqCoordinator::rebuildSessionAndRestartServices(const QString& reason) {
    if (isPreparingForTermination_) {
        return;
    }
    const Timestamp now = services_.clock.now();
    // Resets closer together than the minimum spacing are skipped, and the status text then stays
    // as it was. The first reset has no earlier time and always passes.
    if (peers_.lastConnectivityResetAt &&
        now - *peers_.lastConnectivityResetAt < minimumConnectivityResetSpacing) {
        return;
    }
    peers_.lastConnectivityResetAt = now;
    // The order matters: discovery and connections of the old session go before the new one is
    // made, and startServices comes last because it returns at once while an advertiser or browser
    // exists.
    dropDiscovery(true);
    dropSessionConnections();
    makeSession();
    for (PeerDeviceState& entry : peers_.peerStateByID) {
        entry.isConnected = false;
    }
    reconcileConnectionStates();
    refreshPeerDevices();
    startServices();
    setStatusText(reason);
}

// With an admitted computer still connected, only discovery is restarted and the session is left
// alone. Otherwise recovery waits a moment after the wake.
void PastiqCoordinator::handleWorkspaceConnectivityRefresh(const QString& reason) {
    // Restarts the quiet period, so time spent asleep does not count towards a session rebuild.
    peers_.lastConnectivityEventAt = services_.clock.now();
    if (!connectedDeviceIDs().isEmpty()) {
        restartDiscoveryServices();
        setStatusText(reason);
        return;
    }
    scheduleConnectivityRecovery(reason, kRecoveryAfterWake, true);
}

void PastiqCoordinator::workspaceDidWake() {
    handleWorkspaceConnectivityRefresh(QStringLiteral("Mac woke up. Refreshing nearby computers..."));
}

void PastiqCoordinator::workspaceScreensDidWake() {
    handleWorkspaceConnectivityRefresh(QStringLiteral("Display woke up. Refreshing nearby computers..."));
}

}  // namespace pastiq
