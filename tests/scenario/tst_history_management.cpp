// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>

#include <QBuffer>
#include <QImage>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "TestFiles.h"
#include "model/ClipboardHistoryJson.h"
#include "storage/HistoryStore.h"

using namespace pastiq;
using pastiq::test::CoordinatorHarness;
using pastiq::test::pngBytes;
using pastiq::test::readFile;
using pastiq::test::writeFile;

namespace {

// The one-file history an earlier version left, read once and moved into the store.
QString legacyPath(CoordinatorHarness& h) {
    return h.folder.path() + QStringLiteral("/data/Pastiq/history.json");
}

QString storeFolder(CoordinatorHarness& h) {
    return h.folder.path() + QStringLiteral("/data/Pastiq/History");
}

ClipboardHistoryRecord storedItem(int i, bool pinned = false) {
    ClipboardHistoryRecord item;
    item.id = QUuid::createUuid();
    item.payload.text = QStringLiteral("stored %1").arg(i);
    item.fingerprint = item.payload.fingerprint();
    item.source = QStringLiteral("Copied on this computer");
    item.senderName = QStringLiteral("Old Name");
    item.date = 1000 + i;
    item.isPinned = pinned;
    return item;
}

// The history as the disk holds it.
std::optional<QList<ClipboardHistoryItem>> fileItems(const QString& root) {
    return HistoryStore(root + QStringLiteral("/data"), QString()).storedItems();
}
std::optional<QList<ClipboardHistoryItem>> fileItems(CoordinatorHarness& h) {
    return fileItems(h.folder.path());
}

// How a clip reaches the second computer of two that trust each other. Sent clips have their receipts
// written anyway; these are the ways that send nothing.
enum class Arrival { copiedWithSyncOff, copiedAlone, heldBackByTheGuard, received, screenshotAlone };

}  // namespace

Q_DECLARE_METATYPE(Arrival)

