// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>

namespace pastiq {

// Shows a file or folder selected in its folder by the desktop's file manager
// (org.freedesktop.FileManager1 ShowItems: Nautilus, Dolphin, Nemo, Caja, Thunar and others answer
// it). Where none answers, the folder that holds it is opened by the desktop's default application
// for folders. Only paths that exist are shown; false for one that does not.
bool revealInFileManager(const QString& path, QDBusConnection bus = QDBusConnection::sessionBus());

}  // namespace pastiq
