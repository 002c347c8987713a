// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasteboard/FileStaging.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include "platform/PrivateFile.h"
#include "platform/PrivateFiles.h"

namespace pastiq {
namespace {

// The name is appended to a folder path, so a slash or ".." would place the file outside that
// folder.
bool isSingleFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

FileStaging::FileStaging(QString folder) : folder_(std::move(folder)) {}

void FileStaging::beginWrite(const QString& fingerprint) {
    // take also removes the entry from the map, so the new write starts without folders.
    for (const QString& folder : foldersByFingerprint_.take(fingerprint)) {
        QDir(folder).removeRecursively();
    }
    latest_ = fingerprint;
}

std::optional<QString> FileStaging::newWriteFolder(QString* error) {
    if (!PrivateFiles::makeOwnFolder(folder_, error)) {
        return std::nullopt;
    }
    const QString folder =
        folder_ + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = tr("Cannot create the folder %1.").arg(folder);
        return std::nullopt;
    }
    foldersByFingerprint_[latest_].append(folder);
    return folder;
}

FileStaging::StagedFile FileStaging::stage(const QString& name, const QByteArray& bytes) {
    const QString fileName =
        name.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : name;
    if (!isSingleFileName(fileName)) {
        return {std::nullopt, tr("Not a file name: %1").arg(name)};
    }
    // Two files of one clip may share a name (a.txt from two folders): each gets a folder of its own.
    std::optional<QString> folder;
    for (const QString& existing : foldersByFingerprint_.value(latest_)) {
        if (!QFileInfo::exists(existing + QLatin1Char('/') + fileName)) {
            folder = existing;
            break;
        }
    }
    QString error;
    if (!folder) {
        folder = newWriteFolder(&error);
    }
    if (!folder) {
        return {std::nullopt, error};
    }
    const QString path = *folder + QLatin1Char('/') + fileName;
    if (!writePrivateFileAtomically(path, bytes, &error)) {
        return {std::nullopt, error};
    }
    return {path, QString()};
}

void FileStaging::keepOnly(const QSet<QString>& keep, bool keepLatest) {
    for (auto it = foldersByFingerprint_.begin(); it != foldersByFingerprint_.end();) {
        if (keep.contains(it.key()) || (keepLatest && it.key() == latest_)) {
            ++it;
            continue;
        }
        for (const QString& folder : it.value()) {
            QDir(folder).removeRecursively();
        }
        // erase returns the next entry, so the iterator is advanced by hand only for entries that
        // are kept.
        it = foldersByFingerprint_.erase(it);
    }
}

void FileStaging::removeAll() {
    foldersByFingerprint_.clear();
    // Only a folder of ours is emptied; one someone else made (or a link put in its place) is left
    // alone, and the files go to a new folder of another name.
    if (const auto own = PrivateFiles::claimOwnFolder(folder_)) {
        if (*own == folder_) {
            QDir(folder_).removeRecursively();
        }
        folder_ = *own;
    }
}

}  // namespace pastiq
