// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "model/ClipboardHistoryModels.h"

namespace pastiq {

// Where the large bytes of one clip are in the history store: the SHA-256 digests (64 lower-case
// hexadecimal digits) naming its blob files. Several clips may name the same blob.
struct StoredContent {
    std::optional<QString> text;
    std::optional<QString> imageData;
    QList<std::optional<QString>> inlineData;  // one per attachment
    // One per formatted form; none for a form the summary holds itself.
    QList<std::optional<QString>> formattedText;

    bool operator==(const StoredContent&) const = default;
    QList<QString> digests() const;
};

// One entry of the store's index: the item as the running history holds it, and its blobs.
struct HistoryIndexEntry {
    ClipboardHistoryItem item;
    StoredContent content;
    bool operator==(const HistoryIndexEntry&) const = default;
};

// A whole index, in history order. Its generation names the journal that continues it.
struct HistoryIndexSnapshot {
    quint64 generation = 0;
    QList<HistoryIndexEntry> entries;
};

// The index file: {"generation":N,"items":[entries]}. An entry is a history item of the history file
// whose payload lacks its large bytes, with a "stored" object naming its blobs and their sizes, and
// holding the formatted forms of a text clip ({"type","data"} when small, else {"type","sha256",
// "byteCount"}).
QByteArray encodeIndexSnapshot(const HistoryIndexSnapshot& snapshot);
std::optional<HistoryIndexSnapshot> decodeIndexSnapshot(const QByteArray& json);

// The journal: one line {"generation":N}, then one line per change:
// {"put":[entries],"after":[id or null per entry],"remove":[ids]}. A line is the unit of change: it
// counts whole or not at all.
struct HistoryJournalChange {
    QList<HistoryIndexEntry> put;       // new or changed entries, in list order
    QList<std::optional<QUuid>> after;  // the entry each one follows; none for the first
    QList<QUuid> removed;
};
QByteArray encodeJournalHeader(quint64 generation);
QByteArray encodeJournalChange(const HistoryJournalChange& change);
// The list after the change: removed and put entries taken out, then each put entry placed after the
// one it follows (first without one, last when that one is unknown).
void applyJournalChange(QList<HistoryIndexEntry>& entries, const HistoryJournalChange& change);
// The same for each change in turn; a change that adds clips costs about its own size, not the list's
// (start-up replays every change since the index was last written whole).
void applyJournalChanges(QList<HistoryIndexEntry>& entries, const QList<HistoryJournalChange>& changes);
struct HistoryJournal {
    quint64 generation = 0;
    using Change = HistoryJournalChange;
    QList<Change> changes;  // up to the first line that is not whole
    bool complete = true;   // false when a line was cut short or damaged: nothing may follow it
    // Changes lost to damage: a whole line (one that ends with its line break) that does not decode,
    // and every line after it. A last line a crash cut short is not damage.
    qsizetype unreadChanges = 0;
};
// Nothing when the header line is missing or wrong.
std::optional<HistoryJournal> decodeJournal(const QByteArray& bytes);
// The lines of a journal after its header (the last one counts even when cut short): what is lost
// when the header itself is damaged.
qsizetype journalChangeLines(const QByteArray& bytes);

// 64 lower-case hexadecimal digits: the only names blob files may have.
bool isBlobDigest(QStringView name);

}  // namespace pastiq
