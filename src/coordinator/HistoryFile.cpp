/*
 * Loads, replaces and removes one JSON history file, using a mutex and rising numbers to decide
 * which write may still touch the disk. A failed load() only sets a flag; the next write() or
 * remove() that goes ahead moves the unread file aside first. Numbers from nextSequence() must be
 * taken in the order of the snapshots they stand for.
 */
#include "coordinator/HistoryFile.h"

#include <QDir>
#include <QFile>

#include "model/ClipboardHistoryJson.h"
#include "model/LargeBuffer.h"
#include "platform/PrivateFile.h"

namespace pastiq {

HistoryFile::HistoryFile(const QString& applicationSupportFolder, const QString& temporaryFolder)
    : folder_((applicationSupportFolder.isEmpty() ? temporaryFolder : applicationSupportFolder) +
              QStringLiteral("/Pastiq")) {}

QString HistoryFile::path() const {
    QDir().mkpath(folder_);
    return folder_ + QStringLiteral("/history.json");
}

std::optional<QList<ClipboardHistoryItem>> HistoryFile::load() {
    QFile file(path());
    if (!file.exists()) {
        return std::nullopt;
    }
    std::optional<QList<ClipboardHistoryItem>> items;
    if (file.open(QIODevice::ReadOnly)) {
        // Read into room for the parser's padding, so the bytes are parsed where they land.
        const qint64 size = file.size();
        QByteArray bytes;
        reserveLarge(bytes, static_cast<qsizetype>(size) + 64);
        bytes.resize(static_cast<qsizetype>(size));
        if (file.read(bytes.data(), size) == size) {
            items = decodeHistoryFile(bytes);
        }
    }
    // Covers a failed open, a short read and bytes that do not decode.
    if (!items) {
        const std::lock_guard lock(mutex_);
        unreadFileInPlace_ = true;
    }
    return items;
}

void HistoryFile::keepAsideIfUnread() {
    if (!unreadFileInPlace_) {
        return;
    }
    // Whatever the user had is kept once, beside the file that replaces it.
    QFile::remove(keptAsidePath());
    // QFile::rename() does not overwrite, so an older kept copy has to be gone by now.
    QFile::rename(path(), keptAsidePath());
    unreadFileInPlace_ = false;
}

bool HistoryFile::write(const QList<ClipboardHistoryItem>& items, quint64 sequence) {
    const std::lock_guard lock(mutex_);
    // If write 2 ran first, write 1 stops here; after removal 3, a late write 2 cannot bring the
    // file back.
    if (sequence <= lastDone_) {
        return false;  // a newer snapshot is already on disk
    }
    lastDone_ = sequence;
    const QByteArray json = encodeHistoryFile(items);
    keepAsideIfUnread();
    return writePrivateFileAtomically(path(), json);
}

void HistoryFile::remove(quint64 sequence) {
    const std::lock_guard lock(mutex_);
    lastDone_ = std::max(lastDone_, sequence);
    keepAsideIfUnread();
    QFile::remove(path());
}

}  // namespace pastiq
