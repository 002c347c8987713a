#pragma once
// Shared by the fuzz targets. A broken property aborts with its name, which libFuzzer reports as a
// finding and saves the input for.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/ClipboardPayloadModels.h"
#include "model/ClipboardPayloadSearch.h"
#include "privacy/SensitiveContentPolicy.h"

namespace pastiq::fuzz {

[[noreturn]] inline void fail(const char* property) {
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline void require(bool holds, const char* property) {
    if (!holds) {
        fail(property);
    }
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// What decodes encodes to bytes that decode to an equal value, and encoding that value again gives
// the same bytes.
template <class Value, class Encode, class Decode>
void requireRoundTrip(const Value& value, Encode encode, Decode decode, const char* property) {
    const QByteArray encoded = encode(value);
    const auto again = decode(encoded);
    require(again.has_value(), property);
    require(*again == value, property);
    require(encode(*again) == encoded, property);
}

// Everything the views and the privacy rules compute from a payload that came from outside: none
// of it may fail, whatever the payload holds.
inline void presentPayload(const ClipboardPayload& payload) {
    (void)display::title(payload);
    (void)display::previewText(payload);
    (void)display::detailText(payload);
    (void)display::plainTextRepresentation(payload);
    (void)display::attachmentSummary(payload);
    (void)display::hostDisplay(payload);
    (void)display::urlDisplay(payload);
    (void)searchableText(payload);
    if (const auto hex = hexColor(payload)) {
        require(colorFromHexString(*hex).has_value(), "a clip's colour parses as a colour");
    }
    const auto decision = SensitiveContentPolicy::decision(payload);
    require((decision.finding == SensitiveContentPolicy::Finding::none) == decision.message.isEmpty(),
            "a sensitive-content finding comes with its message");
}

// Qt's string and URL code wants an application object for some of its locale and plug-in work.
inline void initializeQt(int* argc, char*** argv) {
    static QCoreApplication* app = new QCoreApplication(*argc, *argv);
    (void)app;
}

}  // namespace pastiq::fuzz
