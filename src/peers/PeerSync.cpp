// SPDX-License-Identifier: GPL-3.0-or-later
// Finding nearby computers, inviting and accepting them, following the session's connections, and
// the trust a person gives them.
#include "peers/PeerSync.h"

#include <QPointer>

#include "peers/DeviceOrdering.h"

namespace pastiq {

namespace {
// An answer comes within milliseconds on a network of computers: one not there by then is not there.
constexpr double kInvitationTimeout = 3.0;
constexpr double kRecoveryAfterGrace = 0.45;
constexpr double kRecoveryAfterDrop = 0.8;
// A computer found that is the one to invite, and has not invited us by then, is knocked on: it may
// have tried us before we were listening, and would wait for its next retry.
constexpr double kKnockAfterFound = 0.5;
// How long a knocked computer has to invite us, and how long a new announcement takes to go out
// (the daemon first makes sure the name is still ours).
constexpr double kInvitationAfterKnock = 0.5;
constexpr double kKnockAfterAnnouncing = 1.0;
constexpr int kQuickInvitationRetries = 5;
constexpr double kFirstInvitationRetry = 0.3;
// Room for the JSON, the Base64 of the largest image and inlined files, and text beside them.
constexpr qint64 kMessageAllowanceBytes = 48LL * 1024 * 1024;
}  // namespace

PeerSync::PeerSync(PeerSyncServices services, PeerIdentity identity, PeerSyncPort& port, QObject* parent)
    : QObject(parent),
      services_(services),
      identity_(std::move(identity)),
      port_(port),
      directory_(services.clock, identity_.deviceID, identity_.peerID.fingerprint()),
      outgoingClips_(services.executor),
      incomingMessages_(services.executor) {
    lastConnectivityEventAt_ = services_.clock.now();
    directory_.onDevicesChanged = [this] { port_.peerTableChanged(); };
    directory_.onForget = [this](const QString& d) {
        lastInviteAttemptByDeviceID_.remove(d);
        pendingConnectionAttemptAtByDeviceID_.remove(d);
        cancelLostPeerGrace(d);
    };
    makeSession();
}

PeerSync::~PeerSync() {
    prepareForTermination();
}

std::function<void()> PeerSync::weakly(std::function<void()> work) {
    return [self = QPointer<PeerSync>(this), work = std::move(work)] {
        if (self) {
            work();
        }
    };
}

void PeerSync::setRequireDeviceApproval(bool required) {
    directory_.options.requireDeviceApproval = required;
    closeUnqualifiedConnections();
}

void PeerSync::setMaxImageBytes(qint64 bytes) {
    maxImageBytes_ = bytes;
    if (session_) {
        session_->setMaximumMessageSize(maximumIncomingMessageBytes());
    }
}

bool PeerSync::isImageOverLimit(const ClipboardPayload& payload) const {
    return maxImageBytes_ > 0 && payload.kind == ClipboardPayloadKind::image && payload.imageData &&
           payload.imageData->size() > maxImageBytes_;
}

qint64 PeerSync::maximumIncomingMessageBytes() const {
    const qint64 image = std::max<qint64>(maxImageBytes_, 0);
    return (image + 2) / 3 * 4 + kMessageAllowanceBytes;
}

void PeerSync::makeSession() {
    knocks_.clear();  // the old session's knocks tell nothing any more
    session_ = services_.transport.makeSession(identity_.peerID);
    session_->setMaximumMessageSize(maximumIncomingMessageBytes());
    session_->setDelegate(this);
    directory_.setSession(session_.get());
    messagesInFlight_.clear();
}

void PeerSync::startServices() {
    // While paused on battery nothing brings the services back: not start, recovery, wake or the watchdog.
    if (terminated_ || !port_.mayRunServices() || advertiser_ || browser_) {
        return;
    }
    if (!session_) {
        makeSession();
    }
    session_->setDelegate(this);
    advertiser_ = services_.transport.makeAdvertiser(
        identity_.peerID, {{QStringLiteral("deviceID"), identity_.deviceID}}, identity_.serviceType);
    advertiser_->setDelegate(this);
    advertiser_->startAdvertisingPeer();
    browser_ = services_.transport.makeBrowser(identity_.peerID, identity_.serviceType);
    browser_->setDelegate(this);
    browser_->startBrowsingForPeers();
    port_.reportStatus(tr("Searching for nearby computers..."));
    // A new browser knows no address yet: the paired computers DNS-SD may not show are asked again,
    // once the announcements on the link had their moment.
    lastAddressAttemptAt_.clear();
    addressesTask_.cancel();
    addressesTask_ =
        services_.scheduler.schedule(addressesAfterStart, weakly([this] { reachRememberedAddresses(); }));
}

void PeerSync::dropDiscovery(bool detach) {
    if (advertiser_) {
        if (detach) {
            advertiser_->setDelegate(nullptr);
        }
        advertiser_->stopAdvertisingPeer();
    }
    if (browser_) {
        if (detach) {
            browser_->setDelegate(nullptr);
        }
        browser_->stopBrowsingForPeers();
    }
    advertiser_.reset();
    browser_.reset();
    // Without a browser no announcement stands; a new one reports again what it finds.
    directory_.forgetAnnouncements();
    addressesTask_.cancel();
    rememberedProbes_.clear();
    // Nobody is left to answer for the addresses asked about.
    const auto asked = std::exchange(addressesAsked_, {});
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        it.value()(
            Outcome::refusal(tr("Not added: the search for computers stopped. Add %1 again.").arg(it.key())));
    }
}

