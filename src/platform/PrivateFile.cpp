// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pastiq {
namespace {

// Puts bytes on disk through POSIX descriptors, either as a whole new file renamed over the old
// one or as an append. The one-shot function and the replacement class keep the same order:
// mkostemp, write, fsync, close, rename, with an unlink when a step fails. Every write goes
// through writeAll, and errno is saved before cleanup calls can overwrite it.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            // A signal that came before any byte was written is no failure: the same range is
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // One write may take only part: of 10 bytes with 4 written, data moves on by 4 and size
        // falls to 6 for the next round.
        data += written;
        size -= written;
    }
    return true;
}

// Closes fd; the result is ok unless closing failed, and errno keeps the first failure's reason.
bool closeKeepingError(int fd, bool ok) {
    const int failure = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) {
        errno = failure;
    }
    return closed && ok;
}

}  // namespace

bool writePrivateFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    // Made in the target's own folder, since rename cannot cross filesystems.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp makes the file with mode 0600 whatever the umask, and never reuses an existing name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    bool ok = fd >= 0;
    int failure = ok ? 0 : errno;
    // Synced before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    if (ok && !(writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0)) {
        ok = false;
        failure = errno;
    }
    // An opened descriptor is closed whatever happened, but a close error is reported only when
    // nothing failed earlier.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        if (fd >= 0) {
            ::unlink(temporary.constData());
        }
        if (error != nullptr) {
            //: The path, then the system's words for why.
            *error = QCoreApplication::translate("PrivateFile", "Cannot write %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(failure)));
        }
        errno = failure;
    }
    return ok;
}

bool appendToPrivateFileDurably(const QString& path, const QByteArray& bytes) {
    // The mode counts only when O_CREAT makes the file; an existing one keeps its own.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool ok = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    return closeKeepingError(fd, ok);
}

bool syncFolder(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    return closeKeepingError(fd, ok);
}

PrivateFileReplacement::PrivateFileReplacement(const QString& path)
    : path_(path), temporary_(QFile::encodeName(path) + ".XXXXXX") {
    // A failure here shows only as fd_ staying at -1, which makes append and commit return false.
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
}

PrivateFileReplacement::~PrivateFileReplacement() {
    // After commit fd_ is -1, so the file now in place is left alone.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.constData());
    }
}

bool PrivateFileReplacement::append(QByteArrayView bytes) {
    return fd_ >= 0 && writeAll(fd_, bytes.data(), bytes.size());
}

bool PrivateFileReplacement::commit(QString* error) {
    bool ok = fd_ >= 0 && ::fsync(fd_) == 0;
    int failure = ok ? 0 : errno;
    if (fd_ >= 0 && ::close(fd_) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    // The number is spent: another open may get it, so the destructor must not close it again.
    fd_ = -1;
    if (ok && ::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary_.constData());
        if (error != nullptr) {
            //: The path, then the system's words for why.
            *error = QCoreApplication::translate("PrivateFile", "Cannot write %1: %2")
                         .arg(path_, QString::fromLocal8Bit(std::strerror(failure)));
        }
        errno = failure;
    }
    return ok;
}

}  // namespace pastiq
