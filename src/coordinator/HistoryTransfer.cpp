// SPDX-License-Identifier: GPL-3.0-or-later
// Export and import: the whole history as one document in the history file's form, so it never stays
// locked inside the store, and older history files can be brought in.
#include <QFile>

#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryJson.h"
#include "model/ClipboardHistoryStore.h"
#include "model/JsonArrayElements.h"
#include "storage/HistoryExport.h"
#include "storage/HistoryStore.h"

namespace pastiq {
void PastiqCoordinator::exportHistory(int fileDescriptor, std::function<void(const Outcome&)> done) {
    auto result = std::make_shared<HistoryExportResult>();
    services_.executor.run(
        [fileDescriptor, result, store = historyStore_, items = history_.items] {
            *result = writeHistoryDocument(*store, items, fileDescriptor);
        },
        weakly([this, result, done = std::move(done)] {
            done(report({result->written, result->sentence()}));
        }));
}

namespace {

constexpr qint64 kImportChunk = 1 << 20;

}  // namespace

// An import under way, on a worker: the document read one clip at a time, each clip that can stay
// within the history limit written into the store at once, the others only counted. What it holds
// is a few clips' bytes and the summaries of at most the limit's number of clips, whatever the
// document's size.
struct HistoryImportJob {
    struct Arrival {
        ClipboardHistoryItem item;
        StoredContent content;
    };

    // Given.
    QList<ClipboardHistoryItem> present;
    qsizetype limit = 0;
    // Found.
    bool readable = true;
    std::optional<StorageFailure> failure;
    QHash<qsizetype, Arrival> kept;  // by arrival number
    qsizetype alreadyThere = 0;      // in the history, or earlier in the document
    qsizetype beyondLimit = 0;       // not kept: they would not stay within the limit
    QSet<QString> pinnedThere;       // clips already there that the document has pinned
    QSet<QString> favoriteThere;

