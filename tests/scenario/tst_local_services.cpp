// SPDX-License-Identifier: GPL-3.0-or-later
// The local services around capture on fakes: the temporary sync window and the battery pause on
// virtual time, the shortcuts and paste, and screenshots.
#include <QImage>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "TestFiles.h"
#include "coordinator/GlobalHotkeyManager.h"
#include "model/HotkeyBinding.h"
#include "platform/DefaultsStore.h"
#include "platform/linux/LinuxSystemServices.h"

using namespace pastiq;
using pastiq::test::CoordinatorHarness;

namespace {

// Each test builds a coordinator over a harness of fakes, drives it through setters, fake power
// changes, key presses or announced files, and checks its state, its status texts and what reached
// the fakes. Time moves when a test calls advance(), so a deadline or a clipboard poll can be
// reached exactly and without waiting. Fakes and stored settings that must be in place from the
// beginning are prepared before build(), and start() follows in the tests that need the services
// running. The status texts below are compared word for word, often as a complete ordered list.
const QString kWindowEnded = QStringLiteral("Temporary sync window ended.");
const QString kPaused = QStringLiteral("Syncing paused \u2014 running on battery.");
const QString kResumed = QStringLiteral("Syncing resumed.");
const QString kDisabled = QStringLiteral("Clipboard sync disabled.");
const QString kSearching = QStringLiteral("Searching for nearby computers...");

// Adds a record of status texts to the shared harness. A test first arranges the fakes and stored
// settings, then calls build(); c() dereferences the coordinator, so it may be used only after
// that.
struct Harness : CoordinatorHarness {
    QStringList statuses;
    PastiqCoordinator& c() { return *coordinator; }
    // Connects after make(), so statuses set while the coordinator is being created are not
    // recorded. A test that resets the coordinator can call build() again: the old connection went
    // with the old object, and the new one is connected here.
    PastiqCoordinator& build() {
        make();
        // The text is read back from the coordinator at each signal, so the list holds one entry
        // per announcement, in order, including a text that is announced twice.
        QObject::connect(coordinator.get(), &PastiqCoordinator::statusTextChanged,
                         [this] { statuses.append(coordinator->statusText()); });
        return *coordinator;
    }
    // The statuses shown since the last call.
    QStringList takeStatuses() { return std::exchange(statuses, {}); }
};

}  // namespace

