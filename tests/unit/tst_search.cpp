// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <QtTest>

#include "model/ClipListQueries.h"
#include "model/HistoryQuery.h"
#include "model/SpotlightModel.h"

using namespace pastiq;

// Lets HistoryQuery be a column of test data, since addColumn and QFETCH handle cells by their
// meta type. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(pastiq::HistoryQuery)

namespace {

// The fingerprint is the tag followed by the number of the kind, and the expected lists are
// written in that form: "hello world" as text (0) is "hello world0", and "const x = 1" as code (1)
// is "const x = 11". Changing the numeric values of ClipboardPayloadKind therefore changes what
// the tests must expect. The id is random, so two items with the same tag are still different
// items.
ClipboardHistoryItem make(const QString& tag, ClipboardPayloadKind kind, Timestamp date,
                          const QString& sender = QStringLiteral("Studio")) {
    ClipboardHistoryItem item;
    item.id = QUuid::createUuid();
    item.payload.kind = kind;
    item.payload.text = tag;
    item.fingerprint = tag + QString::number(int(kind));
    item.senderName = sender;
    item.date = date;
    return item;
}

// The fingerprint is built from the URL before the text is replaced. A browser tab is thus listed
// by its URL and the digit 3, although its text is the page title.
ClipboardHistoryItem linkItem(const QString& url, Timestamp date,
                              ClipboardPayloadKind kind = ClipboardPayloadKind::link) {
    ClipboardHistoryItem item = make(url, kind, date);
    item.payload.urlString = url;
    if (kind == ClipboardPayloadKind::browserTab) {
        item.payload.linkTitle = QStringLiteral("Some Page");
        item.payload.text = item.payload.linkTitle;
    }
    return item;
}

ClipboardHistoryItem fileItem(const QStringList& names, Timestamp date) {
    ClipboardHistoryItem item = make(names.join(QLatin1Char(',')), ClipboardPayloadKind::file, date);
    // The text is removed after make() has used the joined names for the fingerprint, so a search
    // can find the names only through the attachments.
    item.payload.text.reset();
    for (const QString& name : names) {
        AttachmentSummary a;
        a.id = QUuid::createUuid();
        a.name = name;
        a.originalPath = QStringLiteral("/x/") + name;
        item.payload.attachments.append(a);
    }
    return item;
}

// An item without text and without width or height. It is listed as "img4", and
// indexFollowsChangedItems adds the size later.
ClipboardHistoryItem imageItem(Timestamp date) {
    ClipboardHistoryItem item = make(QStringLiteral("img"), ClipboardPayloadKind::image, date);
    item.payload.text.reset();
    item.payload.imageByteCount = 3;
    return item;
}

// Fingerprints stand for the items in comparisons because they are readable and fixed, unlike the
// random ids. The order is kept, so a comparison checks the sorting as well.
QStringList tags(const QList<ClipboardHistoryItem>& items) {
    QStringList out;
    for (const auto& item : items) {
        out.append(item.fingerprint);
    }
    return out;
}

// The callback that tells the list queries which device an item belongs to. Here that is simply
// the sender's name, so the device filter and the device sort work on "Laptop" and "Studio".
QString senderKey(const ClipboardHistoryItem& item) {
    return item.senderName;
}

}  // namespace

