// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/PeerGreeting.h"

#include "model/JsonReader.h"
#include "model/JsonWriter.h"

namespace pastiq {

// Turns a PeerGreeting into a JSON object and back. encodeGreeting leaves out the keys of absent
// optionals, and decodeGreeting reads those as absent again. Decoding fills result as its last
// step, so a body that fails a check on the way gives nullopt and never a half-read greeting.
QByteArray encodeGreeting(const PeerGreeting& greeting) {
    QByteArray out;
    json::JsonWriter writer(out);
    writer.beginObject();
    writer.field("deviceID", greeting.deviceID);
    writer.field("name", greeting.name);
    if (greeting.context) {
        writer.key("context");
        writer.dataValue(*greeting.context);
    }
    if (greeting.port) {
        writer.field("port", static_cast<qint64>(*greeting.port));
    }
    writer.endObject();
    return out;
}

std::optional<PeerGreeting> decodeGreeting(const QByteArray& body) {
    std::optional<PeerGreeting> result;
    json::parse(body, [&result](json::Element root) {
        if (!root.is_object()) {
            return false;
        }
        json::ObjectReader reader(root);
        PeerGreeting greeting;
        greeting.deviceID = reader.string("deviceID");
        greeting.name = reader.string("name");
        greeting.context = reader.optionalData("context");
        // The range is checked on the 64-bit value, before the cast: 65537 cast to quint16 would
        // become 1 and pass as a port.
        if (const std::optional<qint64> port = reader.optionalInt64("port")) {
            if (*port < 1 || *port > 65535) {
                return false;
            }
            greeting.port = static_cast<quint16>(*port);
        }
        // failed() is asked after the last read, so one test covers the fields read above.
        if (reader.failed() || greeting.deviceID.isEmpty() ||
            greeting.deviceID.size() > kMaxGreetingDeviceIDLength ||
            greeting.name.size() > kMaxGreetingNameLength) {
            return false;
        }
        result = std::move(greeting);
        return true;
    });
    return result;
}

}  // namespace pastiq
