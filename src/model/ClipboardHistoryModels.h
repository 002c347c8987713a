#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "model/ClipboardPayloadModels.h"
#include "model/PeerModels.h"

namespace pastiq {

// One entry of the clipboard history.
struct ClipboardHistoryItem {
    QUuid id;
    QString fingerprint;
    ClipboardPayload payload;
    QString source;
    QString senderName;
    Timestamp date = 0;
    bool isPinned = false;
    bool isFavorite = false;
    QList<DeviceReceipt> deviceReceipts;
    std::optional<Timestamp> lastSyncAt;
    bool wasDeliveredRemotely = false;

    bool operator==(const ClipboardHistoryItem&) const = default;
};

}  // namespace pastiq
