// SPDX-License-Identifier: GPL-3.0-or-later
// The history on disk: large bytes written once beside a small index, gone with their clip, whole after
// a crash at any point, and an older history file brought in with everything it held.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "TestFiles.h"
#include "model/ClipboardHistoryJson.h"
#include "model/HistoryIndexJson.h"
#include "model/Sha256.h"
#include "storage/HistoryStore.h"

using namespace pastiq;
using pastiq::test::readFile;
using pastiq::test::writeFile;

namespace {

// Only whole 32-bit words are filled, so size must be a multiple of 4 or the last bytes stay
// uninitialised; the sizes used here, 262144 and 5000, both are. A fixed seed gives the same
// bytes, and so the same digest, on each run.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes;
}

// The fingerprint is computed from the payload, so the payload has to be complete first. Callers
// that change the payload afterwards must compute it again.
ClipboardHistoryRecord textRecord(const QString& text, Timestamp date) {
    ClipboardHistoryRecord r;
    r.id = QUuid::createUuid();
    r.payload.text = text;
    r.payload.createdAt = date;
    r.fingerprint = r.payload.fingerprint();
    r.source = QStringLiteral("Copied on this computer");
    r.senderName = QStringLiteral("Studio");
    r.date = date;
    return r;
}

// Takes the common fields from textRecord, then drops the text and renews the fingerprint, which
// until then described an empty text clip. Different seeds give different image bytes.
ClipboardHistoryRecord imageRecord(quint32 seed, Timestamp date) {
    ClipboardHistoryRecord r = textRecord(QString(), date);
    r.payload.kind = ClipboardPayloadKind::image;
    r.payload.text.reset();
    r.payload.imageData = randomBytes(256 * 1024, seed);
    r.payload.imageWidth = 64;
    r.payload.imageHeight = 32;
    r.fingerprint = r.payload.fingerprint();
    return r;
}

// A file clip with its content inlined, and a text longer than the history keeps in memory.
ClipboardHistoryRecord fileRecord(Timestamp date) {
    ClipboardHistoryRecord r = textRecord(QString(), date);
    r.payload.kind = ClipboardPayloadKind::file;
    r.payload.text.reset();
    ClipboardAttachment inlined;
    inlined.id = QUuid::createUuid();
    inlined.name = QStringLiteral("notes.txt");
    inlined.originalPath = QStringLiteral("/home/a/notes.txt");
    inlined.byteCount = 5000;
    inlined.inlineData = randomBytes(5000, 7);
    // Copied from the inlined attachment, so path and byteCount carry over; apart from id and name
    // only the missing bytes tell the two apart. Such a reference must come back without content,
    // not with empty content.
    ClipboardAttachment reference = inlined;
    reference.id = QUuid::createUuid();
    reference.name = QStringLiteral("big.iso");
    reference.inlineData.reset();
    r.payload.attachments = {inlined, reference};
    r.fingerprint = r.payload.fingerprint();
    return r;
}

// A text copied with its formatting: a form small enough for the index, and one that is a blob.
ClipboardHistoryRecord formattedRecord(const QString& text, Timestamp date, quint32 seed,
                                       qsizetype largeBytes) {
    ClipboardHistoryRecord r = textRecord(text, date);
    r.payload.formattedText = {{QStringLiteral("text/html"), "<b>" + text.toUtf8() + "</b>"}};
    if (largeBytes > 0) {
        r.payload.formattedText.append({QStringLiteral("text/rtf"), randomBytes(largeBytes, seed)});
    }
    return r;
}

// Adds lines until the text is longer than kSummaryTextLength, counted in UTF-16 units, so that
// the summary alone cannot give it back. The characters take 2, 3 and 4 bytes in UTF-8 and the
// last is a surrogate pair in QString, so a cut in the wrong place would damage the text.
ClipboardHistoryRecord longTextRecord(Timestamp date) {
    QString text;
    for (int i = 0; text.size() <= kSummaryTextLength; ++i) {
        text += QStringLiteral("line %1 \u00e9\u4e2d\U0001F600\n").arg(i);
    }
    return textRecord(text, date);
}

