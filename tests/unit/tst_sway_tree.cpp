// SPDX-License-Identifier: GPL-3.0-or-later
// The focused window in sway's GET_TREE answer: a native window by its app_id, an XWayland one by its
// class, wherever it sits (tiled in a workspace, floating), and none when nothing has the focus.
#include <QtTest>

#include "platform/linux/SwayFrontmostApplication.h"

using namespace pastiq;

// Feeds hand-written JSON trees to focusedIn and checks which window, if any, it reports as
// focused. Each row fills a shared skeleton of root, output and workspace with its own windows,
// and the test function compares the app id, class and process id found.
class TestSwayTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void focusedWindow_data() {
        QTest::addColumn<QByteArray>("tree");
        QTest::addColumn<QString>("appID");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<qint64>("pid");
        // %1 takes the tiled windows and %2 the floating ones; replacing either with nothing
        // leaves a valid empty array. Since replace edits in place, each row works on its own
        // copy.
        const QByteArray outer = R"({"type":"root","focused":false,"nodes":[{"type":"output","focused":false,
            "nodes":[{"type":"workspace","focused":false,"nodes":[%1],"floating_nodes":[%2]}]}]})";
        // The focused window comes second, so a search that stops at the first window would fail.
        QTest::newRow("native, tiled")
            << QByteArray(outer)
                   .replace("%1", R"({"type":"con","focused":false,"app_id":"other","pid":1},
                                     {"type":"con","focused":true,"app_id":"org.gnome.TextEditor","pid":42})")
                   .replace("%2", "")
            << "org.gnome.TextEditor" << QString() << qint64(42);
        // A null app_id has to come out as an empty string, with the name taken from
        // window_properties instead.
        QTest::newRow("XWayland, floating")
            << QByteArray(outer).replace("%1", "").replace(
                   "%2", R"({"type":"floating_con","focused":true,"app_id":null,"pid":7,
                            "window_properties":{"class":"KeePassXC","instance":"keepassxc"}})")
            << QString() << "KeePassXC" << qint64(7);
        // The "-" marks a row that expects no window. An empty app id could not serve, because the
        // XWayland row expects exactly that.
        QTest::newRow("a focused workspace, no window")
            << QByteArray(outer).replace("%1", "").replace("%2", "").replace(R"("workspace","focused":false)",
                                                                             R"("workspace","focused":true)")
            << "-" << QString() << qint64(0);
    }
    void focusedWindow() {
        QFETCH(QByteArray, tree);
        QFETCH(QString, appID);
        QFETCH(QString, windowClass);
        QFETCH(qint64, pid);
        const auto focused = SwayFrontmostApplication::focusedIn(tree);
        if (appID == QStringLiteral("-")) {
            QVERIFY(!focused);
            return;
        }
        QVERIFY(focused);
        QCOMPARE(focused->appID, appID);
        QCOMPARE(focused->windowClass, windowClass);
        QCOMPARE(focused->pid, pid);
    }
};

QTEST_GUILESS_MAIN(TestSwayTree)
#include "tst_sway_tree.moc"
