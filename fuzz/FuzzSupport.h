// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the fuzz targets, which define only LLVMFuzzerTestOneInput (FuzzSupport.cpp starts Qt).
// A broken property aborts with its name, which libFuzzer reports as a finding and saves the input for.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/ClipboardPayloadModels.h"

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
void presentPayload(const ClipboardPayload& payload);

// A payload decoded from outside: re-encoded and decoded again it has the same fingerprint, and it
// can be presented.
void checkDecodedPayload(const ClipboardPayload& payload);

}  // namespace pastiq::fuzz
