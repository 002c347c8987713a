// SPDX-License-Identifier: GPL-3.0-or-later
// Computers DNS-SD does not show: added by the address a person gives, and found again at the
// addresses they were last reached at. What answers at an address is only ever what its certificate
// proves; pairing and the pins decide the rest, as for a computer on the link.
#include "peers/PeerSync.h"

namespace pastiq {

void PeerSync::addComputerAt(const QString& text, std::function<void(const Outcome&)> settled) {
    const auto finish = [this, &settled](const Outcome& outcome) {
        port_.reportStatus(outcome.message);
        if (settled) {
            settled(outcome);
        }
    };
    const std::optional<PeerAddress> address = PeerAddress::parse(text);
    if (!address) {
        finish(Outcome::refusal(
            tr("\"%1\" is not an address. Give a host name or an IP address, and a port after a colon if "
               "it is not %2.")
                .arg(text.trimmed().left(80))
                .arg(kDefaultPeerPort)));
        return;
    }
    if (terminated_ || !syncEnabled_ || !browser_) {
        finish(Outcome::refusal(tr("Turn sync on to add a computer.")));
        return;
    }
    const QString key = address->toString();
    if (addressesAsked_.contains(key)) {
        finish(Outcome::refusal(tr("Already asking who is at %1.").arg(key)));
        return;
    }
    addressesAsked_.insert(
        key, settled ? std::move(settled) : [](const Outcome&) {});
    port_.reportStatus(tr("Asking who is at %1...").arg(key));
    browser_->reachPeer(*address, std::nullopt);
}

void PeerSync::browserReachedPeer(const PeerAddress& address, const TransportPeerID& peer) {
    const QString key = address.toString();
    rememberedProbes_.remove(key);
    const QString& d = peer.deviceID();
    // Found there as an announcement would say, with the certificate the handshake proved.
    browserFoundPeer(peer, DiscoveryInfo{{QStringLiteral("deviceID"), d}});
    const auto asked = addressesAsked_.find(key);
    if (asked == addressesAsked_.end()) {
        return;
    }
    const std::function<void(const Outcome&)> settled = *asked;
    addressesAsked_.erase(asked);
    const QString name = directory_.nameOf(d, peer.displayName());
    const std::optional<QString> pin = directory_.trustStore.pin(d);
    Outcome outcome;
    if (directory_.trustStore.blockedDeviceIDs.contains(d)) {
        outcome = Outcome::refusal(tr("%1 answers at %2, and it is blocked.").arg(name, key));
    } else if (pin && *pin != peer.fingerprint()) {
        // Never that computer, whatever it says: its pin is the one certificate that is.
        outcome = Outcome::refusal(
            tr("Not added: %1 answers as %2 with another certificate than the paired one.").arg(key, name));
    } else if (pin && directory_.trustStore.trustedDeviceIDs.contains(d)) {
        rememberAddress(d, address);
        outcome = Outcome::success(tr("Already paired with %1; it is reached at %2.").arg(name, key));
    } else {
        addedAt_.insert(d, address);
        outcome = requestPairing(d);
    }
    port_.reportStatus(outcome.message);
    settled(outcome);
}

void PeerSync::browserDidNotReach(const PeerAddress& address, const QString& error, bool refused) {
    const QString key = address.toString();
    const QString remembered = rememberedProbes_.take(key);
    if (const auto asked = addressesAsked_.find(key); asked != addressesAsked_.end()) {
        const std::function<void(const Outcome&)> settled = *asked;
        addressesAsked_.erase(asked);
        const Outcome outcome = Outcome::refusal(tr("No computer to pair with at %1: %2.").arg(key, error));
        port_.reportStatus(outcome.message);
        settled(outcome);
        return;
    }
    // An address that is away is said by nothing: the computer may be off. One answering with another
    // certificate is told, once per run and certificate (the transport keeps no such connection).
    if (refused && !remembered.isEmpty()) {
        const TransportPeerID stranger(key, key, remembered, key);
        if (directory_.refusalToTell(remembered, stranger)) {
            //: Stands for the computer's name in "Refused %1 at %2: %3.".
            const QString unnamed = tr("a paired computer");
            port_.reportStatus(
                tr("Refused %1 at %2: %3.").arg(directory_.nameOf(remembered, unnamed), key, error));
        }
    }
}

void PeerSync::rememberAddress(const QString& d, const PeerAddress& address) {
    const QString before = directory_.trustStore.addresses.value(d);
    if (directory_.trustStore.rememberAddress(d, address) &&
        directory_.trustStore.addresses.value(d) != before) {
        saveTrust();
    }
}

void PeerSync::reachRememberedAddresses() {
    if (terminated_ || !syncEnabled_ || !browser_) {
        return;
    }
    const Timestamp now = services_.clock.now();
    const QSet<QString> connected = directory_.connectedDeviceIDs();
    const DeviceTrustStore& store = directory_.trustStore;
    for (auto it = store.addresses.cbegin(); it != store.addresses.cend(); ++it) {
        const QString& d = it.key();
        const std::optional<QString> pin = store.pin(d);
        if (!pin || !store.trustedDeviceIDs.contains(d) || store.blockedDeviceIDs.contains(d) ||
            connected.contains(d) || hasPendingConnection(d, now)) {
            continue;
        }
        if (const auto last = lastAddressAttemptAt_.constFind(d);
            last != lastAddressAttemptAt_.cend() && now - *last < addressRetryInterval) {
            continue;
        }
        lastAddressAttemptAt_.insert(d, now);
        const TransportPeerID expected(d + QLatin1Char('/') + *pin, directory_.nameOf(d), d, *pin);
        for (const PeerAddress& address : store.addressesOf(d)) {
            rememberedProbes_.insert(address.toString(), d);
            browser_->reachPeer(address, expected);
        }
    }
}

}  // namespace pastiq
