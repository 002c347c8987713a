#include "platform/linux/LinuxSystemServices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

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

PasteInvocationResult LinuxSystemServices::pasteIntoFrontmostApplication() {
    if (!paste_) {
        paste_ = std::make_unique<X11Paste>();
    }
    return paste_->paste();
}

void LinuxSystemServices::playSelectionSound() {
    if (!sound_) {
        sound_ = std::make_unique<SelectionSound>();
    }
    sound_->play();
}

ScreenshotSettings LinuxSystemServices::screenshotSettings() {
    return linuxScreenshotSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

PowerSource& LinuxSystemServices::powerSource() {
    if (!power_) {
        power_ = std::make_unique<UPowerPowerSource>();
    }
    return *power_;
}

HotkeyService& LinuxSystemServices::hotkeyService() {
    if (!hotkeys_) {
        hotkeys_ = std::make_unique<X11HotkeyService>();
    }
    return *hotkeys_;
}

ScreenshotSettings linuxScreenshotSettings(const QString& configFolder, const QString& picturesFolder,
                                           const QString& desktopFolder) {
    const QSettings spectacle(configFolder + QStringLiteral("/spectaclerc"), QSettings::IniFormat);
    for (const char* key :
         {"ImageSave/imageSaveLocation", "General/default-save-location", "Save/defaultSaveLocation"}) {
        const QString value = spectacle.value(QString::fromLatin1(key)).toString().trimmed();
        if (value.isEmpty()) {
            continue;
        }
        const QUrl url = QUrl::fromUserInput(value);
        const QString folder = url.isLocalFile() ? url.toLocalFile() : value;
        if (!folder.isEmpty()) {
            return {QDir::cleanPath(folder), QStringLiteral("Screenshot")};
        }
    }
    const QString pictures = picturesFolder + QStringLiteral("/Screenshots");
    if (!picturesFolder.isEmpty() && QDir(pictures).exists()) {
        return {pictures, QStringLiteral("Screenshot")};
    }
    return {desktopFolder, QStringLiteral("Screenshot")};
}

}  // namespace pastiq
