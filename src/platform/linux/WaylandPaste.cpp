// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WaylandPaste.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <QElapsedTimer>
#include <cstring>
#include <memory>

#include "model/Logging.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace pastiq {
namespace {

// Linux input event codes (linux/input-event-codes.h), which the protocol's keys are.
constexpr std::uint32_t kKeyLeftControl = 29;
constexpr std::uint32_t kKeyV = 47;
constexpr std::uint32_t kPressed = WL_KEYBOARD_KEY_STATE_PRESSED;
constexpr std::uint32_t kReleased = WL_KEYBOARD_KEY_STATE_RELEASED;

struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t /*version*/) {
    auto* found = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && found->seat == nullptr) {
        found->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        found->manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void globalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {global, globalRemove};

std::uint32_t milliseconds() {
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    return static_cast<std::uint32_t>(clock.elapsed());
}

struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct ContextDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};

}  // namespace

// Long enough for the focused client to bind the keyboard the seat just gained and be told it has
// the focus; keys sent before that reach nobody.
constexpr int kNewKeyboardMs = 150;

WaylandPaste::WaylandPaste() {
    firstChord_.setSingleShot(true);
    firstChord_.setInterval(kNewKeyboardMs);
    QObject::connect(&firstChord_, &QTimer::timeout, [this] {
        for (; waitingChords_ > 0; --waitingChords_) {
            typeChord();
        }
    });
}

WaylandPaste::~WaylandPaste() {
    disconnect();
}

bool WaylandPaste::connect() {
    if (display_ != nullptr && wl_display_get_error(display_) == 0) {
        return manager_ != nullptr && seat_ != nullptr;
    }
    disconnect();
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        return false;
    }
    Globals found;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, &found);
    if (wl_display_roundtrip(display_) < 0) {
        disconnect();
        return false;
    }
    seat_ = found.seat;
    manager_ = found.manager;
    return manager_ != nullptr && seat_ != nullptr;
}

void WaylandPaste::disconnect() {
    if (display_ == nullptr) {
        return;
    }
    if (keyboard_ != nullptr) {
        zwp_virtual_keyboard_v1_destroy(keyboard_);
    }
    if (manager_ != nullptr) {
        zwp_virtual_keyboard_manager_v1_destroy(manager_);
    }
    if (seat_ != nullptr) {
        wl_seat_destroy(seat_);
    }
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    wl_display_disconnect(display_);
    display_ = nullptr;
    registry_ = nullptr;
    seat_ = nullptr;
    manager_ = nullptr;
    keyboard_ = nullptr;
}

bool WaylandPaste::makeKeyboard(bool& made) {
    made = false;
    if (keyboard_ != nullptr) {
        return true;
    }
    // The compositor gives focused clients the keymap of the keyboard that typed: ours is a plain US
    // one, where the key codes below are Control and V whatever the person's own layout is.
    const std::unique_ptr<xkb_context, ContextDeleter> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context) {
        return false;
    }
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    const std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return false;
    }
    const xkb_mod_index_t control = xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_CTRL);
    const std::unique_ptr<char, decltype(&std::free)> text(
        xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
    if (control == XKB_MOD_INVALID || !text) {
        return false;
    }
    const std::size_t size = std::strlen(text.get()) + 1;
    const int fd = ::memfd_create("pastiq-keymap", MFD_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.get(), size) == static_cast<ssize_t>(size);
    if (written) {
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
        zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(size));
        controlMask_ = 1u << control;
        made = true;
    }
    ::close(fd);  // the request took its own copy of the descriptor
    // A compositor that refuses us the keyboard ends the connection: known before a paste is promised.
    if (written && wl_display_roundtrip(display_) < 0) {
        qCWarning(log::platform, "pastiq: the compositor refused a virtual keyboard");
        disconnect();
        return false;
    }
    return written;
}

bool WaylandPaste::isAvailable() {
    return connect();
}

PasteInvocationResult WaylandPaste::paste() {
    bool made = false;
    if (!connect() || !makeKeyboard(made)) {
        return PasteInvocationResult::eventCreationFailed;
    }
    if (made || firstChord_.isActive()) {
        // The chords wait for clients to bind the keyboard the seat just gained; each press is typed.
        ++waitingChords_;
        if (!firstChord_.isActive()) {
            firstChord_.start();
        }
    } else {
        typeChord();
    }
    return PasteInvocationResult::posted;
}

void WaylandPaste::typeChord() {
    if (keyboard_ == nullptr) {
        return;
    }
    const std::uint32_t t = milliseconds();
    zwp_virtual_keyboard_v1_key(keyboard_, t, kKeyLeftControl, kPressed);
    zwp_virtual_keyboard_v1_modifiers(keyboard_, controlMask_, 0, 0, 0);
    zwp_virtual_keyboard_v1_key(keyboard_, t, kKeyV, kPressed);
    zwp_virtual_keyboard_v1_key(keyboard_, t + 1, kKeyV, kReleased);
    zwp_virtual_keyboard_v1_key(keyboard_, t + 1, kKeyLeftControl, kReleased);
    zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
    // A compositor that refused us (or went away) says so by ending the connection.
    if (wl_display_roundtrip(display_) < 0) {
        qCWarning(log::platform, "pastiq: the compositor did not take the paste's keys");
        disconnect();
    }
}

}  // namespace pastiq
