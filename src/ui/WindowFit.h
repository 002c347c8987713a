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

// Where a window (its frame included) goes to lie wholly inside the available area: moved no further
// than needed, and shrunk only where the area is smaller than it. A window already inside stays put.
QRect placedInside(const QRect& frame, const QRect& available);

// Keeps the window inside its screen's available area: before each showing, and whenever that
// area changes (a panel that starts after us, a screen unplugged).
void keepInsideWorkArea(QWindow& window);

}  // namespace pastiq
