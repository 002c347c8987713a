// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace pastiq {

// A key press as the window with the keyboard would have had it.
struct TypedKey {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool operator==(const TypedKey&) const = default;
};

// How a desktop hands out system-wide keys: to the programs that ask (X11 grabs, the desktop portal),
// or only through its own settings, where the person binds a key to a command (a Wayland desktop
// without the portal: grabs there fire only while an X11 window has the focus).
enum class HotkeyAvailability { programs, desktopSettings };

// System-wide hot keys: a key and modifiers (as HotkeyBinding stores them) under a number of ours.
class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    virtual HotkeyAvailability availability() const { return HotkeyAvailability::programs; }
    // Where this desktop's own settings bind a key to a command ("Settings → Keyboard → Custom
    // Shortcuts"), for availability() == desktopSettings.
    virtual QString desktopBindingPlace() const { return {}; }
    // false when the system refuses (for example, another program holds the chord).
    virtual bool registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) = 0;
    // The same with the shortcut's lasting name: a desktop that remembers the key a person chose for
    // a shortcut remembers it by that name.
    virtual bool registerNamedHotkey(quint32 number, const QString& /*name*/, quint32 keyCode,
                                     quint32 modifiers) {
        return registerHotkey(number, keyCode, modifiers);
    }
    virtual void unregisterHotkey(quint32 number) = 0;
    // Told, on the main thread, the number of each hot key pressed.
    virtual void setPressedHandler(std::function<void(quint32 number)> handler) = 0;

    // Keys typed from the hot key press at time on come to us, not to the window in front, until
    // releaseKeyboard: what a person types while the window the hot key opens is still coming up is
    // kept for it. false when the keyboard cannot be held (another program holds it).
    virtual bool holdKeyboard(quint32 time) = 0;
    // Ends a hold; the presses typed during it, in order (nothing without a hold). Presses of the
    // registered chords are not among them: they were told as hot keys.
    virtual QList<TypedKey> releaseKeyboard() = 0;
};

}  // namespace pastiq
