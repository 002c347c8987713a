// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>

#include "ui/StatusItem.h"

namespace pastiq {

// The colour a tray icon is drawn in: the panel's, where the desktop says it.
using TrayInk = std::function<QColor()>;

// A symbol in one colour at the sizes panels ask for, as a tray icon.
QIcon tintedTrayIcon(const QString& symbolName, const QColor& ink);

// A status item in the desktop's tray through QSystemTrayIcon: a StatusNotifierItem on D-Bus where a
// tray host runs, an XEmbed icon otherwise. Its picture is a symbol in the panel's ink, which is
// asked once and again on refresh().
class TrayStatusItem final : public StatusItem {
    Q_DECLARE_TR_FUNCTIONS(TrayStatusItem)

public:
    TrayStatusItem(Actions actions, TrayInk ink);
    void setSymbol(const QString& symbolName) override;
    void refresh() override;

private:
    Actions actions_;
    TrayInk ink_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    QString symbol_;
    QColor drawnInk_;
};

class SystemTrayHost final : public StatusItemHost {
public:
    explicit SystemTrayHost(TrayInk ink) : ink_(std::move(ink)) {}
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    std::unique_ptr<StatusItem> makeItem(StatusItem::Actions actions) override {
        return std::make_unique<TrayStatusItem>(std::move(actions), ink_);
    }

private:
    TrayInk ink_;
};

}  // namespace pastiq
