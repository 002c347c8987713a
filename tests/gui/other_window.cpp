// SPDX-License-Identifier: GPL-3.0-or-later
// Another application's window for the window application's tests: it maps a window titled
// "Other application" and prints its id. Each line "typed" on stdin makes it look as if the user
// typed into it a second ago (its _NET_WM_USER_TIME, which a focus-guarding window manager reads);
// it answers "ok" once the property is set.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/linux/X11Connection.h"
#include "platform/linux/X11WindowManagement.h"

using namespace pastiq;

int main() {
    X11Connection x11;
    X11WindowManagement clock;
    if (!x11) {
        std::fputs("no X display\n", stderr);
        return 1;
    }
    const std::uint32_t window = xcb_generate_id(x11.get());
    xcb_create_window(x11.get(), XCB_COPY_FROM_PARENT, window, x11.root(), 40, 40, 400, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, x11.rootVisual(), 0, nullptr);
    const char title[] = "Other application";
    xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);
    const std::uint32_t userTime = x11.atom("_NET_WM_USER_TIME");
    const std::uint32_t now = clock.serverTime();
    xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, window, userTime, XCB_ATOM_CARDINAL, 32, 1, &now);
    xcb_map_window(x11.get(), window);
    xcb_flush(x11.get());
    std::printf("%u\n", window);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::uint32_t typedAt = clock.serverTime() - 1000;
        xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, window, userTime, XCB_ATOM_CARDINAL, 32, 1,
                            &typedAt);
        xcb_get_input_focus_reply_t* sync =
            xcb_get_input_focus_reply(x11.get(), xcb_get_input_focus(x11.get()), nullptr);
        std::free(sync);
        std::puts("ok");
        std::fflush(stdout);
    }
    return 0;
}
