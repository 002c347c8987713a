// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// One logging category per layer, so that a person can turn one layer's messages on or off, for
// example QT_LOGGING_RULES="pastiq.net.info=false". Messages never carry what was copied.
namespace pastiq::log {
Q_DECLARE_LOGGING_CATEGORY(model)
Q_DECLARE_LOGGING_CATEGORY(platform)
Q_DECLARE_LOGGING_CATEGORY(net)
Q_DECLARE_LOGGING_CATEGORY(storage)
Q_DECLARE_LOGGING_CATEGORY(peers)
Q_DECLARE_LOGGING_CATEGORY(coordinator)
Q_DECLARE_LOGGING_CATEGORY(ui)
Q_DECLARE_LOGGING_CATEGORY(app)
}  // namespace pastiq::log
