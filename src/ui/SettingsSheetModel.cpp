// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SettingsSheetModel.h"

#include <algorithm>

#include "coordinator/AppSettingsStore.h"
#include "coordinator/ComputersPort.h"
#include "coordinator/HistoryPort.h"
#include "coordinator/SettingsPort.h"
#include "coordinator/SettingsTable.h"
#include "coordinator/ShellPort.h"
#include "coordinator/ShortcutsPort.h"
#include "model/ClipboardHistoryStore.h"
#include "model/PeerAddress.h"
#include "model/SettingsChoices.h"
#include "ui/ToastCenter.h"

namespace pastiq {

namespace {

using Row = QVariantMap;

// The four fields every row shares. The helpers below start from this map and add what their kind
// of control needs, and the shortcut and stepper rows in rowsOf do the same by hand. The key is
// what the views hand back to setToggle, setChoice, step or press, so it must match the string
// tested there.
Row row(const QString& key, const QString& title, const QString& description, const QString& kind) {
    return {{QStringLiteral("key"), key},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description},
            {QStringLiteral("kind"), kind}};
}

Row toggle(const QString& key, const QString& title, const QString& description, bool on) {
    Row r = row(key, title, description, QStringLiteral("toggle"));
    r.insert(QStringLiteral("on"), on);
    return r;
}

Row segmented(const QString& key, const QString& title, const QString& description,
              const QList<std::pair<QString, QString>>& options, const QString& selection) {
    // Each option pairs a translated label with a fixed value. The selection must equal one of the
    // values, not a label, so it stays the same in every language, and setChoice gets that value
    // back.
    Row r = row(key, title, description, QStringLiteral("segmented"));
    QVariantList list;
    for (const auto& [label, value] : options) {
        list.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    }
    r.insert(QStringLiteral("options"), list);
    r.insert(QStringLiteral("selection"), selection);
    return r;
}

Row info(const QString& key, const QString& title, const QString& description, const QString& value,
         bool mono = false) {
    Row r = row(key, title, description, QStringLiteral("info"));
    r.insert(QStringLiteral("value"), value);
    r.insert(QStringLiteral("mono"), mono);
    return r;
}

Row button(const QString& key, const QString& title, const QString& description, const QString& label,
           bool danger = false, bool enabled = true) {
    Row r = row(key, title, description, QStringLiteral("button"));
    r.insert(QStringLiteral("label"), label);
    r.insert(QStringLiteral("danger"), danger);
    r.insert(QStringLiteral("enabled"), enabled);
    return r;
}

// The key of a blocked computer's row: this, then its device id.
const QString kUnblockPrefix = QStringLiteral("unblock:");

// The shortcuts' titles and descriptions, translated where they are shown.
const QList<std::pair<QString, const char*>> kShortcutRows{
    {QStringLiteral("spotlight"), QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Pastiq Spotlight")},
    {QStringLiteral("open"), QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Open Pastiq")},
    {QStringLiteral("copySync"), QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Copy & sync")},
    {QStringLiteral("pasteLast"), QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Paste last clip")},
};

// Kept as plain literals marked for translation, because tr() runs only when rowsOf builds a row.
// Every id in kShortcutRows needs an entry here: a missing one would give tr() a null pointer and
// leave the row without a description.
const QMap<QString, const char*> kShortcutDescriptions{
    {QStringLiteral("spotlight"),
     QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Quick clipboard search overlay")},
    {QStringLiteral("open"), QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Bring the window forward")},
    {QStringLiteral("copySync"),
     QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Copy selection and push it")},
    {QStringLiteral("pasteLast"),
     QT_TRANSLATE_NOOP("pastiq::SettingsSheetModel", "Paste the most recent clip")},
};

}  // namespace

// Keeps references to all the ports, the settings store and the toasts, so these must outlive the
// model. It then subscribes to their changes and turns them into its own signals. The setters
// below emit nothing for a changed setting: the views hear of it through these subscriptions.
SettingsSheetModel::SettingsSheetModel(const Ports& ports, AppSettingsStore& appSettings, ToastCenter& toasts,
                                       QObject* parent)
    : QObject(parent),
      settings_(ports.settings),
      shortcuts_(ports.shortcuts),
      computers_(ports.computers),
      history_(ports.history),
      shell_(ports.shell),
      appSettings_(appSettings),
      toasts_(toasts) {
    for (const CoreChange change : {CoreChange::settings, CoreChange::shortcuts}) {
        settings_.whenChanged(change, this, [this] { Q_EMIT rowsChanged(); });
    }
    // These three settings live in AppSettingsStore, which announces them with Qt signals of its
    // own, so they are joined to the same rowsChanged as the rest.
    for (const auto signal :
         {&AppSettingsStore::launchAtLoginChanged, &AppSettingsStore::showInMenuBarChanged,
          &AppSettingsStore::showInDockChanged}) {
        connect(&appSettings_, signal, this, &SettingsSheetModel::rowsChanged);
    }
    // The computers' table changes with every presence beat: the rows only when who is blocked does.
    computers_.whenChanged(CoreChange::computers, this, [this] {
        // Compares with the set last announced. With blocked_ empty, a beat that finds one blocked
        // computer stores it and signals once, and the next beat with the same set stays silent.
        if (computers_.peerDirectory().trustStore.blockedDeviceIDs != blocked_) {
            blocked_ = computers_.peerDirectory().trustStore.blockedDeviceIDs;
            Q_EMIT rowsChanged();
        }
    });
    settings_.whenChanged(CoreChange::exclusions, this, [this] { Q_EMIT excludedAppsChanged(); });
    // A sheet closed while recording gives the shortcuts back.
    shell_.whenChanged(CoreChange::settingsPresented, this, [this] {
        if (!shell_.settingsPresented()) {
            stopRecording();
        } else {
            // Does nothing when the first tab is already the one shown, since setTab ignores the
            // current tab.
            setTab(QStringLiteral("general"));  // each opening starts on the first tab
        }
    });
}

// Recording keeps the system-wide shortcuts paused, so a model destroyed in the middle of it must
// resume them. This calls the shortcuts port, which therefore has to be alive still.
SettingsSheetModel::~SettingsSheetModel() {
    stopRecording();
}

void SettingsSheetModel::setTab(const QString& tab) {
    // An unknown tab is recognised by having no rows: rowsOf returns an empty list for a name it
    // doesn't handle, and the request is ignored. So tab_ always names a tab that can be shown.
    if (tab_ != tab && !rowsOf(tab).isEmpty()) {
        // The recorder belongs to a row of the tab being left, so it ends before tab_ changes.
        stopRecording();
        tab_ = tab;
        Q_EMIT tabChanged();
        // Both signals are needed: rows and tabLabel are bound to tabChanged, while values is
        // bound to rowsChanged and would otherwise still hold the previous tab's rows.
        Q_EMIT rowsChanged();
    }
}

QVariantList SettingsSheetModel::tabs() {
    QVariantList list;
    // The ids must be the names rowsOf tests for, or setTab would refuse the tab. Labels are only
    // marked for translation here and translated in the loop.
    for (const auto& [id, label, symbol] :
         {std::tuple("general", QT_TR_NOOP("General"), "slider.horizontal.3"),
          std::tuple("sync", QT_TR_NOOP("Sync"), "arrow.triangle.2.circlepath"),
          std::tuple("clipboard", QT_TR_NOOP("Clipboard"), "doc.on.clipboard"),
          std::tuple("privacy", QT_TR_NOOP("Privacy"), "lock.shield"),
          std::tuple("shortcuts", QT_TR_NOOP("Shortcuts"), "command"),
          std::tuple("about", QT_TR_NOOP("About"), "info.circle")}) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(id)},
                                {QStringLiteral("label"), tr(label)},
                                {QStringLiteral("symbol"), QString::fromLatin1(symbol)}});
    }
    return list;
}

QString SettingsSheetModel::tabLabel() const {
    for (const QVariant& t : tabs()) {
        if (t.toMap().value(QStringLiteral("id")).toString() == tab_) {
            return t.toMap().value(QStringLiteral("label")).toString();
        }
    }
    return {};
}

QVariantList SettingsSheetModel::rows() const {
    return rowsOf(tab_);
}

// Indexes the current tab's rows by key. Keys must be unique within a tab, since a second row with
// the same key would replace the first in this map.
QVariantMap SettingsSheetModel::values() const {
    QVariantMap byKey;
    for (const QVariant& r : rows()) {
        byKey.insert(r.toMap().value(QStringLiteral("key")).toString(), r);
    }
    return byKey;
}

// Builds the rows afresh from the ports on each call and caches nothing, so a row shows the
// setting as it is at that moment. A new control needs a row here and a branch for its key in the
// matching setter.
QVariantList SettingsSheetModel::rowsOf(const QString& tab) const {
    namespace choice = settings_choice;
    if (tab == QStringLiteral("general")) {
        return {segmented(QStringLiteral("appearance"), tr("Appearance"),
                          tr("Match your desktop, or force a look"),
                          {{tr("Light"), QStringLiteral("light")},
                           {tr("Dark"), QStringLiteral("dark")},
                           {tr("System"), QStringLiteral("system")}},
                          choice::appearanceSelection(settings_.appearancePreference())),
                toggle(QStringLiteral("launchAtLogin"), tr("Launch at login"),
                       tr("Start Pastiq when you sign in"), appSettings_.launchAtLogin()),
                toggle(QStringLiteral("showInMenuBar"), tr("Show in system tray"),
                       tr("Keep the Pastiq icon in the panel"), appSettings_.showInMenuBar()),
                toggle(QStringLiteral("showInDock"), tr("Show in taskbar"),
                       tr("Also show the window in the taskbar"), appSettings_.showInDock()),
                toggle(QStringLiteral("sound"), tr("Sound on sync"), tr("A soft chime when a clip arrives"),
                       settings_.soundEnabled()),
                toggle(QStringLiteral("notifyReceived"), tr("Notify of received clips"),
                       tr("A notification for each clip from another computer while the window is closed"),
                       settings_.notifyReceivedClips())};
    }
    if (tab == QStringLiteral("sync")) {
        // A named list rather than a direct return, because a row for each blocked computer is
        // appended below. The fixed port toggle counts as on for any listen port above 0. When it
        // is off, its text names kDefaultPeerPort, the port setToggle would store.
        QVariantList sync{
            segmented(QStringLiteral("newComputers"), tr("New computers"),
                      tr("How to treat computers that appear"),
                      {{tr("Auto-sync"), QStringLiteral("auto")}, {tr("Ask first"), QStringLiteral("ask")}},
                      choice::newComputersSelection(settings_.autoSyncNewDevices())),
            toggle(QStringLiteral("requireApproval"), tr("Require approval"),
                   tr("Confirm before a computer can pair"), settings_.requireDeviceApproval()),
            toggle(QStringLiteral("pauseOnBattery"), tr("Pause on battery"),
                   tr("Stop syncing while on battery"), settings_.pauseOnBattery()),
            toggle(QStringLiteral("fixedPort"), tr("Fixed port"),
                   settings_.listenPort() > 0
                       ? tr("Reached on TCP port %1, for a firewall or VPN rule (from the next start)")
                             .arg(settings_.listenPort())
                       : tr("Listen on TCP port %1, for a firewall or VPN rule (from the next start)")
                             .arg(kDefaultPeerPort),
                   settings_.listenPort() > 0)};
        // Each blocked computer, to let it in again: blocking is a click away in the sidebar.
        QStringList blocked(computers_.peerDirectory().trustStore.blockedDeviceIDs.cbegin(),
                            computers_.peerDirectory().trustStore.blockedDeviceIDs.cend());
        // The ids come from a set, which has no dependable order. Sorting keeps each computer's
        // row in the same place from one read to the next.
        std::sort(blocked.begin(), blocked.end());
        for (const QString& id : std::as_const(blocked)) {
            // The device id travels inside the key, and press cuts the prefix off again to learn
            // which computer to unblock.
            sync.append(button(kUnblockPrefix + id, computers_.peerDirectory().nameOf(id, id),
                               tr("Blocked: refused until unblocked"), tr("Unblock")));
        }
        return sync;
    }
    if (tab == QStringLiteral("clipboard")) {
        // The only stepper, so it has no helper of its own.
        Row limit = row(QStringLiteral("historyLimit"), tr("Clips to keep"),
                        tr("How many recent clips to remember"), QStringLiteral("stepper"));
        limit.insert(QStringLiteral("value"), settings_.historyLimit());
        // These bounds are the ones setNumber clamps to, so the control and the setter agree on
        // the range.
        limit.insert(QStringLiteral("minimum"), settings_choice::kFewestClipsToKeep);
        limit.insert(QStringLiteral("maximum"), settings_choice::kMostClipsToKeep);
        return {limit,
                toggle(QStringLiteral("includeImages"), tr("Include images"),
                       tr("Sync screenshots and copied images"), settings_.imageSyncEnabled()),
                toggle(QStringLiteral("syncScreenshots"), tr("Sync screenshots"),
                       tr("Auto-sync screenshots saved to your screenshot folder"),
                       settings_.syncScreenshotFiles()),
                segmented(QStringLiteral("maxImageSize"), tr("Max image size"),
                          tr("Skip images larger than this"),
                          {{tr("5 MB"), QStringLiteral("5")},
                           {tr("25 MB"), QStringLiteral("25")},
                           {tr("Any"), QStringLiteral("any")}},
                          choice::imageSizeSelection(settings_.maxImageBytes())),
                toggle(QStringLiteral("clearOnQuit"), tr("Clear on quit"),
                       tr("Forget history when Pastiq quits"), settings_.clearHistoryOnQuit())};
    }
    if (tab == QStringLiteral("privacy")) {
        // The first two rows are fixed statements with no setting behind them, which is why they
        // are info rows and not toggles.
        return {info(QStringLiteral("localOnly"), tr("Local network only"),
                     tr("Pastiq never routes clips over the internet"), tr("Always on")),
                info(QStringLiteral("encrypt"), tr("Encrypt transfers"),
                     tr("Every transfer is end-to-end encrypted"), tr("Always on")),
                toggle(QStringLiteral("ignorePasswords"), tr("Ignore password fields"),
                       tr("Skip clips from password managers"), settings_.blockPasswordManagerClips()),
                button(QStringLiteral("excludedApps"), tr("Excluded apps"),
                       tr("Apps Pastiq never reads from"), tr("Manage…"))};
    }
    if (tab == QStringLiteral("shortcuts")) {
        QVariantList rows;
        for (const auto& [id, title] : kShortcutRows) {
            // A shortcut missing from the current bindings shows its default chord.
            const HotkeyBinding binding =
                shortcuts_.hotkeyBindings().value(id, HotkeyBinding::defaultBindings().value(id));
            const bool taken = shortcuts_.isHotkeyTaken(id);
            // Where only the desktop's settings bind keys, the row says what to bind there, and
            // shows no chord: none of ours would work.
            const bool byDesktop = shortcuts_.hotkeysBoundByDesktop();
            // The description goes by precedence: binding by the desktop first, then a chord taken
            // by another program, then the ordinary text. A taken shortcut on a desktop that binds
            // keys itself therefore still shows the command to bind.
            Row r = row(id, tr(title),
                        byDesktop ? tr("Bind “%1” in %2")
                                        .arg(HotkeyBinding::commandFor(id), shortcuts_.desktopBindingPlace())
                        : taken ? tr("Taken by another program — choose another")
                                : tr(kShortcutDescriptions.value(id)),
                        QStringLiteral("shortcut"));
            r.insert(QStringLiteral("taken"), taken);
            r.insert(QStringLiteral("caps"), byDesktop ? QStringList() : binding.keyCaps());
            // True for one row at most, as recordingID_ holds a single id and is empty when
            // nothing records.
            r.insert(QStringLiteral("recording"), recordingID_ == id);
            rows.append(r);
        }
        rows.append(button(QStringLiteral("resetShortcuts"), tr("Reset to defaults"),
                           tr("Restore the default shortcuts"), tr("Reset")));
        return rows;
    }
    if (tab == QStringLiteral("about")) {
        return {info(QStringLiteral("version"), tr("Version"), QString(), fullVersion(), true),
                info(QStringLiteral("syncEngine"), tr("Sync engine"), tr("Local peer discovery"),
                     QStringLiteral("DNS-SD (Avahi)")),
                // No update rows: the distribution's package manager updates Pastiq.
                button(QStringLiteral("resetSettings"), tr("Reset settings"),
                       tr("Restore everything to defaults"), tr("Reset"), true)};
    }
    return {};
}

QString SettingsSheetModel::shortVersion() {
    // PASTIQ_VERSION must be defined as a string literal for QStringLiteral to accept it. An empty
    // one shows as "0".
    const QString version = QStringLiteral(PASTIQ_VERSION);
    return version.isEmpty() ? QStringLiteral("0") : version;
}

QString SettingsSheetModel::fullVersion() {
    const QString build = QStringLiteral(PASTIQ_BUILD);
    // With version "1.2" and build "7" this gives "1.2 (7)", and with an empty build "1.2 (0)".
    return shortVersion() + QStringLiteral(" (") + (build.isEmpty() ? QStringLiteral("0") : build) +
           QStringLiteral(")");
}

// Sends the switch to the setting its key names. An unknown key changes nothing. Most settings
// need only the write, but those in AppSettingsStore are stored first and then applied to the
// running program.
void SettingsSheetModel::setToggle(const QString& key, bool on) {
    if (key == QStringLiteral("launchAtLogin")) {
        appSettings_.setLaunchAtLogin(on);
        appSettings_.applyLaunchAtLogin();
    } else if (key == QStringLiteral("showInMenuBar")) {
        appSettings_.setShowInMenuBar(on);
        // The callback is optional, and calling an empty std::function would throw. It gets the
        // value read back from the store, so it follows what was stored.
        if (appSettings_.onMenuBarChange) {
            appSettings_.onMenuBarChange(appSettings_.showInMenuBar());
        }
    } else if (key == QStringLiteral("showInDock")) {
        appSettings_.setShowInDock(on);
        appSettings_.applyActivationPolicy();
    } else if (key == QStringLiteral("sound")) {
        settings_.setSoundEnabled(on);
    } else if (key == QStringLiteral("notifyReceived")) {
        settings_.setNotifyReceivedClips(on);
    } else if (key == QStringLiteral("requireApproval")) {
        settings_.setRequireDeviceApproval(on);
    } else if (key == QStringLiteral("pauseOnBattery")) {
        settings_.setPauseOnBattery(on);
    } else if (key == QStringLiteral("fixedPort")) {
        // There is no separate on/off setting: port 0 means off, which is what rowsOf tests to
        // draw the toggle. Switching off and on again therefore ends at the default port, whatever
        // number was stored before.
        settings_.setListenPort(on ? kDefaultPeerPort : 0);
    } else if (key == QStringLiteral("includeImages")) {
        settings_.setImageSyncEnabled(on);
    } else if (key == QStringLiteral("syncScreenshots")) {
        settings_.setSyncScreenshotFiles(on);
    } else if (key == QStringLiteral("clearOnQuit")) {
        settings_.setClearHistoryOnQuit(on);
    } else if (key == QStringLiteral("ignorePasswords")) {
        settings_.setBlockPasswordManagerClips(on);
    }
}

// The reverse of the selections in rowsOf: each value string goes back through the settings_choice
// function that pairs with the one used there. A new option has to be known to both directions.
void SettingsSheetModel::setChoice(const QString& key, const QString& value) {
    namespace choice = settings_choice;
    if (key == QStringLiteral("appearance")) {
        settings_.setAppearancePreference(choice::appearanceFromSelection(value));
    } else if (key == QStringLiteral("newComputers")) {
        settings_.setAutoSyncNewDevices(choice::autoSyncFromSelection(value));
    } else if (key == QStringLiteral("maxImageSize")) {
        settings_.setMaxImageBytes(choice::imageBytesFromSelection(value));
    }
}

void SettingsSheetModel::step(const QString& key, int direction) {
    if (key == QStringLiteral("historyLimit")) {
        const auto& steps = settings_choice::historyLimitSteps();
        // Goes through setNumber rather than writing the limit itself, so a step down that would
        // delete clips asks first, just as a typed number does.
        setNumber(key, settings_choice::steppedValue(steps, settings_.historyLimit(), direction));
    }
}

void SettingsSheetModel::setNumber(const QString& key, int value) {
    if (key == QStringLiteral("historyLimit")) {
        // Clamped before anything else, so the comparison, the question and the stored limit all
        // use the number that would really apply.
        const int limit =
            std::clamp(value, settings_choice::kFewestClipsToKeep, settings_choice::kMostClipsToKeep);
        // Covers a number that clamps to the current limit too: typing one above the maximum while
        // already at the maximum neither writes nor asks.
        if (limit == settings_.historyLimit()) {
            return;
        }
        // Nothing is written yet when clips would go: the limit waits in the question until
        // confirm. If 103 clips would be cut to 100, beyond is 3 and the text speaks of 3 clips.
        if (const qsizetype beyond = clipsBeyond(limit); beyond > 0) {
            ask({key,
                 limit,
                 {{QStringLiteral("title"), tr("Keep only %1 clips?").arg(limit)},
                  {QStringLiteral("text"), beyond == 1 ? tr("The 1 oldest clip will be deleted.")
                                                       : tr("The %n oldest clips will be deleted.", nullptr,
                                                            static_cast<int>(beyond))},
                  {QStringLiteral("action"), tr("Delete")}}});
            return;
        }
        // Reached only when the new limit deletes nothing, so no question is needed.
        settings_.setHistoryLimit(limit);
    }
}

// Trims a copy of the history with keepOrdered and counts what went, instead of subtracting the
// limit from the size. The count so follows whatever keepOrdered chooses to keep, and the history
// itself is untouched.
qsizetype SettingsSheetModel::clipsBeyond(int limit) const {
    QList<ClipboardHistoryItem> kept = history_.clipboardHistory();
    const qsizetype before = kept.size();
    ClipboardHistoryStore::keepOrdered(kept, limit);
    return before - kept.size();
}

void SettingsSheetModel::ask(Pending pending) {
    // Only one question can wait, so a new one replaces an earlier one that was never answered.
    pending_ = std::move(pending);
    Q_EMIT confirmationChanged();
}

QVariantMap SettingsSheetModel::confirmation() const {
    return pending_ ? pending_->shown : QVariantMap();
}

void SettingsSheetModel::confirm() {
    // Takes the question out before acting on it, so it is already gone when the signal reaches
    // the views, and a second confirm finds nothing to carry out.
    const std::optional<Pending> pending = std::exchange(pending_, std::nullopt);
    Q_EMIT confirmationChanged();
    if (!pending) {
        return;
    }
    if (pending->key == QStringLiteral("historyLimit")) {
        // Uses the limit clamped when the question was asked, so it needs no further check here.
        settings_.setHistoryLimit(pending->value);
    } else if (pending->key == QStringLiteral("resetSettings")) {
        resetSettings();
    }
}

void SettingsSheetModel::cancelConfirmation() {
    // Signals only when a question was really dropped, so calling it with nothing waiting is
    // harmless.
    if (pending_) {
        pending_.reset();
        Q_EMIT confirmationChanged();
    }
}

// Runs only after confirm. Recording ends first, so the shortcuts are resumed before everything is
// reset. The store is passed along because its settings live outside the settings port.
void SettingsSheetModel::resetSettings() {
    stopRecording();
    settings_.resetEverything(&appSettings_);
    toasts_.show(tr("Settings reset"), QStringLiteral("accent"));
}

void SettingsSheetModel::press(const QString& key) {
    if (key == QStringLiteral("excludedApps")) {
        Q_EMIT excludedAppsRequested();
    } else if (key == QStringLiteral("resetShortcuts")) {
        // Ends any recording before the bindings change, so the defaults are not set while the
        // shortcuts are still paused.
        stopRecording();
        shortcuts_.resetHotkeys();
        toasts_.show(tr("Shortcuts reset"), QStringLiteral("accent"));
    } else if (key.startsWith(kUnblockPrefix)) {
        const QString id = key.mid(kUnblockPrefix.size());
        // The name is looked up before unblocking, so the toast doesn't depend on what unblocking
        // does to the directory.
        const QString name = computers_.peerDirectory().nameOf(id, id);
        computers_.unblockPeer(id);
        toasts_.show(tr("Unblocked %1").arg(name), QStringLiteral("accent"));
    } else if (key == QStringLiteral("resetSettings")) {
        // A reset also brings the history limit back to its default, so the clips that limit would
        // delete are counted and the question warns of them. With none beyond it, the text says
        // the history stays.
        const qsizetype beyond = clipsBeyond(settings::historyLimit.fallback);
        // The 0 is only a filler: confirm ignores the value for this key.
        ask({key,
             0,
             {{QStringLiteral("title"), tr("Reset all settings?")},
              {QStringLiteral("text"),
               beyond > 0 ? tr("Clips beyond the default of %1 will be deleted: %2 of them.")
                                .arg(settings::historyLimit.fallback)
                                .arg(beyond)
                          : tr("Every setting goes back to its default. The history stays.")},
              {QStringLiteral("action"), tr("Reset")}}});
    }
}

// A click while another field records moves the recorder: with "open" recording, a click on
// "spotlight" stops the first and starts the second. A click on the same field only stops it.
void SettingsSheetModel::toggleRecording(const QString& id) {
    if (!recordingID_.isEmpty()) {
        const bool same = recordingID_ == id;
        // Stopping before starting again keeps each pause of the shortcuts paired with one resume.
        stopRecording();
        if (same) {
            return;
        }
    }
    shortcuts_.pauseHotkeys();
    recordingID_ = id;
    Q_EMIT recordingChanged();
    Q_EMIT rowsChanged();
}

void SettingsSheetModel::stopRecording() {
    // Makes the call harmless when nothing records, so the destructor, setTab and the reset paths
    // can call it without checking. It also keeps resumeHotkeys from running without a pause
    // before it.
    if (recordingID_.isEmpty()) {
        return;
    }
    // Cleared before the signals, so views that read the rows in response already find no row
    // recording.
    recordingID_.clear();
    shortcuts_.resumeHotkeys();
    Q_EMIT recordingChanged();
    Q_EMIT rowsChanged();
}

void SettingsSheetModel::recordKey(int key, int modifiers) {
    if (recordingID_.isEmpty()) {
        return;
    }
    // Tested before the chord is worked out, so Escape ends the recording with any modifiers held
    // and can never become part of a shortcut.
    if (key == Qt::Key_Escape) {
        stopRecording();
        return;
    }
    const auto binding = recordedHotkey(key, modifiers);
    if (!binding) {
        return;  // a bare key, or a modifier still on its way to a chord
    }
    // Copied because stopRecording clears recordingID_, and the id is still needed to store the
    // chord.
    const QString id = recordingID_;
    // Recording is over from here on, whether the chord is stored or refused. The shortcuts are
    // resumed before setHotkey, and a refused chord leaves the field idle, to be clicked again.
    stopRecording();
    const QString keys = binding->keyCaps().join(QLatin1Char('+'));
    // Finding the chord on the shortcut being recorded is no conflict: pressing the current chord
    // again passes on to setHotkey. Only another shortcut's chord is refused.
    if (const auto other = shortcuts_.hotkeyUsing(*binding); other && *other != id) {
        // Looks up the other shortcut's title for the message. An id with no row in the table is
        // shown as it is.
        const auto row = std::find_if(kShortcutRows.cbegin(), kShortcutRows.cend(),
                                      [&other](const auto& r) { return r.first == *other; });
        //: A key chord, then the shortcut that has it: "Ctrl+Alt+V is already “Open Pastiq”".
        toasts_.show(tr("%1 is already %2")
                         .arg(keys, row != kShortcutRows.cend() ? tr("“%1”").arg(tr(row->second)) : *other),
                     QStringLiteral("danger"));
        return;
    }
    // The clash with Pastiq's own shortcuts is ruled out above, so a false here is reported as
    // another program holding the chord.
    if (!shortcuts_.setHotkey(id, *binding)) {
        toasts_.show(tr("%1 is taken by another program").arg(keys), QStringLiteral("danger"));
    }
}

// Copies each exclusion into a plain map for the views. The id is what a view passes back to
// removeExcludedApp.
QVariantList SettingsSheetModel::excludedApps() const {
    QVariantList list;
    for (const AppExclusion& app : settings_.excludedApplications()) {
        list.append(QVariantMap{{QStringLiteral("id"), app.id},
                                {QStringLiteral("bundleID"), app.bundleID},
                                {QStringLiteral("appName"), app.appName}});
    }
    return list;
}

QString SettingsSheetModel::addCurrentAppLabel() const {
    return tr("Add current app (%1)").arg(settings_.applicationToExcludeName());
}

// Finds the whole entry by its id, since the port removes by entry. An id no longer in the list
// does nothing.
void SettingsSheetModel::removeExcludedApp(const QString& id) {
    for (const AppExclusion& app : settings_.excludedApplications()) {
        if (app.id == id) {
            settings_.removeExcludedApplication(app);
            // Leaves at once, so the loop never goes on over a list the removal may have changed.
            return;
        }
    }
}

// Emits nothing itself: the views hear of the new entry through the exclusions subscription made
// in the constructor.
void SettingsSheetModel::addCurrentApp() {
    settings_.addFrontmostApplicationToExclusions();
}

}  // namespace pastiq
