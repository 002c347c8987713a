// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"

using namespace pastiq;
using pastiq::test::CoordinatorHarness;

namespace {
// Writes raw JSON past the settings store, so that a test can plant values of the wrong type, then
// makes the harness load it. Call it before make(), which reads the settings. A failing QVERIFY
// leaves only this helper; the calling test goes on, though marked as failed.
void storeJson(CoordinatorHarness& h, const QByteArray& object) {
    QDir().mkpath(QFileInfo(h.defaultsPath()).absolutePath());
    QFile file(h.defaultsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(object);
    // Closing flushes the bytes to disk; the reload on the next line would otherwise read an
    // incomplete file.
    file.close();
    h.reloadDefaults();
}

// Returns the bytes on disk as they are, so tests can check exact spelling and order. A file that
// cannot be opened gives an empty array, the same as an empty file.
QByteArray storedFile(CoordinatorHarness& h) {
    QFile file(h.defaultsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records clips directly, without clipboard or polling, so the coordinator must already be built.
// Dates run from 1000 upwards, so the highest number is the newest: a count of 40 puts "clip 39"
// in front and "clip 0" last.
void fillHistory(CoordinatorHarness& h, int count) {
    for (int i = 0; i < count; ++i) {
        ClipboardPayload p;
        p.text = QStringLiteral("clip %1").arg(i);
        test::probe(*h.coordinator)
            .recordHistory(p, QStringLiteral("test"), QStringLiteral("me"), 1000 + i, false);
    }
}
}  // namespace

// Covers the life of a setting: loaded when make() builds the coordinator, changed through a
// setter, written to the defaults file and read again by a later launch. Each test has its own
// harness and with it its own store. Files are planted before make(), and results are often read
// back through a second DefaultsStore on the same path, which shows what reached the disk and not
// just what is in memory. Sync on or off is the exception among the settings, as it is not stored.
class TestCoordinatorSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstLaunchOnEmptyStore() {
        CoordinatorHarness h;
        // White space around the host name is trimmed, while the space inside it stays.
        h.system.hostName = QStringLiteral("  Ada's Laptop \n");
        PastiqCoordinator& c = h.make();
        QVERIFY(c.syncEnabled());
        QVERIFY(c.imageSyncEnabled());
        QVERIFY(c.syncScreenshotFiles());
        QVERIFY(!c.saveReceivedItemsToDiskEnabled());
        QVERIFY(c.saveReceivedImagesToDisk() && c.saveReceivedTextToDisk() && c.saveReceivedFilesToDisk());
        QVERIFY(c.requireDeviceApproval());
        QVERIFY(c.blockPasswordManagerClips());
        QVERIFY(c.applyAppPoliciesToIncomingItems());
        QCOMPARE(c.historyLimit(), 50);
        // 25 * 1024 * 1024 bytes for an image to be sent, and below it 512 * 1024 * 1024 bytes for
        // a clip to be kept.
        QCOMPARE(c.maxImageBytes(), qint64(26214400));
        QCOMPARE(c.maxClipBytes(), qint64(536870912));
        QVERIFY(!c.soundEnabled() && !c.clearHistoryOnQuit() && !c.pauseOnBattery() &&
                !c.isPausedForBattery());
        QVERIFY(c.autoSyncNewDevices());
        QCOMPARE(c.appearancePreference(), AppearancePreference::automatic);
        // The automatic preference forces no colour scheme, which shows as an empty optional.
        QVERIFY(!c.effectiveColorScheme());
        QVERIFY(!c.temporarySyncUntil());
        // The status stays at this until start() runs, so other tests use it to show that nothing
        // has reported in between.
        QCOMPARE(c.statusText(), QStringLiteral("Starting..."));
        QCOMPARE(c.localDeviceName(), QStringLiteral("Ada's Laptop"));
        QCOMPARE(test::probe(c).peerID().displayName(), QStringLiteral("Ada's Laptop"));
        QCOMPARE(test::probe(c).serviceType(), QStringLiteral("pastiq"));
        QCOMPARE(c.frontmostApplicationName(), QStringLiteral("Unknown App"));
        QCOMPARE(c.savedItemsBaseDirectoryPath(), h.folder.path() + QStringLiteral("/home/Pastiq"));
        QVERIFY(c.clipboardHistory().isEmpty());
        // The session exists after make() alone, before start().
        QVERIFY(c.session() != nullptr);
        // The one value a first launch writes is the new device id.
        const QByteArray expected = "{\"device-id\":\"" + c.deviceID().toUtf8() + "\"}";
        // An exact comparison, so a default value written by the launch would make this fail.
        QCOMPARE(storedFile(h), expected);

        c.start();
        QCOMPARE(c.statusText(), QStringLiteral("Approve a nearby computer or keep syncing locally."));
        QVERIFY(test::probe(c).isClipboardMonitorRunning());
    }

    // A blank host name and a missing one end in the same fallback, so trimming has to come before
    // the test for empty.
    void deviceNameFallsBack() {
        for (const std::optional<QString>& host :
             {std::optional<QString>(QStringLiteral(" \t\n")), std::optional<QString>()}) {
            CoordinatorHarness h;
            h.system.hostName = host;
            QCOMPARE(h.make().localDeviceName(), QStringLiteral("This computer"));
        }
    }

    // Each row holds one JSON member, the Qt property it feeds and the value expected after
    // loading. How strictly a value is read depends on the key: some settings convert text or
    // numbers, others accept only their own type and otherwise keep the default. Changing one
    // shared reading rule would therefore break some of these rows.
    void storedValuesLoad_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        // Zero and negative values count as not set, so the default of 50 applies instead of a
        // history that keeps nothing.
        QTest::newRow("history limit 0 gives 50")
            << QByteArray(R"("pq.settings.historyLimit":0)") << QByteArray("historyLimit") << QVariant(50);
        QTest::newRow("negative history limit gives 50")
            << QByteArray(R"("pq.settings.historyLimit":-3)") << QByteArray("historyLimit") << QVariant(50);
        QTest::newRow("history limit 25")
            << QByteArray(R"("pq.settings.historyLimit":25)") << QByteArray("historyLimit") << QVariant(25);
        QTest::newRow("history limit beyond 32 bits gives 50")
            << QByteArray(R"("pq.settings.historyLimit":4294967346)") << QByteArray("historyLimit")
            << QVariant(50);
        // Numeric text is converted for this key, so "100" gives 100; the image limit below does
        // not do this.
        QTest::newRow("history limit as text") << QByteArray(R"("pq.settings.historyLimit":"100")")
                                               << QByteArray("historyLimit") << QVariant(100);
        // The text "true" is not a JSON boolean, so the sound stays at its default, off.
        QTest::newRow("sound as text is not a flag") << QByteArray(R"("pq.settings.soundOnSync":"true")")
                                                     << QByteArray("soundEnabled") << QVariant(false);
        QTest::newRow("sound on") << QByteArray(R"("pq.settings.soundOnSync":true)")
                                  << QByteArray("soundEnabled") << QVariant(true);
        QTest::newRow("image limit") << QByteArray(R"("pq.settings.maxImageBytes":5242880)")
                                     << QByteArray("maxImageBytes") << QVariant(qint64(5242880));
        // The text "5" is not converted to 5 bytes; the default limit stays in force.
        QTest::newRow("image limit of wrong type")
            << QByteArray(R"("pq.settings.maxImageBytes":"5")") << QByteArray("maxImageBytes")
            << QVariant(qint64(26214400));
        QTest::newRow("clip limit") << QByteArray(R"("pq.settings.maxClipBytes":1073741824)")
                                    << QByteArray("maxClipBytes") << QVariant(qint64(1073741824));
        // A boolean must not be read as the number 1, which would refuse nearly any clip.
        QTest::newRow("clip limit of wrong type")
            << QByteArray(R"("pq.settings.maxClipBytes":true)") << QByteArray("maxClipBytes")
            << QVariant(qint64(536870912));
        // This key and pauseOnBattery below are read leniently: the text YES and the number 1 both
        // mean on.
        QTest::newRow("clear on quit from text") << QByteArray(R"("pq.settings.clearHistoryOnQuit":"YES")")
                                                 << QByteArray("clearHistoryOnQuit") << QVariant(true);
        QTest::newRow("pause on battery from number") << QByteArray(R"("pq.settings.pauseOnBattery":1)")
                                                      << QByteArray("pauseOnBattery") << QVariant(true);
        QTest::newRow("auto-sync off") << QByteArray(R"("pq.settings.autoSyncNewDevices":false)")
                                       << QByteArray("autoSyncNewDevices") << QVariant(false);
        // The default is on, so a number 0 taken as false would show here.
        QTest::newRow("auto-sync of wrong type") << QByteArray(R"("pq.settings.autoSyncNewDevices":0)")
                                                 << QByteArray("autoSyncNewDevices") << QVariant(true);
        QTest::newRow("image sync off") << QByteArray(R"("image-sync-enabled":false)")
                                        << QByteArray("imageSyncEnabled") << QVariant(false);
        QTest::newRow("screenshots off") << QByteArray(R"("sync-screenshot-files":false)")
                                         << QByteArray("syncScreenshotFiles") << QVariant(false);
        QTest::newRow("saving on") << QByteArray(R"("save-received-items-to-disk-enabled":true)")
                                   << QByteArray("saveReceivedItemsToDiskEnabled") << QVariant(true);
        QTest::newRow("approval off") << QByteArray(R"("require-device-approval":false)")
                                      << QByteArray("requireDeviceApproval") << QVariant(false);
        // A value of the wrong type leaves approval required, so a damaged file does not switch it
        // off.
        QTest::newRow("approval of wrong type") << QByteArray(R"("require-device-approval":"no")")
                                                << QByteArray("requireDeviceApproval") << QVariant(true);
        QTest::newRow("incoming rules off")
            << QByteArray(R"("apply-app-policies-to-incoming-items":false)")
            << QByteArray("applyAppPoliciesToIncomingItems") << QVariant(false);
        QTest::newRow("password managers allowed")
            << QByteArray(R"("block-password-manager-clips":false)")
            << QByteArray("blockPasswordManagerClips") << QVariant(false);
        QTest::newRow("saved items folder")
            << QByteArray(R"("saved-items-base-directory-path":"/srv/clips")")
            << QByteArray("savedItemsBaseDirectoryPath") << QVariant(QStringLiteral("/srv/clips"));
    }
    void storedValuesLoad() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        CoordinatorHarness h;
        // Planted before make(), since the coordinator loads its settings while it is being built.
        storeJson(h, "{" + stored + "}");
        PastiqCoordinator& c = h.make();
        // The property is looked up by name at run time, which lets one test body serve settings
        // of different types.
        QCOMPARE(c.property(property.constData()), expected);
        QCOMPARE(c.statusText(), QStringLiteral("Starting..."));  // loading runs no change behaviour
        // Looks for the member rather than comparing the whole file, because a first launch adds
        // the device id.
        QVERIFY(storedFile(h).contains(stored));                  // and writes nothing back
    }

