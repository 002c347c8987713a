// Sending clips to other computers and following their delivery.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/TextMetrics.h"
#include "platform/SystemServices.h"
#include "privacy/SensitiveContentPolicy.h"

#include <QLocale>

namespace pastiq {

namespace {
QString kindLabel(ClipboardPayloadKind kind) {
    switch (kind) {
        case ClipboardPayloadKind::text:
            return QStringLiteral("text");
        case ClipboardPayloadKind::code:
            return QStringLiteral("code");
        case ClipboardPayloadKind::link:
            return QStringLiteral("link");
        case ClipboardPayloadKind::browserTab:
            return QStringLiteral("browser tab");
        case ClipboardPayloadKind::image:
            return QStringLiteral("image");
        case ClipboardPayloadKind::file:
            return QStringLiteral("file");
        case ClipboardPayloadKind::folder:
            return QStringLiteral("folder");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return QString();
}

// What the message's encoding cannot be smaller than: every UTF-16 unit of a text is at least one
// byte of UTF-8, bytes travel as Base64. Enough to refuse a clip far over the limit unencoded.
qint64 minimumEncodedBytes(const ClipboardPayload& p) {
    // Base64 turns each started group of 3 bytes into 4 characters: 3 bytes give 4, 4 bytes give
    // 8.
    auto base64 = [](qint64 bytes) { return (bytes + 2) / 3 * 4; };
    qint64 total = 0;
    for (const auto* field : {&p.text, &p.urlString, &p.linkTitle}) {
        // size() counts UTF-16 units and not bytes, so this is a lower bound: an "é" counts 1 here
        // and takes 2 bytes in UTF-8.
        total += *field ? (*field)->size() : 0;
    }
    total += p.imageData ? base64(p.imageData->size()) : 0;
    for (const ClipboardAttachment& a : p.attachments) {
        total += a.inlineData ? base64(a.inlineData->size()) : 0;
    }
    return total;
}

}  // namespace

// One send on its way through sendPayload, the worker and deliver. The two lambdas share it by
// pointer. sendPayload fills the upper part before the worker starts, the worker fills the lower
// part, and the coordinator reads that only once the worker is done, so no lock is needed.
struct PastiqCoordinator::OutgoingClip {
    struct Target {
        QString id;
        QString name;
        TransportPeerID peer;
    };
    ClipboardMessage message;
    QList<Target> targets;
    std::optional<QUuid> historyItemID;
    bool sendOnly = false;
    // Empty when the clip needs no check here, for instance because the caller has already made
    // it.
    std::optional<SensitiveAction> guard;
    // Called with false when the guard held the clip back, otherwise with true. True does not mean
    // sent: it also follows when nobody is connected or the clip is too large.
    std::function<void(bool)> settled;
    // Made on the executor.
    SensitiveContentPolicy::Decision decision;
    QString fingerprint;
    QByteArray bytes;
    // Set by the estimate alone, in which case bytes stays empty.
    bool tooLarge = false;
};

// Sends in three steps: the targets are picked here, the worker inspects and encodes the clip, and
// deliver asks the guard and transmits. The outcome is therefore not known on return; a caller
// that needs it passes settled, which may also be called before the return when the clip ends
// here.
void PastiqCoordinator::sendPayload(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
                                    const std::optional<QUuid>& historyItemID, bool sendOnly,
                                    std::optional<SensitiveAction> guard, std::function<void(bool)> settled) {
    if (isImageOverLimit(payload)) {
        // The text reads imageData without a test, so isImageOverLimit may be true only for a
        // payload that has it.
        setStatusText(
            QStringLiteral("Image is larger than the sync limit (%1): kept on this computer, not sent.")
                .arg(formattedByteCount(payload.imageData->size())));
        if (settled) {
            settled(true);
        }
        return;
    }
    auto clip = std::make_shared<OutgoingClip>();
    const QSet<QString> connected = connectedDeviceIDs();
    const QList<TransportPeerID> sessionPeers =
        peers_.session ? peers_.session->connectedPeers() : QList<TransportPeerID>();
    for (const QString& id : deviceIDs) {
        const auto entry = peers_.peerStateByID.constFind(id);
        const auto peer = peers_.peerIDByDeviceID.constFind(id);
        // Both a known state and a known connection are needed. An id that lacks either is left
        // out without a message.
        if (entry == peers_.peerStateByID.cend() || peer == peers_.peerIDByDeviceID.cend()) {
            continue;
        }
        // Either source is enough: the device counted as connected, or its peer listed by the
        // session.
        if (connected.contains(id) || sessionPeers.contains(*peer)) {
            clip->targets.append({id, entry->displayName, *peer});
        }
    }
    // The guard speaks first, also when there is nobody to send to.
    if (clip->targets.isEmpty() && !guard) {
        setStatusText(sendOnly ? QStringLiteral("No trusted connected device is available.")
                               : QStringLiteral("Saved locally. Waiting for a trusted computer."));
        if (settled) {
            settled(true);
        }
        return;
    }
    // Payload and time are fixed here, so sentAt is the moment of the request and not the end of
    // the encoding.
    clip->message = {QUuid::createUuid(), identity_.deviceID, identity_.localDeviceName, payload,
                     services_.clock.now()};
    clip->historyItemID = historyItemID;
    clip->sendOnly = sendOnly;
    clip->guard = guard;
    // Moved only now, because the early returns above still call it.
    clip->settled = std::move(settled);
    // Inspecting and encoding a large clip takes a while: elsewhere, and taken back in order.
    tasks_.outgoingClips.run(
        [clip, limit = maximumIncomingMessageBytes()] {
            // Works on the shared clip and on a copy of the limit only. Coordinator state belongs
            // to the main thread and must not be read here.
            const ClipboardPayload& p = clip->message.payload;
            bool mayGo = true;
            if (clip->guard) {
                using SensitiveContentPolicy::Finding;
                clip->decision = SensitiveContentPolicy::decision(p);
                // The one case in which the guard may still say yes to a finding, and the one in
                // which it compares fingerprints. Whether an approval exists is known only to the
                // coordinator, so the clip is prepared as if it did; on a first attempt the bytes
                // go unused.
                const bool askFirst = clip->decision.finding == Finding::likelySecret &&
                                      *clip->guard == SensitiveAction::manualSend;
                clip->fingerprint = askFirst ? p.fingerprint() : QString();
                mayGo = clip->decision.finding == Finding::none || askFirst;
            }
            // Leaves only the worker: deliver still runs and sets the status for the refusal or
            // for the missing targets.
            if (clip->targets.isEmpty() || !mayGo) {
                return;
            }
            // Encoded once, whatever the number of targets.
            clip->tooLarge = minimumEncodedBytes(p) > limit;
            // An estimate over the limit settles the matter, and the memory for the encoded copy
            // is never needed.
            if (!clip->tooLarge) {
                clip->bytes = encodeWireMessage({PastiqWireMessage::Kind::clipboard, clip->message, {}, {}});
            }
        },
        [this, clip] { deliver(*clip); });
}

// Last step, back with the coordinator. The guard comes before anything is sent or recorded as
// pending, since it may refuse, use up an approval or start one. settled comes last, when the
// status text is already in place.
void PastiqCoordinator::deliver(const OutgoingClip& clip) {
    const bool allowed = !clip.guard || guardSensitivePayload(clip.message.payload, *clip.guard,
                                                              clip.decision, clip.fingerprint);
    if (allowed) {
        transmit(clip);
    }
    if (clip.settled) {
        clip.settled(allowed);
    }
}

// Hands the encoded clip to each target and records the outcome per computer. The order matters:
// the message id is registered and the receipts are marked pending before the first byte goes out,
// because handleReceipt ignores answers it cannot match to either.
void PastiqCoordinator::transmit(const OutgoingClip& clip) {
    if (clip.targets.isEmpty()) {
        setStatusText(clip.sendOnly ? QStringLiteral("No trusted connected device is available.")
                                    : QStringLiteral("Saved locally. Waiting for a trusted computer."));
        return;
    }
    const ClipboardMessage& message = clip.message;
    const std::optional<QUuid>& historyItemID = clip.historyItemID;
    // applyRemoteClipboard drops ids it remembers, so our own clip is not applied again if it
    // comes back.
    rememberMessageID(message.id);
    if (historyItemID) {
        peers_.outboundMessageHistoryMap.insert(message.id, *historyItemID);
    }
    peers_.lastConnectivityEventAt = message.sentAt;
    // Receivers with settings like ours would refuse it on its first bytes and drop the connection.
    if (clip.tooLarge || clip.bytes.size() > maximumIncomingMessageBytes()) {
        // Nothing goes out, so no receipt will ever ask for this entry.
        peers_.outboundMessageHistoryMap.remove(message.id);
        setStatusText(
            QStringLiteral("This clip is too large to sync (over %1): kept on this computer, not sent.")
                .arg(QLocale::system().formattedDataSize(maximumIncomingMessageBytes(), 0,
                                                         QLocale::DataSizeSIFormat)));
        return;
    }
    if (historyItemID) {
        QList<QPair<QString, QString>> pending;
        for (const auto& t : clip.targets) {
            pending.append({t.id, t.name});
        }
        // Creates the receipt entries that handleReceipt looks for. A target refused below is
        // changed from pending to failed.
        markReceiptsPending(*historyItemID, pending);
    }
    const ClipboardPayload& payload = message.payload;
    const QString label = kindLabel(payload.kind);
    QStringList names;
    QStringList failed;
    for (const auto& t : clip.targets) {
        // sendData returns the reason for a refusal, and nothing when the data was accepted.
        // Accepted is not delivered: the state stays pending until a receipt arrives.
        const std::optional<QString> refused =
            peers_.session ? peers_.session->sendData(clip.bytes, t.peer, SendMode::reliable)
                           : QStringLiteral("no session");
        (refused ? failed : names).append(t.name);
        if (!refused) {
            // Looked up again by id, since a computer may have been forgotten while the clip was
            // being encoded.
            if (auto entry = peers_.peerStateByID.find(t.id); entry != peers_.peerStateByID.end()) {
                entry->lastSyncAt = services_.clock.now();
                entry->lastClipboardSummary = display::title(payload);
                entry->lastReceiptState = DeliveryState::pending;
                entry->lastReceiptText = QStringLiteral("Sending ") + label;
            }
            continue;
        }
        // lastSyncAt stays as it was, for nothing reached this computer.
        if (auto entry = peers_.peerStateByID.find(t.id); entry != peers_.peerStateByID.end()) {
            entry->lastReceiptState = DeliveryState::failed;
            entry->lastReceiptText = QStringLiteral("Send failed");
        }
        if (historyItemID) {
            updateReceipt(*historyItemID, t.id, t.name, DeliveryState::failed, services_.clock.now());
        }
    }
    reconcileConnectionStates();
    refreshPeerDevices();
    // Only the computers the clip went to count as synced; the others are named as failed.
    QString status;
    // With two of three accepted the line reads "Synced link to A, B. Send failed to C."
    if (!names.isEmpty()) {
        status = (clip.sendOnly ? QStringLiteral("Sent ") : QStringLiteral("Synced ")) + label +
                 QStringLiteral(" to ") + names.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!failed.isEmpty()) {
        status += (status.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Send failed to ") +
                  failed.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    setStatusText(status);
}

// Changes a copy of the history and hands it back in one go after the loop, so setClipboardHistory
// runs once for all targets. An item that has left the history is not an error: nothing changes.
void PastiqCoordinator::markReceiptsPending(const QUuid& h, const QList<QPair<QString, QString>>& targets) {
    auto find = [&h](QList<ClipboardHistoryItem>& items) {
        return std::find_if(items.begin(), items.end(),
                            [&h](const ClipboardHistoryItem& i) { return i.id == h; });
    };
    QList<ClipboardHistoryItem> items = history_.items;
    if (find(items) == items.end()) {
        return;
    }
    const Timestamp now = services_.clock.now();
    for (const auto& target : targets) {
        // Named copies: lambdas cannot capture structured bindings before C++20 compilers catch up.
        const QString& t = target.first;
        const QString& n = target.second;
        const auto item = find(items);
        if (item == items.end()) {
            continue;
        }
        auto receipt = std::find_if(item->deviceReceipts.begin(), item->deviceReceipts.end(),
                                    [&t](const DeviceReceipt& r) { return r.deviceID == t; });
        // One receipt per computer: sending the same item again puts the old entry back to pending
        // instead of adding a second.
        if (receipt != item->deviceReceipts.end()) {
            receipt->state = DeliveryState::pending;
            receipt->date = now;
            receipt->deviceName = n;
        } else {
            // The id of the computer fills the first two fields.
            item->deviceReceipts.append({t, t, n, DeliveryState::pending, now});
        }
        item->lastSyncAt = now;
    }
    setClipboardHistory(std::move(items));
    sortAndTrimHistory();
}

// Sets the receipt of one computer on one history item and adds it if there is none. A caller
// acting on a message from outside must therefore check first that the clip went to that computer,
// as handleReceipt does. An item no longer in the history is left alone.
void PastiqCoordinator::updateReceipt(const QUuid& h, const QString& t, const QString& n, DeliveryState s,
                                      Timestamp d) {
    QList<ClipboardHistoryItem> items = history_.items;
    const auto item =
        std::find_if(items.begin(), items.end(), [&h](const ClipboardHistoryItem& i) { return i.id == h; });
    if (item == items.end()) {
        return;
    }
    auto receipt = std::find_if(item->deviceReceipts.begin(), item->deviceReceipts.end(),
                                [&t](const DeviceReceipt& r) { return r.deviceID == t; });
    if (receipt != item->deviceReceipts.end()) {
        receipt->state = s;
        receipt->date = d;
        receipt->deviceName = n;
    } else {
        item->deviceReceipts.append({t, t, n, s, d});
    }
    item->lastSyncAt = d;
    setClipboardHistory(std::move(items));
    sortAndTrimHistory();
}

// Follows a receipt back to its history item through the message id. dispatchIncoming has already
// checked that recipientID belongs to the connection, so it can be used as a key here.
void PastiqCoordinator::handleReceipt(const ClipboardReceipt& r, const TransportPeerID& peer) {
    Q_UNUSED(peer);
    const auto h = peers_.outboundMessageHistoryMap.constFind(r.messageID);
    // Clips sent without a history item are not in the map, nor are those refused for their size;
    // an answer to such an id is dropped.
    if (h == peers_.outboundMessageHistoryMap.cend()) {
        return;
    }
    // Only a computer the clip went to answers for it.
    const auto item = std::find_if(history_.items.cbegin(), history_.items.cend(),
                                   [&h](const ClipboardHistoryItem& i) { return i.id == *h; });
    if (item != history_.items.cend() &&
        std::none_of(item->deviceReceipts.cbegin(), item->deviceReceipts.cend(),
                     [&r](const DeviceReceipt& receipt) { return receipt.deviceID == r.recipientID; })) {
        return;
    }
    const DeliveryState s = deliveryState(r.kind);
    // The date is the one in the receipt, so it follows the clock of the other computer.
    updateReceipt(*h, r.recipientID, r.recipientName, s, r.sentAt);
    if (auto entry = peers_.peerStateByID.find(r.recipientID); entry != peers_.peerStateByID.end()) {
        entry->lastSyncAt = r.sentAt;
        entry->lastReceiptState = s;
        entry->lastReceiptText = s == DeliveryState::clipboardUpdated ? QStringLiteral("Clipboard updated")
                                 : s == DeliveryState::delivered      ? QStringLiteral("Delivered")
                                                                      : QStringLiteral("Skipped");
    }
    reconcileConnectionStates();
    refreshPeerDevices();
    switch (r.kind) {
        case ClipboardReceiptKind::delivered:
            setStatusText(QStringLiteral("Delivered to ") + r.recipientName + QLatin1Char('.'));
            break;
        case ClipboardReceiptKind::clipboardUpdated:
            setStatusText(r.recipientName + QStringLiteral(" updated its clipboard."));
            break;
        case ClipboardReceiptKind::skipped:
            setStatusText(r.recipientName + QStringLiteral(" skipped this clip."));
            break;
    }
}

// Answers on the connection the clip came by and returns its id, which the sender needs to find
// the history item. Success is silent, so the status set while the clip was applied stays visible;
// only a failure replaces it.
void PastiqCoordinator::sendReceipt(ClipboardReceiptKind kind, const ClipboardMessage& m,
                                    const TransportPeerID& peer) {
    const ClipboardReceipt receipt{m.id, identity_.deviceID, identity_.localDeviceName, kind,
                                   services_.clock.now()};
    const QByteArray bytes = encodeWireMessage({PastiqWireMessage::Kind::receipt, {}, receipt, {}});
    if (!peers_.session || peers_.session->sendData(bytes, peer, SendMode::reliable)) {
        setStatusText(QStringLiteral("Failed to send receipt to ") + m.senderName + QLatin1Char('.'));
    }
}

void PastiqCoordinator::sendCurrentClipboard(const QString& d) {
    sendCurrentClipboardTo({d});
}

void PastiqCoordinator::sendCurrentClipboardToAllDevices() {
    const QList<QString> ids = autoSyncPeerDeviceIDs();
    // Checked before the clipboard is read, so nothing is recorded in the history when there is
    // nobody to send to.
    if (ids.isEmpty()) {
        setStatusText(QStringLiteral("No synced computers to send to."));
        return;
    }
    sendCurrentClipboardTo(ids);
}

// Reads the clipboard, checks it, records it in the history and sends it, in that order. A clip
// that is held back leaves no history entry.
void PastiqCoordinator::sendCurrentClipboardTo(const QList<QString>& ids) {
    // Asked at the moment of the press and passed along, so the clip is judged by the application
    // in front then, not by the one in front when the read finishes.
    const FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    if (frontmost.name) {
        noteFrontmostApplication(frontmost);
    }
    readClipboard(frontmost, true, [this, ids](const ClipboardRead& read) {
        if (read.oversizedBytes) {
            takeAsCurrent(read);  // says why
            return;
        }
        if (!read.payload) {
            setStatusText(QStringLiteral("Nothing sendable is in the clipboard."));
            return;
        }
        // One press is one decision: a likely secret is held back once, whatever the number of computers.
        if (shouldSuppressSync(*read.payload, read.markedSecret) ||
            !guardSensitivePayload(*read.payload, SensitiveAction::manualSend, read.decision,
                                   read.digest.fingerprint)) {
            return;
        }
        // Recorded before sending, because the receipts are attached to this item's id.
        const ClipboardHistoryItem item =
            recordHistory(*read.payload, QStringLiteral("Sent without replacing local clipboard"),
                          identity_.localDeviceName, read.noticedAt, false, read.digest);
        // No guard is passed, as it ran above. A second check would find the approval already used
        // up and hold the confirmed clip back again.
        sendPayload(*read.payload, ids, item.id, true);
    });
}

// Sends a stored item to one computer. Its payload may have to be loaded first, so the result
// comes through settled: false if the item is gone or held back by the guard.
void PastiqCoordinator::sendHistoryItem(const QUuid& id, const QString& d,
                                        std::function<void(bool)> settled) {
    loadPayload(id, [this, id, d, settled = std::move(settled)](std::optional<ClipboardPayload> payload) {
        if (payload) {
            // Passing the existing id puts the receipts on the item that was chosen instead of
            // making a new entry.
            sendPayload(*payload, {d}, id, true, SensitiveAction::manualSend, settled);
            return;
        }
        setStatusText(QStringLiteral("That history item is no longer available."));
        if (settled) {
            settled(false);
        }
    });
}

}  // namespace pastiq
