// SPDX-License-Identifier: GPL-3.0-or-later
#include "peers/PeerDirectory.h"

#include <QCollator>

#include "peers/DeviceIdentity.h"
#include "peers/VerificationCode.h"

namespace pastiq {
namespace {

// How long an invitation or connection still counts as a certificate seen for its device id.
constexpr double kSightingMemorySeconds = 300.0;
// Certificates remembered per device id; a flood of new ones pushes out the oldest unannounced.
constexpr qsizetype kMaxSightingsPerDevice = 8;
// Bounds the set of refusals already told. The set is emptied when full, so a refusal told before
// can be told once more after that.
constexpr qsizetype kMaxRefusalsTold = 256;

}  // namespace

PeerDirectory::PeerDirectory(Clock& clock, QString ownDeviceID, QString ownFingerprint)
    : clock_(clock), ownDeviceID_(std::move(ownDeviceID)), ownFingerprint_(std::move(ownFingerprint)) {}

// Without a session this is an empty list, so callers need no null check of their own.
QList<TransportPeerID> PeerDirectory::connectedPeers() const {
    return session_ != nullptr ? session_->connectedPeers() : QList<TransportPeerID>();
}

// The order of the tests matters. A block outweighs a matching pin, and a wrong certificate is an
// impostor even when approval is not required, so turning approval off does not let another
// computer take over a paired id.
PeerAdmission PeerDirectory::admissionOf(const TransportPeerID& peer) const {
    if (peer.deviceID().isEmpty() && !deviceIDByPeerID_.contains(peer)) {
        return PeerAdmission::pending;  // it names no device: nobody we could ever know
    }
    const QString d = resolvedDeviceID(peer);
    if (trustStore.blockedDeviceIDs.contains(d)) {
        return PeerAdmission::blocked;
    }
    const std::optional<QString> pin = trustStore.pin(d);
    if (pin && *pin != peer.fingerprint()) {
        return PeerAdmission::impostor;
    }
    if (pin && trustStore.trustedDeviceIDs.contains(d)) {
        return PeerAdmission::admitted;
    }
    // Reached by ids without a pin, and by ids that have a matching pin but are not trusted, as
    // after block and then unblock.
    return options.requireDeviceApproval ? PeerAdmission::pending : PeerAdmission::admitted;
}

// Falls back from the peer's own id to one learned for it, then to its display name, which is also
// the key upsertPeer uses while the id is unknown.
QString PeerDirectory::resolvedDeviceID(const TransportPeerID& peer) const {
    if (!peer.deviceID().isEmpty()) {
        return peer.deviceID();
    }
    return deviceIDByPeerID_.value(peer, peer.displayName());
}

void PeerDirectory::learnDeviceID(const TransportPeerID& peer, const QString& deviceID) {
    deviceIDByPeerID_.insert(peer, deviceID);
}

// Records that a certificate spoke for this device id. A value in announced changes the
// announcement flag and leaves the time alone; without one the sighting is an invitation or
// connection and gets the current time.
void PeerDirectory::noteSighting(const QString& d, const TransportPeerID& peer,
                                 std::optional<bool> announced) {
    if (peer.fingerprint().isEmpty()) {
        return;
    }
    QHash<QString, Sighting>& sightings = sightingsByDeviceID_[d];
    Sighting& sighting = sightings[peer.fingerprint()];
    sighting.peer = peer;
    if (announced) {
        sighting.announced = *announced;
    } else {
        sighting.lastSeenAt = clock_.now();
    }
    // A ninth certificate pushes out the unannounced one seen longest ago, but not the one just
    // recorded. If the others are all announced there is nothing to evict, and the table stays
    // above its limit.
    while (sightings.size() > kMaxSightingsPerDevice) {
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

// The sighting itself stays: a recent invitation or connection can still make it count in
// currentFingerprints.
void PeerDirectory::noteAnnouncementGone(const QString& d, const QString& fingerprint) {
    if (auto sightings = sightingsByDeviceID_.find(d); sightings != sightingsByDeviceID_.end()) {
        if (auto it = sightings->find(fingerprint); it != sightings->end()) {
            it->announced = false;
        }
    }
}

void PeerDirectory::forgetAnnouncements() {
    for (auto& sightings : sightingsByDeviceID_) {
        for (Sighting& sighting : sightings) {
            sighting.announced = false;
        }
    }
}

// Certificates that may speak for the device now, including those remembered for a while after
// contact. trust relies on this wider list so that a second claimant is not overlooked the moment
// it goes quiet.
QStringList PeerDirectory::currentFingerprints(const QString& d) const {
    QStringList out;
    const auto sightings = sightingsByDeviceID_.constFind(d);
    if (sightings == sightingsByDeviceID_.cend()) {
        return out;
    }
    const QList<TransportPeerID> connected = connectedPeers();
    const Timestamp now = clock_.now();
    for (auto it = sightings->cbegin(); it != sightings->cend(); ++it) {
        // A certificate last seen at 1000, no longer announced or connected, still counts at 1299
        // and stops counting at 1300.
        if (it->announced || connected.contains(it->peer) || now - it->lastSeenAt < kSightingMemorySeconds) {
            out.append(it.key());
        }
    }
    out.sort();
    return out;
}

// Unlike currentFingerprints this leaves out the time memory, so a computer that has just gone
// away is silent at once. successorOf depends on that to notice a replacement.
QStringList PeerDirectory::liveFingerprints(const QString& d) const {
    QStringList live;
    const auto sightings = sightingsByDeviceID_.constFind(d);
    if (sightings == sightingsByDeviceID_.cend()) {
        return live;
    }
    const QList<TransportPeerID> connected = connectedPeers();
    for (auto it = sightings->cbegin(); it != sightings->cend(); ++it) {
        if (it->announced || connected.contains(it->peer)) {
            live.append(it.key());
        }
    }
    live.sort();
    return live;
}

// Picks the certificate to show for a device and the code a person compares. A paired device that
// is silent is shown through its likely successor, if there is exactly one.
PeerCertificateView PeerDirectory::certificateView(const QString& d) const {
    PeerCertificateView view;
    const std::optional<QString> pin = trustStore.pin(d);
    view.pinned = pin.has_value();
    if (pin && liveFingerprints(d).isEmpty()) {
        if (const auto successor = successorOf(d)) {
            // This recursion goes one level deep: successorOf returns only an id with a live
            // certificate, and such an id does not enter this branch.
            view = certificateView(*successor);
            view.pinned = true;
            // The certificate belongs to another device id, so it is reported as different from
            // the pin without a comparison.
            view.differsFromPin = view.fingerprint.has_value();
            return view;
        }
    }
    const QStringList seen = currentFingerprints(d);
    view.claimants = static_cast<int>(seen.size());
    // A connected peer's certificate wins even when several claim the id. Otherwise a single
    // claimant is shown, and with none the pin, so a paired computer that is away keeps its code.
    // Several claimants without a connection leave the fingerprint empty, and therefore give no
    // code.
    if (const auto peer = peerIDFor(d);
        peer && connectedPeers().contains(*peer) && !peer->fingerprint().isEmpty()) {
        view.fingerprint = peer->fingerprint();
    } else if (seen.size() == 1) {
        view.fingerprint = seen.front();
    } else if (seen.isEmpty()) {
        view.fingerprint = pin;
    }
    if (view.fingerprint && !ownFingerprint_.isEmpty()) {
        view.verificationCode = verificationCode(ownFingerprint_, *view.fingerprint);
    }
    view.differsFromPin = pin && view.fingerprint && *view.fingerprint != *pin;
    return view;
}

std::optional<TransportPeerID> PeerDirectory::peerIDFor(const QString& d) const {
    const auto it = peerIDByDeviceID_.constFind(d);
    return it == peerIDByDeviceID_.cend() ? std::nullopt : std::optional(*it);
}

void PeerDirectory::pointPeer(const QString& d, const TransportPeerID& peer) {
    // A live admitted connection is never replaced by another peer claiming the same id.
    if (const auto current = peerIDFor(d); current && !(*current == peer) &&
                                           connectedPeers().contains(*current) &&
                                           admissionOf(*current) == PeerAdmission::admitted) {
        return;
    }
    // A current peer that has disconnected, or is no longer admitted, gives up its place here.
    peerIDByDeviceID_.insert(d, peer);
}

// Asking counts as telling: the key is recorded before the text is returned, so a second call for
// the same id and certificate gives nothing. Another certificate for that id has its own key and
// is told separately.
std::optional<QString> PeerDirectory::refusalToTell(const QString& d, const TransportPeerID& peer) {
    const QString key = d + QLatin1Char('/') + peer.fingerprint();
    if (refusalsTold_.contains(key)) {
        return std::nullopt;
    }
    if (refusalsTold_.size() >= kMaxRefusalsTold) {
        refusalsTold_.clear();
    }
    refusalsTold_.insert(key);
    return QStringLiteral(
               "Refused %1: its certificate is not the one it was paired with. If it was "
               "set up again, compare the verification codes before trusting it again.")
        .arg(nameOf(d, peer.displayName()));
}

// An impostor's or pending peer's connection does not make its claimed id count as connected.
QSet<QString> PeerDirectory::connectedDeviceIDs() const {
    QSet<QString> ids;
    for (const TransportPeerID& peer : connectedPeers()) {
        if (admissionOf(peer) == PeerAdmission::admitted) {
            ids.insert(resolvedDeviceID(peer));
        }
    }
    return ids;
}

std::optional<PeerDeviceState> PeerDirectory::peerState(const QString& deviceID) const {
    const auto it = peerStateByID_.constFind(deviceID);
    return it == peerStateByID_.cend() ? std::nullopt : std::optional(*it);
}

QString PeerDirectory::nameOf(const QString& deviceID, const QString& otherwise) const {
    const auto it = peerStateByID_.constFind(deviceID);
    return it == peerStateByID_.cend() ? otherwise : it->displayName;
}

// Judges the id alone, for display and defaults. Whether a particular connection may speak for
// that id is decided by admissionOf, which also compares the certificate.
PeerTrustState PeerDirectory::derivedTrust(const QString& k) const {
    if (trustStore.blockedDeviceIDs.contains(k)) {
        return PeerTrustState::blocked;
    }
    // Trust is of a certificate: an id trusted without one waits to be paired again.
    if ((trustStore.trustedDeviceIDs.contains(k) && trustStore.pin(k)) || !options.requireDeviceApproval) {
        return PeerTrustState::trusted;
    }
    return PeerTrustState::pending;
}

bool PeerDirectory::autoSyncEnabledState(const QString& k, std::optional<PeerTrustState> trust) const {
    return trust.value_or(derivedTrust(k)) == PeerTrustState::trusted &&
           !trustStore.autoSyncDisabledDeviceIDs.contains(k);
}

// Creates or refreshes the entry for a computer and returns its key: the device id if known,
// otherwise the name. An unset flag keeps the entry's earlier value, or starts as false.
QString PeerDirectory::upsertPeer(const QString& n, const std::optional<QString>& d, std::optional<bool> disc,
                                  std::optional<bool> conn) {
    const Timestamp now = clock_.now();
    QString k;
    if (d && !d->isEmpty()) {
        // Only an entry made under this name while the id was unknown becomes this one; a name that
        // happens to equal another computer's id leaves that computer's entry alone.
        if (n != *d && provisionalKeys_.remove(n)) {
            const auto provisional = peerStateByID_.constFind(n);
            if (provisional != peerStateByID_.cend()) {
                // Copied before the erase, which destroys the original. Moving it under the device
                // id lets the sync and receipt history be carried over further down.
                PeerDeviceState merged = *provisional;
                peerStateByID_.erase(provisional);
                // An entry already kept under the real id wins, and the provisional one is
                // dropped.
                if (!peerStateByID_.contains(*d)) {
                    merged.id = *d;
                    merged.trustState = derivedTrust(*d);
                    merged.isAutoSyncEnabled = autoSyncEnabledState(*d, std::nullopt);
                    merged.isDiscovered = disc.value_or(merged.isDiscovered);
                    merged.isConnected = conn.value_or(merged.isConnected);
                    merged.lastSeenAt = now;
                    peerStateByID_.insert(*d, merged);
                }
            }
        }
        k = *d;
    } else {
        k = n;
        // An existing entry is not marked provisional, since it may belong to a computer whose id
        // equals this name.
        if (!peerStateByID_.contains(k)) {
            provisionalKeys_.insert(k);
        }
    }
    const auto existing = peerStateByID_.constFind(k);
    const bool hadEntry = existing != peerStateByID_.cend();
    PeerDeviceState entry;
    entry.id = k;
    // The name the computer gives itself is kept apart from the label shown for it: rename returns
    // to it when a label is cleared, and successorOf compares by it.
    ownNames_.insert(k, n);
    entry.displayName = trustStore.labels.value(k, n);
    entry.trustState = derivedTrust(k);
    entry.isDiscovered = disc.value_or(hadEntry ? existing->isDiscovered : false);
    entry.isConnected = conn.value_or(hadEntry ? existing->isConnected : false);
    entry.isAutoSyncEnabled = autoSyncEnabledState(k, std::nullopt);
    entry.lastSeenAt = now;
    // The entry is built anew, so history has to be copied explicitly; a new history field in
    // PeerDeviceState needs a line here too.
    if (hadEntry) {
        entry.lastSyncAt = existing->lastSyncAt;
        entry.lastReceiptState = existing->lastReceiptState;
        entry.lastReceiptText = existing->lastReceiptText;
        entry.lastClipboardSummary = existing->lastClipboardSummary;
    }
    peerStateByID_.insert(k, entry);
    // Pruning comes before publishing so the published list already lacks the removed entries. The
    // key just written is exempt.
    prune(k);
    publish();
    return k;
}

// Does nothing for an unknown id, and does not publish; the caller has to do that for a change to
// reach peerDevices_.
void PeerDirectory::edit(const QString& deviceID, const std::function<void(PeerDeviceState&)>& change) {
    if (auto it = peerStateByID_.find(deviceID); it != peerStateByID_.end()) {
        change(*it);
    }
}

// Changes the table alone. The published list keeps its old values until publish runs.
void PeerDirectory::markAllDisconnected(bool undiscovered) {
    for (PeerDeviceState& entry : peerStateByID_) {
        entry.isConnected = false;
        if (undiscovered) {
            entry.isDiscovered = false;
        }
    }
}

// Brings the table in line with the session, then rebuilds the sorted list others read. Trust
// changes have to be in trustStore before this runs, because admission is worked out again here.
void PeerDirectory::publish() {
    QHash<QString, QString> reachedAt;
    for (const TransportPeerID& peer : connectedPeers()) {
        if (admissionOf(peer) == PeerAdmission::admitted) {
            // With a null session connectedPeers is empty, so this dereference is not reached.
            const std::optional<PeerAddress> address = session_->peerAddress(peer);
            reachedAt.insert(resolvedDeviceID(peer), address ? address->toString() : QString());
        }
    }
    for (auto it = peerStateByID_.begin(); it != peerStateByID_.end(); ++it) {
        const auto where = reachedAt.constFind(it.key());
        // Presence in reachedAt means connected, while an empty text means connected at an unknown
        // address. This overwrites the connection flag given to upsertPeer.
        it->isConnected = where != reachedAt.cend();
        it->address = where != reachedAt.cend() && !where->isEmpty() ? std::optional(*where) : std::nullopt;
    }
    QList<PeerDeviceState> list(peerStateByID_.cbegin(), peerStateByID_.cend());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Connected computers come first, then trusted, then discovered ones, and names decide within
    // a group. A connected pending computer thus stands above a trusted one that is away.
    std::sort(list.begin(), list.end(), [&collator](const PeerDeviceState& a, const PeerDeviceState& b) {
        if (a.isConnected != b.isConnected) {
            return a.isConnected;
        }
        const bool aTrusted = a.trustState == PeerTrustState::trusted;
        const bool bTrusted = b.trustState == PeerTrustState::trusted;
        if (aTrusted != bTrusted) {
            return aTrusted;
        }
        if (a.isDiscovered != b.isDiscovered) {
            return a.isDiscovered;
        }
        const int byName = collator.compare(a.displayName, b.displayName);
        return byName != 0 ? byName < 0 : a.id < b.id;  // the id settles ties so the order is stable
    });
    // Listeners are called only when the list differs, and after it is stored, so a handler that
    // reads it gets the new one.
    if (list != peerDevices_) {
        peerDevices_ = std::move(list);
        if (onDevicesChanged) {
            onDevicesChanged();
        }
    }
}

QList<PeerDeviceState> PeerDirectory::trustedConnectedPeers() const {
    // Connections are asked for afresh, while trust and order come from the last published list.
    const QSet<QString> connected = connectedDeviceIDs();
    QList<PeerDeviceState> out;
    for (const PeerDeviceState& p : peerDevices_) {
        if (connected.contains(p.id) && p.trustState == PeerTrustState::trusted) {
            out.append(p);
        }
    }
    return out;
}

QList<QString> PeerDirectory::autoSyncPeerDeviceIDs() const {
    QList<QString> ids;
    for (const PeerDeviceState& p : trustedConnectedPeers()) {
        if (p.isAutoSyncEnabled) {
            ids.append(p.id);
        }
    }
    return ids;
}

Outcome PeerDirectory::trust(const QString& d) {
    const QString name = nameOf(d);
    // Trust goes to a certificate seen speaking for d: the one it is paired with already, or the only
    // one that claims d now. A person compares the verification codes before trusting.
    const QStringList seen = currentFingerprints(d);
    const std::optional<QString> pinned = trustStore.pin(d);
    // The pinned certificate settles the choice even when others claim the same id.
    if (pinned && seen.contains(*pinned)) {
        return trust(d, *pinned);
    }
    // The list includes recently seen certificates, so this refusal can last until the second
    // claimant's sighting expires, not just until it leaves.
    if (seen.size() > 1) {
        return Outcome::refusal(tr("Not trusted: two computers claim to be %1. Compare the verification "
                                   "codes on both screens and trust it when only one is nearby.")
                                    .arg(name));
    }
    if (seen.size() == 1) {
        // If the device was paired with another certificate, this one replaces that pin.
        return trust(d, seen.front());
    }
    return Outcome::refusal(tr("Not trusted: %1 is not nearby. Trust it once it is found.").arg(name));
}

// Guesses which new id a trusted but silent computer now uses, as after it was set up again. The
// candidate must be live, neither trusted nor blocked, and give itself the same name. This is a
// hint by name and grants no trust.
std::optional<QString> PeerDirectory::successorOf(const QString& d) const {
    const auto old = peerStateByID_.constFind(d);
    if (old == peerStateByID_.cend() || !trustStore.trustedDeviceIDs.contains(d) ||
        !liveFingerprints(d).isEmpty()) {
        return std::nullopt;
    }
    std::optional<QString> found;
    for (const PeerDeviceState& entry : peerStateByID_) {
        // By the names they give themselves: a label here is no name of theirs.
        if (entry.id != d && ownNames_.value(entry.id) == ownNames_.value(d, old->displayName) &&
            !liveFingerprints(entry.id).isEmpty() && !trustStore.trustedDeviceIDs.contains(entry.id) &&
            !trustStore.blockedDeviceIDs.contains(entry.id)) {
            if (found) {
                return std::nullopt;  // two of that name: neither is known to be it
            }
            found = entry.id;
        }
    }
    return found;
}

// The reverse of successorOf, found by trying the trusted ids. An id without a successor yields an
// empty optional, which equals no device id. If several trusted ids match, whichever the set
// yields first is returned.
std::optional<QString> PeerDirectory::predecessorOf(const QString& d) const {
    for (const QString& trusted : trustStore.trustedDeviceIDs) {
        if (trusted != d && successorOf(trusted) == d) {
            return trusted;
        }
    }
    return std::nullopt;
}

Outcome PeerDirectory::trust(const QString& d, const QString& pin) {
    // Pin and trust go in before updateTrustState, whose publish asks admissionOf and would
    // otherwise still judge the peer by the old record.
    trustStore.pinnedFingerprints.insert(d, pin);
    trustStore.trustedDeviceIDs.insert(d);
    trustStore.blockedDeviceIDs.remove(d);
    trustStore.autoSyncDisabledDeviceIDs.remove(d);
    // The earlier choice was removed above, so trusting a device again resets its automatic sync
    // to the option for new devices.
    if (!options.autoSyncNewDevices) {
        trustStore.autoSyncDisabledDeviceIDs.insert(d);
    }
    if (const auto peer = sightedPeer(d, pin)) {
        // Points the id at the peer holding the pinned certificate, without the check pointPeer
        // makes.
        peerIDByDeviceID_.insert(d, *peer);
    }
    updateTrustState(d, PeerTrustState::trusted);
    edit(d, [this](PeerDeviceState& entry) { entry.isAutoSyncEnabled = options.autoSyncNewDevices; });
    return Outcome::success(tr("Trusted %1.").arg(nameOf(d, tr("device"))));
}

std::optional<TransportPeerID> PeerDirectory::sightedPeer(const QString& d,
                                                          const QString& fingerprint) const {
    if (const auto it = sightingsByDeviceID_.constFind(d); it != sightingsByDeviceID_.cend()) {
        if (const auto sighting = it->constFind(fingerprint); sighting != it->cend()) {
            return sighting->peer;
        }
    }
    return std::nullopt;
}

// The pin is kept, so after an unblock a different certificate is still an impostor. Trust and
// remembered addresses are not restored by unblocking.
void PeerDirectory::block(const QString& d) {
    trustStore.blockedDeviceIDs.insert(d);
    trustStore.trustedDeviceIDs.remove(d);
    trustStore.addresses.remove(d);
    updateTrustState(d, PeerTrustState::blocked);
}

void PeerDirectory::unpair(const QString& d) {
    trustStore.trustedDeviceIDs.remove(d);
    trustStore.labels.remove(d);
    trustStore.pinnedFingerprints.remove(d);
    trustStore.autoSyncDisabledDeviceIDs.remove(d);
    trustStore.addresses.remove(d);
    // A block is untouched by unpairing, and with approval not required the device counts as
    // trusted again, so the state is derived and not simply set to pending.
    updateTrustState(d, derivedTrust(d));
}

void PeerDirectory::retire(const QString& d) {
    unpair(d);
    forget(d);
    // unpair has already published, but with the entry still present; forget does not publish, so
    // this removes it from the list.
    publish();
}

void PeerDirectory::unblock(const QString& d) {
    trustStore.blockedDeviceIDs.remove(d);
    updateTrustState(d, derivedTrust(d));
}

void PeerDirectory::setAutoSync(const QString& d, bool enabled) {
    if (enabled) {
        trustStore.autoSyncDisabledDeviceIDs.remove(d);
    } else {
        trustStore.autoSyncDisabledDeviceIDs.insert(d);
    }
    edit(d, [enabled](PeerDeviceState& entry) { entry.isAutoSyncEnabled = enabled; });
    publish();
}

bool PeerDirectory::rename(const QString& d, const QString& label) {
    if (!trustStore.trustedDeviceIDs.contains(d)) {
        return false;
    }
    // Blank text has to be caught before sanitizedPeerName, which would turn it into "Pastiq
    // computer" and store that as a label instead of clearing it.
    const QString name = label.trimmed().isEmpty() ? QString() : sanitizedPeerName(label);
    if (name.isEmpty()) {
        trustStore.labels.remove(d);
    } else {
        trustStore.labels.insert(d, name);
    }
    edit(d, [&](PeerDeviceState& entry) {
        // Clearing a label brings back the computer's own name, or leaves the shown one if none is
        // recorded.
        entry.displayName = name.isEmpty() ? ownNames_.value(d, entry.displayName) : name;
    });
    publish();
    return true;
}

// The sync flag is read from the disabled set, so callers change that set first.
void PeerDirectory::updateTrustState(const QString& d, PeerTrustState state) {
    edit(d, [this, &d, state](PeerDeviceState& entry) {
        entry.trustState = state;
        entry.isAutoSyncEnabled =
            state == PeerTrustState::trusted && !trustStore.autoSyncDisabledDeviceIDs.contains(d);
    });
    publish();
}

// Trims the table to kTableLimit where it can. Trusted, blocked and connected computers are
// spared, so it may stay larger: 3 entries over the limit with 2 candidates removes 2.
void PeerDirectory::prune(const QString& keep) {
    if (peerStateByID_.size() <= kTableLimit) {
        return;
    }
    const QSet<QString> connected = connectedDeviceIDs();
    QList<const PeerDeviceState*> candidates;
    for (const PeerDeviceState& entry : std::as_const(peerStateByID_)) {
        if (entry.id != keep && !trustStore.trustedDeviceIDs.contains(entry.id) &&
            !trustStore.blockedDeviceIDs.contains(entry.id) && !connected.contains(entry.id)) {
            candidates.append(&entry);
        }
    }
    // Computers nobody sees any more go first, then the ones seen longest ago.
    std::sort(candidates.begin(), candidates.end(), [](const PeerDeviceState* a, const PeerDeviceState* b) {
        if (a->isDiscovered != b->isDiscovered) {
            return !a->isDiscovered;
        }
        // An entry without a time counts as 0 and so goes before those with a later time.
        return a->lastSeenAt.value_or(0) < b->lastSeenAt.value_or(0);
    });
    // The ids are copied out first because forget removes entries from the table the candidate
    // pointers refer to.
    QStringList doomed;
    const qsizetype excess = peerStateByID_.size() - kTableLimit;
    for (qsizetype i = 0; i < candidates.size() && i < excess; ++i) {
        doomed.append(candidates[i]->id);
    }
    for (const QString& d : doomed) {
        forget(d);
    }
}

// Drops what the directory holds about a device outside trustStore and the refusals told. onForget
// then lets the owner drop its own records. Callers publish afterwards.
void PeerDirectory::forget(const QString& d) {
    peerStateByID_.remove(d);
    ownNames_.remove(d);
    provisionalKeys_.remove(d);
    peerIDByDeviceID_.remove(d);
    sightingsByDeviceID_.remove(d);
    // This map is keyed by peer, and several peers may have been learned for one device, so it is
    // searched by value.
    deviceIDByPeerID_.removeIf([&d](const auto& it) { return it.value() == d; });
    if (onForget) {
        onForget(d);
    }
}

}  // namespace pastiq
