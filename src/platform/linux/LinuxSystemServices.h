// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/SystemServices.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/KWinFrontmostApplication.h"
#include "platform/linux/PortalRemoteDesktopPaste.h"
#include "platform/linux/SelectionSound.h"
#include "platform/linux/SwayFrontmostApplication.h"
#include "platform/linux/UPowerPowerSource.h"
#include "platform/linux/WaylandPaste.h"
#include "platform/linux/X11FrontmostApplication.h"
#include "platform/linux/X11HotkeyService.h"
#include "platform/linux/X11Paste.h"

namespace pastiq {

class LinuxSystemServices final : public SystemServices {
public:
    // machineInfoPath is /etc/machine-info outside tests.
    explicit LinuxSystemServices(QString machineInfoPath = QStringLiteral("/etc/machine-info"))
        : machineInfoPath_(std::move(machineInfoPath)) {}

    // The application of the focused window: by sway's IPC in a sway session, by a KWin script of
    // ours under KWin on Wayland, else of the active X11 window; nothing elsewhere on native Wayland
    // or without a window.
    FrontmostApplicationInfo frontmostApplicationInfo() override;
    // By KWin's script, or by the X server's property notices where the window manager names the
    // active window (not under sway, which is asked each time).
    bool followFrontmostApplication(std::function<void()> changed) override;
    // PRETTY_HOSTNAME of machine-info when set, else the kernel's host name.
    std::optional<QString> localizedHostName() override;
    // Ctrl+V through XTest.
    PasteInvocationResult pasteIntoFrontmostApplication() override;
    void playSelectionSound() override;
    ScreenshotSettings screenshotSettings() override;
    // Linux keeps no "screen capture" mark on files: the name decides.
    std::optional<bool> isScreenCapture(const QString&) override { return std::nullopt; }
    // The screenshot folder, watched by inotify.
    std::unique_ptr<ScreenshotSource> makeScreenshotSource() override;
    PowerSource& powerSource() override;
    HotkeyService& hotkeyService() override;
    void showNotification(const QString& key, const QString& title, const QString& body,
                          const QList<NotificationAction>& actions) override;
    void withdrawNotification(const QString& key) override;
    void setNotificationActionHandler(std::function<void(const QString&, const QString&)> chosen) override;

private:
    QString machineInfoPath_;
    X11FrontmostApplication frontmost_;
    DesktopEntries swayEntries_;
    SwayFrontmostApplication sway_{swayEntries_};
    // Under KWin on Wayland; made at the first question, kept only when KWin took the script.
    KWinFrontmostApplication* kwin();
    bool kwinTried_ = false;
    std::unique_ptr<KWinFrontmostApplication> kwin_;
    // Made on first use: each holds a connection or a context of its own.
    std::unique_ptr<WaylandPaste> waylandPaste_;
    std::optional<bool> remoteDesktopOffered_;
    std::unique_ptr<PortalRemoteDesktopPaste> remoteDesktopPaste_;
    std::unique_ptr<X11Paste> paste_;
    std::unique_ptr<SelectionSound> sound_;
    std::unique_ptr<UPowerPowerSource> power_;
    std::unique_ptr<HotkeyService> hotkeys_;
    DesktopNotifications& notifications();
    std::unique_ptr<DesktopNotifications> notifications_;
};

// KDE Spectacle's save folder when its settings name one ("~" is the home folder), else the
// Screenshots folder of Pictures. Until that folder exists (desktops make it with the first
// screenshot) the desktop is watched and the folder is pending. Screenshots are named "Screenshot…"
// by GNOME, KDE and Xfce alike.
ScreenshotSettings linuxScreenshotSettings(const QString& configFolder, const QString& homeFolder,
                                           const QString& picturesFolder, const QString& desktopFolder);

// The PRETTY_HOSTNAME value of an os-release style text (shell-quoted or bare), if any.
std::optional<QString> prettyHostNameFromMachineInfo(const QByteArray& text);

}  // namespace pastiq
