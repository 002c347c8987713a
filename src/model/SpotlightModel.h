// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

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

    // What the overlay's actions do outside it; each may be missing (the owner is gone).
    struct Actions {
        std::function<void(const QUuid&)> restore;               // puts the clip on the clipboard
        std::function<void(const QUuid&)> restoreAndPaste;       // and pastes it where the user was
        std::function<void(const QUuid&, const QString&)> send;  // to one computer, past the guard
        std::function<void()> close;
    };

    // A key press as the panel sees it, before its search field does.
    struct KeyPress {
        int key = 0;  // Qt::Key
        Qt::KeyboardModifiers modifiers;
        QString text;  // what the key types without modifiers ("5" for Ctrl+5)
    };

    explicit SpotlightModel(HistorySource history, QObject* parent = nullptr);
    void setActions(Actions actions) { actions_ = std::move(actions); }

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

    // Every show starts anew: no query, every type, the first row.
    void reset();
    void moveDown();
    void moveUp();
    std::optional<ClipboardHistoryItem> selected() const;
    // With nothing selected nothing happens and the overlay stays open.
    void copySelected(bool paste = false);
    void copy(const ClipboardHistoryItem& item);
    // n counts from 1; outside the results nothing happens and the overlay stays open.
    void quickCopy(int n);
    void send(const ClipboardHistoryItem& item, const QString& deviceID);
    // The key table (Ctrl plays the part of the Command key): true when the key was used.
    bool handleKey(const KeyPress& press);

Q_SIGNALS:
    void queryChanged();
    void typeFilterChanged();
    void selectedIndexChanged();
    void resultsChanged();

private:
    HistorySource history_;
    Actions actions_;
    SearchIndex index_;
    QString query_;
    ClipTypeFilter typeFilter_ = ClipTypeFilter::all;
    int selectedIndex_ = 0;
    QList<ClipboardHistoryItem> results_;
    QMap<ClipTypeFilter, int> counts_;
};

}  // namespace pastiq
