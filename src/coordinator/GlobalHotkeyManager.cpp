// SPDX-License-Identifier: GPL-3.0-or-later
#include "coordinator/GlobalHotkeyManager.h"

#include "platform/DefaultsStore.h"
#include "platform/HotkeyService.h"

namespace pastiq {
namespace {
// Saving and reading both build the key here, so they cannot drift apart; changing the prefix
// would orphan the shortcuts people have saved.
QString keyFor(const QString& id) {
    return QStringLiteral("pq.hotkey.") + id;
}
}  // namespace

GlobalHotkeyManager::GlobalHotkeyManager(HotkeyService& service) : service_(service) {
    // The service's callback holds a bare this, which is why the destructor takes it back.
    service_.setPressedHandler([this](quint32 number) { pressed(number); });
}

GlobalHotkeyManager::~GlobalHotkeyManager() {
    unregisterAll();
    service_.setPressedHandler({});
}

void GlobalHotkeyManager::registerHotkey(const QString& id, const HotkeyBinding& binding,
                                         std::function<void()> handler) {
    // The old hotkey goes before the new one is tried, so an id can take its own chord again. If
    // the service then refuses, the id is left with none.
    if (const auto old = numbersByID_.constFind(id); old != numbersByID_.cend()) {
        if (registrations_.remove(*old)) {
            service_.unregisterHotkey(*old);
        }
        numbersByID_.erase(old);
    }
    // Each attempt takes a fresh number, even a refused one, so a late press of a replaced hotkey
    // finds no registration.
    const quint32 number = nextID_++;
    if (!service_.registerNamedHotkey(number, id, binding.keyCode, binding.modifiers)) {
        return;
    }
    // Both maps are filled only after the service accepts, which keeps them in step.
    registrations_.insert(number, {number, std::move(handler), id});
    numbersByID_.insert(id, number);
}

void GlobalHotkeyManager::unregisterAll() {
    for (const Registration& registration : std::as_const(registrations_)) {
        service_.unregisterHotkey(registration.number);
    }
    registrations_.clear();
    numbersByID_.clear();
}

std::optional<quint32> GlobalHotkeyManager::numberOf(const QString& id) const {
    const auto it = numbersByID_.constFind(id);
    return it == numbersByID_.cend() ? std::nullopt : std::optional(*it);
}

void GlobalHotkeyManager::pressed(quint32 number) {
    const auto it = registrations_.constFind(number);
    // A press for a number no longer registered, or one without a handler, is ignored.
    if (it != registrations_.cend() && it->handler) {
        const auto handler = it->handler;  // the handler may replace its own registration
        handler();
    }
}

HotkeyBinding GlobalHotkeyManager::savedBinding(const DefaultsStore& defaults, const QString& id,
                                                const HotkeyBinding& fallback) {
    const auto data = defaults.data(keyFor(id));
    const auto decoded = data ? decodeHotkeyBinding(*data) : std::nullopt;
    // Missing and undecodable data are treated alike.
    if (!decoded) {
        return fallback;
    }
    // The display text is made anew from the key and modifiers; any saved text is not used.
    return {decoded->keyCode, decoded->modifiers,
            HotkeyBinding::makeDisplayString(decoded->keyCode, decoded->modifiers)};
}

void GlobalHotkeyManager::saveBinding(DefaultsStore& defaults, const QString& id,
                                      const HotkeyBinding& binding) {
    defaults.setData(keyFor(id), encodeHotkeyBinding(binding));
}

}  // namespace pastiq
