#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pastiq {
namespace {

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace

bool writePrivateFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp makes the file with mode 0600 whatever the umask, and never reuses an existing name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    bool ok = fd >= 0;
    int failure = ok ? 0 : errno;
    if (ok && !(writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0)) {
        ok = false;
        failure = errno;
    }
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
            *error = QStringLiteral("Cannot write %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(failure)));
        }
    }
    return ok;
}

}  // namespace pastiq
