// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HistoryIndexJson.h"

#include <QSet>
#include <algorithm>

#include "model/ClipboardHistoryJsonParts.h"
#include "model/ListInsert.h"
#include "model/SummaryDescription.h"

namespace pastiq {
namespace {

// Turns the history index and its journal into JSON and back, and replays journal changes onto a
// list of entries. A snapshot is a generation with the whole list; a journal is a header line with
// a generation, then one change per line. Both share writeEntry and readEntry, which name stored
// content by digest and size instead of holding its bytes. A snapshot decodes whole or not at all,
// while a journal keeps the changes before the first damaged line. Changes must be applied in the
// order they were written, since each builds on the list the previous one left.
void writeBlob(json::JsonWriter& w, const QString& digest, qint64 byteCount) {
    w.beginObject();
    w.field("sha256", digest);
    w.field("byteCount", byteCount);
    w.endObject();
}

void writeStored(json::JsonWriter& w, const HistoryIndexEntry& entry) {
    const PayloadSummary& s = entry.item.payload;
    const StoredContent& c = entry.content;
    w.key("stored");
    w.beginObject();
    // The blob is named only when the summary has its counts and the content its digest. Without
    // this key readEntry takes the text in the record as whole.
    if (s.longText && c.text) {
        w.key("text");
        w.beginObject();
        w.field("sha256", *c.text);
        w.field("byteCount", s.longText->utf8ByteCount);
        w.field("characterCount", s.longText->characterCount);
        w.field("lineCount", s.longText->lineCount);
        w.endObject();
    }
    if (s.imageByteCount && c.imageData) {
        w.key("imageData");
        writeBlob(w, *c.imageData, *s.imageByteCount);
    }
    // One element per attachment, null where no blob is named, because readEntry matches them by
    // position and refuses another length. Three attachments with only the second stored give
    // null, a blob, null. value(i) answers with nothing when the digest list is shorter.
    w.key("inlineData");
    w.beginArray();
    for (qsizetype i = 0; i < s.attachments.size(); ++i) {
        const auto& digest = c.inlineData.value(i);
        if (digest && s.attachments[i].inlineByteCount) {
            writeBlob(w, *digest, *s.attachments[i].inlineByteCount);
        } else {
            w.rawValue("null");
        }
    }
    w.endArray();
    if (!s.formattedText.isEmpty()) {
        w.key("formattedText");
        w.beginArray();
        for (qsizetype i = 0; i < s.formattedText.size(); ++i) {
            const FormattedTextSummary& form = s.formattedText[i];
            const auto& digest = c.formattedText.value(i);
            w.beginObject();
            w.field("type", form.type);
            // Bytes at hand win over a digest; readStoredFormattedText decides in the same order.
            if (form.data) {
                w.key("data");
                w.dataValue(*form.data);
            } else if (digest) {
                w.field("sha256", *digest);
                w.field("byteCount", form.byteCount);
            }
            w.endObject();
        }
        w.endArray();
    }
    w.endObject();
}

// The callback puts "stored" into the same object as the ordinary fields of the record, which is
// where readEntry looks for it.
void writeEntry(json::JsonWriter& w, const HistoryIndexEntry& entry) {
    writeHistoryEntry(w, entry.item.withPayload(describedPayload(entry.item.payload)),
                      [&entry](json::JsonWriter& writer) { writeStored(writer, entry); });
}

// A blob reference: its digest, checked to be one, and its size.
std::optional<std::pair<QString, qint64>> readBlob(json::Element e) {
    json::ObjectReader r(e);
    const QString digest = r.string("sha256");
    const qint64 byteCount = r.int64("byteCount");
    if (r.failed() || !isBlobDigest(digest) || byteCount < 0) {
        return std::nullopt;
    }
    return std::pair(digest, byteCount);
}

// Each form with its bytes, or with the blob that holds them.
bool readStoredFormattedText(json::ObjectReader& parts, HistoryIndexEntry& entry) {
    const auto list = parts.optionalElement("formattedText");
    // No list is a valid state: writeStored leaves the key out when there are no forms.
    if (!list) {
        return !parts.failed();
    }
    simdjson::dom::array array;
    if (list->get_array().get(array) != simdjson::SUCCESS) {
        return false;
    }
    for (json::Element element : array) {
        json::ObjectReader r(element);
        FormattedTextSummary form{r.string("type"), 0, r.optionalData("data")};
        std::optional<QString> digest;
        if (form.data) {
            form.byteCount = form.data->size();
        } else {
            const auto blob = readBlob(element);
            if (!blob) {
                return false;
            }
            digest = blob->first;
            form.byteCount = blob->second;
        }
        if (r.failed()) {
            return false;
        }
        // The check sees the forms accepted so far. A form it refuses is skipped and does not make
        // the entry fail.
        if (!isKeptFormattedType(form.type, entry.item.payload.formattedText)) {
            continue;
        }
        // The form and its digest, empty when the bytes are inline, are appended together:
        // writeStored pairs the two lists by index.
        entry.item.payload.formattedText.append(std::move(form));
        entry.content.formattedText.append(digest);
    }
    return true;
}

std::optional<HistoryIndexEntry> readEntry(json::Element e) {
    auto record = readHistoryEntry(e);
    if (!record) {
        return std::nullopt;
    }
    const bool inlineBytes =
        record->payload.imageData || !record->payload.formattedText.isEmpty() ||
        std::any_of(record->payload.attachments.cbegin(), record->payload.attachments.cend(),
                    [](const ClipboardAttachment& a) { return a.inlineData.has_value(); });
    if (inlineBytes) {
        return std::nullopt;  // the index names blobs; it never holds large bytes itself
    }
    HistoryIndexEntry entry{summarize(*record), {}};
    PayloadSummary& s = entry.item.payload;
    s.text = record->payload.text;  // as the index keeps it: whole, or the beginning of a stored text
    // Counts made from the text in the record would describe only its beginning when the rest is a
    // blob. The real ones come from "stored" below; without them the text counts as whole.
    s.longText.reset();
    json::ObjectReader r(e);
    const auto stored = r.element("stored");
    if (!stored) {
        return std::nullopt;
    }
    json::ObjectReader parts(*stored);
    if (const auto text = parts.optionalElement("text")) {
        json::ObjectReader t(*text);
        const auto blob = readBlob(*text);
        const qint64 characters = t.int64("characterCount");
        const qint64 lines = t.int64("lineCount");
        // A blob for the text is accepted only when the record also carries the beginning of that
        // text.
        if (!blob || t.failed() || !s.text) {
            return std::nullopt;
        }
        entry.content.text = blob->first;
        s.longText = PayloadSummary::LongText{blob->second, characters, lines};
    }
    if (const auto image = parts.optionalElement("imageData")) {
        const auto blob = readBlob(*image);
        if (!blob) {
            return std::nullopt;
        }
        entry.content.imageData = blob->first;
        s.imageByteCount = blob->second;
    }
    // Unlike the text and the image this list is required, even when empty, as writeStored always
    // writes it. The length must be checked before the loop, which indexes s.attachments without a
    // check of its own.
    const auto inlineList = parts.element("inlineData");
    simdjson::dom::array array;
    if (parts.failed() || !inlineList || inlineList->get_array().get(array) != simdjson::SUCCESS ||
        static_cast<qsizetype>(array.size()) != s.attachments.size()) {
        return std::nullopt;
    }
    qsizetype i = 0;
    for (json::Element element : array) {
        if (element.is_null()) {
            entry.content.inlineData.append(std::nullopt);
        } else {
            const auto blob = readBlob(element);
            if (!blob) {
                return std::nullopt;
            }
            entry.content.inlineData.append(blob->first);
            s.attachments[i].inlineByteCount = blob->second;
        }
        ++i;
    }
    return readStoredFormattedText(parts, entry) ? std::optional(std::move(entry)) : std::nullopt;
}

// One bad entry fails the whole list. By then out may hold the entries before it, so the caller
// must discard it on false.
bool readEntries(json::Element e, QList<HistoryIndexEntry>& out) {
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS) {
        return false;
    }
    out.reserve(static_cast<qsizetype>(array.size()));
    for (json::Element element : array) {
        auto entry = readEntry(element);
        if (!entry) {
            return false;
        }
        out.append(std::move(*entry));
    }
    return true;
}

std::optional<quint64> readGeneration(json::ObjectReader& r) {
    const qint64 generation = r.int64("generation");
    // A negative number would become a huge generation in the cast below, so it is refused.
    if (r.failed() || generation < 0) {
        return std::nullopt;
    }
    return static_cast<quint64>(generation);
}

// The lines from start on; a last one without its line break counts.
qsizetype linesIn(const QByteArray& bytes, qsizetype start) {
    const qsizetype breaks = std::count(bytes.cbegin() + start, bytes.cend(), '\n');
    // "a\nb\nc" has two breaks and an open last line, so 3 lines; "a\nb\n" has 2. The test on
    // start keeps an empty rest at 0.
    return breaks + (start < bytes.size() && !bytes.endsWith('\n') ? 1 : 0);
}

}  // namespace

