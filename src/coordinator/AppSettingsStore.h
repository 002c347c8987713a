// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

namespace pastiq {

class DefaultsStore;
class LoginItemService;
class TaskbarPresence;

// The three switches of the window application: launch at login, the tray icon and the taskbar
// entry. Each is stored on every change and published to the views. Main thread only.
class AppSettingsStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(bool showInMenuBar READ showInMenuBar WRITE setShowInMenuBar NOTIFY showInMenuBarChanged)
    Q_PROPERTY(bool showInDock READ showInDock WRITE setShowInDock NOTIFY showInDockChanged)

public:
    AppSettingsStore(DefaultsStore& defaults, LoginItemService& loginItem, TaskbarPresence& taskbar,
                     QObject* parent = nullptr);

    bool launchAtLogin() const { return launchAtLogin_; }
    bool showInMenuBar() const { return showInMenuBar_; }
    bool showInDock() const { return showInDock_; }

    // As the settings sheet switches them: stored, then acted on.
    void setLaunchAtLogin(bool value);
    void setShowInMenuBar(bool value);
    void setShowInDock(bool value);

    // Registers the login item only when wanted and not enabled, removes it only when unwanted and
    // enabled; a refusal changes nothing and is not reported.
    Q_INVOKABLE void applyLaunchAtLogin();
    // Lists the main window in the taskbar and window switcher, or keeps it out, from showInDock.
    Q_INVOKABLE void applyActivationPolicy();
    Q_INVOKABLE void resetToDefaults();

    // Told the new tray switch when it changes through the sheet or a reset.
    std::function<void(bool)> onMenuBarChange;

Q_SIGNALS:
    void launchAtLoginChanged();
    void showInMenuBarChanged();
    void showInDockChanged();

private:
    void store(bool& field, bool value, const char* key, void (AppSettingsStore::*changed)());

    DefaultsStore& defaults_;
    LoginItemService& loginItem_;
    TaskbarPresence& taskbar_;
    bool launchAtLogin_ = false;
    bool showInMenuBar_ = true;
    bool showInDock_ = true;
};

}  // namespace pastiq
