// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HotkeyService.h"

namespace pastiq {

// A Wayland desktop that hands keys to no program (no GlobalShortcuts portal): a grab of ours
// would fire only while an X11 window has the focus, so none is made. The person binds our
// commands in the desktop's own settings; this says where.
class DesktopBoundHotkeys final : public HotkeyService {
public:
    // desktop: XDG_CURRENT_DESKTOP ("GNOME", "sway", "ubuntu:GNOME", …).
    explicit DesktopBoundHotkeys(QString desktop) : desktop_(std::move(desktop)) {}

    HotkeyAvailability availability() const override { return HotkeyAvailability::desktopSettings; }
    QString desktopBindingPlace() const override;
    bool registerHotkey(quint32, quint32, quint32) override { return false; }
    void unregisterHotkey(quint32) override {}
    void setPressedHandler(std::function<void(quint32)>) override {}
    bool holdKeyboard(quint32) override { return false; }
    QList<TypedKey> releaseKeyboard() override { return {}; }

private:
    QString desktop_;
};

}  // namespace pastiq
