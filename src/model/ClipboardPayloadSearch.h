// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ClipPresentation.h"
#include "model/ClipboardHistoryModels.h"

template <>
struct std::hash<QUuid> {
    std::size_t operator()(const QUuid& id) const noexcept { return qHash(id); }
};

namespace pastiq {

// The type filter chips, in their order.
enum class ClipTypeFilter { all, text, image, link, color };
inline constexpr ClipTypeFilter kClipTypeFilters[] = {ClipTypeFilter::all, ClipTypeFilter::text,
                                                      ClipTypeFilter::image, ClipTypeFilter::link,
                                                      ClipTypeFilter::color};
std::string_view rawValue(ClipTypeFilter filter);
std::optional<ClipTypeFilter> clipTypeFilterFromRawValue(std::string_view raw);
QString label(ClipTypeFilter filter);
bool filterMatches(ClipTypeFilter filter, ClipCardKind kind);
// The filter a card kind is counted under.
ClipTypeFilter filterFor(ClipCardKind kind);

enum class ClipSort { recent, oldest, device, type };
inline constexpr ClipSort kClipSorts[] = {ClipSort::recent, ClipSort::oldest, ClipSort::device,
                                          ClipSort::type};
std::string_view rawValue(ClipSort sort);
std::optional<ClipSort> clipSortFromRawValue(std::string_view raw);
QString label(ClipSort sort);

// "Text", "Code", "Link", "Browser Tab", "Image", "File", "Folder".
QString searchLabel(ClipboardPayloadKind kind);
// Everything a clip is found by, lower case, one field per line.
QString searchableText(const ClipboardPayload& payload);
QString searchableText(const PayloadSummary& payload);
// Trims spaces and tabs (not line breaks) and lower-cases.
QString normalizedQuery(const QString& query);

// The search text and card kind of each item, made once per content. An entry stays valid while the
// item keeps its content (fingerprint and image size) and sender; any other change makes it anew.
class SearchIndex {
public:
    struct Entry {
        QUuid id;
        QString fingerprint;
        std::optional<qint64> imageWidth;
        std::optional<qint64> imageHeight;
        QString senderName;
        QString haystack;  // searchable text, a space, the sender name; lower case
        ClipCardKind cardKind = ClipCardKind::text;
    };
    const Entry& entry(const ClipboardHistoryItem& item);
    // Brings the entries of a whole history up to date, after which at(position) answers without any
    // check. A history that reports the same revision as last time is taken as unchanged; without a
    // revision every item is checked.
    void sync(const QList<ClipboardHistoryItem>& history, std::optional<quint64> revision);
    const Entry& at(qsizetype position) const { return *byPosition_[static_cast<std::size_t>(position)]; }
    // Forgets items no longer in the history.
    void prune(const QList<ClipboardHistoryItem>& history);
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }

    // The positions (in history order) that recent queries matched, for the revision synced last
    // and one set of filters (filters: any key that names them). A query that contains an earlier
    // one matches only items that one matched, so typing a search looks at fewer items with each
    // letter, and erasing one finds the shorter query's answer kept. Nothing without a revision.
    const QList<qsizetype>* matchedBefore(const QString& filters, const QString& query) const;
    void rememberMatched(const QString& filters, const QString& query, QList<qsizetype> positions);

private:
    bool isCurrent(const Entry& entry, const ClipboardHistoryItem& item) const;

    std::unordered_map<QUuid, Entry> entries_;  // nodes stay put, so byPosition_ may point at them
    std::vector<const Entry*> byPosition_;
    std::optional<quint64> syncedRevision_;
    struct Matched {
        QString query;
        QList<qsizetype> positions;
    };
    std::optional<quint64> matchedRevision_;
    QString matchedFilters_;
    std::vector<Matched> matched_;  // newest last
};

// Whether an item matches a normalised query (empty matches everything).
bool matchesQuery(const ClipboardHistoryItem& item, const QString& normalizedQuery, SearchIndex& index);
bool matchesQuery(const SearchIndex::Entry& entry, const QString& normalizedQuery);

}  // namespace pastiq
