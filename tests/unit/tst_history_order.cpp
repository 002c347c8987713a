/*
 * Checks the in-place sort and cut of ClipboardHistoryStore::sortAndTrim: pinned items first, then
 * favourites, then newer before older, with the limit applied last. Each test builds its own list
 * with item(), whose name becomes the fingerprint, and reads the order back through names().
 */
#include <QtTest>

#include "model/ClipboardHistoryStore.h"

using namespace pastiq;

namespace {
ClipboardHistoryItem item(const char* name, Timestamp date, bool pinned = false, bool favorite = false) {
    ClipboardHistoryItem i;
    i.id = QUuid::createUuid();
    i.fingerprint = QString::fromLatin1(name);
    i.date = date;
    i.isPinned = pinned;
    i.isFavorite = favorite;
    return i;
}

QStringList names(const QList<ClipboardHistoryItem>& items) {
    QStringList out;
    for (const auto& i : items) {
        out.append(i.fingerprint);
    }
    return out;
}
}  // namespace

class TestHistoryOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pinnedThenFavouritesThenNewest() {
        // By date alone now would come first and pinnedFavourite last; the flags turn both ends
        // around.
        QList<ClipboardHistoryItem> items{item("now", 1000), item("pinnedLastYear", 10, true),
                                          item("favouriteYesterday", 900, false, true),
                                          item("pinnedFavourite", 5, true, true)};
        ClipboardHistoryStore::sortAndTrim(items, 50);
        QCOMPARE(names(items), QStringList({"pinnedFavourite", "pinnedLastYear", "favouriteYesterday", "now"}));
    }

    // Only a stable sort passes: a, b and c have the same date and flags.
    void equalKeysKeepTheirOrder() {
        QList<ClipboardHistoryItem> items{item("a", 5), item("b", 5), item("c", 5), item("d", 6)};
        ClipboardHistoryStore::sortAndTrim(items, 50);
        QCOMPARE(names(items), QStringList({"d", "a", "b", "c"}));
    }

    void trimsAfterSortingAndReportsWhatStays() {
        QList<ClipboardHistoryItem> items{item("e", 1), item("d", 2), item("c", 3), item("b", 4), item("a", 5)};
        items.append(item("a", 0));  // two items may share a fingerprint
        // Sorting has to come before the cut: cutting the list as given would leave e, d and c.
        QCOMPARE(ClipboardHistoryStore::sortAndTrim(items, 3), QSet<QString>({"a", "b", "c"}));
        QCOMPARE(names(items), QStringList({"a", "b", "c"}));

        QList<ClipboardHistoryItem> pinned{item("p1", 1, true), item("p2", 2, true), item("p3", 3, true),
                                           item("p4", 4, true)};
        // The limit counts pinned items like others, so the older p1 and p2 go.
        ClipboardHistoryStore::sortAndTrim(pinned, 2);
        QCOMPARE(names(pinned), QStringList({"p4", "p3"}));

        ClipboardHistoryStore::sortAndTrim(pinned, 0);
        QVERIFY(pinned.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestHistoryOrder)
#include "tst_history_order.moc"
