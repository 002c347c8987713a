// Messages from other computers: decoded off the main thread, handled here in arrival order.
#include "coordinator/PastiqCoordinator.h"
#include "coordinator/ReceivedItemDiskStore.h"
#include "model/ClipboardPayloadDisplay.h"

namespace pastiq {

namespace {
constexpr std::size_t kRecentMessageWindow = 512;
}

void PastiqCoordinator::sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) {
    // A computer that is not admitted has nothing to say, and is not kept listening.
    if (admissionOf(peer) != PeerAdmission::admitted) {
        if (peers_.session) {
            peers_.session->disconnectPeer(peer);
        }
        return;
    }
    auto slot = std::make_shared<IncomingMessage>();
    slot->peer = peer;
    peers_.incoming.push_back(slot);
    // A few messages per computer at a time: the rest waits on its side of the connection.
    if (++peers_.messagesInFlight[peer] >= kMaxMessagesInFlightPerPeer && peers_.session) {
        peers_.session->setReceiving(peer, false);
    }
    // The worker writes only the message; the main thread marks it decoded when it comes back, so
    // the drain never reads a slot a worker is still writing.
    services_.executor.run(
        [slot, data] {
            slot->message = decodeWireMessage(data);
            if (slot->message && slot->message->clipboard) {
                slot->digest = digestOf(slot->message->clipboard->payload);
            }
        },
        weakly([this, slot] {
            slot->decoded = true;
            drainIncomingMessages();
        }));
}

void PastiqCoordinator::drainIncomingMessages() {
    while (!peers_.incoming.empty() && peers_.incoming.front()->decoded) {
        const std::shared_ptr<IncomingMessage> next = peers_.incoming.front();
        peers_.incoming.pop_front();
        if (auto count = peers_.messagesInFlight.find(next->peer); count != peers_.messagesInFlight.end()) {
            if (--*count < kMaxMessagesInFlightPerPeer && peers_.session) {
                peers_.session->setReceiving(next->peer, true);
            }
            if (*count <= 0) {
                peers_.messagesInFlight.erase(count);
            }
        }
        if (admissionOf(next->peer) != PeerAdmission::admitted) {
            continue;  // trust was withdrawn while it waited
        }
        if (!next->message) {
            setStatusText(QStringLiteral("Received invalid data from ") + next->peer.displayName() +
                          QLatin1Char('.'));
            continue;
        }
        dispatchIncoming(*next->message, next->peer, next->digest);
    }
}

bool PastiqCoordinator::senderIsAuthentic(const QString& claimedID, const TransportPeerID& peer) {
    // One computer may never speak for another: the id a message claims must be the one its
    // connection proved. The peer of a message carries the id proven when it arrived, which still
    // holds if the connection has closed since (a clip decoded while its sender went to sleep).
    std::optional<QString> proven;
    if (!peer.deviceID().isEmpty()) {
        proven = peer.deviceID();
    } else if (peers_.session) {
        proven = peers_.session->authenticatedDeviceID(peer);
    }
    if (proven == claimedID && resolvedDeviceID(peer) == claimedID) {
        return true;
    }
    setStatusText(QStringLiteral("Received invalid data from ") + peer.displayName() + QLatin1Char('.'));
    return false;
}

void PastiqCoordinator::dispatchIncoming(const PastiqWireMessage& message, const TransportPeerID& peer,
                                         const std::optional<ClipDigest>& digest) {
    peers_.lastConnectivityEventAt = services_.clock.now();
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

void PastiqCoordinator::rememberMessageID(const QUuid& id) {
    peers_.recentMessageIDs.push_back(id);
    peers_.recentMessageSet.insert(id);
    if (peers_.recentMessageIDs.size() > kRecentMessageWindow) {
        peers_.recentMessageSet.remove(peers_.recentMessageIDs.front());
        peers_.recentMessageIDs.pop_front();
    }
}

void PastiqCoordinator::applyRemoteClipboard(const ClipboardMessage& m, const TransportPeerID& peer,
                                             const std::optional<ClipDigest>& digest) {
    if (m.senderID == identity_.deviceID || peers_.recentMessageSet.contains(m.id)) {
        return;
    }
    rememberMessageID(m.id);
    pointPeer(m.senderID, peer);
    ClipboardReceiptKind answer = ClipboardReceiptKind::clipboardUpdated;
    if (m.payload.kind == ClipboardPayloadKind::image && !settings_.imageSyncEnabled) {
        setStatusText(QStringLiteral("Ignored image from ") + m.senderName +
                      QStringLiteral(". Image sync is paused."));
        answer = ClipboardReceiptKind::skipped;
    } else if (shouldSuppressIncomingClipboard(m.payload, m.senderName)) {
        answer = ClipboardReceiptKind::skipped;
    } else {
        if (auto entry = peers_.peerStateByID.find(m.senderID); entry != peers_.peerStateByID.end()) {
            entry->lastSyncAt = services_.clock.now();
            entry->lastClipboardSummary = display::title(m.payload);
        }
        peers_.lastConnectivityEventAt = services_.clock.now();
        applyIncomingClipboardMessage(m, QStringLiteral("Clipboard updated"), digest);
    }
    sendReceipt(answer, m, peer);
}

bool PastiqCoordinator::shouldSuppressIncomingClipboard(const ClipboardPayload& payload,
                                                        const QString& senderName) {
    if (isImageOverLimit(payload)) {
        setStatusText(QStringLiteral("Incoming image exceeds the size limit. Skipped."));
        return true;
    }
    if (const auto message = incomingSuppressionMessage(payload, senderName)) {
        setStatusText(*message);
        return true;
    }
    return false;
}

void PastiqCoordinator::applyIncomingClipboardMessage(const ClipboardMessage& m, const QString& statusPrefix,
                                                      const std::optional<ClipDigest>& digest) {
    const ClipboardPayload& p = m.payload;
    writeToPasteboard(p, ClipboardPayloadWriter::ClipOrigin::anotherComputer);
    releaseElsewhere(std::exchange(capture_.pendingRemotePayload, p));
    playSelectionSound();

    // Merged with an earlier item of the same content, dated and marked as the sender sent it.
    recordHistory(p, QStringLiteral("Received from ") + m.senderName, m.senderName, m.sentAt, true, digest);

    const SaveReceivedPayloadResult saved = saveReceivedPayloadToDiskIfNeeded(p, m.sentAt);
    setStatusText(statusPrefix + QStringLiteral(" from ") + m.senderName + QLatin1Char('.') +
                  (saved.message.isEmpty() ? QString() : QLatin1Char(' ') + saved.message));
}

}  // namespace pastiq
