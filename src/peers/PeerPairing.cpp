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
constexpr double kStepTimeout = 3.0;
}  // namespace

void PeerSync::requestPairing(const QString& asked) {
    // A paired computer set up again is asked under its new id.
    const QString d = directory_.successorOf(asked).value_or(asked);
    const QString name = directory_.nameOf(d, QStringLiteral("device"));
    if (directory_.trustStore.blockedDeviceIDs.contains(d)) {
        port_.reportStatus(QStringLiteral("Unblock %1 before pairing with it.").arg(name));
        return;
    }
    if (directory_.connectedDeviceIDs().contains(d) && directory_.derivedTrust(d) == PeerTrustState::trusted) {
        port_.reportStatus(QStringLiteral("Already paired with %1.").arg(name));
        return;
    }
    const PeerCertificateView view = directory_.certificateView(d);
    if (view.claimants > 1) {
        port_.reportStatus(QStringLiteral("Not paired: two computers claim to be %1. Pair with it when only "
                                          "one is nearby.")
                               .arg(name));
        return;
    }
    if (!view.fingerprint || !view.verificationCode || !directory_.sightedPeer(d, *view.fingerprint)) {
        port_.reportStatus(QStringLiteral("Not paired: %1 is not nearby. Pair with it once it is found.").arg(name));
        return;
    }
    const PairingRequest request{QUuid::createUuid().toString(QUuid::WithoutBraces),
                                 d,
                                 name,
                                 *view.fingerprint,
                                 *view.verificationCode,
                                 services_.clock.now(),
                                 view.differsFromPin};
    requested_.insert(d, request);
    sendPairingStep(d, request.fingerprint, PairingIntent::request, request.id);
    if (!pairingTask_.isPending()) {
        pairingTask_ = services_.scheduler.schedule(kPairingRepeat, weakly([this] { pairingTick(); }));
    }
    port_.reportStatus(QStringLiteral("Waiting for %1 to accept…").arg(name));
    port_.pairingRequestsDidChange();
}

void PeerSync::answerPairing(const QString& d, bool accept) {
    const QString name = directory_.nameOf(d, QStringLiteral("device"));
    const auto it = std::find_if(received_.begin(), received_.end(),
                                 [&d](const PairingRequest& r) { return r.deviceID == d; });
    if (it == received_.end()) {
        port_.reportStatus(QStringLiteral("No pairing request from %1.").arg(name));
        return;
    }
    const PairingRequest request = *it;
    received_.erase(it);
    answered_.append(request.id);
    if (answered_.size() > kAnsweredMemory) {
        answered_.removeFirst();
    }
    if (accept) {
        // The certificate the request came with, which the codes were compared for; a pin from
        // before (a computer set up again) gives way to it.
        forgetReplaced(directory_.trust(d, request.fingerprint));
        saveTrust();
        closeUnqualifiedConnections();
        sendPairingStep(d, request.fingerprint, PairingIntent::accept, request.id);
        inviteIfPossible(d);
        directory_.publish();
        port_.reportStatus(QStringLiteral("Paired with %1.").arg(name));
    } else {
        sendPairingStep(d, request.fingerprint, PairingIntent::reject, request.id);
        port_.reportStatus(QStringLiteral("Declined pairing with %1.").arg(name));
    }
    port_.pairingRequestsDidChange();
}

void PeerSync::sendPairingStep(const QString& d, const QString& fingerprint, PairingIntent intent,
                               const QString& requestID) {
    const auto peer = directory_.sightedPeer(d, fingerprint);
    if (!peer || !browser_ || !session_) {
        return;
    }
    pairingInvitations_.insert(*peer);
    browser_->invitePeer(*peer, *session_,
                         encodeInvitationContext({identity_.deviceID, identity_.localDeviceName, intent, requestID}),
                         kStepTimeout);
}

