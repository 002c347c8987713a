// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pastiq {

// The system's record that starts this program when the user logs in.
class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual bool isEnabled() const = 0;
    // Both answer whether the system took the change.
    virtual bool registerItem() = 0;
    virtual bool unregisterItem() = 0;
};

// Whether the main window is listed where the desktop lists running programs (taskbar, switcher).
class TaskbarPresence {
public:
    virtual ~TaskbarPresence() = default;
    virtual void setShownInTaskbar(bool shown) = 0;
};

}  // namespace pastiq
