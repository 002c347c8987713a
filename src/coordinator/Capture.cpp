// SPDX-License-Identifier: GPL-3.0-or-later
// Local capture: notice every clipboard change made on this computer, record it, and send it on.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryStore.h"
#include "model/TextMetrics.h"
#include "pasteboard/ClipboardPayloadReader.h"
#include "pasteboard/ClipboardPayloadWriter.h"
#include "pasteboard/FileStaging.h"
#include "platform/Pasteboard.h"
#include "platform/SystemServices.h"
#include "privacy/ClipboardPrivacyRules.h"
#include "privacy/SensitiveContentPolicy.h"
#include "storage/HistoryStore.h"

namespace pastiq {
namespace {
// Sources are kept with their clips in the history file: they stay in the words they were recorded in.
const QString kLocalSource = QStringLiteral("Copied on this computer");
// Looked up once (the language is set before the first poll), not on every poll.
const QString& imagePausedStatus() {
    static const QString text = PastiqCoordinator::tr("Saved image locally. Image sync is paused.");
    return text;
}
const QString& syncOffStatus() {
    static const QString text = PastiqCoordinator::tr("Saved locally. Sync is off.");
    return text;
}
}  // namespace

void PastiqCoordinator::startClipboardMonitor() {
    tasks_.clipboardTask.cancel();
    const int generation = ++tasks_.clipboardLoopGeneration;
    // The platform's change notice captures at once; the poll catches whatever it misses.
    services_.pasteboard.setChangeHandler(
        weakly([this] { consumeClipboardChange(kLocalSource, imagePausedStatus(), syncOffStatus()); }));
    const bool followed = services_.system.followFrontmostApplication(
        weakly([this] { noteFrontmostApplication(services_.system.frontmostApplicationInfo()); }));
    // Where both tell of every change there is nothing to poll for: idle costs nothing.
    if (followed && services_.pasteboard.notifiesEveryChange()) {
        return;
    }
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [this, generation, weakPoll = std::weak_ptr<std::function<void()>>(poll)] {
        tasks_.clipboardTask = services_.scheduler.schedule(
            clipboardPollInterval, weakly([this, generation, next = weakPoll.lock()] {
                consumeClipboardChange(kLocalSource, imagePausedStatus(), syncOffStatus());
                // A restart or termination during the step ends this loop.
                if (generation == tasks_.clipboardLoopGeneration && !isPreparingForTermination_) {
                    (*next)();
                }
            }));
    };
    (*poll)();
}

void PastiqCoordinator::readClipboard(const FrontmostApplicationInfo& frontmost, bool inspect,
                                      std::function<void(const ClipboardRead&)> take) {
    auto read = std::make_shared<ClipboardRead>();
    read->noticedAt = services_.clock.now();
    read->writesBefore = capture_.writes;
    // Reading, recognising and fingerprinting take as long as the clip is large: not on this thread.
    tasks_.clipboardReads.run(
        [read, inspect, reader = services_.pasteboard.contentsReader(settings_.maxClipBytes),
         bundleID = frontmost.bundleID, name = frontmost.name] {
            const std::unique_ptr<PasteboardContents> contents = reader();
            read->markedSecret = ClipboardPayloadReader::isMarkedSecret(*contents);
            read->payload = ClipboardPayloadReader::readPayload(*contents, maxInlineAttachmentBytes, bundleID,
                                                                name, read->noticedAt);
            if (read->payload) {
                ClipboardPrivacyRules::dropConcealedFormatting(*read->payload, read->markedSecret);
            }
            read->oversizedBytes = contents->oversizedBytes();
            if (read->oversizedBytes) {
                read->payload.reset();
                return;
            }
            if (read->payload) {
                read->digest = digestOf(*read->payload);
                if (inspect) {
                    read->decision = SensitiveContentPolicy::decision(*read->payload);
                }
            }
        },
        [read, take = std::move(take)] { take(*read); });
}

bool PastiqCoordinator::takeAsCurrent(const ClipboardRead& read) {
    if (read.writesBefore != capture_.writes) {
        return false;  // a write of ours is on the clipboard now
    }
    releaseElsewhere(std::exchange(capture_.lastKnownPayload, read.payload));
    capture_.lastKnownDigest = read.payload ? std::optional(read.digest) : std::nullopt;
    capture_.lastReadMarkedSecret = read.markedSecret;
    if (read.oversizedBytes) {
        setStatusText(
            tr("This clip is too large to keep (%1; the limit is %2). Skipped.")
                .arg(formattedByteCount(*read.oversizedBytes), formattedByteCount(settings_.maxClipBytes)));
    }
    return true;
}

// True means a new change was seen and a read was started, not that anything was recorded;
// takeCopiedClip decides that later. The frontmost application is noted before the count is
// compared, so a call that finds no change still brings it up to date.
bool PastiqCoordinator::consumeClipboardChange(const QString& localSource, const QString& imagePausedStatus,
                                               const QString& syncOffStatus) {
    const FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    noteFrontmostApplication(frontmost);

    const qint64 changeCount = services_.pasteboard.changeCount();
    // writeToPasteboard stores the count its own write produced, so such a write stops here and is
    // not captured as a fresh copy.
    if (changeCount == capture_.lastObservedChangeCount) {
        return false;
    }
    // Counted now, not when the read is back: each change is read once.
    capture_.lastObservedChangeCount = changeCount;
    releaseStagedFiles();  // another application's clip replaced any staged files of ours
    readClipboard(frontmost, false,
                  [this, localSource, imagePausedStatus, syncOffStatus](const ClipboardRead& read) {
                      takeCopiedClip(read, localSource, imagePausedStatus, syncOffStatus);
                  });
    return true;
}

void PastiqCoordinator::takeCopiedClip(const ClipboardRead& read, const QString& localSource,
                                       const QString& imagePausedStatus, const QString& syncOffStatus) {
    const bool current = takeAsCurrent(read);
    if (!read.payload || shouldSuppressSync(*read.payload, read.markedSecret)) {
        return;
    }
    const bool imageSyncOff =
        read.payload->kind == ClipboardPayloadKind::image && !settings_.imageSyncEnabled;
    // Why it stays here, recorded with it (one change of the history, not two).
    std::optional<QString> notSent;
    if (current && imageSyncOff) {
        notSent = tr("Not sent: image sync is off");
    } else if (current && !settings_.syncEnabled) {
        notSent = tr("Not sent: sync is paused");
    }
    // Dated when it was copied: a clip read late still sorts before whatever came after it.
    const ClipboardHistoryItem item = recordHistory(*read.payload, localSource, identity_.localDeviceName,
                                                    read.noticedAt, false, read.digest, notSent);
    if (!current) {
        return;  // kept here; the clipboard, and the other computers, have had a newer clip since
    }
    if (imageSyncOff) {
        setStatusText(imagePausedStatus);
        return;
    }
    if (!settings_.syncEnabled) {
        setStatusText(syncOffStatus);
        return;
    }
    peers_->syncPayload(*read.payload, item.id, SensitiveAction::automaticSync);
}

// Records what the clipboard holds without sending it. Unlike takeCopiedClip, it drops an
// overtaken read completely. takeAsCurrent has to be the first condition, because it updates the
// known payload even when the others fail.
void PastiqCoordinator::takeCurrentClip(const ClipboardRead& read) {
    capture_.startupReadPending = false;
    if (takeAsCurrent(read) && read.payload && !shouldSuppressSync(*read.payload, read.markedSecret)) {
        recordHistory(*read.payload, QStringLiteral("Current clipboard on this computer"),
                      identity_.localDeviceName, read.noticedAt, false, read.digest);
    }
}

// Works out the origin from the history: a clip with attachments counts as another computer's when
// an item with the same fingerprint was delivered remotely. A clip without attachments skips the
// fingerprint and the search and is written as thisComputer.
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
    // releaseStagedFiles compares the clipboard with this count, so it must be set before the call
    // at the end; otherwise the clip just written would look like another application's.
    capture_.lastWriteChangeCount = capture_.lastObservedChangeCount;
    // Overtakes a read still under way: takeAsCurrent compares this number with the one noted when
    // the read began.
    ++capture_.writes;
    releaseElsewhere(std::exchange(capture_.lastKnownPayload, payload));
    capture_.lastKnownDigest.reset();
    capture_.lastReadMarkedSecret = false;
    releaseStagedFiles();
}

