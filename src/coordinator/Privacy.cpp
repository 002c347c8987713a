// Which clips may leave this computer.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

std::optional<QString> PastiqCoordinator::outgoingSuppressionMessage(const ClipboardPayload& payload) const {
    Q_UNUSED(payload);  // the excluded-app and password-manager rules plug in here
    return std::nullopt;
}

bool PastiqCoordinator::guardSensitivePayload(const ClipboardPayload& payload, SensitiveAction action) {
    Q_UNUSED(payload);  // secret detection plugs in here
    Q_UNUSED(action);
    return true;
}

}  // namespace pastiq