bool PeerSync::takePairingStep(const PeerInvitationContext& step, const QString& name, const TransportPeerID& peer,
                               PeerAdmission admission, InvitationHandler& handler) {
    const QString& d = peer.deviceID();
    const Timestamp now = services_.clock.now();
    // An answer counts for the request it names, from the certificate that request was sent to.
    const auto asked = requested_.constFind(d);
    const bool answersOurRequest = asked != requested_.cend() && asked->fingerprint == peer.fingerprint() &&
                                   asked->id == step.requestID;
    switch (step.pairing) {
        case PairingIntent::none:
            return false;
        case PairingIntent::request: {
            handler.decline();
            if (admission == PeerAdmission::blocked) {
                return true;
            }
            if (admission == PeerAdmission::admitted) {
                // Trusted here already: it lost our answer, or forgot us. It gets it again.
                sendPairingStep(d, peer.fingerprint(), PairingIntent::accept, step.requestID);
                return true;
            }
            const bool known = std::any_of(received_.cbegin(), received_.cend(), [&](const PairingRequest& r) {
                return r.deviceID == d && r.fingerprint == peer.fingerprint() && r.id == step.requestID;
            });
            if (step.requestID.isEmpty() || known || answered_.contains(step.requestID)) {
                return true;
            }
            received_.removeIf([&d](const PairingRequest& r) { return r.deviceID == d; });
            if (received_.size() >= kMaxPairingRequests) {
                return true;  // the person has enough to answer; this one may ask again later
            }
            if (admission == PeerAdmission::pending) {
                directory_.upsertPeer(name, d, true, false);
                directory_.pointPeer(d, peer);
            }
            const QString shownName = directory_.nameOf(d, name);
            const QString code = verificationCode(identity_.peerID.fingerprint(), peer.fingerprint());
            const bool newCertificate = admission == PeerAdmission::impostor || directory_.predecessorOf(d);
            received_.append({step.requestID, d, shownName, peer.fingerprint(), code, now, newCertificate});
            if (!pairingTask_.isPending()) {
                pairingTask_ = services_.scheduler.schedule(kPairingRepeat, weakly([this] { pairingTick(); }));
            }
            port_.reportStatus(
                QStringLiteral("%1 asks to pair. Compare the codes on both screens: %2.").arg(shownName, code));
            port_.pairingRequestsDidChange();
            return true;
        }
        case PairingIntent::accept:
            if (answersOurRequest) {
                requested_.remove(d);
                forgetReplaced(directory_.trust(d, peer.fingerprint()));
                saveTrust();
                closeUnqualifiedConnections();
                port_.pairingRequestsDidChange();
                port_.pairingDidSettle(d, QStringLiteral("Paired with %1.").arg(directory_.nameOf(d, name)), true);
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
                port_.pairingDidSettle(d, QStringLiteral("%1 declined the pairing.").arg(directory_.nameOf(d, name)),
                                     false);
            }
            return true;
        case PairingIntent::unpair:
            handler.decline();
            if (admission == PeerAdmission::admitted && directory_.trustStore.trustedDeviceIDs.contains(d)) {
                giveUpWaiting(d, QStringLiteral("Unpaired"));
                directory_.unpair(d);
                saveTrust();
                closeUnqualifiedConnections();
                port_.pairingDidSettle(d, QStringLiteral("%1 unpaired this computer.").arg(directory_.nameOf(d, name)),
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
    const qsizetype expired = received_.removeIf(
        [now](const PairingRequest& r) { return now - r.at >= pairingRequestLifetime; });
    if (!requested_.isEmpty() || !received_.isEmpty()) {
        pairingTask_ = services_.scheduler.schedule(kPairingRepeat, weakly([this] { pairingTick(); }));
    }
    if (!unanswered.isEmpty() || expired > 0) {
        port_.pairingRequestsDidChange();
    }
    for (const PairingRequest& r : unanswered) {
        port_.pairingDidSettle(r.deviceID,
                             QStringLiteral("%1 did not answer the pairing request.").arg(r.name), false);
    }
}

void PeerSync::forgetReplaced(const PeerDirectory::TrustOutcome& outcome) {
    if (outcome.replaced) {
        giveUpWaiting(*outcome.replaced, QStringLiteral("Set up again"));
        dropPairingRequests(*outcome.replaced);
    }
}

void PeerSync::dropPairingRequests(const QString& d) {
    const bool asked = requested_.remove(d);
    const qsizetype received = received_.removeIf([&d](const PairingRequest& r) { return r.deviceID == d; });
    if (asked || received > 0) {
        port_.pairingRequestsDidChange();
    }
}

}  // namespace pastiq
