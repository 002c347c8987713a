// Sending clips to other computers and following their delivery.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardPayloadDisplay.h"
#include "platform/SystemServices.h"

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
    return QString();
}
}  // namespace

void PastiqCoordinator::sendPayload(const ClipboardPayload& payload, const QList<QString>& deviceIDs,
                                    const std::optional<QUuid>& historyItemID, bool sendOnly) {
    struct Target {
        QString id;
        QString name;
        TransportPeerID peer;
    };
    const QSet<QString> connected = connectedDeviceIDs();
    const QList<TransportPeerID> sessionPeers =
        peers_.session ? peers_.session->connectedPeers() : QList<TransportPeerID>();
    QList<Target> targets;
    for (const QString& id : deviceIDs) {
        const auto entry = peers_.peerStateByID.constFind(id);
        const auto peer = peers_.peerIDByDeviceID.constFind(id);
        if (entry == peers_.peerStateByID.cend() || peer == peers_.peerIDByDeviceID.cend()) {
            continue;
        }
        if (connected.contains(id) || sessionPeers.contains(*peer)) {
            targets.append({id, entry->displayName, *peer});
        }
    }
    if (targets.isEmpty()) {
        setStatusText(sendOnly ? QStringLiteral("No trusted connected device is available.")
                               : QStringLiteral("Saved locally. Waiting for a trusted computer."));
        return;
    }
    ClipboardMessage message{QUuid::createUuid(), identity_.deviceID, identity_.localDeviceName, payload,
                             services_.clock.now()};
    rememberMessageID(message.id);
    if (historyItemID) {
        peers_.outboundMessageHistoryMap.insert(message.id, *historyItemID);
    }
    peers_.lastConnectivityEventAt = message.sentAt;
    // Encoded once, whatever the number of targets.
    const QByteArray bytes = encodeWireMessage({PastiqWireMessage::Kind::clipboard, message, {}, {}});
    // Receivers with settings like ours would refuse it on its first bytes and drop the connection.
    if (bytes.size() > maximumIncomingMessageBytes()) {
        peers_.outboundMessageHistoryMap.remove(message.id);
        setStatusText(
            QStringLiteral("This clip is too large to sync (over %1): kept on this computer, not sent.")
                .arg(QLocale::system().formattedDataSize(maximumIncomingMessageBytes(), 0,
                                                         QLocale::DataSizeSIFormat)));
        return;
    }
    if (historyItemID) {
        QList<QPair<QString, QString>> pending;
        for (const Target& t : targets) {
            pending.append({t.id, t.name});
        }
        markReceiptsPending(*historyItemID, pending);
    }
    const QString label = kindLabel(payload.kind);
    QStringList names;
    QStringList failed;
    for (const Target& t : targets) {
        const std::optional<QString> refused =
            peers_.session ? peers_.session->sendData(bytes, t.peer, SendMode::reliable)
                           : QStringLiteral("no session");
        (refused ? failed : names).append(t.name);
        if (!refused) {
            if (auto entry = peers_.peerStateByID.find(t.id); entry != peers_.peerStateByID.end()) {
                entry->lastSyncAt = services_.clock.now();
                entry->lastClipboardSummary = display::title(payload);
                entry->lastReceiptState = DeliveryState::pending;
                entry->lastReceiptText = QStringLiteral("Sending ") + label;
            }
            continue;
        }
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
    if (!names.isEmpty()) {
        status = (sendOnly ? QStringLiteral("Sent ") : QStringLiteral("Synced ")) + label +
                 QStringLiteral(" to ") + names.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!failed.isEmpty()) {
        status += (status.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Send failed to ") +
                  failed.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    setStatusText(status);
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
    setClipboardHistory(std::move(items));
    sortAndTrimHistory();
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
    setClipboardHistory(std::move(items));
    sortAndTrimHistory();
}

void PastiqCoordinator::handleReceipt(const ClipboardReceipt& r, const TransportPeerID& peer) {
    Q_UNUSED(peer);
    const auto h = peers_.outboundMessageHistoryMap.constFind(r.messageID);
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
    if (ids.isEmpty()) {
        setStatusText(QStringLiteral("No synced computers to send to."));
        return;
    }
    sendCurrentClipboardTo(ids);
}

void PastiqCoordinator::sendCurrentClipboardTo(const QList<QString>& ids) {
    const FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    if (frontmost.name) {
        setFrontmostApplicationName(*frontmost.name);
    }
    const auto payload = readPasteboard(frontmost);
    if (!payload) {
        setStatusText(QStringLiteral("Nothing sendable is in the clipboard."));
        return;
    }
    // One press is one decision: a likely secret is held back once, whatever the number of computers.
    if (shouldSuppressSync(*payload, capture_.lastReadMarkedSecret) ||
        !guardSensitivePayload(*payload, SensitiveAction::manualSend)) {
        return;
    }
    const ClipboardHistoryItem item =
        recordHistory(*payload, QStringLiteral("Sent without replacing local clipboard"),
                      identity_.localDeviceName, services_.clock.now(), false);
    sendPayload(*payload, ids, item.id, true);
}

void PastiqCoordinator::sendHistoryItem(const QUuid& id, const QString& d, std::function<void()> done) {
    loadPayload(id, [this, id, d, done = std::move(done)](std::optional<ClipboardPayload> payload) {
        if (!payload) {
            setStatusText(QStringLiteral("That history item is no longer available."));
        } else if (guardSensitivePayload(*payload, SensitiveAction::manualSend)) {
            sendPayload(*payload, {d}, id, true);
        }
        if (done) {
            done();
        }
    });
}

}  // namespace pastiq
