// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <optional>

namespace pastiq {

class X11Connection;

// The foreground colour of an XEmbed tray's _NET_SYSTEM_TRAY_COLORS: twelve 32-bit values (foreground,
// error, warning, success; red, green and blue each 0…65535). None when the property is short.
std::optional<QColor> parseSystemTrayForeground(const QByteArray& property);

// The colour the desktop's system tray asks its icons to draw in (panels of XFCE, MATE and GNOME
// Flashback publish it); none without a tray or when the tray says nothing.
std::optional<QColor> systemTrayForeground(const X11Connection& x);

}  // namespace pastiq
