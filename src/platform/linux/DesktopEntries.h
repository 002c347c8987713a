// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace pastiq {

// The installed applications' desktop entries (XDG application folders), found by desktop-file id or
// by the window class their windows carry.
class DesktopEntries {
public:
    struct Entry {
        QString id;    // "org.keepassxc.KeePassXC", without ".desktop"
        QString name;  // Name, localised for the user where the entry says
    };

    // folders: the "applications" folders to read, most important first; by default the XDG ones.
    explicit DesktopEntries(std::optional<QStringList> folders = std::nullopt);

    std::optional<Entry> byID(const QString& id);
    std::optional<Entry> byWindowClass(const QString& windowClass);

    static QStringList defaultFolders();

private:
    void loadIfStale(bool missed);

    QStringList folders_;
    QHash<QString, Entry> byLowerID_;
    QHash<QString, QString> idByLowerWindowClass_;
    qint64 loadedAtMs_ = -1;
};

}  // namespace pastiq
