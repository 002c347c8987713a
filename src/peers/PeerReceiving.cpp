// SPDX-License-Identifier: GPL-3.0-or-later
// Messages from other computers: decoded off the main thread, handled here in arrival order.
#include "model/ClipboardPayloadDisplay.h"
#include "peers/PeerSync.h"
#include "privacy/ClipboardPrivacyRules.h"

namespace pastiq {

namespace {
constexpr std::size_t kRecentMessageWindow = 512;
}

struct PeerSync::IncomingMessage {
    TransportPeerID peer;
    std::optional<PastiqWireMessage> message;
    std::optional<ClipDigest> digest;  // of a clip's payload
};

void PeerSync::sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) {
    // A computer that is not admitted has nothing to say, and is not kept listening.
    if (directory_.admissionOf(peer) != PeerAdmission::admitted) {
        if (session_) {
            session_->disconnectPeer(peer);
        }
        return;
    }
    // A few messages per computer at a time: the rest waits on its side of the connection.
    if (++messagesInFlight_[peer] >= kMaxMessagesInFlightPerPeer && session_) {
        session_->setReceiving(peer, false);
    }
    auto slot = std::make_shared<IncomingMessage>();
    slot->peer = peer;
    incomingMessages_.run(
        [slot, data] {
            slot->message = decodeWireMessage(data);
            if (slot->message && slot->message->clipboard) {
                // Kept as a clip copied here would be: never a password manager's formatting.
                ClipboardPrivacyRules::dropConcealedFormatting(slot->message->clipboard->payload, false);
                slot->digest = digestOf(slot->message->clipboard->payload);
            }
        },
        weakly([this, slot] { takeIncoming(*slot); }));
}

void PeerSync::takeIncoming(const IncomingMessage& next) {
    if (auto count = messagesInFlight_.find(next.peer); count != messagesInFlight_.end()) {
        if (--*count < kMaxMessagesInFlightPerPeer && session_) {
            session_->setReceiving(next.peer, true);
        }
        if (*count <= 0) {
            messagesInFlight_.erase(count);
        }
    }
    if (directory_.admissionOf(next.peer) != PeerAdmission::admitted) {
        return;  // trust was withdrawn while it waited
    }
    if (!next.message) {
        port_.reportStatus(tr("Received invalid data from %1.").arg(next.peer.displayName()));
        return;
    }
    dispatchIncoming(*next.message, next.peer, next.digest);
}

bool PeerSync::senderIsAuthentic(const QString& claimedID, const TransportPeerID& peer) {
    // One computer may never speak for another: the id a message claims must be the one its
    // connection proved. The peer of a message carries the id proven when it arrived, which still
    // holds if the connection has closed since (a clip decoded while its sender went to sleep).
    std::optional<QString> proven;
    if (!peer.deviceID().isEmpty()) {
        proven = peer.deviceID();
    } else if (session_) {
        proven = session_->authenticatedDeviceID(peer);
    }
    if (proven == claimedID && directory_.resolvedDeviceID(peer) == claimedID) {
        return true;
    }
    port_.reportStatus(tr("Received invalid data from %1.").arg(peer.displayName()));
    return false;
}

void PeerSync::dispatchIncoming(const PastiqWireMessage& message, const TransportPeerID& peer,
                                const std::optional<ClipDigest>& digest) {
    lastConnectivityEventAt_ = services_.clock.now();
    switch (message.kind) {
        case PastiqWireMessage::Kind::clipboard:
            if (message.clipboard && senderIsAuthentic(message.clipboard->senderID, peer)) {
                applyRemoteClipboard(*message.clipboard, peer, digest);
            }
            break;
        case PastiqWireMessage::Kind::receipt:
            if (message.receipt && senderIsAuthentic(message.receipt->recipientID, peer)) {
                handleReceipt(*message.receipt, peer);
            }
            break;
        case PastiqWireMessage::Kind::presence:
            if (message.presence && senderIsAuthentic(message.presence->senderID, peer)) {
                handlePresence(*message.presence, peer);
            }
            break;
    }
}

void PeerSync::rememberMessageID(const QUuid& id) {
    recentMessageIDs_.push_back(id);
    recentMessageSet_.insert(id);
    if (recentMessageIDs_.size() > kRecentMessageWindow) {
        recentMessageSet_.remove(recentMessageIDs_.front());
        recentMessageIDs_.pop_front();
    }
}

void PeerSync::applyRemoteClipboard(const ClipboardMessage& m, const TransportPeerID& peer,
                                    const std::optional<ClipDigest>& digest) {
    if (m.senderID == identity_.deviceID) {
        return;
    }
    if (recentMessageSet_.contains(m.id)) {
        // Sent again because our answer was lost with the link: taken already, answered again.
        sendReceipt(ClipboardReceiptKind::delivered, m, peer);
        return;
    }
    rememberMessageID(m.id);
    directory_.pointPeer(m.senderID, peer);
    ClipboardReceiptKind answer = ClipboardReceiptKind::clipboardUpdated;
    if (port_.refusesIncoming(m)) {
        answer = ClipboardReceiptKind::skipped;
    } else {
        directory_.edit(m.senderID, [this, &m](PeerDeviceState& entry) {
            entry.lastSyncAt = services_.clock.now();
            entry.lastClipboardSummary = display::title(m.payload);
        });
        lastConnectivityEventAt_ = services_.clock.now();
        // A clip offered on (re)connecting takes the clipboard only from an older one: a clipboard
        // never goes back in time; one that waited behind a newer one goes into the history only.
        const std::optional<Timestamp> ours = port_.currentClipCopiedAt();
        const bool toClipboard = m.delivery == ClipDelivery::live || (m.delivery == ClipDelivery::offer &&
                                                                      (!ours || m.payload.createdAt > *ours));
        port_.applyReceivedClip(m, digest, toClipboard);
        if (!toClipboard) {
            answer = ClipboardReceiptKind::delivered;
        }
    }
    sendReceipt(answer, m, peer);
}

}  // namespace pastiq
