#pragma once

#include <QtGlobal>
#include <functional>

namespace pastiq {

// System-wide hot keys: a key and modifiers (as HotkeyBinding stores them) under a number of ours.
class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    // false when the system refuses (for example, another program holds the chord).
    virtual bool registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) = 0;
    virtual void unregisterHotkey(quint32 number) = 0;
    // Told, on the main thread, the number of each hot key pressed.
    virtual void setPressedHandler(std::function<void(quint32 number)> handler) = 0;
};

}  // namespace pastiq
