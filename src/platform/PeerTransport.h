// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "model/PeerAddress.h"

namespace pastiq {

// A computer on the transport. Usable as a map key: the same remote computer gives equal identities
// in every event, whatever its display name.
//
// Besides its name it carries who it is: the SHA-256 fingerprint of its certificate and the device
// id that certificate's holder speaks for. In invitations and session events both are proven by the
// connection's handshake; in discovery events they are what the announcement says, and inviting the
// peer fails unless its certificate is the announced one. A device id is believed to be a known
// computer only where the fingerprint is the one that computer was paired with.
class TransportPeerID {
public:
    TransportPeerID() = default;
    TransportPeerID(QString key, QString displayName, QString deviceID = {}, QString fingerprint = {})
        : key_(std::move(key)),
          displayName_(std::move(displayName)),
          deviceID_(std::move(deviceID)),
          fingerprint_(std::move(fingerprint)) {}

    const QString& key() const { return key_; }
    const QString& displayName() const { return displayName_; }
    const QString& deviceID() const { return deviceID_; }
    const QString& fingerprint() const { return fingerprint_; }
    bool isNull() const { return key_.isEmpty(); }

    bool operator==(const TransportPeerID& other) const { return key_ == other.key_; }
    bool operator<(const TransportPeerID& other) const { return key_ < other.key_; }

private:
    QString key_;
    QString displayName_;
    QString deviceID_;
    QString fingerprint_;
};

inline size_t qHash(const TransportPeerID& peer, size_t seed = 0) noexcept {
    return qHash(peer.key(), seed);
}

enum class SessionState { notConnected, connecting, connected };
enum class SendMode { reliable, unreliable };

using DiscoveryInfo = QMap<QString, QString>;

class TransportSession;

// Every event reaches its delegate on the main thread, in arrival order, and never from inside a call
// into the transport.
class SessionDelegate {
public:
    virtual ~SessionDelegate() = default;
    virtual void sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) = 0;
    // One whole message, exactly as one send sent it.
    virtual void sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) = 0;
};

class TransportSession {
public:
    virtual ~TransportSession() = default;
    virtual TransportPeerID localPeer() const = 0;
    // nullptr detaches; events then go nowhere.
    virtual void setDelegate(SessionDelegate* delegate) = 0;
    // The peers connected right now.
    virtual QList<TransportPeerID> connectedPeers() const = 0;
    // The device id the peer proved during the handshake, while it is connected.
    virtual std::optional<QString> authenticatedDeviceID(const TransportPeerID& peer) const = 0;
    // Where a connected peer is reached: the address its connection comes from or goes to, and the
    // port it listens on (none when it did not say).
    virtual std::optional<PeerAddress> peerAddress(const TransportPeerID& peer) const = 0;
    virtual void disconnect() = 0;
    // Ends the connection with one peer; the session reports it not connected.
    virtual void disconnectPeer(const TransportPeerID& peer) = 0;
    // While off, nothing more is read from peer: what it sends waits on its side (backpressure).
    virtual void setReceiving(const TransportPeerID& peer, bool receiving) = 0;
    // The largest message accepted from any peer; a longer one ends that peer's connection before
    // any of it is kept.
    virtual void setMaximumMessageSize(qint64 bytes) = 0;
    // Sends one message to one peer. An error text when the send is refused at once; no later report.
    virtual std::optional<QString> sendData(const QByteArray& data, const TransportPeerID& peer,
                                            SendMode mode) = 0;
};

// The answer to one invitation. Copies share it; the first accept or decline counts, a second answer
// is a fault and is reported, and an invitation dropped unanswered is declined.
class InvitationHandler {
public:
    // session is null for a decline.
    using Answer = std::function<void(bool accept, TransportSession* session)>;
    using Fault = std::function<void(const char* what)>;

    InvitationHandler() = default;
    explicit InvitationHandler(Answer answer, Fault fault = {});

    void accept(TransportSession& session) { answer(true, &session); }
    void decline() { answer(false, nullptr); }
    bool isAnswered() const;

private:
    struct State;
    void answer(bool accept, TransportSession* session);
    std::shared_ptr<State> state_;
};

class AdvertiserDelegate {
public:
    virtual ~AdvertiserDelegate() = default;
    virtual void advertiserDidReceiveInvitation(const TransportPeerID& peer,
                                                const std::optional<QByteArray>& context,
                                                InvitationHandler handler) = 0;
    virtual void advertiserDidNotStartAdvertising(const QString& error) = 0;
};

class TransportAdvertiser {
public:
    virtual ~TransportAdvertiser() = default;
    virtual void setDelegate(AdvertiserDelegate* delegate) = 0;
    virtual void startAdvertisingPeer() = 0;
    virtual void stopAdvertisingPeer() = 0;
};

class BrowserDelegate {
public:
    virtual ~BrowserDelegate() = default;
    virtual void browserFoundPeer(const TransportPeerID& peer, const std::optional<DiscoveryInfo>& info) = 0;
    virtual void browserLostPeer(const TransportPeerID& peer) = 0;
    virtual void browserDidNotStartBrowsing(const QString& error) = 0;
    // What reachPeer came to: the computer that answered at the address, as its handshake proved
    // it, from now on found there like an announced one; or why none did. refused: a computer
    // answered, but not the one expected (another certificate or device id).
    virtual void browserReachedPeer(const PeerAddress& /*address*/, const TransportPeerID& /*peer*/) {}
    virtual void browserDidNotReach(const PeerAddress& /*address*/, const QString& /*error*/,
                                    bool /*refused*/) {}
};

class TransportBrowser {
public:
    virtual ~TransportBrowser() = default;
    virtual void setDelegate(BrowserDelegate* delegate) = 0;
    virtual void startBrowsingForPeers() = 0;
    virtual void stopBrowsingForPeers() = 0;
    // Asks peer to join session; the answer arrives as session state changes (connected, or not
    // connected on a decline or after timeoutSeconds).
    virtual void invitePeer(const TransportPeerID& peer, TransportSession& session,
                            const std::optional<QByteArray>& context, double timeoutSeconds) = 0;
    // Asks who listens at address, beyond what DNS-SD finds, without inviting it. With expected, only
    // that certificate claiming that device id counts as an answer.
    virtual void reachPeer(const PeerAddress& address, const std::optional<TransportPeerID>& expected) = 0;
};

// Makes the transport objects of this computer.
class PeerTransport {
public:
    virtual ~PeerTransport() = default;
    virtual TransportPeerID makeLocalPeer(const QString& displayName) = 0;
    virtual std::unique_ptr<TransportSession> makeSession(const TransportPeerID& localPeer) = 0;
    virtual std::unique_ptr<TransportAdvertiser> makeAdvertiser(const TransportPeerID& localPeer,
                                                                const DiscoveryInfo& info,
                                                                const QString& serviceType) = 0;
    virtual std::unique_ptr<TransportBrowser> makeBrowser(const TransportPeerID& localPeer,
                                                          const QString& serviceType) = 0;
};

}  // namespace pastiq
