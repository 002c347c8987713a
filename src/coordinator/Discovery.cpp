// Finding nearby computers, inviting and accepting them, and following the session's connections.
#include "coordinator/PastiqCoordinator.h"
#include "peers/DeviceOrdering.h"

namespace pastiq {

namespace {
constexpr double kInvitationTimeout = 10.0;
// The delay after the grace is the shorter one: by then lostPeerGraceInterval has already been
// waited out, while a dropped connection starts its recovery straight from the state change.
constexpr double kRecoveryAfterGrace = 0.45;
constexpr double kRecoveryAfterDrop = 0.8;
}  // namespace

void PastiqCoordinator::makeSession() {
    peers_.session = services_.transport.makeSession(identity_.peerID);
    peers_.session->setMaximumMessageSize(maximumIncomingMessageBytes());
    peers_.session->setDelegate(this);
    peers_.messagesInFlight.clear();
}

// Does nothing while an advertiser or a browser exists, so repeated calls do not start a second
// set. For the same reason dropDiscovery has to reset both before a restart can work.
void PastiqCoordinator::startServices() {
    // While paused on battery nothing brings the services back: not start, recovery, wake or the watchdog.
    if (isPreparingForTermination_ || isPausedForBattery_ || peers_.advertiser || peers_.browser) {
        return;
    }
    if (!peers_.session) {
        makeSession();
    }
    // Needed for a session that was kept: dropSessionConnections takes its delegate away but
    // leaves the object in place.
    peers_.session->setDelegate(this);
    peers_.advertiser = services_.transport.makeAdvertiser(
        identity_.peerID, {{QStringLiteral("deviceID"), identity_.deviceID}}, identity_.serviceType);
    peers_.advertiser->setDelegate(this);
    peers_.advertiser->startAdvertisingPeer();
    peers_.browser = services_.transport.makeBrowser(identity_.peerID, identity_.serviceType);
    peers_.browser->setDelegate(this);
    peers_.browser->startBrowsingForPeers();
    setStatusText(QStringLiteral("Searching for nearby computers..."));
}

// With detach the delegates are cleared before the stop, so a late callback does not reach the
// coordinator. stopServices asks for this; a restart does not.
void PastiqCoordinator::dropDiscovery(bool detach) {
    if (peers_.advertiser) {
        if (detach) {
            peers_.advertiser->setDelegate(nullptr);
        }
        peers_.advertiser->stopAdvertisingPeer();
    }
    if (peers_.browser) {
        if (detach) {
            peers_.browser->setDelegate(nullptr);
        }
        peers_.browser->stopBrowsingForPeers();
    }
    peers_.advertiser.reset();
    peers_.browser.reset();
    // Without a browser no announcement stands; a new one reports again what it finds.
    for (auto& sightings : peers_.sightingsByDeviceID) {
        for (Sighting& sighting : sightings) {
            sighting.announced = false;
        }
    }
}

// The delegate is cleared before disconnect, so the closing connections do not reach
// sessionPeerDidChangeState, which would schedule a recovery for trusted ones. Pending attempts
// are forgotten too, or hasPendingConnection would hold back new invitations until they time out.
void PastiqCoordinator::dropSessionConnections() {
    peers_.pendingConnectionAttemptAtByDeviceID.clear();
    if (peers_.session) {
        peers_.session->setDelegate(nullptr);
        peers_.session->disconnect();
    }
}

void PastiqCoordinator::stopServices() {
    dropDiscovery(true);
    dropSessionConnections();
    // With the delegate gone, no state change arrives to clear these flags, so they are cleared by
    // hand.
    for (PeerDeviceState& entry : peers_.peerStateByID) {
        entry.isConnected = false;
        entry.isDiscovered = false;
    }
    if (!isPreparingForTermination_) {
        reconcileConnectionStates();
        refreshPeerDevices();
        setStatusText(QStringLiteral("Clipboard sync disabled."));
    }
}

// The session and its connections stay up. When startServices refuses, as it does while paused on
// battery, discovery remains stopped.
void PastiqCoordinator::restartDiscoveryServices() {
    dropDiscovery(false);
    startServices();
}

// A computer without a recorded attempt may be invited at once, one with an attempt as soon as
// inviteRetryInterval has passed. Connecting removes the record, so a drop after that does not
// have to wait for it.
bool PastiqCoordinator::shouldAttemptInvite(const QString& d) const {
    const auto it = peers_.lastInviteAttemptByDeviceID.constFind(d);
    return it == peers_.lastInviteAttemptByDeviceID.cend() ||
           services_.clock.now() - *it >= inviteRetryInterval;
}

// An entry counts until pendingConnectionTimeout has passed, and at exactly that moment no longer.
// An expired one may stay in the map without effect.
bool PastiqCoordinator::hasPendingConnection(const QString& d, Timestamp at) const {
    const auto it = peers_.pendingConnectionAttemptAtByDeviceID.constFind(d);
    return it != peers_.pendingConnectionAttemptAtByDeviceID.cend() && at - *it < pendingConnectionTimeout;
}

// Of two computers, the one whose id orders first sends the invitation, which keeps them from
// inviting each other at the same time. If the order puts A before B, A invites and B waits to
// accept in advertiserDidReceiveInvitation.
void PastiqCoordinator::inviteIfPossible(const QString& d) {
    if (d == identity_.deviceID || !deviceIDOrdersBefore(identity_.deviceID, d)) {
        return;
    }
    if (!peers_.trustStore.trustedDeviceIDs.contains(d)) {
        return;
    }
    const auto peer = peers_.peerIDByDeviceID.constFind(d);
    if (peer == peers_.peerIDByDeviceID.cend() || !peers_.session ||
        peers_.session->connectedPeers().contains(*peer) || admissionOf(*peer) != PeerAdmission::admitted) {
        return;
    }
    const Timestamp now = services_.clock.now();
    if (hasPendingConnection(d, now) || !shouldAttemptInvite(d)) {
        return;
    }
    const QByteArray context = encodeInvitationContext({identity_.deviceID, identity_.localDeviceName});
    // Both marks are set before the invitation goes out, so a further call for the same computer
    // stops at the check above.
    peers_.lastInviteAttemptByDeviceID.insert(d, now);
    peers_.pendingConnectionAttemptAtByDeviceID.insert(d, now);
    if (peers_.browser) {
        peers_.browser->invitePeer(*peer, *peers_.session, context, kInvitationTimeout);
    }
}

void PastiqCoordinator::browserFoundPeer(const TransportPeerID& peer,
                                         const std::optional<DiscoveryInfo>& info) {
    // The id the transport carries, else the one the announcement names; two different ones name nobody.
    const QString announced = info ? info->value(QStringLiteral("deviceID")) : QString();
    const QString d = peer.deviceID().isEmpty() ? announced : peer.deviceID();
    if (d.isEmpty() || d == identity_.deviceID || (!announced.isEmpty() && announced != d)) {
        return;
    }
    peers_.lastConnectivityEventAt = services_.clock.now();
    if (peer.deviceID().isEmpty()) {
        // This peer carries no id of its own, so the announced one is remembered for it here.
        peers_.deviceIDByPeerID.insert(peer, d);
    }
    noteSighting(d, peer, true);
    // An impostor leaves before upsertPeer and pointPeer, so this announcement changes neither the
    // stored name nor the peer the device is reached through.
    if (admissionOf(peer) == PeerAdmission::impostor) {
        tellRefusal(d, peer);
        return;
    }
    // An announcement proves nothing: anyone can repeat a computer's record under another name. A
    // computer already known keeps its name; its own connection renames it.
    const auto known = peers_.peerStateByID.constFind(d);
    // A stored name equal to the id counts as no name. With Desk stored and Other announced, Desk
    // stays; with just the id stored, Other is taken.
    const QString name =
        known != peers_.peerStateByID.cend() && !known->displayName.isEmpty() && known->displayName != d
            ? known->displayName
            : peer.displayName();
    const QString k = upsertPeer(name, d, true, false);
    pointPeer(k, peer);
    // The computer is back within its grace, and the waiting task would otherwise mark it as
    // undiscovered.
    if (auto task = tasks_.lostPeerTasksByDeviceID.take(k); task) {
        task.cancel();
    }
    if (peers_.trustStore.blockedDeviceIDs.contains(k)) {
        setStatusText(QStringLiteral("Found ") + name +
                      QStringLiteral(". Approval needed before connecting."));
    } else if (derivedTrust(k) == PeerTrustState::trusted) {
        if (k != identity_.deviceID && deviceIDOrdersBefore(identity_.deviceID, k)) {
            setStatusText(QStringLiteral("Found ") + name + QStringLiteral(". Connecting..."));
            inviteIfPossible(k);
        } else {
            setStatusText(QStringLiteral("Found ") + name +
                          QStringLiteral(". Waiting for their connection..."));
        }
    } else {
        setStatusText(QStringLiteral("Found ") + name +
                      QStringLiteral(". Approval needed before connecting."));
    }
}

void PastiqCoordinator::browserLostPeer(const TransportPeerID& peer) {
    peers_.lastConnectivityEventAt = services_.clock.now();
    const QString k = resolvedDeviceID(peer);
    if (auto sightings = peers_.sightingsByDeviceID.find(k); sightings != peers_.sightingsByDeviceID.end()) {
        if (auto it = sightings->find(peer.fingerprint()); it != sightings->end()) {
            it->announced = false;
        }
    }
    // Only the peer this device is reached through can take it out of sight.
    const auto current = peerIDFor(k);
    // An open connection outweighs a vanished announcement, so a connected computer starts no
    // grace.
    if (!current || !(*current == peer) || connectedDeviceIDs().contains(k)) {
        return;
    }
    if (auto task = tasks_.lostPeerTasksByDeviceID.take(k); task) {
        task.cancel();
    }
    scheduleLostPeerGrace(k, peer.displayName());
}

void PastiqCoordinator::scheduleLostPeerGrace(const QString& k, const QString& name) {
    tasks_.lostPeerTasksByDeviceID.insert(
        k,
        services_.scheduler.schedule(lostPeerGraceInterval, weakly([this, k, name] {
                                         // Much can change during the wait: a computer that has
                                         // connected by now keeps its state, and one already
                                         // marked as undiscovered gets no second recovery from
                                         // here.
                                         if (connectedDeviceIDs().contains(k)) {
                                             tasks_.lostPeerTasksByDeviceID.remove(k);
                                             return;
                                         }
                                         auto it = peers_.peerStateByID.find(k);
                                         if (it != peers_.peerStateByID.end() && it->isDiscovered) {
                                             it->isDiscovered = false;
                                             reconcileConnectionStates();
                                             refreshPeerDevices();
                                             if (derivedTrust(k) == PeerTrustState::trusted) {
                                                 scheduleConnectivityRecovery(
                                                     QStringLiteral("Lost sight of ") + name +
                                                         QStringLiteral(". Refreshing nearby computers..."),
                                                     kRecoveryAfterGrace, true);
                                             }
                                         }
                                         // Both ways out remove the entry, so a finished grace
                                         // does not stay in the map as if it were still waiting.
                                         tasks_.lostPeerTasksByDeviceID.remove(k);
                                     })));
}

// Each path answers the handler exactly once. Accepting takes an id the connection proved, a
// context that does not contradict it, admission, an inviter that orders first, a session, and no
// connection or attempt already under way.
void PastiqCoordinator::advertiserDidReceiveInvitation(const TransportPeerID& peer,
                                                       const std::optional<QByteArray>& contextBytes,
                                                       InvitationHandler handler) {
    // Who invites is what its connection proved; the context may only say the same.
    const QString k = peer.deviceID();
    const QString& name = peer.displayName();
    if (k.isEmpty() || k == identity_.deviceID) {
        handler.decline();
        return;
    }
    // Small enough to read here; an unreadable context counts as none.
    const std::optional<PeerInvitationContext> context =
        contextBytes ? decodeInvitationContext(*contextBytes) : std::nullopt;
    if (context && context->deviceID != k) {
        setStatusText(QStringLiteral("Refused ") + name +
                      QStringLiteral(": it claimed two different device ids."));
        handler.decline();
        return;
    }
    noteSighting(k, peer, std::nullopt);
    const PeerAdmission admission = admissionOf(peer);
    if (admission == PeerAdmission::impostor) {
        tellRefusal(k, peer);
        handler.decline();
        return;
    }
    // Comes before the blocked and approval checks, so a computer turned away by them is still
    // recorded as discovered.
    upsertPeer(name, k, true, false);
    if (admission == PeerAdmission::blocked) {
        setStatusText(QStringLiteral("Blocked invitation from ") + name + QLatin1Char('.'));
        handler.decline();
        return;
    }
    if (admission != PeerAdmission::admitted) {
        // The peer is remembered although it is declined, so there is something to reach the
        // computer through once it is approved.
        pointPeer(k, peer);
        setStatusText(QStringLiteral("Approval required for ") + name + QLatin1Char('.'));
        handler.decline();
        return;
    }
    if (!deviceIDOrdersBefore(identity_.deviceID, k)) {
        const Timestamp now = services_.clock.now();
        // A second invitation during an attempt is declined instead of opening another connection;
        // the mark set below, before accept, is what hasPendingConnection finds then.
        if (connectedDeviceIDs().contains(k) || hasPendingConnection(k, now) || !peers_.session) {
            handler.decline();
            return;
        }
        setStatusText(QStringLiteral("Connecting to ") + name + QStringLiteral("..."));
        peers_.pendingConnectionAttemptAtByDeviceID.insert(k, now);
        pointPeer(k, peer);
        handler.accept(*peers_.session);
        return;
    }
    // Here this computer orders first, so it declines and sends an invitation of its own if the
    // checks in inviteIfPossible allow it. That way the pair ends up with one connection.
    setStatusText(QStringLiteral("Found ") + name + QStringLiteral(". Connecting..."));
    handler.decline();
    inviteIfPossible(k);
}

// Reports the failure and nothing more: the advertiser stays set, so startServices still takes the
// services as started. The same holds for a browser that fails below.
void PastiqCoordinator::advertiserDidNotStartAdvertising(const QString& error) {
    setStatusText(QStringLiteral("Advertising failed: ") + error);
}

void PastiqCoordinator::browserDidNotStartBrowsing(const QString& error) {
    setStatusText(QStringLiteral("Browsing failed: ") + error);
}

void PastiqCoordinator::sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) {
    peers_.lastConnectivityEventAt = services_.clock.now();
    const QString k = resolvedDeviceID(peer);
    const bool trusted = admissionOf(peer) == PeerAdmission::admitted;
    if (!trusted) {
        // Trust changed while it connected, or it never had it: it speaks for nobody here.
        if (state == SessionState::connected && peers_.session) {
            peers_.session->disconnectPeer(peer);
        }
        // A peer that is not admitted goes on only if the device is reached through it; any other
        // would change the flags of a computer it does not speak for.
        const auto current = peerIDFor(k);
        if (!current || !(*current == peer)) {
            return;
        }
    }
    noteSighting(k, peer, std::nullopt);
    // A peer whose connection has just closed must not become the way to its device, since a newer
    // one may already be in that place.
    if (trusted && state != SessionState::notConnected) {
        pointPeer(k, peer);
    }
    upsertPeer(peer.displayName(), k, state != SessionState::notConnected, state == SessionState::connected);
    const QString& name = peer.displayName();
    switch (state) {
        case SessionState::connecting:
            peers_.pendingConnectionAttemptAtByDeviceID.insert(k, services_.clock.now());
            if (auto task = tasks_.lostPeerTasksByDeviceID.take(k); task) {
                task.cancel();
            }
            setStatusText(QStringLiteral("Connecting to ") + name + QStringLiteral("..."));
            break;
        case SessionState::connected:
            peers_.pendingConnectionAttemptAtByDeviceID.remove(k);
            peers_.lastInviteAttemptByDeviceID.remove(k);
            if (auto task = tasks_.lostPeerTasksByDeviceID.take(k); task) {
                task.cancel();
            }
            setStatusText(QStringLiteral("Connected to ") + name + QLatin1Char('.'));
            // A computer that joins gets the current clip at once instead of waiting for the next
            // copy. After an empty or oversized read lastKnownPayload is empty and there is
            // nothing to send.
            if (trusted && autoSyncEnabledState(k, std::nullopt) && capture_.lastKnownPayload &&
                settings_.syncEnabled) {
                const auto latest = latestClipboardItem();
                sendPayload(*capture_.lastKnownPayload, {k},
                            latest ? std::optional(latest->id) : std::nullopt, false,
                            SensitiveAction::automaticSync);
            }
            break;
        case SessionState::notConnected: {
            peers_.pendingConnectionAttemptAtByDeviceID.remove(k);
            if (auto it = peers_.peerStateByID.find(k); it != peers_.peerStateByID.end()) {
                it->isConnected = false;
            }
            reconcileConnectionStates();
            refreshPeerDevices();
            // The loss of an admitted computer is followed by a recovery. For another peer the
            // status falls back to the connections that remain: with two left it reads "Connected
            // to 2 computer(s)."
            if (trusted) {
                const QString reason = QStringLiteral("Reconnecting to ") + name + QStringLiteral("...");
                setStatusText(reason);
                scheduleConnectivityRecovery(reason, kRecoveryAfterDrop, true);
            } else {
                const qsizetype connected = connectedDeviceIDs().size();
                setStatusText(connected > 0 ? QStringLiteral("Connected to %1 computer(s).").arg(connected)
                                            : QStringLiteral("Waiting for a trusted nearby computer."));
            }
            break;
        }
    }
}

}  // namespace pastiq
