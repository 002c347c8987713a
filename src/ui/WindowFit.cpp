// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowFit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace pastiq {

QScreen* pointerScreen() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

WindowFit fitWindow(QSize size, QSize minimum, const QRect& available) {
    if (available.isEmpty()) {
        return {size, minimum};
    }
    const QSize room = available.size();
    return {size.boundedTo(room), minimum.boundedTo(room)};
}

void fitToPointerScreen(QWindow& window) {
    QScreen* screen = pointerScreen();
    if (screen == nullptr) {
        return;
    }
    window.setScreen(screen);
    const QRect available = screen->availableGeometry();
    const WindowFit fit = fitWindow(window.size(), window.minimumSize(), available);
    window.setMinimumSize(fit.minimum);
    window.resize(fit.size);
    window.setPosition(available.x() + (available.width() - fit.size.width()) / 2,
                       available.y() + (available.height() - fit.size.height()) / 2);
}

}  // namespace pastiq
