// SPDX-License-Identifier: GPL-3.0-or-later
// What happens when a setting is assigned: stored under its key, then its side effects and status.
// Which settings there are, their keys, defaults and bounds: SettingsTable.h.
#include "coordinator/AppSettingsStore.h"
#include "coordinator/PastiqCoordinator.h"
#include "coordinator/SettingsTable.h"
#include "platform/DefaultsStore.h"

namespace pastiq {
namespace {

// Stores the field and tells observers when it actually changed.
template <typename T, typename Signal>
void assign(PastiqCoordinator* self, T& field, const T& value, Signal changed) {
    // An equal value emits nothing, and the field is written before the signal, so a slot called
    // directly already reads the new value. The setters call store() only after this returns, so
    // during such a slot the defaults may still hold the old value.
    if (field != value) {
        field = value;
        Q_EMIT(self->*changed)();
    }
}

// The overload is chosen by the setting's type, so a value always goes under its key in the form
// stored() reads back. An int such as historyLimit widens to qint64 on the way in.
void store(DefaultsStore& defaults, const settings::Setting<bool>& setting, bool value) {
    defaults.setBool(setting.name(), value);
}

void store(DefaultsStore& defaults, const settings::Setting<qint64>& setting, qint64 value) {
    defaults.setInteger(setting.name(), value);
}

// A plain read cannot say that the key is absent, so contains() is asked first and an absent key
// gives the fallback. The other way of reading returns an optional, and an empty one gives the
// fallback too.
bool stored(const DefaultsStore& defaults, const settings::Setting<bool>& setting) {
    return setting.read == settings::Read::plain
               ? (defaults.contains(setting.name()) ? defaults.boolPlain(setting.name()) : setting.fallback)
               : defaults.boolObject(setting.name()).value_or(setting.fallback);
}

// A number outside the setting's bounds is replaced by the fallback, not moved to the nearest
// bound. The stored value itself is left as it was; only what the program works with changes.
qint64 stored(const DefaultsStore& defaults, const settings::Setting<qint64>& setting) {
    const std::optional<qint64> value =
        setting.read == settings::Read::plain
            ? (defaults.contains(setting.name()) ? std::optional(defaults.integerPlain(setting.name()))
                                                 : std::nullopt)
            : defaults.integerObject(setting.name());
    return value && setting.accepts(*value) ? *value : setting.fallback;
}

// A setting with the field it is kept in and the setter that applies it.
template <typename T, typename Fields, typename Field>
struct Binding {
    // Held by reference, so the setting must outlive the binding. The ones bound below are the
    // namespace-level entries of the settings table.
    const settings::Setting<T>& setting;
    // Field is a type of its own beside T because the two can differ: historyLimit is a qint64
    // setting kept in an int field.
    Field Fields::*field;
    void (PastiqCoordinator::*set)(Field);
};
// Field is deduced from both the member pointer and the setter's parameter, so pairing a field
// with a setter of another type does not compile.
template <typename T, typename Fields, typename Field>
Binding(const settings::Setting<T>&, Field Fields::*, void (PastiqCoordinator::*)(Field))
    -> Binding<T, Fields, Field>;

}  // namespace

// Every stored setting with its field and setter, in the order a reset assigns them.
auto PastiqCoordinator::settingBindings() {
    using C = PastiqCoordinator;
    using S = Settings;
    // The return type is deduced from this tuple, so this definition has to stay above the
    // functions that use it. A setting listed here is both loaded at start and considered by a
    // reset. Those left out, such as syncEnabled, appearancePreference and temporarySyncUntil,
    // have to be handled on their own.
    return std::tuple{
        Binding{settings::imageSyncEnabled, &S::imageSyncEnabled, &C::setImageSyncEnabled},
        Binding{settings::requireDeviceApproval, &S::requireDeviceApproval, &C::setRequireDeviceApproval},
        Binding{settings::blockPasswordManagerClips, &S::blockPasswordManagerClips,
                &C::setBlockPasswordManagerClips},
        Binding{settings::soundEnabled, &S::soundEnabled, &C::setSoundEnabled},
        Binding{settings::notifyReceivedClips, &S::notifyReceivedClips, &C::setNotifyReceivedClips},
        Binding{settings::historyLimit, &S::historyLimit, &C::setHistoryLimit},
        Binding{settings::maxImageBytes, &S::maxImageBytes, &C::setMaxImageBytes},
        Binding{settings::maxClipBytes, &S::maxClipBytes, &C::setMaxClipBytes},
        Binding{settings::clearHistoryOnQuit, &S::clearHistoryOnQuit, &C::setClearHistoryOnQuit},
        Binding{settings::pauseOnBattery, &S::pauseOnBattery, &C::setPauseOnBattery},
        Binding{settings::autoSyncNewDevices, &S::autoSyncNewDevices, &C::setAutoSyncNewDevices},
        Binding{settings::syncScreenshotFiles, &S::syncScreenshotFiles, &C::setSyncScreenshotFiles},
        Binding{settings::saveReceivedItemsToDiskEnabled, &S::saveReceivedItemsToDiskEnabled,
                &C::setSaveReceivedItemsToDiskEnabled},
        Binding{settings::saveReceivedImagesToDisk, &S::saveReceivedImagesToDisk,
                &C::setSaveReceivedImagesToDisk},
        Binding{settings::saveReceivedTextToDisk, &S::saveReceivedTextToDisk, &C::setSaveReceivedTextToDisk},
        Binding{settings::saveReceivedFilesToDisk, &S::saveReceivedFilesToDisk,
                &C::setSaveReceivedFilesToDisk},
        Binding{settings::applyAppPoliciesToIncomingItems, &S::applyAppPoliciesToIncomingItems,
                &C::setApplyAppPoliciesToIncomingItems},
        Binding{settings::listenPort, &S::listenPort, &C::setListenPort},
    };
}

// Writes straight into settings_ through each binding's field pointer, so no signal is emitted,
// nothing is stored back and no status is set. The cast narrows historyLimit from qint64 to int,
// after stored() has checked the number against its bounds.
void PastiqCoordinator::loadStoredSettings() {
    // Stored values are taken as they are: nothing of what assigning them does runs now.
    std::apply(
        [this](const auto&... binding) {
            ((settings_.*binding.field =
                  static_cast<std::remove_reference_t<decltype(settings_.*binding.field)>>(
                      stored(services_.defaults, binding.setting))),
             ...);
        },
        settingBindings());
}

// Runs each resettable setting through its own setter, so peers, watchers and stored keys follow
// as if a person had chosen the default. A setting already at its default emits no change signal,
// yet most setters still store it and repeat their side effects.
void PastiqCoordinator::resetAllSettings() {
    // Sync has no stored key and therefore no binding, so it is switched on by hand. When it is on
    // already this returns at once.
    setSyncEnabled(true);
    // The comma fold goes through the tuple from first to last. Settings whose resets flag is
    // false are passed over and keep their value.
    std::apply(
        [this](const auto&... binding) {
            ((binding.setting.resets ? (this->*binding.set)(binding.setting.fallback) : void()), ...);
        },
        settingBindings());
    // Several setters above set a status of their own, so this one has to come last to be the text
    // that remains.
    setStatusText(tr("Settings reset to defaults."));
}

void PastiqCoordinator::resetEverything(AppSettingsStore* appSettings) {
    resetAllSettings();
    // Without an app settings store only the coordinator's settings and the hotkeys are reset.
    if (appSettings != nullptr) {
        appSettings->resetToDefaults();
    }
    resetHotkeys();
}

void PastiqCoordinator::setSyncEnabled(bool value) {
    // Unlike most setters here, an unchanged value ends the call: services are not started again
    // and the status line stays. The field begins as true, so a first call with true does nothing.
    if (settings_.syncEnabled == value) {
        return;
    }
    // The field and the peers both have the new value before the signal goes out, so a view that
    // looks again finds them in agreement.
    settings_.syncEnabled = value;
    peers_->setSyncEnabled(value);
    Q_EMIT syncEnabledChanged();
    if (value) {
        peers_->startServices();
        setStatusText(tr("Sync to All is on."));
    } else {
        // A time limit on syncing means nothing once sync is off, so its field and stored date are
        // cleared and the expiry task is scheduled anew. Switching sync on leaves any limit alone.
        setTemporarySyncUntil(std::nullopt);
        setStatusText(tr("Sync to All is off. Trusted computers stay available for manual sends."));
    }
}

void PastiqCoordinator::setImageSyncEnabled(bool value) {
    assign(this, settings_.imageSyncEnabled, value, &PastiqCoordinator::imageSyncEnabledChanged);
    store(services_.defaults, settings::imageSyncEnabled, value);
    // Set even when the value did not change, so choosing the same state again still gets an
    // answer.
    setStatusText(value ? tr("Image sync enabled.") : tr("Image sync paused."));
}

void PastiqCoordinator::setSyncScreenshotFiles(bool value) {
    assign(this, settings_.syncScreenshotFiles, value, &PastiqCoordinator::syncScreenshotFilesChanged);
    store(services_.defaults, settings::syncScreenshotFiles, value);
    // The call passes no value; settings_ already holds the new one by now, and this order should
    // be kept.
    updateScreenshotWatcher();
    setStatusText(value ? tr("Screenshots will sync.") : tr("Screenshot syncing is off."));
}

void PastiqCoordinator::setSaveReceivedItemsToDiskEnabled(bool value) {
    // The switch for saving as a whole leaves the fields for images, text and files untouched, so
    // switching it off and on again brings back the same choice of kinds.
    assign(this, settings_.saveReceivedItemsToDiskEnabled, value,
           &PastiqCoordinator::saveReceivedItemsToDiskEnabledChanged);
    store(services_.defaults, settings::saveReceivedItemsToDiskEnabled, value);
}

void PastiqCoordinator::setSaveReceivedImagesToDisk(bool value) {
    assign(this, settings_.saveReceivedImagesToDisk, value,
           &PastiqCoordinator::saveReceivedImagesToDiskChanged);
    store(services_.defaults, settings::saveReceivedImagesToDisk, value);
}

void PastiqCoordinator::setSaveReceivedTextToDisk(bool value) {
    assign(this, settings_.saveReceivedTextToDisk, value, &PastiqCoordinator::saveReceivedTextToDiskChanged);
    store(services_.defaults, settings::saveReceivedTextToDisk, value);
}

void PastiqCoordinator::setSaveReceivedFilesToDisk(bool value) {
    assign(this, settings_.saveReceivedFilesToDisk, value,
           &PastiqCoordinator::saveReceivedFilesToDiskChanged);
    store(services_.defaults, settings::saveReceivedFilesToDisk, value);
}

void PastiqCoordinator::setRequireDeviceApproval(bool value) {
    assign(this, settings_.requireDeviceApproval, value, &PastiqCoordinator::requireDeviceApprovalChanged);
    store(services_.defaults, settings::requireDeviceApproval, value);
    // Computers that were let in only because approval was off are let go.
    peers_->setRequireDeviceApproval(value);
}

void PastiqCoordinator::setApplyAppPoliciesToIncomingItems(bool value) {
    assign(this, settings_.applyAppPoliciesToIncomingItems, value,
           &PastiqCoordinator::applyAppPoliciesToIncomingItemsChanged);
    store(services_.defaults, settings::applyAppPoliciesToIncomingItems, value);
    setStatusText(value ? tr("Incoming clips will respect excluded-app rules.")
                        : tr("Incoming clips will ignore custom excluded-app rules."));
}

void PastiqCoordinator::setBlockPasswordManagerClips(bool value) {
    assign(this, settings_.blockPasswordManagerClips, value,
           &PastiqCoordinator::blockPasswordManagerClipsChanged);
    store(services_.defaults, settings::blockPasswordManagerClips, value);
    setStatusText(value ? tr("Password manager clips are blocked from team sync.")
                        : tr("Password manager clips can sync when sent."));
}

void PastiqCoordinator::setSettingsPresented(bool value) {
    // Which windows are open is not stored, so both this and the quick search begin closed at each
    // start.
    assign(this, settings_.settingsPresented, value, &PastiqCoordinator::settingsPresentedChanged);
}

void PastiqCoordinator::setSpotlightPresented(bool value) {
    assign(this, settings_.spotlightPresented, value, &PastiqCoordinator::spotlightPresentedChanged);
}

void PastiqCoordinator::setAppearancePreference(AppearancePreference value) {
    assign(this, settings_.appearancePreference, value, &PastiqCoordinator::appearancePreferenceChanged);
    // Stored as the text of rawValue(), not as a number, so reordering the enum does not by itself
    // change what a saved preference means. It has no binding, so resetAllSettings() leaves it
    // alone.
    services_.defaults.setString(QString::fromLatin1(settings::appearancePreference),
                                 QString::fromLatin1(rawValue(value)));
    updateEffectiveColorScheme();
}

void PastiqCoordinator::setHistoryLimit(int value) {
    // A limit out of bounds is dropped whole: no field, stored key or signal changes.
    if (!settings::historyLimit.accepts(value)) {
        return;
    }
    // Taken before assign() overwrites the field. Going from 200 to 50, old stays 200, differs
    // from 50, and the history is sorted and trimmed; setting 50 again stores it but skips that
    // work.
    const int old = settings_.historyLimit;
    assign(this, settings_.historyLimit, value, &PastiqCoordinator::historyLimitChanged);
    store(services_.defaults, settings::historyLimit, value);
    if (value != old) {
        sortAndTrimHistory();
    }
}

void PastiqCoordinator::setSoundEnabled(bool value) {
    assign(this, settings_.soundEnabled, value, &PastiqCoordinator::soundEnabledChanged);
    store(services_.defaults, settings::soundEnabled, value);
}

void PastiqCoordinator::setNotifyReceivedClips(bool value) {
    assign(this, settings_.notifyReceivedClips, value, &PastiqCoordinator::notifyReceivedClipsChanged);
    store(services_.defaults, settings::notifyReceivedClips, value);
}

void PastiqCoordinator::setMaxImageBytes(qint64 value) {
    assign(this, settings_.maxImageBytes, value, &PastiqCoordinator::maxImageBytesChanged);
    store(services_.defaults, settings::maxImageBytes, value);
    // The peers are handed this limit directly, whereas the clip limit below goes only to the
    // field and the defaults.
    peers_->setMaxImageBytes(value);
}

void PastiqCoordinator::setMaxClipBytes(qint64 value) {
    assign(this, settings_.maxClipBytes, value, &PastiqCoordinator::maxClipBytesChanged);
    store(services_.defaults, settings::maxClipBytes, value);
}

void PastiqCoordinator::setListenPort(qint64 value) {
    // An unchanged port also stops here, so the message about the next start appears only for a
    // real change. With 5000 in the field, setting 5000 again does nothing.
    if (!settings::listenPort.accepts(value) || value == settings_.listenPort) {
        return;
    }
    assign(this, settings_.listenPort, value, &PastiqCoordinator::listenPortChanged);
    store(services_.defaults, settings::listenPort, value);
    // The listening socket is made once, at start.
    setStatusText(value > 0 ? tr("Pastiq listens on port %1 from its next start.").arg(value)
                            : tr("Pastiq listens on any free port from its next start."));
}

void PastiqCoordinator::setClearHistoryOnQuit(bool value) {
    assign(this, settings_.clearHistoryOnQuit, value, &PastiqCoordinator::clearHistoryOnQuitChanged);
    store(services_.defaults, settings::clearHistoryOnQuit, value);
}

void PastiqCoordinator::setPauseOnBattery(bool value) {
    assign(this, settings_.pauseOnBattery, value, &PastiqCoordinator::pauseOnBatteryChanged);
    store(services_.defaults, settings::pauseOnBattery, value);
    // Runs after the field is assigned, since the call itself carries no value.
    updatePowerMonitoring();
}

void PastiqCoordinator::setAutoSyncNewDevices(bool value) {
    assign(this, settings_.autoSyncNewDevices, value, &PastiqCoordinator::autoSyncNewDevicesChanged);
    store(services_.defaults, settings::autoSyncNewDevices, value);
    peers_->setAutoSyncNewDevices(value);
}

// No comparison with the old value is made and no signal is emitted: each call stores and
// schedules again, even for the same time.
void PastiqCoordinator::setTemporarySyncUntil(std::optional<Timestamp> value) {
    settings_.temporarySyncUntil = value;
    if (value) {
        services_.defaults.setDate(QString::fromLatin1(settings::temporarySyncUntil), *value);
    } else {
        // With no limit the key is removed, so its absence means that there is none and no special
        // date is needed.
        services_.defaults.remove(QString::fromLatin1(settings::temporarySyncUntil));
    }
    // Has to follow the assignment above, because the new time is not passed along.
    scheduleSyncExpirationTask();
}

// No binding covers this path, so a reset leaves it as it is.
void PastiqCoordinator::setSavedItemsBaseDirectoryPath(const QString& value) {
    // Only read from the settings, never written back.
    assign(this, settings_.savedItemsBaseDirectoryPath, value,
           &PastiqCoordinator::savedItemsBaseDirectoryPathChanged);
}

}  // namespace pastiq
