// SPDX-License-Identifier: GPL-3.0-or-later
// Times copy-to-remote-clipboard for text between two X displays without starting a process per
// copy: it owns display A's clipboard as any application would (answering pastiq's requests there),
// and asks display B's clipboard owner for its text every millisecond until the copy is there.
// usage: clipboard_probe DISPLAY_A DISPLAY_B COUNT     prints one latency in ms per line
//
// For contents too large to serve here, the copy is made elsewhere and only the arrival is watched:
// usage: clipboard_probe --watch DISPLAY COUNT
// prints the wall-clock time (ms since the epoch) of each of the next COUNT writes to DISPLAY's
// clipboard, told by the owner's TIMESTAMP (asked every millisecond).
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "XClipboardOwner.h"

using pastiq::testing::internAtom;

namespace {

struct Display {
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
};

Display open(const char* name) {
    Display d;
    d.c = xcb_connect(name, nullptr);
    if (xcb_connection_has_error(d.c)) {
        std::fprintf(stderr, "cannot open display %s\n", name);
        std::exit(1);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(d.c)).data;
    d.window = xcb_generate_id(d.c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(d.c, XCB_COPY_FROM_PARENT, d.window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_flush(d.c);
    return d;
}

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Asks the owner of DISPLAY's clipboard for one target and waits for the answer: its bytes, or
// nothing when there is no owner, it refuses, or it does not answer within a second. `meanwhile` runs
// about every millisecond while waiting.
std::optional<std::string> ask(const Display& d, xcb_atom_t clipboard, xcb_atom_t target, xcb_atom_t property,
                               const std::function<void()>& meanwhile = {}) {
    xcb_convert_selection(d.c, d.window, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(d.c);
    const double start = nowMs();
    while (nowMs() - start < 1000) {
        pollfd fd{xcb_get_file_descriptor(d.c), POLLIN, 0};
        ::poll(&fd, 1, 1);
        if (meanwhile) {
            meanwhile();
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(d.c)) {
            const bool answered = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const bool refused =
                answered && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
            std::free(event);
            if (refused) {
                return std::nullopt;
            }
            if (answered) {
                auto* reply = xcb_get_property_reply(
                    d.c, xcb_get_property(d.c, 1, d.window, property, XCB_ATOM_ANY, 0, 1 << 20), nullptr);
                std::optional<std::string> bytes;
                if (reply != nullptr) {
                    bytes.emplace(static_cast<const char*>(xcb_get_property_value(reply)),
                                  size_t(xcb_get_property_value_length(reply)));
                }
                std::free(reply);
                return bytes;
            }
        }
    }
    return std::nullopt;
}

int watch(const char* name, int count) {
    const Display d = open(name);
    const xcb_atom_t clipboard = internAtom(d.c, "CLIPBOARD"), timestamp = internAtom(d.c, "TIMESTAMP"),
                     property = internAtom(d.c, "PASTIQ_PROBE");
    std::optional<std::string> last = ask(d, clipboard, timestamp, property);
    for (int seen = 0; seen < count;) {
        const auto stamp = ask(d, clipboard, timestamp, property);
        if (stamp && stamp != last) {
            const auto wall = std::chrono::system_clock::now().time_since_epoch();
            std::printf("%.3f\n", std::chrono::duration<double, std::milli>(wall).count());
            std::fflush(stdout);
            ++seen;
        }
        last = stamp ? stamp : last;
        usleep(1000);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--watch") == 0) {
        return watch(argv[2], std::atoi(argv[3]));
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: clipboard_probe DISPLAY_A DISPLAY_B COUNT\n");
        return 2;
    }
    Display a = open(argv[1]);
    Display b = open(argv[2]);
    pastiq::testing::XClipboardOwner owner(a.c, a.window);
    const xcb_atom_t clipboardB = internAtom(b.c, "CLIPBOARD"), utf8B = internAtom(b.c, "UTF8_STRING"),
                     propertyB = internAtom(b.c, "PASTIQ_PROBE");
    const int count = std::atoi(argv[3]);

    for (int i = 0; i < count; ++i) {
        const std::string text = "probe " + std::to_string(i) + " " + std::to_string(getpid());
        owner.copy({{"UTF8_STRING", text}});
        const double start = nowMs();
        // Display A: answer whoever reads our copy (pastiq, there), also while we wait for B.
        const auto serveA = [&] {
            while (xcb_generic_event_t* event = xcb_poll_for_event(a.c)) {
                owner.handle(event);
                std::free(event);
            }
        };
        while (ask(b, clipboardB, utf8B, propertyB, serveA) != text) {
            if (nowMs() - start > 10000) {
                std::fprintf(stderr, "copy %d did not arrive within 10 s\n", i);
                return 1;
            }
            pollfd fd{xcb_get_file_descriptor(a.c), POLLIN, 0};
            ::poll(&fd, 1, 1);  // at most one question a millisecond
            serveA();
        }
        std::printf("%.3f\n", nowMs() - start);
        std::fflush(stdout);
        usleep(20000);
    }
    return 0;
}
