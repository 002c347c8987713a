// The table of nearby computers, their trust and their auto-sync choice.
#include <QCollator>

#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

// Judges the id alone and never sees the certificate a peer presents; admissionOf does that. With
// approval switched off, every id that is not blocked counts as trusted, pinned or not.
PeerTrustState PastiqCoordinator::derivedTrust(const QString& k) const {
    const DeviceTrustStore& store = peers_.trustStore;
    if (store.blockedDeviceIDs.contains(k)) {
        return PeerTrustState::blocked;
    }
    // Trust is of a certificate: an id trusted without one waits to be paired again.
    if ((store.trustedDeviceIDs.contains(k) && store.pin(k)) || !settings_.requireDeviceApproval) {
        return PeerTrustState::trusted;
    }
    return PeerTrustState::pending;
}

// The store lists only the ids with auto-sync off, so a trusted id missing from that list is
// enabled. Passing trust replaces the derived state.
bool PastiqCoordinator::autoSyncEnabledState(const QString& k, std::optional<PeerTrustState> trust) const {
    return trust.value_or(derivedTrust(k)) == PeerTrustState::trusted &&
           !peers_.trustStore.autoSyncDisabledDeviceIDs.contains(k);
}

// Returns a copy, so changing it does not change the table; code that edits an entry looks it up
// in peerStateByID instead.
std::optional<PeerDeviceState> PastiqCoordinator::peerState(const QString& deviceID) const {
    const auto it = peers_.peerStateByID.constFind(deviceID);
    return it == peers_.peerStateByID.cend() ? std::nullopt : std::optional(*it);
}

// Creates or refreshes the entry for a computer and returns the key it is stored under: the device
// id when known, otherwise the name. An empty disc or conn keeps the earlier value. Every call
// counts as a sighting and sets lastSeenAt to now.
QString PastiqCoordinator::upsertPeer(const QString& n, const std::optional<QString>& d,
                                      std::optional<bool> disc, std::optional<bool> conn) {
    const Timestamp now = services_.clock.now();
    QString k;
    if (d && !d->isEmpty()) {
        // Only an entry made under this name while the id was unknown becomes this one; a name that
        // happens to equal another computer's id leaves that computer's entry alone.
        if (n != *d && peers_.provisionalKeys.remove(n)) {
            const auto provisional = peers_.peerStateByID.constFind(n);
            if (provisional != peers_.peerStateByID.cend()) {
                // Copied before the erase, which invalidates the iterator.
                const PeerDeviceState old = *provisional;
                peers_.peerStateByID.erase(provisional);
                // If the id already has its own entry, that one wins and the provisional one is
                // dropped along with its sync history.
                if (!peers_.peerStateByID.contains(*d)) {
                    PeerDeviceState merged;
                    merged.id = *d;
                    merged.displayName = n;
                    merged.trustState = derivedTrust(*d);
                    merged.isAutoSyncEnabled = autoSyncEnabledState(*d, std::nullopt);
                    merged.isDiscovered = disc.value_or(old.isDiscovered);
                    merged.isConnected = conn.value_or(old.isConnected);
                    merged.lastSeenAt = now;
                    merged.lastSyncAt = old.lastSyncAt;
                    merged.lastReceiptState = old.lastReceiptState;
                    merged.lastReceiptText = old.lastReceiptText;
                    merged.lastClipboardSummary = old.lastClipboardSummary;
                    peers_.peerStateByID.insert(*d, merged);
                }
            }
        }
        k = *d;
    } else {
        k = n;
        // A name is marked provisional only when it creates a new entry. If it equals the key of
        // an existing entry, marking it would let a later call move that entry to another id.
        if (!peers_.peerStateByID.contains(k)) {
            peers_.provisionalKeys.insert(k);
        }
    }
    // Looked up after the merge above, so an entry just moved from its name to its id is found
    // here and its history is kept.
    const auto existing = peers_.peerStateByID.constFind(k);
    const bool hadEntry = existing != peers_.peerStateByID.cend();
    // The entry is rebuilt from scratch, so the sync and receipt fields have to be copied from the
    // old one below or they would be lost on every sighting.
    PeerDeviceState entry;
    entry.id = k;
    entry.displayName = n;
    entry.trustState = derivedTrust(k);
    entry.isDiscovered = disc.value_or(hadEntry ? existing->isDiscovered : false);
    entry.isConnected = conn.value_or(hadEntry ? existing->isConnected : false);
    entry.isAutoSyncEnabled = autoSyncEnabledState(k, std::nullopt);
    entry.lastSeenAt = now;
    if (hadEntry) {
        entry.lastSyncAt = existing->lastSyncAt;
        entry.lastReceiptState = existing->lastReceiptState;
        entry.lastReceiptText = existing->lastReceiptText;
        entry.lastClipboardSummary = existing->lastClipboardSummary;
    }
    peers_.peerStateByID.insert(k, entry);
    // Pruning follows the insert so that the new entry counts towards the limit, and k is passed
    // along so that it is not the one removed.
    prunePeerTable(k);
    // This overwrites isConnected with what the session reports, so the conn value passed in lasts
    // only until here.
    reconcileConnectionStates();
    refreshPeerDevices();
    return k;
}

