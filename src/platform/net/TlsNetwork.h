// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of the TLS transport and how they share state. Only the transport's sources include it.

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <memory>

#include "platform/ServiceDiscovery.h"
#include "platform/net/PeerConnection.h"
#include "platform/net/PeerGreeting.h"
#include "platform/net/TlsPeerTransport.h"

namespace pastiq::tls {

class Session;
class Advertiser;
class Browser;

// How long an accepted TCP connection may take to finish its handshake and send its invitation.
inline constexpr double kInvitationDeadlineSeconds = 10.0;
inline constexpr int kMaxUnansweredConnections = TlsPeerTransport::kMaxUnansweredConnections;
inline constexpr int kMaxUnansweredPerAddress = TlsPeerTransport::kMaxUnansweredPerHost;
// Presence sends are dropped while this much waits to be sent to the peer.
inline constexpr qint64 kPresenceBacklogLimit = 256 * 1024;
// Reliable sends are refused while this much waits.
inline constexpr qint64 kMessageBacklogLimit = 1024LL * 1024 * 1024;
// A session's connection that hears nothing for this long is dead: every peer beats more often.
inline constexpr double kSilentLinkSeconds = 15.0;
// What a peer's frames may hold of ours before they are handled: reading stops at either bound.
// Every frame counts at least its bookkeeping, so a flood of empty frames stops as soon as big ones.
inline constexpr int kFramesInFlight = 64;
inline constexpr qint64 kBytesInFlight = 64LL * 1024 * 1024;
inline constexpr qint64 kFrameBookkeepingBytes = 512;
// Presence beats handled from one peer at most this often; the rest are dropped as they arrive.
inline constexpr double kPresenceSpacingSeconds = 1.0;

// The host connections are counted by: an IPv4 address; a link-local IPv6 address with its link
// (every host on a link shares that /64); other IPv6 by /64.
QString hostOf(const QHostAddress& address);

// A peer is its device id together with its certificate: a computer that changed its key, or
// another one claiming the same id, is a different peer.
TransportPeerID peerFor(const QString& deviceID, const QString& fingerprint, const QString& name);

// An address a connection came from or went to, with the port its computer listens on; an IPv4
// address seen through a dual-stack socket as IPv4.
PeerAddress endpointOf(const QHostAddress& address, quint16 port);

// How long asking an address who listens there may take, connecting and the handshake included.
inline constexpr double kProbeTimeoutSeconds = 8.0;

// Hands each accepted TCP connection over as a descriptor, so the hub decides before any TLS work
// whether to serve it.
class Listener final : public QTcpServer {
public:
    std::function<void(qintptr)> onConnection;

protected:
    void incomingConnection(qintptr descriptor) override { onConnection(descriptor); }
};

// What the transport's objects share: the listening server, the identity, and the advertisers and
// sessions invitations are delivered to. Which certificate may speak for which device is not its
// business: it proves the certificate and hands the claim on.
class Hub final : public QObject, public std::enable_shared_from_this<Hub> {
public:
    Hub(TlsTransportOptions options, ServiceDiscovery& discovery, Clock& clock, Scheduler& scheduler);
    ~Hub() override;

    QSslConfiguration tlsConfiguration() const;

    const TlsTransportOptions options;
    ServiceDiscovery& discovery;
    Clock& clock;
    Scheduler& scheduler;
    Listener server;
    QString listenError;
    QList<QPointer<Advertiser>> advertisers;  // started ones; the newest takes invitations
    QList<QPointer<Session>> sessions;
    QList<QPointer<Browser>> browsers;  // started ones: they learn where inviters listen
    // Where this computer takes connections, as greetings say it; none while not listening.
    std::optional<quint16> listeningPort() const;

private:
    struct Unanswered {
        TaskHandle deadline;
        QString source;     // the host (hostOf)
        quint64 order = 0;  // of acceptance
    };
    void acceptConnection(qintptr descriptor);
    void makeRoom();
    void noteTurnedAway(const QString& host);
    Advertiser* newestAdvertiser() const;
    void receiveInvitation(PeerConnection* connection, const QByteArray& body);
    // Says who listens here, as an announcement would, and closes.
    void introduce(PeerConnection* connection);
    // session is null for a decline.
    void answerInvitation(const QPointer<PeerConnection>& connection, const TransportPeerID& peer,
                          const QString& deviceID, std::optional<quint16> port, Session* session);
    void settle(PeerConnection* connection);
    void forget(PeerConnection* connection);

