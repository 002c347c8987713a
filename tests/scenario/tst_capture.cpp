// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"

using namespace pastiq;
using pastiq::test::CoordinatorHarness;

namespace {

// Label of clips captured while running, by poll or by notice. The clip found at launch gets a
// different label, so this text also tells the two ways in apart.
const QString kLocal = QStringLiteral("Copied on this computer");

// Another application copies image bytes; the reader takes PNG bytes as they are.
void copyImageBytes(InMemoryPasteboard& pb, qsizetype size) {
    // Clearing first leaves the PNG bytes alone on the clipboard; localClipLimit has copied text
    // just before, and that must not be what the reader finds.
    pb.clearContents();
    pb.setData(QByteArray(size, 'p'), PasteboardType::png);
}

// A running coordinator with Editor in front. Its reads complete inside the poll or notice that
// starts them, so tests can look at the history straight after advance() or notifyChanged().
struct Started : CoordinatorHarness {
    Started() {
        // Set before make(), so the launch itself and the first poll already see Editor as the
        // source application.
        system.frontmost = {QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};
        make().start();
    }
    PastiqCoordinator& c() { return *coordinator; }
    // The history must not be empty. The result refers into the history, so a test that copies
    // again takes the id or date by value first.
    const ClipboardHistoryItem& front() { return c().clipboardHistory().front(); }
    // Another application copies, and the next poll runs.
    void copy(const QString& text) {
        // copyString() alone gives no notice, so the clip is picked up only once the clock reaches
        // a poll. One interval per copy also gives successive clips different dates.
        pasteboard.copyString(text);
        advance(PastiqCoordinator::clipboardPollInterval);
    }
};

// Started with reads that wait until the test lets a worker run them.
struct SlowReads : CoordinatorHarness {
    SlowReads() {
        // Reads are queued on slow instead of running at once, so a clip reaches the history only
        // after runAll() or runNewest().
        make(&slow);
        slow.runAll();  // the clipboard at launch
        coordinator->start();
    }
    // Members of this struct are destroyed before those of its base. Without the reset, slow would
    // be gone while the coordinator in the base still held a pointer to it.
    ~SlowReads() { coordinator.reset(); }  // before the executor it uses
    PastiqCoordinator& c() { return *coordinator; }
    QueuedExecutor slow;
};

}  // namespace

