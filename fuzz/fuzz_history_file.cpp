// The history file as it may be found on disk: damaged, truncated, or written by anyone.
#include "FuzzSupport.h"
#include "model/ClipPresentation.h"
#include "model/ClipboardHistoryJson.h"

using namespace pastiq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytesOf(data, size);
    if (const auto item = decodeHistoryItem(input)) {
        fuzz::requireRoundTrip(*item, encodeHistoryItem, decodeHistoryItem,
                               "a decoded history item re-encodes to an equal value");
    }
    const auto items = decodeHistoryFile(input);
    if (!items) {
        return 0;
    }
    fuzz::requireRoundTrip(*items, encodeHistoryFile, decodeHistoryFile,
                           "a decoded history file re-encodes to an equal list");
    const auto copy = decodeHistoryFile(encodeHistoryFile(*items));
    for (qsizetype i = 0; i < items->size(); ++i) {
        const ClipboardHistoryItem& item = items->at(i);
        fuzz::require(copy->at(i).payload.fingerprint() == item.payload.fingerprint(),
                      "a decoded payload and its re-decoded copy have one fingerprint");
        fuzz::presentPayload(item.payload);
        (void)cardKind(item);
        (void)imageFilename(item);
        (void)extraMetadata(item);
    }
    return 0;
}
