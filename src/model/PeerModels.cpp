#include "model/PeerModels.h"

#include <array>
#include <utility>

namespace pastiq {
namespace {
constexpr std::array<std::pair<DeliveryState, std::string_view>, 5> kStateNames{{
    {DeliveryState::pending, "pending"},
    {DeliveryState::delivered, "delivered"},
    {DeliveryState::clipboardUpdated, "clipboardUpdated"},
    {DeliveryState::failed, "failed"},
    {DeliveryState::skipped, "skipped"},
}};
}  // namespace

std::string_view rawValue(DeliveryState state) {
    for (const auto& [s, name] : kStateNames) {
        if (s == state) {
            return name;
        }
    }
    return "pending";
}

std::optional<DeliveryState> deliveryStateFromRawValue(std::string_view raw) {
    for (const auto& [s, name] : kStateNames) {
        if (name == raw) {
            return s;
        }
    }
    return std::nullopt;
}

std::string_view rawValue(PeerTrustState state) {
    switch (state) {
        case PeerTrustState::trusted: return "trusted";
        case PeerTrustState::blocked: return "blocked";
        case PeerTrustState::pending: break;
    }
    return "pending";
}

}  // namespace pastiq
