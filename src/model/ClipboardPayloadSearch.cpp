// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardPayloadSearch.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

#include "model/ClipboardPayloadDisplay.h"
#include "model/EnumNames.h"

namespace pastiq {
namespace {

// Names the type filters and sort orders, labels them for display, and finds clips by text.
// SearchIndex caches a lower-case haystack per item id, and matchesQuery looks for a normalised
// query in it. sync ties the entries to list positions for one revision; after that,
// rememberMatched stores the positions a query found and matchedBefore offers them as a smaller
// set to search for a longer query. Both need a sync that was given a revision. The raw names here
// are untranslated and thus the same in every language, unlike the labels.
constexpr EnumNames<ClipTypeFilter, 5> kFilterNames{{
    {ClipTypeFilter::all, "all"},
    {ClipTypeFilter::text, "text"},
    {ClipTypeFilter::image, "image"},
    {ClipTypeFilter::link, "link"},
    {ClipTypeFilter::color, "color"},
}};

constexpr EnumNames<ClipSort, 4> kSortNames{{
    {ClipSort::recent, "recent"},
    {ClipSort::oldest, "oldest"},
    {ClipSort::device, "device"},
    {ClipSort::type, "type"},
}};

// Covers the tab and Unicode space separators such as the no-break space. Line breaks are not
// included, so normalizedQuery leaves them in place.
bool isHorizontalSpace(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

}  // namespace

std::string_view rawValue(ClipTypeFilter filter) {
    return nameOf(kFilterNames, filter);
}
std::optional<ClipTypeFilter> clipTypeFilterFromRawValue(std::string_view raw) {
    return valueOf(kFilterNames, raw);
}

QString label(ClipTypeFilter filter) {
    switch (filter) {
        case ClipTypeFilter::all:
            return QCoreApplication::translate("ClipboardPayloadSearch", "All");
        case ClipTypeFilter::text:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Text");
        case ClipTypeFilter::image:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Images");
        case ClipTypeFilter::link:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Links");
        case ClipTypeFilter::color:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Colors");
    }
    return QString();
}

ClipTypeFilter filterFor(ClipCardKind kind) {
    switch (kind) {
        case ClipCardKind::image:
            return ClipTypeFilter::image;
        case ClipCardKind::link:
            return ClipTypeFilter::link;
        case ClipCardKind::color:
            return ClipTypeFilter::color;
        case ClipCardKind::text:
            break;
    }
    return ClipTypeFilter::text;
}

// Each card kind belongs to exactly one filter besides all: a color clip passes all and color, but
// not text.
bool filterMatches(ClipTypeFilter filter, ClipCardKind kind) {
    return filter == ClipTypeFilter::all || filter == filterFor(kind);
}

std::string_view rawValue(ClipSort sort) {
    return nameOf(kSortNames, sort);
}
std::optional<ClipSort> clipSortFromRawValue(std::string_view raw) {
    return valueOf(kSortNames, raw);
}

QString label(ClipSort sort) {
    switch (sort) {
        case ClipSort::recent:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Recent");
        case ClipSort::oldest:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Oldest");
        case ClipSort::device:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Device");
        case ClipSort::type:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Type");
    }
    return QString();
}

// These translated words become part of the searchable text, so a query can find clips by the name
// of their kind in the language in use when the text was built.
QString searchLabel(ClipboardPayloadKind kind) {
    switch (kind) {
        case ClipboardPayloadKind::text:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Text");
        case ClipboardPayloadKind::code:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Code");
        case ClipboardPayloadKind::link:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Link");
        case ClipboardPayloadKind::browserTab:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Browser Tab");
        case ClipboardPayloadKind::image:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Image");
        case ClipboardPayloadKind::file:
            return QCoreApplication::translate("ClipboardPayloadSearch", "File");
        case ClipboardPayloadKind::folder:
            return QCoreApplication::translate("ClipboardPayloadSearch", "Folder");
    }
    return QString();
}

QString searchableText(const ClipboardPayload& p) {
    QStringList names;
    for (const ClipboardAttachment& a : p.attachments) {
        names.append(a.name);
    }
    QStringList fields{searchLabel(p.kind), display::title(p), display::previewText(p),
                       display::detailText(p)};
    for (const auto* optional :
         {&p.text, &p.linkTitle, &p.urlString, &p.sourceAppName, &p.sourceAppBundleID}) {
        if (*optional) {
            fields.append(**optional);
        }
    }
    fields.append(names.join(QLatin1Char(' ')));
    // With a line break between fields, a query without one cannot match across two of them.
    // Attachment names are joined by spaces instead, so "a.txt b.txt" can match two neighbouring
    // names.
    return fields.join(QLatin1Char('\n')).toLower();
}

// Trims both ends and lowers the case to suit the lower-case haystacks: "  Foo Bar" followed by a
// tab becomes "foo bar". A query of spaces alone becomes empty, which matchesQuery takes as
// matching everything.
QString normalizedQuery(const QString& query) {
    qsizetype begin = 0;
    qsizetype end = query.size();
    while (begin < end && isHorizontalSpace(query[begin])) {
        ++begin;
    }
    // Stopping at begin keeps the length passed to mid at zero or more; mid reads a length of -1
    // as "to the end".
    while (end > begin && isHorizontalSpace(query[end - 1])) {
        --end;
    }
    return query.mid(begin, end - begin).toLower();
}

namespace {
// The cached copy usually shares its text with the item; then no characters need comparing.
bool sameText(const QString& a, const QString& b) {
    return a.constData() == b.constData() || a == b;
}
}  // namespace

// The image size and the sender's name are compared on their own because the payload's fingerprint
// does not cover them.
bool SearchIndex::isCurrent(const Entry& e, const ClipboardHistoryItem& item) const {
    return e.id == item.id && sameText(e.fingerprint, item.fingerprint) &&
           e.imageWidth == item.payload.imageWidth && e.imageHeight == item.payload.imageHeight &&
           sameText(e.senderName, item.senderName);
}

// Returns the cached entry, building it again only when it is missing or out of date. sync keeps
// pointers to these entries, so entries_ must be a container that does not move its elements as it
// grows.
const SearchIndex::Entry& SearchIndex::entry(const ClipboardHistoryItem& item) {
    auto it = entries_.find(item.id);
    if (it == entries_.end() || !isCurrent(it->second, item)) {
        const PayloadSummary& p = item.payload;
        Entry fresh{item.id,         item.fingerprint,
                    p.imageWidth,    p.imageHeight,
                    item.senderName, (searchableText(p) + QLatin1Char(' ') + item.senderName).toLower(),
                    cardKind(item)};
        it = entries_.insert_or_assign(item.id, std::move(fresh)).first;
    }
    return it->second;
}

// Brings byPosition_ in line with the history. Without a revision the whole list is walked on
// every call, and matchedBefore and rememberMatched then do nothing.
void SearchIndex::sync(const QList<ClipboardHistoryItem>& history, std::optional<quint64> revision) {
    const auto size = static_cast<std::size_t>(history.size());
    // The first test is needed because two empty optionals compare equal, which would wrongly pass
    // for an unchanged history.
    if (revision && revision == syncedRevision_ && byPosition_.size() == size) {
        return;
    }
    // Has to come before the loop: it may erase entries that byPosition_ points to, and it clears
    // those pointers when it does.
    prune(history);
    byPosition_.resize(size, nullptr);
    for (std::size_t position = 0; position < size; ++position) {
        const ClipboardHistoryItem& item = history[static_cast<qsizetype>(position)];
        const Entry* known = byPosition_[position];
        // The entry last seen at this position is tried first, which saves a map lookup when
        // nothing moved. If a new clip N is put before A and B, every position misses, but A and B
        // are still found by id and keep their haystacks.
        byPosition_[position] = known && isCurrent(*known, item) ? known : &entry(item);
    }
    syncedRevision_ = revision;
}

// A clip that contains the new query also contains every part of it, so the positions found for
// "rep" include all those for "report". With 40 positions kept for "rep" and 12 for "repo", the 12
// are returned. Null means the whole list must be searched. The pointer leads into matched_ and
// must not be used after rememberMatched.
const QList<qsizetype>* SearchIndex::matchedBefore(const QString& filters, const QString& query) const {
    if (!syncedRevision_ || matchedRevision_ != syncedRevision_ || matchedFilters_ != filters) {
        return nullptr;
    }
    const QList<qsizetype>* fewest = nullptr;
    for (const Matched& m : matched_) {
        if (query.contains(m.query) && (fewest == nullptr || m.positions.size() < fewest->size())) {
            fewest = &m.positions;
        }
    }
    return fewest;
}

void SearchIndex::rememberMatched(const QString& filters, const QString& query, QList<qsizetype> positions) {
    constexpr std::size_t kKept = 16;  // a word or two typed and erased
    if (!syncedRevision_) {
        return;
    }
    // Positions mean nothing for another revision or other filters, so the old results go before
    // the new one is added.
    if (matchedRevision_ != syncedRevision_ || matchedFilters_ != filters) {
        matched_.clear();
        matchedRevision_ = syncedRevision_;
        matchedFilters_ = filters;
    }
    // Removing an earlier result for the same query keeps each query once and moves it to the
    // back, so the front is the one stored longest ago. The seventeenth query pushes that one out.
    std::erase_if(matched_, [&query](const Matched& m) { return m.query == query; });
    matched_.push_back({query, std::move(positions)});
    if (matched_.size() > kKept) {
        matched_.erase(matched_.begin());
    }
}

void SearchIndex::prune(const QList<ClipboardHistoryItem>& history) {
    // Entries of removed clips may stay while the count does not exceed the history. When one of
    // three clips is replaced, sync ends with four entries, and the next full sync drops the extra
    // one.
    if (entries_.size() <= static_cast<std::size_t>(history.size())) {
        return;
    }
    QSet<QUuid> live;
    for (const ClipboardHistoryItem& item : history) {
        live.insert(item.id);
    }
    // The pointers go before the entries they lead to. Resetting the revision as well forces the
    // next sync to do its full work and makes matchedBefore return null until then.
    byPosition_.clear();
    syncedRevision_.reset();
    std::erase_if(entries_, [&live](const auto& pair) { return !live.contains(pair.first); });
}

// The comparison is case-sensitive against a lower-case haystack, so the query must have passed
// through normalizedQuery; "Report" as typed would find nothing.
bool matchesQuery(const SearchIndex::Entry& entry, const QString& normalized) {
    return normalized.isEmpty() || entry.haystack.contains(normalized);
}

bool matchesQuery(const ClipboardHistoryItem& item, const QString& normalized, SearchIndex& index) {
    // An empty query is answered first, so no entry is built or renewed for it.
    return normalized.isEmpty() || matchesQuery(index.entry(item), normalized);
}

}  // namespace pastiq
