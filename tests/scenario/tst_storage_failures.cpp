// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that fail on a real file system: a small tmpfs that fills up, or is made read-only, under
// the history and the settings. Nothing recorded meanwhile is dropped, the failure is said (status
// line, desktop notification, the problems `pastiq status` shows), and the writes succeed by
// themselves once the file system takes them again. The tmpfs is mounted in a mount namespace of
// this process's own (made before any thread starts), so nothing outlives the test.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QtTest>

#include "CoordinatorHarness.h"
#include "storage/HistoryStore.h"

using namespace pastiq;
using pastiq::test::CoordinatorHarness;

namespace {

bool privateMounts = false;

enum class Fault { full, readOnly };

// Fills the file system of folder up, in a file of its own.
void fill(const QString& folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly)) {
        return;
    }
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

bool remount(const QString& folder, unsigned long flags) {
    return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | flags,
                   "size=512k") == 0;
}

QString longText(char c) {
    return QString(40000, QLatin1Char(c));  // past what the index keeps inline: a blob of its own
}

}  // namespace

Q_DECLARE_METATYPE(Fault)

class TestStorageFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedWritesAreSaidKeptAndRetried_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the disk is full") << Fault::full << QStringLiteral("the disk is full");
        QTest::newRow("the folder is read-only")
            << Fault::readOnly << QStringLiteral("the folder is read-only");
    }
    void failedWritesAreSaidKeptAndRetried() {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        if (!privateMounts) {
            QSKIP("needs a mount namespace of its own (root)");
        }
        CoordinatorHarness h;
        const QString root = h.folder.path();
        QVERIFY(::mount("tmpfs", QFile::encodeName(root).constData(), "tmpfs", 0, "size=512k") == 0);
        PastiqCoordinator& c = h.make();
        c.start();
        h.pasteboard.copyString(QStringLiteral("before"));
        h.advance(1);
        QVERIFY(c.storageProblems().isEmpty());

        if (fault == Fault::full) {
            fill(root);
        } else {
            QVERIFY(remount(root, MS_RDONLY));
        }
        h.pasteboard.copyString(longText('a'));
        h.advance(0.3);
        c.setSoundEnabled(true);  // a setting written at once
        h.advance(0.5);
        const QString historyFolder = root + QStringLiteral("/data/Pastiq/History");
        const QString historyProblem =
            QStringLiteral("Pastiq cannot save the history: %1 (%2).").arg(reason, historyFolder);
        QCOMPARE(c.statusText(), historyProblem);
        QCOMPARE(c.storageProblems(),
                 QStringList({historyProblem, QStringLiteral("Pastiq cannot save the settings: %1 (%2).")
                                                  .arg(reason, h.defaultsPath())}));
        QCOMPARE(h.system.notifications.value(QStringLiteral("storage-history")).first,
                 QStringLiteral("Pastiq cannot save the history"));
        QVERIFY(h.system.notifications.contains(QStringLiteral("storage-settings")));
        // Kept in memory, the bytes too, and a clip copied meanwhile joins it.
        QCOMPARE(test::wholePayload(c, c.clipboardHistory().front().id)->text, std::optional(longText('a')));
        h.pasteboard.copyString(QStringLiteral("while it fails"));
        h.advance(10);
        QCOMPARE(c.storageProblems().size(), 2);
        const int shown = h.system.notificationsShown;
        h.advance(30);
        QCOMPARE(h.system.notificationsShown, shown);  // one notification for one failure, not one a try

        if (fault == Fault::full) {
            QVERIFY(QFile::remove(root + QStringLiteral("/filler")));
        } else {
            QVERIFY(remount(root, 0));
        }
        h.advance(60);  // the longest pause between two tries
        QVERIFY(c.storageProblems().isEmpty());
        QVERIFY(h.system.notifications.isEmpty());
        const auto stored = HistoryStore(root + QStringLiteral("/data"), QString()).storedItems();
        QVERIFY(stored.has_value());
        QCOMPARE(*stored, c.clipboardHistory());
        QCOMPARE(stored->size(), 3);
        DefaultsStore settings(h.defaultsPath());
        QCOMPARE(settings.boolObject(QStringLiteral("pq.settings.soundOnSync")), std::optional(true));
        // And a later start finds every clip whole.
        c.prepareForTermination();
        h.coordinator.reset();
        PastiqCoordinator& again = h.make();
        QCOMPARE(again.clipboardHistory().size(), 3);
        QCOMPARE(test::wholePayload(again, again.clipboardHistory()[1].id)->text,
                 std::optional(longText('a')));
        again.prepareForTermination();
        h.coordinator.reset();
        QVERIFY(::umount2(QFile::encodeName(root).constData(), MNT_DETACH) == 0);
    }
};

int main(int argc, char** argv) {
    // Before Qt starts any thread: a mount namespace belongs to the threads that share it.
    privateMounts =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    TestStorageFailures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storage_failures.moc"
