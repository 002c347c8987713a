// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "model/ClipboardPayloadModels.h"
#include "model/PayloadSummary.h"
#include "model/PeerModels.h"

namespace pastiq {

// One entry of the clipboard history, around some form of its clip.
template <typename Payload>
struct HistoryEntry {
    QUuid id;
    QString fingerprint;
    Payload payload;
    QString source;
    QString senderName;
    Timestamp date = 0;
    bool isPinned = false;
    bool isFavorite = false;
    QList<DeviceReceipt> deviceReceipts;
    std::optional<Timestamp> lastSyncAt;
    bool wasDeliveredRemotely = false;
    // Why a clip copied here was not sent to the other computers ("Not sent: sync is paused"); none
    // once it was sent, or when nothing kept it back.
    std::optional<QString> notSentReason;

    bool operator==(const HistoryEntry&) const = default;

    // The same entry around another form of the clip.
    template <typename Other>
    HistoryEntry<Other> withPayload(Other other) const {
        return {id,       fingerprint, std::move(other), source,     senderName,           date,
                isPinned, isFavorite,  deviceReceipts,   lastSyncAt, wasDeliveredRemotely, notSentReason};
    }
};

// An entry of the running history: its clip summarised, the large bytes in the history store.
using ClipboardHistoryItem = HistoryEntry<PayloadSummary>;
// An entry with its whole clip: what the history file and an export hold.
using ClipboardHistoryRecord = HistoryEntry<ClipboardPayload>;

inline ClipboardHistoryItem summarize(const ClipboardHistoryRecord& record) {
    return record.withPayload(summarize(record.payload));
}

}  // namespace pastiq
