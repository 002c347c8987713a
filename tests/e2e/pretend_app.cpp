// SPDX-License-Identifier: GPL-3.0-or-later
// An application of a given window class that copies: it maps a window, waits until the window
// manager makes it the active one, then owns the clipboard with each TYPE holding the bytes of its
// FILE exactly (as a browser offers text/x-moz-url, say) and answers for SECONDS.
// usage: pretend_app CLASS SECONDS [TYPE FILE]...
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "XClipboardOwner.h"

using pastiq::testing::internAtom;

namespace {

xcb_window_t activeWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t property) {
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t window = XCB_WINDOW_NONE;
    if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
        std::memcpy(&window, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: pretend_app CLASS SECONDS [TYPE FILE]...\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> contents;
    for (int i = 3; i + 1 < argc; i += 2) {
        std::FILE* file = std::fopen(argv[i + 1], "rb");
        if (file == nullptr) {
            std::fprintf(stderr, "cannot read %s\n", argv[i + 1]);
            return 2;
        }
        std::string bytes;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, n);
        }
        std::fclose(file);
        contents.emplace_back(argv[i], std::move(bytes));
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 20, 20, 240, 120, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // Instance and class name, each ending in NUL.
    const std::string wmClass = std::string(argv[1]) + '\0' + argv[1] + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(wmClass.size()), wmClass.data());
    xcb_map_window(c, window);
    xcb_flush(c);

    // Ask the window manager to activate the window, as a pager would, until it is the active one.
    const xcb_atom_t activeAtom = internAtom(c, "_NET_ACTIVE_WINDOW");
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] { return std::chrono::steady_clock::now() - start; };
    while (activeWindow(c, screen->root, activeAtom) != window) {
        if (elapsed() > std::chrono::seconds(5)) {
            std::fprintf(stderr, "the window never became active (is a window manager running?)\n");
            return 1;
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = activeAtom;
        message.data.data32[0] = 2;  // from a pager: honoured whatever the focus rules
        xcb_send_event(c, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        poll(nullptr, 0, 50);
    }

    pastiq::testing::XClipboardOwner owner(c, window);
    owner.copy(contents);
    std::printf("copied\n");
    std::fflush(stdout);
    const auto lifetime = std::chrono::seconds(std::atoi(argv[2]));
    while (elapsed() < lifetime) {
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&fd, 1, 100);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            owner.handle(event);
            std::free(event);
        }
        if (xcb_connection_has_error(c)) {
            return 1;
        }
    }
    return 0;
}
