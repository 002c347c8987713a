// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11Paste.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace pastiq {
namespace {
// Types Ctrl+V into the focused window with faked key events. paste() looks up the two key codes
// and either sends the chord at once or starts a timer that polls the keyboard until it is idle.
// The codes wait in control_ and v_ for the timer's callback, so a delayed chord needs a running
// event loop.
constexpr int kPollMs = 10;
constexpr int kMaxWaitTicks = 200;  // two seconds: then paste anyway

quint8 keycodeOf(xcb_key_symbols_t* symbols, quint32 keysym) {
    xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(symbols, keysym);
    const quint8 keycode = keycodes != nullptr ? keycodes[0] : 0;
    std::free(keycodes);
    return keycode;
}
}  // namespace

X11Paste::X11Paste() {
    if (!x11_) {
        return;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(x11_.get(), &xcb_test_id);
    // Stays false without X as well, so paste() returns before it touches symbols_ or the
    // connection.
    hasXTest_ = xtest != nullptr && xtest->present;
    symbols_ = xcb_key_symbols_alloc(x11_.get());
    wait_.setInterval(kPollMs);
    connect(&wait_, &QTimer::timeout, this, [this] {
        // keysHeld() comes first, so a tick counts only while a key is still down; the 200th such
        // tick posts anyway.
        if (!keysHeld() || ++waitedTicks_ >= kMaxWaitTicks) {
            wait_.stop();
            postChord();
        }
    });
}

X11Paste::~X11Paste() {
    if (symbols_ != nullptr) {
        xcb_key_symbols_free(symbols_);
    }
}

PasteInvocationResult X11Paste::paste() {
    if (!hasXTest_) {
        return PasteInvocationResult::accessibilityNotTrusted;
    }
    control_ = keycodeOf(symbols_, XK_Control_L);
    v_ = keycodeOf(symbols_, XK_v);
    if (control_ == 0 || v_ == 0) {
        return PasteInvocationResult::eventCreationFailed;
    }
    // Gives this paste the full wait, whatever an earlier one used up.
    waitedTicks_ = 0;
    if (keysHeld()) {
        wait_.start();
    } else {
        postChord();
    }
    return PasteInvocationResult::posted;
}

// The keymap has one bit per key code. A failed query counts as no key held.
bool X11Paste::keysHeld() {
    xcb_query_keymap_reply_t* keymap =
        xcb_query_keymap_reply(x11_.get(), xcb_query_keymap(x11_.get()), nullptr);
    bool held = false;
    if (keymap != nullptr) {
        for (const quint8 bits : keymap->keys) {
            held = held || bits != 0;
        }
    }
    std::free(keymap);
    return held;
}

void X11Paste::postChord() {
    xcb_connection_t* c = x11_.get();
    // Control goes down before V and up after it, so both V events happen with Control held.
    xcb_test_fake_input(c, XCB_KEY_PRESS, control_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_PRESS, v_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, v_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_KEY_RELEASE, control_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

}  // namespace pastiq
