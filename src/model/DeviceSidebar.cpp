// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DeviceSidebar.h"

#include <QHash>

#include "model/DeviceSymbol.h"

namespace pastiq {

// Works out which computers to list and send to, and how many clips came from each. The
// constructor copies the trusted peers in the order given, and rows, targets and lookups work from
// that copy, so a change in trust or connection needs a new object. deviceKey ties clips to
// computers: devices counts the history by its keys, and sendTargets uses it to drop a clip's
// origin. The sync summaries take the rows that devices returns.
DeviceSidebar::DeviceSidebar(QString localDeviceName, bool syncEnabled, const QList<PeerDeviceState>& peers)
    : localName_(std::move(localDeviceName)), syncEnabled_(syncEnabled) {
    for (const PeerDeviceState& p : peers) {
        if (p.trustState == PeerTrustState::trusted) {
            trusted_.append(p);
        }
    }
}

// The pointer leads into trusted_, so it must not outlive this object.
const PeerDeviceState* DeviceSidebar::peer(const QString& id) const {
    const auto it = std::find_if(trusted_.cbegin(), trusted_.cend(),
                                 [&](const PeerDeviceState& p) { return p.id == id; });
    return it == trusted_.cend() ? nullptr : &*it;
}

QString DeviceSidebar::deviceKey(const ClipboardHistoryItem& item) const {
    // This computer's name is tested first, so clips from a trusted peer of the same name count as
    // local.
    if (item.senderName == localName_) {
        return localKey;
    }
    // Two trusted computers may share a name: the first in the list answers for it.
    const auto it = std::find_if(trusted_.cbegin(), trusted_.cend(),
                                 [&](const PeerDeviceState& p) { return p.displayName == item.senderName; });
    return it != trusted_.cend() ? it->id : QStringLiteral("ext:") + item.senderName;
}

QString DeviceSidebar::label(const PeerDeviceState& peer) const {
    const bool shared = peer.displayName == localName_ ||
                        std::any_of(trusted_.cbegin(), trusted_.cend(), [&](const PeerDeviceState& other) {
                            // Comparing ids keeps the peer from counting as its own namesake.
                            return other.id != peer.id && other.displayName == peer.displayName;
                        });
    if (!shared) {
        return peer.displayName;
    }
    QString shortID = peer.id;
    // Hyphens go first, so they do not use up the four characters: "1a-2b3c" gives "1A2B".
    shortID.remove(QLatin1Char('-'));
    return peer.displayName + QStringLiteral(" · ") + shortID.left(4).toUpper();
}

QList<SidebarDevice> DeviceSidebar::devices(const QList<ClipboardHistoryItem>& history) const {
    QHash<QString, qsizetype> counts;
    for (const ClipboardHistoryItem& item : history) {
        // Clips under an "ext:" key are counted too, but only the local and trusted keys are
        // looked up for rows.
        ++counts[deviceKey(item)];
    }
    QList<SidebarDevice> rows{{localKey, localName_, true, deviceSFSymbolName(localName_), syncEnabled_,
                               counts.value(localKey), true, std::nullopt}};
    for (const PeerDeviceState& p : trusted_) {
        rows.append({p.id, label(p), false, deviceSFSymbolName(p.displayName), p.isAutoSyncEnabled,
                     counts.value(p.id), p.isConnected, p.lastSeenAt});
    }
    return rows;
}

QList<SendTarget> DeviceSidebar::trustedTargets() const {
    QList<SendTarget> targets;
    for (const PeerDeviceState& p : trusted_) {
        targets.append(
            {p.id, label(p), deviceSFSymbolName(p.displayName), p.isAutoSyncEnabled, p.isConnected});
    }
    return targets;
}

QList<SendTarget> DeviceSidebar::sendTargets(const ClipboardHistoryItem& item) const {
    const QString origin = deviceKey(item);
    QList<SendTarget> targets = trustedTargets();
    // For a trusted origin the key is the peer's id. A "local" or "ext:" key is not taken from a
    // peer's id, so such a clip normally keeps the whole list.
    targets.removeIf([&origin](const SendTarget& t) { return t.id == origin; });
    return targets;
}

qsizetype DeviceSidebar::syncingCount(const QList<SidebarDevice>& devices) {
    // A computer away syncs nothing, whatever its switch says.
    return std::count_if(devices.cbegin(), devices.cend(),
                         [](const SidebarDevice& d) { return d.syncOn && d.connected; });
}

QString DeviceSidebar::syncSummary(const QList<SidebarDevice>& devices) {
    return tr("%1 of %2 syncing").arg(syncingCount(devices)).arg(devices.size());
}

QString DeviceSidebar::syncShort(const QList<SidebarDevice>& devices) {
    return tr("%1/%2 on").arg(syncingCount(devices)).arg(devices.size());
}

}  // namespace pastiq
