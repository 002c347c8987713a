// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "model/Outcome.h"
#include "model/PeerModels.h"
#include "peers/DeviceTrustStore.h"
#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"

namespace pastiq {

// Whether a computer on the transport may be the device it claims to be, and what it may do.
enum class PeerAdmission {
    admitted,  // trusted with its pinned certificate, or any unblocked computer while approval is off
    pending,   // not trusted (or trusted without a pinned certificate): may ask, never sync
    blocked,
    impostor,  // claims a paired device's id with another certificate
};

// What this computer knows of the certificates speaking for one device id.
struct PeerCertificateView {
    std::optional<QString> fingerprint;  // the one to verify: connected, else the only one seen, else the pin
    std::optional<QString> verificationCode;  // of that fingerprint with ours
    int claimants = 0;                        // distinct certificates seen claiming the id right now
    bool pinned = false;
    bool differsFromPin = false;  // the certificate to verify is not the paired one
};

// Who the nearby computers are: the trust store with its pins, the certificates seen claiming each
// device id, who may connect (admission), and the table of computers as the views show it, bounded
// against strangers. A device id is only a claim; what a connection proved decides. Main thread only;
// it sends nothing and owns no connection (the session is only asked who is connected).
class PeerDirectory {
    Q_DECLARE_TR_FUNCTIONS(PeerDirectory)

public:
    struct Options {
        bool requireDeviceApproval = true;
        bool autoSyncNewDevices = true;
    };
    static constexpr qsizetype kTableLimit = 200;

    PeerDirectory(Clock& clock, QString ownDeviceID, QString ownFingerprint);

    Options options;
    DeviceTrustStore trustStore;
    // The session whose connected peers count; none while there is none.
    void setSession(const TransportSession* session) { session_ = session; }
    // The table's list changed (told after the change).
    std::function<void()> onDevicesChanged;
    // An entry was dropped to keep the table within its bound.
    std::function<void(const QString& deviceID)> onForget;

    // Admission and identity.
    PeerAdmission admissionOf(const TransportPeerID& peer) const;
    QString resolvedDeviceID(const TransportPeerID& peer) const;
    // A peer whose transport carries no device id, known by its announcement.
    void learnDeviceID(const TransportPeerID& peer, const QString& deviceID);
    // announced: a DNS-SD record says so now (or no longer); none: an invitation or a connection.
    void noteSighting(const QString& deviceID, const TransportPeerID& peer, std::optional<bool> announced);
    // The record of that certificate for deviceID is gone; without a browser none stands.
    void noteAnnouncementGone(const QString& deviceID, const QString& fingerprint);
    void forgetAnnouncements();
    QStringList currentFingerprints(const QString& deviceID) const;
    // Of those, the ones announced or connected right now.
    QStringList liveFingerprints(const QString& deviceID) const;
    PeerCertificateView certificateView(const QString& deviceID) const;
    // The peer that certificate was last seen as, for deviceID.
    std::optional<TransportPeerID> sightedPeer(const QString& deviceID, const QString& fingerprint) const;
    // The peer clips and beats for deviceID go to, if one is known.
    std::optional<TransportPeerID> peerIDFor(const QString& deviceID) const;
    bool hasPeerFor(const QString& deviceID) const { return peerIDByDeviceID_.contains(deviceID); }
    // Points deviceID at peer, unless a live admitted connection already speaks for it.
    void pointPeer(const QString& deviceID, const TransportPeerID& peer);
    // What to tell of a refused impostor, once per device id and certificate.
    std::optional<QString> refusalToTell(const QString& deviceID, const TransportPeerID& peer);
    QSet<QString> connectedDeviceIDs() const;

