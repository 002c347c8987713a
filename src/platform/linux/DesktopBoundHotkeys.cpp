// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopBoundHotkeys.h"

#include <QCoreApplication>
#include <QStringList>

namespace pastiq {

// Turns the colon-separated desktop names into a translated hint on where to bind keys. Whole
// names are compared without regard to case, and the first branch that matches wins:
// "ubuntu:GNOME" splits into "ubuntu" and "gnome" and gets the Settings wording shared with Unity
// and Budgie. An empty or unlisted desktop gets the general wording.
QString DesktopBoundHotkeys::desktopBindingPlace() const {
    const QStringList names = desktop_.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto is = [&names](const char* name) { return names.contains(QLatin1String(name)); };
    if (is("gnome") || is("unity") || is("budgie")) {
        return QCoreApplication::translate("DesktopBoundHotkeys", "Settings → Keyboard → Custom Shortcuts");
    }
    if (is("kde")) {
        return QCoreApplication::translate("DesktopBoundHotkeys", "System Settings → Shortcuts");
    }
    if (is("sway")) {
        return QCoreApplication::translate("DesktopBoundHotkeys", "sway's configuration (bindsym … exec …)");
    }
    if (is("hyprland")) {
        return QCoreApplication::translate("DesktopBoundHotkeys",
                                           "Hyprland's configuration (bind = … exec …)");
    }
    return QCoreApplication::translate("DesktopBoundHotkeys", "your desktop's keyboard settings");
}

}  // namespace pastiq
