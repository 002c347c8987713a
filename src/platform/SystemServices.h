// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/HotkeyService.h"
#include "platform/PowerSource.h"

namespace pastiq {

struct FrontmostApplicationInfo {
    std::optional<QString> bundleID;
    std::optional<QString> name;
    bool ownWindow = false;  // a window of this very process (ours, not an application to act on)
};

// A button on a desktop notification: the id it is reported by and its label.
struct NotificationAction {
    QString id;
    QString label;
    bool operator==(const NotificationAction&) const = default;
};

enum class PasteInvocationResult { posted, accessibilityNotTrusted, eventCreationFailed };

// Where the system saves screenshots and how it names them. Desktops make their screenshot folder
// when they save the first screenshot: until pendingFolder exists, screenshots go to folder.
struct ScreenshotSettings {
    QString folder;
    QString namePrefix;
    QString pendingFolder;
};

class ScreenshotSource;

class SystemServices {
public:
    virtual ~SystemServices() = default;
    // The application the user is working in; both parts absent when it is unknown.
    virtual FrontmostApplicationInfo frontmostApplicationInfo() = 0;
    // Calls changed, on the main thread, whenever the application in front may have changed. False
    // when the platform cannot tell: then only asking finds out. An empty function stops it.
    virtual bool followFrontmostApplication(std::function<void()> changed) {
        (void)changed;
        return false;
    }
    // The computer's name as people know it, untrimmed; none when the system has none.
    virtual std::optional<QString> localizedHostName() = 0;
    // The platform's paste chord, posted to whatever has the keyboard focus.
    virtual PasteInvocationResult pasteIntoFrontmostApplication() = 0;
    // The short sound of a clip arriving.
    virtual void playSelectionSound() = 0;
    virtual ScreenshotSettings screenshotSettings() = 0;
    // Whether the file is a screen capture, when the system records it; none when it does not say.
    virtual std::optional<bool> isScreenCapture(const QString& path) = 0;
    // What tells of new screenshots (the screenshot folder, watched), made when they are wanted.
    virtual std::unique_ptr<ScreenshotSource> makeScreenshotSource() = 0;
    virtual PowerSource& powerSource() = 0;
    virtual HotkeyService& hotkeyService() = 0;
    // A desktop notification, for what a person must learn with no window open. One key shows one
    // notification at a time: showing it again replaces it; withdrawing it takes it away.
    // With actions it stays until withdrawn or answered; chosen learns which action of which key.
    virtual void showNotification(const QString& key, const QString& title, const QString& body,
                                  const QList<NotificationAction>& actions) = 0;
    virtual void withdrawNotification(const QString& key) = 0;
    virtual void setNotificationActionHandler(
        std::function<void(const QString& key, const QString& action)> chosen) = 0;
};

}  // namespace pastiq
