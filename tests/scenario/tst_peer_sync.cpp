// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "TestFiles.h"
#include "model/ClipboardWireModels.h"
#include "peers/DeviceOrdering.h"
#include "platform/linux/QtScheduling.h"

using namespace pastiq;
using pastiq::test::Fleet;

namespace {

const QString kA = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
const QString kB = QStringLiteral("10a00000-0000-4000-8000-00000000000b");
const QString kC = QStringLiteral("1c000000-0000-4000-8000-00000000000c");

std::optional<DeviceReceipt> receiptFor(const ClipboardHistoryItem& item, const QString& deviceID) {
    for (const DeviceReceipt& r : item.deviceReceipts) {
        if (r.deviceID == deviceID) {
            return r;
        }
    }
    return std::nullopt;
}

ClipboardMessage message(const QString& senderID, const QString& text, Timestamp sentAt = 1000) {
    ClipboardMessage m;
    m.id = QUuid::createUuid();
    m.senderID = senderID;
    m.senderName = QStringLiteral("Remote");
    m.payload.text = text;
    m.sentAt = sentAt;
    return m;
}

}  // namespace

class TestPeerSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inviterIsChosenByIdOrder() {
        QVERIFY(deviceIDOrdersBefore(kA, kB));  // 9 before 10, by value
        QVERIFY(!deviceIDOrdersBefore(kB, kA));
        QVERIFY(deviceIDOrdersBefore(QStringLiteral("ab"), QStringLiteral("AC")));
        QVERIFY(compareDeviceIDs(QStringLiteral("a01"), QStringLiteral("A1")) != 0);  // still a total order
    }

    void clipTravelsAndComesBackAsAReceipt() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        QStringList bStatuses;
        QObject::connect(&b.c(), &PastiqCoordinator::statusTextChanged,
                         [&] { bStatuses.append(b.c().statusText()); });
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        QVERIFY(bStatuses.contains(QStringLiteral("Found Studio. Waiting for their connection...")));
        QCOMPARE(fleet.network.invitationsSent(), 1);  // only the 9f computer invites
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});
        QCOMPARE(test::probe(b.c()).connectedDeviceIDs(), QSet<QString>{kA});
        QCOMPARE(test::probe(a.c()).autoSyncPeerDeviceIDs(), QList<QString>{kB});
        QVERIFY(fleet.network.faults().isEmpty());

        // Each step of the way changes the history once: recorded and sent on A, taken on B, answered.
        int changesOnA = 0;
        int changesOnB = 0;
        QObject::connect(&a.c(), &PastiqCoordinator::clipboardHistoryChanged, [&] { ++changesOnA; });
        QObject::connect(&b.c(), &PastiqCoordinator::clipboardHistoryChanged, [&] { ++changesOnB; });
        a.pasteboard.copyString(QStringLiteral("across the room"));
        fleet.advance(0.3);
        QCOMPARE(changesOnA, 3);
        QCOMPARE(changesOnB, 1);
        QCOMPARE(*b.pasteboard.stringForType(PasteboardType::string), QStringLiteral("across the room"));
        const ClipboardHistoryItem received = b.c().clipboardHistory().front();
        QCOMPARE(received.source, QStringLiteral("Received from Studio"));
        QVERIFY(received.wasDeliveredRemotely);
        QCOMPARE(b.c().statusText(), QStringLiteral("Clipboard updated from Studio."));
        const ClipboardHistoryItem sent = a.c().clipboardHistory().front();
        QCOMPARE(receiptFor(sent, kB)->state, DeliveryState::clipboardUpdated);
        QCOMPARE(a.c().statusText(), QStringLiteral("Laptop updated its clipboard."));
        QCOMPARE(a.c().peerState(kB)->lastReceiptText, std::optional(QStringLiteral("Clipboard updated")));

        // B's own poll does not take the clip it was given for a copy of its own, so nothing echoes back.
        fleet.advance(1);
        QCOMPARE(a.c().clipboardHistory().size(), 1);
        QCOMPARE(b.c().clipboardHistory().size(), 1);
    }

    // Over what is sent (the image limit, or the largest message a receiver takes), a clip is still
    // kept on this computer and restores whole; the other computer gets nothing, then or on restoring.
    void clipOverTheSendingLimitStaysHere_data() {
        QTest::addColumn<bool>("image");
        QTest::addColumn<qint64>("imageLimit");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");  // on the clip itself
        QTest::newRow("image over the image limit")
            << true << qint64(2000000)
            << QStringLiteral("Image is larger than the sync limit (%1 MB): kept on this computer, not sent.")
            << QStringLiteral("Not sent: larger than the sync limit (%1 MB)");
        QTest::newRow("text over the message limit")
            << false << qint64(0)
            << QStringLiteral("This clip is too large to sync (over 50 MB): kept on this computer, not sent.")
            << QStringLiteral("Not sent: too large to sync (over 50 MB)");
    }
    void clipOverTheSendingLimitStaysHere() {
        QFETCH(bool, image);
        QFETCH(qint64, imageLimit);
        QFETCH(QString, status);
        QFETCH(QString, reason);
        Fleet fleet;
        auto limit = [imageLimit](DefaultsStore& d) {
            d.setInteger(QStringLiteral("pq.settings.maxImageBytes"), imageLimit);
        };
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB}, limit);
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA}, limit);
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});

        QByteArray png;
        QString text;
        a.pasteboard.clearContents();
        if (image) {
            png = test::noisePng(2560000, 7);
            QVERIFY(png.size() > imageLimit);
            a.pasteboard.setData(png, PasteboardType::png);
            status = status.arg(QString::number(static_cast<double>(png.size()) / 1e6, 'f', 1));
            reason = reason.arg(QString::number(static_cast<double>(png.size()) / 1e6, 'f', 1));
        } else {
            text = QString(test::probe(a.c()).peers().maximumIncomingMessageBytes(), QLatin1Char('x'));
            a.pasteboard.setString(text, PasteboardType::string);
        }
        fleet.advance(0.3);
        QCOMPARE(a.c().clipboardHistory().size(), 1);
        const ClipboardHistoryItem kept = a.c().clipboardHistory().front();
        QCOMPARE(a.c().statusText(), status);
        QVERIFY(kept.deviceReceipts.isEmpty());
        QCOMPARE(kept.notSentReason, std::optional(reason));
        const auto whole = test::wholePayload(a.c(), kept.id);
        QVERIFY(whole && (image ? whole->imageData == png : whole->text == text));

        a.pasteboard.copyString(QStringLiteral("something else"));
        fleet.advance(0.3);
        b.c().deleteHistoryItem(b.c().clipboardHistory().front().id);  // the short clip did travel
        a.c().restoreHistoryItem(kept.id);
        fleet.advance(0.3);
        if (image) {
            QCOMPARE(a.pasteboard.readImages().front(), QImage::fromData(png));
        } else {
            QCOMPARE(*a.pasteboard.stringForType(PasteboardType::string), text);
        }
        QCOMPARE(a.c().statusText(), status);
        QVERIFY(b.c().clipboardHistory().isEmpty());

        // Sent by hand it stays here too, and the sender is told it did not go (no "Sent" for it);
        // the short clip does go.
        std::optional<SendResult> result;
        a.c().sendHistoryItem(kept.id, kB, [&result](SendResult r) { result = r; });
        fleet.advance(0.3);
        QCOMPARE(result, std::optional(SendResult::notSent));
        QVERIFY(b.c().clipboardHistory().isEmpty());
        const auto other =
            std::find_if(a.c().clipboardHistory().cbegin(), a.c().clipboardHistory().cend(),
                         [](const ClipboardHistoryItem& i) { return i.payload.text == "something else"; });
        QVERIFY(other != a.c().clipboardHistory().cend());
        a.c().sendHistoryItem(other->id, kB, [&result](SendResult r) { result = r; });
        fleet.advance(0.3);
        QCOMPARE(result, std::optional(SendResult::sent));
    }

    // A formatted copy arrives formatted: the other computer's clipboard offers the HTML beside the
    // text, and its history keeps both. The same words copied again plain are the same clip with no
    // formatting, here and there; "copy as plain text" puts the words alone on both clipboards; a
    // likely secret copied formatted is kept here without its formatting, and not sent.
    void formattedClipArrivesFormatted() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});
        const QString html = QStringLiteral("text/html");
        const QByteArray bold = "<p><b>bold</b> and <a href=\"https://example.com/\">a link</a></p>";
        const auto copyFormatted = [&](const QString& text) {
            a.pasteboard.clearContents();
            a.pasteboard.setString(text, PasteboardType::string);
            a.pasteboard.setData(bold, html);
            fleet.advance(0.3);
        };
        copyFormatted(QStringLiteral("bold and a link"));
        QCOMPARE(*b.pasteboard.stringForType(PasteboardType::string), QStringLiteral("bold and a link"));
        QCOMPARE(b.pasteboard.dataForType(html), std::optional(bold));
        QCOMPARE(b.c().clipboardHistory().size(), 1);
        const ClipboardHistoryItem received = b.c().clipboardHistory().front();
        QCOMPARE(received.fingerprint, a.c().clipboardHistory().front().fingerprint);
        QCOMPARE(test::wholePayload(b.c(), received.id)->formattedText,
                 (QList<ClipboardFormattedText>{{html, bold}}));

        a.pasteboard.copyString(QStringLiteral("bold and a link"));
        fleet.advance(0.3);
        for (auto* side : {&a, &b}) {
            QCOMPARE(side->c().clipboardHistory().size(), 1);
            QVERIFY(side->c().clipboardHistory().front().payload.formattedText.isEmpty());
        }
        QVERIFY(!b.pasteboard.dataForType(html));

        copyFormatted(QStringLiteral("bold and a link"));
        QCOMPARE(b.pasteboard.dataForType(html), std::optional(bold));
        std::optional<bool> restored;
        a.c().restoreHistoryItemAsPlainText(a.c().clipboardHistory().front().id,
                                            [&restored](const Outcome& o) { restored = o.done; });
        fleet.advance(0.3);
        QCOMPARE(restored, std::optional(true));
        for (auto* side : {&a, &b}) {
            QCOMPARE(*side->pasteboard.stringForType(PasteboardType::string),
                     QStringLiteral("bold and a link"));
            QVERIFY(!side->pasteboard.dataForType(html));
        }
        QVERIFY(!a.c().clipboardHistory().front().payload.formattedText.isEmpty());  // the clip keeps it

        const QString token = QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz0123456789");
        copyFormatted(token);
        QCOMPARE(a.c().clipboardHistory().front().payload.text, std::optional(token));
        QVERIFY(a.c().clipboardHistory().front().payload.formattedText.isEmpty());
        QVERIFY(test::wholePayload(a.c(), a.c().clipboardHistory().front().id)->formattedText.isEmpty());
        QCOMPARE(b.c().clipboardHistory().size(), 1);
    }

    void receivedClipsAreSavedWhenAsked() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA}, [](DefaultsStore& d) {
            d.setBool(QStringLiteral("save-received-items-to-disk-enabled"), true);
        });
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        a.pasteboard.copyString(QStringLiteral("notes: final?"));
        fleet.advance(0.3);
        QCOMPARE(b.c().statusText(), QStringLiteral("Clipboard updated from Studio. Saved to Text."));
        QFile saved(b.folder.path() + QStringLiteral("/home/Pastiq/Text/notes- final-.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("notes: final?"));
    }

    void onlyAutoSyncComputersGetClipsAutomatically() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA, {kB, kC}, [](DefaultsStore& d) {
            d.setStringArray(QStringLiteral("auto-sync-disabled-device-ids"), {kC});
        });
        auto& b = fleet.add(QStringLiteral("B"), kB, {kA});
        auto& c = fleet.add(QStringLiteral("C"), kC, {kA});
        for (auto* x : {&a, &b, &c}) {
            x->c().start();
        }
        fleet.advance(0.01);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs().size(), 2);
        a.pasteboard.copyString(QStringLiteral("for B only"));
        fleet.advance(0.3);
        QCOMPARE(a.c().statusText(), QStringLiteral("B updated its clipboard."));
        QCOMPARE(b.c().clipboardHistory().size(), 1);
        QVERIFY(c.c().clipboardHistory().isEmpty());
        QVERIFY(!receiptFor(a.c().clipboardHistory().front(), kC));

        // A manual send reaches C all the same.
        test::probe(a.c()).peers().sendPayload(
            *test::wholePayload(a.c(), a.c().clipboardHistory().front().id), {kC, QStringLiteral("unknown")},
            a.c().clipboardHistory().front().id, true);
        QCOMPARE(a.c().statusText(), QStringLiteral("Sent text to C."));
        fleet.advance(0.01);
        QCOMPARE(c.c().clipboardHistory().size(), 1);
    }

    // What a computer that connects is offered is the clip on the clipboard, its receipts on that clip's
    // own item (not a pinned one sorted first), and nothing that was kept from sync when copied.
    void theClipOfferedOnConnecting_data() {
        QTest::addColumn<bool>("passwordManager");
        QTest::newRow("an ordinary clip, a pinned one before it") << false;
        QTest::newRow("a password manager's clip") << true;
    }
    void theClipOfferedOnConnecting() {
        QFETCH(bool, passwordManager);
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        a.c().start();
        fleet.advance(0.01);
        a.c().setSyncEnabled(false);  // nothing waits for the laptop: only the offer on connecting goes
        a.pasteboard.copyString(QStringLiteral("pinned first"));
        fleet.advance(0.3);
        a.c().togglePin(a.c().clipboardHistory().front());
        a.pasteboard.clearContents();
        a.pasteboard.setString(QStringLiteral("the current clip"), PasteboardType::string);
        if (passwordManager) {
            a.pasteboard.setData("secret", QStringLiteral("x-kde-passwordManagerHint"));
        }
        fleet.advance(0.3);
        a.c().setSyncEnabled(true);
        b.c().start();
        fleet.advance(2);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});
        if (passwordManager) {
            QVERIFY(b.c().clipboardHistory().isEmpty());
            return;
        }
        QCOMPARE(*b.pasteboard.stringForType(PasteboardType::string), QStringLiteral("the current clip"));
        for (const ClipboardHistoryItem& item : a.c().clipboardHistory()) {
            const bool current = item.payload.text == QStringLiteral("the current clip");
            QCOMPARE(receiptFor(item, kB).has_value(), current);
        }
    }

    // A clip copied here that stays here says why on itself, until it is sent after all.
    void theClipSaysWhyItStayedHere_data() {
        QTest::addColumn<QString>("text");  // empty: an image
        QTest::addColumn<QString>("switchedOff");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("sendableByHand");
        QTest::newRow("sync paused") << "a plain text"
                                     << "sync"
                                     << "Not sent: sync is paused" << true;
        QTest::newRow("image sync off") << ""
                                        << "images"
                                        << "Not sent: image sync is off" << true;
        QTest::newRow("likely secret") << "ghp_0123456789abcdefghijABCDEFGHIJklmnopqr"
                                       << ""
                                       << "Not sent: it looks like a secret" << true;
        QTest::newRow("private key") << "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXk="
                                     << ""
                                     << "Not sent: it holds a private key" << false;
    }
    void theClipSaysWhyItStayedHere() {
        QFETCH(QString, text);
        QFETCH(QString, switchedOff);
        QFETCH(QString, reason);
        QFETCH(bool, sendableByHand);
        const bool likelySecret = switchedOff.isEmpty();
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        a.c().setSyncEnabled(switchedOff != QLatin1String("sync"));
        a.c().setImageSyncEnabled(switchedOff != QLatin1String("images"));
        a.pasteboard.clearContents();
        if (text.isEmpty()) {
            a.pasteboard.setData(test::pngBytes(5, 5), PasteboardType::png);
        } else {
            a.pasteboard.copyString(text);
        }
        fleet.advance(0.3);
        const ClipboardHistoryItem kept = a.c().clipboardHistory().front();
        QVERIFY(b.c().clipboardHistory().isEmpty());
        QCOMPARE(kept.notSentReason, std::optional(reason));
        // A clip held back by the guard is told with no window open; one kept by a switch is not.
        QCOMPARE(a.system.notifications.value(QStringLiteral("held-back")).second,
                 likelySecret ? reason + QStringLiteral(". Send it from the history if it should go.")
                              : QString());

        // Sent by hand (a likely secret at the second press), the reason goes.
        for (int press = 0; press < 2; ++press) {
            a.c().sendHistoryItem(kept.id, kB);
            fleet.advance(0.1);
        }
        QCOMPARE(b.c().clipboardHistory().size(), sendableByHand ? 1 : 0);
        const ClipboardHistoryItem after = a.c().clipboardHistory().front();
        QCOMPARE(after.notSentReason.has_value(), !sendableByHand);
        QCOMPARE(receiptFor(after, kB).has_value(), sendableByHand);
    }

    // A clip from another computer is told in a notification only when asked for and while the window
    // is closed; a burst of clips is one notification, the latest's.
    void receivedClipNotification_data() {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("windowShown");
        QTest::addColumn<bool>("told");
        QTest::newRow("off (the default)") << false << false << false;
        QTest::newRow("on, window closed") << true << false << true;
        QTest::newRow("on, window shown") << true << true << false;
    }
    void receivedClipNotification() {
        QFETCH(bool, asked);
        QFETCH(bool, windowShown);
        QFETCH(bool, told);
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        fleet.startAll();
        QVERIFY(!b.c().notifyReceivedClips());
        b.c().setNotifyReceivedClips(asked);
        b.c().setMainWindowShown(windowShown);
        for (const char* text : {"first of two", "the latest"}) {
            a.pasteboard.copyString(QString::fromLatin1(text));
            fleet.advance(0.3);
        }
        QCOMPARE(b.c().clipboardHistory().size(), 2);
        const auto shown = b.system.notifications.constFind(QStringLiteral("received-clip"));
        QCOMPARE(shown != b.system.notifications.cend(), told);
        if (told) {
            QCOMPARE(shown->first, QStringLiteral("A clip from Studio"));
            QCOMPARE(shown->second, QStringLiteral("the latest"));
            QCOMPARE(b.system.notificationsShown, 2);
        }
    }

    void likelySecretSentToAllNeedsTheSecondPress() {
        // With two computers, one press is still one decision: the first holds the secret back from both.
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA, {kB, kC});
        auto& b = fleet.add(QStringLiteral("B"), kB, {kA});
        auto& c = fleet.add(QStringLiteral("C"), kC, {kA});
        for (auto* x : {&a, &b, &c}) {
            x->c().start();
        }
        fleet.advance(0.01);
        QCOMPARE(test::probe(a.c()).autoSyncPeerDeviceIDs().size(), 2);
        a.pasteboard.copyString(QStringLiteral("ghp_0123456789abcdefghijABCDEFGHIJklmnopqr"));
        fleet.advance(0.3);  // held back from automatic sync
        QVERIFY(b.c().clipboardHistory().isEmpty());
        a.c().sendCurrentClipboardToAllDevices();
        fleet.advance(0.01);
        QVERIFY(b.c().clipboardHistory().isEmpty());
        QVERIFY(c.c().clipboardHistory().isEmpty());
        a.c().sendCurrentClipboardToAllDevices();
        fleet.advance(0.01);
        QCOMPARE(b.c().clipboardHistory().size(), 1);
        QCOMPARE(c.c().clipboardHistory().size(), 1);
    }

    // Clips copied while a trusted computer is away wait for it and arrive, in order, when the link
    // is back: all in its history, only the newest on its clipboard; every receipt ends answered.
    // The link's end is noticed by the transport; the inviter tries again every second.
    void clipsCopiedWhileAwayArriveWhenItIsBack() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        a.c().start();
        b.c().start();
        fleet.advance(1);
        a.pasteboard.copyString(QStringLiteral("before"));
        fleet.advance(0.5);
        QCOMPARE(*b.pasteboard.stringForType(PasteboardType::string), QStringLiteral("before"));

        fleet.network.setLinkDown(test::probe(a.c()).peerID(), test::probe(b.c()).peerID(), true);
        fleet.advance(0.5);
        QVERIFY(test::probe(a.c()).connectedDeviceIDs().isEmpty());
        for (const QString& text : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
            a.pasteboard.copyString(text);
            fleet.advance(1);
        }
        QCOMPARE(test::probe(a.c()).peers().waitingClips(kB), 3);
        QCOMPARE(receiptFor(a.c().clipboardHistory().front(), kB)->state, DeliveryState::pending);
        fleet.advance(35);
        fleet.network.setLinkDown(test::probe(a.c()).peerID(), test::probe(b.c()).peerID(), false);
        fleet.advance(2);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});

        QCOMPARE(*b.pasteboard.stringForType(PasteboardType::string), QStringLiteral("three"));
        QStringList onB;
        for (const ClipboardHistoryItem& item : b.c().clipboardHistory()) {
            onB.append(*item.payload.text);
        }
        QCOMPARE(onB, (QStringList{"three", "two", "one", "before"}));
        QCOMPARE(*a.pasteboard.stringForType(PasteboardType::string), QStringLiteral("three"));
        QMap<QString, DeliveryState> receipts;
        for (const ClipboardHistoryItem& item : a.c().clipboardHistory()) {
            receipts.insert(*item.payload.text, receiptFor(item, kB)->state);
        }
        QCOMPARE(receipts, (QMap<QString, DeliveryState>{{"before", DeliveryState::clipboardUpdated},
                                                         {"one", DeliveryState::delivered},
                                                         {"two", DeliveryState::delivered},
                                                         {"three", DeliveryState::clipboardUpdated}}));
        QCOMPARE(test::probe(a.c()).peers().waitingClips(kB), 0);
    }

    // On reconnecting each side offers its clip; a clipboard never goes back to an older one.
    void theNewestClipWinsOnReconnecting() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA});
        a.c().start();
        b.c().start();
        fleet.advance(1);
        b.c().setSyncEnabled(false);
        b.pasteboard.copyString(QStringLiteral("older, on the laptop"));
        fleet.advance(0.5);
        b.c().setSyncEnabled(true);
        fleet.network.setLinkDown(test::probe(a.c()).peerID(), test::probe(b.c()).peerID(), true);
        fleet.advance(1);
        a.c().setSyncEnabled(false);  // nothing waits: only the offers on reconnecting decide
        a.pasteboard.copyString(QStringLiteral("newer, on the studio"));
        fleet.advance(1);
        a.c().setSyncEnabled(true);
        fleet.network.setLinkDown(test::probe(a.c()).peerID(), test::probe(b.c()).peerID(), false);
        fleet.advance(3);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});
        QCOMPARE(*a.pasteboard.stringForType(PasteboardType::string), QStringLiteral("newer, on the studio"));
        QCOMPARE(*b.pasteboard.stringForType(PasteboardType::string), QStringLiteral("newer, on the studio"));
        // The laptop's older clip reached the studio's history, not its clipboard.
        QVERIFY(std::any_of(
            a.c().clipboardHistory().cbegin(), a.c().clipboardHistory().cend(),
            [](const ClipboardHistoryItem& i) { return i.payload.text == "older, on the laptop"; }));
    }

    // Trusted on one side first and on the other later: they connect as the second trust is given,
    // whichever of them is the one to invite (its declined attempt does not make it wait).
    void theSecondTrustConnectsAtOnce_data() {
        QTest::addColumn<bool>("inviterTrustsFirst");
        QTest::newRow("the inviter first") << true;
        QTest::newRow("the other first") << false;
    }
    void theSecondTrustConnectsAtOnce() {
        QFETCH(bool, inviterTrustsFirst);
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {});  // 9f: the one to invite
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {});
        auto& first = inviterTrustsFirst ? a : b;
        auto& second = inviterTrustsFirst ? b : a;
        fleet.startAll();
        fleet.advance(1);
        first.c().trustPeer(second.deviceID);
        fleet.advance(10);
        QVERIFY(test::probe(a.c()).connectedDeviceIDs().isEmpty());
        second.c().trustPeer(first.deviceID);
        fleet.advance(0.2);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});
        QCOMPARE(test::probe(b.c()).connectedDeviceIDs(), QSet<QString>{kA});
    }

    void invitationRetryAndPendingWindows() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA, {kB});
        a.c().start();
        // B is seen but never answers: its invitations run into their 3 s timeout.
        const TransportPeerID b(QStringLiteral("silent-b"), QStringLiteral("B"), kB,
                                InMemoryNetwork::fingerprintFor(kB));
        fleet.network.emitFound(test::probe(a.c()).peerID(), b,
                                DiscoveryInfo{{QStringLiteral("deviceID"), kB}});
        fleet.advance(0.01);
        QCOMPARE(fleet.network.invitationsSent(), 1);
        QCOMPARE(a.c().statusText(), QStringLiteral("Connecting to B..."));
        test::probe(a.c()).peers().inviteIfPossible(kB);  // pending: no second invitation
        fleet.advance(1.5);
        test::probe(a.c()).peers().inviteIfPossible(kB);  // 1 s has passed, but the attempt is still pending
        QCOMPARE(fleet.network.invitationsSent(), 1);
        fleet.advance(1.3);
        QCOMPARE(fleet.network.invitationsSent(), 1);
        fleet.advance(0.2);  // the 3 s timeout ends the attempt
        QCOMPARE(a.c().statusText(), QStringLiteral("Reconnecting to B..."));
        QVERIFY(!test::probe(a.c()).peers().hasPendingConnection(kB, fleet.clock.now()));
        fleet.network.emitFound(test::probe(a.c()).peerID(), b,
                                DiscoveryInfo{{QStringLiteral("deviceID"), kB}});
        fleet.advance(0.01);
        QCOMPARE(fleet.network.invitationsSent(), 2);  // over 1 s since the last one: invited again
        fleet.network.emitFound(test::probe(a.c()).peerID(), b,
                                DiscoveryInfo{{QStringLiteral("deviceID"), kB}});
        fleet.advance(0.01);
        QCOMPARE(fleet.network.invitationsSent(), 2);
    }

    void lostAndFoundWithinTheGrace() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kB, {});  // 10a: it waits for invitations
        a.c().start();
        const TransportPeerID other(QStringLiteral("other"), QStringLiteral("Other"));
        const DiscoveryInfo info{{QStringLiteral("deviceID"), kC}};
        fleet.network.emitFound(test::probe(a.c()).peerID(), other, info);
        fleet.advance(0.01);
        QCOMPARE(a.c().statusText(), QStringLiteral("Found Other. Approval needed before connecting."));
        fleet.network.emitLost(test::probe(a.c()).peerID(), other);
        fleet.advance(3);
        fleet.network.emitFound(test::probe(a.c()).peerID(), other, info);
        fleet.advance(4);
        QVERIFY(a.c().peerState(kC)->isDiscovered);  // found again in time
        fleet.network.emitLost(test::probe(a.c()).peerID(), other);
        fleet.advance(4.9);
        QVERIFY(a.c().peerState(kC)->isDiscovered);
        fleet.advance(0.2);
        QVERIFY(!a.c().peerState(kC)->isDiscovered);
    }

    // Messages are decoded on the thread pool, a large one more slowly than a small one sent after
    // it: they are still applied in the order they came.
    void decodedOnThePoolAppliedInOrder() {
        Fleet fleet;
        QObject context;
        ThreadPoolExecutor pool(&context);
        auto& a = fleet.add(QStringLiteral("Studio"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("Laptop"), kB, {kA}, {}, &pool);
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        QCOMPARE(test::probe(a.c()).connectedDeviceIDs(), QSet<QString>{kB});
        ClipboardPayload image;
        image.kind = ClipboardPayloadKind::image;
        image.imageData = QByteArray(6 << 20, 'i');
        ClipboardPayload text;
        text.text = QStringLiteral("sent right after the image");
        for (int round = 0; round < 3; ++round) {
            image.imageData->data()[0] = char('0' + round);  // a new image each round, the same text
            test::probe(a.c()).peers().sendPayload(image, {kB}, std::nullopt, true);
            fleet.clock.advance(1);
            test::probe(a.c()).peers().sendPayload(text, {kB}, std::nullopt, true);
            fleet.advance(0);  // both delivered: decoding begins
            QTRY_COMPARE(b.c().clipboardHistory().size(), round + 2);
            QCOMPARE(b.c().clipboardHistory().front().payload.text, text.text);
            QCOMPARE(b.pasteboard.stringForType(PasteboardType::string), text.text);  // the text came last
        }
    }

    void duplicatesEchoesAndTheWindow() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA);
        const TransportPeerID remote(QStringLiteral("x"), QStringLiteral("Remote"));
        const ClipboardMessage m = message(kB, QStringLiteral("once"));
        test::probe(a.c()).peers().applyRemoteClipboard(m, remote);
        const quint64 revision = a.c().historyRevision();
        test::probe(a.c()).peers().applyRemoteClipboard(m, remote);
        QCOMPARE(a.c().historyRevision(), revision);
        test::probe(a.c()).peers().applyRemoteClipboard(message(kA, QStringLiteral("reflected")),
                                                        remote);  // our own id
        QCOMPARE(a.c().historyRevision(), revision);

        for (int i = 0; i < 512; ++i) {
            test::probe(a.c()).peers().rememberMessageID(QUuid::createUuid());
        }
        QCOMPARE(test::probe(a.c()).peers().rememberedMessageCount(), 512);
        test::probe(a.c()).peers().applyRemoteClipboard(m, remote);  // 513 ids later it has left the window
        QVERIFY(a.c().historyRevision() > revision);
    }

    void receivingSideJudgesByItsOwnSettings() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA);
        const TransportPeerID remote(QStringLiteral("x"), QStringLiteral("Remote"));
        a.pasteboard.copyString(QStringLiteral("untouched"));
        // Without a connection the receipt cannot go back, which is said last; the reason comes first.
        QStringList statuses;
        QObject::connect(&a.c(), &PastiqCoordinator::statusTextChanged,
                         [&] { statuses.append(a.c().statusText()); });
        ClipboardMessage image = message(kB, QString());
        image.payload.kind = ClipboardPayloadKind::image;
        image.payload.text.reset();
        image.payload.imageData = QByteArray(100, 'i');
        a.c().setImageSyncEnabled(false);
        test::probe(a.c()).peers().applyRemoteClipboard(image, remote);
        QVERIFY(statuses.contains(QStringLiteral("Ignored image from Remote. Image sync is paused.")));
        a.c().setImageSyncEnabled(true);
        a.c().setMaxImageBytes(99);
        image.id = QUuid::createUuid();
        test::probe(a.c()).peers().applyRemoteClipboard(image, remote);
        QVERIFY(statuses.contains(QStringLiteral("Incoming image exceeds the size limit. Skipped.")));
        ClipboardMessage vault = message(kB, QStringLiteral("pw"));
        vault.payload.sourceAppBundleID = QStringLiteral("org.keepassxc.KeePassXC");
        vault.payload.sourceAppName = QStringLiteral("KeePassXC");
        test::probe(a.c()).peers().applyRemoteClipboard(vault, remote);
        QVERIFY(statuses.contains(QStringLiteral("Skipped Remote's clip from KeePassXC.")));
        QCOMPARE(*a.pasteboard.stringForType(PasteboardType::string), QStringLiteral("untouched"));
        QVERIFY(a.c().clipboardHistory().isEmpty());  // nothing was applied
        QCOMPARE(statuses.last(), QStringLiteral("Failed to send receipt to Remote."));
    }

    void incomingClipReplacesAPinnedItem() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA);
        a.c().start();
        a.pasteboard.copyString(QStringLiteral("pinned words"));
        fleet.advance(0.3);
        QCOMPARE(a.c().clipboardHistory().size(), 1);
        ClipboardHistoryItem pinned = a.c().clipboardHistory().front();
        a.c().togglePin(pinned);
        test::probe(a.c()).updateReceipt(pinned.id, kC, QStringLiteral("C"), DeliveryState::delivered, 5);
        ClipboardMessage m = message(kB, QStringLiteral("pinned words"), 12345);
        m.payload.sourceAppBundleID = pinned.payload.sourceAppBundleID;
        m.payload.sourceAppName = pinned.payload.sourceAppName;
        test::probe(a.c()).peers().applyRemoteClipboard(
            m, TransportPeerID(QStringLiteral("x"), QStringLiteral("Remote")));
        const ClipboardHistoryItem replaced = a.c().clipboardHistory().front();
        QCOMPARE(replaced.id, pinned.id);
        QVERIFY(replaced.isPinned);
        QCOMPARE(replaced.date, 12345.0);
        QCOMPARE(receiptFor(replaced, kC)->state, DeliveryState::delivered);
        QCOMPARE(replaced.source, QStringLiteral("Received from Remote"));
    }

    void receiptsForUnknownMessagesAreIgnored() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA);
        const QString before = a.c().statusText();
        test::probe(a.c()).peers().handleReceipt(
            {QUuid::createUuid(), kB, QStringLiteral("B"), ClipboardReceiptKind::skipped, 1},
            TransportPeerID(QStringLiteral("x"), QStringLiteral("B")));
        QCOMPARE(a.c().statusText(), before);
    }

    void presenceEveryTwelveSecondsToTrustedPeers() {
        Fleet fleet;
        auto& a = fleet.add(QStringLiteral("A"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("B"), kB, {kA});
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        const int before = fleet.network.messagesDelivered();
        fleet.advance(11.9);
        QCOMPARE(fleet.network.messagesDelivered(), before);
        fleet.advance(0.2);
        QCOMPARE(fleet.network.messagesDelivered(), before + 2);  // one beat each way
        QCOMPARE(a.c().peerState(kB)->lastReceiptText, std::optional(QStringLiteral("Nearby")));
        QVERIFY(*a.c().peerState(kB)->lastSeenAt >= fleet.clock.now() - 0.2);  // the beat, not the connection
    }

    void stalledSessionIsRebuiltOnce() {
        Fleet fleet;
        // A trusts B; B wants approval for A and so declines: A keeps a trusted Mac it cannot reach.
        auto& a = fleet.add(QStringLiteral("A"), kA, {kB});
        auto& b = fleet.add(QStringLiteral("B"), kB);
        a.c().start();
        b.c().start();
        fleet.advance(0.01);
        QVERIFY(test::probe(a.c()).connectedDeviceIDs().isEmpty());
        TransportSession* first = a.c().session();
        QStringList statuses;
        QObject::connect(&a.c(), &PastiqCoordinator::statusTextChanged,
                         [&] { statuses.append(a.c().statusText()); });
        fleet.advance(11);  // the watchdog asks at 6 s, but 12 s of silence have not passed
        QCOMPARE(a.c().session(), first);
        QVERIFY(statuses.contains(QStringLiteral("Refreshing the nearby computer connection...")));
        TransportSession* second = nullptr;
        for (int i = 0; i < 40 && !second; ++i) {
            fleet.advance(0.5);
            if (a.c().session() != first) {
                second = a.c().session();
            }
        }
        QVERIFY(second != nullptr);
        QCOMPARE(statuses.count(QStringLiteral("Refreshing the nearby computer connection...")) > 1, true);
        fleet.advance(9.5);  // the watchdog keeps asking, but not within 10 s of the last rebuild
        QCOMPARE(a.c().session(), second);
    }

    void forgedSenderIsRejected() {
        Fleet fleet;
        auto& b = fleet.add(QStringLiteral("B"), kB, {kA, QStringLiteral("0")});
        b.c().start();
        fleet.advance(0.01);
        // A raw computer with device id "0" (it orders first, so it invites) pretends to be A.
        auto transport = fleet.network.makeTransport(QStringLiteral("0"));
        const TransportPeerID me = transport->makeLocalPeer(QStringLiteral("Impostor"));
        auto session = transport->makeSession(me);
        auto browser = transport->makeBrowser(me, QStringLiteral("pastiq"));
        browser->invitePeer(test::probe(b.c()).peerID(), *session,
                            encodeInvitationContext({QStringLiteral("0"), QStringLiteral("Impostor")}), 10);
        fleet.advance(0.01);
        QCOMPARE(session->connectedPeers(), QList<TransportPeerID>{test::probe(b.c()).peerID()});
        ClipboardMessage forged = message(kA, QStringLiteral("trust me"));
        session->sendData(encodeWireMessage({PastiqWireMessage::Kind::clipboard, forged, {}, {}}),
                          test::probe(b.c()).peerID(), SendMode::reliable);
        fleet.advance(0.01);
        QCOMPARE(b.c().statusText(), QStringLiteral("Received invalid data from Impostor."));
        QVERIFY(b.c().clipboardHistory().isEmpty());
        session->sendData("not json", test::probe(b.c()).peerID(), SendMode::reliable);
        fleet.advance(0.01);
        QCOMPARE(b.c().statusText(), QStringLiteral("Received invalid data from Impostor."));
    }

    void wireMessagesDecodeStrictly_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("presence without body") << QByteArray(R"({"kind":"presence"})") << true;
        QTest::newRow("receipt kind with clipboard body only")
            << QByteArray(R"({"kind":"receipt","clipboard":null})") << true;
        QTest::newRow("failed receipt kind")
            << QByteArray(
                   R"({"kind":"receipt","receipt":{"messageID":"0F8FAD5B-D9CB-469F-A165-70867728950E","recipientID":"b","recipientName":"B","kind":"failed","sentAt":1}})")
            << false;
        QTest::newRow("clipboard without senderName")
            << QByteArray(
                   R"({"kind":"clipboard","clipboard":{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","senderID":"a","payload":{"kind":"text","attachments":[],"createdAt":1},"sentAt":1}})")
            << false;
        QTest::newRow("unknown kind") << QByteArray(R"({"kind":"hello"})") << false;
        QTest::newRow("presence, keys reordered, extra key")
            << QByteArray(
                   R"({"presence":{"sentAt":2,"x":1,"senderName":"A","senderID":"a"},"kind":"presence"})")
            << true;
    }
    void wireMessagesDecodeStrictly() {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QCOMPARE(decodeWireMessage(json).has_value(), decodes);
    }

    void wireRoundTrip() {
        PastiqWireMessage m{PastiqWireMessage::Kind::clipboard, message(kA, QStringLiteral("x")), {}, {}};
        QCOMPARE(*decodeWireMessage(encodeWireMessage(m)), m);
        PastiqWireMessage r{
            PastiqWireMessage::Kind::receipt,
            {},
            ClipboardReceipt{QUuid::createUuid(), kB, QStringLiteral("B"), ClipboardReceiptKind::skipped, 3},
            {}};
        QCOMPARE(*decodeWireMessage(encodeWireMessage(r)), r);
        // A message id written in lower case is the same id.
        const QByteArray upperID = r.receipt->messageID.toByteArray(QUuid::WithoutBraces).toUpper();
        const QByteArray lowerCase = encodeWireMessage(r).replace(upperID, upperID.toLower());
        QVERIFY(lowerCase.contains(upperID.toLower()));
        QCOMPARE(decodeWireMessage(lowerCase)->receipt->messageID, r.receipt->messageID);
        QCOMPARE(*decodeInvitationContext(encodeInvitationContext({kA, QStringLiteral("A")})),
                 (PeerInvitationContext{kA, QStringLiteral("A")}));
        QVERIFY(!decodeInvitationContext(R"({"deviceID":"a"})"));
        // A pairing step keeps what it is and the request it is about; one this version does not know
        // asks for nothing.
        const PeerInvitationContext step{kA, QStringLiteral("A"), PairingIntent::reject,
                                         QStringLiteral("r-1")};
        QCOMPARE(*decodeInvitationContext(encodeInvitationContext(step)), step);
        QCOMPARE(decodeInvitationContext(R"({"deviceID":"a","deviceName":"A","pairing":"merge"})")->pairing,
                 PairingIntent::none);
    }
};

QTEST_GUILESS_MAIN(TestPeerSync)
#include "tst_peer_sync.moc"
