// Export and import: the whole history as one document in the history file's form, so it never stays
// locked inside the store, and older history files can be brought in.
#include <QFile>

#include "coordinator/HistoryStore.h"
#include "coordinator/PastiqCoordinator.h"
#include "model/ClipboardHistoryJson.h"

namespace pastiq {
namespace {

// Only a count of exactly 1 takes the singular, so an export of nothing reads "0 clips".
QString clips(qsizetype n) {
    return QString::number(n) + (n == 1 ? QStringLiteral(" clip") : QStringLiteral(" clips"));
}

}  // namespace

// The work on the executor gets its own copy of the item list and a share of the store, so it
// never touches the coordinator and the history may change meanwhile. The result is reported
// through weakly: if the coordinator is gone by then, done is not called.
void PastiqCoordinator::exportHistory(int fileDescriptor, std::function<void(bool, const QString&)> done) {
    struct Outcome {
        bool written = false;
        qsizetype clips = 0;
        qsizetype unreadable = 0;
    };
    // Shared by the two steps: the background one fills it in and the follow-up reads it. It
    // starts as not written, so the early return on a failed open already reports failure.
    auto outcome = std::make_shared<Outcome>();
    services_.executor.run(
        [fileDescriptor, outcome, store = historyStore_, items = history_.items] {
            QFile out;
            if (!out.open(fileDescriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                return;
            }
            // One clip's bytes at a time: the document may be far larger than the memory it passes through.
            bool ok = out.write("[", 1) == 1;
            for (const ClipboardHistoryItem& item : items) {
                // A clip without readable bytes is counted and skipped. It does not make the
                // export fail; the status tells how many were left out.
                const auto payload = store->payload(item);
                if (!payload) {
                    ++outcome->unreadable;
                    continue;
                }
                const QByteArray json = encodeHistoryItem(item.withPayload(*payload));
                // The comma depends on the clips written so far, not on the position in the list:
                // with A unreadable and B and C good, the document is [B,C] with no comma before
                // B. Once a write fails, ok stays false and the later writes are skipped.
                ok = ok && (outcome->clips == 0 || out.write(",", 1) == 1) && out.write(json) == json.size();
                ++outcome->clips;
            }
            // QFile buffers what it is given, so a full disk may show only at the flush; its
            // result belongs to the outcome.
            outcome->written = ok && out.write("]", 1) == 1 && out.flush();
        },
        weakly([this, outcome, done = std::move(done)] {
            QString status = QStringLiteral("The history could not be exported.");
            if (outcome->written) {
                status = QStringLiteral("Exported ") + clips(outcome->clips) + QLatin1Char('.');
                if (outcome->unreadable > 0) {
                    status += QStringLiteral(" Left out %1 whose content could not be read.")
                                  .arg(clips(outcome->unreadable));
                }
            }
            setStatusText(status);
            done(outcome->written, status);
        }));
}

// Reads and parses on the executor, then merges in the follow-up, since staging belongs to the
// main thread. The shared optional stays empty when the file cannot be opened, which gives the
// same message as a document that cannot be read.
void PastiqCoordinator::importHistory(int fileDescriptor, std::function<void(bool, const QString&)> done) {
    auto records = std::make_shared<std::optional<QList<ClipboardHistoryRecord>>>();
    services_.executor.run(
        [fileDescriptor, records] {
            QFile in;
            if (in.open(fileDescriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                *records = readHistoryDocument(in.readAll());
            }
        },
        weakly([this, records, done = std::move(done)] {
            const QString status = *records ? mergeImportedHistory(**records)
                                            : QStringLiteral("That file is not a Pastiq history.");
            setStatusText(status);
            done(records->has_value(), status);
        }));
}

QString PastiqCoordinator::mergeImportedHistory(const QList<ClipboardHistoryRecord>& records) {
    QList<ClipboardHistoryItem> items = history_.items;
    // Maps each fingerprint to a position in items. The positions stay right because the loop
    // below only appends, never removes or reorders.
    QHash<QString, qsizetype> byFingerprint;
    QSet<QUuid> ids;
    for (qsizetype i = 0; i < items.size(); ++i) {
        byFingerprint.insert(items[i].fingerprint, i);
        ids.insert(items[i].id);
    }
    qsizetype added = 0;
    for (const ClipboardHistoryRecord& record : records) {
        // One item per fingerprint: a clip already here stays as it is, and keeps a pin either side has.
        if (const auto known = byFingerprint.constFind(record.fingerprint); known != byFingerprint.cend()) {
            items[*known].isPinned = items[*known].isPinned || record.isPinned;
            items[*known].isFavorite = items[*known].isFavorite || record.isFavorite;
            continue;
        }
        ClipboardHistoryItem item = summarize(record);
        // The id in the record may already belong to a different clip here, so a null or taken id
        // is replaced to keep ids unique in the list.
        if (item.id.isNull() || ids.contains(item.id)) {
            item.id = QUuid::createUuid();
        }
        // Staged before the item reaches the history, so that its whole clip is held for the write
        // that will store it.
        historyStore_->stage(item.fingerprint, record.payload);
        // The size before the append is the position the item is about to get: with 3 items it is
        // 3. Entering it also makes a second record with the same fingerprint in one document
        // count as known.
        byFingerprint.insert(item.fingerprint, items.size());
        ids.insert(item.id);
        items.append(std::move(item));
        ++added;
    }
    // Only adds to the two sets: a fingerprint already there stays, even when no item in the list
    // carries it.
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
    setClipboardHistory(std::move(items));
    sortAndTrimHistory();
    // Of 10 records with 7 added, this reports "Imported 7 clips (3 already in the history).";
    // repeats within the document are among the 3.
    const qsizetype known = records.size() - added;
    return QStringLiteral("Imported ") + clips(added) +
           (known > 0 ? QStringLiteral(" (%1 already in the history).").arg(known) : QStringLiteral("."));
}

}  // namespace pastiq
