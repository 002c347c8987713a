// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/SystemServices.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/X11Connection.h"

namespace pastiq {

// The application of the active X11 window, named by its desktop-file id (from _GTK_APPLICATION_ID,
// _KDE_NET_WM_DESKTOP_FILE or WM_CLASS) and its desktop entry's name. Nothing without an X display
// or an active window. The answer is kept until the X server reports a change of the active window or
// of the properties that name its application (PropertyNotify on the root and on that window): asking
// while nothing changes costs no request. Without those events every question asks the server.
class X11FrontmostApplication {
public:
    explicit X11FrontmostApplication(
        std::unique_ptr<DesktopEntries> entries = std::make_unique<DesktopEntries>());

    FrontmostApplicationInfo query();
    // Calls changed from the event loop whenever the events the server sends say the answer may have
    // changed (ask query() then). False when changes cannot be followed; an empty function stops.
    bool notifyChanges(std::function<void()> changed);

private:
    FrontmostApplicationInfo describe(std::uint32_t window);
    bool ownedByThisProcess(std::uint32_t window);
    FrontmostApplicationInfo lookUp();
    // Whether the events that arrived since the last look say the answer may have changed.
    bool changedSinceLastLook();
    void follow(std::uint32_t window);
    // Whether the events that came since the last question say the answer may have changed.
    bool hasNews();

    std::unique_ptr<DesktopEntries> entries_;
    X11Connection x11_;
    std::uint32_t activeWindowAtom_ = 0;
    std::uint32_t gtkApplicationIDAtom_ = 0;
    std::uint32_t kdeDesktopFileAtom_ = 0;
    std::uint32_t wmPidAtom_ = 0;
    // The last window described: polling asks every few hundred milliseconds, windows rarely change.
    std::uint32_t lastWindow_ = 0;
    FrontmostApplicationInfo lastInfo_;
    bool watching_ = false;  // the root window's property changes reach this connection
    bool current_ = false;   // lastAnswer_ holds until an event says otherwise
    FrontmostApplicationInfo lastAnswer_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace pastiq
