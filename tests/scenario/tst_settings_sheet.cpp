// SPDX-License-Identifier: GPL-3.0-or-later
// The settings sheet's model over computers on the in-memory network: each control writes where its
// setting lives (with what follows the write), the resets, the shortcut recorder with the system-wide
// shortcuts let go while it records, the excluded applications, and the add-a-computer radar's tiles.
#include <QtTest>

#include "CoordinatorProbe.h"
#include "Fleet.h"
#include "MainWindowFixture.h"
#include "coordinator/AppSettingsStore.h"
#include "ui/MainWindowModel.h"
#include "ui/SettingsSheetModel.h"
#include "ui/ToastCenter.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

// The ids are fixed up front because each computer names the other in its paired list when it is
// added, before both of them exist.
const QString kStudio = QStringLiteral("9f000000-0000-4000-8000-000000000001");
const QString kLaptop = QStringLiteral("1a000000-0000-4000-8000-000000000002");

// Studio's sheet; Studio is paired with Laptop.
struct Sheet {
    // Order matters here: members are built top to bottom and destroyed in reverse. The settings
    // store needs Studio's defaults, the login item and the taskbar, and the toasts need the
    // fleet's scheduler, so each must stand above whatever takes it.
    Fleet fleet;
    Fleet::Computer& studio = fleet.add(QStringLiteral("Studio"), kStudio, {kLaptop});
    Fleet::Computer& laptop = fleet.add(QStringLiteral("Laptop"), kLaptop, {kStudio});
    NoLoginItem login;
    NoTaskbar taskbar;
    AppSettingsStore settings{*studio.defaults, login, taskbar};
    ToastCenter toasts{fleet.scheduler};
    // Held by pointer so that it can be made in the constructor's body, once both coordinators are
    // running, and not along with the other members.
    std::unique_ptr<SettingsSheetModel> sheet;

    Sheet() {
        studio.c().start();
        laptop.c().start();
        fleet.advance(0.01);
        // One coordinator fills all five ports, so a change made through the sheet can be checked
        // directly on c().
        sheet = std::make_unique<SettingsSheetModel>(
            SettingsSheetModel::Ports{studio.c(), studio.c(), studio.c(), studio.c(), studio.c()}, settings,
            toasts);
    }
    // The body of a destructor runs before any member is destroyed, so the model is gone before
    // the toasts, settings and computers it was given, wherever its member stands in the list.
    ~Sheet() { sheet.reset(); }
    SettingsSheetModel& s() { return *sheet; }
    PastiqCoordinator& c() { return studio.c(); }
    // A key without a row gives an empty map, not an error. Tests rely on that to check that a row
    // is absent, but a mistyped key looks just the same.
    QVariantMap value(const QString& key) { return s().values().value(key).toMap(); }
    FakeHotkeyService& hotkeys() { return studio.system.hotkeys; }
};

// Key codes here are the binding's own numbers, not Qt's. Recording Qt::Key_K with Ctrl and Alt
// has to come out as this binding: 40 for K, control for Ctrl and option for Alt.
const HotkeyBinding kCtrlAltK{
    40, HotkeyBinding::control | HotkeyBinding::option,
    HotkeyBinding::makeDisplayString(40, HotkeyBinding::control | HotkeyBinding::option)};

}  // namespace

