// Local capture: notice every clipboard change made on this computer, record it, and send it on.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryStore.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "pasteboard/ClipboardPayloadWriter.h"
#include "pasteboard/FileStaging.h"
#include "platform/Pasteboard.h"
#include "platform/SystemServices.h"

namespace pastiq {
namespace {
const QString kLocalSource = QStringLiteral("Copied on this computer");
const QString kImagePausedStatus = QStringLiteral("Saved image locally. Image sync is paused.");
const QString kSyncOffStatus = QStringLiteral("Saved locally. Sync is off.");
}  // namespace

void PastiqCoordinator::startClipboardMonitor() {
    tasks_.clipboardTask.cancel();
    const int generation = ++tasks_.clipboardLoopGeneration;
    // The platform's change notice captures at once; the poll catches whatever it misses.
    services_.pasteboard.setChangeHandler(
        weakly([this] { consumeClipboardChange(kLocalSource, kImagePausedStatus, kSyncOffStatus); }));
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [this, generation, weakPoll = std::weak_ptr<std::function<void()>>(poll)] {
        tasks_.clipboardTask = services_.scheduler.schedule(
            clipboardPollInterval, weakly([this, generation, next = weakPoll.lock()] {
                consumeClipboardChange(kLocalSource, kImagePausedStatus, kSyncOffStatus);
                // A restart or termination during the step ends this loop.
                if (generation == tasks_.clipboardLoopGeneration && !isPreparingForTermination_) {
                    (*next)();
                }
            }));
    };
    (*poll)();
}

bool PastiqCoordinator::consumeClipboardChange(const QString& localSource, const QString& imagePausedStatus,
                                               const QString& syncOffStatus) {
    const FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    setFrontmostApplicationName(frontmost.name.value_or(QStringLiteral("Unknown App")));

    const qint64 changeCount = services_.pasteboard.changeCount();
    if (changeCount == capture_.lastObservedChangeCount) {
        return false;
    }
    capture_.lastObservedChangeCount = changeCount;
    releaseStagedFiles();  // another application's clip replaced any staged files of ours

    auto payload = readPasteboard(frontmost);
    if (!payload) {
        capture_.lastKnownPayload.reset();
        return false;
    }
    capture_.lastKnownPayload = payload;

    if (shouldSuppressSync(*payload, capture_.lastReadMarkedSecret)) {
        return false;
    }
    const ClipboardHistoryItem item =
        recordHistory(*payload, localSource, identity_.localDeviceName, services_.clock.now(), false);
    if (payload->kind == ClipboardPayloadKind::image && !settings_.imageSyncEnabled) {
        setStatusText(imagePausedStatus);
        return true;
    }
    if (!settings_.syncEnabled) {
        setStatusText(syncOffStatus);
        return true;
    }
    if (!guardSensitivePayload(*payload, SensitiveAction::automaticSync)) {
        return true;
    }
    sendPayload(*payload, autoSyncPeerDeviceIDs(), item.id, false);
    return true;
}

void PastiqCoordinator::writeToPasteboard(const ClipboardPayload& payload) {
    const QString fingerprint = payload.attachments.isEmpty() ? QString() : payload.fingerprint();
    const bool received =
        !fingerprint.isEmpty() &&
        std::any_of(history_.items.cbegin(), history_.items.cend(), [&](const ClipboardHistoryItem& i) {
            return i.fingerprint == fingerprint && i.wasDeliveredRemotely;
        });
    writeToPasteboard(payload, received ? ClipboardPayloadWriter::ClipOrigin::anotherComputer
                                        : ClipboardPayloadWriter::ClipOrigin::thisComputer);
}

void PastiqCoordinator::writeToPasteboard(const ClipboardPayload& payload,
                                          ClipboardPayloadWriter::ClipOrigin origin) {
    capture_.lastObservedChangeCount = ClipboardPayloadWriter::writePayloadToGeneralPasteboard(
        services_.pasteboard, payload, *staging_, origin);
    capture_.lastWriteChangeCount = capture_.lastObservedChangeCount;
    capture_.lastKnownPayload = payload;
    capture_.lastReadMarkedSecret = false;
    releaseStagedFiles();
}

void PastiqCoordinator::releaseStagedFiles() {
    QSet<QString> inHistory;
    for (const ClipboardHistoryItem& item : history_.items) {
        inHistory.insert(item.fingerprint);
    }
    const bool clipboardIsOurs = services_.pasteboard.changeCount() == capture_.lastWriteChangeCount;
    staging_->keepOnly(inHistory, clipboardIsOurs);
}

std::optional<ClipboardPayload> PastiqCoordinator::readPasteboard(const FrontmostApplicationInfo& frontmost) {
    capture_.lastReadMarkedSecret = ClipboardPayloadReader::isMarkedSecret(services_.pasteboard);
    return ClipboardPayloadReader::readPayload(services_.pasteboard, maxInlineAttachmentBytes,
                                               frontmost.bundleID, frontmost.name, services_.clock.now());
}

bool PastiqCoordinator::shouldSuppressSync(const ClipboardPayload& payload, bool markedSecret) {
    if (const auto message = outgoingSuppressionMessage(payload, markedSecret)) {
        setStatusText(*message);
        return true;
    }
    if (isImageOverLimit(payload)) {
        setStatusText(QStringLiteral("Image is larger than the sync limit. Skipped."));
        return true;
    }
    return false;
}

bool PastiqCoordinator::isImageOverLimit(const ClipboardPayload& payload) const {
    return settings_.maxImageBytes > 0 && payload.kind == ClipboardPayloadKind::image && payload.imageData &&
           payload.imageData->size() > settings_.maxImageBytes;
}

ClipboardHistoryItem PastiqCoordinator::recordHistory(const ClipboardPayload& payload, const QString& source,
                                                      const QString& senderName, Timestamp date,
                                                      bool deliveredRemotely) {
    const QString fingerprint = payload.fingerprint();
    QList<ClipboardHistoryItem> items = history_.items;
    const auto previous = std::find_if(items.cbegin(), items.cend(), [&](const ClipboardHistoryItem& i) {
        return i.fingerprint == fingerprint;
    });
    const bool hasPrevious = previous != items.cend();

    ClipboardHistoryItem item;
    item.id = hasPrevious ? previous->id : QUuid::createUuid();
    item.payload = payload;
    item.fingerprint = fingerprint;
    item.source = source;
    item.senderName = senderName;
    item.date = date;
    item.isPinned = hasPrevious ? previous->isPinned : history_.pinnedFingerprints.contains(fingerprint);
    item.isFavorite =
        hasPrevious ? previous->isFavorite : history_.favoriteFingerprints.contains(fingerprint);
    if (hasPrevious) {
        item.deviceReceipts = previous->deviceReceipts;
    }
    if (deliveredRemotely) {
        item.lastSyncAt = date;
        item.wasDeliveredRemotely = true;
    } else if (hasPrevious) {
        item.lastSyncAt = previous->lastSyncAt;
        item.wasDeliveredRemotely = previous->wasDeliveredRemotely;
    }

    items.removeIf([&](const ClipboardHistoryItem& i) { return i.fingerprint == fingerprint; });
    items.append(item);
    ClipboardHistoryStore::sortAndTrim(items, settings_.historyLimit);
    setClipboardHistory(std::move(items));
    pruneThumbnailStateToCurrentHistory();
    scheduleThumbnailGenerationIfNeeded(item);
    // Every clip reaches the disk soon, whether or not it is sent on: a crash loses half a second.
    scheduleHistoryPersist();
    return item;
}

}  // namespace pastiq
