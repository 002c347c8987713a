// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

namespace pastiq {

// Ctrl+V typed through the desktop portal's RemoteDesktop (GNOME and KDE on Wayland, where no
// virtual keyboard is offered to programs). The desktop asks the person once; the permission is
// kept with the restore token the portal gives (a private file), so later sessions start without
// asking again. A session lasts while the program runs.
class PortalRemoteDesktopPaste final : public QObject {
    Q_OBJECT
public:
    // tokenPath: where the restore token is kept.
    PortalRemoteDesktopPaste(QDBusConnection bus, QString tokenPath, QObject* parent = nullptr);

    // Whether the session's portal offers RemoteDesktop with a keyboard (asked at once, briefly).
    static bool isOffered(const QDBusConnection& bus);
    // The chord goes out once the session is there (at once when it is; after the person allowed
    // it the first time).
    void paste();

private Q_SLOTS:
    // The desktop ended the session (the person took the permission back): the next paste asks anew.
    void sessionClosed();

private:
    enum class State { none, creating, selecting, starting, ready };
    void sessionCreated(uint response, const QVariantMap& results);
    void devicesSelected(uint response);
    void started(uint response, const QVariantMap& results);
    void typeChord();
    void fail(const char* what);

    QDBusConnection bus_;
    QString tokenPath_;
    QString session_;
    State state_ = State::none;
    bool chordWaiting_ = false;
};

}  // namespace pastiq
