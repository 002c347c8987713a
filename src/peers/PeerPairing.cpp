// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing both people agree to. One computer asks; the other shows the request with the verification
// code until the person there accepts or rejects it, and answers. Each step is an invitation carrying
// it, declined once read: nothing connects until both sides trust each other.
#include <QPointer>
#include <QUuid>

#include "peers/PeerSync.h"
#include "peers/VerificationCode.h"

namespace pastiq {

namespace {
// An unanswered request is asked again this often, in case the first did not get through.
constexpr double kPairingRepeat = 5.0;
// A repeat of a request that crossed its answer on the way is not a new request.
constexpr qsizetype kAnsweredMemory = 64;
constexpr qsizetype kRefusedMemory = 64;
constexpr double kStepTimeout = 3.0;
}  // namespace

Outcome PeerSync::requestPairing(const QString& asked) {
    // A paired computer set up again is asked under its new id, and takes the old one's place.
    const std::optional<QString> successor = directory_.successorOf(asked);
    const QString d = successor.value_or(asked);
    const QString name = directory_.nameOf(d);
    if (directory_.trustStore.blockedDeviceIDs.contains(d)) {
        return Outcome::refusal(tr("Unblock %1 before pairing with it.").arg(name));
    }
    if (directory_.connectedDeviceIDs().contains(d) &&
        directory_.derivedTrust(d) == PeerTrustState::trusted) {
        return Outcome::refusal(tr("Already paired with %1.").arg(name));
    }
    const PeerCertificateView view = directory_.certificateView(d);
    if (view.claimants > 1) {
        return Outcome::refusal(
            tr("Not paired: two computers claim to be %1. Pair with it when only one is nearby.").arg(name));
    }
    if (!view.fingerprint || !view.verificationCode || !directory_.sightedPeer(d, *view.fingerprint)) {
        return Outcome::refusal(tr("Not paired: %1 is not nearby. Pair with it once it is found.").arg(name));
    }
    // Both asked each other: the person here chose it too, and the codes are the same.
    if (const auto theirs = receivedFrom(d); theirs && theirs->fingerprint == *view.fingerprint) {
        return answerPairing(d, true, theirs->id);
    }
    PairingRequest request{QUuid::createUuid().toString(QUuid::WithoutBraces),
                           d,
                           name,
                           *view.fingerprint,
                           *view.verificationCode,
                           services_.clock.now(),
                           view.differsFromPin || successor.has_value()};
    if (successor) {
        request.replaces = asked;
    } else if (view.differsFromPin) {
        request.replaces = d;
    }
    requested_.insert(d, request);
    sendPairingStep(d, request.fingerprint, PairingIntent::request, request.id);
    schedulePairingTick();
    port_.pairingRequestsDidChange();
    return Outcome::success(tr("Waiting for %1 to accept…").arg(name));
}

std::optional<PairingRequest> PeerSync::receivedFrom(const QString& d) const {
    for (const PairingRequest& r : received_) {
        if (r.deviceID == d) {
            return r;
        }
    }
    return std::nullopt;
}

Outcome PeerSync::answerPairing(const QString& d, bool accept, const QString& requestID) {
    const QString name = directory_.nameOf(d);
    const std::optional<PairingRequest> request = receivedFrom(d);
    if (!request || (!requestID.isEmpty() && request->id != requestID)) {
        return Outcome::refusal(tr("No pairing request from %1.").arg(name));
    }
    received_.removeIf([&request](const PairingRequest& r) { return r.id == request->id; });
    answered_.append(request->id);
    if (answered_.size() > kAnsweredMemory) {
        answered_.removeFirst();
    }
    const std::optional<QString> pin = directory_.trustStore.pin(d);
    if (accept && pin && *pin != request->fingerprint && directory_.liveFingerprints(d).contains(*pin)) {
        // The computer it was paired with is here now: the request was someone else's.
        port_.pairingRequestsDidChange();
        return Outcome::refusal(tr("Not paired: two computers claim to be %1.").arg(name));
    }
    Outcome outcome;
    if (accept) {
        // The certificate the request came with, which the codes were compared for.
        adopt(d, request->fingerprint, request->replaces);
        sendPairingStep(d, request->fingerprint, PairingIntent::accept, request->id);
        inviteIfPossible(d);
        directory_.publish();
        outcome = Outcome::success(tr("Paired with %1.").arg(name));
    } else {
        refuseFor(d, request->fingerprint);
        sendPairingStep(d, request->fingerprint, PairingIntent::reject, request->id);
        outcome = Outcome::success(tr("Declined pairing with %1.").arg(name));
    }
    port_.pairingRequestsDidChange();
    return outcome;
}

void PeerSync::adopt(const QString& d, const QString& fingerprint, const std::optional<QString>& replaces) {
    directory_.trust(d, fingerprint);
    if (const auto typed = addedAt_.constFind(d); typed != addedAt_.cend()) {
        directory_.trustStore.rememberAddress(d, *typed);
        addedAt_.erase(typed);
    }
    if (replaces && *replaces != d) {
        giveUpWaiting(*replaces, tr("Set up again"));
        dropPairingRequests(*replaces);
        directory_.retire(*replaces);
    }
    saveTrust();
    // A connection of the certificate it had before no longer stands for it; nor does any request.
    closeUnqualifiedConnections();
    dropPairingRequests(d);
}

void PeerSync::refuseFor(const QString& d, const QString& fingerprint) {
    refusedRequests_.insert(d + QLatin1Char('/') + fingerprint, services_.clock.now());
    if (refusedRequests_.size() > kRefusedMemory) {
        QString oldest;
        Timestamp oldestAt = 0;
        for (auto it = refusedRequests_.cbegin(); it != refusedRequests_.cend(); ++it) {
            if (oldest.isEmpty() || it.value() < oldestAt) {
                oldest = it.key();
                oldestAt = it.value();
            }
        }
        refusedRequests_.remove(oldest);
    }
}

void PeerSync::sendPairingStep(const QString& d, const QString& fingerprint, PairingIntent intent,
                               const QString& requestID) {
    const auto peer = directory_.sightedPeer(d, fingerprint);
    if (!peer || !browser_ || !session_) {
        return;
    }
    pairingInvitations_.insert(*peer);
    browser_->invitePeer(
        *peer, *session_,
        encodeInvitationContext({identity_.deviceID, identity_.localDeviceName, intent, requestID}),
        kStepTimeout);
}

void PeerSync::schedulePairingTick() {
    if (!pairingTask_.isPending()) {
        pairingTask_ = services_.scheduler.schedule(kPairingRepeat, weakly([this] { pairingTick(); }));
    }
}

bool PeerSync::takeRequest(const PeerInvitationContext& step, const QString& name,
                           const TransportPeerID& peer, PeerAdmission admission) {
    const QString& d = peer.deviceID();
    const Timestamp now = services_.clock.now();
    if (admission == PeerAdmission::blocked) {
        return false;
    }
    if (admission == PeerAdmission::admitted) {
        // Trusted here already: it lost our answer, or forgot us. It gets it again.
        sendPairingStep(d, peer.fingerprint(), PairingIntent::accept, step.requestID);
        return false;
    }
    const std::optional<QString> pin = directory_.trustStore.pin(d);
    if (admission == PeerAdmission::impostor && pin && directory_.liveFingerprints(d).contains(*pin)) {
        tellRefusal(d, peer);  // the computer it claims to be is here with its own certificate
        return false;
    }
    const QString key = d + QLatin1Char('/') + peer.fingerprint();
    refusedRequests_.removeIf([now](const auto& it) { return now - it.value() >= refusedRequestSeconds; });
    const std::optional<PairingRequest> pending = receivedFrom(d);
    if (step.requestID.isEmpty() || answered_.contains(step.requestID) || refusedRequests_.contains(key) ||
        (pending && pending->id == step.requestID && pending->fingerprint == peer.fingerprint())) {
        return false;
    }
    if (pending && pending->fingerprint != peer.fingerprint()) {
        // Two certificates ask as one computer: neither request can be the one compared.
        refuseFor(d, pending->fingerprint);
        refuseFor(d, peer.fingerprint());
        received_.removeIf([&d](const PairingRequest& r) { return r.deviceID == d; });
        port_.reportStatus(QStringLiteral("Two computers ask to pair as %1: neither request is shown. Pair "
                                          "with it when only one is nearby.")
                               .arg(directory_.nameOf(d, name)));
        return true;
    }
    if (pending) {
        received_.removeIf([&d](const PairingRequest& r) { return r.deviceID == d; });  // asked anew
    } else if (received_.size() >= kMaxPairingRequests) {
        return false;  // the person has enough to answer; this one may ask again later
    }
    if (admission == PeerAdmission::pending) {
        directory_.upsertPeer(name, d, true, false);
        directory_.pointPeer(d, peer);
    }
    const QString shownName = directory_.nameOf(d, name);
    const QString code = verificationCode(identity_.peerID.fingerprint(), peer.fingerprint());
    // Shown as the paired computer set up again: accepting it lets it take that one's place.
    std::optional<QString> replaces;
    if (admission == PeerAdmission::impostor) {
        replaces = d;
    } else if (const auto predecessor = directory_.predecessorOf(d)) {
        replaces = predecessor;
    }
    received_.append(
        {step.requestID, d, shownName, peer.fingerprint(), code, now, replaces.has_value(), replaces});
    if (const auto ours = requested_.constFind(d);
        ours != requested_.cend() && ours->fingerprint == peer.fingerprint()) {
        // Both asked, each for the other's certificate.
        port_.reportStatus(answerPairing(d, true, step.requestID).message);
        return true;
    }
    schedulePairingTick();
    port_.reportStatus(tr("%1 asks to pair. Compare the codes on both screens: %2.").arg(shownName, code));
    return true;
}

bool PeerSync::takePairingStep(const PeerInvitationContext& step, const QString& name,
                               const TransportPeerID& peer, PeerAdmission admission,
                               InvitationHandler& handler) {
    const QString& d = peer.deviceID();
    // An answer counts for the request it names, from the certificate that request was sent to.
    const auto asked = requested_.constFind(d);
    const bool answersOurRequest =
        asked != requested_.cend() && asked->fingerprint == peer.fingerprint() && asked->id == step.requestID;
    switch (step.pairing) {
        case PairingIntent::none:
            return false;
        case PairingIntent::request:
            handler.decline();
            if (takeRequest(step, name, peer, admission)) {
                port_.pairingRequestsDidChange();
            }
            return true;
        case PairingIntent::accept:
            if (answersOurRequest) {
                const std::optional<QString> replaces = asked->replaces;
                requested_.remove(d);
                adopt(d, peer.fingerprint(), replaces);
                port_.pairingRequestsDidChange();
                port_.pairingDidSettle(d, tr("Paired with %1.").arg(directory_.nameOf(d, name)), true);
                return false;  // admitted now: it connects as any trusted computer does
            }
            if (admission == PeerAdmission::admitted) {
                return false;
            }
            handler.decline();
            return true;
        case PairingIntent::reject:
            handler.decline();
            if (answersOurRequest) {
                requested_.remove(d);
                port_.pairingRequestsDidChange();
                port_.pairingDidSettle(d, tr("%1 declined the pairing.").arg(directory_.nameOf(d, name)),
                                       false);
            }
            return true;
        case PairingIntent::unpair:
            handler.decline();
            if (admission == PeerAdmission::admitted && directory_.trustStore.trustedDeviceIDs.contains(d)) {
                giveUpWaiting(d, tr("Unpaired"));
                directory_.unpair(d);
                saveTrust();
                closeUnqualifiedConnections();
                port_.pairingDidSettle(d, tr("%1 unpaired this computer.").arg(directory_.nameOf(d, name)),
                                       false);
            }
            return true;
    }
    return false;
}

void PeerSync::pairingTick() {
    const Timestamp now = services_.clock.now();
    QList<PairingRequest> unanswered;
    for (auto it = requested_.begin(); it != requested_.end();) {
        if (now - it->at >= pairingRequestLifetime) {
            unanswered.append(*it);
            it = requested_.erase(it);
        } else {
            sendPairingStep(it->deviceID, it->fingerprint, PairingIntent::request, it->id);
            ++it;
        }
    }
    const qsizetype expired =
        received_.removeIf([now](const PairingRequest& r) { return now - r.at >= pairingRequestLifetime; });
    if (!requested_.isEmpty() || !received_.isEmpty()) {
        pairingTask_ = services_.scheduler.schedule(kPairingRepeat, weakly([this] { pairingTick(); }));
    }
    if (!unanswered.isEmpty() || expired > 0) {
        port_.pairingRequestsDidChange();
    }
    for (const PairingRequest& r : unanswered) {
        port_.pairingDidSettle(r.deviceID, tr("%1 did not answer the pairing request.").arg(r.name), false);
    }
}

void PeerSync::dropPairingRequests(const QString& d) {
    const bool asked = requested_.remove(d);
    const qsizetype received = received_.removeIf([&d](const PairingRequest& r) { return r.deviceID == d; });
    if (asked || received > 0) {
        port_.pairingRequestsDidChange();
    }
}

void PeerSync::dropAllPairingRequests() {
    pairingTask_.cancel();
    const bool any = !requested_.isEmpty() || !received_.isEmpty();
    requested_.clear();
    received_.clear();
    if (any && !terminated_) {
        port_.pairingRequestsDidChange();
    }
}

}  // namespace pastiq
