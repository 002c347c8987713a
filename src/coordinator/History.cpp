// SPDX-License-Identifier: GPL-3.0-or-later
// The history list: the file it lives in, its order and size, restoring, deleting, pinning and
// thumbnails.
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryStore.h"
#include "pasteboard/ClipboardThumbnailFactory.h"
#include "storage/HistoryStore.h"

namespace pastiq {

namespace {
constexpr double kHistoryWriteDebounce = 0.5;
constexpr double kCopiedHighlight = 1.2;
constexpr int kThumbnailSize = 512;

// A null keep takes every item, which is how historyFingerprints() calls it. It is a plain
// function pointer, so a lambda passed here cannot capture anything.
QSet<QString> fingerprintsOf(const QList<ClipboardHistoryItem>& items,
                             bool (*keep)(const ClipboardHistoryItem&)) {
    QSet<QString> out;
    for (const ClipboardHistoryItem& item : items) {
        if (keep == nullptr || keep(item)) {
            out.insert(item.fingerprint);
        }
    }
    return out;
}
}  // namespace

// Puts the stored list in order, drops repeated clips, rebuilds the pin and favorite sets from
// what is left, and hands the result to commitHistory() like any other change, so the cleaned list
// is also due to be written.
void PastiqCoordinator::loadPersistedHistory() {
    auto items = historyStore_->load();
    // Told before the check for an empty result, because a load that gives no list may be just the
    // one with damage to report.
    reportLoadDamage();
    if (!items) {
        return;  // an empty history; an index that could not be read is kept aside
    }
    // One entry per clip, as every copy since keeps it: an older history could hold two, and the
    // first in order (a pinned one before the rest) stands for both.
    ClipboardHistoryStore::keepOrdered(*items, items->size());
    QSet<QString> seen;
    // Goes from front to back, so the first of two equal fingerprints stays: A (pinned), B, A
    // becomes A, B.
    items->removeIf([&seen](const ClipboardHistoryItem& item) {
        if (seen.contains(item.fingerprint)) {
            return true;
        }
        seen.insert(item.fingerprint);
        return false;
    });
    // Both sets are replaced, not added to: after a load the flags on the items decide what is
    // pinned or favorite.
    history_.pinnedFingerprints =
        fingerprintsOf(*items, [](const ClipboardHistoryItem& i) { return i.isPinned; });
    history_.favoriteFingerprints =
        fingerprintsOf(*items, [](const ClipboardHistoryItem& i) { return i.isFavorite; });
    // A receipt still pending was for a clip of an earlier run, which nothing sends any more.
    for (ClipboardHistoryItem& item : *items) {
        for (DeviceReceipt& receipt : item.deviceReceipts) {
            if (receipt.state == DeliveryState::pending) {
                receipt.state = DeliveryState::failed;
            }
        }
    }
    if (items->size() <= settings_.historyLimit) {
        // Nothing is trimmed: the set just made is the history's, as of the change about to be made.
        history_.fingerprints = std::move(seen);
        // Stamped one ahead, for the revision the commit below is to reach: at revision 4 the set
        // is marked 5. Should the revision end up at another number, the two differ and
        // historyFingerprints() builds the set again.
        history_.fingerprintsRevision = history_.revision + 1;
    }
    commitHistory(std::move(*items));
}

// Keeps the sentence in storage_.loadDamage as well as showing it, so it outlasts the next status
// text. Does nothing when the store noted no damage.
void PastiqCoordinator::reportLoadDamage() {
    const auto& damage = historyStore_->loadDamage();
    if (!damage) {
        return;
    }
    // A damaged index means the list itself was lost; otherwise some later changes were, and their
    // number is told: 1 gives "1 change", 3 gives "3 changes".
    if (damage->index) {
        storage_.loadDamage = tr("The history could not be read; it is kept in %1.").arg(damage->keptAside);
    } else {
        storage_.loadDamage =
            tr("%1 to the history could not be read; the history as it was is kept in %2.")
                .arg(
                    damage->unreadChanges == 1 ? tr("1 change") : tr("%1 changes").arg(damage->unreadChanges),
                    damage->keptAside);
    }
    setStatusText(*storage_.loadDamage);
}

// Unlike persistHistoryNow(), this writes on the calling thread and has taken the result by the
// time it returns.
void PastiqCoordinator::writeHistory(const QList<ClipboardHistoryItem>& items) {
    const quint64 sequence = historyStore_->nextSequence();
    takeHistoryWriteResult(sequence, historyStore_->write(items, sequence));
}

void PastiqCoordinator::deletePersistedHistory() {
    // Cancelled before the removal, or the pending write would still come due afterwards and store
    // a list again.
    tasks_.historyPersistTask.cancel();
    historyStore_->remove(historyStore_->nextSequence());
    history_.toldWhole = true;  // the store forgot the list with the files
}

// Commits the current list once more, so that it is ordered and cut by the limit in force now.
void PastiqCoordinator::sortAndTrimHistory() {
    commitHistory(history_.items);
}

void PastiqCoordinator::commitHistory(QList<ClipboardHistoryItem> items) {
    // One change, told once: views refilter and staged files are swept on each notice.
    ClipboardHistoryStore::keepOrdered(items, settings_.historyLimit);
    setClipboardHistory(std::move(items));
    // Has to follow setClipboardHistory(): the prune goes by the fingerprints of history_.items,
    // and would otherwise keep what belongs to the old list.
    pruneThumbnailStateToCurrentHistory();
    scheduleHistoryPersist();
}

void PastiqCoordinator::scheduleHistoryPersist() {
    // A write is due at most half a second after the first change it has not taken, however many
    // follow: the pending one takes the list as it is when it runs. After a failure, the next try
    // waits longer each time.
    if (tasks_.historyPersistTask.isPending()) {
        return;
    }
    const double delay =
        storage_.history ? storageRetryDelay(storage_.historyFailures) : kHistoryWriteDebounce;
    tasks_.historyPersistTask = services_.scheduler.schedule(delay, weakly([this] { persistHistoryNow(); }));
}

void PastiqCoordinator::persistHistoryNow() {
    // The list and its number are taken together, on the main thread: a later write (or the one at
    // quit) always wins, and the store knows which clips it was handed before this list was taken.
    // A copy told the store its own change; any other change hands it the whole list once.
    if (history_.toldWhole) {
        // Must come before the worker starts: writeTold() is given no list and writes what the
        // store has been told.
        historyStore_->tellWhole(history_.items);
        history_.toldWhole = false;
    }
    const quint64 sequence = historyStore_->nextSequence();
    // Shared by both lambdas: the worker fills it in, and the main thread reads it after the work
    // is done.
    auto result = std::make_shared<HistoryWriteResult>();
    // New bytes are hashed and synced to disk: not on this thread.
    services_.executor.run(
        [store = historyStore_, sequence, result] { *result = store->writeTold(sequence); },
        weakly([this, sequence, result] { takeHistoryWriteResult(sequence, *result); }));
}

// The set is built again only when the list's revision has moved since the last time. The
// reference points into history_, so a caller must not count on it staying the same across a
// change of the list.
const QSet<QString>& PastiqCoordinator::historyFingerprints() {
    if (history_.fingerprintsRevision != history_.revision) {
        history_.fingerprints = fingerprintsOf(history_.items, nullptr);
        history_.fingerprintsRevision = history_.revision;
    }
    return history_.fingerprints;
}

// Drops the thumbnails, running decodings and noted failures of clips no longer in the list.
// Callers waiting for such a clip are left in place: its decoding still ends, and then answers
// them with empty bytes.
void PastiqCoordinator::pruneThumbnailStateToCurrentHistory() {
    const QSet<QString>& present = historyFingerprints();
    const qsizetype before = history_.thumbnails.size();
    history_.thumbnails.removeIf([&present](const auto& it) { return !present.contains(it.key()); });
    // Pending decodings are forgotten, not cancelled: each only removes its own entry when it ends.
    tasks_.thumbnailTasksByFingerprint.removeIf(
        [&present](const auto& it) { return !present.contains(it.key()); });
    // Forgetting the failure lets a clip that comes back later be tried again.
    tasks_.thumbnailFailures.removeIf(
        [&present](const QString& fingerprint) { return !present.contains(fingerprint); });
    // Entries are only taken out here, so an equal size means nothing changed and the views need
    // no notice.
    if (history_.thumbnails.size() != before) {
        Q_EMIT imageThumbnailByFingerprintChanged();
    }
}

// Starts at most one decoding per fingerprint in the table, and none for a clip that has its
// thumbnail. Earlier failures are not looked at here but in requestThumbnail(), so a direct call
// does try again.
void PastiqCoordinator::scheduleThumbnailGenerationIfNeeded(const ClipboardHistoryItem& item) {
    const QString fingerprint = item.fingerprint;
    if (history_.thumbnails.contains(fingerprint) ||
        tasks_.thumbnailTasksByFingerprint.contains(fingerprint)) {
        return;
    }
    const PayloadSummary& summary = item.payload;
    // A lone attached image file with an inline byte count also serves as a source. The size is
    // tested before front(), which needs a list that is not empty.
    const bool imageFile = summary.isImageFileAttachment() && summary.attachments.size() == 1 &&
                           summary.attachments.front().inlineByteCount;
    if (!summary.imageByteCount && !imageFile) {
        return;
    }
    auto state = std::make_shared<TaskHandle::State>();
    const TaskHandle task(state);
    // Entered before the work is handed over. The callback takes a missing entry to mean that the
    // clip was deleted, and would throw the thumbnail away if it ended before the entry was there.
    tasks_.thumbnailTasksByFingerprint.insert(fingerprint, task);
    auto thumbnail = std::make_shared<std::optional<QByteArray>>();
    services_.executor.run(
        [thumbnail, store = historyStore_, item] {
            // Runs on the worker. Bytes that cannot be read, or a payload without an image source,
            // leave the result empty, which the callback notes as a failure.
            const auto payload = store->payload(item);
            const auto bytes = payload ? ClipboardThumbnailFactory::imageSourceData(*payload) : std::nullopt;
            if (bytes) {
                *thumbnail = ClipboardThumbnailFactory::thumbnailData(*bytes, kThumbnailSize);
            }
        },
        weakly([this, fingerprint, state, thumbnail] {
            // A cancelled decoding ends here: it leaves the table alone and answers no waiter.
            if (state->cancelled) {
                return;
            }
            // Set before the table is read, since the entry may share this state. If the clip was
            // deleted and brought back meanwhile, the entry belongs to a newer decoding that is
            // still pending, and the check below leaves it there.
            state->finished = true;
            const auto it = tasks_.thumbnailTasksByFingerprint.constFind(fingerprint);
            // A clip deleted meanwhile was forgotten by the prune: its thumbnail is not kept.
            const bool stillShown = it != tasks_.thumbnailTasksByFingerprint.cend();
            // From here on stillShown is used in place of the iterator, which the removal makes
            // invalid.
            if (stillShown && !it->isPending() && !it->isCancelled()) {
                tasks_.thumbnailTasksByFingerprint.remove(fingerprint);
            }
            if (*thumbnail && stillShown) {
                history_.thumbnails.insert(fingerprint, **thumbnail);
                Q_EMIT imageThumbnailByFingerprintChanged();
            } else if (stillShown) {
                tasks_.thumbnailFailures.insert(fingerprint);
            }
            // Comes last, so a waiter that asks again at once finds the thumbnail or the failure
            // already noted. A failed or deleted clip gives empty bytes.
            answerThumbnailWaiters(fingerprint,
                                   stillShown ? thumbnail->value_or(QByteArray()) : QByteArray());
        }));
}

// done may run before this returns, when the answer is known or there is nothing to decode;
// otherwise it runs when the decoding ends. Empty bytes mean there is no thumbnail.
void PastiqCoordinator::requestThumbnail(const QString& fingerprint, std::function<void(QByteArray)> done) {
    const auto made = history_.thumbnails.constFind(fingerprint);
    // Quitting answers no waiter any more, and a failed one is not tried again for each view.
    if (made != history_.thumbnails.cend() || isPreparingForTermination_ ||
        tasks_.thumbnailFailures.contains(fingerprint)) {
        done(made != history_.thumbnails.cend() ? *made : QByteArray());
        return;
    }
    const auto item =
        std::find_if(history_.items.cbegin(), history_.items.cend(),
                     [&](const ClipboardHistoryItem& i) { return i.fingerprint == fingerprint; });
    if (item != history_.items.cend()) {
        scheduleThumbnailGenerationIfNeeded(*item);
    }
    // True for a decoding started just now and for one already under way, so three views asking
    // for the same clip share one decoding and wait as three callbacks.
    if (tasks_.thumbnailTasksByFingerprint.contains(fingerprint)) {
        tasks_.thumbnailWaitersByFingerprint[fingerprint].append(std::move(done));
        return;
    }
    done(history_.thumbnails.value(fingerprint));  // made at once, or none to make
}

void PastiqCoordinator::answerThumbnailWaiters(const QString& fingerprint, const QByteArray& thumbnail) {
    // Taken out of the table before the calls: a callback may request a thumbnail again, and that
    // must not change the list being walked.
    const QList<std::function<void(QByteArray)>> waiters =
        tasks_.thumbnailWaitersByFingerprint.take(fingerprint);
    for (const auto& done : waiters) {
        done(thumbnail);
    }
}

std::optional<ClipboardHistoryItem> PastiqCoordinator::latestClipboardItem() const {
    // Orders a copy, with its own size as the limit so that nothing is cut; the history itself
    // stays untouched.
    QList<ClipboardHistoryItem> ordered = history_.items;
    ClipboardHistoryStore::keepOrdered(ordered, ordered.size());
    return ordered.isEmpty() ? std::nullopt : std::optional(ordered.front());
}

// done runs before this returns when the item is gone or its summary already holds the whole clip,
// and later when stored bytes have to be read.
void PastiqCoordinator::loadPayload(const QUuid& id,
                                    std::function<void(std::optional<ClipboardPayload>)> done) {
    const auto it = std::find_if(history_.items.cbegin(), history_.items.cend(),
                                 [&](const ClipboardHistoryItem& i) { return i.id == id; });
    if (it == history_.items.cend()) {
        done(std::nullopt);
        return;
    }
    // Copied out of the list, which may change while the worker reads.
    const ClipboardHistoryItem item = *it;
    if (!item.payload.hasStoredBytes()) {
        done(wholePayload(item.payload));
        return;
    }
    auto payload = std::make_shared<std::optional<ClipboardPayload>>();
    services_.executor.run([payload, store = historyStore_, item] { *payload = store->payload(item); },
                           weakly([payload, done = std::move(done)] { done(std::move(*payload)); }));
}

void PastiqCoordinator::restoreHistoryItem(const QUuid& id, std::function<void(const Outcome&)> done) {
    restoreHistoryItem(id, false, std::move(done));
}

void PastiqCoordinator::restoreHistoryItemAsPlainText(const QUuid& id,
                                                      std::function<void(const Outcome&)> done) {
    restoreHistoryItem(id, true, std::move(done));
}

void PastiqCoordinator::restoreHistoryItem(const QUuid& id, bool plainText,
                                           std::function<void(const Outcome&)> done) {
    // Carries the id, not the item: the list can change while the bytes load, so
    // restoreLoadedItem() looks the item up again.
    loadPayload(id, [this, id, plainText, done = std::move(done)](std::optional<ClipboardPayload> payload) {
        if (payload && plainText) {
            // Changes just the loaded copy; the clip in the history keeps its formatting.
            payload->formattedText.clear();
        }
        const Outcome restored = restoreLoadedItem(id, payload);
        if (done) {
            done(restored);
        }
    });
}

Outcome PastiqCoordinator::restoreLoadedItem(const QUuid& id,
                                             const std::optional<ClipboardPayload>& payload) {
    QList<ClipboardHistoryItem> items = history_.items;
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const ClipboardHistoryItem& i) { return i.id == id; });
    // Also refuses when the bytes were read but the item was deleted in the meantime.
    if (it == items.end() || !payload) {
        return report(Outcome::refusal(tr("That history item is no longer available.")));
    }
    // The exchange empties the field before releaseElsewhere() gets the old value, so the payload
    // that was waiting is given up before the restored clip goes on the clipboard.
    releaseElsewhere(std::exchange(capture_.pendingRemotePayload, std::nullopt));
    writeToPasteboard(*payload);
    // These edits come before keepOrdered(), which may move items and leave the iterator pointing
    // at another one.
    it->source = QStringLiteral("Restored from history");
    it->senderName = identity_.localDeviceName;
    it->date = services_.clock.now();
    ClipboardHistoryStore::keepOrdered(items, settings_.historyLimit);
    setClipboardHistory(std::move(items));
    pruneThumbnailStateToCurrentHistory();
    markHistoryItemCopied(id);
    playSelectionSound();
    if (settings_.syncEnabled) {
        // Sends the payload as it went to the clipboard, so a plain-text restore carries no
        // formatted text to the peers either.
        peers_->syncPayload(*payload, id);
    }
    // Sending says its own news on the status line: this is only the restore's.
    return Outcome::success(tr("The clip is on the clipboard."));
}

