// The history list: its order and size, and when it is written.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryStore.h"

namespace pastiq {

namespace {
constexpr double kHistoryWriteDebounce = 0.5;
}

void PastiqCoordinator::loadPersistedHistory() {
    // The history file arrives with history persistence; until then every launch starts empty.
}

void PastiqCoordinator::writeHistory(const QList<ClipboardHistoryItem>& items) {
    Q_UNUSED(items);  // written once history persistence exists
}

void PastiqCoordinator::deletePersistedHistory() {}

void PastiqCoordinator::sortAndTrimHistory() {
    QList<ClipboardHistoryItem> items = history_.items;
    ClipboardHistoryStore::sortAndTrim(items, settings_.historyLimit);
    setClipboardHistory(std::move(items));
    pruneThumbnailStateToCurrentHistory();
    scheduleHistoryPersist();
}

void PastiqCoordinator::scheduleHistoryPersist() {
    tasks_.historyPersistTask.cancel();
    tasks_.historyPersistTask =
        services_.scheduler.schedule(kHistoryWriteDebounce, weakly([this] { writeHistory(history_.items); }));
}

void PastiqCoordinator::pruneThumbnailStateToCurrentHistory() {
    QSet<QString> current;
    for (const ClipboardHistoryItem& item : history_.items) {
        current.insert(item.fingerprint);
    }
    for (auto it = tasks_.thumbnailTasksByFingerprint.begin(); it != tasks_.thumbnailTasksByFingerprint.end();) {
        if (current.contains(it.key())) {
            ++it;
        } else {
            it.value().cancel();
            it = tasks_.thumbnailTasksByFingerprint.erase(it);
        }
    }
}

void PastiqCoordinator::scheduleThumbnailGenerationIfNeeded(const ClipboardHistoryItem& item) {
    Q_UNUSED(item);  // thumbnails come with the thumbnail factory
}

}  // namespace pastiq
