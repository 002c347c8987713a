// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FileManagerReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace pastiq {

// Asks the desktop's file manager over D-Bus to show the item, and opens the folder around it if
// that call fails. An empty path or one that does not exist gives false. True means only that the
// attempt was started: the answer, or an error after at most 5 seconds, is handled later from the
// event loop.
bool revealInFileManager(const QString& path, QDBusConnection bus) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return false;
    }
    const QString absolute = info.absoluteFilePath();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call.setArguments({QStringList{QUrl::fromLocalFile(absolute).toString()}, QString()});
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    // Runs after this function has returned, so it holds its own copy of the path.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [absolute](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError()) {
            // A folder, never the file itself: opening the file would run what it is.
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(absolute).absolutePath()));
        }
    });
    return true;
}

}  // namespace pastiq