    // Names are matched with their case: "dark" is known, while "Dark" and "sepia" fall back to
    // automatic.
    void appearanceLoadsByExactName() {
        for (const auto& [stored, expected] :
             {std::pair("Dark", AppearancePreference::automatic),
              std::pair("dark", AppearancePreference::dark), std::pair("light", AppearancePreference::light),
              std::pair("sepia", AppearancePreference::automatic)}) {
            CoordinatorHarness h;
            storeJson(h, QByteArray(R"({"appearance-preference":")") + stored + "\"}");
            PastiqCoordinator& c = h.make();
            QCOMPARE(c.appearancePreference(), expected);
            // A scheme is forced only for dark and light; automatic leaves it empty.
            QCOMPARE(c.effectiveColorScheme().has_value(), expected != AppearancePreference::automatic);
        }
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.setAppearancePreference(AppearancePreference::dark);
        QCOMPARE(c.effectiveColorScheme(), std::optional(ColorScheme::dark));
        // The stored form is the same lower-case name that loading accepts, so the choice survives
        // a restart.
        QCOMPARE(h.storedDefaults().string(QStringLiteral("appearance-preference")),
                 std::optional(QStringLiteral("dark")));
    }

    // Every assignment persists and reports, also when the value does not change.
    void changeBehaviour_data() {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("status");  // empty: left as it was
        // Image sync is on by default, so this row assigns an unchanged value and still expects
        // the key and the status.
        QTest::newRow("image sync on while on")
            << QByteArray("imageSyncEnabled") << QVariant(true) << "image-sync-enabled"
            << "Image sync enabled.";
        QTest::newRow("image sync off")
            << QByteArray("imageSyncEnabled") << QVariant(false) << "image-sync-enabled"
            << "Image sync paused.";
        QTest::newRow("screenshots off")
            << QByteArray("syncScreenshotFiles") << QVariant(false) << "sync-screenshot-files"
            << "Screenshot syncing is off.";
        QTest::newRow("screenshots on")
            << QByteArray("syncScreenshotFiles") << QVariant(true) << "sync-screenshot-files"
            << "Screenshots will sync.";
        QTest::newRow("incoming rules on") << QByteArray("applyAppPoliciesToIncomingItems") << QVariant(true)
                                           << "apply-app-policies-to-incoming-items"
                                           << "Incoming clips will respect excluded-app rules.";
        QTest::newRow("incoming rules off") << QByteArray("applyAppPoliciesToIncomingItems")
                                            << QVariant(false) << "apply-app-policies-to-incoming-items"
                                            << "Incoming clips will ignore custom excluded-app rules.";
        QTest::newRow("password managers blocked")
            << QByteArray("blockPasswordManagerClips") << QVariant(true) << "block-password-manager-clips"
            << "Password manager clips are blocked from team sync.";
        QTest::newRow("password managers allowed")
            << QByteArray("blockPasswordManagerClips") << QVariant(false) << "block-password-manager-clips"
            << "Password manager clips can sync when sent.";
        QTest::newRow("saving") << QByteArray("saveReceivedItemsToDiskEnabled") << QVariant(true)
                                << "save-received-items-to-disk-enabled"
                                << "";
        QTest::newRow("saving images")
            << QByteArray("saveReceivedImagesToDisk") << QVariant(false) << "save-received-images-to-disk"
            << "";
        QTest::newRow("saving text") << QByteArray("saveReceivedTextToDisk") << QVariant(false)
                                     << "save-received-text-to-disk"
                                     << "";
        QTest::newRow("saving files")
            << QByteArray("saveReceivedFilesToDisk") << QVariant(false) << "save-received-files-to-disk"
            << "";
        QTest::newRow("approval") << QByteArray("requireDeviceApproval") << QVariant(false)
                                  << "require-device-approval"
                                  << "";
        QTest::newRow("sound") << QByteArray("soundEnabled") << QVariant(true) << "pq.settings.soundOnSync"
                               << "";
        // Zero is a valid value here and is stored as given, unlike for the history limit, where
        // historyLimitRefusesNoLimit expects a refusal.
        QTest::newRow("image limit") << QByteArray("maxImageBytes") << QVariant(qint64(0))
                                     << "pq.settings.maxImageBytes"
                                     << "";
        QTest::newRow("clip limit") << QByteArray("maxClipBytes") << QVariant(qint64(0))
                                    << "pq.settings.maxClipBytes"
                                    << "";
        // 50 is already the default. The key must appear in the file all the same, which pins the
        // choice even though the value did not move.
        QTest::newRow("history limit same")
            << QByteArray("historyLimit") << QVariant(50) << "pq.settings.historyLimit"
            << "";
        QTest::newRow("clear on quit")
            << QByteArray("clearHistoryOnQuit") << QVariant(true) << "pq.settings.clearHistoryOnQuit"
            << "";
        QTest::newRow("pause on battery")
            << QByteArray("pauseOnBattery") << QVariant(true) << "pq.settings.pauseOnBattery"
            << "";
        QTest::newRow("auto-sync new devices")
            << QByteArray("autoSyncNewDevices") << QVariant(false) << "pq.settings.autoSyncNewDevices"
            << "";
    }
    // One body for the rows above. It sets the property by name, then checks the value in memory,
    // the status and the file.
    void changeBehaviour() {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(QString, status);
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        // The key must be missing at first, or finding it later would prove nothing about the
        // assignment.
        QVERIFY(!h.storedDefaults().contains(key));
        // For a declared property, setProperty() returns true only if it is writable and the value
        // fits its type, so a misspelt name in a row fails here.
        QVERIFY(c.setProperty(property.constData(), value));
        QCOMPARE(c.property(property.constData()), value);
        QCOMPARE(c.statusText(), status.isEmpty() ? QStringLiteral("Starting...") : status);
        // A fresh store reads the file again. No time has been advanced, so the setter itself must
        // have written it.
        DefaultsStore reread(h.defaultsPath());
        QVERIFY(reread.contains(key));
        // The rows hold flags or whole numbers only, so whatever is not a bool can be read back as
        // an integer.
        if (value.typeId() == QMetaType::Bool) {
            QCOMPARE(reread.boolObject(key), std::optional(value.toBool()));
        } else {
            QCOMPARE(reread.integerObject(key), std::optional(value.toLongLong()));
        }
    }