// Every test slot makes its own Harness, so no setting, clip or hot key carries over between tests
// or between rows. A slot whose name ends in _data fills the table for the slot of the same name
// without that ending, which then runs once per row.
class TestLocalServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Temporary sync window

    void windowEndingTurnsSyncOff() {
        // Checks both sides of the deadline: at 59.9 seconds sync is still on, and the last 0.1
        // brings the clock to 60, where sync goes off and the deadline leaves both memory and the
        // stored settings.
        Harness h;
        h.build().start();
        h.c().setTemporarySyncUntil(h.clock.now() + 60);
        QVERIFY(h.defaults->date(QStringLiteral("temporary-sync-until")));
        h.advance(59.9);
        QVERIFY(h.c().syncEnabled());
        // Drops what was said up to now, so that the last status checked below can only come from
        // the window ending.
        h.takeStatuses();
        h.advance(0.1);
        QVERIFY(!h.c().syncEnabled());
        QCOMPARE(h.c().temporarySyncUntil(), std::nullopt);
        QVERIFY(!h.defaults->contains(QStringLiteral("temporary-sync-until")));
        QCOMPARE(h.takeStatuses().last(), kWindowEnded);
    }

    void windowAlreadyPastActsAtOnce() {
        Harness h;
        h.build().start();
        // The deadline lies five seconds behind the clock. advance(0) adds no time, so sync must
        // go off because the deadline has passed and not because of a wait.
        h.c().setTemporarySyncUntil(h.clock.now() - 5);
        h.advance(0);
        QVERIFY(!h.c().syncEnabled());
        QCOMPARE(h.c().statusText(), kWindowEnded);
    }

    void syncTurnedOffDuringWindowClearsIt() {
        Harness h;
        h.build().start();
        h.c().setTemporarySyncUntil(h.clock.now() + 60);
        // Switching sync off by hand makes the window pointless, so its deadline has to go at
        // once, from the store too. If it stayed, it would switch off a sync that the person later
        // turned on again.
        h.c().setSyncEnabled(false);
        QCOMPARE(h.c().temporarySyncUntil(), std::nullopt);
        QVERIFY(!h.defaults->contains(QStringLiteral("temporary-sync-until")));
        h.takeStatuses();
        h.c().setSyncEnabled(true);
        // 120 seconds is well past the old deadline at 60, so a timer left over from the cleared
        // window would have fired by now and shown its text.
        h.advance(120);
        QVERIFY(h.c().syncEnabled());
        QVERIFY(!h.takeStatuses().contains(kWindowEnded));
    }

    void movedWindowEndsAtItsNewTime() {
        Harness h;
        h.build().start();
        h.c().setTemporarySyncUntil(h.clock.now() + 60);
        // The second deadline replaces the first. At 60 seconds the first would have ended sync,
        // so sync still being on shows its timer is gone; another 60 reaches the new deadline at
        // 120.
        h.c().setTemporarySyncUntil(h.clock.now() + 120);
        h.advance(60);
        QVERIFY(h.c().syncEnabled());
        h.advance(60);
        QVERIFY(!h.c().syncEnabled());
    }

    // ---- Battery pause

    void pauseOnBatteryTable_data() {
        QTest::addColumn<bool>("syncEnabled");
        QTest::addColumn<QStringList>("afterUnplug");
        QTest::addColumn<QStringList>("afterPlugIn");
        // The lists are exact and ordered: the pause or resume is announced first, and then what
        // the services did. With sync off, unplugging still gives both texts, but plugging in
        // gives only the resume, as there is no search to restart.
        QTest::newRow("sync on") << true << QStringList{kPaused, kDisabled}
                                 << QStringList{kResumed, kSearching};
        QTest::newRow("sync off") << false << QStringList{kPaused, kDisabled} << QStringList{kResumed};
    }
    void pauseOnBatteryTable() {
        QFETCH(bool, syncEnabled);
        QFETCH(QStringList, afterUnplug);
        QFETCH(QStringList, afterPlugIn);
        Harness h;
        h.build().start();
        h.c().setSyncEnabled(syncEnabled);
        h.c().setPauseOnBattery(true);
        // The fake computer begins on mains power, so turning the setting on starts the monitoring
        // without pausing anything yet.
        QVERIFY(h.system.power.isMonitored());
        QVERIFY(!h.c().isPausedForBattery());
        // The setup above produced statuses of its own; they are dropped because the next
        // comparisons are against complete lists.
        h.takeStatuses();
        h.system.power.change(true);
        QVERIFY(h.c().isPausedForBattery());
        QCOMPARE(h.takeStatuses(), afterUnplug);
        QVERIFY(!h.ownNetwork->isAdvertising(test::probe(h.c()).peerID()));
        h.system.power.change(false);
        QVERIFY(!h.c().isPausedForBattery());
        QCOMPARE(h.takeStatuses(), afterPlugIn);
        // After the pause, advertising returns only if sync was on before it: the pause must not
        // turn on a sync that the person had turned off.
        QCOMPARE(h.ownNetwork->isAdvertising(test::probe(h.c()).peerID()), syncEnabled);
    }

    void settingOnWhileOnBatteryPausesAndOffResumes() {
        Harness h;
        // Set directly and before build(), so the computer is already on battery when the
        // coordinator comes up and no change is reported.
        h.system.power.onBattery = true;
        h.build().start();
        QVERIFY(!h.c().isPausedForBattery());  // the setting is off: power is not even asked
        QCOMPARE(h.system.power.queries, 0);
        h.takeStatuses();
        h.c().setPauseOnBattery(true);
        QCOMPARE(h.takeStatuses(), (QStringList{kPaused, kDisabled}));
        // The power has not changed: the computer is still on battery. Turning the setting off
        // must by itself end the pause, stop the monitoring and start the search again.
        h.c().setPauseOnBattery(false);
        QVERIFY(!h.system.power.isMonitored());
        QCOMPARE(h.takeStatuses(), (QStringList{kResumed, kSearching}));
    }

    void nothingStartsTheServicesWhilePaused_data() {
        // Each row carries a function that tries one way of getting the services going. The test
        // calls it while paused and then makes the same checks for every row.
        QTest::addColumn<std::function<void(Harness&)>>("attempt");
        QTest::newRow("start") << std::function<void(Harness&)>([](Harness& h) { h.c().start(); });
        QTest::newRow("watchdog and recovery")
            << std::function<void(Harness&)>([](Harness& h) { h.advance(60); });
        QTest::newRow("wake") << std::function<void(Harness&)>([](Harness& h) {
            h.c().workspaceDidWake();
            h.c().workspaceScreensDidWake();
            h.advance(2);
        });
        // Sync is switched off first so that switching it on is a real change, which would
        // normally start the services.
        QTest::newRow("sync turned on") << std::function<void(Harness&)>([](Harness& h) {
            h.c().setSyncEnabled(false);
            h.c().setSyncEnabled(true);
        });
    }
    void nothingStartsTheServicesWhilePaused() {
        QFETCH(std::function<void(Harness&)>, attempt);
        Harness h;
        // A trusted computer was nearby before the pause, so the watchdog and recovery have a reason to act.
        const QString trusted = QStringLiteral("0");
        // Written to the store before build(), so the coordinator comes up with the setting on;
        // nothing in this test calls setPauseOnBattery().
        h.storedDefaults().setBool(QStringLiteral("pq.settings.pauseOnBattery"), true);
        test::Fleet::pin(h.storedDefaults(), {trusted});
        h.build().start();
        // The announced computer carries the identifier that was pinned above and the fingerprint
        // the fake network derives from it, so it is recognised as the pinned one. The short
        // advance and the isDiscovered check make sure of this before the power changes.
        h.ownNetwork->emitFound(test::probe(h.c()).peerID(),
                                TransportPeerID(QStringLiteral("other"), QStringLiteral("Other"), trusted,
                                                InMemoryNetwork::fingerprintFor(trusted)),
                                std::nullopt);
        h.advance(0.01);
        QVERIFY(h.c().peerState(trusted)->isDiscovered);
        h.system.power.change(true);
        QVERIFY(h.c().isPausedForBattery());
        // Cleared after the pause, so that a search text found later can only come from the
        // attempt.
        h.takeStatuses();
        attempt(h);
        QVERIFY(!h.ownNetwork->isAdvertising(test::probe(h.c()).peerID()));
        QVERIFY(!h.ownNetwork->isBrowsing(test::probe(h.c()).peerID()));
        QVERIFY(!h.takeStatuses().contains(kSearching));
        // Returning to mains power must bring advertising back. This shows that the services were
        // held by the pause, and that the attempt did not leave them stuck off.
        h.system.power.change(false);
        QVERIFY(h.ownNetwork->isAdvertising(test::probe(h.c()).peerID()));
    }

    void withoutChangeNewsThePauseFollowsTheSetting() {
        Harness h;
        // With no monitoring there is no callback, so the power state is looked at when the
        // setting is applied. The change to battery therefore goes unnoticed until
        // setPauseOnBattery(true) is called a second time; that call must not return early because
        // the value is the same.
        h.system.power.canMonitor = false;
        h.build().start();
        h.c().setPauseOnBattery(true);
        QVERIFY(!h.c().isPausedForBattery());
        h.system.power.change(true);  // nobody listens
        QVERIFY(!h.c().isPausedForBattery());
        h.c().setPauseOnBattery(true);
        QVERIFY(h.c().isPausedForBattery());
    }

    // ---- Shortcuts

    void displayTextsAndModifiers_data() {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("option space") << 49u << 2048u << QStringLiteral("⌥ Space");
        // Modifiers are a sum of bits: 256 is ⌘, 512 is ⇧, 2048 is ⌥ and 4096 is ⌃. This row adds
        // up to 4864, and the signs come out in a fixed order whatever the order of the bits here.
        QTest::newRow("all but option") << 0u << (4096u | 512u | 256u) << QStringLiteral("⌃ ⇧ ⌘ A");
        // A key code without a known name falls back to Key and its number, and no modifiers means
        // no signs or leading space.
        QTest::newRow("unknown key") << 10u << 0u << QStringLiteral("Key10");
        QTest::newRow("function key") << 111u << 256u << QStringLiteral("⌘ F12");
    }
    void displayTextsAndModifiers() {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(QString, text);
        QCOMPARE(HotkeyBinding::makeDisplayString(keyCode, modifiers), text);
        // Does not depend on the row: the last two flags stand for ⌃ and ⌥, and 4096 + 2048 =
        // 6144.
        QCOMPARE(HotkeyBinding::carbonModifiers({false, false, true, true}), 6144u);
    }

    void freshInstallRegistersTheFourDefaults() {
        Harness h;
        // There is no start() here: the hot keys are registered as the coordinator is built, and
        // they work before the services run.
        h.build();
        const auto& b = h.c().hotkeyBindings();
        QCOMPARE(b.value("spotlight").displayString, QStringLiteral("⌥ ⌘ V"));
        QCOMPARE(b.value("open").displayString, QStringLiteral("⇧ ⌘ V"));
        QCOMPARE(b.value("copySync").displayString, QStringLiteral("⇧ ⌘ B"));
        QCOMPARE(b.value("pasteLast").displayString, QStringLiteral("⌃ ⌘ V"));
        QCOMPARE(h.system.hotkeys.registered.size(), 4);
        // Key 9 is V and 2304 is 2048 + 256, so this is ⌥ ⌘ V, the quick search default. The same
        // chord opens the panel and, pressed again, closes it.
        QVERIFY(h.system.hotkeys.press(9, 2304));
        QVERIFY(h.c().spotlightPresented());
        QVERIFY(h.system.hotkeys.press(9, 2304));
        QVERIFY(!h.c().spotlightPresented());
    }

    void storedBindingGetsAFreshDisplayText() {
        Harness h;
        // The stored text is not believed: key 0 with 4352 (4096 + 256) is shown as ⌃ ⌘ A whatever
        // was saved beside it.
        GlobalHotkeyManager::saveBinding(*h.defaults, "open",
                                         {0, 4352, QStringLiteral("whatever was stored")});
        // An entry that cannot be decoded must give the default binding for that shortcut, and
        // leave the others alone.
        h.defaults->setData(QStringLiteral("pq.hotkey.copySync"), "not json");
        h.build();
        QCOMPARE(h.c().hotkeyBindings().value("open"), (HotkeyBinding{0, 4352, QStringLiteral("⌃ ⌘ A")}));
        QCOMPARE(h.c().hotkeyBindings().value("copySync"),
                 HotkeyBinding::defaultBindings().value("copySync"));
    }

    void changingOneShortcutLeavesTheOthers() {
        Harness h;
        h.build();
        // A copy of the registrations, from number to chord, taken before the change. A shortcut
        // that was released and registered again would have another number, so comparing both
        // number and chord finds the ones left untouched.
        const auto before = h.system.hotkeys.registered;
        h.c().setHotkey("copySync", {8, 4096, HotkeyBinding::makeDisplayString(8, 4096)});
        QCOMPARE(h.c().statusText(), QStringLiteral("Shortcut updated."));
        QCOMPARE(h.system.hotkeys.registered.size(), 4);
        int kept = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            kept += h.system.hotkeys.registered.value(it.key()) == it.value() ? 1 : 0;
        }
        QCOMPARE(kept, 3);  // and the new copySync chord has a new number
        // 768 is 512 + 256, so key 11 with it is the old ⇧ ⌘ B, which must no longer answer. The
        // new chord does, and so does ⇧ ⌘ V, which was not changed.
        QVERIFY(!h.system.hotkeys.press(11, 768));
        QVERIFY(h.system.hotkeys.press(8, 4096));
        QVERIFY(h.system.hotkeys.press(9, 768));
    }

    void resetWritesTheFourDefaults() {
        Harness h;
        h.build();
        // Moves one shortcut off its default so that the reset has something to undo. The other
        // three have not been saved in this test, yet the loop below expects a stored entry for
        // each of the four.
        h.c().setHotkey("open", {0, 4352, QStringLiteral("⌃ ⌘ A")});
        h.c().resetHotkeys();
        const auto defaults = HotkeyBinding::defaultBindings();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            QCOMPARE(decodeHotkeyBinding(*h.defaults->data("pq.hotkey." + it.key())),
                     std::optional(it.value()));
        }
        QCOMPARE(h.c().hotkeyBindings(), defaults);
    }

    // A desktop that binds keys only in its own settings gets no grab of ours (none would fire): no
    // shortcut is taken or active, the person is told once for good where to bind which command, and
    // a new chord is refused with the same advice.
    void aDesktopThatBindsKeysItselfIsToldOnce() {
        Harness h;
        h.system.hotkeys.boundByDesktop = true;
        h.build();
        QVERIFY(h.system.hotkeys.registered.isEmpty());
        QVERIFY(h.c().hotkeysBoundByDesktop());
        // Taken means that another program holds the chord. Here no registration was wanted, so
        // the mark stays off even though nothing is registered.
        QVERIFY(!h.c().isHotkeyTaken(QStringLiteral("pasteLast")));
        QCOMPARE(h.c().hotkeyBindings(), HotkeyBinding::defaultBindings());
        QCOMPARE(
            h.system.notifications.value(QStringLiteral("desktop-shortcuts")).second,
            QStringLiteral("This desktop gives keys only to commands bound in Settings → Keyboard. Bind a "
                           "key there to each of: pastiq send-clipboard, pastiq open, pastiq paste-last, "
                           "pastiq quick-search."));
        // The refusal is a false return with a status that names the command for this very
        // shortcut: open gives pastiq open.
        QVERIFY(!h.c().setHotkey(QStringLiteral("open"), {0, 4352, QStringLiteral("⌃ ⌘ A")}));
        QCOMPARE(h.c().statusText(),
                 QStringLiteral("This desktop binds keys in Settings → Keyboard: bind pastiq open there."));
        // Acts as a second launch: the coordinator is replaced while the harness and its stored
        // settings stay. Having told the person must therefore be remembered outside the
        // coordinator. The notification is removed first, or the old one would still be found.
        h.coordinator.reset();
        h.system.notifications.clear();
        h.build();
        QVERIFY(!h.system.notifications.contains(QStringLiteral("desktop-shortcuts")));
    }

    // A chord another program holds leaves its shortcut without a hot key, marked taken and told once
    // in a notification; a chord that can be had takes the mark away.
    void refusedChordIsTakenAndSaid() {
        Harness h;
        // Key 9 with 4352 is ⌃ ⌘ V, the default for pasteLast, so one of the four registrations
        // fails and three remain. It has to be refused before build(), which is when they are
        // registered.
        h.system.hotkeys.refused.append({9, 4352});
        h.build();
        QCOMPARE(h.system.hotkeys.registered.size(), 3);
        QCOMPARE(h.c().hotkeyBindings().value("pasteLast").displayString, QStringLiteral("⌃ ⌘ V"));
        QVERIFY(h.c().isHotkeyTaken(QStringLiteral("pasteLast")));
        QVERIFY(!h.c().isHotkeyTaken(QStringLiteral("open")));
        // The notification spells the chord with the key names of a Linux keyboard, while the
        // binding's own display text keeps the signs.
        QCOMPARE(h.system.notifications.value(QStringLiteral("shortcut-taken")).second,
                 QStringLiteral("Ctrl+Super+V: choose another in Pastiq's settings (Shortcuts)."));
        h.c().pauseHotkeys();  // recording a chord and letting it go leaves the marks as they are
        h.c().resumeHotkeys();
        QVERIFY(h.c().isHotkeyTaken(QStringLiteral("pasteLast")));
        QCOMPARE(h.system.notificationsShown, 1);
        // Nobody holds this chord, so setHotkey() returns true and the mark from the failed
        // registration must go.
        QVERIFY(h.c().setHotkey(
            QStringLiteral("pasteLast"),
            {40, HotkeyBinding::control | HotkeyBinding::option,
             HotkeyBinding::makeDisplayString(40, HotkeyBinding::control | HotkeyBinding::option)}));
        QVERIFY(!h.c().isHotkeyTaken(QStringLiteral("pasteLast")));
    }

    void pasteShortcut() {
        Harness h;
        h.build().start();
        // Key 9 with 4352 is ⌃ ⌘ V. With an empty history the press is still handled, but it only
        // sets a status and no paste is attempted.
        QVERIFY(h.system.hotkeys.press(9, 4352));
        QCOMPARE(h.c().statusText(), QStringLiteral("No clips to paste."));
        QCOMPARE(h.system.pastes, 0);

        h.pasteboard.copyString(QStringLiteral("latest"));
        // One poll interval records the first text. The second is copied without moving the clock,
        // so no poll sees it: the clipboard and the newest clip now differ, which is what lets the
        // test tell them apart.
        h.advance(PastiqCoordinator::clipboardPollInterval);
        h.pasteboard.copyString(QStringLiteral("someone else's"));
        const QString status = h.c().statusText();
        QVERIFY(h.system.hotkeys.press(9, 4352));
        // The clip recorded last, not what is on the clipboard now, is pasted, and nothing is said.
        QCOMPARE(h.system.pastes, 1);
        QCOMPARE(h.pasteboard.stringForType(PasteboardType::string), std::optional(QStringLiteral("latest")));
        QCOMPARE(h.c().statusText(), status);
        // Where keys cannot be typed for the person, the clip is on the clipboard and they are told.
        h.system.pasteResult = PasteInvocationResult::accessibilityNotTrusted;
        QVERIFY(h.system.hotkeys.press(9, 4352));
        // The fake counts attempts, so the paste that could not type the keys is counted as well.
        QCOMPARE(h.system.pastes, 2);
        QCOMPARE(h.c().statusText(),
                 QStringLiteral("The clip is on the clipboard: press Ctrl+V to paste it."));
        h.advance(PastiqCoordinator::clipboardPollInterval);
        // Only the first text is in the history: the second was overwritten before any poll, and
        // the coordinator's own write must not come back as a new clip.
        QCOMPARE(h.c().clipboardHistory().size(), 1);  // our own write is not a new copy
    }

    void prepareForTerminationUnregistersEverything() {
        Harness h;
        h.build().start();
        h.c().prepareForTermination();
        QVERIFY(h.system.hotkeys.registered.isEmpty());
    }

    // ---- Screenshots (the folder's watcher is tested on its own; here it tells of each file at once)

    void aScreenshotGoesOnTheClipboardAndIntoTheHistory() {
        QTemporaryDir folder;
        Harness h;
        h.system.screenshots = {folder.path(), QStringLiteral("Screenshot"), QString()};
        h.build().start();
        // The fallback to empty settings makes a folder that is not watched show up as a failed
        // comparison instead of reading an empty optional.
        QCOMPARE(h.system.watchedScreenshots().value_or(ScreenshotSettings{}).folder, folder.path());
        const QString path = folder.path() + "/Screenshot 2024-05-01 at 10.00.00.png";
        // The file has to be complete before it is announced, because the coordinator handles it
        // within the announcing call.
        QVERIFY(test::writeFile(path, test::pngBytes(8, 6)));
        h.system.announceScreenshot(path);
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        // This reference points into the history, so it is used only before the next screenshot
        // changes the list.
        const ClipboardHistoryItem& item = h.c().clipboardHistory().front();
        QCOMPARE(item.source, QStringLiteral("Screenshot on this computer"));
        QCOMPARE(item.payload.sourceAppName, std::optional(QStringLiteral("Screenshot")));
        QCOMPARE(item.payload.imageWidth, std::optional<qint64>(8));
        QCOMPARE(h.pasteboard.readImages().size(), 1);  // on the clipboard
        QCOMPARE(h.pasteboard.readImages().front().size(), QSize(8, 6));
        h.advance(PastiqCoordinator::clipboardPollInterval);
        QCOMPARE(h.c().clipboardHistory().size(), 1);  // not our own clipboard write again

        // A JPEG (the records call it a screenshot) travels as PNG.
        QImage jpeg(5, 3, QImage::Format_RGB32);
        jpeg.fill(Qt::blue);
        // The name does not begin with the Screenshot prefix and is accepted all the same: the
        // coordinator takes each announced file as a screenshot and leaves the choice by name to
        // the watcher.
        QVERIFY(jpeg.save(folder.path() + "/picture.jpg", "JPEG"));
        h.system.announceScreenshot(folder.path() + "/picture.jpg");
        QCOMPARE(h.c().clipboardHistory().size(), 2);
        const ClipboardHistoryItem& converted = h.c().clipboardHistory().front();
        // The bytes are fetched through wholePayload(), and their beginning is the PNG signature,
        // so the image was encoded anew and not merely renamed. The width of 5 shows that it is
        // the same picture.
        QVERIFY(test::wholePayload(h.c(), converted.id)->imageData->startsWith("\x89PNG"));
        QCOMPARE(converted.payload.imageWidth, std::optional<qint64>(5));
    }

    void screenshotsFollowTheSetting() {
        QTemporaryDir folder;
        Harness h;
        h.system.screenshots = {folder.path(), QStringLiteral("Screenshot"), QString()};
        h.build().start();
        h.c().setSyncScreenshotFiles(false);
        QVERIFY(!h.system.watchedScreenshots());  // nothing watches the folder while it is off
        h.c().setSyncScreenshotFiles(true);
        QVERIFY(h.system.watchedScreenshots());
        // Image sync is a separate switch from screenshot files: with it off the folder is still
        // watched and the picture still enters the local history, but the status says that it is
        // not sent.
        h.c().setImageSyncEnabled(false);
        const QString path = folder.path() + "/Screenshot after.png";
        QVERIFY(test::writeFile(path, test::pngBytes(3, 3)));
        h.system.announceScreenshot(path);
        QCOMPARE(h.c().clipboardHistory().size(), 1);
        QCOMPARE(h.c().statusText(), QStringLiteral("Screenshot saved locally. Image sync is paused."));
    }

    // Only a file that decodes as an image is a screenshot: anything else would become an image clip
    // that pastes as nothing, and wipe this clipboard and every other computer's.
    void screenshotsThatAreNotImages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = test::pngBytes(40, 30);
        QTest::newRow("PDF") << "Screenshot 1.pdf" << QByteArray("%PDF-1.4\n1 0 obj << >> endobj\n%%EOF\n");
        // The length is given because the bytes contain zeros, at which a plain C string would
        // end: 4 + 8 + 4 + 8 = 24. The literal is split after \x18 because the f that follows is a
        // hex digit and would be read as part of the escape.
        QTest::newRow("HEIC without a decoder") << "Screenshot 2.heic"
                                                << QByteArray(
                                                       "\0\0\0\x18"
                                                       "ftypheic\0\0\0\0mif1heic",
                                                       24) +
                                                       QByteArray(200, 'x');
        // Half of a real PNG still begins like one, so a check of the first bytes or of the file
        // name would let it through; the image has to be decoded.
        QTest::newRow("truncated PNG") << "Screenshot 3.png" << png.left(png.size() / 2);
        QTest::newRow("not an image at all") << "Screenshot 4.jpg" << QByteArray("just text");
        // The empty name is a mark for the test: it writes no file and announces a path that does
        // not exist.
        QTest::newRow("gone before it was read") << "" << QByteArray();
    }
    void screenshotsThatAreNotImages() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        Harness h;
        h.system.screenshots = {folder.path(), QStringLiteral("Screenshot"), QString()};
        h.build().start();
        h.pasteboard.copyString(QStringLiteral("what the user copied"));
        // Lets the poll record the text first, so that the count taken next already includes it
        // and any later growth is due to the screenshot.
        h.advance(PastiqCoordinator::clipboardPollInterval);
        const qsizetype before = h.c().clipboardHistory().size();
        const QString path =
            folder.path() + "/" + (name.isEmpty() ? QStringLiteral("Screenshot gone.png") : name);
        if (!name.isEmpty()) {
            QVERIFY(test::writeFile(path, bytes));
        }
        h.system.announceScreenshot(path);
        // One more poll, so that a wrong write to the clipboard would also have had time to reach
        // the history.
        h.advance(PastiqCoordinator::clipboardPollInterval);
        QCOMPARE(h.c().clipboardHistory().size(), before);
        QCOMPARE(*h.pasteboard.stringForType(PasteboardType::string), QStringLiteral("what the user copied"));

        // A proper image afterwards must still be taken, which shows that the file before it was
        // refused for its content and that refusing it did not stop the handling of screenshots.
        QVERIFY(test::writeFile(folder.path() + "/Screenshot real.png", test::pngBytes(8, 6)));
        h.system.announceScreenshot(folder.path() + "/Screenshot real.png");
        QCOMPARE(h.c().clipboardHistory().size(), before + 1);
    }

    void screenshotFolderOfThisDesktop_data() {
        QTest::addColumn<QString>("spectacle");  // Spectacle's settings, if any
        QTest::addColumn<bool>("picturesFolderExists");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("pending");
        // The ~ stands for the home folder. Shots is never created, so the existing Desktop is
        // used for now and Shots is returned as the pending folder.
        QTest::newRow("Spectacle, with ~") << "[ImageSave]\nimageSaveLocation=~/Shots\n"
                                           << false << "%1/Desktop"
                                           << "%1/Shots";
        // The file URL becomes a plain path without its final slash. Pictures/Screenshots exists
        // too in this row, so it also shows that Spectacle's own setting comes first.
        QTest::newRow("older Spectacle, as URL") << "[General]\ndefault-save-location=file://%1/Desktop/\n"
                                                 << true << "%1/Desktop"
                                                 << "";
        QTest::newRow("Pictures/Screenshots") << "" << true << "%1/Pictures/Screenshots"
                                              << "";
        QTest::newRow("Pictures/Screenshots not yet") << "" << false << "%1/Desktop"
                                                      << "%1/Pictures/Screenshots";
    }
    void screenshotFolderOfThisDesktop() {
        QFETCH(QString, spectacle);
        QFETCH(bool, picturesFolderExists);
        QFETCH(QString, folder);
        QFETCH(QString, pending);
        QTemporaryDir home;
        const QString config = home.path() + "/.config";
        // Desktop exists in every row, as it is the folder used when the preferred one is not
        // there yet.
        QVERIFY(QDir().mkpath(home.path() + "/Desktop"));
        if (picturesFolderExists) {
            QVERIFY(QDir().mkpath(home.path() + "/Pictures/Screenshots"));
        }
        if (!spectacle.isEmpty()) {
            QVERIFY(test::writeFile(config + "/spectaclerc",
                                    QString(spectacle).replace("%1", home.path()).toUtf8()));
        }
        // All the places are passed in and lie under the temporary home, so the result does not
        // depend on the folders or settings of the person running the test.
        const ScreenshotSettings settings =
            linuxScreenshotSettings(config, home.path(), home.path() + "/Pictures", home.path() + "/Desktop");
        QCOMPARE(settings.folder, folder.arg(home.path()));
        // An empty entry means that no folder is pending. It skips arg(), which would warn about a
        // text without a place marker.
        QCOMPARE(settings.pendingFolder, pending.isEmpty() ? QString() : pending.arg(home.path()));
        QCOMPARE(settings.namePrefix, QStringLiteral("Screenshot"));
    }
};

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestLocalServices)
#include "tst_local_services.moc"
