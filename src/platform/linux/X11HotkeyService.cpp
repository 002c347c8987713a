// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11HotkeyService.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QTimer>
#include <cstdlib>
#include <utility>

#include "platform/linux/X11Keys.h"
#include "platform/linux/X11UserTime.h"

namespace pastiq {
namespace {
// NumLock is Mod2 on every common layout.
constexpr quint16 kNumLock = XCB_MOD_MASK_2;
constexpr quint16 kIgnored[] = {0, XCB_MOD_MASK_LOCK, kNumLock, XCB_MOD_MASK_LOCK | kNumLock};
constexpr quint16 kMeaningful = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
}  // namespace

X11HotkeyService::X11HotkeyService() {
    if (!x11_) {
        return;
    }
    symbols_ = xcb_key_symbols_alloc(x11_.get());
    X11TypedKeys::useXkb(x11_.get());
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(x11_.get()), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11HotkeyService::readEvents);
}

X11HotkeyService::~X11HotkeyService() {
    for (const Grab& grab : std::as_const(grabs_)) {
        ungrab(grab);
    }
    if (x11_) {
        xcb_flush(x11_.get());
    }
    if (symbols_ != nullptr) {
        xcb_key_symbols_free(symbols_);
    }
}

bool X11HotkeyService::registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) {
    const auto keysym = keysymForKeyCode(keyCode);
    if (!x11_ || symbols_ == nullptr || !keysym) {
        return false;
    }
    xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(symbols_, *keysym);
    const quint8 keycode = keycodes != nullptr ? keycodes[0] : 0;
    std::free(keycodes);
    if (keycode == 0) {
        return false;
    }
    const Grab grab{keycode, x11ModifierMask(modifiers)};
    bool refused = false;
    for (const quint16 ignored : kIgnored) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(x11_.get(), 1, x11_.root(), grab.modifiers | ignored, keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(x11_.get(), cookie)) {
            std::free(error);  // BadAccess: another client holds the chord
            refused = true;
        }
    }
    if (refused) {
        ungrab(grab);
        xcb_flush(x11_.get());
        return false;
    }
    grabs_.insert(number, grab);
    return true;
}

void X11HotkeyService::unregisterHotkey(quint32 number) {
    const auto it = grabs_.constFind(number);
    if (it == grabs_.cend()) {
        return;
    }
    const Grab grab = *it;
    grabs_.erase(it);
    // Another number may hold the same chord (a re-registration); its grab stays.
    for (const Grab& other : std::as_const(grabs_)) {
        if (other.keycode == grab.keycode && other.modifiers == grab.modifiers) {
            return;
        }
    }
    ungrab(grab);
    xcb_flush(x11_.get());
}

void X11HotkeyService::ungrab(const Grab& grab) {
    for (const quint16 ignored : kIgnored) {
        xcb_ungrab_key(x11_.get(), grab.keycode, x11_.root(), grab.modifiers | ignored);
    }
}

bool X11HotkeyService::holdKeyboard(quint32 time) {
    if (!x11_) {
        return false;
    }
    if (held_) {
        return true;
    }
    const auto cookie = xcb_grab_keyboard(x11_.get(), 0, x11_.root(), time != 0 ? time : XCB_CURRENT_TIME,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(x11_.get(), cookie, nullptr);
    held_ = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return held_;
}

QList<TypedKey> X11HotkeyService::releaseKeyboard() {
    if (!held_) {
        return {};
    }
    xcb_ungrab_keyboard(x11_.get(), XCB_CURRENT_TIME);
    // A round trip: every key the server gave us before it let go is here to be read.
    std::free(xcb_get_input_focus_reply(x11_.get(), xcb_get_input_focus(x11_.get()), nullptr));
    readEvents();
    held_ = false;
    const auto presses = std::exchange(heldPresses_, {});
    if (presses.isEmpty()) {
        return {};
    }
    // Read now: the layout may have changed since the last hold.
    const X11TypedKeys layout(x11_.get());
    QList<TypedKey> typed;
    for (const auto& [keycode, state] : presses) {
        if (auto key = layout.typedKey(keycode, state)) {
            typed.append(std::move(*key));
        }
    }
    return typed;
}

void X11HotkeyService::readEvents() {
    QList<std::pair<quint32, quint32>> pressed;  // number, server time of the press
    while (xcb_generic_event_t* event = xcb_poll_for_event(x11_.get())) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            const quint16 state = key->state & kMeaningful;
            bool hotkey = false;
            for (auto it = grabs_.cbegin(); it != grabs_.cend(); ++it) {
                if (it->keycode == key->detail && it->modifiers == state) {
                    pressed.append({it.key(), key->time});
                    hotkey = true;
                    break;
                }
            }
            // Other keys reach us only while a grab of ours is active: during a hold, or while the hot
            // key is still down (a fast typist's next key). Kept until the handlers have had the
            // chance to hold the keyboard.
            if (!hotkey) {
                heldPresses_.append({key->detail, key->state});
            }
        }
        std::free(event);
    }
    // Handlers run from the event loop: they may change the grabs.
    for (const auto& [number, time] : pressed) {
        ++handlersDue_;
        QTimer::singleShot(0, this, [this, number = number, time = time] {
            --handlersDue_;
            if (handler_) {
                const X11UserTime::Scope pressedAt(time);
                handler_(number);
            }
            dropUnheldPresses();
        });
    }
    dropUnheldPresses();
}

void X11HotkeyService::dropUnheldPresses() {
    if (!held_ && handlersDue_ == 0) {
        heldPresses_.clear();
    }
}

}  // namespace pastiq
