// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QTimer>

#include "platform/HotkeyService.h"

namespace pastiq {

// Hot keys through the desktop portal's GlobalShortcuts (KDE Plasma on Wayland has it): the desktop
// binds each of our shortcuts by its name, offered with our chord as the trigger it would like, and
// tells us when one is pressed. The desktop may ask the person first and may bind another key: a
// registration is taken on trust, and the portal's answer is what counts.
class PortalGlobalShortcuts final : public QObject, public HotkeyService {
    Q_OBJECT
public:
    explicit PortalGlobalShortcuts(QDBusConnection bus, QObject* parent = nullptr);

    // Whether the session's portal offers GlobalShortcuts (asked at once, briefly).
    static bool isOffered(const QDBusConnection& bus);
    // The trigger as the desktop portal writes it for a stored chord ("CTRL+ALT+v"); empty for a
    // key code without a key of ours.
    static QString preferredTrigger(quint32 keyCode, quint32 modifiers);

    bool registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) override;
    bool registerNamedHotkey(quint32 number, const QString& name, quint32 keyCode,
                             quint32 modifiers) override;
    void unregisterHotkey(quint32 number) override;
    void setPressedHandler(std::function<void(quint32 number)> handler) override {
        handler_ = std::move(handler);
    }
    // The portal gives the keys to no program: what is typed goes to the window in front.
    bool holdKeyboard(quint32 /*time*/) override { return false; }
    QList<TypedKey> releaseKeyboard() override { return {}; }

private Q_SLOTS:
    void activated(const QDBusObjectPath& session, const QString& shortcutID, qulonglong timestamp,
                   const QVariantMap& options);
    void deactivated(const QDBusObjectPath& session, const QString& shortcutID, qulonglong timestamp,
                     const QVariantMap& options);
    void sessionClosed();

private:
    struct Shortcut {
        quint32 number = 0;
        QString trigger;
    };
    void createSession();
    void sessionCreated(uint response, const QVariantMap& results);
    void fire(const QString& shortcutID);
    void bindSoon();
    void bind();

    QDBusConnection bus_;
    std::function<void(quint32)> handler_;
    QMap<QString, Shortcut> shortcuts_;  // by name
    QString session_;
    bool creating_ = false;
    QTimer bindTimer_;
    QString pressed_;  // pressed, waiting to be let go
    QTimer releaseTimer_;
};

}  // namespace pastiq
