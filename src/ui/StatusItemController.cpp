// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusItemController.h"

#include <QPointer>

namespace pastiq {

// Keeps at most one tray icon and decides when it exists. The icon is made once it is wanted and
// termination has not begun, either in install or when visibility is switched on. Its picture
// follows the shell, which is asked anew after a change of the history or the computers.
// Visibility may be set before install: the icon then gets its picture when the shell arrives.
// After prepareForTermination there is no way back.
StatusItemController::StatusItemController(StatusItemHost& host, std::function<void()> quit, QObject* parent)
    : QObject(parent), host_(host), quit_(std::move(quit)) {}

StatusItemController::~StatusItemController() {
    prepareForTermination();
}

void StatusItemController::install(ShellPort& shell) {
    if (isPreparingForTermination_) {
        return;
    }
    shell_ = &shell;
    if (wantsVisible_ && !item_) {
        createItem();
    }
    observeStateChanges();
    updateStatusButton();
}

void StatusItemController::setStatusItemVisible(bool visible) {
    wantsVisible_ = visible;
    if (isPreparingForTermination_) {
        return;
    }
    if (visible) {
        if (!item_) {
            createItem();
        }
        updateStatusButton();
    } else {
        item_.reset();
    }
}

void StatusItemController::prepareForTermination() {
    if (isPreparingForTermination_) {
        return;
    }
    isPreparingForTermination_ = true;
    // The connections end before shell_ is cleared, so no queued update is left to run afterwards.
    subscriptions_.reset();
    item_.reset();
    shell_ = nullptr;
}

void StatusItemController::createItem() {
    if (!host_.isAvailable() && !toldTrayMissing_) {
        // The icon is still made: the tray may come later (a panel that starts after us).
        toldTrayMissing_ = true;
        Q_EMIT trayMissing();
    }
    // The item may outlive a click in flight; the controller's actions need the controller.
    const auto weakly = [self =
                             QPointer<StatusItemController>(this)](void (StatusItemController::*action)()) {
        // The guarded pointer is looked up at each click, so one that arrives after the controller
        // is gone does nothing.
        return [self, action] {
            if (StatusItemController* controller = self.data()) {
                (controller->*action)();
            }
        };
    };
    item_ = host_.makeItem(
        {weakly(&StatusItemController::statusItemClicked), weakly(&StatusItemController::openMain),
         weakly(&StatusItemController::openSettings), weakly(&StatusItemController::quitApplication)});
}

void StatusItemController::quitApplication() {
    if (quit_) {
        quit_();
    }
}

void StatusItemController::observeStateChanges() {
    // A new receiver object replaces the old one and its connections, so a second install does not
    // update the icon twice per change.
    subscriptions_ = std::make_unique<QObject>();
    if (!shell_) {
        return;
    }
    // Queued: the picture is worked out once the change has landed; bursts just repeat the work.
    for (const CoreChange change : {CoreChange::history, CoreChange::computers}) {
        shell_->whenChanged(
            change, subscriptions_.get(), [this] { updateStatusButton(); }, Qt::QueuedConnection);
    }
}

void StatusItemController::updateStatusButton() {
    if (!shell_ || !item_) {
        return;
    }
    item_->setSymbol(shell_->menuBarSymbolName());
}

void StatusItemController::statusItemClicked() {
    // A click action that was set replaces the default; with neither it nor a shell, the click
    // does nothing.
    if (click_) {
        click_();
    } else if (shell_) {
        shell_->showMainWindow();
    }
}

void StatusItemController::openMain() {
    if (shell_) {
        shell_->showMainWindow();
    }
}

void StatusItemController::openSettings() {
    if (shell_) {
        shell_->showMainWindow();
        shell_->setSettingsPresented(true);
    }
}

}  // namespace pastiq
