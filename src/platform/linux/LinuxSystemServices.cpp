// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxSystemServices.h"
#include "platform/ScreenshotWatcher.h"
#include "platform/linux/DesktopBoundHotkeys.h"
#include "platform/linux/PortalGlobalShortcuts.h"
#include "platform/linux/XdgPaths.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace pastiq {

KWinFrontmostApplication* LinuxSystemServices::kwin() {
    if (!kwinTried_) {
        kwinTried_ = true;
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !sway_.isAvailable()) {
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            kwin_ = std::make_unique<KWinFrontmostApplication>(
                QDBusConnection::sessionBus(), swayEntries_,
                (runtime.isEmpty() ? XdgPaths::temporaryFolder() : runtime) + QStringLiteral("/pastiq"));
            if (!kwin_->start()) {
                kwin_.reset();
            }
        }
    }
    return kwin_.get();
}

FrontmostApplicationInfo LinuxSystemServices::frontmostApplicationInfo() {
    if (const auto focused = sway_.query()) {
        return *focused;
    }
    if (KWinFrontmostApplication* kwinWindows = kwin()) {
        return kwinWindows->query().value_or(FrontmostApplicationInfo{});
    }
    return frontmost_.query();
}

bool LinuxSystemServices::followFrontmostApplication(std::function<void()> changed) {
    if (sway_.isAvailable()) {
        return false;
    }
    if (KWinFrontmostApplication* kwinWindows = kwin()) {
        kwinWindows->setChangeHandler(std::move(changed));
        return true;
    }
    return frontmost_.notifyChanges(std::move(changed));
}

// The first PRETTY_HOSTNAME line decides, even when its value is empty: the result is then nullopt
// and later lines are not read.
std::optional<QString> prettyHostNameFromMachineInfo(const QByteArray& text) {
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith("PRETTY_HOSTNAME=")) {
            continue;
        }
        // 16 is the length of "PRETTY_HOSTNAME=".
        QByteArray value = line.mid(16);
        // The size check keeps a lone quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            const char quote = value.front();
            value = value.mid(1, value.size() - 2);
            // Single-quoted text is taken literally, as in a shell.
            if (quote == '"') {
                // Inside double quotes a backslash escapes the next character.
                QByteArray unescaped;
                for (qsizetype i = 0; i < value.size(); ++i) {
                    // A backslash at the very end has nothing to escape and is kept. The value
                    // A\"B becomes A"B.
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

// A missing or unreadable file, or one without a usable value, falls through to the system's host
// name.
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
    // A Wayland compositor that takes a virtual keyboard types into any window, XWayland's too;
    // GNOME and KDE type for us through the desktop portal once the person allowed it; XTest
    // reaches the X11 windows alone.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        if (!waylandPaste_) {
            waylandPaste_ = std::make_unique<WaylandPaste>();
        }
        if (waylandPaste_->isAvailable()) {
            return waylandPaste_->paste();
        }
        if (!remoteDesktopOffered_) {
            remoteDesktopOffered_ = PortalRemoteDesktopPaste::isOffered(QDBusConnection::sessionBus());
        }
        if (*remoteDesktopOffered_) {
            if (!remoteDesktopPaste_) {
                remoteDesktopPaste_ = std::make_unique<PortalRemoteDesktopPaste>(
                    QDBusConnection::sessionBus(),
                    XdgPaths::configFolder() + QStringLiteral("/remote-desktop-token"));
            }
            remoteDesktopPaste_->paste();
            return PasteInvocationResult::posted;
        }
    }
    if (!paste_) {
        paste_ = std::make_unique<X11Paste>();
    }
    return paste_->paste();
}

DesktopNotifications& LinuxSystemServices::notifications() {
    if (!notifications_) {
        notifications_ = std::make_unique<DesktopNotifications>();
    }
    return *notifications_;
}

void LinuxSystemServices::showNotification(const QString& key, const QString& title, const QString& body,
                                           const QList<NotificationAction>& actions) {
    notifications().show(key, title, body, actions);
}

