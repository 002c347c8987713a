// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the startup-notification messages sent on the display (the launcher protocol's client
// messages to the root window, put together), one per line, after a first line "ready".
// usage: startup_monitor COUNT SECONDS   (ends after COUNT messages or SECONDS)
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// Connects to the X server, listens on the root window and rebuilds startup-notification messages
// from client messages that carry at most 20 bytes apiece. Chunks are collected by sending window,
// so senders that interleave do not mix. A chunk with a NUL ends its message, which is then
// printed, flushed and counted. The exit code is 0 once COUNT is reached, 1 after a timeout or
// without a display, and 2 for wrong usage.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: startup_monitor COUNT SECONDS\n", stderr);
        return 2;
    }
    int count = std::atoi(argv[1]);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[2]));
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    // Launchers send these client messages to the root window with the property-change mask, so
    // selecting that mask is what gets them delivered here.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    // The atom lookups above waited for replies, and the server handles requests in order, so the
    // event mask is already in force when a reader sees this line.
    std::printf("ready\n");
    std::fflush(stdout);

    std::map<xcb_window_t, std::string> pending;  // by sending window
    while (count > 0 && std::chrono::steady_clock::now() < end) {
        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (event == nullptr) {
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            // Waits at most 50 ms, so the deadline is looked at again even when nothing arrives.
            poll(&fd, 1, 50);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // A continuation from a window that sent no beginning is dropped.
            if (message->type == begin || (message->type == more && pending.count(message->window) != 0)) {
                std::string& text = pending[message->window];
                if (message->type == begin) {
                    text.clear();
                }
                const char* data = reinterpret_cast<const char*>(message->data.data8);
                // A full chunk has no NUL, hence the bound: 45 bytes of text come as 20, 20 and 5,
                // and exactly 20 need a second chunk that starts with the NUL.
                const size_t length = strnlen(data, 20);
                text.append(data, length);
                if (length < 20) {  // the closing NUL
                    std::printf("%s\n", text.c_str());
                    std::fflush(stdout);
                    pending.erase(message->window);
                    --count;
                }
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return count == 0 ? 0 : 1;
}
