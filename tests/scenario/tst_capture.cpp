#include <QtTest>

#include "CoordinatorHarness.h"

using namespace pastiq;
using pastiq::test::CoordinatorHarness;

namespace {

const QString kLocal = QStringLiteral("Copied on this computer");

// Another application copies image bytes; the reader takes PNG bytes as they are.
void copyImageBytes(InMemoryPasteboard& pb, qsizetype size) {
    pb.clearContents();
    pb.setData(QByteArray(size, 'p'), PasteboardType::png);
}

struct Started : CoordinatorHarness {
    Started() {
        system.frontmost = {QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};
        make().start();
    }
    PastiqCoordinator& c() { return *coordinator; }
    const ClipboardHistoryItem& front() { return c().clipboardHistory().front(); }
    // Another application copies, and the next poll runs.
    void copy(const QString& text) {
        pasteboard.copyString(text);
        advance(PastiqCoordinator::clipboardPollInterval);
    }
};

}  // namespace

class TestCapture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyIsRecordedOnTheNextPoll() {
        Started h;
        h.pasteboard.copyString(QStringLiteral("hello"));
        h.advance(0.29);
        QVERIFY(h.c().clipboardHistory().isEmpty());
        h.advance(0.01);
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        const ClipboardHistoryItem& item = h.front();
        QCOMPARE(*item.payload.text, QStringLiteral("hello"));
        QCOMPARE(item.source, kLocal);
        QCOMPARE(item.senderName, QStringLiteral("Test Computer"));
        QCOMPARE(item.date, h.clock.now());
        QCOMPARE(item.fingerprint, item.payload.fingerprint());
        QCOMPARE(*item.payload.sourceAppBundleID, QStringLiteral("org.example.Editor"));
        QVERIFY(!item.wasDeliveredRemotely && !item.lastSyncAt);
        QCOMPARE(*h.c().lastKnownPayload(), item.payload);
        QCOMPARE(h.c().statusText(),
                 QStringLiteral("Saved locally. Waiting for a trusted computer."));  // nobody to send to
    }

    void pollRefreshesFrontmostApplicationEvenWithoutChange() {
        Started h;
        const int before = h.system.frontmostQueries;
        h.system.frontmost = {};
        h.advance(3.0 + 0.0001);
        QCOMPARE(h.system.frontmostQueries - before, 10);  // one query per 0.3 s poll, one loop only
        QCOMPARE(h.c().frontmostApplicationName(), QStringLiteral("Unknown App"));
        QVERIFY(h.c().clipboardHistory().isEmpty());

        h.c().startClipboardMonitor();  // a restart replaces the loop, never adds one
        h.c().startClipboardMonitor();
        const int restarted = h.system.frontmostQueries;
        h.advance(3.0 + 0.0001);
        QCOMPARE(h.system.frontmostQueries - restarted, 10);
    }

    void copyingAgainKeepsIdentityAndMovesToFront() {
        Started h;
        h.copy(QStringLiteral("first"));
        const QUuid id = h.front().id;
        const Timestamp firstDate = h.front().date;
        h.copy(QStringLiteral("second"));
        h.advance(5);
        h.copy(QStringLiteral("first"));  // same content again, possibly from another application
        QCOMPARE(h.c().clipboardHistory().size(), 2);
        QCOMPARE(h.front().id, id);
        QVERIFY(h.front().date > firstDate + 5);
        QCOMPARE(*h.c().clipboardHistory()[1].payload.text, QStringLiteral("second"));
    }

    void sameTextFromAnotherApplicationIsAnotherClip() {
        Started h;
        h.copy(QStringLiteral("shared"));
        h.system.frontmost = {QStringLiteral("org.example.Terminal"), QStringLiteral("Terminal")};
        h.copy(QStringLiteral("shared"));
        QCOMPARE(h.c().clipboardHistory().size(), 2);
    }

    void statusBySettings_data() {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("syncEnabled");
        QTest::addColumn<bool>("imageSync");
        QTest::addColumn<QString>("status");
        const QString idle = QStringLiteral("Approve a nearby computer or keep syncing locally.");
        QTest::newRow("text, sync off")
            << false << false << true << QStringLiteral("Saved locally. Sync is off.");
        QTest::newRow("image, image sync paused")
            << true << true << false << QStringLiteral("Saved image locally. Image sync is paused.");
        QTest::newRow("image, both off: image first")
            << true << false << false << QStringLiteral("Saved image locally. Image sync is paused.");
        QTest::newRow("text, image sync paused")
            << false << true << false << QStringLiteral("Saved locally. Waiting for a trusted computer.");
        QTest::newRow("image, sync off")
            << true << false << true << QStringLiteral("Saved locally. Sync is off.");
    }
    void statusBySettings() {
        QFETCH(bool, image);
        QFETCH(bool, syncEnabled);
        QFETCH(bool, imageSync);
        QFETCH(QString, status);
        Started h;
        h.c().setSyncEnabled(syncEnabled);
        h.c().setImageSyncEnabled(imageSync);
        if (image) {
            copyImageBytes(h.pasteboard, 100);
        } else {
            h.pasteboard.copyString(QStringLiteral("words"));
        }
        h.advance(0.3);
        QCOMPARE(h.c().clipboardHistory().size(), 1);  // recorded whatever the sync settings
        QCOMPARE(h.c().statusText(), status);
    }

    void imageLimit_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("exactly the limit") << qint64(5242880) << qint64(5242880) << true;
        QTest::newRow("one byte over") << qint64(5242880) << qint64(5242881) << false;
        QTest::newRow("no limit") << qint64(0) << qint64(30000000) << true;
        QTest::newRow("negative means no limit") << qint64(-1) << qint64(30000000) << true;
    }
    void imageLimit() {
        QFETCH(qint64, limit);
        QFETCH(qint64, size);
        QFETCH(bool, recorded);
        Started h;
        h.c().setMaxImageBytes(limit);
        copyImageBytes(h.pasteboard, size);
        h.advance(0.3);
        QCOMPARE(h.c().clipboardHistory().size(), recorded ? 1 : 0);
        if (!recorded) {
            QCOMPARE(h.c().statusText(), QStringLiteral("Image is larger than the sync limit. Skipped."));
            QVERIFY(h.c().lastKnownPayload().has_value());  // the clip stays the current one
        }
    }

    void pinsFollowTheFingerprint() {
        CoordinatorHarness h;
        ClipboardPayload pinnedContent;
        pinnedContent.text = QStringLiteral("pinned before");
        pinnedContent.sourceAppBundleID = QStringLiteral("org.example.Editor");
        pinnedContent.sourceAppName = QStringLiteral("Editor");
        h.storedDefaults().setStringArray(QStringLiteral("pinned-fingerprints"),
                                          {pinnedContent.fingerprint()});
        h.system.frontmost = {QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};
        h.make().start();
        PastiqCoordinator& c = *h.coordinator;
        h.pasteboard.copyString(QStringLiteral("pinned before"));
        h.advance(0.3);
        QVERIFY(c.clipboardHistory().front().isPinned);
        h.pasteboard.copyString(QStringLiteral("newer"));
        h.advance(0.3);
        QCOMPARE(*c.clipboardHistory().front().payload.text,
                 QStringLiteral("pinned before"));  // pinned first
        QVERIFY(!c.clipboardHistory()[1].isPinned);
    }

    void fullHistoryDropsTheOldestUnpinned() {
        Started h;
        h.c().setHistoryLimit(25);
        for (int i = 0; i < 25; ++i) {
            h.copy(QStringLiteral("clip %1").arg(i));
        }
        QCOMPARE(h.c().clipboardHistory().size(), 25);
        h.copy(QStringLiteral("one more"));
        QCOMPARE(h.c().clipboardHistory().size(), 25);
        QCOMPARE(*h.front().payload.text, QStringLiteral("one more"));
        QCOMPARE(*h.c().clipboardHistory().back().payload.text, QStringLiteral("clip 1"));
    }

    void unreadableClipboardClearsTheCurrentClip() {
        Started h;
        h.copy(QStringLiteral("real"));
        h.copy(QStringLiteral("   \n "));
        QVERIFY(!h.c().lastKnownPayload());
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        h.copy(QStringLiteral("next"));
        QCOMPARE(h.c().clipboardHistory().size(), 2);
    }

    void currentClipAtLaunchIsRecordedOnce() {
        CoordinatorHarness h;
        h.pasteboard.copyString(QStringLiteral("was there before"));
        PastiqCoordinator& c = h.make();
        QCOMPARE(c.clipboardHistory().size(), 1);
        QCOMPARE(c.clipboardHistory().front().source, QStringLiteral("Current clipboard on this computer"));
        QCOMPARE(c.lastObservedChangeCount(), h.pasteboard.changeCount());
        c.start();
        h.advance(3);
        QCOMPARE(c.clipboardHistory().size(), 1);  // the poll reacts only to later changes
    }

    void suppressedClipAtLaunchLeavesItsReason() {
        CoordinatorHarness h;
        h.storedDefaults().setInteger(QStringLiteral("pq.settings.maxImageBytes"), 10);
        copyImageBytes(h.pasteboard, 11);
        PastiqCoordinator& c = h.make();
        QVERIFY(c.clipboardHistory().isEmpty());
        QCOMPARE(c.statusText(), QStringLiteral("Image is larger than the sync limit. Skipped."));
        QVERIFY(c.lastKnownPayload().has_value());
    }

    void remoteDeliveryIsKeptWhenCopiedAgainLocally() {
        Started h;
        ClipboardPayload received;
        received.text = QStringLiteral("from afar");
        received.sourceAppBundleID = QStringLiteral("org.example.Editor");
        received.sourceAppName = QStringLiteral("Editor");
        const ClipboardHistoryItem item = h.c().recordHistory(
            received, QStringLiteral("Received from Studio"), QStringLiteral("Studio"), 500, true);
        QCOMPARE(item.lastSyncAt, std::optional<Timestamp>(500));
        QVERIFY(item.wasDeliveredRemotely);
        h.copy(QStringLiteral("from afar"));
        QCOMPARE(h.front().id, item.id);
        QCOMPARE(h.front().source, kLocal);
        QCOMPARE(h.front().lastSyncAt, std::optional<Timestamp>(500));
        QVERIFY(h.front().wasDeliveredRemotely);
    }

    void changeNoticeCapturesAtOnce() {
        Started h;
        h.pasteboard.copyString(QStringLiteral("immediate"));
        h.pasteboard.notifyChanged();
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        h.advance(0.3);  // the poll that follows sees nothing new
        QCOMPARE(h.c().clipboardHistory().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCapture)
#include "tst_capture.moc"
