// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/XdgAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace pastiq {
namespace {

// Exec= quoting as desktop files want it: reserved characters go inside double quotes, escaped.
QString quotedArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (!std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); })) {
        return argument;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // These four stay special inside double quotes. For /opt/a$b the loop gives "/opt/a\$b",
        // and the last step writes "/opt/a\\$b" to the file; a backslash in the path ends up as
        // four.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    quoted += u'"';
    // Inside a string value a backslash is escaped once more.
    return quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
}

// Hidden=true in the entry's main group: the user or the desktop switched the entry off.
bool isHidden(const QByteArray& text) {
    bool inMainGroup = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Other groups may hold keys of the same name, which say nothing about the entry
            // itself.
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.startsWith("Hidden")) {
            const qsizetype equals = line.indexOf('=');
            // The whole key is compared, so Hidden[de] or HiddenX does not count. The first exact
            // match decides.
            if (equals > 0 && line.left(equals).trimmed() == "Hidden") {
                return line.mid(equals + 1).trimmed() == "true";
            }
        }
    }
    return false;
}

}  // namespace

XdgAutostartEntry::XdgAutostartEntry(QString filePath, QString program)
    : filePath_(std::move(filePath)), program_(std::move(program)) {}

QString XdgAutostartEntry::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/pastiq.desktop");
}

bool XdgAutostartEntry::isEnabled() const {
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return !isHidden(file.readAll());
}

bool XdgAutostartEntry::registerItem() {
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath())) {
        return false;
    }
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString entry =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Pastiq\n"
            "Comment=Clipboard history and sync between your computers\n"
            // At login it starts in the tray: the window opens when it is asked for.
            "Exec=%1 --background\n"
            // Once the program is removed, desktops skip the entry.
            "TryExec=%2\n"
            "Icon=org.pastiq.Pastiq\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n")
            .arg(quotedArgument(program_), QString(program_).replace(u'\\', QStringLiteral("\\\\")));
    file.write(entry.toUtf8());
    return file.commit();
}

bool XdgAutostartEntry::unregisterItem() {
    // Also false when there is no entry to remove.
    return QFile::remove(filePath_);
}

}  // namespace pastiq
