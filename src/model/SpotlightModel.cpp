#include "model/SpotlightModel.h"

namespace pastiq {

SpotlightModel::SpotlightModel(HistorySource history, QObject* parent)
    : QObject(parent), history_(std::move(history)) {}

void SpotlightModel::setQuery(const QString& query) {
    if (query_ != query) {
        query_ = query;
        Q_EMIT queryChanged();
    }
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
    const QList<ClipboardHistoryItem>* history = history_ ? history_() : nullptr;
    results_.clear();
    counts_.clear();
    if (history == nullptr) {
        Q_EMIT resultsChanged();
        return;
    }
    const QString query = normalizedQuery(query_);
    counts_.insert(ClipTypeFilter::all, static_cast<int>(history->size()));
    for (const ClipboardHistoryItem& item : *history) {
        const ClipCardKind kind = index_.entry(item).cardKind;
        ++counts_[filterFor(kind)];
        if (filterMatches(typeFilter_, kind) && matchesQuery(item, query, index_)) {
            results_.append(item);
        }
    }
    index_.prune(*history);
    if (selectedIndex_ >= results_.size()) {
        setSelectedIndex(results_.isEmpty() ? 0 : static_cast<int>(results_.size()) - 1);
    }
    Q_EMIT resultsChanged();
}

}  // namespace pastiq