// The id carried by the peer wins, then the one remembered for it, and last its display name,
// which matches the key upsertPeer uses while the id is unknown.
QString PastiqCoordinator::resolvedDeviceID(const TransportPeerID& peer) const {
    if (!peer.deviceID().isEmpty()) {
        return peer.deviceID();
    }
    return peers_.deviceIDByPeerID.value(peer, peer.displayName());
}

// Only admitted peers count. One that is connected but pending, blocked or an impostor is left
// out, and so shows as not connected in the table.
QSet<QString> PastiqCoordinator::connectedDeviceIDs() const {
    QSet<QString> ids;
    if (peers_.session) {
        for (const TransportPeerID& peer : peers_.session->connectedPeers()) {
            if (admissionOf(peer) == PeerAdmission::admitted) {
                ids.insert(resolvedDeviceID(peer));
            }
        }
    }
    return ids;
}

void PastiqCoordinator::reconcileConnectionStates() {
    const QSet<QString> connected = connectedDeviceIDs();
    for (auto it = peers_.peerStateByID.begin(); it != peers_.peerStateByID.end(); ++it) {
        it->isConnected = connected.contains(it.key());
    }
}

// Publishes the table as a sorted list: connected first, then trusted, then discovered, then by
// name ignoring case. Changes to peerStateByID reach readers of peerDevices only through this
// call.
void PastiqCoordinator::refreshPeerDevices() {
    QList<PeerDeviceState> list(peers_.peerStateByID.cbegin(), peers_.peerStateByID.cend());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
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
    // The signal is sent only when the list really differs, so calling this after every small
    // change does not disturb listeners.
    if (list != peers_.peerDevices) {
        peers_.peerDevices = std::move(list);
        Q_EMIT peerDevicesChanged();
    }
}

// Reads connections live from the session but trust from the published list, so a trust change
// shows here only after refreshPeerDevices. The result keeps that list's order.
QList<PeerDeviceState> PastiqCoordinator::trustedConnectedPeers() const {
    const QSet<QString> connected = connectedDeviceIDs();
    QList<PeerDeviceState> out;
    for (const PeerDeviceState& p : peers_.peerDevices) {
        if (connected.contains(p.id) && p.trustState == PeerTrustState::trusted) {
            out.append(p);
        }
    }
    return out;
}

QList<PeerDeviceState> PastiqCoordinator::autoSyncPeers() const {
    QList<PeerDeviceState> out;
    for (const PeerDeviceState& p : trustedConnectedPeers()) {
        if (p.isAutoSyncEnabled) {
            out.append(p);
        }
    }
    return out;
}

QList<QString> PastiqCoordinator::autoSyncPeerDeviceIDs() const {
    QList<QString> ids;
    for (const PeerDeviceState& p : autoSyncPeers()) {
        ids.append(p.id);
    }
    return ids;
}

