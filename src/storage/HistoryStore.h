// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <atomic>
#include <mutex>
#include <optional>

#include "model/ClipboardHistoryModels.h"
#include "model/HistoryIndexJson.h"
#include "model/StorageFailure.h"

namespace pastiq {

// The history on disk, in the folder Pastiq/History of the application-support folder (mode 0700,
// files 0600): the large bytes of each clip written once, as blob files named by the SHA-256 of their
// bytes (blobs/), beside a small index of the items: a snapshot (index.json, replaced atomically) and a
// journal of the changes since (journal, one line per change, synced as it is appended). So a change
// costs about the size of the items it touches, whatever the bytes of the history: copying a word
// beside fifty screenshots writes one journal line. (One text recorded in 500 items: the journal
// writes 0.7 KB in 0.4-0.8 ms, and about as much again spread over the folds; the index rewritten whole
// 300 KB in 15-35 ms; SQLite, which Qt SQL would load, in WAL mode 12 KB in 2.7-3.7 ms:
// bench/index_forms.py.) Blobs are written and synced before the index line that names them, so
// a crash at any moment leaves the history as of the last whole line, every blob it names in place.
// A blob no item names any more is removed once the change that dropped it is on disk.
//
// Writes and reads may run on worker threads: each write is numbered when it is asked for, and a write
// never replaces the result of a later one. A write that fails changes nothing on disk or in what the
// store holds for the next one (staged clips stay staged), so trying again later is always safe.
struct HistoryWriteResult {
    bool written = false;                   // the disk holds the list now
    std::optional<StorageFailure> failure;  // why not; none when a later write had already won
};

class HistoryStore {
public:
    using WriteResult = HistoryWriteResult;
    // What load() found that it could not read.
    struct LoadDamage {
        bool index = false;           // the index itself: the history starts empty
        qsizetype unreadChanges = 0;  // journal entries from the first that did not decode
        QString keptAside;            // where the history as it was is kept
    };

    HistoryStore(const QString& applicationSupportFolder, const QString& temporaryFolder);

    QString folder() const { return folder_; }
    // The one-file history of earlier versions, migrated into the store on first start.
    QString legacyFilePath() const { return legacyPath_; }
    // Where an index that cannot be read is kept, with its blobs; likewise a history file.
    QString keptAsideFolder() const { return folder_ + QStringLiteral(".corrupt"); }
    QString keptAsideLegacyFilePath() const { return legacyPath_ + QStringLiteral(".corrupt"); }

    // Main thread, once, before any write: the items in history order; nothing without a history. An
    // old history file found instead is read, written into the store and then removed.
    std::optional<QList<ClipboardHistoryItem>> load();
    // After load(): what could not be read, if anything.
    const std::optional<LoadDamage>& loadDamage() const { return loadDamage_; }

    // The items as the disk holds them now, changing nothing there: for a look from outside (a store
    // made for it, not the one in use). Nothing when there is no history; readable, when given,
    // learns whether what is there could be read whole (a damaged index or journal, or only an
    // earlier version's history file that Pastiq has not brought in yet, cannot).
    std::optional<QList<ClipboardHistoryItem>> storedItems(bool* readable = nullptr);

    // Main thread: the whole clip of an item that is entering the history, held until it is written.
    void stage(const QString& fingerprint, const ClipboardPayload& payload);

    // Any thread: writes the clip's bytes now, for an item that may enter the history later (an
    // import). The blobs stay, whatever writes meanwhile, until released; a failure leaves the reason.
    std::optional<StoredContent> storeBlobs(const ClipboardPayload& payload, StorageFailure* failure);
    void releaseBlobs(const StoredContent& content);
    // Main thread: an item entering the history whose bytes storeBlobs wrote.
    void stageStored(const QString& fingerprint, const StoredContent& content);

    // Main thread: the number of the next write or removal.
    quint64 nextSequence() { return ++issued_; }
    // Any thread. Brings the store to this list. When it could not, the previous state stays and the
    // next write tries again.
    WriteResult write(const QList<ClipboardHistoryItem>& items, quint64 sequence);

    // The list told by its changes, so that the main thread never hands over (and then copies) a
    // list of a hundred thousand items for a copy that changed one. Main thread, in the order made:
    // an item added or changed (put in history order, in place of any entry of its id or its clip),
    // an item gone, or the whole list as it is now.
    void tellPut(const ClipboardHistoryItem& item);
    void tellRemoved(const QUuid& id);
    void tellWhole(const QList<ClipboardHistoryItem>& items);
    // Any thread: brings the store to the list as told so far, as write() does.
    WriteResult writeTold(quint64 sequence);
    // Any thread. Removes the whole history from the disk.
    void remove(quint64 sequence);

