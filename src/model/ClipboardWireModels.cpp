// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardWireModels.h"

#include "model/EnumNames.h"

#include "model/Base64.h"
#include "model/ClipboardPayloadJson.h"
#include "model/LargeBuffer.h"

namespace pastiq {
namespace {

// Translates the messages computers exchange, and the context attached to an invitation, between
// structs and JSON. Encoding writes the kind and then each body that is set. Decoding builds its
// result inside the json::parse callback and hands it out only when the bodies that are present
// read whole, so a caller gets a complete value or nothing. The name tables serve both directions,
// which keeps what is written and what is read in step. The body readers collect fields through
// one ObjectReader and ask it for failure at the end.
constexpr EnumNames<ClipboardReceiptKind, 3> kReceiptKinds{{
    {ClipboardReceiptKind::delivered, "delivered"},
    {ClipboardReceiptKind::clipboardUpdated, "clipboardUpdated"},
    {ClipboardReceiptKind::skipped, "skipped"},
}};

// These strings travel between computers, so a peer that knows only the old name cannot decode a
// renamed kind. nameOf falls back to the first row, so a Kind without a row here would go out as
// "clipboard".
constexpr EnumNames<PastiqWireMessage::Kind, 3> kMessageKinds{{
    {PastiqWireMessage::Kind::clipboard, "clipboard"},
    {PastiqWireMessage::Kind::receipt, "receipt"},
    {PastiqWireMessage::Kind::presence, "presence"},
}};

// Reads an optional body: nothing when missing or null, false when present but broken.
template <typename T, typename Read>
bool readBody(json::ObjectReader& r, std::string_view key, std::optional<T>& out, Read read) {
    const auto element = r.optionalElement(key);
    if (!element) {
        return true;
    }
    // An empty result from the reader means a broken body, and out is then left empty as well.
    out = read(*element);
    return out.has_value();
}

std::optional<ClipboardMessage> readClipboardMessage(json::Element e) {
    json::ObjectReader r(e);
    ClipboardMessage m;
    m.id = r.uuid("id");
    m.senderID = r.string("senderID");
    m.senderName = r.string("senderName");
    if (const auto payload = r.element("payload")) {
        // The payload has its own reader, whose failure r cannot know of, so it needs its own
        // check before it is dereferenced.
        auto decoded = readClipboardPayload(*payload);
        if (!decoded) {
            return std::nullopt;
        }
        m.payload = std::move(*decoded);
    }
    m.sentAt = r.timestamp("sentAt");
    // Absent and unknown differ: without the field the struct's default, live, stands, while a
    // name outside the three, say "later", becomes history.
    if (const auto delivery = r.optionalString("delivery")) {
        // A way of delivery this version does not know is taken as the most careful one it does.
        m.delivery = clipDeliveryFromRawValue(delivery->toStdString()).value_or(ClipDelivery::history);
    }
    return r.failed() ? std::nullopt : std::optional(m);
}

std::optional<ClipboardReceipt> readReceipt(json::Element e) {
    json::ObjectReader r(e);
    ClipboardReceipt receipt;
    receipt.messageID = r.uuid("messageID");
    receipt.recipientID = r.string("recipientID");
    receipt.recipientName = r.string("recipientName");
    receipt.kind = r.enumeration("kind", &clipboardReceiptKindFromRawValue);
    receipt.sentAt = r.timestamp("sentAt");
    return r.failed() ? std::nullopt : std::optional(receipt);
}

std::optional<PeerPresence> readPresence(json::Element e) {
    json::ObjectReader r(e);
    PeerPresence p;
    p.senderID = r.string("senderID");
    p.senderName = r.string("senderName");
    p.sentAt = r.timestamp("sentAt");
    return r.failed() ? std::nullopt : std::optional(p);
}

}  // namespace

std::string_view rawValue(ClipboardReceiptKind kind) {
    return nameOf(kReceiptKinds, kind);
}

std::optional<ClipboardReceiptKind> clipboardReceiptKindFromRawValue(std::string_view raw) {
    return valueOf(kReceiptKinds, raw);
}

// The switch has no default case, so a compiler that warns of unhandled enumerators points here
// when a kind is added. The return after it covers only values outside the enumeration.
DeliveryState deliveryState(ClipboardReceiptKind kind) {
    switch (kind) {
        case ClipboardReceiptKind::delivered:
            return DeliveryState::delivered;
        case ClipboardReceiptKind::clipboardUpdated:
            return DeliveryState::clipboardUpdated;
        case ClipboardReceiptKind::skipped:
            return DeliveryState::skipped;
    }
    return DeliveryState::delivered;
}

QByteArray encodeWireMessage(const PastiqWireMessage& message) {
    QByteArray out;
    // An estimate of the final size, so that large content does not make the buffer grow and copy
    // again and again. Base64 turns 3 bytes into 4 characters, and a UTF-16 unit needs at most 3
    // bytes in UTF-8, so 1,000 units of text add 3,000. It need not be exact: the buffer still
    // grows when escapes make the output longer.
    qsizetype estimate = 1024;
    if (message.clipboard) {
        const ClipboardPayload& p = message.clipboard->payload;
        estimate += p.imageData ? qsizetype(base64::encodedLength(std::size_t(p.imageData->size()))) : 0;
        estimate += p.text ? p.text->size() * 3 : 0;
        for (const ClipboardAttachment& a : p.attachments) {
            estimate +=
                512 +
                (a.inlineData ? qsizetype(base64::encodedLength(std::size_t(a.inlineData->size()))) : 0);
        }
    }
    reserveLarge(out, estimate);
    json::JsonWriter w(out);
    w.beginObject();
    // The kind and the bodies are written independently, so the caller must set the kind that goes
    // with the body it filled in.
    w.field("kind", nameOf(kMessageKinds, message.kind));
    if (message.clipboard) {
        const ClipboardMessage& m = *message.clipboard;
        w.key("clipboard");
        w.beginObject();
        w.key("id");
        w.uuidValue(m.id);
        w.field("senderID", m.senderID);
        w.field("senderName", m.senderName);
        w.key("payload");
        writeClipboardPayload(w, m.payload);
        w.key("sentAt");
        w.timestampValue(m.sentAt);
        if (m.delivery != ClipDelivery::live) {
            w.field("delivery", rawValue(m.delivery));
        }
        w.endObject();
    }
    if (message.receipt) {
        const ClipboardReceipt& r = *message.receipt;
        w.key("receipt");
        w.beginObject();
        w.key("messageID");
        w.uuidValue(r.messageID);
        w.field("recipientID", r.recipientID);
        w.field("recipientName", r.recipientName);
        w.field("kind", rawValue(r.kind));
        w.key("sentAt");
        w.timestampValue(r.sentAt);
        w.endObject();
    }
    if (message.presence) {
        const PeerPresence& p = *message.presence;
        w.key("presence");
        w.beginObject();
        w.field("senderID", p.senderID);
        w.field("senderName", p.senderName);
        w.key("sentAt");
        w.timestampValue(p.sentAt);
        w.endObject();
    }
    w.endObject();
    return out;
}

std::optional<PastiqWireMessage> decodeWireMessage(const QByteArray& json) {
    std::optional<PastiqWireMessage> result;
    json::parse(json, [&result](json::Element root) {
        json::ObjectReader r(root);
        PastiqWireMessage m;
        const auto kind = r.element("kind");
        if (!kind) {
            return false;
        }
        const auto raw = json::toStringView(*kind);
        const auto known = raw ? valueOf(kMessageKinds, *raw) : std::nullopt;
        if (known) {
            m.kind = *known;
        }
        // The order matters: an unknown kind stops the chain before a body is read, and r.failed()
        // comes last because the reads before it are what can make it true. A known kind without
        // its body still decodes, so callers test the optional before using it.
        if (!known || !readBody(r, "clipboard", m.clipboard, &readClipboardMessage) ||
            !readBody(r, "receipt", m.receipt, &readReceipt) ||
            !readBody(r, "presence", m.presence, &readPresence) || r.failed()) {
            return false;
        }
        // Assigned only on the success path, so result stays empty after a failure and the return
        // value of json::parse need not be looked at.
        result = std::move(m);
        return true;
    });
    return result;
}

namespace {
// Indexed by the value of PairingIntent, so the order must follow the enumeration: request is 1,
// unpair is 4. A new intent needs its name at the same position, or the encoder would index the
// wrong entry or run past the end.
constexpr const char* kPairingIntentNames[] = {"", "request", "accept", "reject", "unpair"};
}  // namespace

// A pairing of none and an empty request id are left out; the decoder gives absent fields those
// same values, so both survive the round trip.
QByteArray encodeInvitationContext(const PeerInvitationContext& context) {
    QByteArray out;
    json::JsonWriter w(out);
    w.beginObject();
    w.field("deviceID", context.deviceID);
    w.field("deviceName", context.deviceName);
    if (context.pairing != PairingIntent::none) {
        w.field("pairing", QString::fromLatin1(kPairingIntentNames[static_cast<int>(context.pairing)]));
    }
    if (!context.requestID.isEmpty()) {
        w.field("requestID", context.requestID);
    }
    w.endObject();
    return out;
}

std::optional<PeerInvitationContext> decodeInvitationContext(const QByteArray& json) {
    std::optional<PeerInvitationContext> result;
    json::parse(json, [&result](json::Element root) {
        json::ObjectReader r(root);
        PeerInvitationContext c;
        c.deviceID = r.string("deviceID");
        c.deviceName = r.string("deviceName");
        // A step this version does not know asks for nothing it could do.
        if (const auto pairing = r.optionalString("pairing")) {
            // Starts at 1 because slot 0 belongs to none, which is not written. "reject" matches
            // at i = 3 and is cast to PairingIntent::reject; a text that matches no name leaves
            // none in place.
            for (int i = 1; i < static_cast<int>(std::size(kPairingIntentNames)); ++i) {
                if (*pairing == QLatin1String(kPairingIntentNames[i])) {
                    c.pairing = static_cast<PairingIntent>(i);
                }
            }
        }
        c.requestID = r.optionalString("requestID").value_or(QString());
        if (r.failed()) {
            return false;
        }
        result = c;
        return true;
    });
    return result;
}

// clipDeliveryFromRawValue compares against these results, so a name changed here changes for
// writing and reading alike.
std::string_view rawValue(ClipDelivery delivery) {
    switch (delivery) {
        case ClipDelivery::live:
            return "live";
        case ClipDelivery::offer:
            return "offer";
        case ClipDelivery::history:
            return "history";
    }
    return "live";
}

// A new delivery must join this list too; otherwise it is written under its name but not
// recognised on reading, and readClipboardMessage takes it as history.
std::optional<ClipDelivery> clipDeliveryFromRawValue(std::string_view raw) {
    for (const ClipDelivery d : {ClipDelivery::live, ClipDelivery::offer, ClipDelivery::history}) {
        if (rawValue(d) == raw) {
            return d;
        }
    }
    return std::nullopt;
}

}  // namespace pastiq
