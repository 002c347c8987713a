// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/SpotlightController.h"

namespace pastiq::test {

// The quick-search panel without the desktop's part: raised by Qt alone, nothing in front to paste
// into, no keyboard held, always drawn opaque.
struct NoSpotlightWindowing final : SpotlightWindowing {
    void keepOutOfTaskbar(QWindow&) override {}
    void activate(QWindow& panel, quint32) override { panel.requestActivate(); }
    quint32 userTime() override { return 0; }
    quint32 activeWindow() override { return 0; }
    void activateWindow(quint32) override {}
    bool compositing() override { return false; }
    bool holdKeyboard(quint32) override { return false; }
    QList<TypedKey> releaseKeyboard() override { return {}; }
};

}  // namespace pastiq::test