void PastiqCoordinator::markHistoryItemCopied(const QUuid& id) {
    if (std::none_of(history_.items.cbegin(), history_.items.cend(),
                     [&](const auto& i) { return i.id == id; })) {
        return;
    }
    history_.recentlyCopiedItemID = id;
    // Without this, copying the same item again after 1 second would end its mark at 1.2 seconds,
    // by the first timer, and not at 2.2; comparing ids cannot tell the two copies apart.
    tasks_.clearCopiedStateTask.cancel();
    tasks_.clearCopiedStateTask = services_.scheduler.schedule(kCopiedHighlight, weakly([this, id] {
                                                                   if (history_.recentlyCopiedItemID == id) {
                                                                       history_.recentlyCopiedItemID.reset();
                                                                   }
                                                               }));
}

// Returns what undeleteHistoryItem() needs: the item, whether it was pinned or favorite, and a
// hold on its stored bytes. Those are gathered before the list and the sets change.
Deletion PastiqCoordinator::deleteHistoryItem(const QUuid& id) {
    QList<ClipboardHistoryItem> items = history_.items;
    const auto it =
        std::find_if(items.cbegin(), items.cend(), [&](const ClipboardHistoryItem& i) { return i.id == id; });
    if (it == items.cend()) {
        return {Outcome::refusal(tr("That history item is no longer available.")), std::nullopt};
    }
    const QString fingerprint = it->fingerprint;
    DeletedClip deleted{*it, history_.pinnedFingerprints.contains(fingerprint),
                        history_.favoriteFingerprints.contains(fingerprint), nullptr};
    // Held before the list without it is written, so its bytes outlive that write.
    if (auto held = historyStore_->hold(fingerprint)) {
        // The hold ends when the last copy of the returned clip goes away: the deleter releases it
        // in the store. If the store could hold nothing, held stays null and the clip cannot be
        // put back from it.
        deleted.held = std::shared_ptr<const HistoryStore::HeldClip>(
            new HistoryStore::HeldClip(std::move(*held)),
            [store = historyStore_](const HistoryStore::HeldClip* clip) {
                store->release(*clip);
                delete clip;
            });
    }
    items.erase(it);
    // Taking one item out leaves the order of the others as it was, so the steps of
    // commitHistory() are done here without keepOrdered().
    setClipboardHistory(std::move(items));
    pruneThumbnailStateToCurrentHistory();
    history_.pinnedFingerprints.remove(fingerprint);
    history_.favoriteFingerprints.remove(fingerprint);
    saveStringSet(history_.pinnedFingerprints, QStringLiteral("pinned-fingerprints"));
    saveStringSet(history_.favoriteFingerprints, QStringLiteral("favorite-fingerprints"));
    scheduleHistoryPersist();
    return {report(Outcome::success(tr("Clip deleted."))), std::move(deleted)};
}

