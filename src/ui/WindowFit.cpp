// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowFit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace pastiq {

// Sizes and places windows within a screen's available area. fitToPointerScreen places a window
// once, while keepInsideWorkArea connects to signals and has moveInside correct the window each
// time one of them calls for it. The arithmetic sits in fitWindow and placedInside, which touch no
// window and return their input unchanged for an empty area.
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
    // Lowered before the resize, so that the old minimum does not stand above the new size.
    window.setMinimumSize(fit.minimum);
    window.resize(fit.size);
    window.setPosition(available.x() + (available.width() - fit.size.width()) / 2,
                       available.y() + (available.height() - fit.size.height()) / 2);
}

QRect placedInside(const QRect& frame, const QRect& available) {
    if (available.isEmpty()) {
        return frame;
    }
    QRect placed(frame.topLeft(), frame.size().boundedTo(available.size()));
    // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 1919, a frame 800
    // wide at 1500 moves to 1120. Shrinking first keeps the upper bound from falling below the
    // lower one, which std::clamp requires.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    return placed;
}

namespace {
void moveInside(QWindow& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins margins = window.frameMargins();
    const QRect frame = window.geometry().marginsAdded(margins);
    const QRect placed = placedInside(frame, screen->availableGeometry());
    if (placed == frame) {
        return;
    }
    // setGeometry takes the area without the frame, so the margins added above come off again.
    const QRect inner = placed.marginsRemoved(margins);
    window.setMinimumSize(window.minimumSize().boundedTo(inner.size()));
    window.setGeometry(inner);
}
}  // namespace

void keepInsideWorkArea(QWindow& window) {
    QObject::connect(&window, &QWindow::visibleChanged, &window, [&window](bool visible) {
        if (visible) {
            moveInside(window);
        }
    });
    // One screen followed at a time: the one the window is on.
    auto followed = std::make_shared<QMetaObject::Connection>();
    // The lambda is copied into the connection below; the shared pointer lets that copy drop the
    // link made by the first call.
    const auto follow = [&window, followed](QScreen* screen) {
        QObject::disconnect(*followed);
        if (screen != nullptr) {
            *followed = QObject::connect(screen, &QScreen::availableGeometryChanged, &window, [&window] {
                if (window.isVisible()) {
                    moveInside(window);
                }
            });
        }
    };
    follow(window.screen());
    QObject::connect(&window, &QWindow::screenChanged, &window, follow);
}

}  // namespace pastiq
