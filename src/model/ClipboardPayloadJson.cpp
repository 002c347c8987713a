// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardPayloadJson.h"

#include "model/Base64.h"
#include "model/LargeBuffer.h"

namespace pastiq {
namespace {

// Turns a clipboard payload into a JSON object and back, one key for each field. The write helpers
// append to a shared JsonWriter, and the read helpers pull the same keys through an ObjectReader,
// which remembers a failure until failed() is asked. Reading gives a whole payload or nothing,
// except that a formatted form of an unkept type is skipped. writeClipboardPayload and
// readClipboardPayload serve records that embed a payload; the encode and decode functions wrap
// them for one that stands alone. A key renamed on one side must be renamed on the other.
template <typename T>
void writeOptional(json::JsonWriter& w, std::string_view key, const std::optional<T>& v) {
    if (v) {
        w.field(key, *v);
    }
}

// Tests presence, not size: an empty but present byte array is still written, so it stays distinct
// from an absent one.
void writeOptionalData(json::JsonWriter& w, std::string_view key, const std::optional<QByteArray>& v) {
    if (v) {
        w.key(key);
        w.dataValue(*v);
    }
}

void writeAttachment(json::JsonWriter& w, const ClipboardAttachment& a) {
    w.beginObject();
    w.key("id");
    w.uuidValue(a.id);
    w.field("name", a.name);
    w.field("originalPath", a.originalPath);
    w.field("isDirectory", a.isDirectory);
    writeOptional(w, "byteCount", a.byteCount);
    writeOptional(w, "typeIdentifier", a.typeIdentifier);
    writeOptionalData(w, "inlineData", a.inlineData);
    w.endObject();
}

// The fields are read without a check in between because the reader keeps any failure; the
// half-filled attachment is thrown away at the end.
std::optional<ClipboardAttachment> readAttachment(json::Element e) {
    json::ObjectReader r(e);
    ClipboardAttachment a;
    a.id = r.uuid("id");
    a.name = r.string("name");
    a.originalPath = r.string("originalPath");
    a.isDirectory = r.boolean("isDirectory");
    a.byteCount = r.optionalInt64("byteCount");
    a.typeIdentifier = r.optionalString("typeIdentifier");
    a.inlineData = r.optionalData("inlineData");
    if (r.failed()) {
        return std::nullopt;
    }
    return a;
}

void writeFormattedText(json::JsonWriter& w, const QList<ClipboardFormattedText>& forms) {
    if (forms.isEmpty()) {
        return;  // plain text, as older versions wrote it
    }
    w.key("formattedText");
    w.beginArray();
    for (const ClipboardFormattedText& form : forms) {
        w.beginObject();
        w.field("type", form.type);
        w.key("data");
        w.dataValue(form.data);
        w.endObject();
    }
    w.endArray();
}

// Missing or null: none. Anything else must be a list of whole forms.
bool readFormattedText(json::ObjectReader& r, QList<ClipboardFormattedText>& out) {
    const auto list = r.optionalElement("formattedText");
    if (!list) {
        // No element can mean an absent or null key, or a failure the reader noted; only failed()
        // tells them apart.
        return !r.failed();
    }
    simdjson::dom::array array;
    if (list->get_array().get(array) != simdjson::SUCCESS) {
        return false;
    }
    for (json::Element item : array) {
        // Each form has its own reader, so a failure in it is unknown to r and must be passed up
        // as false.
        json::ObjectReader form(item);
        ClipboardFormattedText f{form.string("type"), form.data("data")};
        if (form.failed()) {
            return false;
        }
        // Only a text's own formatted forms, each once: any other type would reach the clipboard
        // beside the text unseen (a file list, another plain text). A form of a later version's is
        // left out, the clip kept.
        if (!isKeptFormattedType(f.type, out)) {
            continue;
        }
        out.append(std::move(f));
    }
    return true;
}

// Sizes the output buffer before writing. It is an estimate, not a bound: escapes are not counted,
// and the short strings share the fixed 512 bytes. A payload holding only a text of 1000 UTF-16
// units gives 512 + 3000 = 3512.
std::size_t estimatedJsonSize(const ClipboardPayload& p) {
    std::size_t bytes = 512;
    if (p.imageData) {
        bytes += base64::encodedLength(static_cast<std::size_t>(p.imageData->size()));
    }
    if (p.text) {
        // One UTF-16 unit takes at most three bytes in UTF-8; a surrogate pair takes four for its
        // two units.
        bytes += static_cast<std::size_t>(p.text->size()) * 3;
    }
    for (const ClipboardFormattedText& form : p.formattedText) {
        bytes += 64 + base64::encodedLength(static_cast<std::size_t>(form.data.size()));
    }
    for (const ClipboardAttachment& a : p.attachments) {
        bytes += 256 + static_cast<std::size_t>(a.name.size() + a.originalPath.size()) * 3;
        if (a.inlineData) {
            bytes += base64::encodedLength(static_cast<std::size_t>(a.inlineData->size()));
        }
    }
    return bytes;
}

}  // namespace

void writeClipboardPayload(json::JsonWriter& w, const ClipboardPayload& p) {
    w.beginObject();
    w.field("kind", rawValue(p.kind));
    writeOptional(w, "text", p.text);
    writeOptionalData(w, "imageData", p.imageData);
    writeOptional(w, "imageWidth", p.imageWidth);
    writeOptional(w, "imageHeight", p.imageHeight);
    writeOptional(w, "urlString", p.urlString);
    writeOptional(w, "linkTitle", p.linkTitle);
    w.key("attachments");
    w.beginArray();
    for (const ClipboardAttachment& a : p.attachments) {
        writeAttachment(w, a);
    }
    w.endArray();
    writeOptional(w, "languageHint", p.languageHint);
    writeOptional(w, "sourceAppBundleID", p.sourceAppBundleID);
    writeOptional(w, "sourceAppName", p.sourceAppName);
    w.key("createdAt");
    w.timestampValue(p.createdAt);
    writeFormattedText(w, p.formattedText);
    w.endObject();
}

std::optional<ClipboardPayload> readClipboardPayload(json::Element e) {
    json::ObjectReader r(e);
    ClipboardPayload p;
    p.kind = r.enumeration("kind", &clipboardPayloadKindFromRawValue);
    p.text = r.optionalString("text");
    p.imageData = r.optionalData("imageData");
    p.imageWidth = r.optionalInt64("imageWidth");
    p.imageHeight = r.optionalInt64("imageHeight");
    p.urlString = r.optionalString("urlString");
    p.linkTitle = r.optionalString("linkTitle");
    if (const auto list = r.element("attachments")) {
        simdjson::dom::array array;
        if (list->get_array().get(array) != simdjson::SUCCESS) {
            return std::nullopt;
        }
        for (json::Element item : array) {
            // An attachment's failure stays in its own reader, so it has to end the payload here;
            // r.failed() below would not show it.
            auto attachment = readAttachment(item);
            if (!attachment) {
                return std::nullopt;
            }
            p.attachments.append(std::move(*attachment));
        }
    }
    p.languageHint = r.optionalString("languageHint");
    p.sourceAppBundleID = r.optionalString("sourceAppBundleID");
    p.sourceAppName = r.optionalString("sourceAppName");
    p.createdAt = r.timestamp("createdAt");
    // This check comes after the last field, so it covers every field read through r above,
    // createdAt included.
    if (!readFormattedText(r, p.formattedText) || r.failed()) {
        return std::nullopt;
    }
    return p;
}

QByteArray encodeClipboardPayload(const ClipboardPayload& payload) {
    QByteArray out;
    reserveLarge(out, static_cast<qsizetype>(estimatedJsonSize(payload)));
    json::JsonWriter writer(out);
    writeClipboardPayload(writer, payload);
    return out;
}

std::optional<ClipboardPayload> decodeClipboardPayload(const QByteArray& json) {
    std::optional<ClipboardPayload> result;
    // The element belongs to the parser's document, so the payload is built inside the callback.
    // If the callback does not run, result stays empty and the caller gets nothing.
    json::parse(json, [&](json::Element root) {
        result = readClipboardPayload(root);
        return result.has_value();
    });
    return result;
}

}  // namespace pastiq
