// SPDX-License-Identifier: GPL-3.0-or-later
// What the tray picture shows of the coordinator's state.
#include "model/StatusSymbol.h"
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

QString PastiqCoordinator::menuBarSymbolName() const {
    const auto newest = latestClipboardItem();
    return pastiq::menuBarSymbolName(newest ? std::optional(newest->payload.kind) : std::nullopt,
                                     !connectedDeviceIDs().isEmpty());
}

void PastiqCoordinator::reportStatus(const QString& text) {
    setStatusText(text);
}

}  // namespace pastiq
