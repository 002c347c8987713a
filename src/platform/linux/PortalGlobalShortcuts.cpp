// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PortalGlobalShortcuts.h"

#include <xkbcommon/xkbcommon.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include "model/Logging.h"
#include "platform/linux/PortalRequest.h"
#include "platform/linux/X11Keys.h"

namespace pastiq {
namespace {

using portal::kPath;
using portal::kService;
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One shortcut as the portal takes it: its name and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut) {
    out.beginStructure();
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

// What each of our shortcuts does, as the desktop shows it beside the key.
QString describe(const QString& name) {
    if (name == QLatin1String("spotlight")) {
        return PortalGlobalShortcuts::tr("Search the clipboard history");
    }
    if (name == QLatin1String("open")) {
        return PortalGlobalShortcuts::tr("Open Pastiq");
    }
    if (name == QLatin1String("copySync")) {
        return PortalGlobalShortcuts::tr("Send the clipboard to your computers");
    }
    if (name == QLatin1String("pasteLast")) {
        return PortalGlobalShortcuts::tr("Paste the latest clip");
    }
    return name;
}

}  // namespace
}  // namespace pastiq

Q_DECLARE_METATYPE(pastiq::PortalShortcut)

namespace pastiq {

PortalGlobalShortcuts::PortalGlobalShortcuts(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    bindTimer_.setSingleShot(true);
    bindTimer_.setInterval(0);  // the registrations of one turn of the event loop go as one request
    connect(&bindTimer_, &QTimer::timeout, this, &PortalGlobalShortcuts::bind);
    // From the portal only (QtDBus follows the owner of its name). QtDBus finds the slot's argument
    // types by name, which it knows of QDBusObjectPath only once it is registered.
    qRegisterMetaType<QDBusObjectPath>();
    bus_.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                 SLOT(activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    bus_.connect(kService, kPath, kInterface, QStringLiteral("Deactivated"), this,
                 SLOT(deactivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // A press is acted on when its keys are let go (what it does, a paste above all, must not meet
    // the shortcut's modifiers still held), or after a moment for a desktop that never says so.
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(1500);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { fire(std::exchange(pressed_, QString())); });
}

bool PortalGlobalShortcuts::isOffered(const QDBusConnection& bus) {
    const std::optional<uint> number = portal::numberProperty(bus, kInterface, QStringLiteral("version"));
    return number && *number >= 1;
}

QString PortalGlobalShortcuts::preferredTrigger(quint32 keyCode, quint32 modifiers) {
    const auto keysym = keysymForKeyCode(keyCode);
    if (!keysym) {
        return {};
    }
    char name[64] = {};
    if (xkb_keysym_get_name(*keysym, name, sizeof name) <= 0) {
        return {};
    }
    // X's masks: Shift 1, Control 4, Mod1 (Alt) 8, Mod4 (Super) 64.
    const quint16 mask = x11ModifierMask(modifiers);
    QStringList parts;
    if (mask & 4) {
        parts << QStringLiteral("CTRL");
    }
    if (mask & 8) {
        parts << QStringLiteral("ALT");
    }
    if (mask & 1) {
        parts << QStringLiteral("SHIFT");
    }
    if (mask & 64) {
        parts << QStringLiteral("LOGO");
    }
    parts << QString::fromLatin1(name);
    return parts.join(QLatin1Char('+'));
}

bool PortalGlobalShortcuts::registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) {
    return registerNamedHotkey(number, QString::number(number), keyCode, modifiers);
}

bool PortalGlobalShortcuts::registerNamedHotkey(quint32 number, const QString& name, quint32 keyCode,
                                                quint32 modifiers) {
    const QString trigger = preferredTrigger(keyCode, modifiers);
    if (trigger.isEmpty()) {
        return false;
    }
    shortcuts_.insert(name, {number, trigger});
    bindSoon();
    return true;
}

void PortalGlobalShortcuts::unregisterHotkey(quint32 number) {
    // The portal has no way to take a binding back: a press of a shortcut no longer ours finds
    // no number and is dropped.
    shortcuts_.removeIf([number](const auto& entry) { return entry.value().number == number; });
}

void PortalGlobalShortcuts::createSession() {
    if (creating_ || !session_.isEmpty()) {
        return;
    }
    creating_ = true;
    PortalRequest::send(
        bus_, QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession")),
        {{QStringLiteral("session_handle_token"), QStringLiteral("pastiq")}}, this,
        [this](uint response, const QVariantMap& results) { sessionCreated(response, results); });
}

void PortalGlobalShortcuts::sessionCreated(uint response, const QVariantMap& results) {
    creating_ = false;
    if (response != 0) {
        qCWarning(log::platform, "pastiq: the desktop portal did not open a shortcuts session");
        return;
    }
    // Older portals answer the handle as a string, newer ones as an object path.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    session_ = handle.canConvert<QDBusObjectPath>() && handle.userType() == qMetaTypeId<QDBusObjectPath>()
                   ? handle.value<QDBusObjectPath>().path()
                   : handle.toString();
    if (!session_.isEmpty()) {
        bus_.connect(kService, session_, QStringLiteral("org.freedesktop.portal.Session"),
                     QStringLiteral("Closed"), this, SLOT(sessionClosed()));
        bind();
    }
}

void PortalGlobalShortcuts::sessionClosed() {
    // The portal went away or ended the session: a new one, with every shortcut bound again.
    bus_.disconnect(kService, session_, QStringLiteral("org.freedesktop.portal.Session"),
                    QStringLiteral("Closed"), this, SLOT(sessionClosed()));
    session_.clear();
    if (!shortcuts_.isEmpty()) {
        createSession();
    }
}

void PortalGlobalShortcuts::bindSoon() {
    if (session_.isEmpty()) {
        createSession();  // binds once the session is there
        return;
    }
    bindTimer_.start();
}

void PortalGlobalShortcuts::bind() {
    if (session_.isEmpty() || shortcuts_.isEmpty()) {
        return;
    }
    QList<PortalShortcut> offered;
    for (auto it = shortcuts_.cbegin(); it != shortcuts_.cend(); ++it) {
        offered.append({it.key(),
                        {{QStringLiteral("description"), describe(it.key())},
                         {QStringLiteral("preferred_trigger"), it->trigger}}});
    }
    QDBusMessage bindCall =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("BindShortcuts"));
    bindCall << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(offered) << QString();
    PortalRequest::send(bus_, bindCall, {}, this, [](uint response, const QVariantMap&) {
        if (response != 0) {
            qCInfo(log::platform, "pastiq: the desktop did not bind Pastiq's shortcuts");
        }
    });
}

void PortalGlobalShortcuts::activated(const QDBusObjectPath& session, const QString& shortcutID,
                                      qulonglong /*timestamp*/, const QVariantMap& /*options*/) {
    if (session.path() != session_ || !shortcuts_.contains(shortcutID)) {
        return;
    }
    fire(std::exchange(pressed_, shortcutID));  // one still waiting for its release goes now
    releaseTimer_.start();
}

void PortalGlobalShortcuts::deactivated(const QDBusObjectPath& session, const QString& shortcutID,
                                        qulonglong /*timestamp*/, const QVariantMap& /*options*/) {
    if (session.path() == session_ && shortcutID == pressed_) {
        releaseTimer_.stop();
        fire(std::exchange(pressed_, QString()));
    }
}

void PortalGlobalShortcuts::fire(const QString& shortcutID) {
    if (const auto it = shortcuts_.constFind(shortcutID); it != shortcuts_.cend() && handler_) {
        handler_(it->number);
    }
}

}  // namespace pastiq
