// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "coordinator/ShellPort.h"

#include "ui/StatusItem.h"

namespace pastiq {

// The tray icon of the window application: a clipboard or a photo (the newest clip), outlined while
// no computer is connected and filled while one is. A left click does the click action (the window
// application's toggles its window), else brings the main window forward; its menu opens the
// window, the settings, or quits. Once terminated it never shows an icon again.
class StatusItemController final : public QObject {
    Q_OBJECT
public:
    // quit: what "Quit Pastiq" does (the application's own quit).
    StatusItemController(StatusItemHost& host, std::function<void()> quit, QObject* parent = nullptr);
    ~StatusItemController() override;

    // shell outlives us (it is made before the application).
    void install(ShellPort& shell);
    void setClickAction(std::function<void()> click) { click_ = std::move(click); }
    void setStatusItemVisible(bool visible);
    void prepareForTermination();
    // Draws the icon again, in the panel's colour as it is now.
    void refreshPicture() {
        if (item_) {
            item_->refresh();
        }
    }

    bool hasItem() const { return item_ != nullptr; }
    bool wantsVisible() const { return wantsVisible_; }
    bool isPreparingForTermination() const { return isPreparingForTermination_; }

    void statusItemClicked();
    void openMain();
    void openSettings();
    void quitApplication();

Q_SIGNALS:
    // Said once, when the desktop turns out to have no tray for the icon.
    void trayMissing();

private:
    void createItem();
    void observeStateChanges();
    void updateStatusButton();

    StatusItemHost& host_;
    std::function<void()> quit_;
    std::function<void()> click_;
    std::unique_ptr<StatusItem> item_;
    ShellPort* shell_ = nullptr;
    std::unique_ptr<QObject> subscriptions_;  // the connections to shell_ end with it
    bool isPreparingForTermination_ = false;
    bool wantsVisible_ = true;
    bool toldTrayMissing_ = false;
};

}  // namespace pastiq
