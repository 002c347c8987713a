// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include "model/ClipboardHistoryModels.h"
#include "model/PeerModels.h"

namespace pastiq {

// The computers the main window lists and sends to: this computer, then the trusted ones, and where
// each clip came from.
struct SidebarDevice {
    QString id;  // "local" for this computer, else the peer's device id
    QString name;
    bool isThis = false;
    QString symbol;
    bool syncOn = false;
    qsizetype clipCount = 0;
    // Connected now (this computer always is); when it is not, when it was last seen, if ever.
    bool connected = true;
    std::optional<Timestamp> lastSeenAt;
    bool operator==(const SidebarDevice&) const = default;
};

struct SendTarget {
    QString id;
    QString name;
    QString symbol;
    bool enabled = false;  // automatic sync to it is on
    bool connected = false;
    bool operator==(const SendTarget&) const = default;
};

class DeviceSidebar {
    Q_DECLARE_TR_FUNCTIONS(DeviceSidebar)

public:
    static inline const QString localKey = QStringLiteral("local");

    DeviceSidebar(QString localDeviceName, bool syncEnabled, const QList<PeerDeviceState>& peers);

    const QList<PeerDeviceState>& trustedPeers() const { return trusted_; }
    // The trusted peer with this id; none when it is not (or no longer) trusted.
    const PeerDeviceState* peer(const QString& id) const;
    // The sidebar key of the computer a clip came from: "local" for this computer's name, the id of
    // the trusted peer of that name, else "ext:" and the sender's name.
    QString deviceKey(const ClipboardHistoryItem& item) const;
    QList<SidebarDevice> devices(const QList<ClipboardHistoryItem>& history) const;
    // How a trusted computer is named in the rows: its name, and when another computer here has the
    // same name, the start of its id after it ("Desk · 1A2B"), the same on every start.
    QString label(const PeerDeviceState& peer) const;
    // Every trusted computer, the clip's origin too.
    QList<SendTarget> trustedTargets() const;
    // Every trusted peer but the one the clip came from.
    QList<SendTarget> sendTargets(const ClipboardHistoryItem& item) const;

    // "2 of 3 syncing" and "2/3 on".
    static qsizetype syncingCount(const QList<SidebarDevice>& devices);
    static QString syncSummary(const QList<SidebarDevice>& devices);
    static QString syncShort(const QList<SidebarDevice>& devices);

private:
    QString localName_;
    bool syncEnabled_;
    QList<PeerDeviceState> trusted_;
};

}  // namespace pastiq
