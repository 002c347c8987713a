// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <cstring>

namespace pastiq::bench {

// The number after a field of a /proc file of this process ("VmRSS:" of /proc/self/status in KiB,
// "wchar:" of /proc/self/io in bytes); -1 when the file or the field is missing.
inline qint64 procField(const char* file, const char* field) {
    QFile status(QString::fromLatin1(file));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')
                .front()
                .toLongLong();
        }
    }
    return -1;
}

}  // namespace pastiq::bench