// Each call walks the whole list to collect its ids, so several changes are better passed to
// applyJournalChanges at once.
void applyJournalChange(QList<HistoryIndexEntry>& entries, const HistoryJournalChange& change) {
    applyJournalChanges(entries, {change});
}

void applyJournalChanges(QList<HistoryIndexEntry>& entries, const QList<HistoryJournalChange>& changes) {
    // Mirrors the ids in entries and must follow each removal and insertion. If an id put by one
    // change were not added, a later change putting it again would not take out the old entry, and
    // the clip would be listed twice.
    QSet<QUuid> present;
    present.reserve(entries.size());
    for (const HistoryIndexEntry& entry : entries) {
        present.insert(entry.item.id);
    }
    for (const HistoryJournalChange& change : changes) {
        // Only ids in the list are taken out: a change that adds new clips does not walk the list.
        QSet<QUuid> out;
        for (const QUuid& id : change.removed) {
            if (present.contains(id)) {
                out.insert(id);
            }
        }
        // A clip that is put again is taken out first, so it is replaced and moved rather than
        // doubled.
        for (const HistoryIndexEntry& entry : change.put) {
            if (present.contains(entry.item.id)) {
                out.insert(entry.item.id);
            }
        }
        if (!out.isEmpty()) {
            entries.removeIf([&out](const HistoryIndexEntry& entry) { return out.contains(entry.item.id); });
            for (const QUuid& id : out) {
                present.remove(id);
            }
        }
        // Puts are placed in order, so one may follow another put just before it: with A, B in the
        // list, C after A and then D after C give A, C, D, B. Without a predecessor a clip goes to
        // the front. A predecessor that is not found, also because it is only put later in the
        // same change, sends the clip to the end.
        for (qsizetype i = 0; i < change.put.size(); ++i) {
            qsizetype at = 0;
            if (const std::optional<QUuid>& after = change.after.value(i)) {
                const auto it =
                    std::find_if(entries.cbegin(), entries.cend(),
                                 [&after](const HistoryIndexEntry& e) { return e.item.id == *after; });
                at = it == entries.cend() ? entries.size() : (it - entries.cbegin()) + 1;
            }
            insertNearFront(entries, at, change.put[i]);
            present.insert(change.put[i].item.id);
        }
    }
}

