// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <set>

#include "model/ClipboardHistoryModels.h"

namespace pastiq::ClipboardHistoryStore {

// Orders the history (pinned first, then favourites, then newest first; stable) and keeps at most
// maxItems entries. Returns the fingerprints that remain.
QSet<QString> sortAndTrim(QList<ClipboardHistoryItem>& items, qsizetype maxItems);
// The same without the fingerprints; a list already in order is only trimmed (one pass, no moves).
void keepOrdered(QList<ClipboardHistoryItem>& items, qsizetype maxItems);

// Puts one item into a list already in order where sortAndTrim would put it if it were appended
// (after the items with the same keys), then trims to maxItems: a copy costs a search and a shift
// of the list, not a sort. Returns what was trimmed.
QList<ClipboardHistoryItem> insertOrdered(QList<ClipboardHistoryItem>& items, ClipboardHistoryItem item,
                                          qsizetype maxItems);

// Whether a comes before b in that order (ties keep their places).
bool comesBefore(const ClipboardHistoryItem& a, const ClipboardHistoryItem& b);

// Which of many items arriving one at a time (an import) can stay in a history of at most maxItems
// beside the items present, without holding them all: an arrival that falls out can never come back,
// since later arrivals only push items further down. Arrivals go after the present items, in arrival
// order, as sortAndTrim of the list they are appended to would place them.
class LimitSelection {
public:
    LimitSelection(const QList<ClipboardHistoryItem>& present, qsizetype maxItems);

    struct Offer {
        bool kept = false;
        std::optional<qsizetype> displaced;  // an earlier arrival (its number) that no longer fits
    };
    // The next arrival; arrivals are numbered from 0 in the order offered.
    Offer offer(const ClipboardHistoryItem& item);

private:
    struct Key {
        bool isPinned;
        bool isFavorite;
        Timestamp date;
        qsizetype place;    // present items first, then arrivals in order
        qsizetype arrival;  // -1 for a present item
        bool operator<(const Key& other) const;
    };

    qsizetype maxItems_;
    qsizetype arrivals_ = 0;
    qsizetype nextPlace_ = 0;
    std::set<Key> kept_;
};

}  // namespace pastiq::ClipboardHistoryStore
