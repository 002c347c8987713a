#include "model/ClipListQueries.h"

#include <algorithm>

namespace pastiq {
namespace {

int typeRank(ClipCardKind kind) {
    switch (kind) {
        case ClipCardKind::color: return 0;
        case ClipCardKind::image: return 1;
        case ClipCardKind::link: return 2;
        case ClipCardKind::text: return 3;
    }
    return 3;
}

}  // namespace

QList<ClipboardHistoryItem> filteredItems(const QList<ClipboardHistoryItem>& history, const ClipListViewState& state,
                                          const DeviceKeyFunction& deviceKey, SearchIndex& index) {
    const QString query = normalizedQuery(state.query);
    QList<const ClipboardHistoryItem*> kept;
    kept.reserve(history.size());
    for (const ClipboardHistoryItem& item : history) {
        if (state.pinnedOnly && !item.isPinned) {
            continue;
        }
        if (!filterMatches(state.typeFilter, index.entry(item).cardKind)) {
            continue;
        }
        if (state.deviceFilter && !state.deviceFilter->isEmpty() && deviceKey(item) != *state.deviceFilter) {
            continue;
        }
        if (!matchesQuery(item, query, index)) {
            continue;
        }
        kept.append(&item);
    }

    auto newerFirst = [](const ClipboardHistoryItem* a, const ClipboardHistoryItem* b) { return a->date > b->date; };
    switch (state.sort) {
        case ClipSort::recent:
            std::stable_sort(kept.begin(), kept.end(), [&](const auto* a, const auto* b) {
                if (a->isPinned != b->isPinned) {
                    return a->isPinned;
                }
                return newerFirst(a, b);
            });
            break;
        case ClipSort::oldest:
            std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->date < b->date; });
            break;
        case ClipSort::device:
            std::stable_sort(kept.begin(), kept.end(), [&](const auto* a, const auto* b) {
                const int order = QString::compare(a->senderName, b->senderName, Qt::CaseSensitive);
                return order != 0 ? order < 0 : newerFirst(a, b);
            });
            break;
        case ClipSort::type:
            std::stable_sort(kept.begin(), kept.end(), [&](const auto* a, const auto* b) {
                const int ra = typeRank(index.entry(*a).cardKind);
                const int rb = typeRank(index.entry(*b).cardKind);
                return ra != rb ? ra < rb : newerFirst(a, b);
            });
            break;
    }
    QList<ClipboardHistoryItem> out;
    out.reserve(kept.size());
    for (const ClipboardHistoryItem* item : kept) {
        out.append(*item);
    }
    return out;
}

qsizetype pinnedCount(const QList<ClipboardHistoryItem>& history) {
    return std::count_if(history.cbegin(), history.cend(), [](const auto& item) { return item.isPinned; });
}

QString countLabel(qsizetype filteredCount, qsizetype historyCount) {
    if (filteredCount == historyCount) {
        return QString::number(historyCount) + QStringLiteral(" clips");
    }
    return QString::number(filteredCount) + QStringLiteral(" of ") + QString::number(historyCount);
}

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
