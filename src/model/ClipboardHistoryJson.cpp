// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardHistoryJson.h"

#include "model/Base64.h"
#include "model/ClipboardHistoryJsonParts.h"
#include "model/ClipboardPayloadJson.h"
#include "model/LargeBuffer.h"

#include <QSet>

namespace pastiq {
namespace {

// Writes one receipt as an object. The keys are the ones readReceipt asks for, and the state goes
// out as the raw value that deliveryStateFromRawValue turns back, so both functions have to change
// together.
void writeReceipt(json::JsonWriter& w, const DeviceReceipt& r) {
    w.beginObject();
    w.field("id", r.id);
    w.field("deviceID", r.deviceID);
    w.field("deviceName", r.deviceName);
    w.field("state", rawValue(r.state));
    w.key("date");
    w.timestampValue(r.date);
    w.endObject();
}

// Reads all fields first and asks the reader once at the end whether a read failed; until then the
// receipt may be incomplete. A failure discards the whole receipt.
std::optional<DeviceReceipt> readReceipt(json::Element e) {
    json::ObjectReader r(e);
    DeviceReceipt receipt;
    receipt.id = r.string("id");
    receipt.deviceID = r.string("deviceID");
    receipt.deviceName = r.string("deviceName");
    receipt.state = r.enumeration("state", &deliveryStateFromRawValue);
    receipt.date = r.timestamp("date");
    if (r.failed()) {
        return std::nullopt;
    }
    return receipt;
}

}  // namespace

// Writes the keys that readHistoryEntry reads back; a field added to one belongs in the other.
// Receipts keep their order in the array.
void writeHistoryEntry(json::JsonWriter& w, const ClipboardHistoryRecord& item,
                       const std::function<void(json::JsonWriter&)>& extra) {
    w.beginObject();
    w.key("id");
    w.uuidValue(item.id);
    w.field("fingerprint", item.fingerprint);
    w.key("payload");
    writeClipboardPayload(w, item.payload);
    w.field("source", item.source);
    w.field("senderName", item.senderName);
    w.key("date");
    w.timestampValue(item.date);
    w.field("isPinned", item.isPinned);
    w.field("isFavorite", item.isFavorite);
    w.key("deviceReceipts");
    w.beginArray();
    for (const DeviceReceipt& receipt : item.deviceReceipts) {
        writeReceipt(w, receipt);
    }
    w.endArray();
    // An unset optional leaves its key out instead of writing a null, and the reader fetches it
    // with an optional read.
    if (item.lastSyncAt) {
        w.key("lastSyncAt");
        w.timestampValue(*item.lastSyncAt);
    }
    w.field("wasDeliveredRemotely", item.wasDeliveredRemotely);
    if (item.notSentReason) {
        w.field("notSentReason", *item.notSentReason);
    }
    // Called while the entry's object is still open, after its own keys. The callback must
    // therefore write complete key and value pairs, under names not used above, and must close
    // whatever it opens. An empty function is skipped.
    if (extra) {
        extra(w);
    }
    w.endObject();
}

// Builds the entry field by field. A payload or receipt that does not decode ends it at once,
// while plain fields are checked together by the one failed() call at the end. The stored
// fingerprint is taken as it is; readHistoryDocument replaces it.
std::optional<ClipboardHistoryRecord> readHistoryEntry(json::Element e) {
    json::ObjectReader r(e);
    ClipboardHistoryRecord item;
    item.id = r.uuid("id");
    item.fingerprint = r.string("fingerprint");
    if (const auto payload = r.element("payload")) {
        auto decoded = readClipboardPayload(*payload);
        if (!decoded) {
            return std::nullopt;
        }
        item.payload = std::move(*decoded);
    }
    item.source = r.string("source");
    item.senderName = r.string("senderName");
    item.date = r.timestamp("date");
    item.isPinned = r.boolean("isPinned");
    item.isFavorite = r.boolean("isFavorite");
    if (const auto receipts = r.element("deviceReceipts")) {
        simdjson::dom::array array;
        if (receipts->get_array().get(array) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        for (json::Element element : array) {
            // One receipt that does not decode rejects the entry, and through decodeHistoryFile
            // the whole file.
            auto receipt = readReceipt(element);
            if (!receipt) {
                return std::nullopt;
            }
            item.deviceReceipts.append(std::move(*receipt));
        }
    }
    item.lastSyncAt = r.optionalTimestamp("lastSyncAt");
    item.wasDeliveredRemotely = r.boolean("wasDeliveredRemotely");
    item.notSentReason = r.optionalString("notSentReason");
    if (r.failed()) {
        return std::nullopt;
    }
    return item;
}

namespace {

// A guess at the encoded length, used only to reserve memory. One entry with 100 UTF-16 units of
// text and no attachments counts 16 + 1024 + 300 = 1340 bytes. A UTF-16 unit takes at most three
// bytes in UTF-8, though escaping can need more; a low guess costs only further growth of the
// array.
std::size_t estimatedSize(const QList<ClipboardHistoryRecord>& items) {
    std::size_t bytes = 16;
    for (const ClipboardHistoryRecord& item : items) {
        bytes += 1024 + static_cast<std::size_t>(item.payload.text.value_or(QString()).size()) * 3;
        if (item.payload.imageData) {
            // Image bytes and inline attachment data are counted at their Base64 length, which is
            // about a third more than the raw size.
            bytes += base64::encodedLength(static_cast<std::size_t>(item.payload.imageData->size()));
        }
        for (const ClipboardAttachment& a : item.payload.attachments) {
            bytes +=
                512 +
                (a.inlineData ? base64::encodedLength(static_cast<std::size_t>(a.inlineData->size())) : 0);
        }
    }
    return bytes;
}

}  // namespace

QByteArray encodeHistoryFile(const QList<ClipboardHistoryRecord>& items) {
    QByteArray out;
    // Reserving up front spares a history with large images repeated growth and copying of the
    // output.
    reserveLarge(out, static_cast<qsizetype>(estimatedSize(items)));
    json::JsonWriter writer(out);
    writer.beginArray();
    for (const ClipboardHistoryRecord& item : items) {
        writeHistoryEntry(writer, item);
    }
    writer.endArray();
    return out;
}

// Decodes inside the parse callback, which copies what it needs out of the simdjson elements, as
// those are valid only while the parsed document lives. The result is the only sign of success
// here: parse's own return value is not used.
std::optional<QList<ClipboardHistoryRecord>> decodeHistoryFile(const QByteArray& json) {
    std::optional<QList<ClipboardHistoryRecord>> result;
    json::parse(json, [&result](json::Element root) {
        simdjson::dom::array array;
        if (root.get_array().get(array) != simdjson::SUCCESS) {
            return false;
        }
        QList<ClipboardHistoryRecord> items;
        // Only a reservation; the list would still grow if the array held more than size()
        // reports.
        items.reserve(static_cast<qsizetype>(array.size()));
        for (json::Element element : array) {
            auto item = readHistoryEntry(element);
            if (!item) {
                return false;
            }
            items.append(std::move(*item));
        }
        // Set only after the last item has decoded, so a failure halfway leaves the result empty
        // instead of a partial list.
        result = std::move(items);
        return true;
    });
    return result;
}

std::optional<QList<ClipboardHistoryRecord>> readHistoryDocument(const QByteArray& json) {
    auto records = decodeHistoryFile(json);
    if (!records) {
        return std::nullopt;
    }
    QSet<QString> seen;
    QList<ClipboardHistoryRecord> out;
    out.reserve(records->size());
    for (ClipboardHistoryRecord& record : *records) {
        // Has to come before the lookup, so that duplicates are found by the payload and not by
        // what the document claims. Items whose new fingerprints are A, B, A leave the first A and
        // B.
        record.fingerprint = record.payload.fingerprint();
        if (!seen.contains(record.fingerprint)) {
            // Recorded before the move below, which may empty the record's fingerprint.
            seen.insert(record.fingerprint);
            out.append(std::move(record));
        }
    }
    return out;
}

QByteArray encodeHistoryItem(const ClipboardHistoryRecord& item) {
    QByteArray out;
    json::JsonWriter writer(out);
    // Uses the same writer as the history file but no extra keys, so a single item has the shape
    // of one element of that file's array.
    writeHistoryEntry(writer, item);
    return out;
}

std::optional<ClipboardHistoryRecord> decodeHistoryItem(const QByteArray& json) {
    std::optional<ClipboardHistoryRecord> result;
    json::parse(json, [&result](json::Element root) {
        // The root itself has to be the entry's object. Returning whether it decoded passes the
        // outcome on to parse.
        result = readHistoryEntry(root);
        return result.has_value();
    });
    return result;
}

}  // namespace pastiq
