// SPDX-License-Identifier: GPL-3.0-or-later
// What the other computers need of this one: clips sent by hand, receipts kept with their history
// items, and clips from them put on the clipboard and into the history.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardPayloadDisplay.h"
#include "storage/ReceivedItemDiskStore.h"

namespace pastiq {

bool PastiqCoordinator::mayRunServices() const {
    return !isPreparingForTermination_ && !isPausedForBattery_;
}

bool PastiqCoordinator::awaitsReceiptFrom(const QUuid& itemID, const QString& deviceID) const {
    const auto item = std::find_if(history_.items.cbegin(), history_.items.cend(),
                                   [&itemID](const ClipboardHistoryItem& i) { return i.id == itemID; });
    return item == history_.items.cend() ||
           std::any_of(item->deviceReceipts.cbegin(), item->deviceReceipts.cend(),
                       [&deviceID](const DeviceReceipt& receipt) { return receipt.deviceID == deviceID; });
}

std::optional<QPair<ClipboardPayload, std::optional<QUuid>>> PastiqCoordinator::clipForNewConnection() const {
    if (!capture_.lastKnownPayload) {
        return std::nullopt;
    }
    const ClipboardPayload& current = *capture_.lastKnownPayload;
    // What was kept from sync when it was copied (a password manager's, an excluded application's,
    // an image while image sync is off) is not offered to a computer that connects later either.
    if (outgoingSuppressionMessage(current, capture_.lastReadMarkedSecret) ||
        (current.kind == ClipboardPayloadKind::image && !settings_.imageSyncEnabled)) {
        return std::nullopt;
    }
    // Its receipts and reasons belong to its own history item (pinned clips sort before it).
    const QString fingerprint =
        capture_.lastKnownDigest ? capture_.lastKnownDigest->fingerprint : current.fingerprint();
    std::optional<QUuid> itemID;
    const auto item =
        std::find_if(history_.items.cbegin(), history_.items.cend(),
                     [&](const ClipboardHistoryItem& i) { return i.fingerprint == fingerprint; });
    if (item != history_.items.cend()) {
        itemID = item->id;
    }
    return QPair<ClipboardPayload, std::optional<QUuid>>(current, itemID);
}

bool PastiqCoordinator::refusesIncoming(const ClipboardMessage& m) {
    if (m.payload.kind == ClipboardPayloadKind::image && !settings_.imageSyncEnabled) {
        setStatusText(tr("Ignored image from %1. Image sync is paused.").arg(m.senderName));
        return true;
    }
    if (peers_->isImageOverLimit(m.payload)) {
        setStatusText(tr("Incoming image exceeds the size limit. Skipped."));
        return true;
    }
    if (const auto message = incomingSuppressionMessage(m.payload, m.senderName)) {
        setStatusText(*message);
        return true;
    }
    return false;
}

void PastiqCoordinator::applyReceivedClip(const ClipboardMessage& message,
                                          const std::optional<ClipDigest>& digest, bool toClipboard) {
    if (toClipboard) {
        applyIncomingClipboardMessage(message, tr("Clipboard updated"), digest);
        return;
    }
    const ClipboardPayload& p = message.payload;
    // An older clip this computer has already changes nothing; one it lacks joins the history at the
    // time it was copied, not at the top.
    const ClipDigest known = digest ? *digest : digestOf(p);
    if (historyFingerprints().contains(known.fingerprint)) {
        return;
    }
    recordHistory(p, QStringLiteral("Received from ") + message.senderName, message.senderName,
                  std::min(p.createdAt > 0 ? p.createdAt : message.sentAt, message.sentAt), true, known);
    const SaveReceivedPayloadResult saved = saveReceivedPayloadToDiskIfNeeded(p, message.sentAt);
    setStatusText(tr("Kept a clip from %1 in the history.").arg(message.senderName) +
                  (saved.message.isEmpty() ? QString() : QLatin1Char(' ') + saved.message));
}

std::optional<Timestamp> PastiqCoordinator::currentClipCopiedAt() const {
    if (!capture_.lastKnownPayload) {
        return std::nullopt;
    }
    return capture_.lastKnownPayload->createdAt;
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
    setStatusText(statusPrefix + tr(" from %1.").arg(m.senderName) +
                  (saved.message.isEmpty() ? QString() : QLatin1Char(' ') + saved.message));
    if (settings_.notifyReceivedClips && !mainWindowShown_) {
        // One notification, the latest clip's: a burst of clips is not a burst of notifications.
        services_.system.showNotification(QStringLiteral("received-clip"),
                                          tr("A clip from %1").arg(m.senderName), display::title(p), {});
    }
}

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
        if (receipt != item->deviceReceipts.end()) {
            receipt->state = DeliveryState::pending;
            receipt->date = now;
            receipt->deviceName = n;
        } else {
            item->deviceReceipts.append({t, t, n, DeliveryState::pending, now});
        }
        item->lastSyncAt = now;
    }
    if (const auto item = find(items); item != items.end()) {
        item->notSentReason.reset();  // it went after all
    }
    commitHistory(std::move(items));
}