void LinuxSystemServices::setNotificationActionHandler(
    std::function<void(const QString&, const QString&)> chosen) {
    notifications().onAction = std::move(chosen);
}

void LinuxSystemServices::withdrawNotification(const QString& key) {
    if (notifications_) {
        notifications_->withdraw(key);
    }
}

void LinuxSystemServices::playSelectionSound() {
    if (!sound_) {
        sound_ = std::make_unique<SelectionSound>();
    }
    sound_->play();
}

std::unique_ptr<ScreenshotSource> LinuxSystemServices::makeScreenshotSource() {
    return std::make_unique<ScreenshotWatcher>([this](const QString& path) { return isScreenCapture(path); });
}

ScreenshotSettings LinuxSystemServices::screenshotSettings() {
    return linuxScreenshotSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                   QDir::homePath(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

// The reference stays valid as long as this object lives, since the instance is never replaced.
PowerSource& LinuxSystemServices::powerSource() {
    if (!power_) {
        power_ = std::make_unique<UPowerPowerSource>();
    }
    return *power_;
}

HotkeyService& LinuxSystemServices::hotkeyService() {
    if (hotkeys_) {
        return *hotkeys_;
    }
    // On Wayland an X11 grab fires only while an X11 window has the focus: the desktop portal binds
    // keys where it can, the desktop's own settings elsewhere.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        hotkeys_ = std::make_unique<X11HotkeyService>();
    } else if (PortalGlobalShortcuts::isOffered(QDBusConnection::sessionBus())) {
        hotkeys_ = std::make_unique<PortalGlobalShortcuts>(QDBusConnection::sessionBus());
    } else {
        hotkeys_ = std::make_unique<DesktopBoundHotkeys>(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    }
    return *hotkeys_;
}

namespace {

// Spectacle stores a URL ("file:///home/ada/Shots/") or a path, "~/Shots" among them.
QString localFolder(const QString& value, const QString& homeFolder) {
    // Only the user's own home is expanded: with home /home/ada, "~/Shots" gives /home/ada/Shots.
    // A form such as "~bob/Shots" ends up as an empty result.
    if (value == QLatin1String("~") || value.startsWith(QLatin1String("~/"))) {
        return QDir::cleanPath(homeFolder + value.mid(1));
    }
    const QUrl url(value);
    if (url.isLocalFile()) {
        return QDir::cleanPath(url.toLocalFile());
    }
    // A plain path has no file scheme and so arrives here. Relative paths and remote URLs give an
    // empty string, which makes the caller try its next key.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

}  // namespace

ScreenshotSettings linuxScreenshotSettings(const QString& configFolder, const QString& homeFolder,
                                           const QString& picturesFolder, const QString& desktopFolder) {
    const QString prefix = QStringLiteral("Screenshot");
    QString preferred;
    const QSettings spectacle(configFolder + QStringLiteral("/spectaclerc"), QSettings::IniFormat);
    // Keys of the [General] group have no group prefix in QSettings.
    for (const char* key :
         {"ImageSave/imageSaveLocation", "default-save-location", "Save/defaultSaveLocation"}) {
        // The keys are tried in order and the first that yields a local folder wins; a missing or
        // unusable value just moves on to the next.
        preferred = localFolder(spectacle.value(QString::fromLatin1(key)).toString().trimmed(), homeFolder);
        if (!preferred.isEmpty()) {
            break;
        }
    }
    if (preferred.isEmpty() && !picturesFolder.isEmpty()) {
        preferred = picturesFolder + QStringLiteral("/Screenshots");
    }
    // With an existing folder, or with no candidate at all, nothing is pending and the third field
    // stays empty.
    if (preferred.isEmpty() || QDir(preferred).exists()) {
        return {preferred.isEmpty() ? desktopFolder : preferred, prefix, QString()};
    }
    // The wanted folder doesn't exist yet, so the desktop stands in and the folder is passed along
    // as the pending one.
    return {desktopFolder, prefix, preferred};
}

}  // namespace pastiq
