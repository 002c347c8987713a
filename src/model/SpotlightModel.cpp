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
    const History source = history_ ? history_() : History{};
    const QList<ClipboardHistoryItem>* history = source.items;
    results_.clear();
    counts_.clear();
    if (history == nullptr) {
        Q_EMIT resultsChanged();
        return;
    }
    const QString query = normalizedQuery(query_);
    counts_.insert(ClipTypeFilter::all, static_cast<int>(history->size()));
    index_.sync(*history, source.revision);
    for (qsizetype position = 0; position < history->size(); ++position) {
        const ClipboardHistoryItem& item = (*history)[position];
        const SearchIndex::Entry& entry = index_.at(position);
        ++counts_[filterFor(entry.cardKind)];
        if (filterMatches(typeFilter_, entry.cardKind) && matchesQuery(entry, query)) {
            results_.append(item);
        }
    }
    if (selectedIndex_ >= results_.size()) {
        setSelectedIndex(results_.isEmpty() ? 0 : static_cast<int>(results_.size()) - 1);
    }
    Q_EMIT resultsChanged();
}

}  // namespace pastiq
