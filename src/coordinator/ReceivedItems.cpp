// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of received clips on disk, when the settings ask for them.
#include "coordinator/PastiqCoordinator.h"
#include "storage/ReceivedItemDiskStore.h"

namespace pastiq {

SaveReceivedPayloadResult PastiqCoordinator::saveReceivedPayloadToDiskIfNeeded(
    const ClipboardPayload& payload, Timestamp date) {
    const ReceivedItemDiskSettings settings{
        settings_.savedItemsBaseDirectoryPath, settings_.saveReceivedItemsToDiskEnabled,
        settings_.saveReceivedImagesToDisk, settings_.saveReceivedTextToDisk,
        settings_.saveReceivedFilesToDisk};
    return ReceivedItemDiskStore::save(payload, date, settings, services_.homeFolder);
}

}  // namespace pastiq