// Absent digests are skipped, so positions here say nothing about attachments. A digest named by
// two parts appears twice.
QList<QString> StoredContent::digests() const {
    QList<QString> out;
    for (const auto& digest : {text, imageData}) {
        if (digest) {
            out.append(*digest);
        }
    }
    for (const auto* list : {&inlineData, &formattedText}) {
        for (const auto& digest : *list) {
            if (digest) {
                out.append(*digest);
            }
        }
    }
    return out;
}

// A SHA-256 digest has 32 bytes, written as two hex digits each, hence 64. Upper case is refused,
// which leaves one spelling per digest.
bool isBlobDigest(QStringView name) {
    return name.size() == 64 && std::all_of(name.begin(), name.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
}

QByteArray encodeIndexSnapshot(const HistoryIndexSnapshot& snapshot) {
    QByteArray out;
    json::JsonWriter w(out);
    w.beginObject();
    w.field("generation", static_cast<qint64>(snapshot.generation));
    w.key("items");
    w.beginArray();
    for (const HistoryIndexEntry& entry : snapshot.entries) {
        writeEntry(w, entry);
    }
    w.endArray();
    w.endObject();
    return out;
}

std::optional<HistoryIndexSnapshot> decodeIndexSnapshot(const QByteArray& json) {
    std::optional<HistoryIndexSnapshot> result;
    json::parse(json, [&result](json::Element root) {
        json::ObjectReader r(root);
        const auto generation = readGeneration(r);
        const auto items = r.element("items");
        // Filled locally, so entries read before a failure go away with it and result stays empty.
        HistoryIndexSnapshot snapshot;
        if (!generation || !items || !readEntries(*items, snapshot.entries)) {
            return false;
        }
        snapshot.generation = *generation;
        result = std::move(snapshot);
        return true;
    });
    return result;
}

// The line break is part of the header: decodeJournal does not accept a header without it, and
// then returns nothing at all.
QByteArray encodeJournalHeader(quint64 generation) {
    QByteArray out;
    json::JsonWriter w(out);
    w.beginObject();
    w.field("generation", static_cast<qint64>(generation));
    w.endObject();
    out.append('\n');
    return out;
}

QByteArray encodeJournalChange(const HistoryJournalChange& change) {
    QByteArray out;
    json::JsonWriter w(out);
    w.beginObject();
    w.key("put");
    w.beginArray();
    for (const HistoryIndexEntry& entry : change.put) {
        writeEntry(w, entry);
    }
    w.endArray();
    w.key("after");
    w.beginArray();
    // after[i] names the clip that put[i] follows, with null for the front. Both lists must have
    // the same length, or decodeJournal treats the line as damaged.
    for (const std::optional<QUuid>& id : change.after) {
        if (id) {
            w.uuidValue(*id);
        } else {
            w.rawValue("null");
        }
    }
    w.endArray();
    w.key("remove");
    w.beginArray();
    for (const QUuid& id : change.removed) {
        w.uuidValue(id);
    }
    w.endArray();
    w.endObject();
    out.append('\n');  // the writer escapes line breaks inside strings: a line is one change
    return out;
}

// Counts without decoding, so damaged lines and an unfinished last one are included: "h\nx\ny"
// gives 2. Bytes without a whole header line give 0.
qsizetype journalChangeLines(const QByteArray& bytes) {
    const qsizetype header = bytes.indexOf('\n');
    return header < 0 ? 0 : linesIn(bytes, header + 1);
}

std::optional<HistoryJournal> decodeJournal(const QByteArray& bytes) {
    // The beginning of the next unread line. nextLine moves it past each line it returns and
    // leaves it alone when no whole line remains.
    qsizetype start = 0;
    // One line, when it is whole (ends with its line break).
    const auto nextLine = [&bytes, &start]() -> std::optional<QByteArray> {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            return std::nullopt;
        }
        QByteArray line = bytes.mid(start, end - start);
        start = end + 1;
        return line;
    };
    HistoryJournal journal;
    const auto header = nextLine();
    bool headerRead = false;
    if (header) {
        json::parse(*header, [&](json::Element root) {
            json::ObjectReader r(root);
            const auto generation = readGeneration(r);
            headerRead = generation.has_value();
            journal.generation = generation.value_or(0);
            return headerRead;
        });
    }
    // Only an unreadable header yields nothing; damage further on still returns the changes read
    // before it.
    if (!headerRead) {
        return std::nullopt;
    }
    // False when the bytes stop inside a line, as after a write that was cut short. The loop below
    // does not read that tail, since nextLine returns only lines with their break.
    journal.complete = start == bytes.size() || bytes.endsWith('\n');
    while (const auto line = nextLine()) {
        HistoryJournal::Change change;
        const bool whole = json::parse(*line, [&change](json::Element root) {
            json::ObjectReader r(root);
            const auto put = r.element("put");
            const auto after = r.element("after");
            const auto removed = r.element("remove");
            simdjson::dom::array ids;
            simdjson::dom::array predecessors;
            // The order matters: readEntries must have filled change.put before its size is
            // compared with the number of predecessors.
            if (!put || !after || !removed || !readEntries(*put, change.put) ||
                after->get_array().get(predecessors) != simdjson::SUCCESS ||
                static_cast<qsizetype>(predecessors.size()) != change.put.size() ||
                removed->get_array().get(ids) != simdjson::SUCCESS) {
                return false;
            }
            for (json::Element id : predecessors) {
                const auto uuid = id.is_null() ? std::nullopt : json::toUuid(id);
                // uuid is empty both for null and for a broken id; only null is a valid way to say
                // front.
                if (!id.is_null() && !uuid) {
                    return false;
                }
                change.after.append(uuid);
            }
            for (json::Element id : ids) {
                const auto uuid = json::toUuid(id);
                if (!uuid) {
                    return false;
                }
                change.removed.append(*uuid);
            }
            return true;
        });
        if (!whole) {
            // A whole line that does not decode was damaged after it was written: it and every
            // line after it are lost.
            journal.complete = false;
            // start already lies past the damaged line, hence the 1. With the third of five
            // changes damaged, two lines follow and 3 are unread.
            journal.unreadChanges = 1 + linesIn(bytes, start);
            break;
        }
        journal.changes.append(std::move(change));
    }
    return journal;
}

}  // namespace pastiq