    // The table.
    const QList<PeerDeviceState>& peerDevices() const { return peerDevices_; }
    std::optional<PeerDeviceState> peerState(const QString& deviceID) const;
    bool contains(const QString& deviceID) const { return peerStateByID_.contains(deviceID); }
    PeerTrustState derivedTrust(const QString& deviceID) const;
    bool autoSyncEnabledState(const QString& deviceID, std::optional<PeerTrustState> trust) const;
    // Makes or renames the entry, under the device id when known (else provisionally under the name).
    QString upsertPeer(const QString& displayName, const std::optional<QString>& deviceID,
                       std::optional<bool> discovered, std::optional<bool> connected);
    // Changes one entry in place (nothing when it is not in the table) and publishes the table.
    void edit(const QString& deviceID, const std::function<void(PeerDeviceState&)>& change);
    // Every entry: not connected (and not discovered either, when so).
    void markAllDisconnected(bool undiscovered);
    void publish();  // connection states from the session, then the sorted list
    QList<PeerDeviceState> trustedConnectedPeers() const;
    QList<QString> autoSyncPeerDeviceIDs() const;

    // Trust. The store changes here; saving it is the caller's.
    // Pins the certificate seen speaking for deviceID (its pin when that one is seen, else the only
    // one seen) and trusts it; refused when none or several are seen.
    Outcome trust(const QString& deviceID);
    // Pins and trusts the certificate a connection proved for deviceID, in place of any pin before.
    Outcome trust(const QString& deviceID, const QString& fingerprint);
    // Unpaired and out of the table: a computer another one took the place of.
    void retire(const QString& deviceID);
    // A computer set up again comes back with a new id and certificate under its old name. A trusted
    // computer neither announced nor connected now has as its successor the one computer of its name
    // announced or connected now that is neither paired nor blocked; its certificate view is then the
    // successor's. Only a person's choice (pairing again from its row, or accepting a request shown as
    // a new certificate) lets the successor take its place.
    std::optional<QString> successorOf(const QString& deviceID) const;
    std::optional<QString> predecessorOf(const QString& deviceID) const;
    void block(const QString& deviceID);
    // Trust and its pinned certificate gone: pairing again is needed (while approval is required).
    void unpair(const QString& deviceID);
    // No longer refused: back to what its trust says.
    void unblock(const QString& deviceID);
    void setAutoSync(const QString& deviceID, bool enabled);
    // A trusted computer's name here, in place of the one it gives itself; empty: its own again.
    // False for a computer that is not trusted.
    bool rename(const QString& deviceID, const QString& label);
    QString nameOf(const QString& deviceID, const QString& otherwise) const;
    // The name, or "device" for one never seen.
    QString nameOf(const QString& deviceID) const { return nameOf(deviceID, tr("device")); }

private:
    struct Sighting {
        TransportPeerID peer;
        bool announced = false;    // a DNS-SD record says so now
        Timestamp lastSeenAt = 0;  // last invitation or connection with it
    };

    QList<TransportPeerID> connectedPeers() const;
    void updateTrustState(const QString& deviceID, PeerTrustState state);
    // Drops entries over the bound: neither trusted, blocked nor connected; unseen and oldest first.
    void prune(const QString& keep);
    void forget(const QString& deviceID);

    Clock& clock_;
    QString ownDeviceID_;
    QString ownFingerprint_;
    const TransportSession* session_ = nullptr;
    // Only ever an admitted peer, or one of a device not admitted at all: never a stranger in the
    // place of a trusted computer.
    QHash<QString, TransportPeerID> peerIDByDeviceID_;
    // Device ids of peers whose transport did not carry one (found through discovery info).
    QHash<TransportPeerID, QString> deviceIDByPeerID_;
    // Entries keyed by a display name while their device id is unknown.
    QSet<QString> provisionalKeys_;
    QHash<QString, PeerDeviceState> peerStateByID_;
    QHash<QString, QHash<QString, Sighting>> sightingsByDeviceID_;  // device id -> fingerprint -> sighting
    QHash<QString, QString> ownNames_;  // the names computers give themselves, under a label
    QSet<QString> refusalsTold_;        // "device id/fingerprint"
    QList<PeerDeviceState> peerDevices_;
};

}  // namespace pastiq
