// SPDX-License-Identifier: GPL-3.0-or-later
// Which clips may leave this computer or enter it, and which applications are excluded.
#include "coordinator/PastiqCoordinator.h"
#include "platform/DefaultsStore.h"
#include "privacy/ClipboardPrivacyRules.h"
#include "privacy/SensitiveContentPolicy.h"

namespace pastiq {

namespace {
// In seconds, added to the clock's time when a confirmation is asked for. The status text in
// guardSensitivePayload spells out the same 30, so change both together.
constexpr double kApprovalLifetime = 30.0;
}

std::optional<QString> PastiqCoordinator::outgoingSuppressionMessage(const ClipboardPayload& payload,
                                                                     bool markedSecret) const {
    return ClipboardPrivacyRules::outgoingSuppressionMessage(payload, settings_.blockPasswordManagerClips,
                                                             exclusions_.excludedAppMap, markedSecret);
}

// A returned text means the clip is skipped: shouldSuppressIncomingClipboard shows it as the
// status, and the sender gets a skipped receipt.
std::optional<QString> PastiqCoordinator::incomingSuppressionMessage(const ClipboardPayload& payload,
                                                                     const QString& senderName) const {
    return ClipboardPrivacyRules::incomingSuppressionMessage(
        payload, senderName, settings_.blockPasswordManagerClips, settings_.applyAppPoliciesToIncomingItems,
        exclusions_.excludedAppMap);
}

// The empty fingerprint makes the full overload compute it from the payload, and only if the
// decision gets that far.
bool PastiqCoordinator::guardSensitivePayload(const ClipboardPayload& payload, SensitiveAction action) {
    return guardSensitivePayload(payload, action, SensitiveContentPolicy::decision(payload), QString());
}

// Returns true when the caller may go on. A private key is refused for every action before any
// approval is looked at, so repeating the action cannot send it.
bool PastiqCoordinator::guardSensitivePayload(const ClipboardPayload& payload, SensitiveAction action,
                                              const SensitiveContentPolicy::Decision& decision,
                                              const QString& knownFingerprint) {
    using SensitiveContentPolicy::Finding;
    switch (decision.finding) {
        case Finding::none:
            return true;
        case Finding::privateKey:
            setStatusText(decision.message + tr(" Pastiq kept it out of team sync."));
            return false;
        case Finding::likelySecret:
            break;
    }
    // Must come before the approval check, so that automatic sync neither uses up a person's
    // confirmation nor starts one.
    if (action == SensitiveAction::automaticSync) {
        setStatusText(decision.message + tr(" Pastiq kept it local."));
        return false;
    }
    const Timestamp now = services_.clock.now();
    // A caller's fingerprint must belong to this payload, because the approval is tied to it.
    const QString fingerprint = knownFingerprint.isEmpty() ? payload.fingerprint() : knownFingerprint;
    // Asked at 100, an approval runs out at 130: a repeat at 129 sends, one at 130 asks again and
    // lasts until 160. Only one approval is held, so asking about another clip replaces it.
    if (sensitiveContentApproval_ && sensitiveContentApproval_->fingerprint == fingerprint &&
        sensitiveContentApproval_->expiresAt > now) {
        sensitiveContentApproval_.reset();  // used up: one send per confirmation
        return true;
    }
    sensitiveContentApproval_ = SensitiveContentApproval{fingerprint, now + kApprovalLifetime};
    setStatusText(decision.message + tr(" Use the same send action again within 30 seconds to send once."));
    return false;
}

void PastiqCoordinator::addFrontmostApplicationToExclusions() {
    FrontmostApplicationInfo frontmost = services_.system.frontmostApplicationInfo();
    if (frontmost.ownWindow) {
        frontmost = lastOtherFrontmost_;  // asked from our window: the application the person came from
    }
    // Tested after the swap above, so it also covers a remembered application without a bundle ID.
    if (!frontmost.bundleID) {
        setStatusText(tr("No frontmost app was detected."));
        return;
    }
    const QString name = frontmost.name.value_or(*frontmost.bundleID);
    // Excluding the same application again only refreshes its name, as the bundle ID is the key.
    exclusions_.excludedAppMap.insert(*frontmost.bundleID, name);
    persistExcludedApplications();
    setStatusText(tr("Excluded %1 from sync.").arg(name));
}

void PastiqCoordinator::removeExcludedApplication(const AppExclusion& app) {
    const AppExclusion removed = app;  // app may be an entry of the list rebuilt below
    exclusions_.excludedAppMap.remove(removed.id);
    persistExcludedApplications();
    setStatusText(tr("Removed %1 from exclusions.").arg(removed.appName));
}

// Call after every change to the map, from which the sorted list is rebuilt. The signal goes last
// so that listeners read the new list.
void PastiqCoordinator::persistExcludedApplications() {
    saveStringDictionary(services_.defaults, exclusions_.excludedAppMap, QStringLiteral("excluded-app-map"));
    exclusions_.excludedApplications = AppSourcePrivacyPolicy::sortedExclusions(exclusions_.excludedAppMap);
    Q_EMIT excludedApplicationsChanged();
}

}  // namespace pastiq
