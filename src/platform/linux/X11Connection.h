// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>

struct xcb_connection_t;

namespace pastiq {

// A connection of our own to the X display named by DISPLAY; none without one.
class X11Connection {
public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    explicit operator bool() const { return connection_ != nullptr; }
    std::uint32_t root() const { return root_; }
    std::uint32_t rootVisual() const { return rootVisual_; }
    int screenNumber() const { return screenNumber_; }
    std::uint32_t atom(const char* name) const;
    // The window a WINDOW property of window names (_NET_ACTIVE_WINDOW on the root, say); 0 when
    // it names none or there is no connection.
    std::uint32_t windowProperty(std::uint32_t window, std::uint32_t property) const;
    // The value of a property (of any type) on the window owning a selection: how desktop services
    // (XSETTINGS, the system tray) publish what they hold. Empty when nobody owns the selection.
    QByteArray selectionOwnerProperty(const char* selection, const char* property) const;
    // The socket the server's events arrive on, for a notifier; -1 without a connection.
    int descriptor() const;

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t rootVisual_ = 0;
    int screenNumber_ = 0;
};

}  // namespace pastiq
