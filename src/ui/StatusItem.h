// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace pastiq {

// One icon in the system tray with its menu, as the status item controller drives it.
class StatusItem {
public:
    struct Actions {
        std::function<void()> clicked;  // a left click on the icon
        std::function<void()> openMain;
        std::function<void()> openSettings;
        std::function<void()> quit;
    };
    virtual ~StatusItem() = default;
    // Shows the picture of that system symbol name; an unknown name shows none.
    virtual void setSymbol(const QString& symbolName) = 0;
    // Draws the picture again: the panel's colour may have changed.
    virtual void refresh() {}
};

// Where status items live: the desktop's tray, if it has one.
class StatusItemHost {
public:
    virtual ~StatusItemHost() = default;
    virtual bool isAvailable() const = 0;
    virtual std::unique_ptr<StatusItem> makeItem(StatusItem::Actions actions) = 0;
};

}  // namespace pastiq
