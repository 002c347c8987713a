// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HistoryQuery.h"

namespace pastiq {

// Filters the history by clip kind and search text, then returns one page of the matches. Limit
// and offset count matches, not list positions: limit 2 and offset 1 over matches a, b, c, d give
// b, c.
QList<ClipboardHistoryItem> queryHistory(const QList<ClipboardHistoryItem>& history,
                                         const HistoryQuery& query) {
    const QString normalized = normalizedQuery(query.search);
    const qsizetype offset = std::max<qsizetype>(query.offset, 0);
    // Without a filter every item matches, so the page is a plain slice; -1 takes everything from
    // the offset on.
    if (normalized.isEmpty() && query.kind == ClipTypeFilter::all) {
        return history.mid(offset, query.limit > 0 ? query.limit : -1);
    }
    QList<ClipboardHistoryItem> page;
    qsizetype skipped = 0;
    for (const ClipboardHistoryItem& item : history) {
        if (query.limit > 0 && page.size() == query.limit) {
            break;
        }
        if (!filterMatches(query.kind, cardKind(item))) {
            continue;
        }
        // The joining space keeps a single word from matching across the end of the text and the
        // start of the sender name.
        if (!normalized.isEmpty() && !(searchableText(item.payload) + QLatin1Char(' ') + item.senderName)
                                          .toLower()
                                          .contains(normalized)) {
            continue;
        }
        if (skipped < offset) {
            ++skipped;
            continue;
        }
        page.append(item);
    }
    return page;
}

}  // namespace pastiq
