#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "model/ClipboardHistoryModels.h"

namespace pastiq::ClipboardHistoryStore {

// Orders the history (pinned first, then favourites, then newest first; stable) and keeps at most
// maxItems entries. Returns the fingerprints that remain.
QSet<QString> sortAndTrim(QList<ClipboardHistoryItem>& items, qsizetype maxItems);

}  // namespace pastiq::ClipboardHistoryStore
