// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on small screens: its first size fits the screen's available area, and at a
// laptop's size, at a scale factor of 2 and at its minimum every control outside the scrolling parts
// lies inside the window with none drawn over another, the detail panel open or not.
#include <QQuickItem>
#include <QtTest>

#include "Fleet.h"
#include "MainWindowFixture.h"
#include "ui/WindowFit.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

// Starts at the parent, so a Flickable does not count as its own ancestor. The class is matched by
// name, which also catches types derived from it, such as ListView and GridView.
bool hasFlickableAncestor(const QQuickItem* item) {
    for (const QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            return true;
        }
    }
    return false;
}

bool isAncestor(const QQuickItem* up, const QQuickItem* item) {
    for (const QQuickItem* at = item->parentItem(); at != nullptr; at = at->parentItem()) {
        if (at == up) {
            return true;
        }
    }
    return false;
}

// Opacity has to be checked on each ancestor: an item's own value stays 1 under a parent faded to
// 0, though nothing of it is drawn. The size is checked on the item alone, as a parent of zero
// size does not hide children unless it clips.
bool reallyVisible(const QQuickItem* item) {
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() == 0) {
            return false;
        }
    }
    return item->width() > 0 && item->height() > 0;
}

// The window's controls a person clicks or types into, outside the grid, lists and panel scrolls
// (those clip what they hold and scroll it into view).
QList<QQuickItem*> fixedControls(QQuickItem* root) {
    QList<QQuickItem*> out;
    QList<QQuickItem*> pending{root};
    // Walks the tree with a list used as a stack. Children are queued even when their parent is
    // hidden or is a control itself, since the conditions below judge each item separately.
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        pending.append(item->childItems());
        const bool control = item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextField");
        if (control && reallyVisible(item) && !hasFlickableAncestor(item)) {
            out.append(item);
        }
    }
    return out;
}

