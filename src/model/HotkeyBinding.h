// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace pastiq {

// One keyboard shortcut. Key codes are the layout-independent key positions shortcuts were first
// stored with (9 is the V key); modifiers are the stored bit mask below.
struct HotkeyBinding {
    quint32 keyCode = 0;
    quint32 modifiers = 0;
    QString displayString;

    static constexpr quint32 command = 256;  // Super on Linux
    static constexpr quint32 shift = 512;
    static constexpr quint32 option = 2048;  // Alt
    static constexpr quint32 control = 4096;

    bool operator==(const HotkeyBinding&) const = default;

    static QString keyName(quint32 keyCode);
    // The keys as this desktop names them, modifiers first: "Alt", "Space".
    QStringList keyCaps() const;
    static QString makeDisplayString(quint32 keyCode, quint32 carbonModifiers);
    // Flags of a key event, as booleans, to the stored mask; other flags are ignored.
    struct ModifierFlags {
        bool command = false;
        bool shift = false;
        bool option = false;
        bool control = false;
    };
    static quint32 carbonModifiers(ModifierFlags flags);
    // "spotlight", "open", "copySync", "pasteLast".
    static QMap<QString, HotkeyBinding> defaultBindings();
    // The command that does what the shortcut does ("pastiq paste-last"), for desktops whose own
    // settings bind keys to commands.
    static QString commandFor(const QString& shortcutID);
};

// {"keyCode":…,"modifiers":…,"displayString":…}; all three required.
QByteArray encodeHotkeyBinding(const HotkeyBinding& binding);
std::optional<HotkeyBinding> decodeHotkeyBinding(const QByteArray& json);

}  // namespace pastiq
