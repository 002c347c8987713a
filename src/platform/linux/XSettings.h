// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

#include "model/AppearancePreference.h"

namespace pastiq {

class X11Connection;

// The string settings of an _XSETTINGS_SETTINGS property (the XSETTINGS protocol: the desktop's
// settings manager publishes GTK's theme and the like on it). Integers and colours are skipped; a
// truncated or malformed property reads as far as it is whole.
QMap<QString, QString> parseXSettingsStrings(const QByteArray& property);

// What the GTK theme says when the desktop states no light or dark preference: a theme whose name
// ends in "-dark" (Adwaita-dark, Greybird-dark) is dark; none when there is no settings manager.
std::optional<ColorScheme> gtkThemeColorScheme(const X11Connection& x);

}  // namespace pastiq
