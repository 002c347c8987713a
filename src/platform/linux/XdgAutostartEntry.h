// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/LoginItemService.h"

namespace pastiq {

// Launch at login as an XDG autostart entry, $XDG_CONFIG_HOME/autostart/pastiq.desktop. It counts
// as enabled while it exists and is not marked Hidden=true (how desktops switch an entry off).
class XdgAutostartEntry final : public LoginItemService {
public:
    // filePath: the entry; program: what it starts (an absolute path).
    XdgAutostartEntry(QString filePath, QString program);
    // The user's entry for this program.
    static QString defaultFilePath();

    bool isEnabled() const override;
    bool registerItem() override;
    bool unregisterItem() override;

private:
    QString filePath_;
    QString program_;
};

}  // namespace pastiq
