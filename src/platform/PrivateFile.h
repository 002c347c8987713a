// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace pastiq {

// Replaces the file at path with bytes, atomically: they go to a new file beside it, made with mode
// 0600 from the start (nobody else can open it, not even for a moment while it is empty), which is
// synced and then renamed over the target. A crash leaves the old file or the new one. On failure the
// target is untouched, the new file is gone, and error (when given) and errno say why.
bool writePrivateFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A new file of mode 0600 beside path, filled through its descriptor (by this process or another one
// it is handed to) and then put in place of path, synced; dropped unless committed.
class PrivateFileReplacement {
public:
    explicit PrivateFileReplacement(const QString& path);
    ~PrivateFileReplacement();
    PrivateFileReplacement(const PrivateFileReplacement&) = delete;
    PrivateFileReplacement& operator=(const PrivateFileReplacement&) = delete;

    // -1 when the file could not be made.
    int descriptor() const { return fd_; }
    // Writes bytes at the end of what this process wrote so far.
    bool append(QByteArrayView bytes);
    bool commit(QString* error = nullptr);

private:
    QString path_;
    QByteArray temporary_;
    int fd_ = -1;
};

// Appends bytes to the file (made with mode 0600 when missing) and syncs it before returning. On
// failure (of these and of a commit above) errno says why.
bool appendToPrivateFileDurably(const QString& path, const QByteArray& bytes);

// Syncs a folder, so the names made or removed in it last through a crash of the system.
bool syncFolder(const QString& path);

}  // namespace pastiq
