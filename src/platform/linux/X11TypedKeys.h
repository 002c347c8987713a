// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <QList>
#include <memory>

#include "platform/HotkeyService.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace pastiq {

// Key presses as X sends them (a key code and the modifier and group bits) made into the keys and
// texts Qt would have given, with the keyboard's current layout read through XKB. Qt's own
// translation is private to its platform plugin, so keys read on a connection of ours need this.
class X11TypedKeys {
public:
    explicit X11TypedKeys(xcb_connection_t* connection);
    ~X11TypedKeys();
    X11TypedKeys(const X11TypedKeys&) = delete;
    X11TypedKeys& operator=(const X11TypedKeys&) = delete;

    // Nothing for a modifier key alone, or when the layout could not be read.
    std::optional<TypedKey> typedKey(xcb_keycode_t keycode, quint16 state) const;

    // The server tells the layout group in key events only to clients that use XKB: a connection
    // whose keys will be read calls this before its first key arrives.
    static bool useXkb(xcb_connection_t* connection);

private:
    struct Free {
        void operator()(xkb_context* context) const;
        void operator()(xkb_keymap* keymap) const;
        void operator()(xkb_state* state) const;
    };
    std::unique_ptr<xkb_context, Free> context_;
    std::unique_ptr<xkb_keymap, Free> keymap_;
    std::unique_ptr<xkb_state, Free> state_;
};

}  // namespace pastiq
