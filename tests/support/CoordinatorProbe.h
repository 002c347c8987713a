// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include "coordinator/PastiqCoordinator.h"

namespace pastiq::test {

// The coordinator's own steps and inner state, for tests to drive and look at: the program reaches
// none of these, so they are not part of its interface.
class CoordinatorProbe {
public:
    // Keeps a reference and owns nothing, so the coordinator must outlive the probe. A harness
    // that makes a new coordinator destroys the old one; take a new probe after that.
    explicit CoordinatorProbe(PastiqCoordinator& coordinator) : c_(coordinator) {}

    // Identity, the computers and the state behind what the views show.
    PeerSync& peers() { return *c_.peers_; }
    // The accessors here that return a reference give a view of the coordinator's live state: it
    // shows later changes and ends with the coordinator. Copy the value to compare before and
    // after a step.
    const TransportPeerID& peerID() const { return c_.identity_.peerID; }
    const QString& serviceType() const { return c_.identity_.serviceType; }
    const DeviceTrustStore& deviceTrustStore() const { return c_.peers_->directory().trustStore; }
    // Returned by value, as is the list below: a snapshot that does not follow later connections.
    QSet<QString> connectedDeviceIDs() const { return c_.connectedDeviceIDs(); }
    QList<QString> autoSyncPeerDeviceIDs() const { return c_.autoSyncPeerDeviceIDs(); }
    const QSet<QString>& pinnedFingerprints() const { return c_.history_.pinnedFingerprints; }
    const QSet<QString>& favoriteFingerprints() const { return c_.history_.favoriteFingerprints; }
    std::optional<QUuid> recentlyCopiedHistoryItemID() const { return c_.history_.recentlyCopiedItemID; }
    const QMap<QString, QString>& excludedAppMap() const { return c_.exclusions_.excludedAppMap; }

    // Capture.
    void startClipboardMonitor() { c_.startClipboardMonitor(); }
    qint64 lastObservedChangeCount() const { return c_.lastObservedChangeCount(); }
    const std::optional<ClipboardPayload>& lastKnownPayload() const { return c_.lastKnownPayload(); }
    bool isClipboardMonitorRunning() const { return c_.isClipboardMonitorRunning(); }
    // The forwarding templates pass on whatever they are given, so the coordinator's overloads and
    // default arguments apply without being repeated here. A bare braced list cannot be deduced
    // through them; name its type at the call.
    template <typename... Args>
    void writeToPasteboard(Args&&... args) {
        c_.writeToPasteboard(std::forward<Args>(args)...);
    }
    template <typename... Args>
    ClipboardHistoryItem recordHistory(Args&&... args) {
        return c_.recordHistory(std::forward<Args>(args)...);
    }

    // History and settings.
    std::optional<ClipboardHistoryItem> latestClipboardItem() const { return c_.latestClipboardItem(); }
    bool isHistoryWriteScheduled() const { return c_.isHistoryWriteScheduled(); }
    bool isThumbnailPending(const QString& fingerprint) const { return c_.isThumbnailPending(fingerprint); }
    void resetAllSettings() { c_.resetAllSettings(); }
    void saveStringSet(const QSet<QString>& set, const QString& key) { c_.saveStringSet(set, key); }

    // Privacy and power.
    template <typename... Args>
    std::optional<QString> outgoingSuppressionMessage(Args&&... args) const {
        return c_.outgoingSuppressionMessage(std::forward<Args>(args)...);
    }
    // Spelled out instead of forwarded, so arguments convert at this call and braced lists work.
    std::optional<QString> incomingSuppressionMessage(const ClipboardPayload& payload,
                                                      const QString& senderName) const {
        return c_.incomingSuppressionMessage(payload, senderName);
    }
    template <typename... Args>
    bool guardSensitivePayload(Args&&... args) {
        return c_.guardSensitivePayload(std::forward<Args>(args)...);
    }
    const std::optional<SensitiveContentApproval>& sensitiveContentApproval() const {
        return c_.sensitiveContentApproval();
    }
    // Not const, unlike the other queries, so it cannot be asked through a const probe.
    bool isRunningOnBattery() { return c_.isRunningOnBattery(); }

    // Clips and receipts from other computers.
    template <typename... Args>
    void updateReceipt(Args&&... args) {
        c_.updateReceipt(std::forward<Args>(args)...);
    }
    template <typename... Args>
    void applyIncomingClipboardMessage(Args&&... args) {
        c_.applyIncomingClipboardMessage(std::forward<Args>(args)...);
    }

private:
    // Being a reference, it cannot be pointed at another coordinator; copies of a probe all act on
    // the same one.
    PastiqCoordinator& c_;
};

// Meant for use within one expression, as in probe(c).peers(). References obtained that way stay
// valid after the temporary probe is gone, because they lead into the coordinator and not into the
// probe.
inline CoordinatorProbe probe(PastiqCoordinator& coordinator) {
    return CoordinatorProbe(coordinator);
}

}  // namespace pastiq::test
