// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "platform/HotkeyService.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11TypedKeys.h"

struct _XCBKeySymbols;
using xcb_key_symbols_t = _XCBKeySymbols;

namespace pastiq {

// Hot keys as key grabs on the X root window, on a connection of our own whose events are read from
// the event loop. Each chord is grabbed with and without CapsLock and NumLock, which X counts as
// modifiers. Nothing works without X (native Wayland): every grab is refused.
class X11HotkeyService final : public QObject, public HotkeyService {
public:
    X11HotkeyService();
    ~X11HotkeyService() override;

    bool registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) override;
    void unregisterHotkey(quint32 number) override;
    void setPressedHandler(std::function<void(quint32 number)> handler) override {
        handler_ = std::move(handler);
    }
    // An active grab of the keyboard on our own connection: while the hot key's press is still
    // held, the passive grab that told it is ours, so the grab takes over from it with no gap.
    bool holdKeyboard(quint32 time) override;
    QList<TypedKey> releaseKeyboard() override;

private:
    struct Grab {
        quint8 keycode = 0;
        quint16 modifiers = 0;
    };
    void readEvents();
    void ungrab(const Grab& grab);
    void dropUnheldPresses();

    X11Connection x11_;
    xcb_key_symbols_t* symbols_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    QHash<quint32, Grab> grabs_;
    std::function<void(quint32)> handler_;
    bool held_ = false;
    int handlersDue_ = 0;
    QList<std::pair<xcb_keycode_t, quint16>> heldPresses_;  // key code, state
};

}  // namespace pastiq