    void run(int fileDescriptor, HistoryStore& store) {
        QFile in;
        if (!in.open(fileDescriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            readable = false;
            return;
        }
        QSet<QString> presentFingerprints;
        QSet<QUuid> ids;
        for (const ClipboardHistoryItem& item : present) {
            presentFingerprints.insert(item.fingerprint);
            ids.insert(item.id);
        }
        // Clips seen earlier in the document, by the first 64 bits of their fingerprint: a document
        // of millions of clips costs 8 bytes a clip here (two clips that differ share them once in
        // billions of such documents).
        QSet<quint64> seen;
        ClipboardHistoryStore::LimitSelection selection(present, limit);
        qsizetype offered = 0;
        JsonArrayElements elements;
        const auto take = [&](const QByteArray& json) {
            auto record = decodeHistoryItem(json);
            if (!record) {
                return false;  // one clip that does not decode refuses the whole document
            }
            record->fingerprint = record->payload.fingerprint();
            const quint64 prefix = record->fingerprint.left(16).toULongLong(nullptr, 16);
            if (presentFingerprints.contains(record->fingerprint) || seen.contains(prefix)) {
                ++alreadyThere;
                if (record->isPinned) {
                    pinnedThere.insert(record->fingerprint);
                }
                if (record->isFavorite) {
                    favoriteThere.insert(record->fingerprint);
                }
                return true;
            }
            seen.insert(prefix);
            ClipboardHistoryItem item = summarize(*record);
            const qsizetype arrival = offered++;  // numbered as the selection numbers its offers
            const auto offer = selection.offer(item);
            if (!offer.kept) {
                ++beyondLimit;
                return true;
            }
            StorageFailure why;
            auto content = store.storeBlobs(record->payload, &why);
            if (!content) {
                failure = why;
                return false;
            }
            if (item.id.isNull() || ids.contains(item.id)) {
                item.id = QUuid::createUuid();
            }
            ids.insert(item.id);
            kept.insert(arrival, {item, *content});
            if (offer.displaced) {
                store.releaseBlobs(kept.take(*offer.displaced).content);
                ++beyondLimit;
            }
            return true;
        };
        QByteArray chunk;
        while (readable && !failure) {
            chunk.resize(kImportChunk);
            const qint64 got = in.read(chunk.data(), kImportChunk);
            if (got <= 0) {
                readable = got == 0 && elements.finished();
                break;
            }
            readable = elements.feed(QByteArrayView(chunk.constData(), got), take);
        }
    }

    void releaseAll(HistoryStore& store) {
        for (const Arrival& arrival : std::as_const(kept)) {
            store.releaseBlobs(arrival.content);
        }
        kept.clear();
    }
};

void PastiqCoordinator::importHistory(int fileDescriptor, std::function<void(const Outcome&)> done) {
    auto job = std::make_shared<HistoryImportJob>();
    job->present = history_.items;
    job->limit = settings_.historyLimit;
    services_.executor.run([fileDescriptor, job, store = historyStore_] { job->run(fileDescriptor, *store); },
                           weakly([this, job, done = std::move(done)] {
                               const std::optional<QString> status = mergeImport(*job);
                               job->releaseAll(*historyStore_);
                               const QString text = status.value_or(tr("That file is not a Pastiq history."));
                               done(report({status.has_value() && !job->failure, text}));
                           }));
}

std::optional<QString> PastiqCoordinator::mergeImport(HistoryImportJob& job) {
    if (job.failure) {
        return storageFailureText(StoredData::history, *job.failure);
    }
    if (!job.readable) {
        return std::nullopt;
    }
    // The history may have changed while the document was read: what is here now decides.
    QList<ClipboardHistoryItem> items = history_.items;
    QHash<QString, qsizetype> byFingerprint;
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < items.size(); ++i) {
        byFingerprint.insert(items[i].fingerprint, i);
        ids.insert(items[i].id);
    }
    qsizetype alreadyThere = job.alreadyThere;
    // One item per fingerprint: a clip already here stays as it is, and keeps a pin either side has.
    for (auto it = byFingerprint.cbegin(); it != byFingerprint.cend(); ++it) {
        ClipboardHistoryItem& item = items[it.value()];
        item.isPinned = item.isPinned || job.pinnedThere.contains(it.key());
        item.isFavorite = item.isFavorite || job.favoriteThere.contains(it.key());
    }
    QList<qsizetype> arrivals = job.kept.keys();
    std::sort(arrivals.begin(), arrivals.end());
    QSet<QString> imported;
    for (const qsizetype arrival : arrivals) {
        HistoryImportJob::Arrival& clip = job.kept[arrival];
        if (const auto known = byFingerprint.constFind(clip.item.fingerprint);
            known != byFingerprint.cend()) {
            ++alreadyThere;  // copied here meanwhile
            items[*known].isPinned = items[*known].isPinned || clip.item.isPinned;
            items[*known].isFavorite = items[*known].isFavorite || clip.item.isFavorite;
            continue;
        }
        if (ids.contains(clip.item.id)) {
            clip.item.id = QUuid::createUuid();
        }
        historyStore_->stageStored(clip.item.fingerprint, clip.content);
        byFingerprint.insert(clip.item.fingerprint, items.size());
        ids.insert(clip.item.id);
        imported.insert(clip.item.fingerprint);
        items.append(clip.item);
    }
    for (const ClipboardHistoryItem& item : items) {
        if (item.isPinned) {
            history_.pinnedFingerprints.insert(item.fingerprint);
        }
        if (item.isFavorite) {
            history_.favoriteFingerprints.insert(item.fingerprint);
        }
    }
    saveStringSet(history_.pinnedFingerprints, QStringLiteral("pinned-fingerprints"));
    saveStringSet(history_.favoriteFingerprints, QStringLiteral("favorite-fingerprints"));
    commitHistory(std::move(items));
    qsizetype stayed = 0;
    for (const ClipboardHistoryItem& item : history_.items) {
        stayed += imported.contains(item.fingerprint) ? 1 : 0;
    }
    const qsizetype beyondLimit = job.beyondLimit + (imported.size() - stayed);
    QStringList notes;
    if (alreadyThere > 0) {
        notes.append(tr("%1 already there").arg(alreadyThere));
    }
    if (beyondLimit > 0) {
        notes.append(
            tr("%1 beyond the history limit of %2 not kept").arg(beyondLimit).arg(settings_.historyLimit));
    }
    return notes.isEmpty()
               ? tr("Imported %1.").arg(historyClipCount(stayed))
               : tr("Imported %1 (%2).").arg(historyClipCount(stayed), notes.join(QStringLiteral("; ")));
}

}  // namespace pastiq
