// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "platform/SystemServices.h"
#include "platform/linux/DesktopEntries.h"

namespace pastiq {

// The focused window of a sway session, by sway's IPC socket (SWAYSOCK): a native Wayland window's
// app_id, or an XWayland window's class, named by its desktop entry as on X11. Nothing when there is
// no such socket or nothing has the focus.
class SwayFrontmostApplication {
public:
    explicit SwayFrontmostApplication(DesktopEntries& entries, QString socketPath = {});

    bool isAvailable() const { return !socketPath_.isEmpty(); }
    std::optional<FrontmostApplicationInfo> query();

    // The focused window in a GET_TREE answer: its app_id or class, and its process.
    struct Focused {
        QString appID;
        QString windowClass;
        qint64 pid = 0;
    };
    static std::optional<Focused> focusedIn(const QByteArray& tree);

private:
    std::optional<QByteArray> request(quint32 type);

    DesktopEntries& entries_;
    QString socketPath_;
};

}  // namespace pastiq