class TestHistoryManagement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A history file of an earlier version that cannot be decoded gives an empty history; it is kept
    // aside, never lost, and never taken for a new one.
    void undecodableFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("clearOnQuit");
        QTest::newRow("cut short") << QByteArray(R"([{"not": "a history")") << false;
        QTest::newRow("an object, not a list") << QByteArray(R"({"items": []})") << false;
        QTest::newRow("an item without its payload")
            << QByteArray(R"([{"id":"6F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9","fingerprint":"x"}])") << false;
        QTest::newRow("deleted at quit") << QByteArray(R"([{"not": "a history")") << true;
    }
    void undecodableFileIsKeptAside() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, clearOnQuit);
        CoordinatorHarness h;
        QVERIFY(writeFile(legacyPath(h), contents));
        h.storedDefaults().setBool(QStringLiteral("pq.settings.clearHistoryOnQuit"), clearOnQuit);
        PastiqCoordinator& c = h.make();
        QVERIFY(c.clipboardHistory().isEmpty());
        c.start();
        h.advance(1);
        QVERIFY(!QFile::exists(legacyPath(h)));
        QVERIFY(!fileItems(h));  // nothing recorded, nothing written
        h.pasteboard.copyString(QStringLiteral("fresh"));
        h.advance(0.3);
        c.togglePin(c.clipboardHistory().front());  // a change that writes
        if (clearOnQuit) {
            c.prepareForTermination();
            QVERIFY(!QFileInfo::exists(storeFolder(h)));
        } else {
            h.advance(0.5);
            QCOMPARE(fileItems(h)->size(), 1);
            QCOMPARE(QFile::permissions(storeFolder(h) + QStringLiteral("/index.json")) & 0x7077,
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QCOMPARE(readFile(legacyPath(h) + QStringLiteral(".corrupt")), contents);
        // Kept once: later writes leave the copy alone.
        c.deleteHistoryItem(c.clipboardHistory().front().id);
        h.advance(0.5);
        QCOMPARE(readFile(legacyPath(h) + QStringLiteral(".corrupt")), contents);
    }

    // An import keeps what fits within the history limit beside the clips here, and says so: how
    // many came in, how many were here already (or twice in the document), how many did not fit.
    void importSaysWhatItKept() {
        CoordinatorHarness h;
        QList<ClipboardHistoryRecord> present{storedItem(300), storedItem(200), storedItem(100)};
        QVERIFY(writeFile(legacyPath(h), encodeHistoryFile(present)));
        h.storedDefaults().setInteger(QStringLiteral("pq.settings.historyLimit"), 5);
        PastiqCoordinator& c = h.make();
        h.advance(1);
        const auto item = [](int date, bool longText = false) {
            ClipboardHistoryRecord r = storedItem(date);
            if (longText) {
                r.payload.text = QString(40000, QLatin1Char('a' + date % 26));
                r.fingerprint = r.payload.fingerprint();
            }
            return r;
        };
        ClipboardHistoryRecord pinnedThere = present[1];
        pinnedThere.isPinned = true;
        const ClipboardHistoryRecord n1 = item(400);
        const QList<ClipboardHistoryRecord> document{n1, pinnedThere, item(50, true), item(500, true),
                                                     n1, item(10),    item(600)};
        const QString path = h.folder.path() + QStringLiteral("/export.json");
        QVERIFY(writeFile(path, encodeHistoryFile(document)));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        std::optional<QString> said;
        c.importHistory(fd, [&said](const Outcome& o) { said = o.done ? o.message : QString(); });
        QCOMPARE(said, std::optional(QStringLiteral(
                           "Imported 3 clips (2 already there; 2 beyond the history limit of 5 not kept).")));
        QList<Timestamp> dates;
        for (const ClipboardHistoryItem& i : c.clipboardHistory()) {
            dates.append(i.date);
        }
        QCOMPARE(dates, (QList<Timestamp>{1200, 1600, 1500, 1400, 1300}));  // the pinned one first
        QVERIFY(c.clipboardHistory().front().isPinned);
        QCOMPARE(test::wholePayload(c, c.clipboardHistory()[2].id)->text, item(500, true).payload.text);
        h.advance(0.5);
        QCOMPARE(*fileItems(h), c.clipboardHistory());
        // Only the kept long text's bytes stay; the one that did not fit left none behind.
        QCOMPARE(QDir(storeFolder(h) + QStringLiteral("/blobs")).entryList(QDir::Files).size(), 1);
        // A document that is not a history changes nothing.
        QVERIFY(writeFile(path, "[" + encodeHistoryItem(item(700)) + ",{\"id\":1}]"));
        said.reset();
        c.importHistory(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC),
                        [&said](const Outcome& o) { said = o.done ? QString() : o.message; });
        QCOMPARE(said, std::optional(QStringLiteral("That file is not a Pastiq history.")));
        QCOMPARE(c.clipboardHistory().size(), 5);
    }

    // What a start could not read of the history is said, and outlasts the ready line.
    void unreadableChangesAreSaid() {
        CoordinatorHarness h;
        {
            PastiqCoordinator& c = h.make();
            c.start();
            for (int i = 0; i < 4; ++i) {
                h.pasteboard.copyString(QStringLiteral("clip %1").arg(i));
                h.advance(1);
            }
            c.prepareForTermination();
            h.coordinator.reset();
        }
        const QString journal = storeFolder(h) + QStringLiteral("/journal");
        QByteArray bytes = readFile(journal);
        // The header, then a line for each copy after the first (the first write makes the snapshot):
        // the second copy's change and the third's are lost.
        const qsizetype second = bytes.indexOf('\n', bytes.indexOf('\n') + 1) + 1;
        bytes[second] = 'z';
        QVERIFY(writeFile(journal, bytes));
        PastiqCoordinator& c = h.make();
        c.start();
        QCOMPARE(c.clipboardHistory().size(), 3);  // the two before, and the last one still on the clipboard
        QCOMPARE(
            c.statusText(),
            QStringLiteral("2 changes to the history could not be read; the history as it was is kept in %1.")
                .arg(storeFolder(h) + QStringLiteral(".corrupt")));
    }

    // Whichever way a clip is recorded, the debounced write puts it on disk: a crash later loses
    // nothing that was recorded half a second before.
    void everyRecordedClipIsWritten_data() {
        QTest::addColumn<Arrival>("arrival");
        QTest::newRow("copied with sync off") << Arrival::copiedWithSyncOff;
        QTest::newRow("copied with nobody to send to") << Arrival::copiedAlone;
        QTest::newRow("copied and held back by the guard") << Arrival::heldBackByTheGuard;
        QTest::newRow("received from the other computer") << Arrival::received;
        QTest::newRow("screenshot with nobody to send to") << Arrival::screenshotAlone;
    }
    void everyRecordedClipIsWritten() {
        QFETCH(Arrival, arrival);
        const QString idA = QStringLiteral("9f000000-0000-4000-8000-00000000000a");
        const QString idB = QStringLiteral("10a00000-0000-4000-8000-00000000000b");
        QTemporaryDir screenshots;
        test::Fleet fleet;
        auto& a = fleet.add(QStringLiteral("Studio"), idA, {idB});
        auto& b = fleet.add(QStringLiteral("Laptop"), idB, {idA});
        b.system.screenshots = {screenshots.path(), QStringLiteral("Screenshot"), QString()};
        if (arrival != Arrival::copiedAlone && arrival != Arrival::screenshotAlone) {
            a.c().start();
        }
        b.c().start();
        fleet.advance(1);
        switch (arrival) {
            case Arrival::copiedWithSyncOff:
                b.c().setSyncEnabled(false);
                b.pasteboard.copyString(QStringLiteral("kept here"));
                break;
            case Arrival::copiedAlone:
                b.pasteboard.copyString(QStringLiteral("nobody listens"));
                break;
            case Arrival::heldBackByTheGuard:
                QCOMPARE(test::probe(b.c()).connectedDeviceIDs(), QSet<QString>{idA});
                b.pasteboard.copyString(QStringLiteral("api_key=abcdefghijklmnopqrst"));
                break;
            case Arrival::received:
                a.pasteboard.copyString(QStringLiteral("from the studio"));
                break;
            case Arrival::screenshotAlone:
                QVERIFY(writeFile(screenshots.path() + QStringLiteral("/Screenshot 1.png"), pngBytes(3, 3)));
                b.system.announceScreenshot(screenshots.path() + QStringLiteral("/Screenshot 1.png"));
                break;
        }
        fleet.advance(0.3);
        QCOMPARE(b.c().clipboardHistory().size(), 1);
        fleet.advance(0.5);
        const auto written = fileItems(b.folder.path());
        QVERIFY(written.has_value());
        QCOMPARE(*written, b.c().clipboardHistory());
    }

    void loadTrimsAndRewrites() {
        CoordinatorHarness h;
        QList<ClipboardHistoryRecord> stored;
        for (int i = 0; i < 80; ++i) {
            stored.append(storedItem(i, i == 3));
        }
        QVERIFY(writeFile(legacyPath(h), encodeHistoryFile(stored)));
        h.storedDefaults().setStringArray(QStringLiteral("pinned-fingerprints"), {stored[10].fingerprint});
        PastiqCoordinator& c = h.make();
        QCOMPARE(c.clipboardHistory().size(), 50);
        QCOMPARE(c.clipboardHistory().front().id, stored[3].id);  // pinned first
        // The file's pins win over the stored set.
        QCOMPARE(test::probe(c).pinnedFingerprints(), QSet<QString>{stored[3].fingerprint});
        QCOMPARE(fileItems(h)->size(), 80);  // moved into the store whole before anything is trimmed
        QVERIFY(!QFile::exists(legacyPath(h)));
        h.advance(0.49);
        QCOMPARE(fileItems(h)->size(), 80);
        h.advance(0.02);
        QCOMPARE(fileItems(h)->size(), 50);
    }

    // An older history with two entries of one clip holds one after loading, and it stays that one
    // through copies that trim the history and a copy of that clip again.
    void oneEntryPerClip() {
        CoordinatorHarness h;
        QList<ClipboardHistoryRecord> stored;
        for (int i = 0; i < 40; ++i) {
            stored.append(storedItem(i));
        }
        ClipboardHistoryRecord twin = stored[39];  // the newest, again, a little older
        twin.id = QUuid::createUuid();
        twin.date = stored[20].date;
        stored.append(twin);
        QVERIFY(writeFile(legacyPath(h), encodeHistoryFile(stored)));
        PastiqCoordinator& c = h.make();
        const auto entriesOf = [&c](const QString& fingerprint) {
            QList<QUuid> ids;
            for (const ClipboardHistoryItem& item : c.clipboardHistory()) {
                if (item.fingerprint == fingerprint) {
                    ids.append(item.id);
                }
            }
            return ids;
        };
        QCOMPARE(c.clipboardHistory().size(), 40);
        const QList<QUuid> one = entriesOf(twin.fingerprint);
        QCOMPARE(one.size(), 1);
        c.start();
        h.advance(1);
        for (int i = 0; i < 15; ++i) {  // past the limit of 50: each copy trims the oldest
            h.pasteboard.copyString(QStringLiteral("fresh %1").arg(i));
            h.advance(0.3);
        }
        QCOMPARE(c.clipboardHistory().size(), 50);
        h.pasteboard.copyString(*twin.payload.text);
        h.advance(0.3);
        QCOMPARE(entriesOf(twin.fingerprint), one);
    }

    // A delete undone brings the clip back whole with its pin, whether its bytes were already written
    // or only staged, and after the list without it was written; a delete not undone lets its bytes
    // go; a clip copied again meanwhile is not doubled, only its pin comes back.
    void undoingADelete_data() {
        QTest::addColumn<bool>("writtenFirst");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("copiedAgain");
        QTest::newRow("written, undone") << true << true << false;
        QTest::newRow("only staged, undone") << false << true << false;
        QTest::newRow("not undone") << true << false << false;
        QTest::newRow("copied again meanwhile") << true << true << true;
    }
    void undoingADelete() {
        QFETCH(bool, writtenFirst);
        QFETCH(bool, undo);
        QFETCH(bool, copiedAgain);
        CoordinatorHarness h;
        const QByteArray png = pngBytes(40, 30);
        QString fingerprint;
        {
            PastiqCoordinator& c = h.make();
            c.start();
            h.pasteboard.copyString(QStringLiteral("a text beside it"));
            h.advance(0.3);
            h.pasteboard.clearContents();
            h.pasteboard.setData(png, PasteboardType::png);
            h.advance(writtenFirst ? 1 : 0.3);
            ClipboardHistoryItem image = c.clipboardHistory().front();
            QVERIFY(image.payload.imageByteCount);
            fingerprint = image.fingerprint;
            c.togglePin(image);
            std::optional<DeletedClip> deleted = c.deleteHistoryItem(image.id).clip;
            QVERIFY(deleted && deleted->held);
            QCOMPARE(c.clipboardHistory().size(), 1);
            h.advance(1);  // the list without it is on disk
            if (copiedAgain) {
                h.pasteboard.clearContents();
                h.pasteboard.setData(png, PasteboardType::png);
                h.advance(0.3);
            }
            if (undo) {
                QCOMPARE(c.undeleteHistoryItem(*deleted).done, !copiedAgain);
            }
            deleted.reset();
            h.pasteboard.clearContents();  // nothing for the next start to record
            h.advance(1);
            c.prepareForTermination();
            h.coordinator.reset();
        }
        PastiqCoordinator& c = h.make();
        c.start();
        const auto& items = c.clipboardHistory();
        const auto image = std::find_if(items.cbegin(), items.cend(), [&](const ClipboardHistoryItem& i) {
            return i.fingerprint == fingerprint;
        });
        const qsizetype blobs = QDir(storeFolder(h) + QStringLiteral("/blobs")).entryList(QDir::Files).size();
        if (!undo) {
            QCOMPARE(image, items.cend());
            QCOMPARE(blobs, 0);
            return;
        }
        QCOMPARE(items.size(), 2);
        QVERIFY(image != items.cend());
        QCOMPARE(image->isPinned, true);
        QCOMPARE(test::wholePayload(c, image->id)->imageData, std::optional(png));
        QCOMPARE(blobs, 1);
    }

    void pinsAfterDeletionAndAfterTrimming() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        auto copy = [&](const QString& text) {
            h.pasteboard.copyString(text);
            h.advance(0.3);
            return c.clipboardHistory();
        };
        copy(QStringLiteral("pin then delete"));
        c.togglePin(c.clipboardHistory().front());
        QVERIFY(c.clipboardHistory().front().isPinned);
        c.deleteHistoryItem(c.clipboardHistory().front().id);
        QCOMPARE(c.statusText(), QStringLiteral("Clip deleted."));
        copy(QStringLiteral("pin then delete"));
        QVERIFY(!c.clipboardHistory().front().isPinned);

        c.setHistoryLimit(2);
        copy(QStringLiteral("pin then trim"));
        c.togglePin(c.clipboardHistory().front());
        copy(QStringLiteral("a newer pinned clip"));
        c.togglePin(c.clipboardHistory().back());
        c.setHistoryLimit(1);  // the newer pinned clip stays; the older is trimmed, pinned or not
        QCOMPARE(c.clipboardHistory().front().payload.text, QStringLiteral("a newer pinned clip"));
        c.deleteHistoryItem(c.clipboardHistory().front().id);
        QVERIFY(c.clipboardHistory().isEmpty());
        c.setHistoryLimit(5);
        copy(QStringLiteral("pin then trim"));
        QVERIFY(c.clipboardHistory().front().isPinned);
        QVERIFY(DefaultsStore(h.defaultsPath()).stringArray(QStringLiteral("pinned-fingerprints"))->size() ==
                1);
    }

    void restoringPutsTheClipBackWithoutRecordingIt() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        for (const char* text : {"first", "second"}) {
            h.pasteboard.copyString(QString::fromLatin1(text));
            h.advance(0.3);
        }
        c.setSyncEnabled(false);
        h.advance(1);
        const ClipboardHistoryItem first = c.clipboardHistory().back();
        std::optional<bool> restored;
        c.restoreHistoryItem(QUuid::createUuid(), [&restored](const Outcome& o) { restored = o.done; });
        QCOMPARE(restored, std::optional(false));  // no such clip: said, and not done
        QCOMPARE(c.statusText(), QStringLiteral("That history item is no longer available."));
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("second"));
        c.restoreHistoryItem(first.id, [&restored](const Outcome& o) { restored = o.done; });
        QCOMPARE(restored, std::optional(true));
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("first"));
        QCOMPARE(c.clipboardHistory().front().id, first.id);
        QCOMPARE(c.clipboardHistory().front().source, QStringLiteral("Restored from history"));
        QCOMPARE(c.clipboardHistory().front().payload, first.payload);  // createdAt untouched
        const quint64 revision = c.historyRevision();
        h.advance(1.3);
        QCOMPARE(c.historyRevision(), revision);  // the poll saw our own write as nothing new
        QCOMPARE(test::probe(c).recentlyCopiedHistoryItemID(), std::nullopt);  // the highlight has ended

        c.restoreHistoryItem(first.id);
        h.advance(1.0);
        c.restoreHistoryItem(first.id);  // again within 1.2 s: the highlight lasts 1.2 s from here
        h.advance(1.1);
        QCOMPARE(test::probe(c).recentlyCopiedHistoryItemID(), std::optional(first.id));
        h.advance(0.2);
        QVERIFY(!test::probe(c).recentlyCopiedHistoryItemID());

        c.restoreHistoryItem(QUuid::createUuid());
        QCOMPARE(c.statusText(), QStringLiteral("That history item is no longer available."));
    }

    // A file copied here comes back from the history as the file manager offered it: at its own
    // path. A received file comes back as a copy under its own name; a received path is a file on
    // the sender's disk, never this computer's. Copies go when their clip has left the history and
    // the clipboard.
    void restoringFiles() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        const QString alpha = h.folder.path() + QStringLiteral("/home/alpha.txt");
        QVERIFY(writeFile(alpha, "alpha"));
        h.pasteboard.clearContents();
        h.pasteboard.writeURLs({QUrl::fromLocalFile(alpha)});
        h.advance(0.3);
        const ClipboardHistoryItem local = c.clipboardHistory().front();
        QCOMPARE(local.payload.kind, ClipboardPayloadKind::file);

        ClipboardMessage message;
        message.id = QUuid::createUuid();
        message.senderID = QStringLiteral("other-device");
        message.senderName = QStringLiteral("Other");
        message.sentAt = 2000;
        message.payload.kind = ClipboardPayloadKind::file;
        ClipboardAttachment sent;
        sent.id = QUuid::createUuid();
        sent.name = QStringLiteral("report.txt");
        sent.originalPath = QStringLiteral("/home/other/report.txt");
        sent.inlineData = QByteArray("sent");
        ClipboardAttachment reference = sent;
        reference.name = QStringLiteral("alpha.txt");
        reference.originalPath = alpha;  // the same path as a file of ours
        reference.inlineData.reset();
        message.payload.attachments = {sent, reference};
        test::probe(c).applyIncomingClipboardMessage(message, QStringLiteral("Clipboard updated"));
        const QList<QUrl> received = h.pasteboard.readURLs();
        QCOMPARE(received.size(), 1);
        const QString copy = received.front().toLocalFile();
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("report.txt"));
        QCOMPARE(readFile(copy), QByteArray("sent"));
        const auto isReceived = [](const ClipboardHistoryItem& i) { return i.wasDeliveredRemotely; };
        const ClipboardHistoryItem receivedItem =
            *std::find_if(c.clipboardHistory().cbegin(), c.clipboardHistory().cend(), isReceived);

        c.restoreHistoryItem(local.id);
        QCOMPARE(h.pasteboard.readURLs(), QList<QUrl>{QUrl::fromLocalFile(alpha)});
        QVERIFY(QFileInfo::exists(copy));  // its clip is still in the history

        c.restoreHistoryItem(receivedItem.id);
        const QList<QUrl> again = h.pasteboard.readURLs();
        QCOMPARE(again.size(), 1);
        QCOMPARE(QFileInfo(again.front().toLocalFile()).fileName(), QStringLiteral("report.txt"));
        const QString restoredCopy = again.front().toLocalFile();

        h.pasteboard.copyString(QStringLiteral("something else"));
        h.advance(0.3);
        QVERIFY(QFileInfo::exists(restoredCopy));  // off the clipboard, still in the history
        c.deleteHistoryItem(receivedItem.id);
        QVERIFY(!QFileInfo::exists(restoredCopy));
        QVERIFY(!QFileInfo::exists(QFileInfo(restoredCopy).path()));
    }

    // A write comes half a second after the first change it has not taken, however many follow:
    // changes that keep coming never hold it back, and those within the half second share it.
    void changesAreWrittenHalfASecondAfterTheFirst() {
        CoordinatorHarness h;
        QList<ClipboardHistoryRecord> stored{storedItem(1), storedItem(2), storedItem(3)};
        QVERIFY(writeFile(legacyPath(h), encodeHistoryFile(stored)));
        PastiqCoordinator& c = h.make();
        c.start();
        h.advance(1);  // the rewrite after loading
        c.deleteHistoryItem(stored[0].id);
        h.advance(0.3);
        c.deleteHistoryItem(stored[1].id);
        h.advance(0.19);
        QCOMPARE(fileItems(h)->size(), 3);
        h.advance(0.02);
        QCOMPARE(fileItems(h)->size(), 1);  // both deletions, in one write
        // A copy every 0.3 s for six seconds: each is on disk within half a second of being taken.
        for (int i = 0; i < 20; ++i) {
            h.pasteboard.copyString(QStringLiteral("stream %1").arg(i));
            h.advance(0.3);
            if (i % 2 == 1) {
                c.togglePin(c.clipboardHistory().front());
            }
            // Taken by the next poll at the latest, then written within half a second.
            const QString due = QStringLiteral("stream %1").arg(i - 3);
            const auto onDisk = fileItems(h);
            QVERIFY2(i < 3 || std::any_of(
                                  onDisk->cbegin(), onDisk->cend(),
                                  [&](const ClipboardHistoryItem& item) { return item.payload.text == due; }),
                     qPrintable(due + QStringLiteral(" is not on disk 0.9 s after it was copied")));
        }
        h.advance(0.5);
        QCOMPARE(*fileItems(h), c.clipboardHistory());  // pins included
        c.deleteHistoryItem(QUuid::createUuid());       // unknown: nothing
        QVERIFY(!test::probe(c).isHistoryWriteScheduled());
    }

    // A copy tells the store only its own change (the clip, and what the limit pushed out); the disk
    // must still end up holding exactly the list, through trims, a clip copied again, pins and deletes.
    void copiesAreWrittenByTheirChanges() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.setHistoryLimit(5);
        c.start();
        const auto copy = [&](const QString& text) {
            h.pasteboard.copyString(text);
            h.advance(PastiqCoordinator::clipboardPollInterval);
        };
        for (int i = 0; i < 8; ++i) {
            copy(QStringLiteral("t%1").arg(i));  // the last three push the first three out
        }
        h.advance(0.6);
        QCOMPARE(*fileItems(h), c.clipboardHistory());
        copy(QStringLiteral("t4"));  // already there: it moves to the top, one entry
        c.togglePin(c.clipboardHistory().back());
        copy(QStringLiteral("t8"));
        copy(QStringLiteral("t9"));  // the pinned clip stays; the oldest unpinned ones go
        c.deleteHistoryItem(c.clipboardHistory()[2].id);
        copy(QStringLiteral("t6"));
        copy(QStringLiteral("t10"));
        h.advance(0.6);
        QCOMPARE(c.clipboardHistory().size(), 5);
        QCOMPARE(*fileItems(h), c.clipboardHistory());
    }

    void quitWritesOnceOrDeletes() {
        {
            CoordinatorHarness h;
            PastiqCoordinator& c = h.make();
            c.start();
            h.pasteboard.copyString(QStringLiteral("kept at quit"));
            h.advance(0.3);
            c.prepareForTermination();
            QCOMPARE(fileItems(h)->size(), 1);
            QDir(storeFolder(h)).removeRecursively();
            c.prepareForTermination();  // runs once: nothing written again
            QVERIFY(!QFileInfo::exists(storeFolder(h)));
        }
        CoordinatorHarness h;
        QVERIFY(writeFile(legacyPath(h), encodeHistoryFile({storedItem(1)})));
        h.storedDefaults().setBool(QStringLiteral("pq.settings.clearHistoryOnQuit"), true);
        PastiqCoordinator& c = h.make();
        QVERIFY(test::probe(c).isHistoryWriteScheduled());  // the rewrite after loading is pending
        c.prepareForTermination();
        QVERIFY(!QFileInfo::exists(storeFolder(h)) && !QFile::exists(legacyPath(h)));
        h.advance(2);
        QVERIFY(!QFileInfo::exists(storeFolder(h)));  // and the pending write never comes back
    }

    void thumbnailsAndLatestItem() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        h.pasteboard.clearContents();
        h.pasteboard.setData(pngBytes(4000, 1000), PasteboardType::png);
        h.advance(0.3);
        const QString fp = c.clipboardHistory().front().fingerprint;
        QCOMPARE(QImage::fromData(c.imageThumbnailByFingerprint().value(fp)).size(), QSize(512, 128));
        QVERIFY(!test::probe(c).isThumbnailPending(fp));

        h.pasteboard.clearContents();
        h.pasteboard.setData(QByteArray("not really a png"), PasteboardType::png);
        h.advance(0.3);
        const ClipboardHistoryItem broken = c.clipboardHistory().front();
        QVERIFY(!c.imageThumbnailByFingerprint().contains(broken.fingerprint));
        QVERIFY(!test::probe(c).isThumbnailPending(broken.fingerprint));  // free to be tried again

        c.deleteHistoryItem(c.clipboardHistory().back().id);
        h.pasteboard.copyString(QStringLiteral("newest"));
        h.advance(0.3);
        QVERIFY(!c.imageThumbnailByFingerprint().contains(fp));  // pruned with its item

        c.togglePin(c.clipboardHistory().back());
        h.clock.advance(7 * 86400);
        h.pasteboard.copyString(QStringLiteral("now"));
        h.advance(0.3);
        QCOMPARE(test::probe(c).latestClipboardItem()->id, broken.id);
    }

    // Clips loaded at start have no thumbnail until a view asks; the answer comes once it is made.
    void thumbnailsAreMadeWhenAViewAsks() {
        CoordinatorHarness h;
        QStringList images;
        QString broken;
        QString text;
        {
            PastiqCoordinator& c = h.make();
            c.start();
            for (int width : {800, 900, 1000}) {
                h.pasteboard.clearContents();
                h.pasteboard.setData(pngBytes(width, 200), PasteboardType::png);
                h.advance(0.3);
                images.append(c.clipboardHistory().front().fingerprint);
            }
            h.pasteboard.clearContents();
            h.pasteboard.setData(QByteArray("not really a png"), PasteboardType::png);
            h.advance(0.3);
            broken = c.clipboardHistory().front().fingerprint;
            h.pasteboard.copyString(QStringLiteral("words"));
            h.advance(0.3);
            text = c.clipboardHistory().front().fingerprint;
            c.prepareForTermination();
        }
        QueuedExecutor slow;
        PastiqCoordinator& c = h.make(&slow);
        slow.runAll();
        QVERIFY(c.imageThumbnailByFingerprint().isEmpty());
        QList<QByteArray> answers;
        auto ask = [&](const QString& fingerprint) {
            c.requestThumbnail(fingerprint, [&answers](QByteArray bytes) { answers.append(bytes); });
        };

        ask(images[0]);
        ask(images[0]);  // two views of one clip wait for one making
        QCOMPARE(answers.size(), 0);
        QCOMPARE(slow.pending(), std::size_t(1));
        slow.runAll();
        QCOMPARE(answers.size(), 2);
        QCOMPARE(QImage::fromData(answers[0]).size(), QSize(512, 128));
        QCOMPARE(answers[1], answers[0]);
        QCOMPARE(c.imageThumbnailByFingerprint().value(images[0]), answers[0]);

        answers.clear();
        ask(images[0]);  // kept: answered at once
        ask(text);
        ask(QStringLiteral("no such clip"));
        QCOMPARE(answers.size(), 3);
        QVERIFY(!answers[0].isEmpty() && answers[1].isEmpty() && answers[2].isEmpty());

        answers.clear();
        ask(broken);
        slow.runAll();
        ask(broken);  // failed once: not read again for the next view
        QCOMPARE(slow.pending(), std::size_t(0));
        QCOMPARE(answers, (QList<QByteArray>{QByteArray(), QByteArray()}));

        answers.clear();
        ask(images[1]);
        const auto deleted =
            std::find_if(c.clipboardHistory().cbegin(), c.clipboardHistory().cend(),
                         [&](const ClipboardHistoryItem& i) { return i.fingerprint == images[1]; });
        c.deleteHistoryItem(deleted->id);
        slow.runAll();
        QCOMPARE(answers, QList<QByteArray>{QByteArray()});  // gone meanwhile: nothing, and nothing kept
        QVERIFY(!c.imageThumbnailByFingerprint().contains(images[1]));

        answers.clear();
        ask(images[2]);
        c.prepareForTermination();  // quitting answers whoever still waits
        const std::size_t queued = slow.pending();
        ask(images[2]);  // and whoever asks from then on, at once
        QCOMPARE(answers, (QList<QByteArray>{QByteArray(), QByteArray()}));
        QCOMPARE(slow.pending(), queued);
    }

    void secretsMarkedByTheClipboardAreNotRecorded() {
        CoordinatorHarness h;
        h.system.frontmost = {QStringLiteral("org.example.Vault"), QStringLiteral("Vault")};
        PastiqCoordinator& c = h.make();
        c.start();
        h.pasteboard.clearContents();
        h.pasteboard.setString(QStringLiteral("hunter2"), PasteboardType::string);
        h.pasteboard.setData("secret", QStringLiteral("x-kde-passwordManagerHint"));
        h.advance(0.3);
        QVERIFY(c.clipboardHistory().isEmpty());
        QCOMPARE(c.statusText(), QStringLiteral("Skipped clipboard from Vault."));

        c.setBlockPasswordManagerClips(false);
        h.pasteboard.clearContents();
        h.pasteboard.setString(QStringLiteral("hunter3"), PasteboardType::string);
        h.pasteboard.setData("secret", QStringLiteral("x-kde-passwordManagerHint"));
        h.advance(0.3);
        QCOMPARE(c.clipboardHistory().size(), 1);
    }

    void excludedApplications() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        c.addFrontmostApplicationToExclusions();
        QCOMPARE(c.statusText(), QStringLiteral("No frontmost app was detected."));
        h.system.frontmost = {QStringLiteral("org.example.Notes"), std::nullopt};
        c.addFrontmostApplicationToExclusions();
        c.addFrontmostApplicationToExclusions();
        QCOMPARE(c.statusText(), QStringLiteral("Excluded org.example.Notes from sync."));
        QCOMPARE(c.excludedApplications().size(), 1);
        h.pasteboard.copyString(QStringLiteral("private notes"));
        h.advance(0.3);
        QVERIFY(c.clipboardHistory().isEmpty());
        QCOMPARE(c.statusText(), QStringLiteral("Skipped clipboard from excluded app org.example.Notes."));
        const QByteArray stored = *DefaultsStore(h.defaultsPath()).data(QStringLiteral("excluded-app-map"));
        QCOMPARE(stored, QByteArray(R"({"org.example.Notes":"org.example.Notes"})"));

        c.removeExcludedApplication(c.excludedApplications().front());
        QCOMPARE(c.statusText(), QStringLiteral("Removed org.example.Notes from exclusions."));
        h.pasteboard.copyString(QStringLiteral("private notes"));
        h.advance(0.3);
        QCOMPARE(c.clipboardHistory().size(), 1);
    }

    void guardAsksOnceForLikelySecrets() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        using A = SensitiveAction;
        ClipboardPayload clean;
        clean.text = QStringLiteral("hello");
        ClipboardPayload secret;
        secret.text = QStringLiteral("api_key=abcdefghijklmnopqrst");
        ClipboardPayload other;
        other.text = QStringLiteral("ghp_abcdefghijklmnopqrstuvwxyz0123456789");
        ClipboardPayload key;
        key.text = QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----");
        const QString ask = QStringLiteral(
            "Possible token, API key, or credential detected. Use the same send action again within 30 "
            "seconds to send once.");

        QVERIFY(test::probe(c).guardSensitivePayload(clean, A::automaticSync));
        QVERIFY(!test::probe(c).guardSensitivePayload(secret, A::automaticSync));
        QCOMPARE(c.statusText(),
                 QStringLiteral("Possible token, API key, or credential detected. Pastiq kept it local."));
        QVERIFY(!test::probe(c).sensitiveContentApproval());

        QVERIFY(!test::probe(c).guardSensitivePayload(secret, A::manualSend));
        QCOMPARE(c.statusText(), ask);
        QVERIFY(test::probe(c).guardSensitivePayload(clean,
                                                     A::manualSend));  // clean clips leave the approval alone
        h.clock.advance(10);
        QVERIFY(test::probe(c).guardSensitivePayload(secret, A::manualSend));
        QVERIFY(!test::probe(c).guardSensitivePayload(secret, A::manualSend));  // used up: asks again

        h.clock.advance(30);  // exactly 30 s later is too late
        QVERIFY(!test::probe(c).guardSensitivePayload(secret, A::manualSend));

        QVERIFY(
            !test::probe(c).guardSensitivePayload(other, A::manualSend));  // replaces the approval for secret
        QVERIFY(!test::probe(c).guardSensitivePayload(secret, A::manualSend));

        for (int i = 0; i < 2; ++i) {
            QVERIFY(!test::probe(c).guardSensitivePayload(key, A::manualSend));
            QCOMPARE(c.statusText(),
                     QStringLiteral("Private key material detected. Pastiq kept it out of team sync."));
        }
        QCOMPARE(test::probe(c).sensitiveContentApproval()->fingerprint, secret.fingerprint());
    }
};

QTEST_GUILESS_MAIN(TestHistoryManagement)
#include "tst_history_management.moc"
