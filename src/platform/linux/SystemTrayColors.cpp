// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SystemTrayColors.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/linux/X11Connection.h"

namespace pastiq {

// Turns the tray's published colour property into a QColor: systemTrayForeground builds the
// selection name for the connection's screen and passes what its owner published to
// parseSystemTrayForeground, which needs just the first three values.
std::optional<QColor> parseSystemTrayForeground(const QByteArray& property) {
    std::uint32_t rgb[3];
    if (property.size() < static_cast<qsizetype>(sizeof rgb)) {
        return std::nullopt;
    }
    std::memcpy(rgb, property.constData(), sizeof rgb);  // xcb hands 32-bit values in this machine's order
    const auto channel = [](std::uint32_t value) {
        // Keeps the high byte: 32768 gives 128 and 65535 gives 255. The clamp keeps larger values
        // within QColor's range.
        return static_cast<int>(std::min<std::uint32_t>(value, 65535) >> 8);
    };
    return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

std::optional<QColor> systemTrayForeground(const X11Connection& x) {
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(x.screenNumber());
    return parseSystemTrayForeground(
        x.selectionOwnerProperty(selection.constData(), "_NET_SYSTEM_TRAY_COLORS"));
}

}  // namespace pastiq
