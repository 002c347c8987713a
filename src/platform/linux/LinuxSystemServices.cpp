#include "platform/linux/LinuxSystemServices.h"

#include <QFile>
#include <QSysInfo>

namespace pastiq {

FrontmostApplicationInfo LinuxSystemServices::frontmostApplicationInfo() {
    return frontmost_.query();
}

std::optional<QString> prettyHostNameFromMachineInfo(const QByteArray& text) {
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith("PRETTY_HOSTNAME=")) {
            continue;
        }
        QByteArray value = line.mid(16);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            const char quote = value.front();
            value = value.mid(1, value.size() - 2);
            if (quote == '"') {
                // Inside double quotes a backslash escapes the next character.
                QByteArray unescaped;
                for (qsizetype i = 0; i < value.size(); ++i) {
                    if (value[i] == '\\' && i + 1 < value.size()) {
                        ++i;
                    }
                    unescaped.append(value[i]);
                }
                value = unescaped;
            }
        }
        if (value.isEmpty()) {
            return std::nullopt;
        }
        return QString::fromUtf8(value);
    }
    return std::nullopt;
}

std::optional<QString> LinuxSystemServices::localizedHostName() {
    QFile file(machineInfoPath_);
    if (file.open(QIODevice::ReadOnly)) {
        if (auto pretty = prettyHostNameFromMachineInfo(file.readAll())) {
            return pretty;
        }
    }
    const QString host = QSysInfo::machineHostName();
    if (host.isEmpty()) {
        return std::nullopt;
    }
    return host;
}

}  // namespace pastiq
