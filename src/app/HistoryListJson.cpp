// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HistoryListJson.h"

#include <QCoreApplication>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/JsonWriter.h"
#include "model/Timestamp.h"

namespace pastiq {

// Turns a caller's raw page arguments into a query, or returns nothing for a kind the filter
// lookup does not know. limit and offset go through unchecked, and why is written only on that
// failure, so it must point to a string whenever kind may be unknown.
std::optional<HistoryQuery> historyQuery(uint limit, uint offset, const QString& search, const QString& kind,
                                         QString* why) {
    // Filled by position, so the order here must follow the fields of HistoryQuery. An empty kind
    // skips the lookup below and keeps the filter at all.
    HistoryQuery query{limit, offset, search, ClipTypeFilter::all};
    if (!kind.isEmpty()) {
        const auto filter = clipTypeFilterFromRawValue(kind.toStdString());
        if (!filter) {
            *why = QCoreApplication::translate("HistoryListJson",
                                               "Unknown kind \"%1\": one of all, text, image, link, color.")
                       .arg(kind);
            return std::nullopt;
        }
        query.kind = *filter;
    }
    return query;
}

// The length is passed along because a string_view need not end in a null byte.
QString fromUtf8View(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// Keeps the milliseconds, so clips taken within the same second still show different times.
QString isoDate(Timestamp t) {
    return dateTimeFromTimestamp(t).toString(Qt::ISODateWithMs);
}

}  // namespace

// Writes the items in the order given, straight into one byte buffer. Each begin call needs its
// matching end, and a nested array needs its key first.
QString historyListJson(const QList<ClipboardHistoryItem>& items) {
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginArray();
    for (const ClipboardHistoryItem& item : items) {
        writer.beginObject();
        // The bare 36-character form, without the braces QUuid adds by default.
        writer.field("id", item.id.toString(QUuid::WithoutBraces));
        // As the window names it: a colour is a colour, not its text.
        writer.field("kind", cardKind(item) == ClipCardKind::color
                                 ? QStringLiteral("color")
                                 : fromUtf8View(rawValue(item.payload.kind)));
        writer.field("title", display::title(item.payload));
        writer.field("source", item.source);
        writer.field("sender", item.senderName);
        writer.field("date", isoDate(item.date));
        writer.field("pinned", item.isPinned);
        // The formatted forms a text was copied with, by type; left out for plain text.
        if (!item.payload.formattedText.isEmpty()) {
            writer.key("formats");
            writer.beginArray();
            for (const FormattedTextSummary& form : item.payload.formattedText) {
                writer.value(form.type);
            }
            writer.endArray();
        }
        // Written even when the clip has no receipts, as an empty array, so readers can rely on
        // the key, unlike formats.
        writer.key("receipts");
        writer.beginArray();
        for (const DeviceReceipt& receipt : item.deviceReceipts) {
            writer.beginObject();
            writer.field("device", receipt.deviceID);
            writer.field("name", receipt.deviceName);
            writer.field("state", fromUtf8View(rawValue(receipt.state)));
            writer.field("date", isoDate(receipt.date));
            writer.endObject();
        }
        writer.endArray();
        writer.endObject();
    }
    writer.endArray();
    return QString::fromUtf8(out);
}

}  // namespace pastiq