void PastiqCoordinator::noteNotSent(const QUuid& h, const QString& reason, bool likelySecret) {
    if (likelySecret) {
        // One notification for the latest: a run of them would say the same.
        services_.system.showNotification(QStringLiteral("held-back"), tr("A clip stayed on this computer"),
                                          reason + tr(". Send it from the history if it should go."), {});
    }
    QList<ClipboardHistoryItem> items = history_.items;
    const auto item =
        std::find_if(items.begin(), items.end(), [&h](const ClipboardHistoryItem& i) { return i.id == h; });
    if (item == items.end() || item->notSentReason == reason) {
        return;
    }
    item->notSentReason = reason;
    commitHistory(std::move(items));
}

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
    commitHistory(std::move(items));
}

void PastiqCoordinator::sendCurrentClipboard(const QString& d, std::function<void(SendResult)> settled) {
    sendCurrentClipboardTo({d}, std::move(settled));
}

void PastiqCoordinator::sendCurrentClipboardToAllDevices(std::function<void(SendResult)> settled) {
    const QList<QString> ids = autoSyncPeerDeviceIDs();
    if (ids.isEmpty()) {
        setStatusText(tr("No synced computers to send to."));
        if (settled) {
            settled(SendResult::notSent);
        }
        return;
    }
    sendCurrentClipboardTo(ids, std::move(settled));
}

void PastiqCoordinator::sendCurrentClipboardTo(const QList<QString>& ids,
                                               std::function<void(SendResult)> settled) {
    const FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    if (frontmost.name) {
        noteFrontmostApplication(frontmost);
    }
    readClipboard(frontmost, true, [this, ids, settled = std::move(settled)](const ClipboardRead& read) {
        const auto notSent = [&settled](SendResult result) {
            if (settled) {
                settled(result);
            }
        };
        if (read.oversizedBytes) {
            takeAsCurrent(read);  // says why
            notSent(SendResult::notSent);
            return;
        }
        if (!read.payload) {
            setStatusText(tr("Nothing sendable is in the clipboard."));
            notSent(SendResult::notSent);
            return;
        }
        // One press is one decision: a likely secret is held back once, whatever the number of computers.
        if (shouldSuppressSync(*read.payload, read.markedSecret)) {
            notSent(SendResult::notSent);
            return;
        }
        if (!guardSensitivePayload(*read.payload, SensitiveAction::manualSend, read.decision,
                                   read.digest.fingerprint)) {
            notSent(SendResult::heldBack);
            return;
        }
        const ClipboardHistoryItem item =
            recordHistory(*read.payload, QStringLiteral("Sent without replacing local clipboard"),
                          identity_.localDeviceName, read.noticedAt, false, read.digest);
        peers_->sendPayload(*read.payload, ids, item.id, true, std::nullopt, settled);
    });
}

void PastiqCoordinator::sendHistoryItem(const QUuid& id, const QString& d,
                                        std::function<void(SendResult)> settled) {
    loadPayload(id, [this, id, d, settled = std::move(settled)](std::optional<ClipboardPayload> payload) {
        if (payload) {
            peers_->sendPayload(*payload, {d}, id, true, SensitiveAction::manualSend, settled);
            return;
        }
        setStatusText(tr("That history item is no longer available."));
        if (settled) {
            settled(SendResult::notSent);
        }
    });
}

}  // namespace pastiq
