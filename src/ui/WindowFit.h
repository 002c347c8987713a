// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWindow;

namespace pastiq {

// The screen under the pointer, else the primary one (null without any screen).
QScreen* pointerScreen();

struct WindowFit {
    QSize size;
    QSize minimum;
};

// A window's first size on a screen: its own, clamped to the screen's available area; the minimum
// too, so that a small screen (or a large scale factor) still holds the whole window.
WindowFit fitWindow(QSize size, QSize minimum, const QRect& available);

// Moves the window to the pointer's screen, fitted and centred in its available area.
void fitToPointerScreen(QWindow& window);

}  // namespace pastiq
