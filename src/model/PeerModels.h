// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "model/Timestamp.h"

namespace pastiq {

// How far the delivery of one history item to one device got.
enum class DeliveryState { pending, delivered, clipboardUpdated, failed, skipped };

std::string_view rawValue(DeliveryState state);
std::optional<DeliveryState> deliveryStateFromRawValue(std::string_view raw);

struct DeviceReceipt {
    QString id;  // equal to deviceID: one receipt per device and item
    QString deviceID;
    QString deviceName;
    DeliveryState state = DeliveryState::pending;
    Timestamp date = 0;

    bool operator==(const DeviceReceipt&) const = default;
};

enum class PeerTrustState { pending, trusted, blocked };
std::string_view rawValue(PeerTrustState state);

// One nearby computer, as the sidebar and the pairing sheet show it.
struct PeerDeviceState {
    QString id;  // its device id, or its display name while the id is unknown
    QString displayName;
    PeerTrustState trustState = PeerTrustState::pending;
    bool isDiscovered = false;
    bool isConnected = false;
    bool isAutoSyncEnabled = false;
    std::optional<Timestamp> lastSeenAt;
    std::optional<Timestamp> lastSyncAt;
    std::optional<DeliveryState> lastReceiptState;
    std::optional<QString> lastReceiptText;
    std::optional<QString> lastClipboardSummary;
    bool encryptedTransport = true;
    std::optional<QString> address;  // where it is reached while connected ("host:port")

    bool operator==(const PeerDeviceState&) const = default;
};

}  // namespace pastiq
