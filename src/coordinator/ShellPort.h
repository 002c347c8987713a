// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "coordinator/CoreChanges.h"

namespace pastiq {

// What the window, the tray icon and the quick search open and show of the program as a whole.
class ShellPort : public virtual CoreChanges {
public:
    virtual bool settingsPresented() const = 0;
    virtual void setSettingsPresented(bool value) = 0;
    virtual bool spotlightPresented() const = 0;
    virtual void setSpotlightPresented(bool value) = 0;
    // Asks the window, if there is one, to come forward.
    virtual void showMainWindow() = 0;
    // The system symbol of the tray picture for the newest clip and the connections now.
    virtual QString menuBarSymbolName() const = 0;
};

}  // namespace pastiq
