// SPDX-License-Identifier: GPL-3.0-or-later
// The quick search's state and its key table, over a history of five texts, with the actions it
// takes written to a log.
#include <QtTest>

#include "model/SpotlightModel.h"

using namespace pastiq;

namespace {

// Drives the quick search model with key presses and direct calls, then reads what it did from a
// list of strings. The fixture owns the clips, the log and the model; the model reaches the first
// two through callbacks that capture the fixture's address, so a fixture has to stay where it was
// built. Each table row and each test builds its own, so no selection, query or log entry carries
// over. Because the log is one ordered list, it also proves the order in which actions ran.
struct Overlay {
    QList<ClipboardHistoryItem> history;
    QStringList log;
    // The model gets a pointer to the list, not a copy. The list and the log are declared before
    // the model, so they are built before it and destroyed after it.
    SpotlightModel model{[this] { return SpotlightModel::History{&history, std::nullopt}; }};

    Overlay() {
        for (const char* text : {"one", "two", "three", "four", "five"}) {
            ClipboardHistoryItem item;
            // The ids differ on each run, so the expected logs name clips by their text.
            item.id = QUuid::createUuid();
            item.payload.kind = ClipboardPayloadKind::text;
            item.payload.text = QString::fromLatin1(text);
            item.fingerprint = item.payload.text.value();
            item.senderName = QStringLiteral("Studio");
            history.append(item);
        }
        // Turns an id back into its text for the log. An id outside the history would show up as
        // "?", and the dereference relies on each clip here having a text.
        const auto text = [this](const QUuid& id) {
            for (const ClipboardHistoryItem& item : history) {
                if (item.id == id) {
                    return *item.payload.text;
                }
            }
            return QStringLiteral("?");
        };
        // The actions are matched by position: restore, paste, send, close. The first two have the
        // same signature, so swapping them would still compile and only the log would tell.
        model.setActions({
            [this, text](const QUuid& id) { log.append(QStringLiteral("restore ") + text(id)); },
            [this, text](const QUuid& id) { log.append(QStringLiteral("paste ") + text(id)); },
            [this, text](const QUuid& id, const QString& device) {
                log.append(QStringLiteral("send ") + text(id) + QLatin1Char(' ') + device);
            },
            [this] { log.append(QStringLiteral("close")); },
        });
        // Comes after the clips and the actions are in place, so each test starts with all five
        // results and the first one selected.
        model.reset();
    }
};

}  // namespace

class TestSpotlightModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keyTable_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // The row selected before the key press; the selected column is the row expected
        // afterwards.
        QTest::addColumn<int>("from");
        // What handleKey returns. False means the model leaves the key alone, as with a digit or
        // letter meant for the search field.
        QTest::addColumn<bool>("used");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("selected");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const QStringList nothing;
        QTest::newRow("Return copies the selection and closes")
            << QString() << int(Qt::Key_Return) << none << "\r" << 1 << true
            << QStringList{"restore two", "close"} << 1;
        // The keypad flag comes with this key and must not stop it from counting as a plain
        // Return.
        QTest::newRow("keypad Enter too") << QString() << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                          << "\r" << 2 << true << QStringList{"restore three", "close"} << 2;
        QTest::newRow("Ctrl+Return too") << QString() << int(Qt::Key_Return) << ctrl << "" << 0 << true
                                         << QStringList{"restore one", "close"} << 0;
        // The order is the reverse of copying: the overlay has to close before the paste action
        // runs.
        QTest::newRow("Shift+Return closes, then pastes")
            << QString() << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "\r" << 3 << true
            << QStringList{"close", "paste four"} << 3;
        QTest::newRow("Escape closes")
            << QString() << int(Qt::Key_Escape) << none << "" << 2 << true << QStringList{"close"} << 2;
        QTest::newRow("Down moves") << QString() << int(Qt::Key_Down) << none << "" << 0 << true << nothing
                                    << 1;
        // The selection does not wrap round: index 4 is the last of five. The key still counts as
        // used.
        QTest::newRow("Down on the last row stays")
            << QString() << int(Qt::Key_Down) << none << "" << 4 << true << nothing << 4;
        QTest::newRow("Up moves") << QString() << int(Qt::Key_Up) << none << "" << 2 << true << nothing << 1;
        QTest::newRow("Up on the first row stays")
            << QString() << int(Qt::Key_Up) << none << "" << 0 << true << nothing << 0;
        // The digit counts from one, so 3 picks index 2. The selection stays at 0, because a quick
        // copy does not move it.
        QTest::newRow("Ctrl+3 copies the third") << QString() << int(Qt::Key_3) << ctrl << "3" << 0 << true
                                                 << QStringList{"restore three", "close"} << 0;
        QTest::newRow("Ctrl+5 copies the last") << QString() << int(Qt::Key_5) << ctrl << "5" << 0 << true
                                                << QStringList{"restore five", "close"} << 0;
        // There is no ninth result, so no action runs and no close is logged, yet the key is used
        // up.
        QTest::newRow("Ctrl+9 past the results stays open")
            << QString() << int(Qt::Key_9) << ctrl << "9" << 0 << true << nothing << 0;
        QTest::newRow("Ctrl+0 is no quick copy")
            << QString() << int(Qt::Key_0) << ctrl << "0" << 0 << false << nothing << 0;
        QTest::newRow("a digit alone is typed")
            << QString() << int(Qt::Key_3) << none << "3" << 0 << false << nothing << 0;
        // "f" leaves four and five: the keys pick from the results, not from the history.
        QTest::newRow("Ctrl+2 of the results") << QStringLiteral("f") << int(Qt::Key_2) << ctrl << "2" << 0
                                               << true << QStringList{"restore five", "close"} << 0;
        // The results are "four" and "five", so index 1 is "five"; in the whole history it would
        // be "two".
        QTest::newRow("Return on the results") << QStringLiteral("f") << int(Qt::Key_Return) << none << "\r"
                                               << 1 << true << QStringList{"restore five", "close"} << 1;
        // The limit is the number of results: index 1 is the end of two results, though the
        // history has five clips.
        QTest::newRow("Down on the last result stays")
            << QStringLiteral("f") << int(Qt::Key_Down) << none << "" << 1 << true << nothing << 1;
        QTest::newRow("a letter is typed")
            << QString() << int(Qt::Key_A) << none << "a" << 0 << false << nothing << 0;
    }

    void keyTable() {
        QFETCH(QString, query);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, from);
        Overlay o;
        o.model.setQuery(query);
        // Set after the query, because the row's starting index refers to the filtered results.
        o.model.setSelectedIndex(from);
        const bool used = o.model.handleKey({key, Qt::KeyboardModifiers(modifiers), text});
        // QTEST compares with the named column of the current row, which is why these three
        // columns are not fetched above.
        QTEST(used, "used");
        QTEST(o.log, "log");
        QTEST(o.model.selectedIndex(), "selected");
    }

    // With nothing to pick, the keys that copy leave the overlay open.
    void nothingToCopy() {
        Overlay o;
        o.model.setQuery(QStringLiteral("no such clip"));
        QVERIFY(o.model.results().isEmpty());
        QVERIFY(!o.model.selected());
        // All three keys report being used although none of them finds a clip to act on.
        QVERIFY(o.model.handleKey({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}));
        QVERIFY(o.model.handleKey({Qt::Key_Down, Qt::NoModifier, QString()}));
        QVERIFY(o.model.handleKey({Qt::Key_1, Qt::ControlModifier, QStringLiteral("1")}));
        QCOMPARE(o.log, QStringList());
        // The index stays 0 even with no row to point at, so selected() is what tells whether a
        // clip is picked.
        QCOMPARE(o.model.selectedIndex(), 0);
    }

    void resetStartsAnew() {
        Overlay o;
        o.model.setTypeFilter(ClipTypeFilter::link);
        o.model.setQuery(QStringLiteral("t"));
        o.model.setSelectedIndex(3);
        // Attached after setQuery, so the count below covers only the signal sent by reset.
        QSignalSpy query(&o.model, &SpotlightModel::queryChanged);
        o.model.reset();
        QCOMPARE(o.model.query(), QString());
        QCOMPARE(o.model.typeFilter(), ClipTypeFilter::all);
        QCOMPARE(o.model.selectedIndex(), 0);
        QCOMPARE(o.model.results().size(), 5);
        QCOMPARE(query.count(), 1);  // the field is told to empty itself
    }

    void sendingLeavesTheOverlayOpen() {
        Overlay o;
        o.model.setSelectedIndex(1);
        // Dereferencing selected() relies on row 1 existing, which the unfiltered five clips
        // ensure.
        o.model.send(*o.model.selected(), QStringLiteral("laptop"));
        // The comparison covers the entire log, so a "close" entry after the send would fail it.
        QCOMPARE(o.log, QStringList{"send two laptop"});
    }
};

QTEST_GUILESS_MAIN(TestSpotlightModel)
#include "tst_spotlight_model.moc"
