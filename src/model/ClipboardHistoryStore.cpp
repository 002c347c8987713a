/*
 * Puts the history in its lasting order and cuts it to a limit.
 */
#include "model/ClipboardHistoryStore.h"

#include <algorithm>

namespace pastiq::ClipboardHistoryStore {

QSet<QString> sortAndTrim(QList<ClipboardHistoryItem>& items, qsizetype maxItems) {
    std::stable_sort(items.begin(), items.end(),
                     [](const ClipboardHistoryItem& a, const ClipboardHistoryItem& b) {
                         if (a.isPinned != b.isPinned) {
                             return a.isPinned;
                         }
                         if (a.isFavorite != b.isFavorite) {
                             return a.isFavorite;
                         }
                         return a.date > b.date;
                     });
    if (items.size() > maxItems) {
        // The list is already sorted, so the lowest-ranked entries go first. Pins are not exempt:
        // five pinned entries with a limit of 3 leave three. A negative limit counts as 0 and
        // empties the list.
        items.resize(std::max<qsizetype>(maxItems, 0));
    }
    QSet<QString> fingerprints;
    fingerprints.reserve(items.size());
    for (const ClipboardHistoryItem& item : items) {
        fingerprints.insert(item.fingerprint);
    }
    return fingerprints;
}

}  // namespace pastiq::ClipboardHistoryStore
