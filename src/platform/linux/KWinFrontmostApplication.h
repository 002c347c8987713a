// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <functional>
#include <optional>

#include "platform/SystemServices.h"
#include "platform/linux/DesktopEntries.h"

namespace pastiq {

// The active window of a KWin session (KDE Plasma on Wayland), which no other program may ask
// about: a small KWin script of ours, loaded through KWin's scripting interface, tells this object
// of every window that becomes active (its class, its name and its process) over the session bus.
// Only KWin itself is listened to. Named by its desktop entry as on X11.
class KWinFrontmostApplication final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pastiq.FrontWindow")
public:
    // scriptFolder: where the script is written for KWin to read (a private runtime folder).
    KWinFrontmostApplication(QDBusConnection bus, DesktopEntries& entries, QString scriptFolder,
                             QObject* parent = nullptr);
    ~KWinFrontmostApplication() override;

    static constexpr char kObjectPath[] = "/org/pastiq/FrontWindow";
    static constexpr char kPluginName[] = "pastiq-front-window";

    // Loads the script when KWin is on the bus; false when it is not (or refuses the script).
    bool start();
    bool isRunning() const { return running_; }
    // What the script said last; nothing before it said anything.
    std::optional<FrontmostApplicationInfo> query() const;
    void setChangeHandler(std::function<void()> changed) { changed_ = std::move(changed); }

    // The script KWin runs: it calls Activated on the connection named.
    static QByteArray script(const QString& busName);

public Q_SLOTS:
    // From the script: a window became active (class and name empty: none is). KWin passes a
    // script's numbers as int: the process id comes as one.
    Q_SCRIPTABLE void Activated(const QString& windowClass, const QString& resourceName, int pid);

private:
    QDBusConnection bus_;
    DesktopEntries& entries_;
    QString scriptFolder_;
    bool running_ = false;
    std::optional<FrontmostApplicationInfo> current_;
    std::function<void()> changed_;
};

}  // namespace pastiq
