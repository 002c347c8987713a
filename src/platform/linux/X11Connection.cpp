// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11Connection.h"

#include <xcb/xcb.h>

#include <QtGlobal>
#include <cstdlib>
#include <cstring>

namespace pastiq {

// Opens a separate connection to the X display, keeps the root window and visual of the default
// screen, and answers questions about atoms, properties and selection owners. Those lookups each
// block for the server's reply, and give 0 or an empty value when there is no connection or the
// request fails. Connecting happens once, at construction, and is not tried again.
X11Connection::X11Connection() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return;
    }
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        // xcb_connect returns an object even when it fails, and that object still has to be
        // released. The null pointer set afterwards is what the other methods test for.
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Screen records vary in length, so they can only be stepped through in order. For display
    // ":0.1" the number is 1 and the loop moves on once.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    screenNumber_ = screenNumber;
    if (screens.data != nullptr) {
        root_ = screens.data->root;
        rootVisual_ = screens.data->root_visual;
    }
}

X11Connection::~X11Connection() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

std::uint32_t X11Connection::windowProperty(std::uint32_t window, std::uint32_t property) const {
    if (connection_ == nullptr) {
        return 0;
    }
    // The final 1 counts four-byte units, enough for one window id. A property of another type
    // returns no value, so the length check leaves the result at 0.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::uint32_t named = 0;
    if (reply != nullptr && xcb_get_property_value_length(reply) >= 4) {
        named = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return named;
}

QByteArray X11Connection::selectionOwnerProperty(const char* selection, const char* property) const {
    if (connection_ == nullptr) {
        return {};
    }
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, atom(selection)), nullptr);
    const xcb_window_t window = owner != nullptr ? owner->owner : XCB_NONE;
    std::free(owner);
    if (window == XCB_NONE) {
        return {};
    }
    // The limit counts four-byte units: 65536 of them allow 256 KiB, and a longer value is cut
    // there. If the owner disappears after the previous request, the reply is null and the value
    // stays empty.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
        nullptr);
    QByteArray value;
    if (reply != nullptr) {
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
}

int X11Connection::descriptor() const {
    return connection_ != nullptr ? xcb_get_file_descriptor(connection_) : -1;
}

std::uint32_t X11Connection::atom(const char* name) const {
    if (connection_ == nullptr) {
        return 0;
    }
    // The 0 asks the server to create the atom if the name is new, so a name nobody has used yet
    // still gets a valid number.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const std::uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

}  // namespace pastiq
