// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClipListModel.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

#include "model/ClipPresentation.h"
#include "model/ClipboardPayloadDisplay.h"
#include "model/DeviceSymbol.h"
#include "model/Timestamp.h"
#include "ui/ClipDetails.h"
#include "ui/MainWindowModel.h"

namespace pastiq {

namespace {

QList<QUuid> idsOf(const QList<const ClipboardHistoryItem*>& items) {
    QList<QUuid> ids;
    ids.reserve(items.size());
    for (const ClipboardHistoryItem* item : items) {
        ids.append(item->id);
    }
    return ids;
}

// Whether the clips both lists hold come in the same order in each: then one list becomes the
// other by removing and inserting rows alone.
bool sameOrderOfCommon(const QList<QUuid>& before, const QList<QUuid>& after) {
    const QSet<QUuid> inAfter(after.cbegin(), after.cend());
    const QSet<QUuid> inBefore(before.cbegin(), before.cend());
    qsizetype j = 0;
    for (const QUuid& id : before) {
        if (!inAfter.contains(id)) {
            continue;
        }
        while (j < after.size() && !inBefore.contains(after[j])) {
            ++j;
        }
        if (j == after.size() || after[j] != id) {
            return false;
        }
        ++j;
    }
    return true;
}

constexpr qsizetype kMaxRuns = 16;

using Rows = QList<const ClipboardHistoryItem*>;

// Whether the rows point into one history in its own order (a search sorted by recency).
bool inHistoryOrder(const Rows& rows) {
    return std::is_sorted(rows.cbegin(), rows.cend(), std::less<>()) &&
           std::adjacent_find(rows.cbegin(), rows.cend()) == rows.cend();
}

// For two such lists of one history: which of before stay in after, and which of after were in
// before, by one merge of the two (a keystroke in a large history needs no sets of ids).
std::pair<QList<bool>, QList<bool>> membershipByMerge(const Rows& before, const Rows& after) {
    QList<bool> stays(before.size(), false);
    QList<bool> wasShown(after.size(), false);
    qsizetype i = 0;
    qsizetype j = 0;
    const std::less<> less;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            stays[i++] = true;
            wasShown[j++] = true;
        } else if (less(before[i], after[j])) {
            ++i;
        } else {
            ++j;
        }
    }
    return {stays, wasShown};
}

qsizetype runsOfFalse(const QList<bool>& marks) {
    qsizetype runs = 0;
    bool inRun = false;
    for (const bool mark : marks) {
        runs += !mark && !inRun ? 1 : 0;
        inRun = !mark;
    }
    return runs;
}

// When after is before with one clip moved elsewhere (a copied clip going to the top, an unpinned
// one going down): where it was and where it goes.
std::optional<std::pair<qsizetype, qsizetype>> singleMove(const QList<QUuid>& before,
                                                          const QList<QUuid>& after) {
    if (before.size() != after.size()) {
        return std::nullopt;
    }
    qsizetype first = 0;
    while (first < before.size() && before[first] == after[first]) {
        ++first;
    }
    if (first == before.size()) {
        return std::nullopt;
    }
    qsizetype last = before.size() - 1;
    while (before[last] == after[last]) {
        --last;
    }
    // Moved up: after[first] came from before[last], the rest shifted down by one.
    if (after[first] == before[last] &&
        std::equal(before.cbegin() + first, before.cbegin() + last, after.cbegin() + first + 1)) {
        return std::pair(last, first);
    }
    // Moved down: before[first] went to after[last].
    if (before[first] == after[last] &&
        std::equal(before.cbegin() + first + 1, before.cbegin() + last + 1, after.cbegin() + first)) {
        return std::pair(first, last);
    }
    return std::nullopt;
}

}  // namespace

ClipListModel::ClipListModel(MainWindowModel& window, QObject* parent)
    : QAbstractListModel(parent), window_(window) {
    connect(&window_, &MainWindowModel::itemsChanged, this, &ClipListModel::update);
    history_ = window_.shownHistory();
    rows_ = window_.filteredItems();
}

