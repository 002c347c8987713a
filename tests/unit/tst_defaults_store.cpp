// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "TestFiles.h"
#include "platform/DefaultsStore.h"
#include "platform/fake/ManualScheduler.h"

using namespace pastiq;
using pastiq::test::readFile;
using pastiq::test::writeFile;

// Runs the settings store against a real JSON file in a temporary folder and checks both its
// answers and the bytes it leaves on disk. Tests usually put a file in place, open a store on it,
// change something, then read the file directly or through a second store, so that an answer from
// memory cannot pass for a saved one. Each test function and each data row starts from an empty
// place, because init removes the whole folder first. The later tests cover files that are
// corrupt, unreadable or impossible to replace, and finally writes that are handed to a scheduler
// and an executor.
class TestDefaultsStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The file sits in a subfolder that does not exist after init, so a test that begins with a
    // store's own write also requires the store to create the folder.
    QString path() const { return dir_.path() + QStringLiteral("/pastiq/defaults.json"); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Removing the folder, not
    // just the file, also clears side files such as the ".corrupt" copy, which would otherwise
    // upset the tests that list the folder.
    void init() { QDir(QFileInfo(path()).absolutePath()).removeRecursively(); }

    // Each stored JSON value against every typed read: object reads answer only for their own type,
    // plain reads convert the way typed settings reads always have.
    void typedReads_data() {
        // Raw JSON text of the value. An empty array means that the key is missing altogether,
        // which typedReads turns into the file {}.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QVariant>("boolObject");
        QTest::addColumn<bool>("boolPlain");
        QTest::addColumn<QVariant>("integerObject");
        QTest::addColumn<qint64>("integerPlain");
        QTest::addColumn<QVariant>("string");
        // An invalid QVariant is the expected form of "no answer"; typedReads converts an empty
        // optional to the same thing before comparing.
        const QVariant none;
        QTest::newRow("absent") << QByteArray() << none << false << none << qint64(0) << none;
        QTest::newRow("true") << QByteArray("true") << QVariant(true) << true << none << qint64(1) << none;
        QTest::newRow("false") << QByteArray("false") << QVariant(false) << false << none << qint64(0)
                               << none;
        // A number is never an answer to the bool object read, not even 0 or 1 lookalikes, while
        // the plain read turns 0 into false and other numbers into true.
        QTest::newRow("zero") << QByteArray("0") << none << false << QVariant(qint64(0)) << qint64(0) << none;
        QTest::newRow("25") << QByteArray("25") << none << true << QVariant(qint64(25)) << qint64(25) << none;
        QTest::newRow("-3") << QByteArray("-3") << none << true << QVariant(qint64(-3)) << qint64(-3) << none;
        // A fraction is no integer for the object read, and the plain read cuts it off instead of
        // rounding: 2.9 gives 2, not 3.
        QTest::newRow("2.9") << QByteArray("2.9") << none << true << none << qint64(2) << none;
        QTest::newRow("string YES") << QByteArray(R"("YES")") << none << true << none << qint64(0)
                                    << QVariant(QStringLiteral("YES"));
        QTest::newRow("string no") << QByteArray(R"("no")") << none << false << none << qint64(0)
                                   << QVariant(QStringLiteral("no"));
        // The leading space is skipped when the text is converted, giving 42 and therefore true,
        // but the string read must return the text with its space intact.
        QTest::newRow("string 42") << QByteArray(R"(" 42")") << none << true << none << qint64(42)
                                   << QVariant(QStringLiteral(" 42"));
        QTest::newRow("array") << QByteArray(R"(["a"])") << none << false << none << qint64(0) << none;
        QTest::newRow("data blob") << QByteArray(R"({"$data":"AAE="})") << none << false << none << qint64(0)
                                   << none;
        // A stored null gives the same five answers as a missing key.
        QTest::newRow("null") << QByteArray("null") << none << false << none << qint64(0) << none;
    }
    void typedReads() {
        QFETCH(QByteArray, stored);
        QFETCH(QVariant, boolObject);
        QFETCH(bool, boolPlain);
        QFETCH(QVariant, integerObject);
        QFETCH(qint64, integerPlain);
        QFETCH(QVariant, string);
        // For the row "25" this writes {"key":25}; the value goes in unquoted, so string rows
        // carry their own quotation marks.
        QVERIFY(
            writeFile(path(), stored.isEmpty() ? QByteArray("{}") : QByteArray(R"({"key":)") + stored + "}"));
        const DefaultsStore store(path());
        const QString key = QStringLiteral("key");
        const auto b = store.boolObject(key);
        QCOMPARE(b ? QVariant(*b) : QVariant(), boolObject);
        QCOMPARE(store.boolPlain(key), boolPlain);
        const auto i = store.integerObject(key);
        QCOMPARE(i ? QVariant(*i) : QVariant(), integerObject);
        QCOMPARE(store.integerPlain(key), integerPlain);
        const auto s = store.string(key);
        QCOMPARE(s ? QVariant(*s) : QVariant(), string);
    }

    // Writes one value of each type, then checks them through a second store that can know them
    // only from the file.
    void writesAndReadsBackEveryType() {
        {
            DefaultsStore store(path());
            store.setBool(QStringLiteral("b"), true);
            store.setInteger(QStringLiteral("i"), -7);
            // The accented letter and the inner quotation marks have to pass through UTF-8
            // encoding and JSON escaping and come back unchanged.
            store.setString(QStringLiteral("s"), QStringLiteral("naïve \"quoted\""));
            store.setStringArray(QStringLiteral("a"), {QStringLiteral("x"), QStringLiteral("y")});
            store.setData(QStringLiteral("d"), QByteArray("{\"k\":\"v\"}"));
            // The half makes sure that a date keeps its fraction and is not stored as a whole
            // number.
            store.setDate(QStringLiteral("t"), 786000000.5);
            store.setString(QStringLiteral("gone"), QStringLiteral("soon"));
            store.remove(QStringLiteral("gone"));
            QVERIFY(store.lastWriteSucceeded());
        }
        const DefaultsStore store(path());
        QCOMPARE(store.boolObject(QStringLiteral("b")), std::optional(true));
        QCOMPARE(store.integerObject(QStringLiteral("i")), std::optional<qint64>(-7));
        QCOMPARE(store.string(QStringLiteral("s")), std::optional(QStringLiteral("naïve \"quoted\"")));
        QCOMPARE(store.stringArray(QStringLiteral("a")), std::optional(QStringList{"x", "y"}));
        QCOMPARE(store.data(QStringLiteral("d")), std::optional(QByteArray("{\"k\":\"v\"}")));
        QCOMPARE(store.date(QStringLiteral("t")), std::optional(786000000.5));
        QVERIFY(!store.contains(QStringLiteral("gone")));
        // Types stay apart: a blob is not a string, a date is not a number, a string is not a blob.
        QVERIFY(!store.string(QStringLiteral("d")));
        QVERIFY(!store.integerObject(QStringLiteral("t")));
        QVERIFY(!store.data(QStringLiteral("s")));
        QVERIFY(!store.stringArray(QStringLiteral("s")));
        // The mask keeps the owner (0x7000), group (0x0070) and other (0x0007) bits and drops the
        // 0x0700 bits, which Qt reports for the current user. What remains must be 0x6000, that is
        // mode 0600: nobody but the owner may read the settings.
        QCOMPARE(QFile::permissions(path()) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Rewriting the file (any setting changed) reads back every number as it was read: the same
    // value and the same integer-or-fraction type, so typed reads answer as before.
    void numbersSurviveARewrite_data() {
        QTest::addColumn<QByteArray>("stored");
        // Written back as 1, this would turn from a fraction into an integer and could change what
        // integerObject answers.
        QTest::newRow("whole fraction") << QByteArray("1.0");
        QTest::newRow("negative zero") << QByteArray("-0.0");
        QTest::newRow("fraction") << QByteArray("1.5");
        // This is 2^64 - 1, about twice the largest qint64, so it cannot be held as a signed
        // 64-bit integer.
        QTest::newRow("largest 64-bit unsigned") << QByteArray("18446744073709551615");
        QTest::newRow("beyond 64 bits") << QByteArray("1e30");
        // A double has 53 bits of precision and would round this up to 9223372036854775808, one
        // past the qint64 range, so the number has to stay an integer all the way through the
        // rewrite.
        QTest::newRow("largest 64-bit integer") << QByteArray("9223372036854775807");
        QTest::newRow("smallest 64-bit integer") << QByteArray("-9223372036854775808");
    }
    // Expects no particular answer for a number, only that the typed reads agree before and after
    // the rewrite.
    void numbersSurviveARewrite() {
        QFETCH(QByteArray, stored);
        QVERIFY(writeFile(path(), R"({"n":)" + stored + "}"));
        const QString n = QStringLiteral("n");
        std::optional<qint64> integer;
        qint64 plain = 0;
        {
            DefaultsStore store(path());
            QVERIFY(store.contains(n));
            integer = store.integerObject(n);
            plain = store.integerPlain(n);
            // Changing an unrelated key is what causes the rewrite; the number itself is never set
            // through the store.
            store.setBool(QStringLiteral("other"), true);
        }
        const DefaultsStore reread(path());
        // On failure the message shows the rewritten file, since a missing key here usually means
        // that the file no longer parses.
        QVERIFY2(reread.contains(n), readFile(path()).constData());
        QCOMPARE(reread.integerObject(n), integer);
        QCOMPARE(reread.integerPlain(n), plain);
    }

    // Values of a shape that no typed read accepts must still be carried along when another
    // setting is saved, or saving would lose them.
    void keepsValuesItDoesNotUnderstand() {
        QVERIFY(writeFile(path(), R"({"mixed":[1,"a",{"b":null}],"other":{"x":1,"y":2}})"));
        {
            DefaultsStore store(path());
            QVERIFY(!store.stringArray(QStringLiteral("mixed")));
            store.setBool(QStringLiteral("new"), true);
        }
        const QByteArray rewritten = readFile(path());
        // Compared as bytes, so this also relies on compact output without spaces and on the order
        // of array elements.
        QVERIFY(rewritten.contains(R"("mixed":[1,"a",{"b":null}])"));
        QVERIFY(rewritten.contains(R"("other":{"x":1,"y":2})"));
    }

    void corruptFileGivesDefaultsAndSurvivesUntilAWrite_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("truncated") << QByteArray(R"({"image-sync-enabled":fal)");
        QTest::newRow("not an object") << QByteArray(R"(["image-sync-enabled"])");
        // The length is given because the first byte is zero: without it QByteArray would stop
        // there and the row would be empty. Three escaped bytes and the seven letters of "garbage"
        // make 10.
        QTest::newRow("binary") << QByteArray("\x00\xff\x10garbage", 10);
        QTest::newRow("empty") << QByteArray("");
    }
    void corruptFileGivesDefaultsAndSurvivesUntilAWrite() {
        QFETCH(QByteArray, contents);
        QVERIFY(writeFile(path(), contents));
        DefaultsStore store(path());
        QVERIFY(!store.contains(QStringLiteral("image-sync-enabled")));
        QVERIFY(!store.boolPlain(QStringLiteral("image-sync-enabled")));
        QCOMPARE(readFile(path()), contents);  // reading never writes
        // The plain read already answered false, but the key was absent, so storing false counts
        // as a change and does write.
        store.setBool(QStringLiteral("image-sync-enabled"), false);
        QCOMPARE(readFile(path()), QByteArray(R"({"image-sync-enabled":false})"));
        // The old bytes are set aside next to the file when the first write replaces it, so a
        // damaged file can still be recovered by hand.
        QCOMPARE(readFile(path() + QStringLiteral(".corrupt")), contents);
    }

    // A file that is there but cannot be read may hold the trust sets, pins and exclusions: it gives
    // defaults, and no write of this run replaces it.
    void unreadableFileIsNeverReplaced_data() {
        QTest::addColumn<bool>("linkLoop");
        QTest::newRow("no read permission") << false;
        QTest::newRow("a link that never ends") << true;
    }
    void unreadableFileIsNeverReplaced() {
        QFETCH(bool, linkLoop);
        const QByteArray stored = R"({"trusted-device-ids":["a"]})";
        if (linkLoop) {
            QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
            // A link to itself cannot be opened by anyone, root included. QFileInfo::exists
            // follows links and reports false for it, so an existence check alone would take this
            // for a missing file.
            QVERIFY(QFile::link(path(), path()));
        } else {
            if (geteuid() == 0) {
                QSKIP("root reads files whatever their mode");
            }
            QVERIFY(writeFile(path(), stored));
            // Only reading is blocked. Replacing the file by a rename would still succeed, since
            // that needs rights on the folder and not on the file, so the store itself has to hold
            // back.
            QFile::setPermissions(path(), QFileDevice::WriteOwner);
        }
        {
            DefaultsStore store(path());
            QVERIFY(!store.contains(QStringLiteral("trusted-device-ids")));
            store.setStringArray(QStringLiteral("trusted-device-ids"), {});
            QVERIFY(!store.lastWriteSucceeded());
            // The refused write still counts in memory: the store answers with the empty list that
            // was set, which differs from having no value.
            QCOMPARE(store.stringArray(QStringLiteral("trusted-device-ids")), std::optional(QStringList()));
        }
        if (linkLoop) {
            QCOMPARE(QFileInfo(path()).symLinkTarget(), path());
        } else {
            // Reading must be allowed again before the contents can be compared.
            QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(readFile(path()), stored);
        }
        // Just the original entry may remain, with no temporary file and no ".corrupt" copy.
        // QDir::System is needed because Qt lists links that lead nowhere only with that filter.
        QCOMPARE(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(path()).fileName()});
    }

    void failedWriteLeavesNoDebris() {
        // A folder where the file belongs makes the final rename fail, for root as well.
        QVERIFY(QDir().mkpath(path()));
        DefaultsStore store(path());
        store.setBool(QStringLiteral("b"), true);
        QVERIFY(!store.lastWriteSucceeded());
        QVERIFY(QFileInfo(path()).isDir());
        // The folder standing in for the file is not matched by QDir::Files, so anything listed
        // here would be a leftover temporary file.
        QCOMPARE(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(store.boolPlain(QStringLiteral("b")));  // kept in memory for the next write
        QDir(path()).removeRecursively();
    }

    // A value set to what it is already writes nothing; with writes deferred, a turn's changes are
    // one write done on the executor, and an older write finishing late never replaces a newer one.
    void writesOnlyChangesOncePerTurnElsewhere() {
        {
            DefaultsStore store(path());
            int writes = 0;
            store.setWriteObserver([&writes] { ++writes; });
            store.setBool(QStringLiteral("b"), true);
            store.setBool(QStringLiteral("b"), true);
            store.remove(QStringLiteral("missing"));
            // Only the first setBool counts: the second repeats the value, and the removed key was
            // never there.
            QCOMPARE(writes, 1);
        }
        // With the file gone, the later check that it does not exist proves that the deferred
        // store has written nothing yet.
        QVERIFY(QFile::remove(path()));
        // Keeps both halves of each job instead of running them, so the test decides when and in
        // which order the writes finish.
        struct HeldExecutor final : Executor {
            QList<QPair<std::function<void()>, std::function<void()>>> jobs;
            void run(std::function<void()> background, std::function<void()> onMain) override {
                jobs.append({std::move(background), std::move(onMain)});
            }
        } executor;
        ManualClock clock;
        ManualScheduler scheduler(clock);
        DefaultsStore store(path());
        int writes = 0;
        store.setWriteObserver([&writes] { ++writes; });
        // The scheduler and the executor are declared before the store and so are destroyed after
        // it, which matters because the store works with them from here on.
        store.deferWrites(scheduler, executor);
        for (int i = 0; i < 10; ++i) {
            store.setInteger(QStringLiteral("n%1").arg(i), i);  // a reset of ten settings
        }
        // Advancing by zero runs what is due now, which stands for the end of the turn. Ten
        // changes must have been gathered into one job.
        scheduler.advance(0);
        QCOMPARE(executor.jobs.size(), 1);
        store.setInteger(QStringLiteral("n0"), 100);
        scheduler.advance(0);
        QCOMPARE(executor.jobs.size(), 2);
        QVERIFY(!QFile::exists(path()));  // nothing written on this thread
        // Job 1 carries n0 = 100 and job 0 the older n0 = 0. Running job 1 first means job 0 must
        // notice that it is out of date and leave the file alone.
        for (int i = 1; i >= 0; --i) {    // the newer write first
            executor.jobs[i].first();
            executor.jobs[i].second();
        }
        // The skipped older write is not reported to the observer either.
        QCOMPARE(writes, 1);
        QCOMPARE(DefaultsStore(path()).integerObject(QStringLiteral("n0")), std::optional<qint64>(100));
        // What is pending at the end is written before the store goes.
        store.setInteger(QStringLiteral("n1"), 7);
        // Neither the scheduler nor the executor is run after this, so flush has to do the write
        // itself before it returns.
        store.flush();
        QCOMPARE(DefaultsStore(path()).integerObject(QStringLiteral("n1")), std::optional<qint64>(7));
    }
};

// The guiless main creates only a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestDefaultsStore)
#include "tst_defaults_store.moc"
