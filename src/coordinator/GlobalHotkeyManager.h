// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "model/HotkeyBinding.h"

namespace pastiq {

class DefaultsStore;
class HotkeyService;

// The program's system-wide hot keys: one per shortcut id, each under a number never used before, so
// a press that arrives for a replaced hot key finds nothing. Main thread only.
class GlobalHotkeyManager {
public:
    explicit GlobalHotkeyManager(HotkeyService& service);
    ~GlobalHotkeyManager();
    GlobalHotkeyManager(const GlobalHotkeyManager&) = delete;
    GlobalHotkeyManager& operator=(const GlobalHotkeyManager&) = delete;

    // Replaces the hot key of id. A chord the system refuses leaves id without a hot key, silently.
    void registerHotkey(const QString& id, const HotkeyBinding& binding, std::function<void()> handler);
    void unregisterAll();
    // The number id's hot key has now, if it has one.
    std::optional<quint32> numberOf(const QString& id) const;

    // The stored binding of id (its display text made afresh), or fallback.
    static HotkeyBinding savedBinding(const DefaultsStore& defaults, const QString& id,
                                      const HotkeyBinding& fallback);
    static void saveBinding(DefaultsStore& defaults, const QString& id, const HotkeyBinding& binding);

private:
    struct Registration {
        quint32 number = 0;
        std::function<void()> handler;
        QString id;
    };
    void pressed(quint32 number);

    HotkeyService& service_;
    QHash<quint32, Registration> registrations_;
    QHash<QString, quint32> numbersByID_;
    quint32 nextID_ = 1;
};

}  // namespace pastiq