void PeerSync::dropSessionConnections() {
    pendingConnectionAttemptAtByDeviceID_.clear();
    if (session_) {
        session_->setDelegate(nullptr);
        session_->disconnect();
    }
}

void PeerSync::stopServices() {
    dropAllPairingRequests();
    dropDiscovery(true);
    dropSessionConnections();
    directory_.markAllDisconnected(true);
    if (!terminated_) {
        directory_.publish();
        port_.reportStatus(tr("Clipboard sync disabled."));
    }
}

void PeerSync::restartDiscoveryServices() {
    dropDiscovery(false);
    startServices();
}

void PeerSync::prepareForTermination() {
    if (terminated_) {
        return;
    }
    terminated_ = true;
    outgoingClips_.clear();
    incomingMessages_.clear();
    heartbeatTask_.cancel();
    watchdogTask_.cancel();
    pairingTask_.cancel();
    for (TaskHandle& task : knockTasks_) {
        task.cancel();
    }
    knockTasks_.clear();
    for (TaskHandle& task : reconnectTasks_) {
        task.cancel();
    }
    reconnectTasks_.clear();
    for (TaskHandle& task : lostPeerTasksByDeviceID_) {
        task.cancel();
    }
    lostPeerTasksByDeviceID_.clear();
    stopServices();
    directory_.setSession(nullptr);
    session_.reset();
}

void PeerSync::scheduleReconnect(const QString& d) {
    if (reconnectTasks_.value(d).isPending()) {
        return;
    }
    reconnectTasks_.insert(
        d, services_.scheduler.schedule(reconnectInterval, weakly([this, d] {
                                            reconnectTasks_.remove(d);
                                            const auto lost = lostAt_.constFind(d);
                                            if (terminated_ || !syncEnabled_ || lost == lostAt_.cend() ||
                                                directory_.connectedDeviceIDs().contains(d)) {
                                                return;
                                            }
                                            if (services_.clock.now() - *lost > reconnectWindow) {
                                                lostAt_.remove(d);
                                                return;  // the watchdog goes on, more slowly
                                            }
                                            inviteIfPossible(d);
                                            scheduleReconnect(d);
                                        })));
}

