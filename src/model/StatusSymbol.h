// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

// The tray picture: a photo while the newest clip is an image, else a clipboard; filled while any
// computer is connected.
QString menuBarSymbolName(std::optional<ClipboardPayloadKind> newestKind, bool anyConnected);

}  // namespace pastiq
