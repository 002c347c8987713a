// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TrayStatusItem.h"

#include "ui/SymbolIcons.h"

namespace pastiq {

TrayStatusItem::TrayStatusItem(Actions actions) : actions_(std::move(actions)) {
    menu_.addAction(QStringLiteral("Open Pastiq"), [this] { actions_.openMain(); });
    menu_.addAction(QStringLiteral("Settings…"), [this] { actions_.openSettings(); });
    menu_.addSeparator();
    menu_.addAction(QStringLiteral("Quit Pastiq"), [this] { actions_.quit(); });
    icon_.setContextMenu(&menu_);
    icon_.setToolTip(QStringLiteral("Pastiq"));
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        // The menu opens by itself on a right click.
        if (reason == QSystemTrayIcon::Trigger) {
            actions_.clicked();
        }
    });
}

void TrayStatusItem::setSymbol(const QString& symbolName) {
    if (symbolName == symbol_ && icon_.isVisible()) {
        return;
    }
    symbol_ = symbolName;
    icon_.setIcon(symbolIcon(symbolName));
    icon_.show();
}

}  // namespace pastiq
