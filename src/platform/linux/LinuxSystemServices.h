#pragma once

#include "platform/SystemServices.h"

namespace pastiq {

class LinuxSystemServices final : public SystemServices {
public:
    // machineInfoPath is /etc/machine-info outside tests.
    explicit LinuxSystemServices(QString machineInfoPath = QStringLiteral("/etc/machine-info"))
        : machineInfoPath_(std::move(machineInfoPath)) {}

    FrontmostApplicationInfo frontmostApplicationInfo() override;
    // PRETTY_HOSTNAME of machine-info when set, else the kernel's host name.
    std::optional<QString> localizedHostName() override;

private:
    QString machineInfoPath_;
};

// The PRETTY_HOSTNAME value of an os-release style text (shell-quoted or bare), if any.
std::optional<QString> prettyHostNameFromMachineInfo(const QByteArray& text);

}  // namespace pastiq
