// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping connections to trusted computers alive, and repairing them after drops, sleep and stalls.
#include "peers/PeerSync.h"

namespace pastiq {

namespace {
// Passed to scheduleConnectivityRecovery after a refused heartbeat, so the repair runs as a later
// task and not inside the loop that is still sending to the other computers.
constexpr double kRecoveryAfterFailedBeat = 0.3;
constexpr double kRecoveryAfterWake = 0.35;
}  // namespace

// The schedule is one-shot and arms itself again after the tick, so the interval counts from the
// end of one tick to the start of the next. Cancelling first means a second call replaces the loop
// instead of doubling it. The task is captured by reference, so it must be a member of this
// object, never a local.
void PeerSync::repeatEvery(TaskHandle& task, double interval, void (PeerSync::*tick)()) {
    task.cancel();
    task = services_.scheduler.schedule(interval, weakly([this, &task, interval, tick] {
                                            (this->*tick)();
                                            // Tested after the tick because the tick itself may
                                            // have ended things; once terminated, the loop stops
                                            // by not arming again.
                                            if (!terminated_) {
                                                repeatEvery(task, interval, tick);
                                            }
                                        }));
}

void PeerSync::startConnectivityLoops() {
    repeatEvery(heartbeatTask_, connectivityHeartbeatInterval, &PeerSync::sendPresenceHeartbeatIfNeeded);
    repeatEvery(watchdogTask_, connectivityWatchdogInterval, &PeerSync::watchdogTick);
}

void PeerSync::sendPresenceHeartbeatIfNeeded() {
    struct Target {
        QString id;
        QString name;
        TransportPeerID peer;
    };
    // Copied out before sending, since the loop below edits the directory entries it was built
    // from.
    QList<Target> targets;
    for (const PeerDeviceState& p : directory_.trustedConnectedPeers()) {
        if (const auto peer = directory_.peerIDFor(p.id)) {
            targets.append({p.id, p.displayName, *peer});
        }
    }
    if (targets.isEmpty() || !session_) {
        return;
    }
    const PeerPresence presence{identity_.deviceID, identity_.localDeviceName, services_.clock.now()};
    // Restarts the quiet period that recoverConnectivityIfNeeded measures, for each beat with a
    // target and a session, even if the send is then refused.
    lastConnectivityEventAt_ = presence.sentAt;
    const QByteArray bytes = encodeWireMessage({PastiqWireMessage::Kind::presence, {}, {}, presence});
    for (const Target& t : targets) {
        // sendData returns a value only when it refuses. Beats go unreliably: a lost one is made
        // up for by the next.
        const bool refused = session_->sendData(bytes, t.peer, SendMode::unreliable).has_value();
        if (!refused) {
            directory_.edit(t.id,
                            [&presence](PeerDeviceState& entry) { entry.lastSeenAt = presence.sentAt; });
            continue;
        }
        // Marked disconnected at once, because the recovery scheduled below invites only computers
        // that are discovered and not connected.
        directory_.edit(t.id, [](PeerDeviceState& entry) {
            entry.isConnected = false;
            entry.lastReceiptState = DeliveryState::failed;
            entry.lastReceiptText = tr("Connection dropped");
        });
        scheduleConnectivityRecovery(tr("Refreshing connection to %1...").arg(t.name),
                                     kRecoveryAfterFailedBeat, true);
    }
    directory_.publish();
}

// Reached from dispatchIncoming once the sender's id has been matched to its connection. Times are
// taken from the local clock, not from presence.sentAt, so a sender whose clock is wrong cannot
// shift lastSeenAt.
void PeerSync::handlePresence(const PeerPresence& presence, const TransportPeerID& peer) {
    const bool connected = session_ && session_->connectedPeers().contains(peer);
    const QString k = directory_.upsertPeer(peer.displayName(), presence.senderID, true, connected);
    directory_.pointPeer(k, peer);
    cancelLostPeerGrace(k);
    lastConnectivityEventAt_ = services_.clock.now();
    directory_.edit(k, [this](PeerDeviceState& entry) {
        entry.lastSeenAt = services_.clock.now();
        entry.lastReceiptText = tr("Nearby");
    });
    directory_.publish();
}

void PeerSync::watchdogTick() {
    if (!syncEnabled_) {
        return;
    }
    reachRememberedAddresses();
    const QList<PeerDeviceState>& devices = directory_.peerDevices();
    // A trusted computer that is neither discovered nor has a known peer does not count as stale:
    // there is nobody to invite, only remembered addresses to try.
    const bool stale = std::any_of(devices.cbegin(), devices.cend(), [this](const PeerDeviceState& p) {
        return p.trustState == PeerTrustState::trusted && !p.isConnected &&
               (p.isDiscovered || directory_.hasPeerFor(p.id));
    });
    if (stale) {
        recoverConnectivityIfNeeded(tr("Refreshing the nearby computer connection..."), true);
    }
}

void PeerSync::scheduleConnectivityRecovery(const QString& reason, double delay, bool allowSessionRebuild) {
    // Not kept: several may be pending, and each acts once.
    services_.scheduler.schedule(delay, weakly([this, reason, allowSessionRebuild] {
                                     recoverConnectivityIfNeeded(reason, allowSessionRebuild);
                                 }));
}

// Goes from mild to drastic: discovery is started if missing, unconnected computers are invited,
// and only then may the session be rebuilt. Delayed calls land here too, so sync being switched
// off meanwhile is caught by the first test.
void PeerSync::recoverConnectivityIfNeeded(const QString& reason, bool allowSessionRebuild) {
    if (!syncEnabled_ || terminated_) {
        return;
    }
    QList<PeerDeviceState> candidates;
    for (const PeerDeviceState& p : directory_.peerDevices()) {
        if (p.trustState == PeerTrustState::trusted && (p.isDiscovered || directory_.hasPeerFor(p.id))) {
            candidates.append(p);
        }
    }
    if (candidates.isEmpty()) {
        return;
    }
    if (!advertiser_ || !browser_) {
        restartDiscoveryServices();
    }
    for (const PeerDeviceState& p : candidates) {
        if (p.isDiscovered && !p.isConnected) {
            inviteIfPossible(p.id);
        }
    }
    // A rebuild cuts every link, so it needs both no connected computer and a long enough silence.
    if (allowSessionRebuild && directory_.connectedDeviceIDs().isEmpty() &&
        services_.clock.now() - lastConnectivityEventAt_ >= stalledConnectivityResetInterval) {
        rebuildSessionAndRestartServices(reason);
        return;
    }
    port_.reportStatus(reason);
}

void PeerSync::rebuildSessionAndRestartServices(const QString& reason) {
    if (terminated_) {
        return;
    }
    const Timestamp now = services_.clock.now();
    // The first rebuild always passes, as no earlier time is stored. A later one inside the
    // spacing returns before anything is dropped, and without a status.
    if (lastConnectivityResetAt_ && now - *lastConnectivityResetAt_ < minimumConnectivityResetSpacing) {
        return;
    }
    lastConnectivityResetAt_ = now;
    // The old discovery and connections go before the new session is made, and services start
    // last, so they find the new session in place.
    dropDiscovery(true);
    dropSessionConnections();
    makeSession();
    directory_.markAllDisconnected(false);
    directory_.publish();
    startServices();
    port_.reportStatus(reason);
}

void PeerSync::handleWorkspaceConnectivityRefresh(const QString& reason) {
    // Waking counts as an event, so the stall interval starts afresh and time spent asleep is not
    // taken for a stall.
    lastConnectivityEventAt_ = services_.clock.now();
    if (!directory_.connectedDeviceIDs().isEmpty()) {
        restartDiscoveryServices();
        port_.reportStatus(reason);
        return;
    }
    scheduleConnectivityRecovery(reason, kRecoveryAfterWake, true);
}

void PeerSync::workspaceDidWake() {
    handleWorkspaceConnectivityRefresh(tr("Computer woke up. Refreshing nearby computers..."));
}

void PeerSync::workspaceScreensDidWake() {
    handleWorkspaceConnectivityRefresh(tr("Display woke up. Refreshing nearby computers..."));
}

}  // namespace pastiq