bool PeerSync::shouldAttemptInvite(const QString& d) const {
    const auto it = lastInviteAttemptByDeviceID_.constFind(d);
    // (inviteRetryInterval is the reconnecting pace too.)
    return it == lastInviteAttemptByDeviceID_.cend() || services_.clock.now() - *it >= inviteRetryInterval;
}

bool PeerSync::hasPendingConnection(const QString& d, Timestamp at) const {
    const auto it = pendingConnectionAttemptAtByDeviceID_.constFind(d);
    // Getting a dropped link back does not wait for an attempt into the outage to time out: a new
    // one starts beside it (the newest connection is the one kept).
    const double window = lostAt_.contains(d) ? reconnectInterval : pendingConnectionTimeout;
    return it != pendingConnectionAttemptAtByDeviceID_.cend() && at - *it < window;
}

void PeerSync::inviteIfPossible(const QString& d) {
    // One side invites, so two computers do not cross their connections.
    if (d == identity_.deviceID || !deviceIDOrdersBefore(identity_.deviceID, d)) {
        return;
    }
    if (!directory_.trustStore.trustedDeviceIDs.contains(d)) {
        return;
    }
    // Connected already, whichever record or connection it came by: a second invitation would only
    // be declined, and its failure read as the link lost.
    const auto peer = directory_.peerIDFor(d);
    if (!peer || !session_ || session_->connectedPeers().contains(*peer) ||
        directory_.connectedDeviceIDs().contains(d) ||
        directory_.admissionOf(*peer) != PeerAdmission::admitted) {
        return;
    }
    const Timestamp now = services_.clock.now();
    if (hasPendingConnection(d, now) || !shouldAttemptInvite(d)) {
        return;
    }
    lastInviteAttemptByDeviceID_.insert(d, now);
    pendingConnectionAttemptAtByDeviceID_.insert(d, now);
    sendInvitation(*peer);
}

void PeerSync::sendInvitation(const TransportPeerID& peer) {
    if (browser_ && session_) {
        browser_->invitePeer(peer, *session_,
                             encodeInvitationContext({identity_.deviceID, identity_.localDeviceName}),
                             kInvitationTimeout);
    }
}

void PeerSync::inviteAgainNow(const QString& d) {
    if (!hasPendingConnection(d, services_.clock.now())) {
        lastInviteAttemptByDeviceID_.remove(d);
    }
    inviteIfPossible(d);
}

void PeerSync::knockLater(const QString& d, double delay) {
    if (knockTasks_.value(d).isPending()) {
        return;
    }
    knockTasks_.insert(
        d, services_.scheduler.schedule(delay, weakly([this, d] {
                                            knockTasks_.remove(d);
                                            // Only a computer announced now: an absent one has nobody to
                                            // answer.
                                            const auto seen = directory_.peerState(d);
                                            const auto peer = directory_.peerIDFor(d);
                                            if (!seen || !seen->isDiscovered) {
                                                return;
                                            }
                                            if (terminated_ || !syncEnabled_ || !peer || !session_ ||
                                                !browser_ || directory_.connectedDeviceIDs().contains(d) ||
                                                hasPendingConnection(d, services_.clock.now()) ||
                                                directory_.admissionOf(*peer) != PeerAdmission::admitted) {
                                                return;
                                            }
                                            knocks_.insert(*peer);
                                            sendInvitation(*peer);
                                        })));
}

void PeerSync::retryInvitationSoon(const QString& d) {
    // An invitation that found nobody listening, most often a computer that is starting up as we
    // are (its announcement is still about): tried again after 0.3, 0.6, 1.2, 2.4 and 4.8 s.
    const int failed = failedInvitations_.value(d);
    if (failed >= kQuickInvitationRetries || !deviceIDOrdersBefore(identity_.deviceID, d)) {
        return;
    }
    failedInvitations_.insert(d, failed + 1);
    services_.scheduler.schedule(kFirstInvitationRetry * (1 << failed), weakly([this, d] {
                                     if (!terminated_ && syncEnabled_) {
                                         inviteAgainNow(d);
                                     }
                                 }));
}

