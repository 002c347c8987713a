// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Logging.h"

namespace pastiq::log {
// Debug messages are off unless asked for; information and warnings are on.
Q_LOGGING_CATEGORY(model, "pastiq.model", QtInfoMsg)
Q_LOGGING_CATEGORY(platform, "pastiq.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(net, "pastiq.net", QtInfoMsg)
Q_LOGGING_CATEGORY(storage, "pastiq.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(peers, "pastiq.peers", QtInfoMsg)
Q_LOGGING_CATEGORY(coordinator, "pastiq.coordinator", QtInfoMsg)
Q_LOGGING_CATEGORY(ui, "pastiq.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(app, "pastiq.app", QtInfoMsg)
}  // namespace pastiq::log