// Exercises the way from a clipboard change to a history entry: a poll or a notice sees the
// change, the content is read, then history, current clip and status are updated. Each test builds
// its own harness, so no state passes between them, and time moves only when a test advances the
// clock. The current clip, seen through the probe, is checked apart from the history because the
// two can differ: a refused or suppressed clip changes one and not the other.
class TestCapture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyIsRecordedOnTheNextPoll() {
        Started h;
        h.pasteboard.copyString(QStringLiteral("hello"));
        // 0.29 s falls just short of the 0.3 s interval and the next 0.01 s completes it, which
        // ties the capture to the poll rather than to the copy.
        h.advance(0.29);
        QVERIFY(h.c().clipboardHistory().isEmpty());
        h.advance(0.01);
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        const ClipboardHistoryItem& item = h.front();
        QCOMPARE(*item.payload.text, QStringLiteral("hello"));
        QCOMPARE(item.source, kLocal);
        QCOMPARE(item.senderName, QStringLiteral("Test Computer"));
        QCOMPARE(item.date, h.clock.now());
        // The fingerprint comes from the full payload, which is still held as the current clip.
        QCOMPARE(item.fingerprint, test::probe(h.c()).lastKnownPayload()->fingerprint());
        QCOMPARE(*item.payload.sourceAppBundleID, QStringLiteral("org.example.Editor"));
        QVERIFY(!item.wasDeliveredRemotely && !item.lastSyncAt);
        // The history holds only a summary of the payload, so the full one has to go through
        // summarize() before the two can be compared.
        QCOMPARE(summarize(*test::probe(h.c()).lastKnownPayload()), item.payload);
        QCOMPARE(h.c().statusText(),
                 QStringLiteral("Saved locally. Waiting for a trusted computer."));  // nobody to send to
    }

    void pollRefreshesFrontmostApplicationEvenWithoutChange() {
        Started h;
        // Launch and start may already have queried the front application, so only the difference
        // from here on counts.
        const int before = h.system.frontmostQueries;
        h.system.frontmost = {};
        // 3.0 s holds ten intervals of 0.3 s. The extra 0.0001 s keeps floating-point rounding
        // from pushing the tenth poll just past the end.
        h.advance(3.0 + 0.0001);
        QCOMPARE(h.system.frontmostQueries - before, 10);  // one query per 0.3 s poll, one loop only
        QCOMPARE(h.c().frontmostApplicationName(), QStringLiteral("Unknown App"));
        QVERIFY(h.c().clipboardHistory().isEmpty());

        // If the loops added up, three would now run and the next 3 s would show 30 queries
        // instead of 10.
        test::probe(h.c()).startClipboardMonitor();  // a restart replaces the loop, never adds one
        test::probe(h.c()).startClipboardMonitor();
        const int restarted = h.system.frontmostQueries;
        h.advance(3.0 + 0.0001);
        QCOMPARE(h.system.frontmostQueries - restarted, 10);
    }

    void copyingAgainKeepsIdentityAndMovesToFront() {
        Started h;
        h.copy(QStringLiteral("first"));
        // Taken by value, since the next copy puts another item at the front.
        const QUuid id = h.front().id;
        const Timestamp firstDate = h.front().date;
        h.copy(QStringLiteral("second"));
        // The second copy adds 0.3 s, this step 5 s and the third copy 0.3 s, so the renewed date
        // lies about 5.6 s after the first and passes the check for more than 5.
        h.advance(5);
        h.copy(QStringLiteral("first"));  // same content again, possibly from another application
        QCOMPARE(h.c().clipboardHistory().size(), 2);
        QCOMPARE(h.front().id, id);
        QVERIFY(h.front().date > firstDate + 5);
        QCOMPARE(*h.c().clipboardHistory()[1].payload.text, QStringLiteral("second"));
    }

    // The source application is part of what identifies a clip. That is why tests expecting a
    // match, such as pinsFollowTheFingerprint, fill in the same application as well as the same
    // text.
    void sameTextFromAnotherApplicationIsAnotherClip() {
        Started h;
        h.copy(QStringLiteral("shared"));
        // Changed without a notice, so the poll that finds the second copy must also ask for the
        // front application, or the clip would be merged with the first.
        h.system.frontmost = {QStringLiteral("org.example.Terminal"), QStringLiteral("Terminal")};
        h.copy(QStringLiteral("shared"));
        QCOMPARE(h.c().clipboardHistory().size(), 2);
    }

    // The rows fix the order in which the status is chosen: a paused image sync is named first,
    // then sync being off, and only then the missing trusted computer.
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
        // Pausing image sync must not touch text, so this row gets the same status as a text clip
        // with everything on.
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
        // Set before the copy, because the status is chosen when the clip is captured. The setters
        // may leave a status of their own, which the capture then replaces.
        h.c().setSyncEnabled(syncEnabled);
        h.c().setImageSyncEnabled(imageSync);
        if (image) {
            // 100 bytes stay far below the default limits, so no size message can take the place
            // of the expected status.
            copyImageBytes(h.pasteboard, 100);
        } else {
            h.pasteboard.copyString(QStringLiteral("words"));
        }
        h.advance(0.3);
        QCOMPARE(h.c().clipboardHistory().size(), 1);  // recorded whatever the sync settings
        QCOMPARE(h.c().statusText(), status);
    }

    // The image limit is for sending: an image over it is kept here all the same.
    void imageSyncLimit_data() {
        // The comparison is strict: 5242880 bytes against a limit of 5242880 pass, 5242881 do not.
        // The message counts a megabyte as 1,000,000 bytes, so this limit reads 5.2 MB and not
        // 5.0.
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("status");
        const QString sending = QStringLiteral("Saved locally. Waiting for a trusted computer.");
        QTest::newRow("exactly the limit") << qint64(5242880) << qint64(5242880) << sending;
        QTest::newRow("one byte over")
            << qint64(5242880) << qint64(5242881)
            << QStringLiteral(
                   "Image is larger than the sync limit (5.2 MB): kept on this computer, not sent.");
        // 30,000,000 bytes exceed the default image limit of 26214400, so this row would fail if 0
        // were taken as "use the default".
        QTest::newRow("no limit") << qint64(0) << qint64(30000000) << sending;
        QTest::newRow("negative means no limit") << qint64(-1) << qint64(30000000) << sending;
    }
    void imageSyncLimit() {
        QFETCH(qint64, limit);
        QFETCH(qint64, size);
        QFETCH(QString, status);
        Started h;
        h.c().setMaxImageBytes(limit);
        copyImageBytes(h.pasteboard, size);
        h.advance(0.3);
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        // The recorded size is the full one even for the image that is too large to send.
        QCOMPARE(h.c().clipboardHistory().front().payload.imageByteCount, std::optional(size));
        QCOMPARE(h.c().statusText(), status);
    }

    // Above the limit of what this computer keeps, a clip is left unread on the clipboard.
    void localClipLimit_data() {
        // Limit and size are in bytes for both kinds. 2,000,000 letters t take 2,000,000 bytes as
        // UTF-8 but twice that inside a QString, so the text row at the limit also fixes how text
        // is measured.
        QTest::addColumn<bool>("image");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        QTest::newRow("text at the limit") << false << qint64(2000000) << qint64(2000000) << true;
        QTest::newRow("text over it") << false << qint64(2000000) << qint64(2500000) << false;
        QTest::newRow("image at the limit") << true << qint64(2000000) << qint64(2000000) << true;
        QTest::newRow("image over it") << true << qint64(2000000) << qint64(2500000) << false;
        QTest::newRow("no limit") << true << qint64(0) << qint64(2500000) << true;
    }
    void localClipLimit() {
        QFETCH(bool, image);
        QFETCH(qint64, limit);
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        Started h;
        h.c().setMaxClipBytes(limit);
        // Gives the refusal something to leave intact: this clip must remain in front, yet it must
        // no longer count as the current clip.
        h.copy(QStringLiteral("before"));
        if (image) {
            copyImageBytes(h.pasteboard, size);
        } else {
            h.pasteboard.copyString(QString(size, QLatin1Char('t')));
        }
        h.advance(0.3);
        QCOMPARE(h.c().clipboardHistory().size(), kept ? 2 : 1);
        if (!kept) {
            QCOMPARE(*h.front().payload.text, QStringLiteral("before"));
            // Size and limit are both shown in units of 1,000,000 bytes: 2,500,000 reads 2.5 MB
            // and 2,000,000 reads 2.0 MB.
            QCOMPARE(
                h.c().statusText(),
                QStringLiteral("This clip is too large to keep (2.5 MB; the limit is 2.0 MB). Skipped."));
            QVERIFY(!test::probe(h.c()).lastKnownPayload());  // what is on the clipboard is not known here
        }
    }

    // A change is read once, also while its read is still under way and when what it holds is refused.
    void eachChangeIsReadOnce() {
        SlowReads h;
        QueuedExecutor& slow = h.slow;
        PastiqCoordinator& c = h.c();
        // The text below has 101 characters, one over this limit, so the read ends in a refusal
        // and leaves nothing in the history.
        c.setMaxClipBytes(100);
        // The clipboard at launch has already been dealt with, so the count is taken relative to
        // this point.
        const int reads = h.pasteboard.contentReads;
        h.pasteboard.copyString(QString(101, QLatin1Char('x')));
        h.pasteboard.notifyChanged();
        h.advance(3);  // polls while the read waits for a worker
        QCOMPARE(h.pasteboard.contentReads, reads + 1);
        slow.runAll();
        QVERIFY(c.clipboardHistory().isEmpty());
        // The refused change must stay marked as seen. Otherwise these ten or so polls, or the
        // repeated notice, would read the same content again.
        h.advance(3);
        h.pasteboard.notifyChanged();
        QCOMPARE(h.pasteboard.contentReads, reads + 1);
        // No second read was queued either, which the counter alone would not show.
        QCOMPARE(slow.pending(), std::size_t(0));
    }

    // Reads finish in any order; the clips are taken in the order they were copied.
    void laterCopyIsNeverOvertaken() {
        SlowReads h;
        QueuedExecutor& slow = h.slow;
        PastiqCoordinator& c = h.c();
        h.pasteboard.copyString(QStringLiteral("earlier, large"));
        h.pasteboard.notifyChanged();
        // Separates the dates of the two clips. Both reads finish later at the same clock time, so
        // the dates can differ only if they are taken when the change is noticed, not when its
        // read ends.
        h.advance(1);
        h.pasteboard.copyString(QStringLiteral("later, small"));
        h.pasteboard.notifyChanged();
        slow.runNewest();  // the later read finishes first
        // The finished later read is held back until the earlier one is done; recording it now
        // would put the clips in the wrong order.
        QVERIFY(c.clipboardHistory().isEmpty());
        slow.runAll();
        QCOMPARE(c.clipboardHistory().size(), 2);
        QCOMPARE(*c.clipboardHistory()[0].payload.text, QStringLiteral("later, small"));
        QCOMPARE(*c.clipboardHistory()[1].payload.text, QStringLiteral("earlier, large"));
        QVERIFY(c.clipboardHistory()[1].date < c.clipboardHistory()[0].date);
        QCOMPARE(*test::probe(c).lastKnownPayload()->text, QStringLiteral("later, small"));
    }

    // A clip read while a write of ours took the clipboard is kept, and the write stays the current clip.
    void writeDuringAReadStaysCurrent() {
        SlowReads h;
        QueuedExecutor& slow = h.slow;
        PastiqCoordinator& c = h.c();
        h.pasteboard.copyString(QStringLiteral("copied"));
        // The notice ties the read to "copied" before the write below replaces it on the
        // clipboard.
        h.pasteboard.notifyChanged();
        ClipboardPayload restored;
        restored.text = QStringLiteral("written by us");
        test::probe(c).writeToPasteboard(restored);
        slow.runAll();
        // One entry only: our own write is not recorded as a new copy.
        QCOMPARE(c.clipboardHistory().size(), 1);
        QCOMPARE(*c.clipboardHistory().front().payload.text, QStringLiteral("copied"));
        // The read that finishes after the write must not set the current clip back to the older
        // content.
        QCOMPARE(*test::probe(c).lastKnownPayload(), restored);
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("written by us"));
    }

    void pinsFollowTheFingerprint() {
        // The plain harness is used because Started would already have built its coordinator, and
        // the pins have to be stored before make() loads them.
        CoordinatorHarness h;
        ClipboardPayload pinnedContent;
        pinnedContent.text = QStringLiteral("pinned before");
        // Must match the front application set below. With text alone the fingerprint would differ
        // and the captured clip would not be pinned.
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

    // Copying "clip 0" to "clip 24" fills the limit of 25. The next copy pushes out "clip 0", so
    // "clip 1" becomes the last entry; nothing is pinned here.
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
        // Text made only of white space counts as nothing to keep. It clears the current clip but
        // leaves "real" in the history.
        h.copy(QStringLiteral("   \n "));
        QVERIFY(!test::probe(h.c()).lastKnownPayload());
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        h.copy(QStringLiteral("next"));
        QCOMPARE(h.c().clipboardHistory().size(), 2);
    }

    void currentClipAtLaunchIsRecordedOnce() {
        CoordinatorHarness h;
        // Copied before make(), which handles the launch clipboard itself; start() is not needed
        // for the entry to appear.
        h.pasteboard.copyString(QStringLiteral("was there before"));
        PastiqCoordinator& c = h.make();
        QCOMPARE(c.clipboardHistory().size(), 1);
        QCOMPARE(c.clipboardHistory().front().source, QStringLiteral("Current clipboard on this computer"));
        // Launch also notes the change count. Without that, the first poll would take the same
        // content for a new copy.
        QCOMPARE(test::probe(c).lastObservedChangeCount(), h.pasteboard.changeCount());
        c.start();
        h.advance(3);
        QCOMPARE(c.clipboardHistory().size(), 1);  // the poll reacts only to later changes
    }

    void suppressedClipAtLaunchLeavesItsReason() {
        CoordinatorHarness h;
        // A password manager, whose clips are blocked by default.
        h.system.frontmost = {QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")};
        h.pasteboard.copyString(QStringLiteral("hunter2"));
        PastiqCoordinator& c = h.make();
        QVERIFY(c.clipboardHistory().isEmpty());
        QCOMPARE(c.statusText(), QStringLiteral("Skipped clipboard from KeePassXC."));
        // Skipped means not recorded, not unknown: the content still becomes the current clip,
        // unlike a clip refused for its size.
        QVERIFY(test::probe(c).lastKnownPayload().has_value());
    }

    void remoteDeliveryIsKeptWhenCopiedAgainLocally() {
        Started h;
        ClipboardPayload received;
        received.text = QStringLiteral("from afar");
        // The same application that Started has in front, so the local copy below matches this
        // entry instead of adding one.
        received.sourceAppBundleID = QStringLiteral("org.example.Editor");
        received.sourceAppName = QStringLiteral("Editor");
        // With the last argument true the entry counts as delivered remotely, and the given time
        // of 500 becomes its last sync time.
        const ClipboardHistoryItem item = test::probe(h.c()).recordHistory(
            received, QStringLiteral("Received from Studio"), QStringLiteral("Studio"), 500, true);
        QCOMPARE(item.lastSyncAt, std::optional<Timestamp>(500));
        QVERIFY(item.wasDeliveredRemotely);
        h.copy(QStringLiteral("from afar"));
        QCOMPARE(h.front().id, item.id);
        // The entry takes the local label, while its id, sync time and delivery mark survive the
        // second copy.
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

    // Where the clipboard and the front application both report their changes, nothing is polled:
    // idle asks nothing, and copies and switches still arrive.
    void eventsReplaceThePoll_data() {
        // Polling stops only if both sides report. With one of them silent the loop is still
        // needed, and 3 s bring the usual ten queries.
        QTest::addColumn<bool>("clipboardNotifies");
        QTest::addColumn<bool>("frontmostNotifies");
        QTest::addColumn<int>("idleQueries");  // over 3 s
        QTest::newRow("both") << true << true << 0;
        QTest::newRow("clipboard only") << true << false << 10;
        QTest::newRow("front application only") << false << true << 10;
    }
    void eventsReplaceThePoll() {
        QFETCH(bool, clipboardNotifies);
        QFETCH(bool, frontmostNotifies);
        QFETCH(int, idleQueries);
        CoordinatorHarness h;
        // Both abilities are set before make().start(), where the choice between polling and
        // following events has to be made.
        h.pasteboard.notifiesChanges = clipboardNotifies;
        h.system.reportsFrontmostChanges = frontmostNotifies;
        h.make().start();
        const int before = h.system.frontmostQueries;
        h.advance(3.0 + 0.0001);
        QCOMPARE(h.system.frontmostQueries - before, idleQueries);

        h.system.switchTo({QStringLiteral("org.example.Terminal"), QStringLiteral("Terminal")});
        // Without such notices the new name is learned only at the next poll or capture, so it
        // cannot be checked yet.
        if (frontmostNotifies) {
            QCOMPARE(h.coordinator->frontmostApplicationName(), QStringLiteral("Terminal"));
        }
        h.pasteboard.copyString(QStringLiteral("from the terminal"));
        h.pasteboard.notifyChanged();
        QCOMPARE(h.coordinator->clipboardHistory().size(), 1);
        // No time has passed since the switch, so in the row without front application notices the
        // capture itself must have asked for the name.
        QCOMPARE(h.coordinator->clipboardHistory().front().payload.sourceAppName,
                 std::optional(QStringLiteral("Terminal")));

        h.coordinator->prepareForTermination();  // stops following
        h.system.switchTo({QStringLiteral("org.example.Editor"), QStringLiteral("Editor")});
        QCOMPARE(h.coordinator->frontmostApplicationName(), QStringLiteral("Terminal"));
    }
};

// Runs on a QCoreApplication, so no display is needed. The include below brings in the generated
// code for the Q_OBJECT class defined in this source.
QTEST_GUILESS_MAIN(TestCapture)
#include "tst_capture.moc"
