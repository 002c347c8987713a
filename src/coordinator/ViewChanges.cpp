// SPDX-License-Identifier: GPL-3.0-or-later
// The changes the views are told of, each by the signals that tell it.
#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

// Connects a view's callback to the signals behind a kind of change, so a view names the change
// and not the signals. The slot takes no arguments and runs once per emitted signal, so it has to
// read the new state itself. Pairing results go through whenPairingSettles instead, as their
// signal carries values. In both, Qt drops the connection when context is destroyed.
void PastiqCoordinator::whenChanged(CoreChange change, const QObject* context, std::function<void()> slot,
                                    Qt::ConnectionType type) {
    using C = PastiqCoordinator;
    // Each connection stores its own copy of slot, so state captured by value is not shared
    // between the signals of one change.
    const auto on = [&](std::initializer_list<void (C::*)()> signals) {
        for (const auto signal : signals) {
            connect(this, signal, context, slot, type);
        }
    };
    switch (change) {
        case CoreChange::history:
            return on({&C::clipboardHistoryChanged});
        case CoreChange::thumbnails:
            return on({&C::imageThumbnailByFingerprintChanged});
        case CoreChange::computers:
            return on({&C::peerDevicesChanged});
        case CoreChange::pairingRequests:
            return on({&C::pairingRequestsChanged});
        case CoreChange::syncEnabled:
            return on({&C::syncEnabledChanged});
        case CoreChange::settingsPresented:
            return on({&C::settingsPresentedChanged});
        case CoreChange::spotlightPresented:
            return on({&C::spotlightPresentedChanged});
        case CoreChange::shortcuts:
            return on({&C::hotkeyBindingsChanged});
        // Two settings changed together run the slot twice.
        case CoreChange::settings:
            return on({&C::appearancePreferenceChanged, &C::soundEnabledChanged,
                       &C::notifyReceivedClipsChanged, &C::autoSyncNewDevicesChanged,
                       &C::requireDeviceApprovalChanged, &C::pauseOnBatteryChanged, &C::historyLimitChanged,
                       &C::imageSyncEnabledChanged, &C::syncScreenshotFilesChanged, &C::maxImageBytesChanged,
                       &C::clearHistoryOnQuitChanged, &C::blockPasswordManagerClipsChanged,
                       &C::listenPortChanged});
        case CoreChange::exclusions:
            // The slot also runs when only the frontmost application's name changes.
            return on({&C::excludedApplicationsChanged, &C::frontmostApplicationNameChanged});
    }
}

void PastiqCoordinator::whenPairingSettles(
    const QObject* context,
    std::function<void(const QString& deviceID, const QString& text, bool paired)> slot) {
    // The default connection type queues the call if context lives in another thread.
    connect(this, &PastiqCoordinator::pairingSettled, context, std::move(slot));
}

}  // namespace pastiq