struct Store {
    QTemporaryDir root;
    std::unique_ptr<HistoryStore> store = fresh();

    std::unique_ptr<HistoryStore> fresh() const {
        return std::make_unique<HistoryStore>(root.path(), QString());
    }
    // A new run of the program: the store read again from the disk.
    std::optional<QList<ClipboardHistoryItem>> restart() {
        // The new store is built before the assignment destroys the old one, so both exist on the
        // folder for a moment. What only the old one held in memory does not reach the new one.
        store = fresh();
        return store->load();
    }
    QString folder() const { return store->folder(); }
    QString blobs() const { return folder() + QStringLiteral("/blobs"); }
    // Hidden files are listed too, so a leftover with a dotted name would fail the comparisons as
    // well. A folder that does not exist gives an empty list.
    QStringList blobNames() const { return QDir(blobs()).entryList(QDir::Files | QDir::Hidden); }

    // Hands the clips over as the coordinator does, then writes the list they make.
    bool record(const QList<ClipboardHistoryRecord>& records) {
        QList<ClipboardHistoryItem> items;
        for (const ClipboardHistoryRecord& r : records) {
            store->stage(r.fingerprint, r.payload);
            items.append(summarize(r));
        }
        return store->write(items, store->nextSequence()).written;
    }
    bool write(const QList<ClipboardHistoryRecord>& records) {
        QList<ClipboardHistoryItem> items;
        for (const ClipboardHistoryRecord& r : records) {
            items.append(summarize(r));
        }
        return store->write(items, store->nextSequence()).written;
    }
};

// The struct starts zeroed and the result of stat is not looked at: a path that does not exist
// gives mode 0, which cannot pass for 0700 or 0600.
struct stat statusOf(const QString& path) {
    struct stat status = {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}
// An unchanged inode shows that the file was not replaced by a new one under the same name, as
// writing a temporary file and renaming it would do.
ino_t inode(const QString& path) {
    return statusOf(path).st_ino;
}

enum class Damage { tornLastChange, journalOfAnOlderSnapshot, journalMissing, strayAndHalfWrittenBlobs };

}  // namespace

// Both types travel through the test tables inside a QVariant, which needs them declared as
// metatypes, outside any namespace and before their first use in addColumn.
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(pastiq::ClipboardHistoryRecord)

class TestHistoryStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Changes replayed at start: each put entry after the one it follows, a changed entry moved, a
    // removed one gone, however many changes come in one replay.
    void journalChangesReplayInOrder() {
        const auto entry = [](const char* name) {
            HistoryIndexEntry e;
            e.item.id = QUuid::createUuidV5(QUuid(), QByteArray(name));
            e.item.fingerprint = QString::fromLatin1(name);
            return e;
        };
        const auto names = [](const QList<HistoryIndexEntry>& entries) {
            QStringList out;
            for (const HistoryIndexEntry& e : entries) {
                out.append(e.item.fingerprint);
            }
            return out;
        };
        QList<HistoryIndexEntry> entries;
        for (const char* name : {"pin", "a", "b", "c", "d", "e", "f", "g"}) {
            entries.append(entry(name));
        }
        const QUuid pin = entry("pin").item.id;
        const QList<HistoryJournalChange> changes{
            {{entry("new1")}, {pin}, {}},                           // a copy behind the pinned one
            {{entry("new2")}, {pin}, {}},                           // and another
            {{entry("c")}, {pin}, {}},                              // an old clip copied again
            {{}, {}, {entry("e").item.id, entry("new1").item.id}},  // two deleted
            {{entry("top")}, {std::nullopt}, {}},                   // first of all
            {{entry("x"), entry("y")}, {QUuid::createUuid(), entry("x").item.id}, {}},  // after unknown: last
        };
        QList<HistoryIndexEntry> oneByOne = entries;
        for (const HistoryJournalChange& change : changes) {
            applyJournalChange(oneByOne, change);
        }
        applyJournalChanges(entries, changes);
        const QStringList expected{"top", "pin", "c", "new2", "a", "b", "d", "f", "g", "x", "y"};
        QCOMPARE(names(entries), expected);
        QCOMPARE(names(oneByOne), expected);
    }

    void largeBytesAreWrittenOnceAndLeaveWithTheirClip() {
        Store s;
        const ClipboardHistoryRecord image = imageRecord(1, 10);
        const ClipboardHistoryRecord word = textRecord(QStringLiteral("word"), 11);
        QVERIFY(s.record({word, image}));
        const QString digest = Sha256::hex(*image.payload.imageData);
        // Two clips but one blob, named by the hex SHA-256 of the image bytes; the short text gets
        // none.
        QCOMPARE(s.blobNames(), QStringList{digest});
        QCOMPARE(readFile(s.blobs() + QLatin1Char('/') + digest), *image.payload.imageData);
        for (const QString& folder : {s.folder(), s.blobs()}) {
            // The mask drops the file type and keeps the permission, setuid, setgid and sticky
            // bits, so the folders must be open to their owner and to nobody else. The files below
            // are held to the same rule without the execute bit.
            QCOMPARE(statusOf(folder).st_mode & 07777, mode_t(0700));
        }
        for (const QString& file :
             {s.folder() + QStringLiteral("/index.json"), s.blobs() + QLatin1Char('/') + digest}) {
            QCOMPARE(statusOf(file).st_mode & 07777, mode_t(0600));
        }
        const ino_t written = inode(s.blobs() + QLatin1Char('/') + digest);

        // Another clip, a pin, a reorder: the image's bytes stay where they are.
        ClipboardHistoryRecord pinnedImage = image;
        pinnedImage.isPinned = true;
        const ClipboardHistoryRecord another = textRecord(QStringLiteral("another"), 12);
        // record() stages the image again with its bytes, so the store has to see that the blob is
        // already there instead of writing it anew.
        QVERIFY(s.record({pinnedImage, another, word}));
        QCOMPARE(inode(s.blobs() + QLatin1Char('/') + digest), written);

        // The same bytes in a second clip are stored once and stay while either clip does.
        ClipboardHistoryRecord twin = image;
        twin.id = QUuid::createUuid();
        // With an id, a width and a fingerprint of its own the twin is a separate clip, but the
        // blob's name comes from the bytes alone, so both share one file.
        twin.payload.imageWidth = 65;
        twin.fingerprint = twin.payload.fingerprint();
        QVERIFY(s.record({pinnedImage, another, word, twin}));
        QCOMPARE(s.blobNames(), QStringList{digest});
        // This write drops pinnedImage while twin still needs the bytes. The next one drops twin,
        // and the blob has to go with that write, not at a later start.
        QVERIFY(s.write({another, word, twin}));
        QCOMPARE(s.blobNames(), QStringList{digest});
        QVERIFY(s.write({another, word}));
        QCOMPARE(s.blobNames(), QStringList());

        const auto loaded = s.restart();
        QVERIFY(loaded);
        QCOMPARE(*loaded, (QList<ClipboardHistoryItem>{summarize(another), summarize(word)}));
    }

    void wholeClipsComeBack_data() {
        QTest::addColumn<ClipboardHistoryRecord>("record");
        QTest::newRow("image") << imageRecord(3, 1);
        QTest::newRow("files, one inlined") << fileRecord(1);
        QTest::newRow("text longer than memory keeps") << longTextRecord(1);
        QTest::newRow("short text") << textRecord(QStringLiteral("short"), 1);
        QTest::newRow("formatted text, small forms") << formattedRecord(QStringLiteral("bold"), 1, 1, 0);
        QTest::newRow("formatted text, one form a blob")
            << formattedRecord(QStringLiteral("bold"), 1, 2, kSummaryFormattedTextBytes + 4);
    }
    void wholeClipsComeBack() {
        QFETCH(ClipboardHistoryRecord, record);
        Store s;
        QVERIFY(s.record({record}));
        // Before and after a restart: the whole clip, from the summary and the store.
        QCOMPARE(s.store->payload(summarize(record)), std::optional(record.payload));
        const auto loaded = s.restart();
        QVERIFY(loaded && loaded->size() == 1);
        QCOMPARE(loaded->front(), summarize(record));
        QCOMPARE(s.store->payload(loaded->front()), std::optional(record.payload));
        // Bytes changed on disk never leave as the clip.
        for (const QString& name : s.blobNames()) {
            QByteArray bytes = readFile(s.blobs() + QLatin1Char('/') + name);
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
            QVERIFY(writeFile(s.blobs() + QLatin1Char('/') + name, bytes));
        }
        if (!s.blobNames().isEmpty()) {
            QVERIFY(!s.store->payload(loaded->front()));
        }
    }

    // The same words copied again with other formatting (or none) are the same item, with the forms
    // of the newest copy, before and after a restart; the forms it had before leave the disk. A copy
    // staged after a write's list was taken (told apart by its forms' sizes and small bytes) never
    // goes to disk with that list's older item.
    void formattingFollowsTheNewestCopy() {
        Store s;
        const qsizetype large = kSummaryFormattedTextBytes * 2;
        const ClipboardHistoryRecord first = formattedRecord(QStringLiteral("same words"), 1, 1, large);
        QVERIFY(s.record({first}));
        const QStringList firstBlobs = s.blobNames();
        QCOMPARE(firstBlobs.size(), 1);

        ClipboardHistoryRecord second = formattedRecord(QStringLiteral("same words"), 2, 2, large + 8);
        second.id = first.id;
        QCOMPARE(second.fingerprint, first.fingerprint);
        const quint64 older = s.store->nextSequence();  // a list taken before the second copy came
        s.store->stage(second.fingerprint, second.payload);
        QVERIFY(s.store->write({summarize(first)}, older).written);
        {  // what a crash now would leave: the older item, whole with its own forms
            const auto onDisk = s.fresh();
            const auto items = onDisk->load();
            QVERIFY(items && items->size() == 1);
            QCOMPARE(onDisk->payload(items->front()), std::optional(first.payload));
        }
        QCOMPARE(s.store->payload(summarize(second)), std::optional(second.payload));
        QVERIFY(s.write({second}));
        QCOMPARE(s.store->payload(summarize(second)), std::optional(second.payload));
        QVERIFY(!s.blobNames().contains(firstBlobs.front()));
        auto loaded = s.restart();
        QVERIFY(loaded && loaded->size() == 1);
        QCOMPARE(s.store->payload(loaded->front()), std::optional(second.payload));

        ClipboardHistoryRecord plain = textRecord(QStringLiteral("same words"), 3);
        plain.id = first.id;
        QVERIFY(s.record({plain}));
        QCOMPARE(s.blobNames(), QStringList());
        loaded = s.restart();
        QVERIFY(loaded && loaded->size() == 1);
        QVERIFY(loaded->front().payload.formattedText.isEmpty());
        QCOMPARE(s.store->payload(loaded->front()), std::optional(plain.payload));

        // Told as the copy's own change (one journal line), as the coordinator tells a copy.
        ClipboardHistoryRecord third = formattedRecord(QStringLiteral("same words"), 4, 3, large);
        third.id = first.id;
        s.store->stage(third.fingerprint, third.payload);
        s.store->tellPut(summarize(third));
        QVERIFY(s.store->writeTold(s.store->nextSequence()).written);
        QCOMPARE(s.blobNames().size(), 1);
        loaded = s.restart();
        QVERIFY(loaded && loaded->size() == 1);
        QCOMPARE(s.store->payload(loaded->front()), std::optional(third.payload));
    }

    // What a crash can leave at any moment; the history is as of the last whole change, and the next
    // changes are kept as well.
    void crashLeftoversAreReadAndContinued_data() {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("last change cut short") << Damage::tornLastChange;
        QTest::newRow("journal of an older snapshot") << Damage::journalOfAnOlderSnapshot;
        QTest::newRow("journal missing") << Damage::journalMissing;
        QTest::newRow("stray and half-written blobs") << Damage::strayAndHalfWrittenBlobs;
    }
    void crashLeftoversAreReadAndContinued() {
        QFETCH(Damage, damage);
        Store s;
        const ClipboardHistoryRecord a = textRecord(QStringLiteral("a"), 1);
        const ClipboardHistoryRecord image = imageRecord(5, 2);
        QVERIFY(s.record({a}));
        // The journal as the first write left it; its length marks where the second change begins.
        // The cases that lose the journal still expect a, so the first write must be readable from
        // the snapshot alone.
        const QByteArray firstJournal = readFile(s.folder() + QStringLiteral("/journal"));
        QVERIFY(s.record({image, a}));
        const QString journal = s.folder() + QStringLiteral("/journal");
        QList<ClipboardHistoryItem> expected{summarize(image), summarize(a)};
        switch (damage) {
            case Damage::tornLastChange: {
                QByteArray bytes = readFile(journal);
                QVERIFY(bytes.endsWith('\n'));
                // Repeats the first 40 bytes of the second change without its end, as an
                // interrupted append would leave it. The whole changes stand before it, so the
                // full list is still expected.
                QVERIFY(writeFile(journal, bytes + bytes.mid(firstJournal.size(), 40)));
                break;
            }
            case Damage::journalOfAnOlderSnapshot:
                // Only the header line is exchanged, for one with generation 0; the image's change
                // stays readable behind it. The reader has to go by the generation and ignore that
                // change.
                QVERIFY(
                    writeFile(journal, "{\"generation\":0}\n" + readFile(journal).mid(firstJournal.size())));
                expected = {summarize(a)};
                break;
            case Damage::journalMissing:
                QVERIFY(QFile::remove(journal));
                expected = {summarize(a)};
                break;
            case Damage::strayAndHalfWrittenBlobs:
                // Two files that no item names: one complete under its digest, as if its clip had
                // never reached the list, and one with a suffix behind the digest, like a
                // temporary file not yet renamed. The list is untouched, so expected keeps both
                // clips.
                QVERIFY(writeFile(s.blobs() + QLatin1Char('/') + Sha256::hex("gone"), "gone"));
                QVERIFY(writeFile(s.blobs() + QLatin1Char('/') + Sha256::hex("x") + QStringLiteral(".Ab12Cd"),
                                  "x"));
                break;
        }
        auto loaded = s.restart();
        QVERIFY(loaded);
        QCOMPARE(*loaded, expected);
        // A list that reads well is not enough: the bytes of each item in it must be there too.
        for (const ClipboardHistoryItem& item : *loaded) {
            QVERIFY(s.store->payload(item));
        }
        // Changes after the damage are not lost behind it.
        const ClipboardHistoryRecord later = textRecord(QStringLiteral("later"), 3);
        QVERIFY(s.record(expected.size() == 1 ? QList{later, a} : QList{later, image, a}));
        // The first write after a start sweeps what no item names.
        if (expected.size() == 1) {
            QCOMPARE(s.blobNames(), QStringList());  // the image's bytes went with its change
        } else {
            QCOMPARE(s.blobNames(), QStringList{Sha256::hex(*image.payload.imageData)});
        }
        expected.prepend(summarize(later));
        loaded = s.restart();
        QVERIFY(loaded);
        QCOMPARE(*loaded, expected);
    }

    // A change damaged after it was written (a flipped bit) is not a crash's cut: the changes before
    // it are the history, how many could not be read is told, and the folder as it was, journal and
    // blobs, is kept aside.
    void damagedJournalKeepsWhatCameBefore_data() {
        QTest::addColumn<int>("line");  // the journal line damaged: 0 is its header
        QTest::addColumn<qsizetype>("kept");
        QTest::newRow("the third of five changes") << 3 << qsizetype(3);
        QTest::newRow("the header") << 0 << qsizetype(1);
    }
    void damagedJournalKeepsWhatCameBefore() {
        QFETCH(int, line);
        QFETCH(qsizetype, kept);
        Store s;
        QList<ClipboardHistoryRecord> records;
        for (int i = 0; i < 6; ++i) {
            records.prepend(i == 4 ? imageRecord(9, i) : textRecord(QStringLiteral("clip %1").arg(i), i));
            QVERIFY(s.record(records));  // one journal line each, after the first write's snapshot
        }
        const QString journal = s.folder() + QStringLiteral("/journal");
        QByteArray bytes = readFile(journal);
        QCOMPARE(bytes.count('\n'), 6);
        qsizetype at = 0;
        for (int i = 0; i < line; ++i) {
            at = bytes.indexOf('\n', at) + 1;
        }
        bytes[at] = static_cast<char>(bytes[at] ^ 1);  // '{' becomes 'z'
        QVERIFY(writeFile(journal, bytes));

        const auto loaded = s.restart();
        QVERIFY(loaded);
        QList<ClipboardHistoryItem> expected;
        for (qsizetype i = 0; i < kept; ++i) {
            expected.prepend(summarize(records[records.size() - 1 - i]));
        }
        QCOMPARE(*loaded, expected);
        const auto damage = s.store->loadDamage();
        QVERIFY(damage && !damage->index);
        QCOMPARE(damage->unreadChanges, 6 - kept);
        QCOMPARE(damage->keptAside, s.folder() + QStringLiteral(".corrupt"));
        QCOMPARE(readFile(damage->keptAside + QStringLiteral("/journal")), bytes);
        // The store goes on from what it read; the copy keeps the lost clip's bytes.
        QVERIFY(s.record({textRecord(QStringLiteral("after"), 10)}));
        const QString imageBlob = Sha256::hex(*records[1].payload.imageData);
        QVERIFY(!QFile::exists(s.blobs() + QLatin1Char('/') + imageBlob));
        QCOMPARE(readFile(damage->keptAside + QStringLiteral("/blobs/") + imageBlob),
                 *records[1].payload.imageData);
        QVERIFY(s.restart());
        QVERIFY(!s.store->loadDamage());
    }

    // The history file of an earlier version: read once, everything kept, then removed. The same
    // reader takes an export.
    void oldHistoryFileIsMovedIn() {
        Store s;
        ClipboardHistoryRecord pinned = imageRecord(9, 5);
        pinned.isPinned = true;
        pinned.deviceReceipts = {{QStringLiteral("dev-1"), QStringLiteral("dev-1"), QStringLiteral("Laptop"),
                                  DeliveryState::clipboardUpdated, 6}};
        pinned.lastSyncAt = 6;
        ClipboardHistoryRecord files = fileRecord(4);
        files.isFavorite = true;
        files.wasDeliveredRemotely = true;
        // Loading has to compute the fingerprint from the payload rather than believe the file.
        // That makes this record and duplicate the same clip, as both hold the same text, and the
        // first and newer one stays.
        ClipboardHistoryRecord wrongFingerprint = textRecord(QStringLiteral("named wrongly"), 3);
        wrongFingerprint.fingerprint = QStringLiteral("not its fingerprint");
        ClipboardHistoryRecord duplicate = textRecord(QStringLiteral("named wrongly"), 2);
        const ClipboardHistoryRecord longText = longTextRecord(1);
        const QString legacy = s.store->legacyFilePath();
        QVERIFY(writeFile(legacy, encodeHistoryFile({pinned, files, wrongFingerprint, duplicate, longText})));

        ClipboardHistoryRecord corrected = wrongFingerprint;
        corrected.fingerprint = corrected.payload.fingerprint();
        // Five records went into the file and four come out, in the same order; only duplicate is
        // dropped.
        const QList<ClipboardHistoryRecord> kept{pinned, files, corrected, longText};
        const auto loaded = s.store->load();
        QVERIFY(loaded);
        QVERIFY(!QFile::exists(legacy));
        // The second list can only come from the store's own files, as the old file is gone.
        // restart() runs while the braced list is built, before the first pass, so payload() is
        // asked of the restarted store in both passes.
        for (const auto& items : {*loaded, *s.restart()}) {
            QCOMPARE(items.size(), kept.size());
            for (qsizetype i = 0; i < kept.size(); ++i) {
                QCOMPARE(items[i], summarize(kept[i]));
                QCOMPARE(s.store->payload(items[i]), std::optional(kept[i].payload));
            }
        }
    }

    // Changes told one by one, as copies tell them. Each row is a fault a write could leave behind.
    void aLineCutShortByAFailedAppendIsNotContinued() {
        Store s;
        const ClipboardHistoryRecord a = textRecord(QStringLiteral("a"), 1);
        QVERIFY(s.record({a}));
        const ClipboardHistoryRecord b = textRecord(QStringLiteral("b"), 2);
        s.store->stage(b.fingerprint, b.payload);
        s.store->tellPut(summarize(b));
        const QString journal = s.folder() + QStringLiteral("/journal");
        const qint64 before = QFileInfo(journal).size();
        // A file size limit cuts the append short as a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit full = old;
        full.rlim_cur = static_cast<rlim_t>(before + 20);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &full) == 0);
        const HistoryWriteResult failed = s.store->writeTold(s.store->nextSequence());
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &old) == 0);
        QVERIFY(!failed.written);
        QCOMPARE(QFileInfo(journal).size(), before + 20);
        QVERIFY(s.store->writeTold(s.store->nextSequence()).written);  // the retry, with room again
        const auto loaded = s.restart();
        QVERIFY(!s.store->loadDamage());
        QCOMPARE(loaded.value_or(QList<ClipboardHistoryItem>()),
                 (QList<ClipboardHistoryItem>{summarize(b), summarize(a)}));
    }

    void aClipPushedStraightOutIsLetGo() {
        Store s;
        ClipboardHistoryRecord first = textRecord(QStringLiteral("first"), 1);
        ClipboardHistoryRecord second = textRecord(QStringLiteral("second"), 2);
        first.isPinned = second.isPinned = true;
        QVERIFY(s.record({second, first}));
        const ClipboardHistoryRecord image = imageRecord(5, 3);
        s.store->stage(image.fingerprint, image.payload);
        s.store->tellPut(summarize(image));
        s.store->tellRemoved(image.id);  // the pinned clips fill the limit
        QVERIFY(s.store->writeTold(s.store->nextSequence()).written);
        QCOMPARE(s.store->payload(summarize(image)), std::nullopt);
    }

    void anOvertakenWriteLeavesNothingBehind() {
        Store s;
        const ClipboardHistoryRecord a = textRecord(QStringLiteral("a"), 1);
        const ClipboardHistoryRecord b = textRecord(QStringLiteral("b"), 2);
        const ClipboardHistoryRecord c = textRecord(QStringLiteral("c"), 3);
        const quint64 older = s.store->nextSequence();
        const quint64 newer = s.store->nextSequence();
        QVERIFY(s.store->write({summarize(b), summarize(a)}, newer).written);
        QVERIFY(!s.store->write({summarize(a)}, older).written);
        s.store->stage(c.fingerprint, c.payload);
        s.store->tellPut(summarize(c));
        QVERIFY(s.store->writeTold(s.store->nextSequence()).written);
        QCOMPARE(s.restart().value_or(QList<ClipboardHistoryItem>()),
                 (QList<ClipboardHistoryItem>{summarize(c), summarize(b), summarize(a)}));
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_history_store.moc"
