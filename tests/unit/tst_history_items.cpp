// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "model/ClipboardHistoryJson.h"
#include "model/ClipboardHistoryStore.h"

using namespace pastiq;

namespace {
// Checks the order and trimming of history items and their JSON form. Items are built with a
// readable name as their fingerprint, so a list can be compared as a list of names. The ordering
// cases fix the rules of sortAndTrim, then use it as the yardstick for insertOrdered. The JSON
// cases encode records, compare them after decoding, and edit the encoded text one key at a time
// to see which changes the decoder accepts.
ClipboardHistoryItem item(const char* name, Timestamp date, bool pinned = false, bool favorite = false) {
    ClipboardHistoryItem i;
    i.id = QUuid::createUuid();
    i.fingerprint = QString::fromLatin1(name);
    i.date = date;
    i.isPinned = pinned;
    i.isFavorite = favorite;
    return i;
}

ClipboardHistoryRecord record(const ClipboardHistoryItem& item) {
    return item.withPayload(ClipboardPayload());
}

// The top-level member key removed from a compact JSON object (which must not be its only member).
QByteArray withoutKey(QByteArray json, const QByteArray& key) {
    // The search takes the first match at whatever depth, so the key must not occur earlier inside
    // a nested value.
    const QByteArray quoted = "\"" + key + "\":";
    qsizetype at = json.indexOf(quoted);
    // An absent key leaves the text unchanged. The "unknown key" row relies on this, as it only
    // adds a member.
    if (at < 0) {
        return json;
    }
    qsizetype end = at + quoted.size();
    // Counts the brackets opened inside the value, so that only a comma at depth 0 ends it.
    // Removing a from {"a":[1,2],"b":3} passes the comma after 1 at depth 1 and stops at the one
    // after the bracket, leaving {"b":3}.
    int depth = 0;
    bool inString = false;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, or an escaped quote would be taken for the end
                // of the string.
                ++end;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth-- == 0) {
            break;  // the end of the enclosing object: the member was the last one
        } else if (c == ',' && depth == 0) {
            ++end;
            break;
        }
    }
    // Removing b from {"a":1,"b":2} stops at the closing brace, and without this step would leave
    // {"a":1,} with a stray comma. After a removal further forward, end is already past the comma
    // and no brace follows.
    if (end < json.size() && json[end] == '}' && json[at - 1] == ',') {
        --at;  // the last member: take the comma before it instead
    }
    json.remove(at, end - at);
    return json;
}

QStringList names(const QList<ClipboardHistoryItem>& items) {
    QStringList out;
    for (const auto& i : items) {
        out.append(i.fingerprint);
    }
    return out;
}
}  // namespace

Q_DECLARE_METATYPE(pastiq::ClipboardHistoryItem)

class TestHistoryItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pinnedThenFavouritesThenNewest() {
        // The flags outrank the date: pinnedLastYear at 10 stands above now at 1000. Among the
        // pinned, the favourite leads although its date of 5 is the older one.
        QList<ClipboardHistoryItem> items{item("now", 1000), item("pinnedLastYear", 10, true),
                                          item("favouriteYesterday", 900, false, true),
                                          item("pinnedFavourite", 5, true, true)};
        ClipboardHistoryStore::sortAndTrim(items, 50);
        QCOMPARE(names(items),
                 QStringList({"pinnedFavourite", "pinnedLastYear", "favouriteYesterday", "now"}));
    }

    void equalKeysKeepTheirOrder() {
        // The sort has to be stable: d moves up as the newest, while a, b and c share a date and
        // stay as given.
        QList<ClipboardHistoryItem> items{item("a", 5), item("b", 5), item("c", 5), item("d", 6)};
        ClipboardHistoryStore::sortAndTrim(items, 50);
        QCOMPARE(names(items), QStringList({"d", "a", "b", "c"}));
    }

    void trimsAfterSortingAndReportsWhatStays() {
        QList<ClipboardHistoryItem> items{item("e", 1), item("d", 2), item("c", 3), item("b", 4),
                                          item("a", 5)};
        items.append(item("a", 0));  // two items may share a fingerprint
        // The result names the fingerprints still in the list, not those dropped. The older a is
        // cut here, yet a must be reported as staying because the newer one still uses it.
        QCOMPARE(ClipboardHistoryStore::sortAndTrim(items, 3), QSet<QString>({"a", "b", "c"}));
        QCOMPARE(names(items), QStringList({"a", "b", "c"}));

        // Pins are not exempt from the limit: with four pinned and room for two, the two oldest
        // go.
        QList<ClipboardHistoryItem> pinned{item("p1", 1, true), item("p2", 2, true), item("p3", 3, true),
                                           item("p4", 4, true)};
        ClipboardHistoryStore::sortAndTrim(pinned, 2);
        QCOMPARE(names(pinned), QStringList({"p4", "p3"}));

        ClipboardHistoryStore::sortAndTrim(pinned, 0);
        QVERIFY(pinned.isEmpty());
    }

    // One clip put in place lands where appending it and sorting would, and the trim takes the same.
    void insertedWhereSortingPutsIt_data() {
        QTest::addColumn<QList<ClipboardHistoryItem>>("present");
        QTest::addColumn<ClipboardHistoryItem>("arriving");
        QTest::addColumn<int>("limit");
        // Listed in sorted order already: the pin, the favourite, then the rest from newest to
        // oldest.
        const QList<ClipboardHistoryItem> mixed{item("p", 3, true), item("f", 8, false, true), item("n", 9),
                                                item("m", 7), item("o", 2)};
        QTest::newRow("newest") << mixed << item("x", 10) << 50;
        // Lands between n at 9 and m at 7. The favourite f also has date 8, but belongs to the
        // group above.
        QTest::newRow("between two") << mixed << item("x", 8) << 50;
        // Goes behind m, which has the same date, because an appended item comes last among its
        // equals in a stable sort.
        QTest::newRow("after its equals") << mixed << item("x", 7) << 50;
        QTest::newRow("oldest") << mixed << item("x", 1) << 50;
        QTest::newRow("pinned goes first") << mixed << item("x", 1, true) << 50;
        QTest::newRow("a favourite after the pins") << mixed << item("x", 1, false, true) << 50;
        // Five are present and five allowed, so the arriving clip sorts last and is itself the one
        // trimmed.
        QTest::newRow("trimmed at once") << mixed << item("x", 1) << 5;
        QTest::newRow("pushes the oldest out") << mixed << item("x", 10) << 5;
        // Near the front: the way a new copy goes in (the list grows at its front).
        const QList<ClipboardHistoryItem> longer{item("p", 3, true), item("a", 9), item("b", 8), item("c", 7),
                                                 item("d", 6),       item("e", 5), item("g", 4)};
        QTest::newRow("newest behind a pin") << longer << item("x", 10) << 50;
        QTest::newRow("second newest behind a pin") << longer << item("x", 8) << 50;
        // The list of seven is over its limit of six before the insertion, so two items, e and g,
        // must come back as trimmed.
        QTest::newRow("newest behind a pin, trimmed") << longer << item("x", 10) << 6;
        QTest::newRow("into nothing") << QList<ClipboardHistoryItem>{} << item("x", 1) << 50;
        // With no room the list ends empty, and all six items, the new one among them, are
        // returned as trimmed.
        QTest::newRow("no room at all") << mixed << item("x", 10) << 0;
    }
    void insertedWhereSortingPutsIt() {
        QFETCH(QList<ClipboardHistoryItem>, present);
        QFETCH(ClipboardHistoryItem, arriving);
        QFETCH(int, limit);
        QList<ClipboardHistoryItem> expected = present;
        expected.append(arriving);
        ClipboardHistoryStore::sortAndTrim(expected, limit);
        QList<ClipboardHistoryItem> all = present;
        all.append(arriving);
        // Sorted with its own size as the limit, so nothing is cut; the part beyond
        // expected.size() is then exactly what the insertion should have trimmed, in order.
        ClipboardHistoryStore::sortAndTrim(all, all.size());

        QList<ClipboardHistoryItem> items = present;
        // insertOrdered is handed a sorted list, so the starting list is put in order first, again
        // without cutting anything.
        ClipboardHistoryStore::sortAndTrim(items, items.size());
        const QList<ClipboardHistoryItem> trimmed =
            ClipboardHistoryStore::insertOrdered(items, arriving, limit);
        QCOMPARE(names(items), names(expected));
        QCOMPARE(names(trimmed), names(all.mid(expected.size())));
    }

    void itemsRoundTripThroughTheHistoryFile() {
        // The halves and quarters in these dates are exact in binary, so a difference after
        // decoding means digits lost in the text and not rounding.
        ClipboardHistoryRecord sent = record(item("sent", 786000000.5, true, true));
        sent.payload.kind = ClipboardPayloadKind::link;
        sent.payload.urlString = QStringLiteral("https://example.com/a");
        sent.payload.text = sent.payload.urlString;
        sent.source = QStringLiteral("Copied on this computer");
        sent.senderName = QStringLiteral("Studio");
        sent.deviceReceipts = {{QStringLiteral("dev-1"), QStringLiteral("dev-1"), QStringLiteral("Laptop"),
                                DeliveryState::clipboardUpdated, 786000001},
                               {QStringLiteral("dev-2"), QStringLiteral("dev-2"), QStringLiteral("Tower"),
                                DeliveryState::failed, 786000002}};
        sent.lastSyncAt = 786000001.25;
        ClipboardHistoryRecord local = record(item("local", 5));
        local.payload.text = QStringLiteral("plain");
        local.notSentReason = QStringLiteral("Not sent: sync is paused");

        const QByteArray file = encodeHistoryFile({sent, local});
        QVERIFY(file.startsWith("[{") && file.endsWith("}]"));
        // Unset optional values are left out, not written as null. The check searches the whole
        // text, so no string in the two records may contain that word.
        QVERIFY(!file.contains("null"));
        const auto back = decodeHistoryFile(file);
        QVERIFY(back.has_value());
        QCOMPARE(back->size(), 2);
        QCOMPARE(back->at(0), sent);
        QCOMPARE(back->at(1), local);
        QVERIFY(!back->at(1).lastSyncAt);
        QVERIFY(!encodeHistoryItem(local).contains("lastSyncAt"));
        QVERIFY(!encodeHistoryItem(sent).contains("notSentReason"));
        // An empty receipt list is still written, because the decoder rejects an item without the
        // key, as the "no deviceReceipts" row shows.
        QVERIFY(encodeHistoryItem(local).contains("\"deviceReceipts\":[]"));
        QCOMPARE(*decodeHistoryFile("[]"), QList<ClipboardHistoryRecord>());
    }

    void strictItemDecoding_data() {
        QTest::addColumn<QByteArray>("change");  // "key=json" replaces one key's value; "-key" removes it
        QTest::addColumn<bool>("decodes");
        QTest::newRow("as written") << QByteArray() << true;
        // lastSyncAt may be missing or null; the flags, the fingerprint and the receipts may not
        // be left out.
        QTest::newRow("no lastSyncAt") << QByteArray("-lastSyncAt") << true;
        QTest::newRow("null lastSyncAt") << QByteArray("lastSyncAt=null") << true;
        QTest::newRow("unknown key") << QByteArray("extra=[1,{}]") << true;
        QTest::newRow("no deviceReceipts") << QByteArray("-deviceReceipts") << false;
        QTest::newRow("no isFavorite") << QByteArray("-isFavorite") << false;
        QTest::newRow("no wasDeliveredRemotely") << QByteArray("-wasDeliveredRemotely") << false;
        QTest::newRow("no fingerprint") << QByteArray("-fingerprint") << false;
        QTest::newRow("pinned as number") << QByteArray("isPinned=1") << false;
        QTest::newRow("id not a uuid") << QByteArray("id=\"abc\"") << false;
        QTest::newRow("bad payload") << QByteArray("payload={\"kind\":\"text\"}") << false;
        QTest::newRow("unknown receipt state") << QByteArray(
                                                      "deviceReceipts=[{\"id\":\"a\",\"deviceID\":\"a\","
                                                      "\"deviceName\":\"A\",\"state\":\"lost\",\"date\":1}]")
                                               << false;
        QTest::newRow("receipt without date") << QByteArray(
                                                     "deviceReceipts=[{\"id\":\"a\",\"deviceID\":\"a\","
                                                     "\"deviceName\":\"A\",\"state\":\"pending\"}]")
                                              << false;
        // Complete receipts with known states pass, so the two rows above fail only for the state
        // and the missing date.
        QTest::newRow("receipt with every state")
            << QByteArray(
                   "deviceReceipts=[{\"id\":\"a\",\"deviceID\":\"a\",\"deviceName\":\"A\",\"state\":"
                   "\"skipped\",\"date\":1},"
                   "{\"id\":\"b\",\"deviceID\":\"b\",\"deviceName\":\"B\",\"state\":\"delivered\",\"date\":2}"
                   "]")
            << true;
    }
    void strictItemDecoding() {
        QFETCH(QByteArray, change);
        QFETCH(bool, decodes);
        ClipboardHistoryRecord base = record(item("f", 10));
        // Set so that the encoded item has the key; otherwise the row that removes it would change
        // nothing.
        base.lastSyncAt = 11;
        base.payload.text = QStringLiteral("t");
        QByteArray json = encodeHistoryItem(base);
        if (change.startsWith('-')) {
            json = withoutKey(json, change.mid(1));
        } else if (!change.isEmpty()) {
            // Splits at the first equals sign, so any later one stays part of the JSON value.
            const qsizetype eq = change.indexOf('=');
            // The old member goes first so that the key does not appear twice. The closing brace
            // is then chopped off and the new member added at the end: isPinned=1 gives
            // {...,"isPinned":1}.
            json = withoutKey(json, change.left(eq));
            json.chop(1);
            json += ",\"" + change.left(eq) + "\":" + change.mid(eq + 1) + "}";
        }
        QCOMPARE(decodeHistoryItem(json).has_value(), decodes);
        // One bad item rejects the whole file.
        QCOMPARE(decodeHistoryFile("[" + encodeHistoryItem(base) + "," + json + "]").has_value(), decodes);
    }
};

QTEST_APPLESS_MAIN(TestHistoryItems)
#include "tst_history_items.moc"
