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

std::optional<QList<ClipboardHistoryItem>> HistoryFile::load() const {
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Read into room for the parser's padding, so the bytes are parsed where they land.
    const qint64 size = file.size();
    QByteArray bytes;
    reserveLarge(bytes, static_cast<qsizetype>(size) + 64);
    bytes.resize(static_cast<qsizetype>(size));
    if (file.read(bytes.data(), size) != size) {
        return std::nullopt;
    }
    return decodeHistoryFile(bytes);
}

bool HistoryFile::write(const QList<ClipboardHistoryItem>& items, quint64 sequence) {
    const std::lock_guard lock(mutex_);
    if (sequence <= lastDone_) {
        return false;  // a newer snapshot is already on disk
    }
    lastDone_ = sequence;
    const QByteArray json = encodeHistoryFile(items);
    return writePrivateFileAtomically(path(), json);
}

void HistoryFile::remove(quint64 sequence) {
    const std::lock_guard lock(mutex_);
    lastDone_ = std::max(lastDone_, sequence);
    QFile::remove(path());
}

}  // namespace pastiq
