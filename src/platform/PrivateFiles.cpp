/*
 * Creates folders with owner-only mode and checks that a folder is fit for private files.
 * makeFolders climbs to the nearest existing ancestor and creates downward from there.
 * makeOwnFolder builds on it, then checks type, owner and parent before touching the mode, so a
 * folder that fails those checks keeps its mode.
 */
#include "platform/PrivateFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace pastiq::PrivateFiles {
namespace {

constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool fail(QString* error, const QString& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

}  // namespace

bool makeFolders(const QString& path, QString* error) {
    QStringList missing;
    QString folder = QDir::cleanPath(QDir(path).absolutePath());
    // For /a/b/c with only /a there, missing becomes /a/b, /a/b/c, parents first. A dangling link
    // does not count as existing, so the second test stops the climb at it.
    while (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    for (const QString& each : missing) {
        // A failed mkdir is accepted if the folder is there by now, perhaps made by another
        // process.
        if (!QDir().mkdir(each, kOwnerOnlyFolder) && !QFileInfo(each).isDir()) {
            return fail(error, QStringLiteral("Cannot create the folder %1.").arg(each));
        }
    }
    if (!QFileInfo(path).isDir()) {
        return fail(error, QStringLiteral("%1 is not a folder.").arg(path));
    }
    return true;
}

bool makeOwnFolder(const QString& path, QString* error) {
    if (!makeFolders(path, error)) {
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    // lstat looks at a link itself, so a link to a folder fails S_ISDIR.
    if (::lstat(native.constData(), &own) != 0 || !S_ISDIR(own.st_mode) || own.st_uid != ::geteuid()) {
        return fail(error, QStringLiteral("%1 is not a folder of this user's.").arg(path));
    }
    struct stat parent {};
    const QByteArray parentPath = QFile::encodeName(QFileInfo(path).path());
    // A root-owned parent of mode 1777 passes because its sticky bit keeps other users from
    // renaming the folder; mode 0777 fails.
    const bool parentSafe = ::stat(parentPath.constData(), &parent) == 0 &&
                            (parent.st_uid == ::geteuid() || parent.st_uid == 0) &&
                            ((parent.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (parent.st_mode & S_ISVTX) != 0);
    if (!parentSafe) {
        return fail(error, QStringLiteral("Others can change %1.").arg(QFileInfo(path).path()));
    }
    if ((own.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        return fail(error, QStringLiteral("Cannot make %1 private.").arg(path));
    }
    return true;
}

}  // namespace pastiq::PrivateFiles