void PeerSync::expectInvitationAfterKnock(const QString& d) {
    services_.scheduler.schedule(
        kInvitationAfterKnock, weakly([this, d] {
            if (terminated_ || !syncEnabled_ || directory_.connectedDeviceIDs().contains(d) ||
                hasPendingConnection(d, services_.clock.now()) || announcedAgainFor_.contains(d)) {
                return;
            }
            // Knocked and still not invited: it cannot find us, as when our announcement did not come
            // through a network change. Announced again, once until we connect, and knocked again
            // once the new announcement is out.
            announcedAgainFor_.insert(d);
            restartDiscoveryServices();
            knockLater(d, kKnockAfterAnnouncing);
        }));
}

void PeerSync::cancelLostPeerGrace(const QString& d) {
    if (auto task = lostPeerTasksByDeviceID_.take(d); task) {
        task.cancel();
    }
}

void PeerSync::tellRefusal(const QString& d, const TransportPeerID& peer) {
    if (const auto refusal = directory_.refusalToTell(d, peer)) {
        port_.reportStatus(*refusal);
    }
}

void PeerSync::browserFoundPeer(const TransportPeerID& peer, const std::optional<DiscoveryInfo>& info) {
    // The id the transport carries, else the one the announcement names; two different ones name nobody.
    const QString announced = info ? info->value(QStringLiteral("deviceID")) : QString();
    const QString d = peer.deviceID().isEmpty() ? announced : peer.deviceID();
    if (d.isEmpty() || d == identity_.deviceID || (!announced.isEmpty() && announced != d)) {
        return;
    }
    lastConnectivityEventAt_ = services_.clock.now();
    if (peer.deviceID().isEmpty()) {
        directory_.learnDeviceID(peer, d);
    }
    directory_.noteSighting(d, peer, true);
    if (directory_.admissionOf(peer) == PeerAdmission::impostor) {
        tellRefusal(d, peer);
        // Its row says the certificate changed; a row of its own it gets only when there is none.
        if (!directory_.contains(d)) {
            directory_.upsertPeer(peer.displayName(), d, false, false);
        }
        return;
    }
    // An announcement proves nothing: anyone can repeat a computer's record under another name. A
    // computer already known keeps its name; its own connection renames it.
    const auto known = directory_.peerState(d);
    const QString name = known && !known->displayName.isEmpty() && known->displayName != d
                             ? known->displayName
                             : peer.displayName();
    const QString k = directory_.upsertPeer(name, d, true, false);
    directory_.pointPeer(k, peer);
    cancelLostPeerGrace(k);
    if (directory_.trustStore.blockedDeviceIDs.contains(k)) {
        port_.reportStatus(tr("Found %1. Approval needed before connecting.").arg(name));
    } else if (directory_.derivedTrust(k) == PeerTrustState::trusted) {
        if (k != identity_.deviceID && deviceIDOrdersBefore(identity_.deviceID, k)) {
            port_.reportStatus(tr("Found %1. Connecting...").arg(name));
            // Announced again (started anew, or at another address): an attempt that failed at the
            // old address says nothing about the new one.
            if (!hasPendingConnection(k, services_.clock.now())) {
                failedInvitations_.remove(k);
            }
            inviteAgainNow(k);
        } else {
            port_.reportStatus(tr("Found %1. Waiting for their connection...").arg(name));
            // Back after a lost link it knocks at once: the other may not have our address any more.
            knockLater(k, lostAt_.contains(k) ? 0.0 : kKnockAfterFound);
        }
    } else {
        port_.reportStatus(tr("Found %1. Approval needed before connecting.").arg(name));
    }
}

