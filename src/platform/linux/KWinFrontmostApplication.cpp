// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/KWinFrontmostApplication.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>

#include "model/Logging.h"
#include "platform/PrivateFile.h"

namespace pastiq {
namespace {

const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kScriptingPath = QStringLiteral("/Scripting");
const QString kScripting = QStringLiteral("org.kde.kwin.Scripting");

}  // namespace

KWinFrontmostApplication::KWinFrontmostApplication(QDBusConnection bus, DesktopEntries& entries,
                                                   QString scriptFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), entries_(entries), scriptFolder_(std::move(scriptFolder)) {}

KWinFrontmostApplication::~KWinFrontmostApplication() {
    if (running_) {
        QDBusMessage unload =
            QDBusMessage::createMethodCall(kKWin, kScriptingPath, kScripting, QStringLiteral("unloadScript"));
        unload << QString::fromLatin1(kPluginName);
        bus_.call(unload, QDBus::NoBlock);
        bus_.unregisterObject(QString::fromLatin1(kObjectPath));
    }
}

QByteArray KWinFrontmostApplication::script(const QString& busName) {
    // Plasma 6 names them windowActivated and activeWindow, Plasma 5 clientActivated and activeClient.
    return QByteArrayLiteral(
               "function tell(w) {\n"
               "    callDBus(\"") +
           busName.toUtf8() + "\", \"" + kObjectPath +
           QByteArrayLiteral(
               "\", \"org.pastiq.FrontWindow\", \"Activated\",\n"
               "             w ? String(w.resourceClass) : \"\", w ? String(w.resourceName) : \"\",\n"
               "             w ? w.pid : 0);\n"
               "}\n"
               "(workspace.windowActivated || workspace.clientActivated).connect(tell);\n"
               "tell(workspace.activeWindow || workspace.activeClient);\n");
}

bool KWinFrontmostApplication::start() {
    if (running_ || !bus_.isConnected() || !bus_.interface()->isServiceRegistered(kKWin)) {
        return running_;
    }
    if (!bus_.registerObject(QString::fromLatin1(kObjectPath), this,
                             QDBusConnection::ExportScriptableSlots)) {
        return false;
    }
    QDir().mkpath(scriptFolder_);
    const QString path = scriptFolder_ + QStringLiteral("/pastiq-front-window.js");
    if (!writePrivateFileAtomically(path, script(bus_.baseService()))) {
        bus_.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    // A script of an earlier run (gone without unloading it) would call a connection that is no more.
    QDBusMessage unload =
        QDBusMessage::createMethodCall(kKWin, kScriptingPath, kScripting, QStringLiteral("unloadScript"));
    unload << QString::fromLatin1(kPluginName);
    bus_.call(unload, QDBus::Block, 2000);
    QDBusMessage load =
        QDBusMessage::createMethodCall(kKWin, kScriptingPath, kScripting, QStringLiteral("loadScript"));
    load << path << QString::fromLatin1(kPluginName);
    const QDBusMessage loaded = bus_.call(load, QDBus::Block, 2000);
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().front().toInt() < 0) {
        qCWarning(log::platform, "pastiq: KWin did not load the script that names the active window");
        bus_.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    bus_.call(QDBusMessage::createMethodCall(kKWin, kScriptingPath, kScripting, QStringLiteral("start")),
              QDBus::Block, 2000);
    running_ = true;
    return true;
}

void KWinFrontmostApplication::Activated(const QString& windowClass, const QString& resourceName, int pid) {
    // Anyone on the session bus could call this; only KWin knows which window is active.
    if (!calledFromDBus() || message().service() != bus_.interface()->serviceOwner(kKWin).value()) {
        return;
    }
    FrontmostApplicationInfo info;
    info.ownWindow = pid == QCoreApplication::applicationPid();
    std::optional<DesktopEntries::Entry> entry;
    for (const QString& name : {windowClass, resourceName}) {
        if (!entry && !name.isEmpty()) {
            entry = entries_.byID(name);
            if (!entry) {
                entry = entries_.byWindowClass(name);
            }
        }
    }
    const QString id = entry ? entry->id : (!windowClass.isEmpty() ? windowClass : resourceName);
    if (!id.isEmpty()) {
        info.bundleID = id;
        info.name = entry ? entry->name : id;
    }
    current_ = info;
    if (changed_) {
        changed_();
    }
}

std::optional<FrontmostApplicationInfo> KWinFrontmostApplication::query() const {
    return current_;
}

}  // namespace pastiq