    // Unlike the other switches, this one ignores an assignment that changes nothing: no signal,
    // no status. Turning it off also ends a temporary sync window.
    void syncSwitch() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        QSignalSpy changed(&c, &PastiqCoordinator::syncEnabledChanged);
        c.setSyncEnabled(true);  // already on: nothing at all
        QCOMPARE(changed.count(), 0);
        QCOMPARE(c.statusText(), QStringLiteral("Starting..."));

        // A window ending an hour from now. It is stored, so it must be removed both from memory
        // and from disk when sync goes off.
        c.setTemporarySyncUntil(h.clock.now() + 3600);
        QVERIFY(h.storedDefaults().date(QStringLiteral("temporary-sync-until")));
        c.setSyncEnabled(false);
        QCOMPARE(c.statusText(),
                 QStringLiteral("Sync to All is off. Trusted computers stay available for manual sends."));
        QVERIFY(!c.temporarySyncUntil());
        QVERIFY(!DefaultsStore(h.defaultsPath()).contains(QStringLiteral("temporary-sync-until")));
        // The switch itself is not saved, which is why a later launch begins with sync on.
        QVERIFY(!DefaultsStore(h.defaultsPath()).contains(QStringLiteral("sync-enabled")));
        c.setSyncEnabled(true);
        QCOMPARE(c.statusText(), QStringLiteral("Sync to All is on."));
        // Off and on again make two changes; the first call, with sync already on, does not count.
        QCOMPARE(changed.count(), 2);
    }

    void expiredSyncWindowTurnsSyncOff() {
        CoordinatorHarness h;
        // The end is exclusive: a window that ends at this very moment has already expired.
        h.storedDefaults().setDate(QStringLiteral("temporary-sync-until"), h.clock.now());  // ends right now
        PastiqCoordinator& c = h.make();
        // Expiry is noticed during make(), so sync is off before start() begins anything.
        QVERIFY(!c.syncEnabled());
        QVERIFY(!c.temporarySyncUntil());
        QVERIFY(!DefaultsStore(h.defaultsPath()).contains(QStringLiteral("temporary-sync-until")));
        QCOMPARE(c.statusText(),
                 QStringLiteral("Sync to All is off. Trusted computers stay available for manual sends."));
        c.start();
        // start() puts its own, shorter status in place of the one left by the switch.
        QCOMPARE(c.statusText(), QStringLiteral("Sync is off."));
        // Sync stays off for this run; the next launch starts with it on again.
        h.coordinator.reset();
        // The reload keeps only what is in the file. The expired window was removed from it and
        // the switch is not stored, so nothing turns sync off again.
        h.reloadDefaults();
        QVERIFY(h.make().syncEnabled());
    }

    // A stored window that still has 60 s to run is kept, with its end unchanged, and leaves sync
    // on.
    void runningSyncWindowStays() {
        CoordinatorHarness h;
        h.storedDefaults().setDate(QStringLiteral("temporary-sync-until"), h.clock.now() + 60);
        PastiqCoordinator& c = h.make();
        QVERIFY(c.syncEnabled());
        QCOMPARE(c.temporarySyncUntil(), std::optional(h.clock.now() + 60));
        // start() checks again: a window that ended between launch and start turns sync off.
        h.clock.advance(61);
        // The clock now stands one second past the end of the window. Without a second check here,
        // sync would start up although its time is over.
        c.start();
        QVERIFY(!c.syncEnabled());
        QCOMPARE(c.statusText(), QStringLiteral("Sync is off."));
    }

    void historyLimitTrimsWhenItChanges() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        fillHistory(h, 40);
        QCOMPARE(c.clipboardHistory().size(), 40);
        // Lets the pending history write finish, so that a write found scheduled later can only
        // come from the change of the limit.
        h.advance(0.5);  // the write the recordings asked for
        QVERIFY(!test::probe(c).isHistoryWriteScheduled());
        // A copy of the list, taken before trimming, to compare with afterwards.
        const QList<ClipboardHistoryItem> before = c.clipboardHistory();

        // Assigning the same value still stores the key, but it must not trim or ask for another
        // history write.
        c.setHistoryLimit(50);  // unchanged: only the key is written
        QVERIFY(!test::probe(c).isHistoryWriteScheduled());
        QCOMPARE(h.storedDefaults().integerObject(QStringLiteral("pq.settings.historyLimit")),
                 std::optional<qint64>(50));

        c.setHistoryLimit(25);
        // The list is newest first, so the first 25 of 40 remain: "clip 39" down to "clip 15".
        QCOMPARE(c.clipboardHistory(), before.mid(0, 25));
        // Trimming changes the history, so it has to be written again, or the dropped clips would
        // return from disk.
        QVERIFY(test::probe(c).isHistoryWriteScheduled());
    }

    // No limit at all would trim every clip, pinned ones too: such a value is refused.
    void historyLimitRefusesNoLimit_data() {
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -1;
        // The smallest int cannot be negated without overflow, so the check must not rely on the
        // absolute value.
        QTest::newRow("most negative") << std::numeric_limits<int>::min();
    }
    void historyLimitRefusesNoLimit() {
        QFETCH(int, value);
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        fillHistory(h, 3);
        // Pins the oldest clip, so the test would also notice a refused value that trims pinned
        // clips.
        c.togglePin(c.clipboardHistory().back());
        // A limit other than the default of 50, so that a fall back to the default would not pass
        // for a refusal.
        c.setHistoryLimit(25);
        h.advance(0.5);
        const QList<ClipboardHistoryItem> before = c.clipboardHistory();
        // Created after the valid change to 25, so that change is not counted.
        QSignalSpy changed(&c, &PastiqCoordinator::historyLimitChanged);
        c.setHistoryLimit(value);
        QCOMPARE(c.historyLimit(), 25);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(c.clipboardHistory(), before);
        // The file must keep 25 too; a refused value that was saved would come back at the next
        // launch.
        QCOMPARE(DefaultsStore(h.defaultsPath()).integerObject(QStringLiteral("pq.settings.historyLimit")),
                 std::optional<qint64>(25));
    }

    // Gives the settings a value other than the default, then checks which return. The first four
    // below (screenshots, saving to disk, incoming rules, appearance) must survive the reset;
    // those from the sync switch on must go back.
    void resetRestoresOnlyItsSettings() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.setSyncScreenshotFiles(false);
        c.setSaveReceivedItemsToDiskEnabled(true);
        c.setApplyAppPoliciesToIncomingItems(false);
        c.setAppearancePreference(AppearancePreference::light);
        c.setSyncEnabled(false);
        c.setImageSyncEnabled(false);
        c.setRequireDeviceApproval(false);
        c.setBlockPasswordManagerClips(false);
        c.setSoundEnabled(true);
        // Raised well above 50, so the reset has to bring it down again.
        c.setHistoryLimit(200);
        c.setMaxImageBytes(0);
        c.setMaxClipBytes(1024);
        c.setClearHistoryOnQuit(true);
        c.setPauseOnBattery(true);
        c.setAutoSyncNewDevices(false);

        test::probe(c).resetAllSettings();
        // Several setters report a status of their own, so the reset has to set this text last.
        QCOMPARE(c.statusText(), QStringLiteral("Settings reset to defaults."));
        QVERIFY(c.syncEnabled() && c.imageSyncEnabled() && c.requireDeviceApproval() &&
                c.blockPasswordManagerClips());
        QVERIFY(!c.soundEnabled() && !c.clearHistoryOnQuit() && !c.pauseOnBattery() &&
                c.autoSyncNewDevices());
        QCOMPARE(c.historyLimit(), 50);
        QCOMPARE(c.maxImageBytes(), qint64(26214400));
        QCOMPARE(c.maxClipBytes(), qint64(536870912));
        // From here on, the settings that the reset leaves alone.
        QVERIFY(!c.syncScreenshotFiles());
        QVERIFY(c.saveReceivedItemsToDiskEnabled());
        QVERIFY(!c.applyAppPoliciesToIncomingItems());
        QCOMPARE(c.appearancePreference(), AppearancePreference::light);
        DefaultsStore reread(h.defaultsPath());
        // The reset writes the default value to the file rather than removing the key.
        QCOMPARE(reread.integerObject(QStringLiteral("pq.settings.historyLimit")), std::optional<qint64>(50));
        QCOMPARE(reread.boolObject(QStringLiteral("sync-screenshot-files")), std::optional(false));
    }

    // Termination ends polling and drops the session for good, while the coordinator itself
    // remains usable for reading.
    void terminationRunsOnce() {
        CoordinatorHarness h;
        PastiqCoordinator& c = h.make();
        c.start();
        h.advance(1);
        // Taken after a second of normal polling and just before termination, so any later query
        // shows in the count.
        const int queries = h.system.frontmostQueries;
        c.prepareForTermination();
        QVERIFY(c.isPreparingForTermination());
        QVERIFY(!test::probe(c).isClipboardMonitorRunning());
        QVERIFY(c.session() == nullptr);
        // Five seconds would bring about 16 polls if the loop were still running.
        h.advance(5);
        QCOMPARE(h.system.frontmostQueries, queries);  // no poll after termination
        c.prepareForTermination();                     // a second call is harmless
        test::probe(c).peers().startServices();        // and nothing starts again
        QVERIFY(c.session() == nullptr);
        QCOMPARE(c.syncEnabled(), true);  // the object stays readable
    }

    // The map is taken whole or not at all: in the second row the valid entry "a" is dropped along
    // with the number under "b", giving 0 entries and not 1.
    void excludedAppMapIsReadStrictly_data() {
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<int>("entries");
        QTest::newRow("valid") << QByteArray(R"({"org.keepassxc.KeePassXC":"KeePassXC","com.example":"Ex"})")
                               << 2;
        QTest::newRow("number value") << QByteArray(R"({"a":"A","b":2})") << 0;
        QTest::newRow("array") << QByteArray(R"(["a"])") << 0;
        QTest::newRow("garbage") << QByteArray("{oops") << 0;
    }
    void excludedAppMapIsReadStrictly() {
        QFETCH(QByteArray, blob);
        QFETCH(int, entries);
        CoordinatorHarness h;
        // The map is stored as a block of data that contains JSON text, not as a JSON object in
        // the settings file, so malformed text can be stored here without harming the file itself.
        h.storedDefaults().setData(QStringLiteral("excluded-app-map"), blob);
        QCOMPARE(test::probe(h.make()).excludedAppMap().size(), entries);
    }

    void storedSetsLoad() {
        CoordinatorHarness h;
        h.storedDefaults().setStringArray(QStringLiteral("trusted-device-ids"),
                                          {QStringLiteral("b"), QStringLiteral("a")});
        h.storedDefaults().setStringArray(QStringLiteral("pinned-fingerprints"), {QStringLiteral("f1")});
        // A string where a list belongs must give an empty set, not a set with that one string in
        // it.
        h.storedDefaults().setString(QStringLiteral("favorite-fingerprints"), QStringLiteral("not a list"));
        PastiqCoordinator& c = h.make();
        // Compared as sets, so the stored order of b before a does not matter.
        QCOMPARE(test::probe(c).deviceTrustStore().trustedDeviceIDs, QSet<QString>({"a", "b"}));
        QCOMPARE(test::probe(c).pinnedFingerprints(), QSet<QString>({"f1"}));
        QVERIFY(test::probe(c).favoriteFingerprints().isEmpty());
        // A QSet has no fixed order, so the names are sorted on saving: z, m, a becomes a, m, z.
        // The same set therefore gives the same bytes in the file.
        test::probe(c).saveStringSet({QStringLiteral("z"), QStringLiteral("m"), QStringLiteral("a")},
                                     QStringLiteral("pinned-fingerprints"));
        QVERIFY(storedFile(h).contains(R"("pinned-fingerprints":["a","m","z"])"));
    }
};

// No display is needed, as the tests run on a QCoreApplication. The include that follows supplies
// the meta-object code for the class above and has to stay after it.
QTEST_GUILESS_MAIN(TestCoordinatorSettings)
#include "tst_coordinator_settings.moc"
