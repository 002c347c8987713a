// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <optional>

#include "coordinator/CoreChanges.h"
#include "model/HotkeyBinding.h"

namespace pastiq {

// The global shortcuts as the views show and set them.
class ShortcutsPort : public virtual CoreChanges {
public:
    virtual const QMap<QString, HotkeyBinding>& hotkeyBindings() const = 0;
    // The shortcut whose binding is that chord, if one is.
    virtual std::optional<QString> hotkeyUsing(const HotkeyBinding& chord) const = 0;
    // The shortcut's chord could not be had: another program (often the window manager) holds it.
    virtual bool isHotkeyTaken(const QString& id) const = 0;
    // This desktop gives keys only to commands bound in its own settings: no shortcut of ours is
    // active, and desktopBindingPlace says where to bind them (empty otherwise).
    virtual bool hotkeysBoundByDesktop() const = 0;
    virtual QString desktopBindingPlace() const = 0;
    // false, with the old binding kept, when the system refuses the chord (another program holds it).
    virtual bool setHotkey(const QString& id, const HotkeyBinding& binding) = 0;
    virtual void resetHotkeys() = 0;
    // While a new chord is being pressed: the current ones must not fire, so pressing one records it.
    virtual void pauseHotkeys() = 0;
    virtual void resumeHotkeys() = 0;
};

}  // namespace pastiq