    // A clip leaving the history that may come back (a delete that can be undone): its bytes stay, on
    // disk or in memory while not yet written, until it is put back or let go.
    struct HeldClip {
        QString fingerprint;
        std::optional<StoredContent> content;  // its bytes on disk
        ClipboardPayload payload;              // or, staged and not yet written, the whole clip
        quint64 removals = 0;                  // the whole history removed since: its bytes are gone
    };
    // Main thread, before the item leaves the list. Nothing when the store knows no bytes of it.
    std::optional<HeldClip> hold(const QString& fingerprint);
    // Main thread: the held clip enters the history again with the next write (then release it).
    // False when the whole history was removed meanwhile, and its bytes with it.
    bool putBack(const HeldClip& clip);
    void release(const HeldClip& clip);

    // Any thread: the whole clip of an item, its bytes checked against its fingerprint. Nothing when
    // its bytes are gone or damaged.
    std::optional<ClipboardPayload> payload(const ClipboardHistoryItem& item);

private:
    struct Staged {
        ClipboardPayload payload;
        std::optional<StoredContent> content;  // its bytes already on disk (then payload is empty)
        quint64 stagedAfter = 0;               // the last sequence issued when it was staged
        quint64 serial = 0;                    // which staging: the same clip may be staged again
    };
    // Where a write finds the bytes of one item: none when they are not at hand (it is left out).
    struct ItemContent {
        std::optional<StoredContent> content;
        bool failed = false;  // a blob could not be written
    };

    QString blobFolder() const { return folder_ + QStringLiteral("/blobs"); }
    QString blobPath(const QString& digest) const { return blobFolder() + QLatin1Char('/') + digest; }
    QString indexPath() const { return folder_ + QStringLiteral("/index.json"); }
    QString journalPath() const { return folder_ + QStringLiteral("/journal"); }

    // With writeMutex_ held.
    std::optional<HistoryIndexSnapshot> readIndex(bool& damaged, qsizetype& unreadChanges);
    bool keepAside(bool move);
    std::optional<StoredContent> writeBlobs(const ClipboardPayload& payload);
    bool writeFormattedTextBlobs(const ClipboardPayload& payload, const PayloadSummary& summary,
                                 StoredContent& content);
    // used: the staging each item was written from.
    ItemContent contentFor(const ClipboardHistoryItem& item, const QHash<QString, StoredContent>& known,
                           const QHash<QString, Staged>& staged, QHash<QString, quint64>& used);
    // With stateMutex_ held, after a write: the stagings it wrote, and those of clips gone.
    void dropWrittenStages(const QHash<QString, quint64>& used, quint64 sequence);
    // The blob folder synced when a blob was written since it last was (by any write, also one
    // that gave up before naming it).
    bool syncBlobFolder();
    std::optional<QString> writeBlob(const QByteArray& bytes);
    std::optional<QString> writeTextBlob(QStringView text);
    bool commit(const QList<HistoryIndexEntry>& entries);
    QSet<QString> referencedBlobs();
    void removeUnreferencedBlobs();
    void sweepBlobFolder();
    bool prepareFolders();
    WriteResult writeLocked(const QList<ClipboardHistoryItem>& items, quint64 sequence);
    void applyTold();
    // The changes told since the last write as one journal line, in the size of the changes;
    // nothing when only a whole write can say them (then writeLocked does).
    std::optional<WriteResult> writeChanges(quint64 sequence);

    QString folder_;
    QString legacyPath_;
    std::atomic<quint64> issued_{0};
    // Held through a whole write; the main thread never waits for it.
    std::mutex writeMutex_;
    quint64 lastDone_ = 0;
    quint64 generation_ = 0;
    qint64 snapshotBytes_ = 0;
    qint64 journalBytes_ = 0;
    bool mustFold_ = false;             // the journal on disk may not be continued
    bool blobsUnsynced_ = false;        // blob files written since the blob folder was last synced
    QList<HistoryIndexEntry> written_;  // the history as the index holds it
    QSet<QString> blobsOnDisk_;
    std::optional<LoadDamage> loadDamage_;
    bool swept_ = false;  // blobsOnDisk_ holds what the folder holds, and nothing stray is left
    // Held only for moments: what the readers and the main thread share with the writer.
    std::mutex stateMutex_;
    QHash<QString, StoredContent> contentByFingerprint_;  // of written_
    QHash<QString, Staged> staged_;
    QHash<QString, int> heldBlobs_;  // digest -> holders: written by storeBlobs, not released yet
    quint64 removals_ = 0;           // calls of remove()
    quint64 stagings_ = 0;
    // Changes told and not applied yet; applied, with writeMutex_ held, to toldList_.
    struct Told {
        std::optional<QList<ClipboardHistoryItem>> whole;
        std::optional<ClipboardHistoryItem> put;
        QUuid removed;
    };
    QList<Told> told_;
    QList<ClipboardHistoryItem> toldList_;  // writeMutex_
    QSet<QString> toldFingerprints_;        // of toldList_
    // What toldList_ has that the disk does not, since the last write (writeMutex_): the whole list,
    // or the items put (their latest form) and the ids gone.
    bool toldWholeDirty_ = true;
    QHash<QUuid, ClipboardHistoryItem> dirtyPuts_;
    QSet<QUuid> dirtyRemoved_;
    qsizetype leftOut_ = 0;  // items the last whole write left out (no bytes): it said no predecessors
};

}  // namespace pastiq
