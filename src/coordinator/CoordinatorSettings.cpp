// What happens when a setting is assigned: persisted under its key, then its side effects and status.
#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"

namespace pastiq {
namespace {

// Stores the field and tells observers when it actually changed.
template <typename T, typename Signal>
void assign(PastiqCoordinator* self, T& field, const T& value, Signal changed) {
    if (field != value) {
        field = value;
        Q_EMIT(self->*changed)();
    }
}

}  // namespace

void PastiqCoordinator::setSyncEnabled(bool value) {
    if (settings_.syncEnabled == value) {
        return;
    }
    settings_.syncEnabled = value;
    peers_->setSyncEnabled(value);
    Q_EMIT syncEnabledChanged();
    if (value) {
        peers_->startServices();
        setStatusText(QStringLiteral("Sync to All is on."));
    } else {
        setTemporarySyncUntil(std::nullopt);
        setStatusText(
            QStringLiteral("Sync to All is off. Trusted computers stay available for manual sends."));
    }
}

void PastiqCoordinator::setImageSyncEnabled(bool value) {
    assign(this, settings_.imageSyncEnabled, value, &PastiqCoordinator::imageSyncEnabledChanged);
    services_.defaults.setBool(QStringLiteral("image-sync-enabled"), value);
    setStatusText(value ? QStringLiteral("Image sync enabled.") : QStringLiteral("Image sync paused."));
}

void PastiqCoordinator::setSyncScreenshotFiles(bool value) {
    assign(this, settings_.syncScreenshotFiles, value, &PastiqCoordinator::syncScreenshotFilesChanged);
    services_.defaults.setBool(QStringLiteral("sync-screenshot-files"), value);
    updateScreenshotWatcher();
    setStatusText(value ? QStringLiteral("Screenshots will sync.")
                        : QStringLiteral("Screenshot syncing is off."));
}

void PastiqCoordinator::setSaveReceivedItemsToDiskEnabled(bool value) {
    assign(this, settings_.saveReceivedItemsToDiskEnabled, value,
           &PastiqCoordinator::saveReceivedItemsToDiskEnabledChanged);
    services_.defaults.setBool(QStringLiteral("save-received-items-to-disk-enabled"), value);
}

void PastiqCoordinator::setSaveReceivedImagesToDisk(bool value) {
    assign(this, settings_.saveReceivedImagesToDisk, value,
           &PastiqCoordinator::saveReceivedImagesToDiskChanged);
    services_.defaults.setBool(QStringLiteral("save-received-images-to-disk"), value);
}

void PastiqCoordinator::setSaveReceivedTextToDisk(bool value) {
    assign(this, settings_.saveReceivedTextToDisk, value, &PastiqCoordinator::saveReceivedTextToDiskChanged);
    services_.defaults.setBool(QStringLiteral("save-received-text-to-disk"), value);
}

void PastiqCoordinator::setSaveReceivedFilesToDisk(bool value) {
    assign(this, settings_.saveReceivedFilesToDisk, value,
           &PastiqCoordinator::saveReceivedFilesToDiskChanged);
    services_.defaults.setBool(QStringLiteral("save-received-files-to-disk"), value);
}

void PastiqCoordinator::setRequireDeviceApproval(bool value) {
    assign(this, settings_.requireDeviceApproval, value, &PastiqCoordinator::requireDeviceApprovalChanged);
    services_.defaults.setBool(QStringLiteral("require-device-approval"), value);
    // Computers that were let in only because approval was off are let go.
    peers_->setRequireDeviceApproval(value);
}

void PastiqCoordinator::setApplyAppPoliciesToIncomingItems(bool value) {
    assign(this, settings_.applyAppPoliciesToIncomingItems, value,
           &PastiqCoordinator::applyAppPoliciesToIncomingItemsChanged);
    services_.defaults.setBool(QStringLiteral("apply-app-policies-to-incoming-items"), value);
    setStatusText(value ? QStringLiteral("Incoming clips will respect excluded-app rules.")
                        : QStringLiteral("Incoming clips will ignore custom excluded-app rules."));
}

void PastiqCoordinator::setBlockPasswordManagerClips(bool value) {
    assign(this, settings_.blockPasswordManagerClips, value,
           &PastiqCoordinator::blockPasswordManagerClipsChanged);
    services_.defaults.setBool(QStringLiteral("block-password-manager-clips"), value);
    setStatusText(value ? QStringLiteral("Password manager clips are blocked from team sync.")
                        : QStringLiteral("Password manager clips can sync when sent."));
}

void PastiqCoordinator::setSettingsPresented(bool value) {
    assign(this, settings_.settingsPresented, value, &PastiqCoordinator::settingsPresentedChanged);
}

void PastiqCoordinator::setSpotlightPresented(bool value) {
    assign(this, settings_.spotlightPresented, value, &PastiqCoordinator::spotlightPresentedChanged);
}

void PastiqCoordinator::setAppearancePreference(AppearancePreference value) {
    assign(this, settings_.appearancePreference, value, &PastiqCoordinator::appearancePreferenceChanged);
    services_.defaults.setString(QStringLiteral("appearance-preference"),
                                 QString::fromLatin1(rawValue(value)));
    updateEffectiveColorScheme();
}

void PastiqCoordinator::setHistoryLimit(int value) {
    if (value <= 0) {
        return;  // a limit of none would trim every clip, pinned ones too
    }
    const int old = settings_.historyLimit;
    assign(this, settings_.historyLimit, value, &PastiqCoordinator::historyLimitChanged);
    services_.defaults.setInteger(QStringLiteral("pq.settings.historyLimit"), value);
    if (value != old) {
        sortAndTrimHistory();
    }
}

void PastiqCoordinator::setSoundEnabled(bool value) {
    assign(this, settings_.soundEnabled, value, &PastiqCoordinator::soundEnabledChanged);
    services_.defaults.setBool(QStringLiteral("pq.settings.soundOnSync"), value);
}

void PastiqCoordinator::setMaxImageBytes(qint64 value) {
    assign(this, settings_.maxImageBytes, value, &PastiqCoordinator::maxImageBytesChanged);
    services_.defaults.setInteger(QStringLiteral("pq.settings.maxImageBytes"), value);
    peers_->setMaxImageBytes(value);
}

void PastiqCoordinator::setMaxClipBytes(qint64 value) {
    assign(this, settings_.maxClipBytes, value, &PastiqCoordinator::maxClipBytesChanged);
    services_.defaults.setInteger(QStringLiteral("pq.settings.maxClipBytes"), value);
}

void PastiqCoordinator::setClearHistoryOnQuit(bool value) {
    assign(this, settings_.clearHistoryOnQuit, value, &PastiqCoordinator::clearHistoryOnQuitChanged);
    services_.defaults.setBool(QStringLiteral("pq.settings.clearHistoryOnQuit"), value);
}

void PastiqCoordinator::setPauseOnBattery(bool value) {
    assign(this, settings_.pauseOnBattery, value, &PastiqCoordinator::pauseOnBatteryChanged);
    services_.defaults.setBool(QStringLiteral("pq.settings.pauseOnBattery"), value);
    updatePowerMonitoring();
}

void PastiqCoordinator::setAutoSyncNewDevices(bool value) {
    assign(this, settings_.autoSyncNewDevices, value, &PastiqCoordinator::autoSyncNewDevicesChanged);
    services_.defaults.setBool(QStringLiteral("pq.settings.autoSyncNewDevices"), value);
    peers_->setAutoSyncNewDevices(value);
}

void PastiqCoordinator::setTemporarySyncUntil(std::optional<Timestamp> value) {
    assign(this, settings_.temporarySyncUntil, value, &PastiqCoordinator::temporarySyncUntilChanged);
    if (value) {
        services_.defaults.setDate(QStringLiteral("temporary-sync-until"), *value);
    } else {
        services_.defaults.remove(QStringLiteral("temporary-sync-until"));
    }
    scheduleSyncExpirationTask();
}

void PastiqCoordinator::setSavedItemsBaseDirectoryPath(const QString& value) {
    // Only read from the settings, never written back.
    assign(this, settings_.savedItemsBaseDirectoryPath, value,
           &PastiqCoordinator::savedItemsBaseDirectoryPathChanged);
}

}  // namespace pastiq
