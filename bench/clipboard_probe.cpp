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

// The owner's time of taking the clipboard, or nothing when there is no owner or no answer in 1 s.
std::optional<uint32_t> ownerTimestamp(const Display& d, xcb_atom_t clipboard, xcb_atom_t timestamp,
                                       xcb_atom_t property) {
    xcb_convert_selection(d.c, d.window, clipboard, timestamp, property, XCB_CURRENT_TIME);
    xcb_flush(d.c);
    const double start = nowMs();
    while (nowMs() - start < 1000) {
        pollfd fd{xcb_get_file_descriptor(d.c), POLLIN, 0};
        ::poll(&fd, 1, 10);
        while (xcb_generic_event_t* event = xcb_poll_for_event(d.c)) {
            const bool answer = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            const bool refused =
                answer && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
            std::free(event);
            if (refused) {
                return std::nullopt;
            }
            if (answer) {
                auto* reply = xcb_get_property_reply(
                    d.c, xcb_get_property(d.c, 1, d.window, property, XCB_ATOM_ANY, 0, 1), nullptr);
                std::optional<uint32_t> stamp;
                if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
                    stamp = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
                }
                std::free(reply);
                return stamp;
            }
        }
    }
    return std::nullopt;
}

int watch(const char* name, int count) {
    const Display d = open(name);
    const xcb_atom_t clipboard = internAtom(d.c, "CLIPBOARD"), timestamp = internAtom(d.c, "TIMESTAMP"),
                     property = internAtom(d.c, "PASTIQ_PROBE");
    std::optional<uint32_t> last = ownerTimestamp(d, clipboard, timestamp, property);
    for (int seen = 0; seen < count;) {
        const auto stamp = ownerTimestamp(d, clipboard, timestamp, property);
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
        bool asked = false;
        double lastAsk = 0;
        bool arrived = false;
        while (!arrived) {
            if (nowMs() - start > 10000) {
                std::fprintf(stderr, "copy %d did not arrive within 10 s\n", i);
                return 1;
            }
            // One question at a time, at most one a millisecond (or again after 50 ms without an answer).
            if ((!asked && nowMs() - lastAsk >= 1) || nowMs() - lastAsk > 50) {
                xcb_convert_selection(b.c, b.window, clipboardB, utf8B, propertyB, XCB_CURRENT_TIME);
                xcb_flush(b.c);
                asked = true;
                lastAsk = nowMs();
            }
            pollfd fds[2] = {{xcb_get_file_descriptor(a.c), POLLIN, 0},
                             {xcb_get_file_descriptor(b.c), POLLIN, 0}};
            ::poll(fds, 2, 1);
            // Display A: answer whoever reads our copy (pastiq, there).
            while (xcb_generic_event_t* event = xcb_poll_for_event(a.c)) {
                owner.handle(event);
                std::free(event);
            }
            // Display B: the answer to our last question.
            while (xcb_generic_event_t* event = xcb_poll_for_event(b.c)) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                    auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
                    if (notify->property != XCB_ATOM_NONE) {
                        auto* reply = xcb_get_property_reply(
                            b.c, xcb_get_property(b.c, 1, b.window, propertyB, XCB_ATOM_ANY, 0, 1 << 20),
                            nullptr);
                        if (reply) {
                            const std::string got(static_cast<const char*>(xcb_get_property_value(reply)),
                                                  size_t(xcb_get_property_value_length(reply)));
                            arrived = got == text;
                            std::free(reply);
                        }
                    }
                    asked = false;
                }
                std::free(event);
            }
        }
        std::printf("%.3f\n", nowMs() - start);
        std::fflush(stdout);
        usleep(20000);
    }
    return 0;
}
