// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrivateFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace pastiq::PrivateFiles {
namespace {

// Makes folders for this user alone and checks those that already exist. makeOwnFolder builds on
// makeFolders, then tests type, owner and parent before it tightens the mode. claimOwnFolder works
// without either and turns to a fresh name where the others would report an error.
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
    // Climbs to the nearest existing folder: with only /a there, /a/b/c gives the list /a/b,
    // /a/b/c, parents first. A dangling link does not exist for exists(), so isSymLink ends the
    // climb at it.
    while (!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        // The root is its own parent; without this the loop would not end.
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    for (const QString& each : missing) {
        if (!QDir().mkdir(each, kOwnerOnlyFolder)) {
            const int failure = errno;
            // Another process may have made the folder since the climb, which is as good as making
            // it here.
            if (!QFileInfo(each).isDir()) {
                fail(error,
                     QCoreApplication::translate("PrivateFiles", "Cannot create the folder %1.").arg(each));
                errno = failure;
                return false;
            }
        }
    }
    // Catches a path that was already there as a file, for which the loop above had nothing to
    // make.
    if (!QFileInfo(path).isDir()) {
        fail(error, QCoreApplication::translate("PrivateFiles", "%1 is not a folder.").arg(path));
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool makeOwnFolder(const QString& path, QString* error) {
    if (!makeFolders(path, error)) {
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat own {};
    if (::lstat(native.constData(), &own) != 0 || !S_ISDIR(own.st_mode) || own.st_uid != ::geteuid()) {
        return fail(
            error,
            QCoreApplication::translate("PrivateFiles", "%1 is not a folder of this user's.").arg(path));
    }
    struct stat parent {};
    const QByteArray parentPath = QFile::encodeName(QFileInfo(path).path());
    // A root-owned parent of mode 1777 passes, because the sticky bit keeps others from renaming
    // our folder; 0777 does not.
    const bool parentSafe = ::stat(parentPath.constData(), &parent) == 0 &&
                            (parent.st_uid == ::geteuid() || parent.st_uid == 0) &&
                            ((parent.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (parent.st_mode & S_ISVTX) != 0);
    if (!parentSafe) {
        return fail(
            error,
            QCoreApplication::translate("PrivateFiles", "Others can change %1.").arg(QFileInfo(path).path()));
    }
    if ((own.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        return fail(error, QCoreApplication::translate("PrivateFiles", "Cannot make %1 private.").arg(path));
    }
    return true;
}

std::optional<QString> claimOwnFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Trying mkdir first leaves no gap between a look and the making; a folder already there goes
    // through the same checks as a new one.
    if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) {
        struct stat own {};
        const bool ours = ::lstat(native.constData(), &own) == 0 && S_ISDIR(own.st_mode) &&
                          own.st_uid == ::geteuid() && (own.st_mode & (S_IWGRP | S_IWOTH)) == 0;
        // Our own folder of mode 0755 is narrowed to 0700 and used, while one of 0775 has already
        // failed the test above.
        if (ours && ((own.st_mode & 07777) == 0700 || ::chmod(native.constData(), 0700) == 0)) {
            return path;
        }
    }
    // mkdtemp makes a new folder (0700) under a name nobody had, never one that was there.
    QByteArray another = native + "-XXXXXX";
    // The X's are replaced inside the buffer, so the caller must use the returned path, not the
    // one it passed.
    if (::mkdtemp(another.data()) == nullptr) {
        return std::nullopt;
    }
    return QFile::decodeName(another);
}

}  // namespace pastiq::PrivateFiles
