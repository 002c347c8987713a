// SPDX-License-Identifier: GPL-3.0-or-later
// The history file, and the index and journal of the history store, as they may be found on disk:
// damaged, truncated, or written by anyone.
#include "FuzzSupport.h"
#include "model/ClipPresentation.h"
#include "model/ClipboardHistoryJson.h"
#include "model/HistoryIndexJson.h"

using namespace pastiq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytesOf(data, size);
    if (const auto item = decodeHistoryItem(input)) {
        fuzz::requireRoundTrip(*item, encodeHistoryItem, decodeHistoryItem,
                               "a decoded history item re-encodes to an equal value");
    }
    if (const auto snapshot = decodeIndexSnapshot(input)) {
        const auto again = decodeIndexSnapshot(encodeIndexSnapshot(*snapshot));
        fuzz::require(again && again->entries == snapshot->entries,
                      "a decoded index re-encodes to an equal one");
    }
    (void)decodeJournal(input);
    const auto items = decodeHistoryFile(input);
    if (!items) {
        return 0;
    }
    fuzz::requireRoundTrip(*items, encodeHistoryFile, decodeHistoryFile,
                           "a decoded history file re-encodes to an equal list");
    for (const ClipboardHistoryRecord& record : *items) {
        fuzz::checkDecodedPayload(record.payload);
        const ClipboardHistoryItem item = summarize(record);
        (void)cardKind(item);
        (void)imageFilename(item);
        (void)extraMetadata(item);
    }
    return 0;
}