// The trust store is changed and saved first, because closing connections, the entry's state and
// the auto-sync choice are all worked out from it. Both refusals return before anything is
// changed.
void PastiqCoordinator::trustPeer(const QString& d) {
    DeviceTrustStore& store = peers_.trustStore;
    const auto known = peerState(d);
    const QString name = known ? known->displayName : QStringLiteral("device");
    // Trust goes to a certificate seen speaking for d: the one it is paired with already, or the only
    // one that claims d now. A person compares the verification codes before trusting.
    const QStringList seen = currentFingerprints(d);
    const std::optional<QString> pinned = store.pin(d);
    QString pin;
    // The pinned certificate wins even with other claimants around. If it is not among those seen,
    // a single other claimant takes its place as the new pin.
    if (pinned && seen.contains(*pinned)) {
        pin = *pinned;
    } else if (seen.size() > 1) {
        setStatusText(QStringLiteral("Not trusted: two computers claim to be %1. Compare the verification "
                                     "codes on both screens and trust it when only one is nearby.")
                          .arg(name));
        return;
    } else if (seen.size() == 1) {
        pin = seen.front();
    } else {
        setStatusText(QStringLiteral("Not trusted: %1 is not nearby. Trust it once it is found.").arg(name));
        return;
    }
    store.pinnedFingerprints.insert(d, pin);
    store.trustedDeviceIDs.insert(d);
    store.blockedDeviceIDs.remove(d);
    // Trusting again discards an earlier auto-sync choice and starts from the setting for new
    // devices.
    store.autoSyncDisabledDeviceIDs.remove(d);
    if (!settings_.autoSyncNewDevices) {
        store.autoSyncDisabledDeviceIDs.insert(d);
    }
    store.save(services_.defaults);
    // A connection or record of another certificate no longer stands for d.
    closeUnqualifiedConnections();
    if (const auto it = peers_.sightingsByDeviceID.constFind(d); it != peers_.sightingsByDeviceID.cend()) {
        if (const auto sighting = it->constFind(pin); sighting != it->cend()) {
            // Written directly instead of through pointPeer, so that d leads to the peer holding
            // the pinned certificate whatever it pointed to before.
            peers_.peerIDByDeviceID.insert(d, sighting->peer);
        }
    }
    updateTrustState(d, PeerTrustState::trusted);
    if (auto it = peers_.peerStateByID.find(d); it != peers_.peerStateByID.end()) {
        it->isAutoSyncEnabled = settings_.autoSyncNewDevices;
    }
    inviteIfPossible(d);
    reconcileConnectionStates();
    refreshPeerDevices();
    setStatusText(QStringLiteral("Trusted ") + name + QLatin1Char('.'));
}

// Updates only the entry, not the trust store, so the store must already hold the new state.
// Without an entry for d, just the connection flags and the published list are brought up to date.
void PastiqCoordinator::updateTrustState(const QString& d, PeerTrustState state) {
    if (auto it = peers_.peerStateByID.find(d); it != peers_.peerStateByID.end()) {
        it->trustState = state;
        it->isAutoSyncEnabled =
            state == PeerTrustState::trusted && !peers_.trustStore.autoSyncDisabledDeviceIDs.contains(d);
    }
    reconcileConnectionStates();
    refreshPeerDevices();
}

// The pin is kept, but it gives no access because admissionOf checks the block first. trustPeer is
// what lifts the block again.
void PastiqCoordinator::blockPeer(const QString& d) {
    DeviceTrustStore& store = peers_.trustStore;
    store.blockedDeviceIDs.insert(d);
    store.trustedDeviceIDs.remove(d);
    store.save(services_.defaults);
    // Has to follow the insert into the blocked set, otherwise the peer would still be judged by
    // its old state and could stay connected.
    closeUnqualifiedConnections();
    updateTrustState(d, PeerTrustState::blocked);
    const auto entry = peerState(d);
    setStatusText(QStringLiteral("Blocked ") + (entry ? entry->displayName : QStringLiteral("device")) +
                  QLatin1Char('.'));
}

// Trust is derived afresh, not read from the entry, so with approval switched off this also works
// for computers that were never paired.
void PastiqCoordinator::setAutoSyncEnabled(bool enabled, const QString& d) {
    if (derivedTrust(d) != PeerTrustState::trusted) {
        setStatusText(QStringLiteral("Trust this computer before changing auto-sync."));
        return;
    }
    if (enabled) {
        peers_.trustStore.autoSyncDisabledDeviceIDs.remove(d);
    } else {
        peers_.trustStore.autoSyncDisabledDeviceIDs.insert(d);
    }
    // Only this one set is written, since nothing else in the store changed.
    saveSortedStringSet(services_.defaults, peers_.trustStore.autoSyncDisabledDeviceIDs,
                        QStringLiteral("auto-sync-disabled-device-ids"));
    if (auto it = peers_.peerStateByID.find(d); it != peers_.peerStateByID.end()) {
        it->isAutoSyncEnabled = enabled;
    }
    reconcileConnectionStates();
    refreshPeerDevices();
    const auto entry = peerState(d);
    const QString name = entry ? entry->displayName : QStringLiteral("device");
    setStatusText(enabled ? QStringLiteral("Auto-sync enabled for ") + name + QLatin1Char('.')
                          : QStringLiteral("Auto-sync paused for ") + name +
                                QStringLiteral(". Manual send stays available."));
}

}  // namespace pastiq
