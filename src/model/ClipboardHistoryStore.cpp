// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardHistoryStore.h"

#include <algorithm>

#include "model/ListInsert.h"

namespace pastiq::ClipboardHistoryStore {

namespace {

// Compares pin, then favourite, then date: an old pinned item goes before a new favourite. Equal
// keys give false both ways, which the sort, the binary search and the set all need.
bool orderedBefore(bool pinnedA, bool favoriteA, Timestamp dateA, bool pinnedB, bool favoriteB,
                   Timestamp dateB) {
    if (pinnedA != pinnedB) {
        return pinnedA;
    }
    if (favoriteA != favoriteB) {
        return favoriteA;
    }
    return dateA > dateB;
}

}  // namespace

bool comesBefore(const ClipboardHistoryItem& a, const ClipboardHistoryItem& b) {
    return orderedBefore(a.isPinned, a.isFavorite, a.date, b.isPinned, b.isFavorite, b.date);
}

void keepOrdered(QList<ClipboardHistoryItem>& items, qsizetype maxItems) {
    // The check reads through const iterators and so does not detach a shared list; begin() would.
    if (!std::is_sorted(items.cbegin(), items.cend(), comesBefore)) {
        std::stable_sort(items.begin(), items.end(), comesBefore);
    }
    if (items.size() > maxItems) {
        // A negative limit counts as zero.
        items.resize(std::max<qsizetype>(maxItems, 0));
    }
}

QList<ClipboardHistoryItem> insertOrdered(QList<ClipboardHistoryItem>& items, ClipboardHistoryItem item,
                                          qsizetype maxItems) {
    // The first place whose item sorts after the new one. With dates 30, 20, 20, 10 a new 20 goes
    // to index 3, and a limit of 4 then trims the 10.
    const qsizetype at = std::upper_bound(items.cbegin(), items.cend(), item, comesBefore) - items.cbegin();
    insertNearFront(items, at, std::move(item));
    const qsizetype keep = std::max<qsizetype>(maxItems, 0);
    if (items.size() <= keep) {
        return {};
    }
    // Copied out before the resize drops them. The new item itself is among them when it sorts
    // past the limit.
    QList<ClipboardHistoryItem> trimmed = items.mid(keep);
    items.resize(keep);
    return trimmed;
}

QSet<QString> sortAndTrim(QList<ClipboardHistoryItem>& items, qsizetype maxItems) {
    keepOrdered(items, maxItems);
    QSet<QString> fingerprints;
    fingerprints.reserve(items.size());
    // Runs after the trim, so dropped items leave no fingerprint.
    for (const ClipboardHistoryItem& item : items) {
        fingerprints.insert(item.fingerprint);
    }
    return fingerprints;
}

bool LimitSelection::Key::operator<(const Key& other) const {
    if (orderedBefore(isPinned, isFavorite, date, other.isPinned, other.isFavorite, other.date)) {
        return true;
    }
    if (orderedBefore(other.isPinned, other.isFavorite, other.date, isPinned, isFavorite, date)) {
        return false;
    }
    // Places are unique, so no two keys are equivalent; std::set would otherwise drop items with
    // equal flags and dates.
    return place < other.place;
}

LimitSelection::LimitSelection(const QList<ClipboardHistoryItem>& present, qsizetype maxItems)
    : maxItems_(std::max<qsizetype>(maxItems, 0)) {
    for (const ClipboardHistoryItem& item : present) {
        kept_.insert({item.isPinned, item.isFavorite, item.date, nextPlace_++, -1});
        // Dropping the last key after each insert keeps the set at maxItems_ keys at most.
        if (static_cast<qsizetype>(kept_.size()) > maxItems_) {
            kept_.erase(std::prev(kept_.end()));
        }
    }
}

LimitSelection::Offer LimitSelection::offer(const ClipboardHistoryItem& item) {
    // Both numbers advance even for a rejected arrival, so they stay in step with the order
    // offered.
    const Key key{item.isPinned, item.isFavorite, item.date, nextPlace_++, arrivals_++};
    if (static_cast<qsizetype>(kept_.size()) < maxItems_) {
        kept_.insert(key);
        return {true, std::nullopt};
    }
    // The empty test covers a limit of zero, where there is no last key to look at.
    if (kept_.empty() || !(key < *std::prev(kept_.end()))) {
        return {};
    }
    const Key last = *std::prev(kept_.end());
    kept_.erase(std::prev(kept_.end()));
    kept_.insert(key);
    // With a limit of 2 and present dates 30 and 10, an arrival of 20 pushes out the present 10
    // and reports nothing; a following 25 pushes out that 20 and reports arrival 0.
    return {true, last.arrival >= 0 ? std::optional(last.arrival) : std::nullopt};
}

}  // namespace pastiq::ClipboardHistoryStore
