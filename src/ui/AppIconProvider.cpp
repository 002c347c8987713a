// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AppIconProvider.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace pastiq {

// Looks for the application's icon among a fixed list of files, installed ones before those under
// the working folder. The overload without arguments supplies both folders from the running
// process; the other takes them as given. Nothing is cached, so each call goes to the disk again.
std::optional<QString> AppIconProvider::resourceFolder() {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/pastiq");
    if (!QFileInfo(folder).isDir()) {
        return std::nullopt;
    }
    return QDir::cleanPath(folder);
}

std::optional<QImage> AppIconProvider::loadAppIcon(const std::optional<QString>& resourceFolder,
                                                   const QString& workingDirectory) {
    QStringList candidates;
    if (resourceFolder) {
        for (const char* name : {"pastiq.svg", "512.png", "256.png"}) {
            candidates.append(*resourceFolder + u'/' + QLatin1String(name));
        }
    }
    for (const char* name :
         {"/Resources/pastiq.svg", "/Resources/512.png", "/Resources/256.png", "/dist/pastiq.svg"}) {
        candidates.append(workingDirectory + QLatin1String(name));
    }
    for (const QString& path : std::as_const(candidates)) {
        if (!QFileInfo::exists(path)) {
            continue;
        }
        // An existing file can still fail to decode, an SVG without Qt's SVG image plugin for one;
        // the image is then null and the next candidate gets its turn.
        QImage image(path);
        if (!image.isNull()) {
            return image;
        }
    }
    return std::nullopt;
}

std::optional<QImage> AppIconProvider::loadAppIcon() {
    return loadAppIcon(resourceFolder(), QDir::currentPath());
}

}  // namespace pastiq
