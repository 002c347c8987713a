// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipListQueries.h"

#include <QCoreApplication>
#include <algorithm>

namespace pastiq {
namespace {

// Chooses which clips a list shows and in what order, as positions in the history.
// filteredPositions brings the caller's search index in step with the history, tests either all
// clips or the candidates the index remembers, then sorts light copies of those kept. The index
// carries matches from one call to the next, but only when a history revision is given, which
// filteredItems does not do. typeRank sets the order of kinds when sorting by type.
int typeRank(ClipCardKind kind) {
    switch (kind) {
        case ClipCardKind::color:
            return 0;
        case ClipCardKind::image:
            return 1;
        case ClipCardKind::link:
            return 2;
        case ClipCardKind::text:
            return 3;
    }
    return 3;
}

}  // namespace

QList<qsizetype> filteredPositions(const QList<ClipboardHistoryItem>& history, const ClipListViewState& state,
                                   const DeviceKeyFunction& deviceKey, SearchIndex& index,
                                   std::optional<quint64> historyRevision) {
    const QString query = normalizedQuery(state.query);
    // Must come before any lookup: the index is asked by position, so its entries have to line up
    // with this history.
    index.sync(history, historyRevision);
    // What the orders compare, copied out so sorting does not chase pointers.
    struct Kept {
        // Points into history, which must stay unchanged until the positions are worked out at the
        // end.
        const ClipboardHistoryItem* item;
        ClipCardKind kind;
        Timestamp date;
        bool pinned;
    };
    // A device's key may change with the computers, not the history: those filters are not kept.
    const bool byDevice = state.deviceFilter && !state.deviceFilter->isEmpty();
    // Names the filters a remembered match depends on, such as "2/1" for type filter 2 with pinned
    // only. A new filter has to join this key or be left out of remembering as the device is; the
    // sort needs no place, as matches are stored unsorted.
    const QString filters =
        QStringLiteral("%1/%2").arg(static_cast<int>(state.typeFilter)).arg(state.pinnedOnly);
    const QList<qsizetype>* earlier = byDevice ? nullptr : index.matchedBefore(filters, query);
    QList<qsizetype> matched;
    // Earlier matches pass through every test again, so a remembered list may hold too many clips
    // but must not lack one. deviceKey is called only under a device filter.
    const auto consider = [&](qsizetype position) {
        const ClipboardHistoryItem& item = history[position];
        if (state.pinnedOnly && !item.isPinned) {
            return;
        }
        const SearchIndex::Entry& entry = index.at(position);
        if (!filterMatches(state.typeFilter, entry.cardKind)) {
            return;
        }
        if (byDevice && deviceKey(item) != *state.deviceFilter) {
            return;
        }
        if (!matchesQuery(entry, query)) {
            return;
        }
        matched.append(position);
    };
    if (earlier != nullptr) {
        matched.reserve(earlier->size());
        for (const qsizetype position : *earlier) {
            consider(position);
        }
    } else {
        matched.reserve(history.size());
        for (qsizetype position = 0; position < history.size(); ++position) {
            consider(position);
        }
    }
    QList<Kept> kept;
    kept.reserve(matched.size());
    for (const qsizetype position : std::as_const(matched)) {
        const ClipboardHistoryItem& item = history[position];
        kept.append({&item, index.at(position).cardKind, item.date, item.isPinned});
    }
    // Matches are stored only now because the move empties the list, which kept was built from,
    // and earlier is no longer read.
    if (!byDevice && historyRevision) {
        index.rememberMatched(filters, query, std::move(matched));
    }

    // Clips of equal date compare as equal, so the stable sort leaves them in history order.
    auto newerFirst = [](const Kept& a, const Kept& b) { return a.date > b.date; };
    // The history is usually in this order already; checking is cheaper than sorting.
    auto stableSort = [&kept](auto before) {
        // A list that passes this check would come out of a stable sort unchanged, so skipping it
        // gives the same result.
        if (!std::is_sorted(kept.begin(), kept.end(), before)) {
            std::stable_sort(kept.begin(), kept.end(), before);
        }
    };
    switch (state.sort) {
        case ClipSort::recent:
            stableSort([&](const Kept& a, const Kept& b) {
                // A pinned clip from yesterday comes before an unpinned one from today; dates
                // decide only within each group.
                return a.pinned != b.pinned ? a.pinned : newerFirst(a, b);
            });
            break;
        case ClipSort::oldest:
            stableSort([](const Kept& a, const Kept& b) { return a.date < b.date; });
            break;
        case ClipSort::device:
            stableSort([&](const Kept& a, const Kept& b) {
                // Compares character codes, so "Work" sorts before "home". Devices with the same
                // sender name mix by date.
                const int order = QString::compare(a.item->senderName, b.item->senderName, Qt::CaseSensitive);
                return order != 0 ? order < 0 : newerFirst(a, b);
            });
            break;
        case ClipSort::type:
            stableSort([&](const Kept& a, const Kept& b) {
                const int ra = typeRank(a.kind);
                const int rb = typeRank(b.kind);
                return ra != rb ? ra < rb : newerFirst(a, b);
            });
            break;
    }
    QList<qsizetype> positions;
    positions.reserve(kept.size());
    for (const Kept& k : kept) {
        // item points at an element of history, so its distance from the first element is its
        // position.
        positions.append(k.item - history.constData());
    }
    return positions;
}

QList<ClipboardHistoryItem> filteredItems(const QList<ClipboardHistoryItem>& history,
                                          const ClipListViewState& state, const DeviceKeyFunction& deviceKey,
                                          SearchIndex& index) {
    QList<ClipboardHistoryItem> out;
    for (const qsizetype position : filteredPositions(history, state, deviceKey, index)) {
        out.append(history[position]);
    }
    return out;
}

qsizetype pinnedCount(const QList<ClipboardHistoryItem>& history) {
    return std::count_if(history.cbegin(), history.cend(), [](const auto& item) { return item.isPinned; });
}

QString countLabel(qsizetype filteredCount, qsizetype historyCount) {
    // Compares counts, not filters: a filter that hides nothing still reads as the plain total.
    if (filteredCount == historyCount) {
        // One wording for every count, "1 clips" too; a translation may give it plural forms.
        const int n = static_cast<int>(historyCount);
        return QCoreApplication::translate("ClipListQueries", "%n clips", nullptr, n);
    }
    //: Clips shown, of all clips.
    return QCoreApplication::translate("ClipListQueries", "%1 of %2").arg(filteredCount).arg(historyCount);
}

// Searches the whole history, so a selected clip that the filters hide is still found. The result
// is a copy, empty when nothing is selected or the clip is no longer in the history.
std::optional<ClipboardHistoryItem> selectedItem(const QList<ClipboardHistoryItem>& history,
                                                 const std::optional<QUuid>& selectedID) {
    if (!selectedID) {
        return std::nullopt;
    }
    const auto it = std::find_if(history.cbegin(), history.cend(),
                                 [&](const ClipboardHistoryItem& item) { return item.id == *selectedID; });
    return it == history.cend() ? std::nullopt : std::optional(*it);
}

}  // namespace pastiq