    QHash<PeerConnection*, Unanswered> unanswered_;
    QHash<QString, int> unansweredBySource_;
    quint64 acceptedCount_ = 0;
    quint64 turnedAway_ = 0;
    QSet<QString> turnedAwayHosts_;

public:
    // Connections refused or let go before they said who they are, in aggregate; empty when none.
    QString admissionSummary() const;
};

class Session final : public QObject, public TransportSession {
public:
    Session(std::shared_ptr<Hub> hub, TransportPeerID localPeer);
    ~Session() override;

    TransportPeerID localPeer() const override { return localPeer_; }
    void setDelegate(SessionDelegate* delegate) override { delegate_ = delegate; }
    QList<TransportPeerID> connectedPeers() const override { return links_.keys(); }
    std::optional<QString> authenticatedDeviceID(const TransportPeerID& peer) const override;
    std::optional<PeerAddress> peerAddress(const TransportPeerID& peer) const override;
    void disconnect() override;
    void disconnectPeer(const TransportPeerID& peer) override;
    void setReceiving(const TransportPeerID& peer, bool receiving) override;
    void setMaximumMessageSize(qint64 bytes) override;
    std::optional<QString> sendData(const QByteArray& data, const TransportPeerID& peer,
                                    SendMode mode) override;

    // The connection, authenticated and answered, now carries this session's messages with peer.
    void adopt(const TransportPeerID& peer, const QString& deviceID, PeerConnection* connection,
               std::optional<PeerAddress> address);
    void postState(const TransportPeerID& peer, SessionState state);

private:
    // Frames of one connection posted to the delegate and not yet handled.
    struct InFlight {
        int frames = 0;
        qint64 bytes = 0;
        bool overBudget() const { return frames >= kFramesInFlight || bytes >= kBytesInFlight; }
    };
    struct Link {
        PeerConnection* connection = nullptr;
        QString deviceID;
        std::optional<PeerAddress> address;
        std::shared_ptr<InFlight> inFlight = std::make_shared<InFlight>();
        double lastPresenceAt = -1e9;
    };
    void post(std::function<void(SessionDelegate&)> event);
    void takeFrame(const TransportPeerID& peer, FrameKind kind, const QByteArray& body);
    void updateReading(const TransportPeerID& peer);
    void dropLink(const TransportPeerID& peer, PeerConnection* connection);

    std::shared_ptr<Hub> hub_;
    TransportPeerID localPeer_;
    SessionDelegate* delegate_ = nullptr;
    QHash<TransportPeerID, Link> links_;
    QSet<TransportPeerID> notReceiving_;
    quint32 messageLimit_ = kMessageFrameLimit;
};

class Advertiser final : public QObject, public TransportAdvertiser {
public:
    Advertiser(std::shared_ptr<Hub> hub, TransportPeerID localPeer, DiscoveryInfo info, QString serviceType);
    ~Advertiser() override;

    void setDelegate(AdvertiserDelegate* delegate) override { delegate_ = delegate; }
    const TransportPeerID& localPeer() const { return localPeer_; }
    void startAdvertisingPeer() override;
    void stopAdvertisingPeer() override;

    void deliverInvitation(const TransportPeerID& peer, const std::optional<QByteArray>& context,
                           InvitationHandler handler);

private:
    void postFailure(const QString& error);

    std::shared_ptr<Hub> hub_;
    TransportPeerID localPeer_;
    DiscoveryInfo info_;
    QString serviceType_;
    AdvertiserDelegate* delegate_ = nullptr;
    std::unique_ptr<ServicePublisher> publisher_;
};

class Browser final : public QObject, public TransportBrowser {
public:
    Browser(std::shared_ptr<Hub> hub, TransportPeerID localPeer, QString serviceType);
    ~Browser() override;

