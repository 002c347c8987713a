// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <cstdint>

#include "platform/SystemServices.h"

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace pastiq {

// Ctrl+V for the focused window of a Wayland session, typed on a virtual keyboard of our own
// (zwp_virtual_keyboard_v1, which wlroots compositors such as sway offer). It has its own connection,
// made at the first paste and made again after the compositor went away. The keys come from a
// keyboard of their own, with a US keymap of ours, so keys the person still holds (the shortcut's)
// do not mix into the chord.
class WaylandPaste final {
public:
    WaylandPaste();
    ~WaylandPaste();
    WaylandPaste(const WaylandPaste&) = delete;
    WaylandPaste& operator=(const WaylandPaste&) = delete;

    // Whether this session's compositor takes a virtual keyboard from us.
    bool isAvailable();
    // posted when the chord goes out (at once, or a moment after the keyboard is first made);
    // eventCreationFailed when it cannot be typed here.
    PasteInvocationResult paste();

private:
    bool connect();
    void disconnect();
    // True when the keyboard is new: clients learn of it first and must bind it before it types.
    bool makeKeyboard(bool& made);
    void typeChord();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwp_virtual_keyboard_manager_v1* manager_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    std::uint32_t controlMask_ = 0;
    QTimer firstChord_;
    int waitingChords_ = 0;
};

}  // namespace pastiq