void PeerSync::browserLostPeer(const TransportPeerID& peer) {
    lastConnectivityEventAt_ = services_.clock.now();
    const QString k = directory_.resolvedDeviceID(peer);
    directory_.noteAnnouncementGone(k, peer.fingerprint());
    // Only the peer this device is reached through can take it out of sight.
    const auto current = directory_.peerIDFor(k);
    if (!current || !(*current == peer) || directory_.connectedDeviceIDs().contains(k)) {
        return;
    }
    cancelLostPeerGrace(k);
    scheduleLostPeerGrace(k, peer.displayName());
    announcedAgainFor_.remove(k);  // when it is back and cannot find us, we announce ourselves again
}

void PeerSync::scheduleLostPeerGrace(const QString& k, const QString& name) {
    lostPeerTasksByDeviceID_.insert(
        k, services_.scheduler.schedule(
               lostPeerGraceInterval, weakly([this, k, name] {
                   lostPeerTasksByDeviceID_.remove(k);
                   if (directory_.connectedDeviceIDs().contains(k)) {
                       return;
                   }
                   const auto entry = directory_.peerState(k);
                   if (!entry || !entry->isDiscovered) {
                       return;
                   }
                   directory_.edit(k, [](PeerDeviceState& e) { e.isDiscovered = false; });
                   directory_.publish();
                   if (directory_.derivedTrust(k) == PeerTrustState::trusted) {
                       scheduleConnectivityRecovery(
                           tr("Lost sight of %1. Refreshing nearby computers...").arg(name),
                           kRecoveryAfterGrace, true);
                   }
               })));
}

void PeerSync::advertiserDidReceiveInvitation(const TransportPeerID& peer,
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
        port_.reportStatus(tr("Refused %1: it claimed two different device ids.").arg(name));
        handler.decline();
        return;
    }
    directory_.noteSighting(k, peer, std::nullopt);
    if (context && takePairingStep(*context, name, peer, directory_.admissionOf(peer), handler)) {
        return;
    }
    const PeerAdmission admission = directory_.admissionOf(peer);
    if (admission == PeerAdmission::impostor) {
        tellRefusal(k, peer);
        handler.decline();
        return;
    }
    directory_.upsertPeer(name, k, true, false);
    if (admission == PeerAdmission::blocked) {
        port_.reportStatus(tr("Blocked invitation from %1.").arg(name));
        handler.decline();
        return;
    }
    if (admission != PeerAdmission::admitted) {
        directory_.pointPeer(k, peer);
        port_.reportStatus(tr("Approval required for %1.").arg(name));
        handler.decline();
        return;
    }
    if (!deviceIDOrdersBefore(identity_.deviceID, k)) {
        const Timestamp now = services_.clock.now();
        if (directory_.connectedDeviceIDs().contains(k) || hasPendingConnection(k, now) || !session_) {
            handler.decline();
            return;
        }
        port_.reportStatus(tr("Connecting to %1...").arg(name));
        pendingConnectionAttemptAtByDeviceID_.insert(k, now);
        directory_.pointPeer(k, peer);
        handler.accept(*session_);
        return;
    }
    port_.reportStatus(tr("Found %1. Connecting...").arg(name));
    handler.decline();
    // It knocked, so it is there now: an attempt of ours that failed a moment ago does not hold us back.
    inviteAgainNow(k);
}

void PeerSync::advertiserDidNotStartAdvertising(const QString& error) {
    port_.reportStatus(tr("Advertising failed: %1").arg(error));
}

void PeerSync::browserDidNotStartBrowsing(const QString& error) {
    port_.reportStatus(tr("Browsing failed: %1").arg(error));
}

