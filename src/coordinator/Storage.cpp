// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the history and the settings on disk: a write that fails is said at once (status line,
// desktop notification, `pastiq status`), nothing in memory is dropped, and the write is tried again
// with growing pauses until it succeeds by itself.
#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "storage/HistoryStore.h"

namespace pastiq {
namespace {

constexpr double kFirstRetry = 1.0;
constexpr double kLongestRetry = 60.0;

QString notificationKey(StoredData what) {
    return what == StoredData::history ? QStringLiteral("storage-history")
                                       : QStringLiteral("storage-settings");
}

}  // namespace

double PastiqCoordinator::storageRetryDelay(int failures) {
    double delay = kFirstRetry;
    for (int i = 1; i < failures && delay < kLongestRetry; ++i) {
        delay *= 2;
    }
    return std::min(delay, kLongestRetry);
}

QStringList PastiqCoordinator::storageProblems() const {
    QStringList problems;
    if (storage_.history) {
        problems.append(storageFailureText(StoredData::history, *storage_.history));
    }
    if (storage_.settings) {
        problems.append(storageFailureText(StoredData::settings, *storage_.settings));
    }
    return problems;
}

void PastiqCoordinator::noteStorageOutcome(StoredData what, const std::optional<StorageFailure>& failure) {
    std::optional<StorageFailure>& slot = what == StoredData::history ? storage_.history : storage_.settings;
    const bool wasFailing = slot.has_value();
    const bool changed = slot != failure;
    slot = failure;
    if (failure) {
        // Again at every failed try: whatever the status line said since ("Saved locally…") is not so.
        setStatusText(storageFailureText(what, *failure));
        if (changed) {
            services_.system.showNotification(notificationKey(what), storageFailureTitle(what),
                                              storageFailureDetail(*failure), {});
        }
    } else if (wasFailing) {
        setStatusText(storageRecoveredText(what));
        services_.system.withdrawNotification(notificationKey(what));
    }
}

void PastiqCoordinator::takeHistoryWriteResult(quint64 sequence, const HistoryWriteResult& result) {
    if (sequence < storage_.lastHistoryOutcome || (!result.written && !result.failure)) {
        return;  // news of a write a later one has overtaken
    }
    storage_.lastHistoryOutcome = sequence;
    storage_.historyFailures = result.failure ? storage_.historyFailures + 1 : 0;
    noteStorageOutcome(StoredData::history, result.failure);
    if (result.failure && !isPreparingForTermination_) {
        scheduleHistoryPersist();  // after a pause that grows with each failure
    }
}

void PastiqCoordinator::watchSettingsWrites() {
    services_.defaults.setWriteObserver(weakly([this] {
        const std::optional<StorageFailure>& failure = services_.defaults.writeFailure();
        storage_.settingsFailures = failure ? storage_.settingsFailures + 1 : 0;
        noteStorageOutcome(StoredData::settings, failure);
        storage_.settingsRetryTask.cancel();
        if (failure && !isPreparingForTermination_) {
            storage_.settingsRetryTask =
                services_.scheduler.schedule(storageRetryDelay(storage_.settingsFailures),
                                             weakly([this] { services_.defaults.retryWrite(); }));
        }
    }));
}

}  // namespace pastiq
