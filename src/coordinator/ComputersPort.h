// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "coordinator/CoreChanges.h"
#include "model/Outcome.h"
#include "model/PeerModels.h"
#include "peers/PeerDirectory.h"
#include "peers/PeerSync.h"

namespace pastiq {

// The other computers as the views see them, and what a person does with them. Each action says what
// it came to, and the status line says the same.
class ComputersPort : public virtual CoreChanges {
public:
    virtual const QString& localDeviceName() const = 0;
    virtual bool syncEnabled() const = 0;
    virtual void setSyncEnabled(bool value) = 0;

    virtual const QList<PeerDeviceState>& peerDevices() const = 0;
    virtual std::optional<PeerDeviceState> peerState(const QString& deviceID) const = 0;
    virtual PeerCertificateView certificateView(const QString& deviceID) const = 0;
    // Names, successors and who is blocked.
    virtual const PeerDirectory& peerDirectory() const = 0;

    // Pairing both sides agree to: asking a computer, and answering one that asks.
    virtual Outcome requestPairing(const QString& deviceID) = 0;
    virtual Outcome answerPairing(const QString& deviceID, bool accept, const QString& requestID = {}) = 0;
    // A computer DNS-SD does not show, by its address (HOST[:PORT]): paired as from the radar once one
    // answers there. settled hears what the asking came to; the status line says the same.
    virtual void addComputerAt(const QString& address, std::function<void(const Outcome&)> settled = {}) = 0;
    virtual QList<PairingRequest> receivedPairingRequests() const = 0;
    virtual bool awaitsPairingAnswer(const QString& deviceID) const = 0;
    virtual bool asksToPair(const QString& deviceID) const = 0;
    // A request this computer sent ended; text says how.
    virtual void whenPairingSettles(
        const QObject* context,
        std::function<void(const QString& deviceID, const QString& text, bool paired)> slot) = 0;

    virtual Outcome blockPeer(const QString& deviceID) = 0;
    virtual Outcome unblockPeer(const QString& deviceID) = 0;
    virtual Outcome unpairPeer(const QString& deviceID) = 0;
    virtual Outcome renamePeer(const QString& deviceID, const QString& label) = 0;
    virtual Outcome setAutoSyncEnabled(bool enabled, const QString& deviceID) = 0;
    // The clipboard as it is now, to one computer; settled learns what became of it.
    virtual void sendCurrentClipboard(const QString& deviceID,
                                      std::function<void(SendResult)> settled = {}) = 0;
};

}  // namespace pastiq
