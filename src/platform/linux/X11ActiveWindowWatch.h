// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSocketNotifier>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/linux/X11Connection.h"

namespace pastiq {

// Tells each window the window manager makes active (_NET_ACTIVE_WINDOW on the root), from the event
// loop, on a connection of its own. Nothing without an X display.
class X11ActiveWindowWatch {
public:
    explicit X11ActiveWindowWatch(std::function<void(quint32 window)> activated);
    ~X11ActiveWindowWatch();
    X11ActiveWindowWatch(const X11ActiveWindowWatch&) = delete;
    X11ActiveWindowWatch& operator=(const X11ActiveWindowWatch&) = delete;

    // The window active now, 0 when none is named.
    quint32 current();

private:
    void readEvents();
    // Reads every event waiting; whether one said the active window changed.
    bool takeChanges();

    X11Connection x11_;
    std::uint32_t activeWindowAtom_ = 0;
    std::function<void(quint32)> activated_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool reading_ = false;
};

}  // namespace pastiq
