// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's controller on a coordinator of fakes, with a tray that records what it shows:
// the picture follows the newest clip and the connections, visibility follows the switch, nothing
// shows after termination.
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "ui/StatusItemController.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

struct RecordingTray final : StatusItemHost {
    struct Item final : StatusItem {
        RecordingTray& tray;
        Actions actions;
        Item(RecordingTray& owner, Actions a) : tray(owner), actions(std::move(a)) { ++tray.live; }
        ~Item() override { --tray.live; }
        void setSymbol(const QString& symbolName) override { tray.symbols.append(symbolName); }
    };
    bool available = true;
    // Items that exist now, whereas made counts those ever created: hiding and showing an icon
    // leaves live at 1 and made at 2.
    int live = 0;
    int made = 0;
    QStringList symbols;
    // Not owned: it points into the item held by the controller, so it may be used only while that
    // icon is shown.
    Item* last = nullptr;
    bool isAvailable() const override { return available; }
    std::unique_ptr<StatusItem> makeItem(StatusItem::Actions actions) override {
        ++made;
        auto item = std::make_unique<Item>(*this, std::move(actions));
        // The address is taken before the return hands ownership to the caller.
        last = item.get();
        return item;
    }
    QString shown() const { return symbols.isEmpty() ? QString() : symbols.back(); }
};

// The bytes are no real PNG; the type they are offered under is enough for the clip to count as a
// picture.
void copyImage(InMemoryPasteboard& pasteboard) {
    pasteboard.clearContents();
    pasteboard.setData(QByteArray(64, 'p'), PasteboardType::png);
}

const QString kA = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
const QString kB = QStringLiteral("10a00000-0000-4000-8000-00000000000b");

}  // namespace

class TestStatusItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureFollowsTheNewestClip() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        RecordingTray tray;
        StatusItemController controller(tray, {});
        // Installing sets the symbol straight away, so the checks that follow need no event loop.
        controller.install(c);
        QCOMPARE(tray.live, 1);
        QCOMPARE(tray.shown(), QStringLiteral("doc.on.clipboard"));

        copyImage(h.pasteboard);
        // The clipboard is polled, so a copy goes unnoticed until one interval has passed.
        h.advance(PastiqCoordinator::clipboardPollInterval);
        QTRY_COMPARE(tray.shown(), QStringLiteral("photo.on.rectangle.angled"));
        h.pasteboard.copyString(QStringLiteral("after the picture"));
        h.advance(PastiqCoordinator::clipboardPollInterval);
        QTRY_COMPARE(tray.shown(), QStringLiteral("doc.on.clipboard"));
    }

    void aConnectionFillsThePicture() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        RecordingTray tray;
        StatusItemController controller(tray, {});
        a.c().start();
        controller.install(a.c());
        QCOMPARE(tray.shown(), QStringLiteral("doc.on.clipboard"));
        b.c().start();
        fleet.advance(0.01);
        // Checks the connection itself first, so that a failure on the next line points at the
        // icon.
        QVERIFY(!test::probe(a.c()).connectedDeviceIDs().isEmpty());
        QTRY_COMPARE(tray.shown(), QStringLiteral("doc.on.clipboard.fill"));
        b.c().prepareForTermination();
        // A lost computer is given a grace interval; going one second past it makes the connection
        // count as ended.
        fleet.advance(PeerSync::lostPeerGraceInterval + 1);
        QTRY_COMPARE(tray.shown(), QStringLiteral("doc.on.clipboard"));
    }

    void visibilityFollowsTheSwitchAndTerminationEndsIt() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        RecordingTray tray;
        StatusItemController controller(tray, {});
        controller.install(c);
        // Hiding destroys the item instead of blanking it, so the live count drops to zero.
        controller.setStatusItemVisible(false);
        QCOMPARE(tray.live, 0);
        copyImage(h.pasteboard);
        c.start();
        h.advance(PastiqCoordinator::clipboardPollInterval);
        // With no icon there is no change to wait for, so pending events are simply run once.
        QCoreApplication::processEvents();
        // A fresh icon shows the current picture at once.
        controller.setStatusItemVisible(true);
        QCOMPARE(tray.live, 1);
        QCOMPARE(tray.made, 2);
        QCOMPARE(tray.shown(), QStringLiteral("photo.on.rectangle.angled"));

        controller.prepareForTermination();
        QCOMPARE(tray.live, 0);
        // Neither the switch nor a second install may bring the icon back after termination.
        controller.setStatusItemVisible(true);
        controller.install(c);
        QCOMPARE(tray.live, 0);
        // The wish is kept apart from the icon: it remains true although nothing is shown.
        QVERIFY(controller.wantsVisible());
        const int shownBefore = tray.symbols.size();
        h.pasteboard.copyString(QStringLiteral("after quitting"));
        h.advance(PastiqCoordinator::clipboardPollInterval);
        QCoreApplication::processEvents();
        // Comparing the number of symbols also catches an update that repeats the same picture.
        QCOMPARE(tray.symbols.size(), shownBefore);
    }

    void menuAndClicks() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        RecordingTray tray;
        int quits = 0;
        StatusItemController controller(tray, [&quits] { ++quits; });
        controller.install(c);
        QSignalSpy windowRequests(&c, &PastiqCoordinator::mainWindowRequested);
        // A click on the icon and the menu's main entry each request the window once, without
        // opening the settings.
        tray.last->actions.clicked();
        tray.last->actions.openMain();
        QCOMPARE(windowRequests.size(), 2);
        QVERIFY(!c.settingsPresented());
        // Opening the settings also requests the main window, which makes three requests in all.
        tray.last->actions.openSettings();
        QCOMPARE(windowRequests.size(), 3);
        QVERIFY(c.settingsPresented());
        tray.last->actions.quit();
        QCOMPARE(quits, 1);
    }

    void aMissingTrayIsToldOnce() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        RecordingTray tray;
        tray.available = false;
        StatusItemController controller(tray, {});
        // Attached before install, since the signal may be sent during that call.
        QSignalSpy missing(&controller, &StatusItemController::trayMissing);
        controller.install(c);
        controller.setStatusItemVisible(false);
        // Showing the icon again meets the same missing tray, but the signal must not be repeated.
        controller.setStatusItemVisible(true);
        QCOMPARE(missing.size(), 1);
        QCOMPARE(tray.live, 1);  // kept for a tray that may come later
    }
};

QTEST_MAIN(TestStatusItem)
#include "tst_status_item.moc"
