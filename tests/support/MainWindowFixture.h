// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "coordinator/AppSettingsStore.h"
#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "platform/LoginItemService.h"
#include "platform/Scheduling.h"
#include "ui/AppUpdater.h"
#include "ui/ClipListModel.h"
#include "ui/DesignSystem.h"
#include "ui/MainWindowModel.h"
#include "ui/Palette.h"
#include "ui/SettingsSheetModel.h"
#include "ui/ToastCenter.h"

namespace pastiq::test {

// The window's settings store without touching the desktop: no login item, no taskbar.
struct NoLoginItem final : LoginItemService {
    bool isEnabled() const override { return false; }
    bool registerItem() override { return true; }
    bool unregisterItem() override { return true; }
};
struct NoTaskbar final : TaskbarPresence {
    void setShownInTaskbar(bool) override {}
};

// The main window over a coordinator of the tests, drawn as the program draws it on this machine.
struct MainWindowFixture {
    // defaults and scheduler: the shown coordinator's own.
    MainWindowFixture(DefaultsStore& defaults, Scheduler& scheduler, PastiqCoordinator& shown)
        : coordinator(shown),
          settings(defaults, login, taskbar),
          toasts(scheduler),
          windowModel({shown, shown, shown}, toasts, scheduler),
          clips(windowModel),
          settingsSheet({shown, shown, shown, shown, shown}, settings, toasts) {
        chooseSceneGraphBackend();
        installDesignSystem(engine, palette);
    }

    // The window, not shown yet; none when its views do not load.
    QQuickWindow* load() {
        return loadMainWindow(
            engine, {&coordinator, &settings, &toasts, &updater, &windowModel, &clips, &settingsSheet});
    }

    PastiqCoordinator& coordinator;
    NoLoginItem login;
    NoTaskbar taskbar;
    AppSettingsStore settings;
    ToastCenter toasts;
    AppUpdater updater;
    // Before the engine: its views bind to them until it is gone.
    MainWindowModel windowModel;
    ClipListModel clips;
    SettingsSheetModel settingsSheet;
    ThemePalette palette;
    QQmlApplicationEngine engine;
};

}  // namespace pastiq::test
