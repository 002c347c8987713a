// Who a computer on the transport is allowed to be: pins, the certificates seen claiming each device
// id, refusals, verification codes, and the bound on what strangers can make us remember.
#include <QSet>

#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardPayloadModels.h"
#include "peers/VerificationCode.h"

namespace pastiq {

namespace {
// How long an invitation or connection still counts as a certificate seen for its device id.
constexpr double kSightingMemorySeconds = 300.0;
// Certificates remembered per device id; a flood of new ones pushes out the oldest unannounced.
constexpr qsizetype kMaxSightingsPerDevice = 8;
constexpr qsizetype kMaxRefusalsTold = 256;
// Room for the JSON, the Base64 of the largest image and inlined files, and text beside them.
constexpr qint64 kMessageAllowanceBytes = 48LL * 1024 * 1024;
}  // namespace

// The order of the checks decides the answer. A block beats everything, and a certificate that
// differs from the pin is an impostor even when approval is switched off. Only an id that is both
// pinned and trusted is admitted outright; the rest depends on the approval setting.
PeerAdmission PastiqCoordinator::admissionOf(const TransportPeerID& peer) const {
    if (peer.deviceID().isEmpty() && !peers_.deviceIDByPeerID.contains(peer)) {
        return PeerAdmission::pending;  // it names no device: nobody we could ever know
    }
    // A peer without a device id of its own gets here only if deviceIDByPeerID already maps it, so
    // the display name fallback in resolvedDeviceID is not used here.
    const QString d = resolvedDeviceID(peer);
    const DeviceTrustStore& store = peers_.trustStore;
    if (store.blockedDeviceIDs.contains(d)) {
        return PeerAdmission::blocked;
    }
    const std::optional<QString> pin = store.pin(d);
    if (pin && *pin != peer.fingerprint()) {
        return PeerAdmission::impostor;
    }
    if (pin && store.trustedDeviceIDs.contains(d)) {
        return PeerAdmission::admitted;
    }
    // Reached with no pin, or with a matching pin whose id is not in the trusted set.
    return settings_.requireDeviceApproval ? PeerAdmission::pending : PeerAdmission::admitted;
}

// A call without announced is direct contact and stamps lastSeenAt; a call with a value only sets
// the announced flag and leaves the time alone. Either way the peer stored for that certificate is
// replaced by the latest one.
void PastiqCoordinator::noteSighting(const QString& d, const TransportPeerID& peer,
                                     std::optional<bool> announced) {
    if (peer.fingerprint().isEmpty()) {
        return;
    }
    QHash<QString, Sighting>& sightings = peers_.sightingsByDeviceID[d];
    Sighting& sighting = sightings[peer.fingerprint()];
    sighting.peer = peer;
    if (announced) {
        sighting.announced = *announced;
    } else {
        sighting.lastSeenAt = services_.clock.now();
    }
    // Announced certificates and the one just noted are never evicted. If nothing else is left to
    // drop, the loop stops and the table stays above its bound.
    while (sightings.size() > kMaxSightingsPerDevice) {
        // end() stands for "no candidate yet" and is fetched again on each pass, because the erase
        // below changes the hash.
        auto oldest = sightings.end();
        for (auto it = sightings.begin(); it != sightings.end(); ++it) {
            if (!it->announced && it.key() != peer.fingerprint() &&
                (oldest == sightings.end() || it->lastSeenAt < oldest->lastSeenAt)) {
                oldest = it;
            }
        }
        if (oldest == sightings.end()) {
            break;
        }
        sightings.erase(oldest);
    }
}

// A certificate counts while it is announced, while its peer is connected, or for less than 300
// seconds after the last contact. One last seen at 1000 still counts at 1299 but no longer at
// 1300.
QStringList PastiqCoordinator::currentFingerprints(const QString& d) const {
    QStringList out;
    const auto sightings = peers_.sightingsByDeviceID.constFind(d);
    if (sightings == peers_.sightingsByDeviceID.cend()) {
        return out;
    }
    const QList<TransportPeerID> connected =
        peers_.session ? peers_.session->connectedPeers() : QList<TransportPeerID>();
    const Timestamp now = services_.clock.now();
    for (auto it = sightings->cbegin(); it != sightings->cend(); ++it) {
        if (it->announced || connected.contains(it->peer) || now - it->lastSeenAt < kSightingMemorySeconds) {
            out.append(it.key());
        }
    }
    // The hash has no stable order, so sorting gives the same list for the same certificates.
    out.sort();
    return out;
}

// The certificate shown is that of the connected peer, else the sole claimant, else the pin when
// nobody is seen. With several claimants and no connection, fingerprint stays empty, so there is
// no verification code and no claim that it differs from the pin.
PeerCertificateView PastiqCoordinator::certificateView(const QString& d) const {
    PeerCertificateView view;
    const std::optional<QString> pin = peers_.trustStore.pin(d);
    view.pinned = pin.has_value();
    const QStringList seen = currentFingerprints(d);
    view.claimants = static_cast<int>(seen.size());
    if (const auto peer = peerIDFor(d); peer && peers_.session &&
                                        peers_.session->connectedPeers().contains(*peer) &&
                                        !peer->fingerprint().isEmpty()) {
        view.fingerprint = peer->fingerprint();
    } else if (seen.size() == 1) {
        view.fingerprint = seen.front();
    } else if (seen.isEmpty()) {
        view.fingerprint = pin;
    }
    const QString& own = identity_.peerID.fingerprint();
    if (view.fingerprint && !own.isEmpty()) {
        view.verificationCode = verificationCode(own, *view.fingerprint);
    }
    view.differsFromPin = pin && view.fingerprint && *view.fingerprint != *pin;
    return view;
}

// The peer returned may be one that is no longer connected; callers that need a live connection
// check the session themselves.
std::optional<TransportPeerID> PastiqCoordinator::peerIDFor(const QString& d) const {
    const auto it = peers_.peerIDByDeviceID.constFind(d);
    return it == peers_.peerIDByDeviceID.cend() ? std::nullopt : std::optional(*it);
}

void PastiqCoordinator::pointPeer(const QString& d, const TransportPeerID& peer) {
    // A live admitted connection is never replaced by another peer claiming the same id.
    if (const auto current = peerIDFor(d); current && !(*current == peer) && peers_.session &&
                                           peers_.session->connectedPeers().contains(*current) &&
                                           admissionOf(*current) == PeerAdmission::admitted) {
        return;
    }
    // Reached when d had no peer, when it is the same peer, or when the earlier one is
    // disconnected or not admitted.
    peers_.peerIDByDeviceID.insert(d, peer);
}

// The key joins id and certificate, so repeated attempts with one certificate are told once, while
// another certificate claiming the same id is told separately.
void PastiqCoordinator::tellRefusal(const QString& d, const TransportPeerID& peer) {
    const QString key = d + QLatin1Char('/') + peer.fingerprint();
    if (peers_.refusalsTold.contains(key)) {
        return;
    }
    // The whole set is emptied when full, which bounds memory at the price of possibly telling an
    // old refusal again.
    if (peers_.refusalsTold.size() >= kMaxRefusalsTold) {
        peers_.refusalsTold.clear();
    }
    peers_.refusalsTold.insert(key);
    const auto entry = peerState(d);
    const QString name = entry ? entry->displayName : peer.displayName();
    setStatusText(QStringLiteral("Refused %1: its certificate is not the one it was paired with. If it was "
                                 "set up again, compare the verification codes before trusting it again.")
                      .arg(name));
}

// Judges every connection by the trust store as it is now, so callers must change the store first.
// Pending peers are closed too, not just blocked ones and impostors.
void PastiqCoordinator::closeUnqualifiedConnections() {
    if (!peers_.session) {
        return;
    }
    for (const TransportPeerID& peer : peers_.session->connectedPeers()) {
        if (admissionOf(peer) != PeerAdmission::admitted) {
            peers_.session->disconnectPeer(peer);
        }
    }
}

qint64 PastiqCoordinator::maximumIncomingMessageBytes() const {
    const qint64 image = std::max<qint64>(settings_.maxImageBytes, 0);
    // Base64 turns each started group of 3 bytes into 4 characters: 100 bytes give (100 + 2) / 3 =
    // 34 groups, so 136 characters. A negative image limit was raised to 0 above.
    return (image + 2) / 3 * 4 + kMessageAllowanceBytes;
}

// Trusted, blocked and connected computers and the entry named by keep are never removed, so the
// table can stay above its limit when too few others exist.
void PastiqCoordinator::prunePeerTable(const QString& keep) {
    if (peers_.peerStateByID.size() <= kPeerTableLimit) {
        return;
    }
    const QSet<QString> connected = connectedDeviceIDs();
    QList<const PeerDeviceState*> candidates;
    for (const PeerDeviceState& entry : std::as_const(peers_.peerStateByID)) {
        if (entry.id != keep && !peers_.trustStore.trustedDeviceIDs.contains(entry.id) &&
            !peers_.trustStore.blockedDeviceIDs.contains(entry.id) && !connected.contains(entry.id)) {
            candidates.append(&entry);
        }
    }
    // Computers nobody sees any more go first, then the ones seen longest ago.
    std::sort(candidates.begin(), candidates.end(), [](const PeerDeviceState* a, const PeerDeviceState* b) {
        if (a->isDiscovered != b->isDiscovered) {
            return !a->isDiscovered;
        }
        // An entry without a last seen time counts as 0 and so sorts as the oldest.
        return a->lastSeenAt.value_or(0) < b->lastSeenAt.value_or(0);
    });
    // The ids are copied out first because candidates points into the table, and forgetPeer
    // removes from that table, which can invalidate those pointers.
    QStringList doomed;
    const qsizetype excess = peers_.peerStateByID.size() - kPeerTableLimit;
    for (qsizetype i = 0; i < candidates.size() && i < excess; ++i) {
        doomed.append(candidates[i]->id);
    }
    for (const QString& d : doomed) {
        forgetPeer(d);
    }
}

// Clears what is remembered about d while running but leaves the trust store alone, so a pin, a
// block or an auto-sync choice still applies if the computer returns.
void PastiqCoordinator::forgetPeer(const QString& d) {
    peers_.peerStateByID.remove(d);
    peers_.provisionalKeys.remove(d);
    peers_.peerIDByDeviceID.remove(d);
    peers_.sightingsByDeviceID.remove(d);
    peers_.lastInviteAttemptByDeviceID.remove(d);
    peers_.pendingConnectionAttemptAtByDeviceID.remove(d);
    if (auto task = tasks_.lostPeerTasksByDeviceID.take(d); task) {
        task.cancel();
    }
    // This map is keyed by peer, and several peers may lead to d, so all of it is scanned; erase
    // returns the next valid iterator.
    for (auto it = peers_.deviceIDByPeerID.begin(); it != peers_.deviceIDByPeerID.end();) {
        it = it.value() == d ? peers_.deviceIDByPeerID.erase(it) : std::next(it);
    }
}

}  // namespace pastiq