void PeerSync::sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) {
    lastConnectivityEventAt_ = services_.clock.now();
    const QString k = directory_.resolvedDeviceID(peer);
    const bool trusted = directory_.admissionOf(peer) == PeerAdmission::admitted;
    // A pairing step is declined once read: that is no connection lost.
    if (pairingInvitations_.contains(peer) && state != SessionState::connected && !trusted) {
        if (state == SessionState::notConnected) {
            pairingInvitations_.remove(peer);
        }
        return;
    }
    if (state != SessionState::connecting) {
        pairingInvitations_.remove(peer);
    }
    // A knock is declined by design: no attempt of ours under way, no connection lost.
    if (knocks_.contains(peer) && state != SessionState::connected) {
        if (state == SessionState::notConnected) {
            knocks_.remove(peer);
            expectInvitationAfterKnock(k);
        }
        return;
    }
    knocks_.remove(peer);
    if (!trusted) {
        // Trust changed while it connected, or it never had it: it speaks for nobody here.
        if (state == SessionState::connected && session_) {
            session_->disconnectPeer(peer);
        }
        const auto current = directory_.peerIDFor(k);
        if (!current || !(*current == peer)) {
            return;
        }
    }
    directory_.noteSighting(k, peer, std::nullopt);
    if (trusted && state != SessionState::notConnected) {
        directory_.pointPeer(k, peer);
    }
    const auto before = directory_.peerState(k);
    const bool wasConnected = before && before->isConnected;
    directory_.upsertPeer(peer.displayName(), k, state != SessionState::notConnected,
                          state == SessionState::connected);
    const QString& name = peer.displayName();
    switch (state) {
        case SessionState::connecting:
            pendingConnectionAttemptAtByDeviceID_.insert(k, services_.clock.now());
            cancelLostPeerGrace(k);
            port_.reportStatus(tr("Connecting to %1...").arg(name));
            break;
        case SessionState::connected:
            pendingConnectionAttemptAtByDeviceID_.remove(k);
            lastInviteAttemptByDeviceID_.remove(k);
            lostAt_.remove(k);
            failedReconnects_.remove(k);
            failedInvitations_.remove(k);
            announcedAgainFor_.remove(k);
            if (auto task = reconnectTasks_.take(k); task) {
                task.cancel();
            }
            cancelLostPeerGrace(k);
            if (trusted) {
                dropPairingRequests(k);  // paired both ways: any request either side sent is settled
                // Where it was reached is where it is tried when DNS-SD does not show it.
                if (const std::optional<PeerAddress> where = session_->peerAddress(peer)) {
                    rememberAddress(k, *where);
                }
            }
            port_.reportStatus(tr("Connected to %1.").arg(name));
            // What waited for it goes first; else each side offers its current clip, which the other
            // takes only when it is newer than its own.
            if (trusted && !sendWaiting(k, peer) && directory_.autoSyncEnabledState(k, std::nullopt) &&
                syncEnabled_) {
                if (const auto clip = port_.clipForNewConnection()) {
                    send(clip->first, {k}, clip->second, false, SensitiveAction::automaticSync, {},
                         ClipDelivery::offer, false);
                }
            }
            break;
        case SessionState::notConnected: {
            pendingConnectionAttemptAtByDeviceID_.remove(k);
            directory_.edit(k, [](PeerDeviceState& entry) { entry.isConnected = false; });
            directory_.publish();
            if (trusted) {
                // Sent and not answered: it goes again once the link is back.
                for (Waiting& w : outbox_[k]) {
                    w.sent = false;
                }
                if (outbox_[k].empty()) {
                    outbox_.remove(k);
                }
                // A link that was up and dropped is tried again at once and often; an invitation that
                // was only declined or not answered waits for the usual retry.
                if (wasConnected && !lostAt_.contains(k)) {
                    lostAt_.insert(k, services_.clock.now());
                }
                const QString reason = tr("Reconnecting to %1...").arg(name);
                port_.reportStatus(reason);
                scheduleConnectivityRecovery(reason, kRecoveryAfterDrop, true);
                if (lostAt_.contains(k)) {
                    // A computer that came back on another port may still be announced as it was:
                    // after a few tries in vain, what the network announces is read again.
                    if (!wasConnected && ++failedReconnects_[k] % 3 == 0 && browser_) {
                        browser_->stopBrowsingForPeers();
                        directory_.forgetAnnouncements();
                        browser_->startBrowsingForPeers();
                    }
                    scheduleReconnect(k);
                } else if (!wasConnected) {
                    retryInvitationSoon(k);
                }
            } else {
                const qsizetype connected = directory_.connectedDeviceIDs().size();
                port_.reportStatus(connected > 0 ? tr("Connected to %1 computer(s).").arg(connected)
                                                 : tr("Waiting for a trusted nearby computer."));
            }
            break;
        }
    }
}

