// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PeerModels.h"

#include "model/EnumNames.h"

namespace pastiq {
namespace {
// Gives delivery and trust states their text names, and reads the delivery names back. One table
// serves both directions for DeliveryState, so a new state needs its row here and a larger count.
constexpr EnumNames<DeliveryState, 5> kStateNames{{
    {DeliveryState::pending, "pending"},
    {DeliveryState::delivered, "delivered"},
    {DeliveryState::clipboardUpdated, "clipboardUpdated"},
    {DeliveryState::failed, "failed"},
    {DeliveryState::skipped, "skipped"},
}};
}  // namespace

std::string_view rawValue(DeliveryState state) {
    return nameOf(kStateNames, state);
}

std::optional<DeliveryState> deliveryStateFromRawValue(std::string_view raw) {
    return valueOf(kStateNames, raw);
}

std::string_view rawValue(PeerTrustState state) {
    // Trust states have no way back from text here; pending shares the final return with values
    // outside the enum.
    switch (state) {
        case PeerTrustState::trusted:
            return "trusted";
        case PeerTrustState::blocked:
            return "blocked";
        case PeerTrustState::pending:
            break;
    }
    return "pending";
}

}  // namespace pastiq
