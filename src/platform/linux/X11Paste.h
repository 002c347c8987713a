#pragma once

#include <QObject>
#include <QTimer>

#include "platform/SystemServices.h"
#include "platform/linux/X11Connection.h"

struct _XCBKeySymbols;
using xcb_key_symbols_t = _XCBKeySymbols;

namespace pastiq {

// Ctrl+V for the window with the keyboard focus, typed through the XTest extension. The chord waits
// until the user lets go of their own modifier keys (they are still down when a paste shortcut
// fires), or it would arrive as, say, Ctrl+Super+Shift+V.
class X11Paste final : public QObject {
public:
    X11Paste();
    ~X11Paste() override;

    // accessibilityNotTrusted without XTest (or without X); eventCreationFailed when the keyboard
    // has no V or Control; otherwise posted: the chord goes out as soon as the modifiers are up.
    PasteInvocationResult paste();

private:
    bool modifiersHeld();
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