void PeerSync::closeUnqualifiedConnections() {
    if (!session_) {
        return;
    }
    for (const TransportPeerID& peer : session_->connectedPeers()) {
        if (directory_.admissionOf(peer) != PeerAdmission::admitted) {
            session_->disconnectPeer(peer);
        }
    }
}

void PeerSync::saveTrust() {
    directory_.trustStore.save(services_.defaults);
}

Outcome PeerSync::trustPeer(const QString& d) {
    // Trusting a computer that asks to pair is accepting it.
    if (asksToPair(d)) {
        return answerPairing(d, true);
    }
    Outcome outcome = directory_.trust(d);
    if (!outcome.done) {
        return outcome;
    }
    saveTrust();
    // A connection or record of another certificate no longer stands for d.
    closeUnqualifiedConnections();
    inviteIfPossible(d);
    if (!deviceIDOrdersBefore(identity_.deviceID, d)) {
        knockLater(d, 0);  // d may have been turned away by us before: it would wait for its next retry
    }
    directory_.publish();
    return outcome;
}

Outcome PeerSync::blockPeer(const QString& d) {
    dropPairingRequests(d);
    giveUpWaiting(d, tr("Blocked"));
    directory_.block(d);
    saveTrust();
    closeUnqualifiedConnections();
    return Outcome::success(tr("Blocked %1.").arg(directory_.nameOf(d)));
}

Outcome PeerSync::unblockPeer(const QString& d) {
    directory_.unblock(d);
    saveTrust();
    inviteIfPossible(d);
    return Outcome::success(tr("Unblocked %1.").arg(directory_.nameOf(d)));
}

Outcome PeerSync::unpairPeer(const QString& d) {
    dropPairingRequests(d);
    giveUpWaiting(d, tr("Unpaired"));
    const std::optional<QString> pin = directory_.trustStore.pin(d);
    const bool wasTrusted = directory_.trustStore.trustedDeviceIDs.contains(d);
    directory_.unpair(d);
    saveTrust();
    // The other computer is told, so it does not go on showing a pairing that is over.
    if (pin && wasTrusted) {
        sendPairingStep(d, *pin, PairingIntent::unpair);
    }
    closeUnqualifiedConnections();
    const QString name = directory_.nameOf(d);
    return Outcome::success(directory_.derivedTrust(d) == PeerTrustState::trusted
                                ? tr("Unpaired %1; with approval off it may still connect.").arg(name)
                                : tr("Unpaired %1.").arg(name));
}

Outcome PeerSync::renamePeer(const QString& d, const QString& label) {
    const QString before = directory_.nameOf(d);
    if (!directory_.rename(d, label)) {
        return Outcome::refusal(tr("Only a paired computer can be renamed."));
    }
    saveTrust();
    return Outcome::success(tr("%1 is now called %2.").arg(before, directory_.nameOf(d, before)));
}

Outcome PeerSync::setAutoSyncEnabled(bool enabled, const QString& d) {
    if (directory_.derivedTrust(d) != PeerTrustState::trusted) {
        return Outcome::refusal(tr("Trust this computer before changing auto-sync."));
    }
    directory_.setAutoSync(d, enabled);
    saveSortedStringSet(services_.defaults, directory_.trustStore.autoSyncDisabledDeviceIDs,
                        QStringLiteral("auto-sync-disabled-device-ids"));
    const QString name = directory_.nameOf(d);
    return Outcome::success(enabled ? tr("Auto-sync enabled for %1.").arg(name)
                                    : tr("Auto-sync paused for %1. Manual send stays available.").arg(name));
}

}  // namespace pastiq
