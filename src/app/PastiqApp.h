// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "coordinator/AppSettingsStore.h"
#include "platform/LoginItemService.h"
#include "platform/linux/PortalColorScheme.h"
#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11WindowManagement.h"
#include "platform/linux/XdgAutostartEntry.h"
#include "ui/AppUpdater.h"
#include "ui/ClipListModel.h"
#include "ui/MainWindowModel.h"
#include "ui/Palette.h"
#include "ui/SettingsSheetModel.h"
#include "ui/SpotlightController.h"
#include "ui/StatusItemController.h"
#include "ui/ToastCenter.h"
#include "ui/TrayStatusItem.h"

namespace pastiq {

class DefaultsStore;
class PastiqCoordinator;
class Scheduler;

// The window application around a coordinator: the tray icon, the three application switches, the
// toasts, the updater and the quick-search controller, and the one main window they are shown in.
class PastiqApp final : public QObject, private TaskbarPresence, private SpotlightWindowing {
    Q_OBJECT
public:
    PastiqApp(PastiqCoordinator& coordinator, DefaultsStore& defaults, Scheduler& scheduler,
              HotkeyService& hotkeys, QObject* parent = nullptr);
    ~PastiqApp() override;

    // Shows the main window, installs the tray icon and the quick search, then runs the launch task
    // from the event loop: switches applied, coordinator started. false when the window failed.
    // background: the window stays closed, when there is a tray icon to open it from.
    bool launch(bool background = false);
    // The tray icon's left click: closes the window when it shows, else brings it forward.
    void toggleMainWindow();
    // Raises and focuses the main window (shown again if it was closed) for the user's action at
    // time, or now when there is no such event.
    void showMainWindow(quint32 time);
    // Status item first, then the coordinator; each runs once.
    void prepareForTermination();

    QQuickWindow* window() const { return window_; }
    AppSettingsStore& settings() { return settings_; }
    StatusItemController& statusItem() { return statusItem_; }

private:
    void setShownInTaskbar(bool shown) override;
    void runLaunchTask();
    void reportMissingTray();
    void followColorScheme();
    QColor trayInk() const;
    // The desktop's appearance: its stated preference, else its GTK theme's, else light.
    ColorScheme desktopColorScheme() const;
    // The window in front, unless it is one of ours: where a paste from the window goes.
    void rememberPreviousWindow(quint32 active);
    // The desktop's part for the quick-search panel.
    void keepOutOfTaskbar(QWindow& panel) override;
    void activate(QWindow& panel, quint32 time) override;
    quint32 userTime() override;
    quint32 activeWindow() override;
    void activateWindow(quint32 window) override;
    bool compositing() override;
    bool holdKeyboard(quint32 time) override;
    QList<TypedKey> releaseKeyboard() override;

    PastiqCoordinator& coordinator_;
    HotkeyService& hotkeys_;
    SystemTrayHost trayHost_;
    XdgAutostartEntry autostart_;
    X11WindowManagement windowManagement_;
    // The six long-lived objects: the coordinator (made before us), then these, in this order.
    StatusItemController statusItem_;
    AppSettingsStore settings_;
    ToastCenter toasts_;
    MainWindowModel windowModel_;
    ClipListModel clips_;
    AppUpdater updater_;
    SettingsSheetModel settingsSheet_;
    X11ActiveWindowWatch activeWindows_;

    ThemePalette palette_;
    PortalColorScheme desktopScheme_;
    std::optional<ColorScheme> gtkTheme_;  // of the GTK theme, read at start
    QQmlApplicationEngine engine_;
    QPointer<QQuickWindow> window_;
    quint32 previousWindow_ = 0;
    // After the engine: its panel, made by the engine, goes first.
    SpotlightController spotlight_;
};

}  // namespace pastiq