// Three cases: the clip is put back from its held bytes; it was copied again since, and just
// regains its marks; or neither is possible and nothing is changed.
Outcome PastiqCoordinator::undeleteHistoryItem(const DeletedClip& clip) {
    const QString& fingerprint = clip.item.fingerprint;
    QList<ClipboardHistoryItem> items = history_.items;
    const auto again = std::find_if(items.begin(), items.end(), [&](const ClipboardHistoryItem& i) {
        return i.fingerprint == fingerprint;
    });
    // The store is asked to put the bytes back only when no item in the list has this fingerprint,
    // which keeps the list at one item per clip.
    const bool back = again == items.end() && clip.held && historyStore_->putBack(*clip.held);
    if (back) {
        // Added at the end for now; commitHistory() below moves it to its place.
        items.append(clip.item);
    } else if (again != items.end()) {
        // A mark on either side wins: deleted while pinned and copied again unpinned gives a
        // pinned item, while a deleted clip without a pin takes none away.
        again->isPinned = again->isPinned || clip.pinned;
        again->isFavorite = again->isFavorite || clip.favorite;
    } else {
        return Outcome::refusal(tr("The clip cannot be restored."));
    }
    if (clip.pinned) {
        history_.pinnedFingerprints.insert(fingerprint);
    }
    if (clip.favorite) {
        history_.favoriteFingerprints.insert(fingerprint);
    }
    saveStringSet(history_.pinnedFingerprints, QStringLiteral("pinned-fingerprints"));
    saveStringSet(history_.favoriteFingerprints, QStringLiteral("favorite-fingerprints"));
    commitHistory(std::move(items));
    // A refusal here still follows a real change: the marks were merged, saved and committed
    // above.
    if (!back) {
        return Outcome::refusal(tr("The clip cannot be restored; its pin is back."));
    }
    // The prune at deletion dropped the old thumbnail, so it has to be made again, now that the
    // stored bytes are back.
    scheduleThumbnailGenerationIfNeeded(clip.item);
    return report(Outcome::success(tr("Clip restored.")));
}

// Flips the pin of the list's own item, found by id, and not the one in target. A view holding an
// outdated copy marked unpinned therefore unpins an item that is pinned by now.
Outcome PastiqCoordinator::togglePin(const ClipboardHistoryItem& target) {
    QList<ClipboardHistoryItem> items = history_.items;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const ClipboardHistoryItem& i) { return i.id == target.id; });
    if (it == items.end()) {
        return Outcome::refusal(tr("That history item is no longer available."));
    }
    it->isPinned = !it->isPinned;
    if (it->isPinned) {
        history_.pinnedFingerprints.insert(it->fingerprint);
    } else {
        history_.pinnedFingerprints.remove(it->fingerprint);
    }
    // Read now, because the list is moved away before the message is chosen.
    const bool pinned = it->isPinned;
    saveStringSet(history_.pinnedFingerprints, QStringLiteral("pinned-fingerprints"));
    commitHistory(std::move(items));
    return Outcome::success(pinned ? tr("Clip pinned.") : tr("Clip unpinned."));
}

}  // namespace pastiq
