#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

#include "model/ClipboardPayloadSearch.h"

namespace pastiq {

// The quick-search overlay's state: the query and type filter the user sets, and the results and
// per-filter counts they give. The history comes from a source that may be gone (it answers null),
// as the coordinator is only held weakly.
class SpotlightModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    struct History {
        const QList<ClipboardHistoryItem>* items = nullptr;  // null once the owner is gone
        std::optional<quint64> revision;                     // counts the owner's changes, when it does
    };
    using HistorySource = std::function<History()>;

    explicit SpotlightModel(HistorySource history, QObject* parent = nullptr);

    const QString& query() const { return query_; }
    void setQuery(const QString& query);  // refreshes
    ClipTypeFilter typeFilter() const { return typeFilter_; }
    void setTypeFilter(ClipTypeFilter filter);  // refreshes
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);  // does not refresh

    const QList<ClipboardHistoryItem>& results() const { return results_; }
    // Items per filter over the whole history; filters without items are missing.
    const QMap<ClipTypeFilter, int>& counts() const { return counts_; }

    void refresh();

Q_SIGNALS:
    void queryChanged();
    void typeFilterChanged();
    void selectedIndexChanged();
    void resultsChanged();

private:
    HistorySource history_;
    SearchIndex index_;
    QString query_;
    ClipTypeFilter typeFilter_ = ClipTypeFilter::all;
    int selectedIndex_ = 0;
    QList<ClipboardHistoryItem> results_;
    QMap<ClipTypeFilter, int> counts_;
};

}  // namespace pastiq
