// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QPointer>
#include <memory>
#include <utility>

#include "platform/ScreenshotWatcher.h"
#include "platform/SystemServices.h"
#include "platform/fake/FakeScreenshotSource.h"

namespace pastiq {

class FakePowerSource final : public PowerSource {
public:
    bool onBattery = false;
    bool canMonitor = true;

    bool isRunningOnBattery() override {
        ++queries;
        return onBattery;
    }
    bool startMonitoring(std::function<void()> handler) override {
        // A refused start leaves onChange as it was, so isMonitored does not turn true through a
        // start that failed.
        if (!canMonitor) {
            return false;
        }
        onChange = std::move(handler);
        return true;
    }
    void stopMonitoring() override { onChange = nullptr; }
    bool isMonitored() const { return onChange != nullptr; }
    // The system reports a power change (plugged in or out).
    void change(bool battery) {
        // Stored before the handler runs, so a handler that asks isRunningOnBattery gets the new
        // state. The handler also runs when the value is the same as before.
        onBattery = battery;
        if (onChange) {
            onChange();
        }
    }

    int queries = 0;
    std::function<void()> onChange;
};

class FakeHotkeyService final : public HotkeyService {
public:
    struct Chord {
        quint32 keyCode = 0;
        quint32 modifiers = 0;
        bool operator==(const Chord&) const = default;
    };
    QMap<quint32, Chord> registered;  // by number
    QList<Chord> refused;             // chords the system will not give
    // A desktop whose own settings bind every key (a Wayland one without the portal).
    bool boundByDesktop = false;

    HotkeyAvailability availability() const override {
        return boundByDesktop ? HotkeyAvailability::desktopSettings : HotkeyAvailability::programs;
    }
    QString desktopBindingPlace() const override { return QStringLiteral("Settings → Keyboard"); }

    bool registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) override {
        if (boundByDesktop || refused.contains(Chord{keyCode, modifiers})) {
            return false;
        }
        registered.insert(number, {keyCode, modifiers});
        return true;
    }
    void unregisterHotkey(quint32 number) override { registered.remove(number); }
    void setPressedHandler(std::function<void(quint32)> handler) override { pressed_ = std::move(handler); }
    bool holdKeyboard(quint32 /*time*/) override {
        held = true;
        return true;
    }
    QList<TypedKey> releaseKeyboard() override {
        held = false;
        return std::exchange(typedWhileHeld, {});
    }
    bool held = false;
    QList<TypedKey> typedWhileHeld;

    // The user presses the chord; false when no hot key has it.
    bool press(quint32 keyCode, quint32 modifiers) {
        for (auto it = registered.cbegin(); it != registered.cend(); ++it) {
            // Numbers are tried in ascending order and the first match wins: with one chord under
            // 2 and 5, the handler gets 2. Without a handler the press counts as not taken.
            if (it.value() == Chord{keyCode, modifiers} && pressed_) {
                pressed_(it.key());
                return true;
            }
        }
        return false;
    }

private:
    std::function<void(quint32)> pressed_;
};

class FakeSystemServices final : public SystemServices {
public:
    FrontmostApplicationInfo frontmost;
    std::optional<QString> hostName = QStringLiteral("Test Computer");
    int frontmostQueries = 0;
    PasteInvocationResult pasteResult = PasteInvocationResult::posted;
    int pastes = 0;
    int sounds = 0;
    ScreenshotSettings screenshots;
    QMap<QString, bool> screenCaptureByPath;
    FakePowerSource power;
    FakeHotkeyService hotkeys;

    FrontmostApplicationInfo frontmostApplicationInfo() override {
        ++frontmostQueries;
        return frontmost;
    }
    // Set: the front application is followed by its notices (switchTo), as on X11.
    bool reportsFrontmostChanges = false;
    bool followFrontmostApplication(std::function<void()> changed) override {
        frontmostChanged_ = std::move(changed);
        return reportsFrontmostChanges;
    }
    // Another application comes to the front.
    void switchTo(const FrontmostApplicationInfo& app) {
        frontmost = app;
        if (reportsFrontmostChanges && frontmostChanged_) {
            frontmostChanged_();
        }
    }
    std::optional<QString> localizedHostName() override { return hostName; }
    PasteInvocationResult pasteIntoFrontmostApplication() override {
        ++pastes;
        return pasteResult;
    }
    void playSelectionSound() override { ++sounds; }
    ScreenshotSettings screenshotSettings() override { return screenshots; }
    std::optional<bool> isScreenCapture(const QString& path) override {
        const auto it = screenCaptureByPath.constFind(path);
        return it == screenCaptureByPath.cend() ? std::nullopt : std::optional(*it);
    }
    // Set: the real watcher of the screenshot folder (benchmarks); else a source the test tells of
    // each screenshot (announceScreenshot), made only while screenshots are wanted.
    bool watchesScreenshotFolder = false;
    QPointer<FakeScreenshotSource> screenshotSource;
    // Where the source watches now; none when nothing does.
    std::optional<ScreenshotSettings> watchedScreenshots() const {
        const FakeScreenshotSource* source = screenshotSource.data();
        return source != nullptr && source->watching ? std::optional(source->settings) : std::nullopt;
    }
    // A screenshot saved at path, as the watcher announces it once written.
    void announceScreenshot(const QString& path) {
        if (FakeScreenshotSource* source = screenshotSource.data(); source != nullptr) {
            source->announce(path);
        }
    }
    std::unique_ptr<ScreenshotSource> makeScreenshotSource() override {
        if (watchesScreenshotFolder) {
            return std::make_unique<ScreenshotWatcher>(
                [this](const QString& path) { return isScreenCapture(path); });
        }
        auto source = std::make_unique<FakeScreenshotSource>();
        screenshotSource = source.get();
        return source;
    }
    PowerSource& powerSource() override { return power; }
    HotkeyService& hotkeyService() override { return hotkeys; }
    // The notifications on screen now, by key: title and body, and their actions.
    QMap<QString, QPair<QString, QString>> notifications;
    QMap<QString, QList<NotificationAction>> notificationActions;
    int notificationsShown = 0;
    void showNotification(const QString& key, const QString& title, const QString& body,
                          const QList<NotificationAction>& actions) override {
        notifications.insert(key, {title, body});
        notificationActions.insert(key, actions);
        ++notificationsShown;
    }
    void withdrawNotification(const QString& key) override {
        notifications.remove(key);
        notificationActions.remove(key);
    }
    void setNotificationActionHandler(std::function<void(const QString&, const QString&)> chosen) override {
        notificationChosen = std::move(chosen);
    }
    // As the person clicking the action on the notification would.
    void chooseNotificationAction(const QString& key, const QString& action) {
        const QList<NotificationAction> offered = notificationActions.value(key);
        if (notificationChosen &&
            std::any_of(offered.cbegin(), offered.cend(),
                        [&action](const NotificationAction& a) { return a.id == action; })) {
            notificationChosen(key, action);
        }
    }
    std::function<void(const QString&, const QString&)> notificationChosen;

private:
    std::function<void()> frontmostChanged_;
};

}  // namespace pastiq
