// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include "platform/linux/X11Connection.h"

namespace pastiq {

// Requests to the window manager about our own top-level windows (EWMH), on a connection of ours.
class X11WindowManagement {
public:
    X11WindowManagement();
    ~X11WindowManagement();
    X11WindowManagement(const X11WindowManagement&) = delete;
    X11WindowManagement& operator=(const X11WindowManagement&) = delete;

    // Keeps the window out of the taskbar and the window switcher (skip taskbar and pager), or lists
    // it: the property for a window not yet managed, the request for one that is.
    void setSkipTaskbar(quint32 window, bool skip);
    // Asks the window manager to raise and focus the window because of the user's action at time.
    // A manager that guards against focus stealing compares it with the user's latest input.
    void activate(quint32 window, quint32 time);
    // The server's time now, from a property change of our own.
    quint32 serverTime();
    // The window the manager has in front (_NET_ACTIVE_WINDOW), 0 when none is named.
    quint32 activeWindow();
    // Whether a compositing manager runs on the screen (it owns _NET_WM_CM_S<screen>): only then are
    // translucent windows drawn translucent.
    bool compositorRunning();
    // Its connection, for other one-off reads of the display.
    const X11Connection& connection() const { return x11_; }

private:
    X11Connection x11_;
    quint32 timeWindow_ = 0;
};

}  // namespace pastiq
