// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

#include "ui/StatusItem.h"

namespace pastiq {

// A status item in the desktop's tray through QSystemTrayIcon: a StatusNotifierItem on D-Bus where a
// tray host runs, an XEmbed icon otherwise.
class TrayStatusItem final : public StatusItem {
public:
    explicit TrayStatusItem(Actions actions);
    void setSymbol(const QString& symbolName) override;

private:
    Actions actions_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    QString symbol_;
};

class SystemTrayHost final : public StatusItemHost {
public:
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    std::unique_ptr<StatusItem> makeItem(StatusItem::Actions actions) override {
        return std::make_unique<TrayStatusItem>(std::move(actions));
    }
};

}  // namespace pastiq
