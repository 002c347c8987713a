// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace pastiq {

// A last action for when the process is ended by exit() from inside the event loop, past every
// clean way out: Qt's X11 plugin does that when the display connection breaks (the X server died,
// the session ended). The action runs from exit() on the main thread only, and not at all once the
// safeguard is gone (the normal end of main). One safeguard at a time.
class ExitSafeguard {
public:
    explicit ExitSafeguard(std::function<void()> action);
    ~ExitSafeguard();
    ExitSafeguard(const ExitSafeguard&) = delete;
    ExitSafeguard& operator=(const ExitSafeguard&) = delete;
};

}  // namespace pastiq
