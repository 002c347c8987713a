#pragma once

#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <optional>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

// The history file, Pastiq/history.json in the application-support folder (mode 0600 from the moment
// it exists). Writes may run on a worker thread: each is numbered when it is asked for, and a write
// never replaces the result of a later one, so the file always ends as the newest snapshot asked for,
// whatever finishes first.
class HistoryFile {
public:
    HistoryFile(const QString& applicationSupportFolder, const QString& temporaryFolder);

    // Creates the folder when it is missing.
    QString path() const;
    // The place a history file that could not be read is kept, once something replaces it.
    QString keptAsidePath() const { return path() + QStringLiteral(".corrupt"); }
    // Nothing when the file is missing, unreadable or not a valid history. A file that is there but
    // cannot be read or decoded is moved to keptAsidePath() before the next write or removal.
    std::optional<QList<ClipboardHistoryItem>> load();

    // Main thread: the number of the next write or removal.
    quint64 nextSequence() { return ++issued_; }
    // Any thread. Replaces the file atomically; a failure leaves the previous file.
    bool write(const QList<ClipboardHistoryItem>& items, quint64 sequence);
    void remove(quint64 sequence);

private:
    // With mutex_ held.
    void keepAsideIfUnread();

    QString folder_;
    std::atomic<quint64> issued_{0};
    std::mutex mutex_;
    quint64 lastDone_ = 0;
    bool unreadFileInPlace_ = false;
};

}  // namespace pastiq
