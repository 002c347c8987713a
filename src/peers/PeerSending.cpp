// SPDX-License-Identifier: GPL-3.0-or-later
// Sending clips to other computers and following their delivery.
#include <QLocale>

#include "model/ClipboardPayloadDisplay.h"
#include "model/TextMetrics.h"
#include "peers/PeerSync.h"

namespace pastiq {

namespace {

// Returns a translated word that is placed into whole sentences such as "Synced %1 to %2.". The
// switch has no default, so a compiler can warn when a new kind lacks a label; the empty string
// after it covers a value outside the enum.
QString kindLabel(ClipboardPayloadKind kind) {
    switch (kind) {
        case ClipboardPayloadKind::text:
            return PeerSync::tr("text");
        case ClipboardPayloadKind::code:
            return PeerSync::tr("code");
        case ClipboardPayloadKind::link:
            return PeerSync::tr("link");
        case ClipboardPayloadKind::browserTab:
            return PeerSync::tr("browser tab");
        case ClipboardPayloadKind::image:
            return PeerSync::tr("image");
        case ClipboardPayloadKind::file:
            return PeerSync::tr("file");
        case ClipboardPayloadKind::folder:
            return PeerSync::tr("folder");
    }
    return QString();
}

// What the message's encoding cannot be smaller than: every UTF-16 unit of a text is at least one
// byte of UTF-8, bytes travel as Base64. Enough to refuse a clip far over the limit unencoded.
qint64 minimumEncodedBytes(const ClipboardPayload& p) {
    // Base64 turns each started group of 3 bytes into 4 characters: 4 bytes give (4 + 2) / 3 = 2
    // groups, so 8; 0 bytes give 0.
    auto base64 = [](qint64 bytes) { return (bytes + 2) / 3 * 4; };
    qint64 total = 0;
    for (const auto* field : {&p.text, &p.urlString, &p.linkTitle}) {
        total += *field ? (*field)->size() : 0;
    }
    total += p.imageData ? base64(p.imageData->size()) : 0;
    // An attachment without inline data adds nothing, which keeps the sum a lower bound.
    for (const ClipboardAttachment& a : p.attachments) {
        total += a.inlineData ? base64(a.inlineData->size()) : 0;
    }
    return total;
}

}  // namespace

// One clip on its way through send, the executor and deliver, held by a shared pointer. The upper
// fields are filled before the job starts and only read afterwards; the lower ones are written by
// the job and read in deliver, so the two sides take turns and need no lock.
struct PeerSync::OutgoingClip {
    struct Target {
        QString id;
        QString name;
        TransportPeerID peer;
    };
    ClipboardMessage message;
    QList<Target> targets;
    QList<QString> away;  // trusted auto-sync computers not connected: the clip waits for them
    std::optional<QUuid> historyItemID;
    bool sendOnly = false;
    // Empty means no inspection at all: the job leaves the decision untouched and deliver does not
    // ask the port.
    std::optional<SensitiveAction> guard;
    std::function<void(SendResult)> settled;
    // Made on the executor.
    SensitiveContentPolicy::Decision decision;
    QString fingerprint;
    QByteArray bytes;
    bool tooLarge = false;
};

// A send to chosen computers: those not connected are passed over and nothing is kept for them.
void PeerSync::sendPayload(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
                           const std::optional<QUuid>& historyItemID, bool sendOnly,
                           std::optional<SensitiveAction> guard, std::function<void(SendResult)> settled) {
    send(payload, deviceIDs, historyItemID, sendOnly, guard, std::move(settled), ClipDelivery::live, false);
}

// Goes to the auto-sync computers. The ones away are not lost: send collects them separately and
// transmit puts the clip in their outbox.
void PeerSync::syncPayload(const ClipboardPayload& payload, const std::optional<QUuid>& historyItemID,
                           std::optional<SensitiveAction> guard) {
    send(payload, directory_.autoSyncPeerDeviceIDs(), historyItemID, false, guard, {}, ClipDelivery::live,
         true);
}

QList<QString> PeerSync::awayAutoSyncDeviceIDs() const {
    const QSet<QString> connected = directory_.connectedDeviceIDs();
    QList<QString> away;
    for (const QString& id : directory_.trustStore.trustedDeviceIDs) {
        if (id != identity_.deviceID && !connected.contains(id) &&
            directory_.derivedTrust(id) == PeerTrustState::trusted &&
            directory_.autoSyncEnabledState(id, std::nullopt)) {
            away.append(id);
        }
    }
    // Sorted so that the pending receipts and outboxes are handled in the same order each time.
    std::sort(away.begin(), away.end());
    return away;
}

// Picks the targets here, has the clip inspected and encoded on the executor, then hands it to
// deliver. The early returns call settled themselves; otherwise deliver does, so a new return path
// must call it too.
void PeerSync::send(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
                    const std::optional<QUuid>& historyItemID, bool sendOnly,
                    std::optional<SensitiveAction> guard, std::function<void(SendResult)> settled,
                    ClipDelivery delivery, bool keepForAway) {
    // Comes before the guard and before any target is looked up. The block reads imageData without
    // a test, so isImageOverLimit must be true only for a payload that has an image.
    if (isImageOverLimit(payload)) {
        const QString size = formattedByteCount(payload.imageData->size());
        port_.reportStatus(
            tr("Image is larger than the sync limit (%1): kept on this computer, not sent.").arg(size));
        if (historyItemID) {
            port_.noteNotSent(*historyItemID, tr("Not sent: larger than the sync limit (%1)").arg(size),
                              false);
        }
        if (settled) {
            settled(SendResult::notSent);
        }
        return;
    }
    auto clip = std::make_shared<OutgoingClip>();
    const QSet<QString> connected = directory_.connectedDeviceIDs();
    const QList<TransportPeerID> sessionPeers =
        session_ ? session_->connectedPeers() : QList<TransportPeerID>();
    for (const QString& id : deviceIDs) {
        const auto entry = directory_.peerState(id);
        const auto peer = directory_.peerIDFor(id);
        // An id with no directory entry or no known peer is skipped silently; if that leaves
        // nobody, the test further down reports it.
        if (!entry || !peer) {
            continue;
        }
        // Either view is enough: the directory's record of connected computers or the session's
        // own list.
        if (connected.contains(id) || sessionPeers.contains(*peer)) {
            clip->targets.append({id, entry->displayName, *peer});
        }
    }
    if (keepForAway) {
        clip->away = awayAutoSyncDeviceIDs();
    }
    // The guard speaks first, also when there is nobody to send to.
    if (clip->targets.isEmpty() && clip->away.isEmpty() && !guard) {
        port_.reportStatus(sendOnly ? tr("No trusted connected device is available.")
                                    : tr("Saved locally. Waiting for a trusted computer."));
        if (settled) {
            settled(SendResult::notSent);
        }
        return;
    }
    clip->message = {QUuid::createUuid(),       identity_.deviceID,
                     identity_.localDeviceName, payload,
                     services_.clock.now(),     delivery};
    clip->historyItemID = historyItemID;
    clip->sendOnly = sendOnly;
    clip->guard = guard;
    clip->settled = std::move(settled);
    // Inspecting and encoding a large clip takes a while: elsewhere, and taken back in order.
    outgoingClips_.run(
        [clip, limit = maximumIncomingMessageBytes()] {
            // A reference into the shared clip, which the captured pointer keeps alive while the
            // job runs. The size limit was copied into the capture on the calling side.
            const ClipboardPayload& p = clip->message.payload;
            bool mayGo = true;
            if (clip->guard) {
                using SensitiveContentPolicy::Finding;
                clip->decision = SensitiveContentPolicy::decision(p);
                // A likely secret sent by hand may still go after a confirmation, so it is encoded
                // now and its fingerprint is taken for the guard.
                const bool askFirst = clip->decision.finding == Finding::likelySecret &&
                                      *clip->guard == SensitiveAction::manualSend;
                clip->fingerprint = askFirst ? p.fingerprint() : QString();
                // No finding goes on, and so does a likely secret with manualSend. A likely secret
                // with automaticSync, or a private key with either action, stops here unencoded;
                // the decision still reaches the guard in deliver.
                mayGo = clip->decision.finding == Finding::none || askFirst;
            }
            if ((clip->targets.isEmpty() && clip->away.isEmpty()) || !mayGo) {
                return;
            }
            // Being a lower bound, the estimate can only prove a clip too large, never small
            // enough; transmit therefore checks the real byte count as well.
            clip->tooLarge = minimumEncodedBytes(p) > limit;
            // Encoded once, whatever the number of targets; a clip that waits is encoded when it goes.
            if (!clip->tooLarge && !clip->targets.isEmpty()) {
                clip->bytes = encodeWireMessage({PastiqWireMessage::Kind::clipboard, clip->message, {}, {}});
            }
        },
        [this, clip] { deliver(*clip); });
}

// The second half of send, run when the job is done. The guard is asked first, and only an allowed
// clip reaches transmit, so a held one leaves no message id, outbox entry or pending receipt
// behind.
void PeerSync::deliver(const OutgoingClip& clip) {
    const bool allowed = !clip.guard || port_.guardSensitivePayload(clip.message.payload, *clip.guard,
                                                                    clip.decision, clip.fingerprint);
    const bool went = allowed && transmit(clip);
    if (!allowed && clip.historyItemID) {
        // A likely secret sent by hand waits for the second press; one copied, or a key, stays here.
        using SensitiveContentPolicy::Finding;
        if (clip.decision.finding == Finding::privateKey) {
            port_.noteNotSent(*clip.historyItemID, tr("Not sent: it holds a private key"), true);
        } else if (*clip.guard == SensitiveAction::automaticSync) {
            port_.noteNotSent(*clip.historyItemID, tr("Not sent: it looks like a secret"), true);
        }
    }
    if (clip.settled) {
        // One accepting target is enough for sent: with two targets and one refusal the result is
        // still sent. A clip that only waits in outboxes gives notSent, and heldBack is kept for
        // the guard's refusal.
        clip.settled(went ? SendResult::sent : allowed ? SendResult::notSent : SendResult::heldBack);
    }
}

// Does the bookkeeping before the sending: the id is remembered, receipts are marked pending and
// away computers get their copy, then each target is tried. Returns true if at least one target
// accepted the bytes.
bool PeerSync::transmit(const OutgoingClip& clip) {
    // Reached with nobody to send to only when a guard was set, since send returns early without
    // one.
    if (clip.targets.isEmpty() && clip.away.isEmpty()) {
        port_.reportStatus(clip.sendOnly ? tr("No trusted connected device is available.")
                                         : tr("Saved locally. Waiting for a trusted computer."));
        return false;
    }
    const ClipboardMessage& message = clip.message;
    const std::optional<QUuid>& historyItemID = clip.historyItemID;
    rememberMessageID(message.id);
    if (historyItemID) {
        // Stored before the first send, because handleReceipt finds the history item of an answer
        // through this map.
        outboundMessageHistoryMap_.insert(message.id, *historyItemID);
    }
    // Receivers with settings like ours would refuse it on its first bytes and drop the connection.
    if (clip.tooLarge || clip.bytes.size() > maximumIncomingMessageBytes()) {
        // Nothing goes out, so no answer can come and the mapping is taken back. Away computers do
        // not get the clip either, as their outboxes are filled further down.
        outboundMessageHistoryMap_.remove(message.id);
        const QString limit =
            QLocale::system().formattedDataSize(maximumIncomingMessageBytes(), 0, QLocale::DataSizeSIFormat);
        port_.reportStatus(
            tr("This clip is too large to sync (over %1): kept on this computer, not sent.").arg(limit));
        if (historyItemID) {
            port_.noteNotSent(*historyItemID, tr("Not sent: too large to sync (over %1)").arg(limit), false);
        }
        return false;
    }
    if (historyItemID) {
        QList<QPair<QString, QString>> pending;
        for (const auto& t : clip.targets) {
            pending.append({t.id, t.name});
        }
        for (const QString& id : clip.away) {
            pending.append({id, directory_.nameOf(id, id)});
        }
        // Marked before sending so that a refusal in the loop below can turn its own row to
        // failed; the other order would set it back to pending.
        port_.markReceiptsPending(*historyItemID, pending);
    }
    for (const QString& id : clip.away) {
        // Stored as not yet sent, which is what sendWaiting looks for when the computer is back.
        keepForDevice(id, message, historyItemID, false);
    }
    if (clip.targets.isEmpty()) {
        port_.reportStatus(tr("Saved locally. Waiting for a trusted computer."));
        return false;
    }
    lastConnectivityEventAt_ = message.sentAt;
    const ClipboardPayload& payload = message.payload;
    const QString label = kindLabel(payload.kind);
    QStringList names;
    QStringList failed;
    for (const auto& t : clip.targets) {
        // No value means accepted. The "no session" text only makes the result count as a refusal;
        // it is not shown.
        const std::optional<QString> refused =
            session_ ? session_->sendData(clip.bytes, t.peer, SendMode::reliable)
                     : QStringLiteral("no session");
        (refused ? failed : names).append(t.name);
        if (!refused) {
            // Kept until its answer comes: a link that drops meanwhile sends it again when back.
            keepForDevice(t.id, message, historyItemID, true);
            directory_.edit(t.id, [this, &payload, &label](PeerDeviceState& entry) {
                entry.lastSyncAt = services_.clock.now();
                entry.lastClipboardSummary = display::title(payload);
                entry.lastReceiptState = DeliveryState::pending;
                entry.lastReceiptText = tr("Sending %1").arg(label);
            });
            continue;
        }
        // A refused target gets no outbox entry from here: its receipt ends as failed and is not
        // tried again by sendWaiting.
        directory_.edit(t.id, [](PeerDeviceState& entry) {
            entry.lastReceiptState = DeliveryState::failed;
            entry.lastReceiptText = tr("Send failed");
        });
        if (historyItemID) {
            port_.updateReceipt(*historyItemID, t.id, t.name, DeliveryState::failed, services_.clock.now());
        }
    }
    directory_.publish();
    // Only the computers the clip went to count as synced; the others are named as failed.
    QString status;
    // With text accepted by A and B but refused by C, the status reads "Synced text to A, B. Send
    // failed to C."; if all refuse, only the second sentence is left.
    if (!names.isEmpty()) {
        const QString to = names.join(QStringLiteral(", "));
        status = clip.sendOnly ? tr("Sent %1 to %2.").arg(label, to) : tr("Synced %1 to %2.").arg(label, to);
    }
    if (!failed.isEmpty()) {
        status += (status.isEmpty() ? QString() : QStringLiteral(" ")) +
                  tr("Send failed to %1.").arg(failed.join(QStringLiteral(", ")));
    }
    port_.reportStatus(status);
    return !names.isEmpty();
}

// Adds the clip to the end of one computer's outbox, then trims from the front, so the box stays
// in sending order. Sizes are the estimates of minimumEncodedBytes, not encoded lengths, as a
// waiting clip has not been encoded yet.
void PeerSync::keepForDevice(const QString& deviceID, const ClipboardMessage& message,
                             const std::optional<QUuid>& itemID, bool sent) {
    std::deque<Waiting>& box = outbox_[deviceID];
    box.push_back({message, itemID, minimumEncodedBytes(message.payload), sent});
    qint64 total = 0;
    for (const Waiting& w : box) {
        total += w.bytes;
    }
    // The newest stays, whatever its size; older ones go first.
    while (box.size() > 1 && (static_cast<int>(box.size()) > kMaxWaitingClips || total > kMaxWaitingBytes)) {
        // Copied before the pop, which destroys the element, because its size and history item are
        // needed afterwards.
        const Waiting dropped = box.front();
        box.pop_front();
        total -= dropped.bytes;
        if (dropped.itemID) {
            port_.updateReceipt(*dropped.itemID, deviceID, directory_.nameOf(deviceID, deviceID),
                                DeliveryState::failed, services_.clock.now());
        }
        directory_.edit(deviceID, [](PeerDeviceState& entry) {
            entry.lastReceiptState = DeliveryState::failed;
            entry.lastReceiptText = tr("Missed clips while away");
        });
    }
}

// Sends what waits for a computer, oldest first, passing over entries already marked sent. True
// means that sends were queued, not that any succeeded: encoding and sending happen later on the
// executor's queue.
bool PeerSync::sendWaiting(const QString& deviceID, const TransportPeerID& peer) {
    const auto box = outbox_.find(deviceID);
    if (box == outbox_.end()) {
        return false;
    }
    QList<ClipboardMessage> unsent;
    for (const Waiting& w : *box) {
        if (!w.sent) {
            unsent.append(w.message);
        }
    }
    if (unsent.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < unsent.size(); ++i) {
        ClipboardMessage message = unsent[i];
        // Only the newest may take the clipboard, and only when it is newer than the receiver's own.
        message.delivery = i + 1 == unsent.size() ? ClipDelivery::offer : ClipDelivery::history;
        auto bytes = std::make_shared<QByteArray>();
        outgoingClips_.run(
            [bytes, message] {
                *bytes = encodeWireMessage({PastiqWireMessage::Kind::clipboard, message, {}, {}});
            },
            [this, deviceID, peer, bytes, id = message.id] {
                // The session is tested again because it may have gone while the clip was being
                // encoded. A value from sendData is a refusal and also leaves the entry unsent.
                if (bytes->size() > maximumIncomingMessageBytes() || !session_ ||
                    session_->sendData(*bytes, peer, SendMode::reliable)) {
                    return;  // still waiting: tried again when it next connects
                }
                // Looked up by id, not by position: the box may have gained or lost entries since
                // the job was queued. The entry stays until its receipt arrives.
                for (Waiting& w : outbox_[deviceID]) {
                    if (w.message.id == id) {
                        w.sent = true;
                    }
                }
            });
    }
    return true;
}

void PeerSync::giveUpAllWaiting() {
    // keys() returns a separate list, so giveUpWaiting can remove boxes from the outbox while this
    // loop runs.
    for (const QString& deviceID : outbox_.keys()) {
        giveUpWaiting(deviceID, tr("Not delivered before quitting"));
    }
}

// Takes the whole box out first, then fails each clip that has a history item, including those
// sent but not yet answered. For a computer without a box this does nothing, and its last receipt
// text stays as it was.
void PeerSync::giveUpWaiting(const QString& deviceID, const QString& why) {
    const std::deque<Waiting> box = outbox_.take(deviceID);
    for (const Waiting& w : box) {
        if (w.itemID) {
            port_.updateReceipt(*w.itemID, deviceID, directory_.nameOf(deviceID, deviceID),
                                DeliveryState::failed, services_.clock.now());
        }
    }
    if (!box.empty()) {
        directory_.edit(deviceID, [&why](PeerDeviceState& entry) {
            entry.lastReceiptState = DeliveryState::failed;
            entry.lastReceiptText = why;
        });
    }
}

// Settles one computer's answer in the outbox, the history and the directory. The peer is not
// needed, since dispatchIncoming has already matched recipientID to the connection.
void PeerSync::handleReceipt(const ClipboardReceipt& r, const TransportPeerID& peer) {
    Q_UNUSED(peer);
    // Answered: nothing more waits for this computer's answer to it.
    if (auto box = outbox_.find(r.recipientID); box != outbox_.end()) {
        // Done before the history lookup, so a clip without a history item also leaves the outbox
        // once it is answered.
        std::erase_if(*box, [&r](const Waiting& w) { return w.message.id == r.messageID; });
        if (box->empty()) {
            outbox_.erase(box);
        }
    }
    // The mapping is read but not removed: one message id serves all targets, and the others may
    // still answer.
    const auto h = outboundMessageHistoryMap_.constFind(r.messageID);
    if (h == outboundMessageHistoryMap_.cend()) {
        return;
    }
    // Only a computer the clip went to answers for it.
    if (!port_.awaitsReceiptFrom(*h, r.recipientID)) {
        return;
    }
    const DeliveryState s = deliveryState(r.kind);
    port_.updateReceipt(*h, r.recipientID, r.recipientName, s, r.sentAt);
    directory_.edit(r.recipientID, [&r, s](PeerDeviceState& entry) {
        // Uses the time the answering computer put into its receipt, not the local clock.
        entry.lastSyncAt = r.sentAt;
        entry.lastReceiptState = s;
        entry.lastReceiptText = s == DeliveryState::clipboardUpdated ? tr("Clipboard updated")
                                : s == DeliveryState::delivered      ? tr("Delivered")
                                                                     : tr("Skipped");
    });
    directory_.publish();
    switch (r.kind) {
        case ClipboardReceiptKind::delivered:
            port_.reportStatus(tr("Delivered to %1.").arg(r.recipientName));
            break;
        case ClipboardReceiptKind::clipboardUpdated:
            port_.reportStatus(tr("%1 updated its clipboard.").arg(r.recipientName));
            break;
        case ClipboardReceiptKind::skipped:
            port_.reportStatus(tr("%1 skipped this clip.").arg(r.recipientName));
            break;
    }
}

// Tells the sender what became of its clip; here recipientID is this computer. A receipt that
// fails is not queued again: the sender keeps the clip until it is answered, and
// applyRemoteClipboard answers a repeated one once more.
void PeerSync::sendReceipt(ClipboardReceiptKind kind, const ClipboardMessage& m,
                           const TransportPeerID& peer) {
    const ClipboardReceipt receipt{m.id, identity_.deviceID, identity_.localDeviceName, kind,
                                   services_.clock.now()};
    const QByteArray bytes = encodeWireMessage({PastiqWireMessage::Kind::receipt, {}, receipt, {}});
    if (!session_ || session_->sendData(bytes, peer, SendMode::reliable)) {
        port_.reportStatus(tr("Failed to send receipt to %1.").arg(m.senderName));
    }
}

}  // namespace pastiq
