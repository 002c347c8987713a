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

}  // namespace pastiq