// The tests go from the inside out: the text an item is searched by, the index that caches it, the
// lists filtered, sorted and paged with it, and the model that shows them with counts and a
// selection. There is no shared state; each test builds its own history and, where it needs one,
// its own index.
class TestSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchableTextHasOneFieldPerLine() {
        ClipboardHistoryItem tab =
            linkItem(QStringLiteral("https://Example.com/Docs"), 1, ClipboardPayloadKind::browserTab);
        tab.payload.sourceAppName = QStringLiteral("Firefox");
        tab.payload.sourceAppBundleID = QStringLiteral("org.mozilla.firefox");
        // The comparison is exact, so it fixes the order of the fields, the lower case and the
        // line break between them. The title appears several times because more than one field
        // holds it. The string ends in a line break because the last field, the attachment names,
        // is empty here but keeps its place.
        QCOMPARE(searchableText(tab.payload),
                 QStringLiteral("browser tab\nsome page\nexample.com/docs\nsome page \u2022 "
                                "example.com\nsome page\nsome page\n"
                                "https://example.com/docs\nfirefox\norg.mozilla.firefox\n"));
        // The attachment names are the last field, joined by a space on one line, and nothing
        // follows them.
        QVERIFY(searchableText(fileItem({QStringLiteral("A.pdf"), QStringLiteral("b.pdf")}, 1).payload)
                    .endsWith(QStringLiteral("\na.pdf b.pdf")));
    }

    void queries_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Newest first, with the kind number at the end of each: 0 for text, 2 for the link, 1 for
        // code and 3 for the browser tab.
        const QStringList everything{"hello world0", "https://example.com/docs/intro2", "const x = 11",
                                     "https://news.example.org3"};
        QTest::newRow("empty") << QString() << everything;
        QTest::newRow("spaces only") << QStringLiteral("   ") << everything;
        QTest::newRow("leading tab is trimmed") << QStringLiteral("\thello") << QStringList{"hello world0"};
        // Trimming takes spaces and tabs from the query but not line breaks. "hello" alone would
        // find "hello world", whereas "hello" followed by a line break finds nothing, since a
        // space comes after the word there.
        QTest::newRow("line break is kept") << QStringLiteral("hello\n") << QStringList{};
        QTest::newRow("case folded") << QStringLiteral("HELLO") << QStringList{"hello world0"};
        QTest::newRow("through the url path")
            << QStringLiteral("docs") << QStringList{"https://example.com/docs/intro2"};
        QTest::newRow("per-kind label") << QStringLiteral("code") << QStringList{"const x = 11"};
        QTest::newRow("browser tab label")
            << QStringLiteral("browser tab") << QStringList{"https://news.example.org3"};
        QTest::newRow("sender name") << QStringLiteral("laptop") << QStringList{"https://news.example.org3"};
        // Both words occur in the first item, "world" in its text and "text" as the label of its
        // kind. They are on separate lines, so a query with a space between them does not match.
        QTest::newRow("two fields do not join") << QStringLiteral("world text") << QStringList{};
    }
    void queries() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        ClipboardHistoryItem tab =
            linkItem(QStringLiteral("https://news.example.org"), 1, ClipboardPayloadKind::browserTab);
        // The one item from another sender, which the "laptop" row depends on. The query is in
        // lower case and the name is not, so that row also shows that sender names are compared
        // without regard to case.
        tab.senderName = QStringLiteral("Laptop");
        const QList<ClipboardHistoryItem> history{
            make(QStringLiteral("hello world"), ClipboardPayloadKind::text, 4),
            linkItem(QStringLiteral("https://example.com/docs/intro"), 3),
            make(QStringLiteral("const x = 1"), ClipboardPayloadKind::code, 2), tab};
        SearchIndex index;
        ClipListViewState state;
        state.query = query;
        QCOMPARE(tags(filteredItems(history, state, &senderKey, index)), expected);
    }

    // A script's page of the history: search and kind as the window finds them, then offset and limit
    // counted among the matches.
    void historyPages_data() {
        QTest::addColumn<HistoryQuery>("query");
        QTest::addColumn<QStringList>("expected");
        // A default query has no limit, no offset, no search and no filter, so it returns the
        // whole history in order.
        QTest::newRow("everything") << HistoryQuery{}
                                    << QStringList{"alpha one", "#3B82F6", "https://a.example", "alpha two",
                                                   "beta"};
        QTest::newRow("the first two")
            << HistoryQuery{2, 0, {}, ClipTypeFilter::all} << QStringList{"alpha one", "#3B82F6"};
        // An offset beyond the five items gives an empty page, not an error.
        QTest::newRow("past the end") << HistoryQuery{2, 9, {}, ClipTypeFilter::all} << QStringList{};
        // The values are limit, offset, search and kind. "ALPHA" matches "alpha one" and "alpha
        // two"; the offset skips the first and the limit of 1 takes the second.
        QTest::newRow("offset among matches")
            << HistoryQuery{1, 1, QStringLiteral("ALPHA"), ClipTypeFilter::all} << QStringList{"alpha two"};
        // A limit of 0 means no limit, not an empty page: this row returns its one match and the
        // next one returns three.
        QTest::newRow("a colour is a colour, not a text")
            << HistoryQuery{0, 0, {}, ClipTypeFilter::color} << QStringList{"#3B82F6"};
        QTest::newRow("texts leave out the colour and the link")
            << HistoryQuery{0, 0, {}, ClipTypeFilter::text} << QStringList{"alpha one", "alpha two", "beta"};
        // Both conditions must hold. Only the link contains "example", and the text filter leaves
        // it out, so nothing remains.
        QTest::newRow("search and kind together")
            << HistoryQuery{0, 0, QStringLiteral("example"), ClipTypeFilter::text} << QStringList{};
        QTest::newRow("by the sender's name")
            << HistoryQuery{0, 0, QStringLiteral("laptop"), ClipTypeFilter::all} << QStringList{"beta"};
    }
    void historyPages() {
        QFETCH(HistoryQuery, query);
        QFETCH(QStringList, expected);
        const QList<ClipboardHistoryItem> history{
            make(QStringLiteral("alpha one"), ClipboardPayloadKind::text, 5),
            make(QStringLiteral("#3B82F6"), ClipboardPayloadKind::text, 4),
            linkItem(QStringLiteral("https://a.example"), 3),
            make(QStringLiteral("alpha two"), ClipboardPayloadKind::text, 2),
            make(QStringLiteral("beta"), ClipboardPayloadKind::text, 1, QStringLiteral("Laptop"))};
        QStringList texts;
        for (const ClipboardHistoryItem& item : queryHistory(history, query)) {
            // Pages are compared by their texts. An item without text would appear as an empty
            // string and still count in the comparison, rather than vanish from it.
            texts.append(item.payload.text.value_or(QString()));
        }
        QCOMPARE(texts, expected);
    }

    // The filter goes by how a clip is shown, not by its payload kind. Both file items have kind
    // 5, yet the two PDFs come under text and the two PNGs under image, and "#fff" is sent as text
    // but found under colour.
    void typeFilterUsesCardKinds() {
        const QList<ClipboardHistoryItem> history{
            fileItem({QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}, 5),
            fileItem({QStringLiteral("a.png"), QStringLiteral("b.png")}, 4),
            make(QStringLiteral("#fff"), ClipboardPayloadKind::text, 3), imageItem(2)};
        SearchIndex index;
        ClipListViewState state;
        state.typeFilter = ClipTypeFilter::text;
        QCOMPARE(tags(filteredItems(history, state, &senderKey, index)), QStringList{"a.pdf,b.pdf5"});
        state.typeFilter = ClipTypeFilter::image;
        QCOMPARE(tags(filteredItems(history, state, &senderKey, index)),
                 QStringList({"a.png,b.png5", "img4"}));
        state.typeFilter = ClipTypeFilter::color;
        QCOMPARE(tags(filteredItems(history, state, &senderKey, index)), QStringList{"#fff0"});
    }

    void sortOrders_data() {
        // The sort order travels as an int, so ClipSort needs no meta type of its own. The test
        // casts it back.
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("expected");
        // The pinned clip has the oldest date, 1, and still leads. The others follow from date 6
        // down to 2.
        QTest::newRow("recent: pinned first")
            << int(ClipSort::recent)
            << QStringList({"pinned old0", "#abc0", "img4", "b text0", "https://l.example2", "a text0"});
        QTest::newRow("oldest: pinned by date")
            << int(ClipSort::oldest)
            << QStringList({"pinned old0", "a text0", "https://l.example2", "b text0", "img4", "#abc0"});
        // Laptop has the dates 6, 5 and 3, studio has 4, 2 and 1. The pinned clip comes last as
        // the oldest of its device, so a pin lifts nothing in this order.
        QTest::newRow("device then newer")
            << int(ClipSort::device)
            << QStringList({"#abc0", "img4", "https://l.example2", "b text0", "a text0", "pinned old0"});
        // The list equals the device one but comes about differently: one colour, one image and
        // one link by kind, then the three texts from newer to older, 4, 2, 1. The pin has no
        // effect here either.
        QTest::newRow("type: colour, image, link, text")
            << int(ClipSort::type)
            << QStringList({"#abc0", "img4", "https://l.example2", "b text0", "a text0", "pinned old0"});
    }
    void sortOrders() {
        QFETCH(int, sort);
        QFETCH(QStringList, expected);
        ClipboardHistoryItem pinned =
            make(QStringLiteral("pinned old"), ClipboardPayloadKind::text, 1, QStringLiteral("studio"));
        pinned.isPinned = true;
        ClipboardHistoryItem image = imageItem(5);
        image.senderName = QStringLiteral("Laptop");
        ClipboardHistoryItem link = linkItem(QStringLiteral("https://l.example"), 3);
        link.senderName = QStringLiteral("Laptop");
        const QList<ClipboardHistoryItem> history{
            pinned, make(QStringLiteral("#abc"), ClipboardPayloadKind::text, 6, QStringLiteral("Laptop")),
            image,  make(QStringLiteral("b text"), ClipboardPayloadKind::text, 4, QStringLiteral("studio")),
            link,   make(QStringLiteral("a text"), ClipboardPayloadKind::text, 2, QStringLiteral("studio"))};
        SearchIndex index;
        ClipListViewState state;
        state.sort = static_cast<ClipSort>(sort);
        QCOMPARE(tags(filteredItems(history, state, &senderKey, index)), expected);
    }

    // Twelve clips dated 100 down to 89, the first three from Laptop and the sixth pinned, are
    // enough to tell the device filter, the pin filter and the counts apart.
    void devicePinsCountsAndSelection() {
        QList<ClipboardHistoryItem> history;
        for (int i = 0; i < 12; ++i) {
            history.append(make(QStringLiteral("clip %1").arg(i), ClipboardPayloadKind::text, 100 - i,
                                i < 3 ? QStringLiteral("Laptop") : QStringLiteral("Studio")));
        }
        history[5].isPinned = true;
        SearchIndex index;
        ClipListViewState state;
        // The label names just the total when nothing is filtered out and "3 of 12" otherwise. It
        // has no singular form, so one clip reads "1 clips".
        QCOMPARE(countLabel(filteredItems(history, state, &senderKey, index).size(), history.size()),
                 QStringLiteral("12 clips"));
        state.deviceFilter = QStringLiteral("Laptop");
        const auto fromLaptop = filteredItems(history, state, &senderKey, index);
        QCOMPARE(countLabel(fromLaptop.size(), history.size()), QStringLiteral("3 of 12"));
        QCOMPARE(countLabel(1, 1), QStringLiteral("1 clips"));
        state.deviceFilter = QString();  // empty means every device
        state.pinnedOnly = true;
        // "clip 50" is the tag "clip 5" followed by the kind number 0, not a fiftieth clip.
        QCOMPARE(tags(filteredItems(history, state, &senderKey, index)), QStringList{"clip 50"});
        QCOMPARE(pinnedCount(history), 1);

        // The selection is looked up by id. An id that is not in the history and no id at all both
        // give no item, so a caller has to check the result before using it.
        QCOMPARE(selectedItem(history, history[7].id)->fingerprint, history[7].fingerprint);
        QVERIFY(!selectedItem(history, QUuid::createUuid()));
        QVERIFY(!selectedItem(history, std::nullopt));
    }

    // The index keeps what it worked out for an item under the item's id. This test changes items
    // behind its back in the ways that matter, and expects the old entry to be replaced each time
    // instead of answering with stale text.
    void indexFollowsChangedItems() {
        SearchIndex index;
        ClipboardHistoryItem item = make(QStringLiteral("first words"), ClipboardPayloadKind::text, 1);
        // This first search fills the entry that the following changes must make invalid.
        QVERIFY(matchesQuery(item, QStringLiteral("first"), index));
        item.payload.text = QStringLiteral("second words");  // the same id with other content
        item.fingerprint = QStringLiteral("other");
        QVERIFY(!matchesQuery(item, QStringLiteral("first"), index));
        QVERIFY(matchesQuery(item, QStringLiteral("second"), index));
        // Only the sender's name changes here, while the fingerprint stays "other". An entry
        // checked by fingerprint alone would miss the new name.
        item.senderName = QStringLiteral("Renamed Mac");
        QVERIFY(matchesQuery(item, QStringLiteral("renamed"), index));
        ClipboardHistoryItem picture = imageItem(1);
        QVERIFY(matchesQuery(picture, QStringLiteral("image"), index));
        // The same for the size of an image: it arrives after the entry was made, the fingerprint
        // does not change, and a search for "640" must still find it.
        picture.payload.imageWidth = 640;
        picture.payload.imageHeight = 480;
        QVERIFY(matchesQuery(picture, QStringLiteral("640"), index));
        // Pruning drops the entries of items that are not in the given list. The index held the
        // text item and the picture, so one entry is left.
        index.prune({item});
        QCOMPARE(index.size(), 1);

        // With a revision, an unchanged history is not checked again; a new revision is.
        QList<ClipboardHistoryItem> history{item};
        index.sync(history, 1);
        QVERIFY(index.at(0).haystack.contains(QStringLiteral("second")));
        history[0].payload.text = QStringLiteral("third");
        history[0].fingerprint = QStringLiteral("third");
        // The revision has to go up with each change of the history, since an equal one tells the
        // index that nothing needs checking.
        index.sync(history, 2);
        QVERIFY(index.at(0).haystack.contains(QStringLiteral("third")));
        // Prepending moves the text item from position 0 to 1. After the sync, at() must follow
        // the new positions, and the picture, pruned above, must have an entry again.
        history.prepend(picture);
        index.sync(history, 3);
        QCOMPARE(index.at(0).cardKind, ClipCardKind::image);
        QVERIFY(index.at(1).haystack.contains(QStringLiteral("third")));
    }

    // Typing narrows what a search looks at; whatever the steps, each answer is the one a search
    // from nothing gives: letters typed and erased, a filter switched, the history changed between.
    void typingASearchAnswersAsASearchFromNothing() {
        QList<ClipboardHistoryItem> history;
        for (const QString& text :
             {QStringLiteral("apple pie"), QStringLiteral("apricot jam"), QStringLiteral("banana split"),
              QStringLiteral("grape apple"), QStringLiteral("plum")}) {
            // The size is read before the item is added, so the dates run 10, 9, 8, 7, 6 and the
            // history is newest first.
            history.append(make(text, ClipboardPayloadKind::text, 10 - history.size()));
        }
        history.append(linkItem(QStringLiteral("https://apple.example"), 1));
        struct Step {
            QString query;
            ClipTypeFilter filter = ClipTypeFilter::all;
            bool changeHistory = false;
        };
        // The order of the steps matters. "ap" to "app" drops "apricot jam", and erasing letters
        // must bring back what was dropped. Leaving the link filter must bring back the texts.
        // "apple p" continues "apple", but the history has changed, so the earlier positions no
        // longer fit. "pl" occurs inside "apple" and is still the wider search: it also finds
        // "plum", which "apple" left out.
        const QList<Step> steps{
            {QStringLiteral("a")},     {QStringLiteral("ap")},
            {QStringLiteral("app")},   {QStringLiteral("apple")},
            {QStringLiteral("app")},   {QStringLiteral("apple"), ClipTypeFilter::link},
            {QStringLiteral("apple")}, {QStringLiteral("apple p"), ClipTypeFilter::all, true},
            {QStringLiteral("apple")}, {QStringLiteral("pl")},
            {QStringLiteral("")}};
        // This index lives through all the steps and may reuse its last answer, while the one made
        // inside the loop has nothing to reuse and gives the answer to compare with.
        SearchIndex typing;
        quint64 revision = 1;
        for (const Step& step : steps) {
            if (step.changeHistory) {
                history.prepend(make(QStringLiteral("apple pudding"), ClipboardPayloadKind::text, 20));
                // Without a new revision the typing index would be told that the history is still
                // the one it knows.
                ++revision;
            }
            ClipListViewState state;
            state.query = step.query;
            state.typeFilter = step.filter;
            SearchIndex fresh;
            QCOMPARE(filteredPositions(history, state, senderKey, typing, revision),
                     filteredPositions(history, state, senderKey, fresh, std::nullopt));
        }
    }

    void spotlightRefresh() {
        QList<ClipboardHistoryItem> history;
        for (int i = 0; i < 5; ++i) {
            history.append(make(QStringLiteral("note %1").arg(i), ClipboardPayloadKind::text, 10 - i));
        }
        history.append(imageItem(1));
        history.append(make(QStringLiteral("#123456"), ClipboardPayloadKind::text, 0));
        bool gone = false;
        // The model does not own a history. It asks this callback, which hands out a pointer to
        // the list or null once the history is gone, so the list has to outlive the model's use of
        // it. No revision is given, so the model cannot assume that the list is unchanged.
        SpotlightModel model([&]() {
            return SpotlightModel::History{gone ? nullptr : &history, std::nullopt};
        });
        model.refresh();
        QCOMPARE(model.results().size(), 7);
        // Five notes, one image and one colour make 7. A kind without clips, such as links, has no
        // entry at all instead of a zero.
        QCOMPARE(model.counts(), (QMap<ClipTypeFilter, int>{{ClipTypeFilter::all, 7},
                                                            {ClipTypeFilter::text, 5},
                                                            {ClipTypeFilter::image, 1},
                                                            {ClipTypeFilter::color, 1}}));
        // Setting the filter or the query updates the results at once, with no call to refresh().
        model.setTypeFilter(ClipTypeFilter::text);
        QCOMPARE(model.results().size(), 5);
        model.setSelectedIndex(4);
        QSignalSpy refreshed(&model, &SpotlightModel::resultsChanged);
        model.setSelectedIndex(4);  // selecting never refreshes
        QCOMPARE(refreshed.count(), 0);
        // One result is left, so the selected index 4 is pulled back to 0.
        model.setQuery(QStringLiteral("note 3"));
        QCOMPARE(model.results().size(), 1);
        QCOMPARE(model.selectedIndex(), 0);
        model.setSelectedIndex(0);
        model.setQuery(QStringLiteral("note"));
        // The selection stays at 0 although five results are back: the earlier index 4 is not
        // remembered.
        QCOMPARE(model.selectedIndex(), 0);
        model.setSelectedIndex(4);
        model.setQuery(QStringLiteral("note 1"));  // one result left
        QCOMPARE(model.selectedIndex(), 0);
        // Only one result is showing, yet the index is accepted as given. It is brought into range
        // at the next refresh, which is why the check below finds 1 and not 0.
        model.setSelectedIndex(4);
        // The colour and the image go first, then the first three notes, leaving "note 3" and
        // "note 4". The model learns of it when the next setQuery reads the history again, and
        // index 4 becomes 1, the last of two.
        history.removeLast();
        history.removeLast();
        history.remove(0, 3);  // two notes remain
        model.setQuery(QStringLiteral("note"));
        QCOMPARE(model.results().size(), 2);
        QCOMPARE(model.selectedIndex(), 1);
        model.setQuery(QStringLiteral("nothing like this"));
        // With no results the index is 0, not -1, so it does not by itself prove that there is
        // something to select.
        QCOMPARE(model.selectedIndex(), 0);
        // Counts ignore the query and the filter.
        QCOMPARE(model.counts().value(ClipTypeFilter::all), 2);

        gone = true;
        model.refresh();
        // A history that is gone and one that is empty differ: the first gives no counts at all,
        // the second, below, an entry of 0 for all clips.
        QVERIFY(model.results().isEmpty() && model.counts().isEmpty());
        gone = false;
        history.clear();
        model.refresh();
        QCOMPARE(model.counts(), (QMap<ClipTypeFilter, int>{{ClipTypeFilter::all, 0}}));
    }

    // The counterpart to the clamping in spotlightRefresh: a refresh may lower an index that is
    // out of range, but must not send a valid one back to the first result.
    void selectionClampingKeepsSmallerIndexes() {
        QList<ClipboardHistoryItem> history;
        for (int i = 0; i < 7; ++i) {
            history.append(make(QStringLiteral("item %1").arg(i), ClipboardPayloadKind::text, 10 - i));
        }
        SpotlightModel model([&]() { return SpotlightModel::History{&history, std::nullopt}; });
        model.refresh();
        model.setSelectedIndex(4);
        model.refresh();
        QCOMPARE(model.selectedIndex(), 4);  // seven results keep index 4
    }

    void rawValuesAndLabels() {
        // Each value must survive the way to its raw form and back. The loops run over the lists
        // of values, so a value added to a list is checked without changing the test.
        for (const ClipTypeFilter f : kClipTypeFilters) {
            QCOMPARE(clipTypeFilterFromRawValue(rawValue(f)), std::optional(f));
        }
        for (const ClipSort s : kClipSorts) {
            QCOMPARE(clipSortFromRawValue(rawValue(s)), std::optional(s));
        }
        QCOMPARE(label(ClipTypeFilter::image), QStringLiteral("Images"));
        QCOMPARE(label(ClipSort::type), QStringLiteral("Type"));
        // An unknown raw value gives no filter instead of a default, so the caller decides what to
        // do with it.
        QVERIFY(!clipTypeFilterFromRawValue("Colors"));
    }
};

// No window is needed, so the test runs with a plain core application and without a display.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
