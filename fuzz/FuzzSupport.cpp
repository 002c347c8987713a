// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <QCoreApplication>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/ClipboardPayloadSearch.h"
#include "privacy/SensitiveContentPolicy.h"

// Qt's string, URL and image code wants an application object for some of its locale and plug-in
// work. It lives as long as the process.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // QCoreApplication keeps a reference to the argument count, so it is given the caller's own
    // variable and not a local copy that would be gone after the return.
    new QCoreApplication(*argc, *argv);
    return 0;
}

namespace pastiq::fuzz {

// The results are thrown away because the calls matter only for getting through without a crash.
// The colour and the sensitive-content decision are also checked for consistency.
void presentPayload(const ClipboardPayload& payload) {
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
    // Holds in both directions: a finding without a message fails, and so does a message without a
    // finding.
    require((decision.finding == SensitiveContentPolicy::Finding::none) == decision.message.isEmpty(),
            "a sensitive-content finding comes with its message");
}

void checkDecodedPayload(const ClipboardPayload& payload) {
    // A copy that does not decode breaks the same property as one with another fingerprint;
    // testing it first keeps the dereference valid.
    const auto copy = decodeClipboardPayload(encodeClipboardPayload(payload));
    require(copy && copy->fingerprint() == payload.fingerprint(),
            "a decoded payload and its re-decoded copy have one fingerprint");
    presentPayload(payload);
}

}  // namespace pastiq::fuzz
