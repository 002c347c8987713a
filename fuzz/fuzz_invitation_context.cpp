// SPDX-License-Identifier: GPL-3.0-or-later
// What an inviting computer says about itself: the greeting of its first frame and the invitation
// context inside it.
#include "FuzzSupport.h"
#include "model/ClipboardWireModels.h"
#include "platform/net/PeerGreeting.h"

using namespace pastiq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytesOf(data, size);
    if (const auto context = decodeInvitationContext(input)) {
        fuzz::requireRoundTrip(*context, encodeInvitationContext, decodeInvitationContext,
                               "a decoded invitation context re-encodes to an equal value");
    }
    if (const auto greeting = decodeGreeting(input)) {
        fuzz::require(!greeting->deviceID.isEmpty() &&
                          greeting->deviceID.size() <= kMaxGreetingDeviceIDLength &&
                          greeting->name.size() <= kMaxGreetingNameLength,
                      "a greeting's id and name are within their bounds");
        fuzz::requireRoundTrip(*greeting, encodeGreeting, decodeGreeting,
                               "a decoded greeting re-encodes to an equal value");
        if (greeting->context) {
            if (const auto context = decodeInvitationContext(*greeting->context)) {
                fuzz::requireRoundTrip(*context, encodeInvitationContext, decodeInvitationContext,
                                       "a greeting's context re-encodes to an equal value");
            }
        }
    }
    return 0;
}
