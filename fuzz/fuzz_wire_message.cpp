// SPDX-License-Identifier: GPL-3.0-or-later
// Everything a connected peer sends: a clip, a receipt or a presence beat.
#include "FuzzSupport.h"
#include "model/ClipboardWireModels.h"

using namespace pastiq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto message = decodeWireMessage(fuzz::bytesOf(data, size));
    if (!message) {
        return 0;
    }
    fuzz::requireRoundTrip(*message, encodeWireMessage, decodeWireMessage,
                           "a decoded wire message re-encodes to an equal value");
    if (message->clipboard) {
        fuzz::checkDecodedPayload(message->clipboard->payload);
    }
    return 0;
}