void ClipListModel::update() {
    // Held until the end: the old rows point into history_, the new ones into history.
    const QList<ClipboardHistoryItem> history = window_.shownHistory();
    const Rows next = window_.filteredItems();
    // Only a new history can change a clip the grid keeps; a keystroke only filters the same one.
    const bool sameHistory = history.isSharedWith(history_);
    // Which rows stay (by row) and which clips of next were shown (by place in next).
    QList<bool> stays;
    QList<bool> wasShown;
    bool sameOrder = true;
    if (sameHistory && inHistoryOrder(rows_) && inHistoryOrder(next)) {
        std::tie(stays, wasShown) = membershipByMerge(rows_, next);
    } else {
        const QList<QUuid> before = idsOf(rows_);
        const QList<QUuid> after = idsOf(next);
        // One clip that moved (copied again, pinned) moves its card: the view keeps its place and
        // the current card, and follows it.
        if (const auto move = sameHistory ? std::nullopt : singleMove(before, after)) {
            const auto [from, to] = *move;
            beginMoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(from), QModelIndex(),
                          static_cast<int>(to > from ? to + 1 : to));
            rows_.move(from, to);
            endMoveRows();
            for (qsizetype i = 0; i < next.size(); ++i) {
                const bool changed = !(*rows_[i] == *next[i]);
                rows_[i] = next[i];
                if (changed) {
                    Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
                }
            }
            history_ = history;
            return;
        }
        const QSet<QUuid> keep(after.cbegin(), after.cend());
        const QSet<QUuid> kept(before.cbegin(), before.cend());
        stays.reserve(before.size());
        for (const QUuid& id : before) {
            stays.append(keep.contains(id));
        }
        wasShown.reserve(after.size());
        for (const QUuid& id : after) {
            wasShown.append(kept.contains(id));
        }
        sameOrder = sameOrderOfCommon(before, after);
    }
    // Many scattered moves cost a view more than making its few visible cards anew.
    if (!sameOrder || runsOfFalse(stays) + runsOfFalse(wasShown) > kMaxRuns) {
        beginResetModel();
        rows_ = next;
        history_ = history;
        endResetModel();
        return;
    }
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (stays[i]) {
            continue;
        }
        qsizetype first = i;
        while (first > 0 && !stays[first - 1]) {
            --first;
        }
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(i));
        rows_.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }
    // The rows left are the clips of next in next's order: insert the new ones where they go, each
    // run of them at once (a view takes a thousand rows in one go far sooner than one by one).
    for (qsizetype i = 0; i < next.size();) {
        if (wasShown[i]) {
            const bool changed = !sameHistory && !(*rows_[i] == *next[i]);
            rows_[i] = next[i];
            if (changed) {
                Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
            }
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < next.size() && !wasShown[end]) {
            ++end;
        }
        beginInsertRows(QModelIndex(), static_cast<int>(i), static_cast<int>(end - 1));
        rows_.insert(i, end - i, nullptr);
        std::copy(next.cbegin() + i, next.cbegin() + end, rows_.begin() + i);
        endInsertRows();
        i = end;
    }
    history_ = history;
}

int ClipListModel::rowOf(const QString& itemID) const {
    const QUuid id(itemID);
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ClipListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ClipListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const ClipboardHistoryItem& item = *rows_[index.row()];
    const PayloadSummary& p = item.payload;
    switch (role) {
        case itemIDRole:
            return item.id.toString(QUuid::WithoutBraces);
        case fingerprintRole:
            return item.fingerprint;
        case cardKindRole:
            return cardKindName(cardKind(item));
        case bodyTextRole:
            return p.text ? *p.text : display::previewText(p);
        case monospaceRole:
            return usesMonospace(p);
        case hostRole:
            return cardHost(p);
        case linkTitleRole:
            return p.linkTitle ? *p.linkTitle : display::title(p);
        case addressRole:
            return p.urlString.value_or(p.text.value_or(QString()));
        case hexColorRole:
            return hexColor(p).value_or(QStringLiteral("#000000"));
        case imageFilenameRole:
            return imageFilename(item);
        case deviceNameRole:
            return item.senderName;
        case deviceSymbolRole:
            return deviceSFSymbolName(item.senderName);
        case dateRole:
            return item.date;
        case isPinnedRole:
            return item.isPinned;
        case receiptsRole:
            return receiptRows(item);
        case notSentReasonRole:
            return item.notSentReason.value_or(QString());
        case isFormattedRole:
            return !p.formattedText.isEmpty();
        default:
            return {};
    }
}

QHash<int, QByteArray> ClipListModel::roleNames() const {
    return {{itemIDRole, "itemID"},
            {fingerprintRole, "fingerprint"},
            {cardKindRole, "cardKind"},
            {bodyTextRole, "bodyText"},
            {monospaceRole, "monospace"},
            {hostRole, "host"},
            {linkTitleRole, "linkTitle"},
            {addressRole, "address"},
            {hexColorRole, "hexColor"},
            {imageFilenameRole, "imageFilename"},
            {deviceNameRole, "deviceName"},
            {deviceSymbolRole, "deviceSymbol"},
            {dateRole, "date"},
            {isPinnedRole, "isPinned"},
            {receiptsRole, "receipts"},
            {notSentReasonRole, "notSentReason"},
            {isFormattedRole, "isFormatted"}};
}

}  // namespace pastiq