// Qt Test runs each private slot as a test of its own. Every one builds its own computers, so none
// depends on what another left behind or on the order they run in.
class TestSettingsSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A blocked computer is listed on the Sync tab with Unblock, which lets it be paired again; the
    // rows change when it is blocked and unblocked, not with every beat of the computers' table.
    void blockedComputersCanBeUnblocked() {
        Sheet t;
        t.s().setTab(QStringLiteral("sync"));
        // The row's key carries the computer's id after the colon, and the same string is handed
        // to press(), so the key alone tells which computer to unblock.
        const QString key = QStringLiteral("unblock:") + kLaptop;
        QVERIFY(!t.s().values().contains(key));
        // The spy starts after the tab is chosen, so a signal from switching tabs can't pass for
        // one from blocking.
        QSignalSpy rows(&t.s(), &SettingsSheetModel::rowsChanged);
        t.c().blockPeer(kLaptop);
        t.fleet.advance(0.01);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(t.value(key).value(QStringLiteral("title")).toString(), QStringLiteral("Laptop"));
        QCOMPARE(t.value(key).value(QStringLiteral("label")).toString(), QStringLiteral("Unblock"));
        // Emptied so that the next check sees only signals raised during the 30 that follow.
        rows.clear();
        t.fleet.advance(30);  // presence and retries: the blocked set stays as it is
        QVERIFY(rows.isEmpty());
        t.s().press(key);
        QCOMPARE(t.toasts.message(), QStringLiteral("Unblocked Laptop"));
        // Looks into the trust store itself: a row that merely vanished from the sheet would not
        // prove that the computer was let go.
        QVERIFY(!test::probe(t.c()).deviceTrustStore().blockedDeviceIDs.contains(kLaptop));
        QVERIFY(!t.s().values().contains(key));
        // The spy was still empty just before the press, so this one signal belongs to the
        // unblocking. A second would mean the rows are rebuilt twice for one change.
        QCOMPARE(rows.size(), 1);
    }

    void controlsWriteWhereTheSettingLives() {
        Sheet t;
        QCOMPARE(t.s().tab(), QStringLiteral("general"));
        t.s().setChoice(QStringLiteral("appearance"), QStringLiteral("dark"));
        QCOMPARE(t.c().appearancePreference(), AppearancePreference::dark);
        QCOMPARE(t.c().effectiveColorScheme(), std::optional(ColorScheme::dark));
        QCOMPARE(t.value(QStringLiteral("appearance")).value(QStringLiteral("selection")),
                 QStringLiteral("dark"));
        t.s().setChoice(QStringLiteral("appearance"), QStringLiteral("system"));
        // The sheet's word and the stored word differ: the choice "system" is kept as "automatic".
        // Changing either spelling means changing the mapping between them too.
        QCOMPARE(*t.studio.defaults->string(QStringLiteral("appearance-preference")),
                 QStringLiteral("automatic"));

        // Starts empty, so a callback that never ran can be told from one that ran with false.
        std::optional<bool> trayTold;
        t.settings.onMenuBarChange = [&trayTold](bool shown) { trayTold = shown; };
        t.s().setToggle(QStringLiteral("showInMenuBar"), false);
        QCOMPARE(trayTold, std::optional(false));
        QVERIFY(!t.settings.showInMenuBar());

        // Fewer clips to keep than there are asks first with the count; once confirmed it trims the
        // history and is stored.
        t.s().setTab(QStringLiteral("clipboard"));
        // Time moves on after each copy so that a clip is taken into the history before the next
        // one replaces it on the clipboard. The 30 different texts give 30 clips.
        for (int i = 0; i < 30; ++i) {
            t.studio.pasteboard.copyString(QStringLiteral("clip %1").arg(i));
            t.fleet.advance(0.3);
        }
        // Set on the coordinator, not through the sheet, so no question comes up. 75 leaves room
        // for all 30 clips and is the value the later step down starts from.
        t.c().setHistoryLimit(75);
        QCOMPARE(t.c().clipboardHistory().size(), 30);
        // 30 clips with a limit of 25 leaves 30 - 25 = 5 to delete. Until the question is
        // answered, both the limit and the history must stay as they are, so the limit still reads
        // 75 below.
        t.s().setNumber(QStringLiteral("historyLimit"), 25);  // typed beside the stepper: 5 go
        QCOMPARE(t.s().confirmation().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Keep only 25 clips?"));
        QCOMPARE(t.s().confirmation().value(QStringLiteral("text")).toString(),
                 QStringLiteral("The 5 oldest clips will be deleted."));
        QCOMPARE(t.c().historyLimit(), 75);
        t.s().cancelConfirmation();
        QCOMPARE(t.c().clipboardHistory().size(), 30);
        // One step down from 75 is 50: room for all 30, so nothing to ask.
        t.s().step(QStringLiteral("historyLimit"), -1);
        // An empty map means that no question is pending. The question depends on clips being
        // lost, not on the limit going down: 75 to 50 is lower, yet still above 30.
        QVERIFY(t.s().confirmation().isEmpty());
        QCOMPARE(t.c().historyLimit(), 50);
        // A number past the bounds is the bound.
        t.s().setNumber(QStringLiteral("historyLimit"), 500000);
        // Raising the limit deletes nothing, so it is applied at once, without confirm().
        QCOMPARE(t.c().historyLimit(), 100000);
        t.s().setNumber(QStringLiteral("historyLimit"), 25);
        t.s().confirm();
        QVERIFY(t.s().confirmation().isEmpty());
        // The confirmed number has to reach four places: the coordinator's limit, the trimmed
        // history, the stored default and the row the sheet shows.
        QCOMPARE(t.c().historyLimit(), 25);
        QCOMPARE(t.c().clipboardHistory().size(), 25);
        QCOMPARE(*t.studio.defaults->integerObject(QStringLiteral("pq.settings.historyLimit")), 25);
        QCOMPARE(t.value(QStringLiteral("historyLimit")).value(QStringLiteral("value")).toInt(), 25);

        t.s().setChoice(QStringLiteral("maxImageSize"), QStringLiteral("any"));
        // The choice "any" is kept as 0, so zero bytes stands for no limit and not for a limit
        // that no image could meet.
        QCOMPARE(t.c().maxImageBytes(), 0);

        // Updates come from the package manager: no update rows.
        t.s().setTab(QStringLiteral("about"));
        QVERIFY(t.value(QStringLiteral("checkUpdates")).isEmpty());
        QVERIFY(t.value(QStringLiteral("automaticUpdates")).isEmpty());
        t.c().setSettingsPresented(true);  // a new opening starts on the first tab
        QCOMPARE(t.s().tab(), QStringLiteral("general"));
        t.c().setSettingsPresented(false);
        // Presenting the sheet moved it back to the first tab, so the tab has to be chosen again
        // before its rows are read.
        t.s().setTab(QStringLiteral("about"));
        // Only the part up to the opening bracket is compared; what stands inside the brackets is
        // left open.
        QVERIFY(t.value(QStringLiteral("version"))
                    .value(QStringLiteral("value"))
                    .toString()
                    .startsWith(SettingsSheetModel::shortVersion() + QStringLiteral(" (")));
    }

    void resetSettingsPutsEverythingBack() {
        Sheet t;
        t.settings.setShowInMenuBar(false);
        t.settings.setShowInDock(false);
        // The sound is flipped first and the default worked out as the opposite of the result, so
        // the test holds whichever way the default goes. This needs a fresh Sheet, whose sound
        // setting is still at its default.
        t.c().setSoundEnabled(!t.c().soundEnabled());
        const bool defaultSound = !t.c().soundEnabled();
        QVERIFY(t.c().setHotkey(QStringLiteral("open"), kCtrlAltK));
        // It asks first; the history here is within the default limit.
        t.s().press(QStringLiteral("resetSettings"));
        QCOMPARE(t.s().confirmation().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Reset all settings?"));
        QCOMPARE(t.s().confirmation().value(QStringLiteral("text")).toString(),
                 QStringLiteral("Every setting goes back to its default. The history stays."));
        // One of the changed settings is read again while the question is open: press() alone must
        // not reset anything.
        QVERIFY(!t.settings.showInMenuBar());
        t.s().confirm();
        QVERIFY(t.settings.showInMenuBar() && t.settings.showInDock());
        QCOMPARE(t.c().soundEnabled(), defaultSound);
        QCOMPARE(t.c().hotkeyBindings(), HotkeyBinding::defaultBindings());
        QCOMPARE(t.toasts.message(), QStringLiteral("Settings reset"));
        QCOMPARE(t.toasts.accent(), QStringLiteral("accent"));

        // With more clips than the default keeps, it says how many would go.
        t.c().setHistoryLimit(100);
        // The limit was raised to 100 beforehand because the default of 50 would trim the history
        // on the way. With 53 clips held, the question should name 53 - 50 = 3.
        for (int i = 0; i < 53; ++i) {
            t.studio.pasteboard.copyString(QStringLiteral("clip %1").arg(i));
            t.fleet.advance(0.3);
        }
        t.s().press(QStringLiteral("resetSettings"));
        QCOMPARE(t.s().confirmation().value(QStringLiteral("text")).toString(),
                 QStringLiteral("Clips beyond the default of 50 will be deleted: %1 of them.")
                     .arg(t.c().clipboardHistory().size() - 50));
        t.s().cancelConfirmation();
        // Cancelling keeps the raised limit; had the reset gone through, it would be back at 50.
        QCOMPARE(t.c().historyLimit(), 100);

        // The confirmed reset above already restored the shortcuts, so one is changed again to
        // give this reset something to undo.
        QVERIFY(t.c().setHotkey(QStringLiteral("open"), kCtrlAltK));
        // Unlike the reset of all settings, this one takes effect at once: no confirm() follows.
        t.s().press(QStringLiteral("resetShortcuts"));
        QCOMPARE(t.c().hotkeyBindings(), HotkeyBinding::defaultBindings());
        QCOMPARE(t.toasts.message(), QStringLiteral("Shortcuts reset"));
    }

    void recorderTakesAChordWithTheShortcutsLetGo() {
        Sheet t;
        const HotkeyBinding spotlight = t.c().hotkeyBindings().value(QStringLiteral("spotlight"));
        // All four shortcuts are registered system-wide to begin with. The same count is used
        // below to tell that they were given back.
        QCOMPARE(t.hotkeys().registered.size(), 4);

        // While recording nothing fires: pressing the current chord records it.
        t.s().setTab(QStringLiteral("shortcuts"));
        t.s().toggleRecording(QStringLiteral("spotlight"));
        QCOMPARE(t.s().recordingID(), QStringLiteral("spotlight"));
        // A registered chord would be caught by its shortcut instead of reaching the recorder, so
        // all of them are let go, not just the one being recorded.
        QVERIFY(t.hotkeys().registered.isEmpty());
        t.s().recordKey(Qt::Key_K, 0);  // a bare key is ignored
        // Holding Ctrl on the way to a chord arrives as a key press of its own. It must neither
        // end the recording nor be taken as the chord.
        t.s().recordKey(Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(t.s().recordingID(), QStringLiteral("spotlight"));
        t.s().recordKey(Qt::Key_Escape, 0);  // Escape keeps the old one
        QCOMPARE(t.s().recordingID(), QString());
        QCOMPARE(t.c().hotkeyBindings().value(QStringLiteral("spotlight")), spotlight);
        // Giving up a recording has to register the shortcuts again, just as finishing one does.
        QCOMPARE(t.hotkeys().registered.size(), 4);

        t.s().toggleRecording(QStringLiteral("spotlight"));
        t.s().recordKey(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(t.s().recordingID(), QString());
        QCOMPARE(t.c().hotkeyBindings().value(QStringLiteral("spotlight")), kCtrlAltK);
        // The stored bytes are decoded and compared, so the new chord is known to be written in a
        // form that can be read back, not just held in memory.
        QCOMPARE(decodeHotkeyBinding(*t.studio.defaults->data(QStringLiteral("pq.hotkey.spotlight"))),
                 std::optional(kCtrlAltK));
        // Goes through the system's side of the shortcut: the chord must be registered again after
        // recording, and it must open the spotlight.
        QVERIFY(t.hotkeys().press(40, kCtrlAltK.modifiers));
        QVERIFY(t.c().spotlightPresented());
        QCOMPARE(t.value(QStringLiteral("spotlight")).value(QStringLiteral("caps")).toStringList(),
                 (QStringList{QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("K")}));

        // A chord another program holds: said so, and the binding before it stays, working.
        t.hotkeys().refused.append({12, kCtrlAltK.modifiers});
        // Code 12 with these modifiers is what Ctrl+Alt+Q turns into, so the fake service refuses
        // exactly the chord recorded next.
        t.s().toggleRecording(QStringLiteral("spotlight"));
        t.s().recordKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(t.toasts.message(), QStringLiteral("Ctrl+Alt+Q is taken by another program"));
        QCOMPARE(t.toasts.accent(), QStringLiteral("danger"));
        QCOMPARE(t.c().hotkeyBindings().value(QStringLiteral("spotlight")), kCtrlAltK);
        // The earlier press opened the spotlight, so this one closes it. That shows the old chord
        // was registered again after the refusal and is not merely still listed.
        QVERIFY(t.hotkeys().press(40, kCtrlAltK.modifiers));
        QVERIFY(!t.c().spotlightPresented());

        // A chord another of ours has: said so, nothing changes.
        t.s().toggleRecording(QStringLiteral("open"));
        // Ctrl+Alt+K belongs to the spotlight by now. The message names its owner by the title
        // people see, not by the id "spotlight".
        t.s().recordKey(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(t.toasts.message(), QStringLiteral("Ctrl+Alt+K is already “Pastiq Spotlight”"));
        QCOMPARE(t.c().hotkeyBindings().value(QStringLiteral("open")),
                 HotkeyBinding::defaultBindings().value(QStringLiteral("open")));
        // The coordinator turns the duplicate down by itself too, so the rule also holds for
        // callers that don't go through the recorder.
        QVERIFY(!t.c().setHotkey(QStringLiteral("open"), kCtrlAltK));

        // Closing the sheet while recording gives the shortcuts back.
        t.c().setSettingsPresented(true);
        // The sheet is marked as presented before recording starts, so that the later false is a
        // real closing and not a repeat of the state it was already in.
        t.s().toggleRecording(QStringLiteral("open"));
        QVERIFY(t.hotkeys().registered.isEmpty());
        t.c().setSettingsPresented(false);
        QCOMPARE(t.s().recordingID(), QString());
        QCOMPARE(t.hotkeys().registered.size(), 4);
        // The count alone could hide a stale chord. Pressing every current binding shows that the
        // registered ones match, including the spotlight's changed chord.
        for (const HotkeyBinding& binding : t.c().hotkeyBindings()) {
            QVERIFY(t.hotkeys().press(binding.keyCode, binding.modifiers));
        }
    }

    void excludesTheApplicationBeforeOurWindow() {
        Sheet t;
        t.studio.system.frontmost = {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
        t.fleet.advance(1);
        // While the sheet is in use, our own window is in front. The entry marked true must not
        // replace the last foreign application, or the button would offer to exclude Pastiq
        // itself.
        t.studio.system.frontmost = {QStringLiteral("pastiq"), QStringLiteral("Pastiq"), true};
        t.fleet.advance(1);
        QCOMPARE(t.s().addCurrentAppLabel(), QStringLiteral("Add current app (Text Editor)"));
        t.s().addCurrentApp();
        // The whole list is compared, so an extra entry or an extra field would fail as well. The
        // row's id is the same string as its bundleID, and that is what removal takes.
        QCOMPARE(
            t.s().excludedApps(),
            (QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("org.gnome.TextEditor")},
                                      {QStringLiteral("bundleID"), QStringLiteral("org.gnome.TextEditor")},
                                      {QStringLiteral("appName"), QStringLiteral("Text Editor")}}}));
        t.s().removeExcludedApp(QStringLiteral("org.gnome.TextEditor"));
        QVERIFY(t.s().excludedApps().isEmpty());
        // The status gives the application's name although only its id was passed in, so the name
        // has to be looked up before the entry is gone.
        QCOMPARE(t.c().statusText(), QStringLiteral("Removed Text Editor from exclusions."));
    }

    // Trusted or discovered computers, never a blocked one, five at most; a tap pairs or says so.
    void radarTilesAndTaps() {
        Fleet fleet;
        // The ids are made before any computer because Studio's paired list needs ids[1]. Indexes
        // start at 0 and names at 1, so ids[1] is "Computer 2".
        QStringList ids;
        for (int i = 1; i <= 7; ++i) {
            ids.append(QStringLiteral("e000000%1-0000-4000-8000-000000000000").arg(i));
        }
        Fleet::Computer& studio = fleet.add(QStringLiteral("Studio"), kStudio, {ids[1]});
        // Only the second computer is paired with Studio, and both sides list each other. The
        // callback turns automatic syncing of new computers off, so the others stay unpaired until
        // a tap.
        for (int i = 0; i < ids.size(); ++i) {
            fleet.add(QStringLiteral("Computer %1").arg(i + 1), ids[i],
                      i == 1 ? QStringList{kStudio} : QStringList{}, [](DefaultsStore& d) {
                          d.setBool(QStringLiteral("pq.settings.autoSyncNewDevices"), false);
                      });
        }
        studio.defaults->setBool(QStringLiteral("pq.settings.autoSyncNewDevices"), false);
        for (const auto& computer : fleet.computers) {
            // Started only after all are added and their defaults written, so each one starts with
            // the setting already off.
            computer->c().start();
        }
        fleet.advance(1);
        studio.c().blockPeer(ids[0]);
        fleet.advance(1);
        ToastCenter toasts(fleet.scheduler);
        MainWindowModel model({studio.c(), studio.c(), studio.c()}, toasts, fleet.scheduler);
        QStringList shown;
        for (const QVariant& tile : model.foundComputers()) {
            shown.append(tile.toMap().value(QStringLiteral("id")).toString());
        }
        // Seven computers less the blocked one leaves six to show, so a count of five comes from
        // the cap and not from a shortage.
        QCOMPARE(shown.size(), 5);
        QCOMPARE(model.foundComputerIDs(), shown);
        // What a tile shows may change; the tiles themselves stay while the same computers are found.
        QSignalSpy idsChanged(&model, &MainWindowModel::foundComputerIDsChanged);
        QVERIFY(!shown.contains(ids[0]));
        // Had the paired computer been left out of the five, indexOf would give -1 and value() an
        // empty map, and the trusted check below would fail. So this also proves that it has a
        // tile.
        const QVariantMap paired = model.foundComputers().value(shown.indexOf(ids[1])).toMap();
        QVERIFY(paired.value(QStringLiteral("trusted")).toBool());
        QVERIFY(!paired.value(QStringLiteral("code")).toString().isEmpty());

        fleet.advance(5);  // presence beats and the like
        QCOMPARE(idsChanged.count(), 0);
        model.tapComputer(ids[1]);
        QCOMPARE(toasts.message(), QStringLiteral("Computer 2 is already synced"));
        // Picks the first tile that isn't the paired computer: index 1 if that one comes first,
        // otherwise index 0. The test doesn't rely on the order of the tiles.
        const QString other = shown.at(shown.indexOf(ids[1]) == 0 ? 1 : 0);
        // Read before the tap, so the code in the message can be compared with the one Studio
        // already had for that computer.
        const QString code = studio.c().certificateView(other).verificationCode.value_or(QString());
        model.tapComputer(other);
        // A tap asks the other computer; nothing is trusted here before it accepts.
        QVERIFY2(toasts.message().startsWith(QStringLiteral("Waiting for Computer")),
                 qPrintable(toasts.message()));
        // Must be checked before endsWith(), which is true for an empty string and would then
        // prove nothing.
        QVERIFY(!code.isEmpty());
        QVERIFY(toasts.message().endsWith(code));
        QCOMPARE(toasts.accent(), QStringLiteral("accent"));
        const QVariantMap asked = model.foundComputerTiles().value(other).toMap();
        QVERIFY(asked.value(QStringLiteral("requested")).toBool());
        QVERIFY(!asked.value(QStringLiteral("trusted")).toBool());
        // Lets the request reach the other computer; only then is there something for it to
        // answer.
        fleet.advance(0.01);
        const auto it = std::find_if(fleet.computers.cbegin(), fleet.computers.cend(),
                                     [&other](const auto& computer) { return computer->deviceID == other; });
        (*it)->c().answerPairing(kStudio, true);
        // The answer has to travel back before Studio's tile can change. After that, trusted takes
        // the place of requested, and the two are not shown together.
        fleet.advance(0.01);
        QVERIFY(model.foundComputerTiles().value(other).toMap().value(QStringLiteral("trusted")).toBool());
        QVERIFY(!model.foundComputerTiles().value(other).toMap().value(QStringLiteral("requested")).toBool());
    }
};

// Supplies main() and runs the slots. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsSheet)
#include "tst_settings_sheet.moc"
