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
    for (const ClipboardHistoryItem& item : *items) {
        fuzz::checkDecodedPayload(item.payload);
        (void)cardKind(item);
        (void)imageFilename(item);
        (void)extraMetadata(item);
    }
    return 0;
}
