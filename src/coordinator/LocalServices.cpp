// Sync window, power, screenshots and shortcuts: the local services around capture.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

void PastiqCoordinator::scheduleSyncExpirationTask() {
    tasks_.syncExpirationTask.cancel();
}

void PastiqCoordinator::updatePowerMonitoring() {}

void PastiqCoordinator::stopPowerMonitoring() {}

void PastiqCoordinator::updateScreenshotWatcher() {}

void PastiqCoordinator::stopScreenshotWatcher() {}

void PastiqCoordinator::setupHotkeys() {}

void PastiqCoordinator::unregisterHotkeys() {}

}  // namespace pastiq
