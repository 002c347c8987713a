// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "model/ClipboardHistoryModels.h"
#include "model/ClipboardPayloadSearch.h"

namespace pastiq {

// One page of the history for a script: the items that match, in the history's order.
struct HistoryQuery {
    qsizetype limit = 0;   // at most this many; 0: every one
    qsizetype offset = 0;  // after skipping this many matches
    QString search;        // found as the window's search finds it (case aside); empty: everything
    ClipTypeFilter kind = ClipTypeFilter::all;
};

// Reads only as far as the page ends, so a page near the top costs the same in any history.
QList<ClipboardHistoryItem> queryHistory(const QList<ClipboardHistoryItem>& history,
                                         const HistoryQuery& query);

}  // namespace pastiq