    void setDelegate(BrowserDelegate* delegate) override { delegate_ = delegate; }
    void startBrowsingForPeers() override;
    void stopBrowsingForPeers() override;
    void invitePeer(const TransportPeerID& peer, TransportSession& session,
                    const std::optional<QByteArray>& context, double timeoutSeconds) override;
    void reachPeer(const PeerAddress& address, const std::optional<TransportPeerID>& expected) override;

    // Where a computer that invited us says it listens, at the address its connection came from.
    void learn(const TransportPeerID& peer, const QHostAddress& address, quint16 port);
    // What a probe of asked came to: the peer found at address and port from now on, or an error.
    void reached(const PeerAddress& asked, const TransportPeerID& peer, const QHostAddress& address,
                 quint16 port);
    void notReached(const PeerAddress& asked, const QString& error, bool refused);

    // A resolved instance of our service.
    struct Found {
        TransportPeerID peer;
        QList<QHostAddress> addresses;
        quint16 port = 0;
    };

private:
    void resolved(const ServiceRecord& record);
    void removed(const QString& name);
    bool isFound(const TransportPeerID& peer) const;
    void post(std::function<void(BrowserDelegate&)> event);
    // Records not from DNS-SD: found by asking an address, or learned from an invitation.
    // False when the records are full.
    bool keep(const QString& name, const TransportPeerID& peer, const QHostAddress& address, quint16 port);

    std::shared_ptr<Hub> hub_;
    TransportPeerID localPeer_;
    QString serviceType_;
    BrowserDelegate* delegate_ = nullptr;
    std::unique_ptr<ServiceBrowser> browser_;
    QHash<QString, Found> found_;  // by instance name
    // Where computers were reached by address or said they listen: tried by invitations, but no
    // announcement, so what DNS-SD finds and loses is told as before.
    QHash<QString, Found> reached_;
    QStringList learnedOrder_;  // the learned records of reached_, oldest first
};

// Asks one address who listens there: connect, finish the handshake, ask with an introduction frame,
// and hand the answer (or why there was none) to the browser.
class Probe final : public QObject {
public:
    Probe(std::shared_ptr<Hub> hub, Browser& browser, PeerAddress address,
          std::optional<TransportPeerID> expected);
    ~Probe() override;

private:
    void encrypted();
    void frame(FrameKind kind, const QByteArray& body);
    void fail(const QString& reason, bool refused = false);
    void finish();

    std::shared_ptr<Hub> hub_;
    QPointer<Browser> browser_;
    PeerAddress address_;
    std::optional<TransportPeerID> expected_;
    QSslSocket* socket_ = nullptr;
    PeerConnection* connection_ = nullptr;
    TaskHandle timeout_;
    bool done_ = false;
};

// One outgoing invitation: connect (trying each address), check the certificate, invite, and wait
// for the answer until the timeout.
class Invitation final : public QObject {
public:
    // Tries each address of each record announcing the peer, in turn, until one answers as that peer.
    Invitation(std::shared_ptr<Hub> hub, Session& session, QList<Browser::Found> records,
               std::optional<QByteArray> context, double timeoutSeconds);
    ~Invitation() override;

private:
    void tryNextAddress();
    void encrypted();
    void frame(FrameKind kind, const QByteArray& body);
    void fail(const QString& reason);

    std::shared_ptr<Hub> hub_;
    QPointer<Session> session_;
    QString localName_;
    TransportPeerID peer_;
    QList<QPair<QHostAddress, quint16>> endpoints_;
    QPair<QHostAddress, quint16> endpoint_;  // the one tried now
    std::optional<QByteArray> context_;
    TaskHandle timeout_;
    PeerConnection* connection_ = nullptr;
    qsizetype nextEndpoint_ = 0;
    bool done_ = false;
};

}  // namespace pastiq::tls
