// SPDX-License-Identifier: GPL-3.0-or-later
// A clip's payload as JSON, as peers send it and the history file holds it.
#include "FuzzSupport.h"

using namespace pastiq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto payload = decodeClipboardPayload(fuzz::bytesOf(data, size));
    if (!payload) {
        return 0;
    }
    fuzz::requireRoundTrip(*payload, encodeClipboardPayload, decodeClipboardPayload,
                           "a decoded payload re-encodes to an equal value");
    fuzz::checkDecodedPayload(*payload);
    return 0;
}
