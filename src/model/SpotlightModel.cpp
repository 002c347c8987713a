// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/SpotlightModel.h"

namespace pastiq {

// Keeps the search overlay's results, counts and selection in step with the query, the type filter
// and the history. setQuery, setTypeFilter and reset end in refresh, which asks the source for the
// history anew, syncs the search index and rebuilds results_ and counts_ in one pass. Key presses
// come in through handleKey, which moves the selection or runs one of actions_; these may be
// unset, so each is checked before its call.
SpotlightModel::SpotlightModel(HistorySource history, QObject* parent)
    : QObject(parent), history_(std::move(history)) {}

void SpotlightModel::setQuery(const QString& query) {
    if (query_ != query) {
        query_ = query;
        Q_EMIT queryChanged();
    }
    // Runs for an unchanged query too, so setting the same text again still picks up changes in
    // the history.
    refresh();
}

void SpotlightModel::setTypeFilter(ClipTypeFilter filter) {
    if (typeFilter_ != filter) {
        typeFilter_ = filter;
        Q_EMIT typeFilterChanged();
    }
    refresh();
}

void SpotlightModel::setSelectedIndex(int index) {
    if (selectedIndex_ != index) {
        selectedIndex_ = index;
        Q_EMIT selectedIndexChanged();
    }
}

void SpotlightModel::refresh() {
    const History source = history_ ? history_() : History{};
    const QList<ClipboardHistoryItem>* history = source.items;
    // Cleared before the null check, so that nothing stale remains once the owner is gone. The
    // selected index stays as it was, and selected() then answers none through its bounds check.
    results_.clear();
    counts_.clear();
    if (history == nullptr) {
        Q_EMIT resultsChanged();
        return;
    }
    const QString query = normalizedQuery(query_);
    counts_.insert(ClipTypeFilter::all, static_cast<int>(history->size()));
    // Must come before the loop, which reads the index entry at the same position as the item.
    index_.sync(*history, source.revision);
    for (qsizetype position = 0; position < history->size(); ++position) {
        const ClipboardHistoryItem& item = (*history)[position];
        const SearchIndex::Entry& entry = index_.at(position);
        // Counted before the filter and query are tested, so typing does not change the counts.
        ++counts_[filterFor(entry.cardKind)];
        if (filterMatches(typeFilter_, entry.cardKind) && matchesQuery(entry, query)) {
            results_.append(item);
        }
    }
    // When the results shrink, the selection moves to the last row: index 7 with 3 results becomes
    // 2.
    if (selectedIndex_ >= results_.size()) {
        setSelectedIndex(results_.isEmpty() ? 0 : static_cast<int>(results_.size()) - 1);
    }
    Q_EMIT resultsChanged();
}

// Sets the query and filter directly, since their setters would each refresh; this way the list is
// rebuilt once, with both already cleared.
void SpotlightModel::reset() {
    query_.clear();
    typeFilter_ = ClipTypeFilter::all;
    setSelectedIndex(0);
    Q_EMIT queryChanged();
    Q_EMIT typeFilterChanged();
    refresh();
}

void SpotlightModel::moveDown() {
    // With no results the inner max makes the upper bound 0 instead of -1.
    setSelectedIndex(std::min(selectedIndex_ + 1, std::max(static_cast<int>(results_.size()) - 1, 0)));
}

void SpotlightModel::moveUp() {
    setSelectedIndex(std::max(selectedIndex_ - 1, 0));
}

std::optional<ClipboardHistoryItem> SpotlightModel::selected() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= results_.size()) {
        return std::nullopt;
    }
    return results_[selectedIndex_];
}

void SpotlightModel::copySelected(bool paste) {
    const auto item = selected();
    if (!item) {
        return;
    }
    // Without a restoreAndPaste action, a request to paste becomes a plain copy.
    if (paste && actions_.restoreAndPaste) {
        // Closed first: the paste goes to the window that was in front, which gets the keyboard back.
        if (actions_.close) {
            actions_.close();
        }
        actions_.restoreAndPaste(item->id);
        return;
    }
    copy(*item);
}

void SpotlightModel::copy(const ClipboardHistoryItem& item) {
    if (actions_.restore) {
        actions_.restore(item.id);
    }
    if (actions_.close) {
        actions_.close();
    }
}

void SpotlightModel::quickCopy(int n) {
    const int index = n - 1;
    if (index < 0 || index >= results_.size()) {
        return;
    }
    copy(results_[index]);
}

void SpotlightModel::send(const ClipboardHistoryItem& item, const QString& deviceID) {
    if (actions_.send) {
        actions_.send(item.id, deviceID);
    }
}

bool SpotlightModel::handleKey(const KeyPress& press) {
    // Ctrl with anything but 1 to 9 goes on to the switch, so Ctrl+Return still copies the
    // selected clip.
    if (press.modifiers.testFlag(Qt::ControlModifier)) {
        bool isNumber = false;
        const int n = press.text.toInt(&isNumber);
        if (isNumber && n >= 1 && n <= 9) {
            quickCopy(n);
            return true;
        }
    }
    switch (press.key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            copySelected(press.modifiers.testFlag(Qt::ShiftModifier));
            return true;
        case Qt::Key_Escape:
            if (actions_.close) {
                actions_.close();
            }
            return true;
        case Qt::Key_Down:
            moveDown();
            return true;
        case Qt::Key_Up:
            moveUp();
            return true;
        default:
            return false;
    }
}

}  // namespace pastiq
