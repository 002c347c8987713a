// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/HistoryStore.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "model/ClipboardHistoryJson.h"
#include "model/ClipboardHistoryStore.h"
#include "model/LargeBuffer.h"
#include "model/Sha256.h"
#include "model/Utf8Pieces.h"
#include "platform/PrivateFile.h"
#include "platform/PrivateFiles.h"

namespace pastiq {
namespace {

// The journal is folded into a new snapshot once it outgrows the snapshot by this much: a change
// costs its own size, and folding, about once per snapshot's worth of changes, the size of the index.
constexpr qint64 kJournalSlack = 64 * 1024;

// The whole file, when it holds exactly expectedSize bytes (an index: any size up to the bound).
std::optional<QByteArray> readFile(const QString& path, std::optional<qint64> expectedSize, bool& missing) {
    QFile file(path);
    missing = !file.exists();
    if (missing || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (expectedSize && size != *expectedSize) {
        return std::nullopt;
    }
    // Room for the JSON parser's padding, so an index is parsed where it lands.
    QByteArray bytes;
    reserveLarge(bytes, static_cast<qsizetype>(size) + 64);
    bytes.resize(static_cast<qsizetype>(size));
    if (file.read(bytes.data(), size) != size) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> readBlobFile(const QString& path, qint64 expectedSize) {
    bool missing = false;
    return readFile(path, expectedSize, missing);
}

StoredContent noContent(const PayloadSummary& summary) {
    StoredContent content;
    content.inlineData.resize(summary.attachments.size());
    content.formattedText.resize(summary.formattedText.size());
    return content;
}

// The staged clip's formatted forms are the ones this item describes: the same words copied again
// with other formatting are one item whose forms follow the newest copy.
bool formsDescribe(const QList<ClipboardFormattedText>& forms, const PayloadSummary& summary) {
    if (forms.size() != summary.formattedText.size()) {
        return false;
    }
    for (qsizetype i = 0; i < forms.size(); ++i) {
        const FormattedTextSummary& described = summary.formattedText[i];
        if (forms[i].type != described.type || forms[i].data.size() != described.byteCount ||
            (described.data && *described.data != forms[i].data)) {
            return false;
        }
    }
    return true;
}

// The blobs name every formatted form of the item that is not in its summary, and no other.
bool namesFormattedText(const StoredContent& content, const PayloadSummary& summary) {
    if (content.formattedText.size() != summary.formattedText.size()) {
        return false;
    }
    for (qsizetype i = 0; i < content.formattedText.size(); ++i) {
        if (content.formattedText[i].has_value() == summary.formattedText[i].data.has_value()) {
            return false;
        }
    }
    return true;
}

}  // namespace

HistoryStore::HistoryStore(const QString& applicationSupportFolder, const QString& temporaryFolder) {
    const QString base = (applicationSupportFolder.isEmpty() ? temporaryFolder : applicationSupportFolder) +
                         QStringLiteral("/Pastiq");
    folder_ = base + QStringLiteral("/History");
    legacyPath_ = base + QStringLiteral("/history.json");
}

bool HistoryStore::prepareFolders() {
    QString error;
    return PrivateFiles::makeFolders(blobFolder(), &error);
}

std::optional<HistoryIndexSnapshot> HistoryStore::readIndex(bool& damaged, qsizetype& unreadChanges) {
    damaged = false;
    unreadChanges = 0;
    bool indexMissing = false;
    bool journalMissing = false;
    const auto index = readFile(indexPath(), std::nullopt, indexMissing);
    const auto journalBytes = readFile(journalPath(), std::nullopt, journalMissing);
    if (indexMissing && journalMissing) {
        return std::nullopt;
    }
    auto snapshot = index ? decodeIndexSnapshot(*index) : std::nullopt;
    if (!snapshot) {
        damaged = true;
        return std::nullopt;
    }
    snapshotBytes_ = index->size();
    generation_ = snapshot->generation;
    journalBytes_ = 0;
    const auto journal = journalBytes ? decodeJournal(*journalBytes) : std::nullopt;
    // A journal of an older generation was folded into this snapshot before a crash left it behind.
    // Nothing may be appended to it, nor after a line a crash cut short: the next change folds.
    mustFold_ = !journal || journal->generation != snapshot->generation || !journal->complete;
    if (journalBytes && !journal) {
        // Always written whole with its header: a header that does not read was damaged since.
        unreadChanges = std::max<qsizetype>(1, journalChangeLines(*journalBytes));
        return snapshot;
    }
    if (!journal || journal->generation != snapshot->generation) {
        return snapshot;
    }
    journalBytes_ = journalBytes->size();
    unreadChanges = journal->unreadChanges;
    applyJournalChanges(snapshot->entries, journal->changes);
    return snapshot;
}

bool HistoryStore::keepAside(bool move) {
    QDir(keptAsideFolder()).removeRecursively();
    if (move) {
        return QDir().rename(folder_, keptAsideFolder());
    }
    // A copy of the whole folder as it is, blobs and all; the blobs (never changed once written)
    // are linked rather than copied where the file system allows.
    const QString asideBlobs = keptAsideFolder() + QStringLiteral("/blobs");
    if (!PrivateFiles::makeFolders(asideBlobs, nullptr)) {
        return false;
    }
    bool kept = true;
    for (const QString& name : {QStringLiteral("index.json"), QStringLiteral("journal")}) {
        const QString from = folder_ + QLatin1Char('/') + name;
        kept =
            (!QFile::exists(from) || QFile::copy(from, keptAsideFolder() + QLatin1Char('/') + name)) && kept;
    }
    const QDir blobs(blobFolder());
    for (const QString& name : blobs.entryList(QDir::Files)) {
        const QByteArray from = QFile::encodeName(blobs.filePath(name));
        const QString to = asideBlobs + QLatin1Char('/') + name;
        kept = (::link(from.constData(), QFile::encodeName(to).constData()) == 0 ||
                QFile::copy(blobs.filePath(name), to)) &&
               kept;
    }
    return kept;
}

std::optional<QList<ClipboardHistoryItem>> HistoryStore::load() {
    std::unique_lock lock(writeMutex_);
    std::unique_lock state(stateMutex_);
    bool damaged = false;
    qsizetype unreadChanges = 0;
    const auto snapshot = readIndex(damaged, unreadChanges);
    if (damaged) {
        // Kept whole, blobs and all, for whoever wants to look; the history starts empty.
        keepAside(true);
        loadDamage_ = LoadDamage{true, 0, keptAsideFolder()};
        return std::nullopt;
    }
    if (unreadChanges > 0) {
        // What could be read is the history from now on; the copy keeps what could not.
        keepAside(false);
        loadDamage_ = LoadDamage{false, unreadChanges, keptAsideFolder()};
    }
    if (snapshot) {
        written_ = snapshot->entries;
        QList<ClipboardHistoryItem> items;
        items.reserve(written_.size());
        for (const HistoryIndexEntry& entry : written_) {
            contentByFingerprint_.insert(entry.item.fingerprint, entry.content);
            items.append(entry.item);
        }
        return items;  // the blob folder is swept by the first write: start-up reads the index only
    }
    bool missing = false;
    const auto legacy = readFile(legacyPath_, std::nullopt, missing);
    if (missing) {
        return std::nullopt;
    }
    const auto records = legacy ? readHistoryDocument(*legacy) : std::nullopt;
    if (!records) {
        QFile::remove(keptAsideLegacyFilePath());
        QFile::rename(legacyPath_, keptAsideLegacyFilePath());
        return std::nullopt;
    }
    QList<ClipboardHistoryItem> items;
    items.reserve(records->size());
    for (const ClipboardHistoryRecord& record : *records) {
        items.append(summarize(record));
        staged_.insert(record.fingerprint, {record.payload, std::nullopt, 0, ++stagings_});
    }
    state.unlock();
    lock.unlock();
    // The old file goes only once everything it held is safely in the store.
    if (write(items, nextSequence()).written) {
        QFile::remove(legacyPath_);
    }
    return items;
}

std::optional<QList<ClipboardHistoryItem>> HistoryStore::storedItems(bool* readable) {
    const std::lock_guard lock(writeMutex_);
    bool damaged = false;
    qsizetype unreadChanges = 0;
    const auto snapshot = readIndex(damaged, unreadChanges);
    if (readable != nullptr) {
        *readable = !damaged && unreadChanges == 0 && (snapshot || !QFile::exists(legacyPath_));
    }
    if (!snapshot) {
        return std::nullopt;
    }
    QList<ClipboardHistoryItem> items;
    for (const HistoryIndexEntry& entry : snapshot->entries) {
        items.append(entry.item);
    }
    return items;
}

void HistoryStore::stage(const QString& fingerprint, const ClipboardPayload& payload) {
    const std::lock_guard lock(stateMutex_);
    // Also when its blobs are on disk: a write of an older list may be about to drop them.
    staged_.insert(fingerprint, {payload, std::nullopt, issued_, ++stagings_});
}

std::optional<QString> HistoryStore::writeBlob(const QByteArray& bytes) {
    const QString digest = Sha256::hex(bytes);
    if (blobsOnDisk_.contains(digest)) {
        return digest;  // the same bytes, already there for another clip
    }
    if (!writePrivateFileAtomically(blobPath(digest), bytes)) {
        return std::nullopt;
    }
    blobsOnDisk_.insert(digest);
    blobsUnsynced_ = true;
    return digest;
}

std::optional<QString> HistoryStore::writeTextBlob(QStringView text) {
    // In pieces, twice (once for the name, once for the file), rather than a UTF-8 copy of the whole
    // beside the text: a long text costs no more memory to keep than it took already.
    Sha256 sha;
    forEachUtf8Piece(text, [&sha](QByteArrayView piece) { sha.update(piece); });
    const QString digest = sha.finalHex();
    if (blobsOnDisk_.contains(digest)) {
        return digest;
    }
    PrivateFileReplacement file(blobPath(digest));
    bool written = file.descriptor() >= 0;
    forEachUtf8Piece(text, [&](QByteArrayView piece) { written = written && file.append(piece); });
    if (!written || !file.commit()) {
        return std::nullopt;
    }
    blobsOnDisk_.insert(digest);
    blobsUnsynced_ = true;
    return digest;
}

std::optional<StoredContent> HistoryStore::writeBlobs(const ClipboardPayload& payload) {
    const PayloadSummary summary = summarize(payload);
    StoredContent content = noContent(summary);
    if (summary.longText) {
        content.text = writeTextBlob(*payload.text);
        if (!content.text) {
            return std::nullopt;
        }
    }
    if (payload.imageData) {
        content.imageData = writeBlob(*payload.imageData);
        if (!content.imageData) {
            return std::nullopt;
        }
    }
    for (qsizetype i = 0; i < payload.attachments.size(); ++i) {
        if (const auto& bytes = payload.attachments[i].inlineData) {
            content.inlineData[i] = writeBlob(*bytes);
            if (!content.inlineData[i]) {
                return std::nullopt;
            }
        }
    }
    if (!writeFormattedTextBlobs(payload, summary, content)) {
        return std::nullopt;
    }
    return content;
}

bool HistoryStore::writeFormattedTextBlobs(const ClipboardPayload& payload, const PayloadSummary& summary,
                                           StoredContent& content) {
    content.formattedText = QList<std::optional<QString>>(payload.formattedText.size());
    for (qsizetype i = 0; i < payload.formattedText.size(); ++i) {
        if (!summary.formattedText.value(i).data) {
            content.formattedText[i] = writeBlob(payload.formattedText[i].data);
            if (!content.formattedText[i]) {
                return false;
            }
        }
    }
    return true;
}

HistoryStore::ItemContent HistoryStore::contentFor(const ClipboardHistoryItem& item,
                                                   const QHash<QString, StoredContent>& known,
                                                   const QHash<QString, Staged>& staged,
                                                   QHash<QString, quint64>& used) {
    const auto clip = staged.constFind(item.fingerprint);
    const auto found = known.constFind(item.fingerprint);
    // The clip staged for this item: its newest copy, with the formatting the item describes. (One
    // staged again since with other formatting is the next write's.)
    if (clip != staged.cend() &&
        (clip->content || formsDescribe(clip->payload.formattedText, item.payload))) {
        used.insert(item.fingerprint, clip->serial);
        if (clip->content) {
            return {clip->content, false};
        }
        if (found != known.cend()) {
            // The same clip is on disk: only its formatting may be new.
            StoredContent content = *found;
            const bool written = writeFormattedTextBlobs(clip->payload, item.payload, content);
            return {written ? std::optional(content) : std::nullopt, !written};
        }
        auto content = writeBlobs(clip->payload);
        return {content, !content};
    }
    if (found != known.cend() && namesFormattedText(*found, item.payload)) {
        return {*found, false};
    }
    if (clip == staged.cend() && !item.payload.hasStoredBytes()) {
        return {noContent(item.payload), false};
    }
    return {};  // its bytes were never handed over (or only a newer copy's): left out
}

bool HistoryStore::commit(const QList<HistoryIndexEntry>& entries) {
    QHash<QUuid, const HistoryIndexEntry*> before;
    for (const HistoryIndexEntry& entry : written_) {
        before.insert(entry.item.id, &entry);
    }
    HistoryJournalChange change;
    QSet<QUuid> present;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HistoryIndexEntry& entry = entries[i];
        present.insert(entry.item.id);
        const auto it = before.constFind(entry.item.id);
        if (it == before.cend() || !(**it == entry)) {
            change.put.append(entry);
            change.after.append(i == 0 ? std::nullopt : std::optional(entries[i - 1].item.id));
        }
    }
    for (const HistoryIndexEntry& entry : written_) {
        if (!present.contains(entry.item.id)) {
            change.removed.append(entry.item.id);
        }
    }
    // A change the line cannot say in place (entries that kept their content but not their order)
    // is folded into a new snapshot instead.
    QList<HistoryIndexEntry> replayed = written_;
    applyJournalChange(replayed, change);
    const bool inOrder = std::equal(
        replayed.cbegin(), replayed.cend(), entries.cbegin(), entries.cend(),
        [](const HistoryIndexEntry& a, const HistoryIndexEntry& b) { return a.item.id == b.item.id; });
    const bool fresh = mustFold_ || !inOrder || !QFile::exists(indexPath());
    if (change.put.isEmpty() && change.removed.isEmpty() && !fresh) {
        return true;
    }
    const QByteArray line = encodeJournalChange(change);
    if (fresh || journalBytes_ + line.size() > snapshotBytes_ + kJournalSlack) {
        // Folded: the new snapshot first, then a journal of its generation. A crash between the two
        // leaves the old journal, which the new snapshot's generation tells to skip.
        const QByteArray index = encodeIndexSnapshot({generation_ + 1, entries});
        const QByteArray header = encodeJournalHeader(generation_ + 1);
        if (!writePrivateFileAtomically(indexPath(), index) ||
            !writePrivateFileAtomically(journalPath(), header) || !syncFolder(folder_)) {
            mustFold_ = true;  // whatever of it reached the disk is not continued
            return false;
        }
        ++generation_;
        mustFold_ = false;
        snapshotBytes_ = index.size();
        journalBytes_ = header.size();
        return true;
    }
    if (!appendToPrivateFileDurably(journalPath(), line)) {
        // Part of the line may have gone in: the next write starts a new journal rather than
        // continue one whose last line would not read.
        mustFold_ = true;
        return false;
    }
    journalBytes_ += line.size();
    return true;
}

HistoryStore::WriteResult HistoryStore::write(const QList<ClipboardHistoryItem>& items, quint64 sequence) {
    {
        const std::lock_guard lock(writeMutex_);
        if (sequence <= lastDone_) {
            return {};  // overtaken: its list is not told either
        }
        tellWhole(items);
    }
    return writeTold(sequence);
}

void HistoryStore::tellPut(const ClipboardHistoryItem& item) {
    const std::lock_guard state(stateMutex_);
    told_.append({std::nullopt, item, {}});
}

void HistoryStore::tellRemoved(const QUuid& id) {
    const std::lock_guard state(stateMutex_);
    told_.append({std::nullopt, std::nullopt, id});
}

void HistoryStore::tellWhole(const QList<ClipboardHistoryItem>& items) {
    const std::lock_guard state(stateMutex_);
    told_ = {{items, std::nullopt, {}}};  // what came before it is in it
}

void HistoryStore::applyTold() {
    QList<Told> changes;
    {
        const std::lock_guard state(stateMutex_);
        changes.swap(told_);
    }
    // A copy costs a search, not a pass over the list: only a clip already there is looked for, and
    // what the limit pushes out is at the end.
    for (Told& change : changes) {
        if (change.whole) {
            toldWholeDirty_ = true;
            dirtyPuts_.clear();
            dirtyRemoved_.clear();
            toldList_ = std::move(*change.whole);
            toldList_.detach();  // copied here, so the main thread's list is its own again
            toldFingerprints_.clear();
            for (const ClipboardHistoryItem& item : std::as_const(toldList_)) {
                toldFingerprints_.insert(item.fingerprint);
            }
        } else if (change.put) {
            const ClipboardHistoryItem& item = *change.put;
            if (toldFingerprints_.contains(item.fingerprint)) {
                toldList_.removeIf([&item](const ClipboardHistoryItem& i) {
                    return i.id == item.id || i.fingerprint == item.fingerprint;
                });
            }
            toldFingerprints_.insert(item.fingerprint);
            dirtyPuts_.insert(item.id, item);
            dirtyRemoved_.remove(item.id);
            ClipboardHistoryStore::insertOrdered(toldList_, item, std::numeric_limits<qsizetype>::max());
        } else {
            const auto at = !toldList_.isEmpty() && toldList_.back().id == change.removed
                                ? std::prev(toldList_.end())
                                : std::find_if(toldList_.begin(), toldList_.end(),
                                               [&change](const auto& i) { return i.id == change.removed; });
            if (at != toldList_.end()) {
                toldFingerprints_.remove(at->fingerprint);
                toldList_.erase(at);
            }
            dirtyPuts_.remove(change.removed);
            dirtyRemoved_.insert(change.removed);
        }
    }
}

HistoryStore::WriteResult HistoryStore::writeTold(quint64 sequence) {
    const std::lock_guard lock(writeMutex_);
    if (sequence <= lastDone_) {
        return {};  // a newer state is already on disk
    }
    applyTold();
    std::optional<WriteResult> result = toldWholeDirty_ ? std::nullopt : writeChanges(sequence);
    if (!result) {
        result = writeLocked(toldList_, sequence);
    }
    if (result->written) {
        toldWholeDirty_ = false;
        dirtyPuts_.clear();
        dirtyRemoved_.clear();
    }
    return *result;
}

std::optional<HistoryStore::WriteResult> HistoryStore::writeChanges(quint64 sequence) {
    if (mustFold_ || leftOut_ > 0 || !QFile::exists(indexPath())) {
        return std::nullopt;
    }
    // The changed items in list order, each placed after the item before it in the list.
    QList<qsizetype> positions;
    positions.reserve(dirtyPuts_.size());
    for (const ClipboardHistoryItem& item : std::as_const(dirtyPuts_)) {
        auto at =
            std::lower_bound(toldList_.cbegin(), toldList_.cend(), item, ClipboardHistoryStore::comesBefore);
        while (at != toldList_.cend() && at->id != item.id &&
               !ClipboardHistoryStore::comesBefore(item, *at)) {
            ++at;
        }
        if (at == toldList_.cend() || at->id != item.id) {
            return std::nullopt;
        }
        positions.append(at - toldList_.cbegin());
    }
    std::sort(positions.begin(), positions.end());
    QHash<QString, StoredContent> known;
    QHash<QString, Staged> staged;
    {
        const std::lock_guard state(stateMutex_);
        known = contentByFingerprint_;
        staged = staged_;
    }
    const auto failed = [this] { return WriteResult{false, StorageFailure{errno, folder_}}; };
    if (!prepareFolders()) {
        lastDone_ = sequence;
        return failed();
    }
    HistoryJournalChange change;
    QHash<QString, quint64> used;
    for (const qsizetype at : std::as_const(positions)) {
        const ClipboardHistoryItem& item = toldList_[at];
        const ItemContent content = contentFor(item, known, staged, used);
        if (content.failed) {
            lastDone_ = sequence;
            return failed();
        }
        if (!content.content) {
            return std::nullopt;  // left out, as a whole write leaves it
        }
        change.put.append({item, *content.content});
        change.after.append(at == 0 ? std::nullopt : std::optional(toldList_[at - 1].id));
    }
    // What the limit pushed out is at the end of the list.
    QSet<QString> goneDigests;
    QList<QString> goneFingerprints;
    for (const QUuid& id : std::as_const(dirtyRemoved_)) {
        const auto gone = !written_.isEmpty() && written_.back().item.id == id
                              ? std::prev(written_.cend())
                              : std::find_if(written_.cbegin(), written_.cend(),
                                             [&id](const HistoryIndexEntry& e) { return e.item.id == id; });
        if (gone != written_.cend()) {
            change.removed.append(id);
            goneFingerprints.append(gone->item.fingerprint);
            for (const QString& digest : gone->content.digests()) {
                goneDigests.insert(digest);
            }
        }
    }
    if (change.put.isEmpty() && change.removed.isEmpty()) {
        // Nothing to say on disk (a clip the limit pushed out at once), but its staging goes.
        lastDone_ = sequence;
        const std::lock_guard state(stateMutex_);
        dropWrittenStages(used, sequence);
        return WriteResult{true, std::nullopt};
    }
    const QByteArray line = encodeJournalChange(change);
    if (journalBytes_ + line.size() > snapshotBytes_ + kJournalSlack) {
        return std::nullopt;  // time to fold the journal into a new snapshot
    }
    lastDone_ = sequence;
    // The blobs' names must be on disk before the line that names them.
    if (!syncBlobFolder()) {
        return failed();
    }
    if (!appendToPrivateFileDurably(journalPath(), line)) {
        mustFold_ = true;  // part of the line may be there
        return failed();
    }
    journalBytes_ += line.size();
    for (const HistoryIndexEntry& entry : change.put) {
        const auto before = known.constFind(entry.item.fingerprint);
        if (before != known.cend() && before->digests() != entry.content.digests()) {
            for (const QString& digest : before->digests()) {
                goneDigests.insert(digest);
            }
        }
    }
    // Let go of the copies first: changing a table still shared would copy all of it.
    known = {};
    staged = {};
    {
        const std::lock_guard state(stateMutex_);
        applyJournalChange(written_, change);
        for (const QString& fingerprint : std::as_const(goneFingerprints)) {
            contentByFingerprint_.remove(fingerprint);
        }
        for (const HistoryIndexEntry& entry : change.put) {
            contentByFingerprint_.insert(entry.item.fingerprint, entry.content);
        }
        dropWrittenStages(used, sequence);
    }
    if (!goneDigests.isEmpty()) {
        removeUnreferencedBlobs();
    }
    return WriteResult{true, std::nullopt};
}

HistoryStore::WriteResult HistoryStore::writeLocked(const QList<ClipboardHistoryItem>& items,
                                                    quint64 sequence) {
    if (sequence <= lastDone_) {
        return {};  // a newer state is already on disk
    }
    lastDone_ = sequence;
    // Taken at once, while errno still says why.
    const auto failed = [this] { return WriteResult{false, StorageFailure{errno, folder_}}; };
    if (!prepareFolders()) {
        return failed();
    }
    if (!swept_) {
        sweepBlobFolder();  // against the index as loaded, before anything replaces it
        swept_ = true;
    }
    QHash<QString, StoredContent> known;
    QHash<QString, Staged> staged;
    {
        const std::lock_guard state(stateMutex_);
        known = contentByFingerprint_;
        staged = staged_;
    }
    QList<HistoryIndexEntry> entries;
    entries.reserve(items.size());
    QHash<QString, quint64> used;
    for (const ClipboardHistoryItem& item : items) {
        const ItemContent content = contentFor(item, known, staged, used);
        if (content.failed) {
            return failed();
        }
        if (content.content) {
            entries.append({item, *content.content});
        }
        // An item whose bytes were never handed over cannot be written; it is left out rather than
        // written without them.
    }
    // The blobs' names must be on disk before any index line that names them.
    if (!syncBlobFolder() || !commit(entries)) {
        return failed();
    }
    written_ = entries;
    leftOut_ = items.size() - entries.size();
    {
        const std::lock_guard state(stateMutex_);
        contentByFingerprint_.clear();
        for (const HistoryIndexEntry& entry : written_) {
            contentByFingerprint_.insert(entry.item.fingerprint, entry.content);
        }
        dropWrittenStages(used, sequence);
    }
    removeUnreferencedBlobs();
    return {true, std::nullopt};
}

std::optional<StoredContent> HistoryStore::storeBlobs(const ClipboardPayload& payload,
                                                      StorageFailure* failure) {
    const std::lock_guard lock(writeMutex_);
    auto content = prepareFolders() ? writeBlobs(payload) : std::nullopt;
    if (content && !syncBlobFolder()) {
        content.reset();
    }
    if (!content) {
        if (failure != nullptr) {
            *failure = StorageFailure{errno, folder_};
        }
        return std::nullopt;
    }
    const std::lock_guard state(stateMutex_);
    for (const QString& digest : content->digests()) {
        ++heldBlobs_[digest];
    }
    return content;
}

void HistoryStore::releaseBlobs(const StoredContent& content) {
    const std::lock_guard state(stateMutex_);
    for (const QString& digest : content.digests()) {
        if (const auto it = heldBlobs_.find(digest); it != heldBlobs_.end() && --*it <= 0) {
            heldBlobs_.erase(it);
        }
    }
}

std::optional<HistoryStore::HeldClip> HistoryStore::hold(const QString& fingerprint) {
    const std::lock_guard state(stateMutex_);
    HeldClip held{fingerprint, std::nullopt, ClipboardPayload(), removals_};
    if (const auto staged = staged_.constFind(fingerprint); staged != staged_.cend()) {
        held.content = staged->content;
        held.payload = staged->payload;
    } else if (const auto written = contentByFingerprint_.constFind(fingerprint);
               written != contentByFingerprint_.cend()) {
        held.content = *written;
    } else {
        return std::nullopt;
    }
    if (held.content) {
        for (const QString& digest : held.content->digests()) {
            ++heldBlobs_[digest];
        }
    }
    return held;
}

bool HistoryStore::putBack(const HeldClip& clip) {
    const std::lock_guard state(stateMutex_);
    if (clip.removals != removals_) {
        return false;
    }
    staged_.insert(clip.fingerprint, {clip.payload, clip.content, issued_, ++stagings_});
    return true;
}

void HistoryStore::release(const HeldClip& clip) {
    if (clip.content) {
        releaseBlobs(*clip.content);
    }
}

void HistoryStore::stageStored(const QString& fingerprint, const StoredContent& content) {
    const std::lock_guard lock(stateMutex_);
    staged_.insert(fingerprint, {ClipboardPayload(), content, issued_, ++stagings_});
}

bool HistoryStore::syncBlobFolder() {
    if (blobsUnsynced_ && !syncFolder(blobFolder())) {
        return false;
    }
    blobsUnsynced_ = false;
    return true;
}

void HistoryStore::dropWrittenStages(const QHash<QString, quint64>& used, quint64 sequence) {
    // Written now, as staged (one staged again meanwhile stays for the next write); or dropped from
    // the history before this write was asked for.
    staged_.removeIf([this, &used, sequence](const auto& it) {
        const auto use = used.constFind(it.key());
        return use != used.cend()
                   ? *use == it.value().serial
                   : it.value().stagedAfter < sequence && !contentByFingerprint_.contains(it.key());
    });
}

QSet<QString> HistoryStore::referencedBlobs() {
    QSet<QString> referenced;
    for (const HistoryIndexEntry& entry : written_) {
        for (const QString& digest : entry.content.digests()) {
            referenced.insert(digest);
        }
    }
    // Blobs of clips on their way in: imported, not yet in a written list.
    const std::lock_guard state(stateMutex_);
    for (auto it = heldBlobs_.cbegin(); it != heldBlobs_.cend(); ++it) {
        referenced.insert(it.key());
    }
    for (const Staged& staged : std::as_const(staged_)) {
        if (staged.content) {
            for (const QString& digest : staged.content->digests()) {
                referenced.insert(digest);
            }
        }
    }
    return referenced;
}

void HistoryStore::removeUnreferencedBlobs() {
    const QSet<QString> referenced = referencedBlobs();
    // A blob two clips share stays while either is here.
    blobsOnDisk_.removeIf([this, &referenced](const QString& digest) {
        if (referenced.contains(digest)) {
            return false;
        }
        QFile::remove(blobPath(digest));
        return true;
    });
}

void HistoryStore::sweepBlobFolder() {
    const QSet<QString> referenced = referencedBlobs();
    // Anything else here is a blob whose item went in a crash, or a blob write a crash cut short.
    const QDir blobs(blobFolder());
    for (const QString& name : blobs.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (referenced.contains(name)) {
            blobsOnDisk_.insert(name);
        } else {
            QFile::remove(blobs.filePath(name));
        }
    }
}

void HistoryStore::remove(quint64 sequence) {
    const std::lock_guard lock(writeMutex_);
    lastDone_ = std::max(lastDone_, sequence);
    QDir(folder_).removeRecursively();
    QFile::remove(legacyPath_);
    written_.clear();
    blobsOnDisk_.clear();
    swept_ = true;
    toldList_.clear();
    toldFingerprints_.clear();
    toldWholeDirty_ = true;
    dirtyPuts_.clear();
    dirtyRemoved_.clear();
    leftOut_ = 0;
    blobsUnsynced_ = false;
    {
        const std::lock_guard state(stateMutex_);
        told_.clear();
        contentByFingerprint_.clear();
        staged_.clear();
        heldBlobs_.clear();
        ++removals_;
    }
    snapshotBytes_ = 0;
    journalBytes_ = 0;
    mustFold_ = false;
}

std::optional<ClipboardPayload> HistoryStore::payload(const ClipboardHistoryItem& item) {
    const PayloadSummary& summary = item.payload;
    std::optional<StoredContent> content;
    {
        const std::lock_guard lock(stateMutex_);
        if (const auto staged = staged_.constFind(item.fingerprint);
            staged != staged_.cend() && staged->content) {
            content = staged->content;
        } else if (staged != staged_.cend() && formsDescribe(staged->payload.formattedText, summary)) {
            // Not on disk yet: the bytes as they were handed over. (A clip staged again with other
            // formatting after this item was taken is not this item's: the written one may be.)
            const ClipboardPayload& p = staged->payload;
            StoredBytes bytes{
                summary.longText ? std::optional(p.text->toUtf8()) : std::nullopt, p.imageData, {}, {}};
            for (const ClipboardAttachment& a : p.attachments) {
                bytes.inlineData.append(a.inlineData);
            }
            for (const ClipboardFormattedText& form : p.formattedText) {
                bytes.formattedText.append(form.data);
            }
            return restorePayload(summary, bytes);
        }
        if (const auto known = contentByFingerprint_.constFind(item.fingerprint);
            !content && known != contentByFingerprint_.cend()) {
            content = *known;
        }
    }
    if (!summary.hasStoredBytes()) {
        return wholePayload(summary);
    }
    if (!content) {
        return std::nullopt;
    }
    // Read without the lock: a write may go on meanwhile (and may remove a blob of a deleted item).
    StoredBytes bytes;
    if (summary.longText) {
        if (!content->text ||
            !(bytes.text = readBlobFile(blobPath(*content->text), summary.longText->utf8ByteCount))) {
            return std::nullopt;
        }
    }
    if (summary.imageByteCount) {
        if (!content->imageData ||
            !(bytes.imageData = readBlobFile(blobPath(*content->imageData), *summary.imageByteCount))) {
            return std::nullopt;
        }
    }
    for (qsizetype i = 0; i < summary.attachments.size(); ++i) {
        std::optional<QByteArray> inline_;
        if (const auto size = summary.attachments[i].inlineByteCount) {
            const auto digest = content->inlineData.value(i);
            if (!digest || !(inline_ = readBlobFile(blobPath(*digest), *size))) {
                return std::nullopt;
            }
        }
        bytes.inlineData.append(std::move(inline_));
    }
    for (qsizetype i = 0; i < summary.formattedText.size(); ++i) {
        std::optional<QByteArray> form;
        if (const FormattedTextSummary& f = summary.formattedText[i]; !f.data) {
            // The fingerprint leaves the formatting out: its blob is checked against its own name.
            const auto digest = content->formattedText.value(i);
            if (!digest || !(form = readBlobFile(blobPath(*digest), f.byteCount)) ||
                Sha256::hex(*form) != *digest) {
                return std::nullopt;
            }
        }
        bytes.formattedText.append(std::move(form));
    }
    auto payload = restorePayload(summary, bytes);
    // Damaged bytes never leave as the clip.
    if (!payload || payload->fingerprint() != item.fingerprint) {
        return std::nullopt;
    }
    return payload;
}

}  // namespace pastiq