// Depth first, root included; the first match wins and nullptr means there is none. It follows
// visual children, the tree that isAncestor and reallyVisible climb.
QQuickItem* findItem(QQuickItem* root, const QString& objectName) {
    if (root->objectName() == objectName) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

// Names a control in a failure message, in the same scene coordinates the checks compare. An item
// without a text property shows an empty text.
QString describe(const QQuickItem* item) {
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QStringLiteral("%1 \"%2\" at %3,%4 %5×%6")
        .arg(QString::fromLatin1(item->metaObject()->className()), item->property("text").toString())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Keeps the event loop running for 50 ms of real time, so that the resize and the layout work it
// triggers are done before anything is measured. The fleet's virtual clock does not move here.
void settle() {
    QCoreApplication::processEvents();
    QTest::qWait(50);
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstSizeFitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("large screen") << QRect(0, 0, 2560, 1400) << QSize(1240, 858) << QSize(720, 480);
        // Each dimension is cut separately: the width of 1240 fits into 1366 and stays, the height
        // of 858 comes down to 741.
        QTest::newRow("1366 x 768 under a panel")
            << QRect(0, 27, 1366, 741) << QSize(1240, 741) << QSize(720, 480);
        QTest::newRow("1920 x 1080 at scale 2")
            << QRect(0, 0, 960, 508) << QSize(960, 508) << QSize(720, 480);
        // The minimum has to shrink as well, or a 720 x 480 minimum would force the window past a
        // 640 x 400 area.
        QTest::newRow("smaller than the minimum")
            << QRect(0, 0, 640, 400) << QSize(640, 400) << QSize(640, 400);
    }
    void firstSizeFitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        const WindowFit fit = fitWindow(QSize(1240, 858), QSize(720, 480), available);
        QCOMPARE(fit.size, size);
        QCOMPARE(fit.minimum, minimum);
    }

    // The area spans x from 0 to 1366 and y from 28 to 768. A frame that fits keeps its size and
    // is only moved, as little as needed: off the right edge x becomes 1366 - 800 = 566, below the
    // bottom y becomes 768 - 500 = 268. Only a frame larger than the area is cut, here from a
    // height of 900 to 740.
    void placedInsideTheWorkArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("inside stays put") << QRect(100, 100, 800, 500) << QRect(100, 100, 800, 500);
        QTest::newRow("title bar under a top panel") << QRect(200, 0, 800, 500) << QRect(200, 28, 800, 500);
        QTest::newRow("off the right edge") << QRect(1000, 100, 800, 500) << QRect(566, 100, 800, 500);
        QTest::newRow("below a bottom edge") << QRect(100, 600, 800, 500) << QRect(100, 268, 800, 500);
        QTest::newRow("taller than the area") << QRect(100, 0, 800, 900) << QRect(100, 28, 800, 740);
        QTest::newRow("left of a second screen's area")
            << QRect(-900, 100, 800, 500) << QRect(0, 100, 800, 500);
    }
    void placedInsideTheWorkArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, placed);
        // 1366 x 768 with a 28-pixel panel at the top.
        QCOMPARE(placedInside(frame, QRect(0, 28, 1366, 740)), placed);
    }

    // Ten rows, each size with the panel closed and open; the smallest size is the minimum that
    // firstSizeFitsTheScreen passes in.
    void everyControlInsideAndApart_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("panelOpen");
        for (const QSize size :
             {QSize(1240, 858), QSize(1240, 741), QSize(1100, 741), QSize(960, 508), QSize(720, 480)}) {
            for (const bool open : {false, true}) {
                const QString name = QStringLiteral("%1x%2%3")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(open ? QStringLiteral(" with the panel") : QString());
                QTest::newRow(qPrintable(name)) << size << open;
            }
        }
    }
    void everyControlInsideAndApart() {
        QFETCH(QSize, size);
        QFETCH(bool, panelOpen);
        Fleet fleet;
        const QString studioID = QStringLiteral("9f000000-0000-4000-8000-000000000001");
        const QString laptopID = QStringLiteral("1a000000-0000-4000-8000-000000000002");
        Fleet::Computer& studio = fleet.add(QStringLiteral("Studio"), studioID, {laptopID});
        fleet.add(QStringLiteral("Laptop"), laptopID, {studioID});
        // Both computers are started before virtual time moves, so neither runs alone first.
        for (const auto& computer : fleet.computers) {
            computer->c().start();
        }
        fleet.advance(0.01);
        // The row with the panel open selects the front of the history, which must not be empty by
        // then; advancing half a second lets the clipboard poll pick this clip up.
        studio.pasteboard.copyString(QStringLiteral("a clip to open"));
        fleet.advance(0.5);
        MainWindowFixture fixture(*studio.defaults, fleet.scheduler, studio.c());
        QQuickWindow* window = fixture.load();
        QVERIFY(window != nullptr);
        // A size below the window's own minimum could not be reached, and the row would measure
        // some other layout.
        QVERIFY(window->minimumWidth() <= size.width() && window->minimumHeight() <= size.height());
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Selecting a clip is what opens the detail panel.
        if (panelOpen) {
            fixture.windowModel.setSelectedID(
                studio.c().clipboardHistory().front().id.toString(QUuid::WithoutBraces));
        }
        settle();
        // The platform may give a window another size than the one asked for; the bounds below
        // hold only for the requested one.
        QCOMPARE(window->size(), size);

        const QRectF inside(0, 0, size.width(), size.height());
        const QList<QQuickItem*> controls = fixedControls(window->contentItem());
        // Guards against an empty pass: with no controls found, the loops below would check
        // nothing and succeed.
        QVERIFY(controls.size() > 8);
        QQuickItem* panel = findItem(window->contentItem(), QStringLiteral("detailPanel"));
        QVERIFY(panel != nullptr);
        // Makes sure the row tests the state it is named after, in both directions.
        QCOMPARE(reallyVisible(panel), panelOpen);
        for (const QQuickItem* a : controls) {
            const QRectF ra = a->mapRectToScene(QRectF(0, 0, a->width(), a->height()));
            QVERIFY2(inside.contains(ra), qPrintable(describe(a)));
            for (const QQuickItem* b : controls) {
                // Comparing the pointers takes each pair once and skips a control paired with
                // itself. A control nested in another lies over it by design, so such pairs are
                // left out too.
                if (a >= b || isAncestor(a, b) || isAncestor(b, a)) {
                    continue;
                }
                // An open panel lies over what is under it when the window is too narrow to keep it
                // beside the grid; among the rest nothing may overlap.
                if (isAncestor(panel, a) != isAncestor(panel, b)) {
                    continue;
                }
                const QRectF rb = b->mapRectToScene(QRectF(0, 0, b->width(), b->height()));
                // Sharing an edge is no overlap: controls spanning x from 0 to 40 and from 40 to
                // 80 pass.
                QVERIFY2(!ra.intersects(rb),
                         qPrintable(describe(a) + QStringLiteral(" over ") + describe(b)));
            }
        }
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
