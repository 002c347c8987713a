// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/SystemServices.h"
#include "platform/linux/X11Connection.h"

struct _XCBKeySymbols;
using xcb_key_symbols_t = _XCBKeySymbols;

namespace pastiq {

// Ctrl+V for the window with the keyboard focus, typed through the XTest extension. The chord waits
// until the user has let go of every key: the shortcut's modifiers would turn it into, say,
// Ctrl+Super+Shift+V, and while the shortcut's key is down its grab sends all keys to us.
class X11Paste final : public QObject {
public:
    X11Paste();
    ~X11Paste() override;

    // accessibilityNotTrusted without XTest (or without X); eventCreationFailed when the keyboard
    // has no V or Control; otherwise posted: the chord goes out once every key is up.
    PasteInvocationResult paste();

private:
    // Any key down: the shortcut's own key keeps the keyboard grabbed until it is released.
    bool keysHeld();
    void postChord();

    X11Connection x11_;
    xcb_key_symbols_t* symbols_ = nullptr;
    bool hasXTest_ = false;
    QTimer wait_;
    int waitedTicks_ = 0;
    quint8 control_ = 0;
    quint8 v_ = 0;
};

}  // namespace pastiq
