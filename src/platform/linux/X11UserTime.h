// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace pastiq {

// The X server time of the user's action being handled right now (a hot key press), so a window
// raised in answer can show the window manager it follows the user. 0 outside such a handler.
class X11UserTime {
public:
    static quint32 current();

    // Makes time the current one while it lives (handlers run on the main thread only).
    class Scope {
    public:
        explicit Scope(quint32 time);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        quint32 previous_;
    };
};

}  // namespace pastiq
