#pragma once

#include <memory>

#include "platform/SystemServices.h"
#include "platform/linux/X11FrontmostApplication.h"

namespace pastiq {

class LinuxSystemServices final : public SystemServices {
public:
    // machineInfoPath is /etc/machine-info outside tests.
    explicit LinuxSystemServices(QString machineInfoPath = QStringLiteral("/etc/machine-info"))
        : machineInfoPath_(std::move(machineInfoPath)) {}

    // The application of the active X11 window; nothing on native Wayland or without a window.
    FrontmostApplicationInfo frontmostApplicationInfo() override;
    // PRETTY_HOSTNAME of machine-info when set, else the kernel's host name.
    std::optional<QString> localizedHostName() override;

private:
    QString machineInfoPath_;
    X11FrontmostApplication frontmost_;
};

// The PRETTY_HOSTNAME value of an os-release style text (shell-quoted or bare), if any.
std::optional<QString> prettyHostNameFromMachineInfo(const QByteArray& text);

}  // namespace pastiq
