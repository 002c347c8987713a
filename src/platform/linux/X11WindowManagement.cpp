// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11WindowManagement.h"

#include <xcb/xcb.h>

#include <QList>
#include <cstdlib>

namespace pastiq {
namespace {

// Sends EWMH requests to the window manager as client messages on the root window, and reads back
// what the manager, a compositor or the server says, all over the one connection x11_. Requests
// are queued by sendToRoot and go out when the calling method flushes. serverTime blocks until its
// own event arrives, on a helper window made at its first call and destroyed with the object.
constexpr quint32 kRemove = 0;
constexpr quint32 kAdd = 1;
// EWMH's source indication: the request comes from an ordinary application, not from a pager.
constexpr quint32 kSourceApplication = 1;

// A 32-bit client message has room for five values, so data must not be longer; values left out
// stay 0.
void sendToRoot(const X11Connection& x11, quint32 window, quint32 type, std::initializer_list<quint32> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    int i = 0;
    for (const quint32 value : data) {
        event.data.data32[i++] = value;
    }
    // The event goes to the root, where the manager listens with these masks; event.window names
    // the window that is meant.
    xcb_send_event(x11.get(), 0, x11.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

}  // namespace

X11WindowManagement::X11WindowManagement() = default;

X11WindowManagement::~X11WindowManagement() {
    // x11_ is still open here, since members are destroyed after this body. timeWindow_ is 0 if
    // serverTime never made the window.
    if (x11_ && timeWindow_ != 0) {
        xcb_destroy_window(x11_.get(), timeWindow_);
        xcb_flush(x11_.get());
    }
}

void X11WindowManagement::setSkipTaskbar(quint32 window, bool skip) {
    if (!x11_ || window == 0) {
        return;
    }
    const quint32 state = x11_.atom("_NET_WM_STATE");
    const quint32 skipTaskbar = x11_.atom("_NET_WM_STATE_SKIP_TASKBAR");
    const quint32 skipPager = x11_.atom("_NET_WM_STATE_SKIP_PAGER");
    // What the window says before it is managed; the manager reads it when the window is mapped.
    QList<quint32> atoms;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x11_.get(), xcb_get_property(x11_.get(), 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (reply != nullptr) {
        const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i) {
            // Both skip atoms are left out whatever skip is, so adding them below cannot list them
            // twice, and the window's other states survive the replace.
            if (values[i] != skipTaskbar && values[i] != skipPager) {
                atoms.append(values[i]);
            }
        }
        std::free(reply);
    }
    if (skip) {
        atoms.append({skipTaskbar, skipPager});
    }
    xcb_change_property(x11_.get(), XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<quint32>(atoms.size()), atoms.constData());
    // A managed window changes state only through the manager.
    sendToRoot(x11_, window, state, {skip ? kAdd : kRemove, skipTaskbar, skipPager, kSourceApplication, 0});
    xcb_flush(x11_.get());
}

void X11WindowManagement::activate(quint32 window, quint32 time) {
    if (!x11_ || window == 0) {
        return;
    }
    sendToRoot(x11_, window, x11_.atom("_NET_ACTIVE_WINDOW"), {kSourceApplication, time, 0, 0, 0});
    xcb_flush(x11_.get());
}

quint32 X11WindowManagement::serverTime() {
    if (!x11_) {
        return 0;
    }
    const quint32 atom = x11_.atom("_PASTIQ_TIMESTAMP");
    // The window is made once, is never mapped, and asks for property changes only.
    if (timeWindow_ == 0) {
        timeWindow_ = xcb_generate_id(x11_.get());
        const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(x11_.get(), XCB_COPY_FROM_PARENT, timeWindow_, x11_.root(), -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }
    // Appending nothing changes nothing but still tells us, with the server's time.
    xcb_change_property(x11_.get(), XCB_PROP_MODE_APPEND, timeWindow_, atom, XCB_ATOM_STRING, 8, 0, nullptr);
    // The change has to reach the server before the wait, or there is no event to wait for.
    xcb_flush(x11_.get());
    quint32 time = 0;
    // Other events on this connection are dropped while waiting. A broken connection gives null,
    // which ends the loop with time 0.
    while (xcb_generic_event_t* event = xcb_wait_for_event(x11_.get())) {
        // The top bit only marks an event sent by another client, so it is masked off.
        const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                           reinterpret_cast<xcb_property_notify_event_t*>(event)->window == timeWindow_;
        if (found) {
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        }
        std::free(event);
        if (found) {
            break;
        }
    }
    return time;
}

quint32 X11WindowManagement::activeWindow() {
    return x11_.windowProperty(x11_.root(), x11_.atom("_NET_ACTIVE_WINDOW"));
}

bool X11WindowManagement::compositorRunning() {
    if (!x11_) {
        return false;
    }
    // The selection is named per screen: _NET_WM_CM_S0 for screen 0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(x11_.screenNumber());
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        x11_.get(), xcb_get_selection_owner(x11_.get(), x11_.atom(name.constData())), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

}  // namespace pastiq
