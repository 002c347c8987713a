// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TrayStatusItem.h"

#include <QPainter>

#include "ui/SymbolIcons.h"

namespace pastiq {

QIcon tintedTrayIcon(const QString& symbolName, const QColor& ink) {
    const QIcon symbol = symbolIcon(symbolName);
    QIcon tinted;
    for (const int side : {16, 22, 24, 32, 44, 48, 64}) {
        QPixmap pixmap = symbol.pixmap(side, side);
        if (pixmap.isNull()) {
            continue;
        }
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), ink);
        painter.end();
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

TrayStatusItem::TrayStatusItem(Actions actions, TrayInk ink)
    : actions_(std::move(actions)), ink_(std::move(ink)) {
    menu_.addAction(tr("Open Pastiq"), [this] { actions_.openMain(); });
    menu_.addAction(tr("Settings…"), [this] { actions_.openSettings(); });
    menu_.addSeparator();
    menu_.addAction(tr("Quit Pastiq"), [this] { actions_.quit(); });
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
    // The panel's colour is asked for once and again on refresh(), not on every change of the
    // history (it costs a round trip to the display).
    if (!drawnInk_.isValid()) {
        drawnInk_ = ink_ ? ink_() : QColor(Qt::black);
    }
    if (symbolName == symbol_ && icon_.isVisible()) {
        return;
    }
    symbol_ = symbolName;
    icon_.setIcon(tintedTrayIcon(symbolName, drawnInk_));
    icon_.show();
}

void TrayStatusItem::refresh() {
    const QColor ink = ink_ ? ink_() : QColor(Qt::black);
    if (symbol_.isEmpty() || ink == drawnInk_) {
        drawnInk_ = ink;
        return;
    }
    drawnInk_ = ink;
    icon_.setIcon(tintedTrayIcon(symbol_, drawnInk_));
}

}  // namespace pastiq
