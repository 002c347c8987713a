// SPDX-License-Identifier: GPL-3.0-or-later
#include "coordinator/AppSettingsStore.h"

#include "platform/DefaultsStore.h"
#include "platform/LoginItemService.h"

namespace pastiq {
namespace {
// These keys name the values already on disk: after a rename the old value is no longer found and
// the default applies.
constexpr char kLaunchAtLogin[] = "pq.settings.launchAtLogin";
constexpr char kShowInMenuBar[] = "pq.settings.showInMenuBar";
constexpr char kShowInDock[] = "pq.settings.showInDock";
}  // namespace

// Only reads the stored values: the login item and the taskbar stay untouched until one of the
// apply methods or a setter runs.
AppSettingsStore::AppSettingsStore(DefaultsStore& defaults, LoginItemService& loginItem,
                                   TaskbarPresence& taskbar, QObject* parent)
    : QObject(parent), defaults_(defaults), loginItem_(loginItem), taskbar_(taskbar) {
    launchAtLogin_ = defaults_.boolObject(QString::fromLatin1(kLaunchAtLogin)).value_or(false);
    showInMenuBar_ = defaults_.boolObject(QString::fromLatin1(kShowInMenuBar)).value_or(true);
    showInDock_ = defaults_.boolObject(QString::fromLatin1(kShowInDock)).value_or(true);
}

// Writes even an unchanged value, so a default once chosen is stored explicitly, but signals only
// a real change. The field is set first, so a slot reading the getter sees the new value.
void AppSettingsStore::store(bool& field, bool value, const char* key, void (AppSettingsStore::*changed)()) {
    defaults_.setBool(QString::fromLatin1(key), value);
    if (field != value) {
        field = value;
        Q_EMIT(this->*changed)();
    }
}

void AppSettingsStore::setLaunchAtLogin(bool value) {
    store(launchAtLogin_, value, kLaunchAtLogin, &AppSettingsStore::launchAtLoginChanged);
    // Runs even when the switch did not change: setting true again registers an item that has
    // since been disabled.
    applyLaunchAtLogin();
}

void AppSettingsStore::setShowInMenuBar(bool value) {
    store(showInMenuBar_, value, kShowInMenuBar, &AppSettingsStore::showInMenuBarChanged);
    // Called on every set, changed or not; the check is needed because calling an empty
    // std::function throws.
    if (onMenuBarChange) {
        onMenuBarChange(showInMenuBar_);
    }
}

void AppSettingsStore::setShowInDock(bool value) {
    store(showInDock_, value, kShowInDock, &AppSettingsStore::showInDockChanged);
    applyActivationPolicy();
}

void AppSettingsStore::applyLaunchAtLogin() {
    const bool enabled = loginItem_.isEnabled();
    if (launchAtLogin_ && !enabled) {
        loginItem_.registerItem();
    } else if (!launchAtLogin_ && enabled) {
        loginItem_.unregisterItem();
    }
}

void AppSettingsStore::applyActivationPolicy() {
    taskbar_.setShownInTaskbar(showInDock_);
}

// Stores the defaults rather than removing the keys; they must match the fallbacks in the
// constructor.
void AppSettingsStore::resetToDefaults() {
    store(launchAtLogin_, false, kLaunchAtLogin, &AppSettingsStore::launchAtLoginChanged);
    applyLaunchAtLogin();
    setShowInMenuBar(true);
    store(showInDock_, true, kShowInDock, &AppSettingsStore::showInDockChanged);
    applyActivationPolicy();
}

}  // namespace pastiq
