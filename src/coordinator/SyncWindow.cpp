// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary sync window and the pause on battery power.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

void PastiqCoordinator::scheduleSyncExpirationTask() {
    tasks_.syncExpirationTask.cancel();
    tasks_.syncExpirationTask = {};
    if (!settings_.temporarySyncUntil) {
        return;
    }
    const double left = *settings_.temporarySyncUntil - services_.clock.now();
    tasks_.syncExpirationTask =
        services_.scheduler.schedule(std::max(left, 0.0), weakly([this] {
                                         // A window removed meanwhile has no task; a moved one cancelled this
                                         // task and has its own.
                                         if (!settings_.temporarySyncUntil) {
                                             return;
                                         }
                                         // Timers may fire a little early: then wait out the rest.
                                         if (*settings_.temporarySyncUntil > services_.clock.now()) {
                                             scheduleSyncExpirationTask();
                                             return;
                                         }
                                         setSyncEnabled(false);
                                         setTemporarySyncUntil(std::nullopt);
                                         setStatusText(tr("Temporary sync window ended."));
                                     }));
}

bool PastiqCoordinator::isRunningOnBattery() {
    return services_.system.powerSource().isRunningOnBattery();
}

void PastiqCoordinator::updatePowerMonitoring() {
    PowerSource& power = services_.system.powerSource();
    if (settings_.pauseOnBattery) {
        if (!isMonitoringPower_) {
            isMonitoringPower_ = power.startMonitoring(weakly([this] { recomputeBatteryPause(); }));
        }
        recomputeBatteryPause();
        return;
    }
    stopPowerMonitoring();
    if (isPausedForBattery_) {
        isPausedForBattery_ = false;
        Q_EMIT isPausedForBatteryChanged();
        setStatusText(tr("Syncing resumed."));
        if (settings_.syncEnabled) {
            peers_->startServices();
        }
    }
}

// Ends only the watching; isPausedForBattery_ stays as it is, and lifting a pause is left to the
// caller.
void PastiqCoordinator::stopPowerMonitoring() {
    if (isMonitoringPower_) {
        services_.system.powerSource().stopMonitoring();
        isMonitoringPower_ = false;
    }
}

void PastiqCoordinator::recomputeBatteryPause() {
    const bool onBattery = settings_.pauseOnBattery && isRunningOnBattery();
    if (onBattery == isPausedForBattery_) {
        return;
    }
    isPausedForBattery_ = onBattery;
    Q_EMIT isPausedForBatteryChanged();
    if (onBattery) {
        setStatusText(tr("Syncing paused \u2014 running on battery."));
        peers_->stopServices();
    } else {
        setStatusText(tr("Syncing resumed."));
        if (settings_.syncEnabled) {
            peers_->startServices();
        }
    }
}

}  // namespace pastiq