void PastiqCoordinator::releaseStagedFiles() {
    if (!staging_->holdsAny()) {
        return;  // the usual case, and no reason to look through the history
    }
    const QSet<QString>& inHistory = historyFingerprints();
    const bool clipboardIsOurs = services_.pasteboard.changeCount() == capture_.lastWriteChangeCount;
    staging_->keepOnly(inHistory, clipboardIsOurs);
}

bool PastiqCoordinator::shouldSuppressSync(const ClipboardPayload& payload, bool markedSecret) {
    if (const auto message = outgoingSuppressionMessage(payload, markedSecret)) {
        setStatusText(*message);
        return true;
    }
    return false;
}

ClipboardHistoryItem PastiqCoordinator::recordHistory(const ClipboardPayload& payload, const QString& source,
                                                      const QString& senderName, Timestamp date,
                                                      bool deliveredRemotely,
                                                      const std::optional<ClipDigest>& known,
                                                      std::optional<QString> notSentReason) {
    const ClipDigest digest = known ? *known : digestOf(payload);
    const QString& fingerprint = digest.fingerprint;
    // Taken, not copied: the new clip goes into the list in place (a search and a shift of the few
    // pinned items), and the list is looked through only when the clip is already in it, so a copy
    // costs about the same in a large history as in a small one.
    const bool inHistory = historyFingerprints().contains(fingerprint);
    QList<ClipboardHistoryItem> items = std::move(history_.items);
    std::optional<ClipboardHistoryItem> previous;
    if (inHistory) {
        const auto at = std::find_if(items.cbegin(), items.cend(), [&](const ClipboardHistoryItem& i) {
            return i.fingerprint == fingerprint;
        });
        if (at != items.cend()) {
            previous = *at;
            items.erase(at);
            // Two entries of one clip (an old history) become one, as before.
            items.removeIf([&](const ClipboardHistoryItem& i) { return i.fingerprint == fingerprint; });
        }
    }

    ClipboardHistoryItem item;
    item.id = previous ? previous->id : QUuid::createUuid();
    item.payload = digest.summary;
    item.fingerprint = fingerprint;
    item.source = source;
    item.senderName = senderName;
    item.date = date;
    item.notSentReason = std::move(notSentReason);
    item.isPinned = previous ? previous->isPinned : history_.pinnedFingerprints.contains(fingerprint);
    item.isFavorite = previous ? previous->isFavorite : history_.favoriteFingerprints.contains(fingerprint);
    if (previous) {
        item.deviceReceipts = previous->deviceReceipts;
    }
    if (deliveredRemotely) {
        item.lastSyncAt = date;
        item.wasDeliveredRemotely = true;
    } else if (previous) {
        item.lastSyncAt = previous->lastSyncAt;
        item.wasDeliveredRemotely = previous->wasDeliveredRemotely;
    }

    historyStore_->stage(fingerprint, payload);  // the large bytes go to disk; the list keeps the summary
    const QList<ClipboardHistoryItem> trimmed =
        ClipboardHistoryStore::insertOrdered(items, item, settings_.historyLimit);
    QSet<QString> fingerprints = std::move(history_.fingerprints);
    fingerprints.insert(fingerprint);
    for (const ClipboardHistoryItem& gone : trimmed) {
        fingerprints.remove(gone.fingerprint);
    }
    // Current from the change on, for whoever the change notice reaches.
    history_.fingerprints = std::move(fingerprints);
    history_.fingerprintsRevision = history_.revision + 1;
    historyStore_->tellPut(item);
    for (const ClipboardHistoryItem& gone : trimmed) {
        historyStore_->tellRemoved(gone.id);
    }
    publishHistory(std::move(items));
    if (!trimmed.isEmpty()) {
        pruneThumbnailStateToCurrentHistory();
    }
    scheduleThumbnailGenerationIfNeeded(item);
    // Every clip reaches the disk soon, whether or not it is sent on: a crash loses half a second.
    scheduleHistoryPersist();
    return item;
}

}  // namespace pastiq
