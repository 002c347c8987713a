// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "model/ClipboardPayloadSearch.h"

namespace pastiq {

// What the main window's controls ask of the history.
struct ClipListViewState {
    QString query;
    ClipTypeFilter typeFilter = ClipTypeFilter::all;
    std::optional<QString> deviceFilter;  // a device key, as the caller's deviceKey gives it
    bool pinnedOnly = false;
    ClipSort sort = ClipSort::recent;
    std::optional<QUuid> selectedID;
};

using DeviceKeyFunction = std::function<QString(const ClipboardHistoryItem&)>;

// The items the main window lists: filtered, then stably sorted by the chosen order. As positions in
// history, which is what a list view over the history needs; filteredItems copies the items.
// historyRevision, when the owner of the history counts its changes, spares re-checking the index.
QList<qsizetype> filteredPositions(const QList<ClipboardHistoryItem>& history, const ClipListViewState& state,
                                   const DeviceKeyFunction& deviceKey, SearchIndex& index,
                                   std::optional<quint64> historyRevision = std::nullopt);
QList<ClipboardHistoryItem> filteredItems(const QList<ClipboardHistoryItem>& history,
                                          const ClipListViewState& state, const DeviceKeyFunction& deviceKey,
                                          SearchIndex& index);
qsizetype pinnedCount(const QList<ClipboardHistoryItem>& history);
// "12 clips" when nothing is filtered out, else "3 of 12".
QString countLabel(qsizetype filteredCount, qsizetype historyCount);
std::optional<ClipboardHistoryItem> selectedItem(const QList<ClipboardHistoryItem>& history,
                                                 const std::optional<QUuid>& selectedID);

}  // namespace pastiq
