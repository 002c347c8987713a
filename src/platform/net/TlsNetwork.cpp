// SPDX-License-Identifier: GPL-3.0-or-later
// The transport's shared hub: listening, receiving invitations, authenticating device ids.
#include "platform/net/TlsNetwork.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QSslKey>
#include <algorithm>

#include "model/Logging.h"

namespace pastiq::tls {

// Accepts incoming connections, decides what becomes of them, and builds the sessions, advertisers
// and browsers that share one hub. acceptConnection counts a connection against its host and gives
// it a deadline; its first frame leads to introduce or receiveInvitation. An invitation goes to
// the newest advertiser with a handler that later calls answerInvitation, which refuses or hands
// the connection to a session. settle ends the counting, and forget also deletes what the hub
// still owns. Peer keys join device id and fingerprint, so one id with two certificates gives two
// keys.
TransportPeerID peerFor(const QString& deviceID, const QString& fingerprint, const QString& name) {
    return TransportPeerID(deviceID + QLatin1Char('/') + fingerprint, name, deviceID, fingerprint);
}

// An IPv4 address that arrives mapped into IPv6 is written in its IPv4 form, so one endpoint has
// one spelling whichever kind of socket saw it.
PeerAddress endpointOf(const QHostAddress& address, quint16 port) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return {isV4 ? QHostAddress(v4).toString() : address.toString(), port};
}

// Gives the key under which unanswered connections are counted. IPv4 counts per address; other
// IPv6 addresses lose their last 8 of 16 bytes, so a host that changes addresses within its /64
// stays one source.
QString hostOf(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4) {
        return QHostAddress(v4).toString();
    }
    // Every host on a link shares the link-local /64: there the address (with its link) is the host.
    if (address.isLinkLocal()) {
        return address.toString();
    }
    Q_IPV6ADDR bytes = address.toIPv6Address();
    std::fill(std::begin(bytes.c) + 8, std::end(bytes.c), quint8{0});
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

namespace {}  // namespace

Hub::Hub(TlsTransportOptions o, ServiceDiscovery& d, Clock& c, Scheduler& s)
    : options(std::move(o)), discovery(d), clock(c), scheduler(s) {
    // Set before listen() is called, so the handler is in place when the first connection comes.
    server.onConnection = [this](qintptr descriptor) { acceptConnection(descriptor); };
    // With listenPort 0 the preferred port is tried first; if it is taken, the last branch listens
    // on port 0, where the system picks a free one. A fixed listenPort skips the preference.
    // listenError is filled only when there is no certificate or that last attempt fails.
    if (options.identity.isNull()) {
        listenError = QCoreApplication::translate("TlsNetwork", "This computer has no TLS certificate.");
    } else if (options.listenPort == 0 && options.preferredPort != 0 &&
               server.listen(options.listenAddress, options.preferredPort)) {
        // listening where we did last time
    } else if (!server.listen(options.listenAddress, options.listenPort)) {
        listenError = QCoreApplication::translate("TlsNetwork", "Cannot listen on port %1: %2")
                          .arg(options.listenPort)
                          .arg(server.errorString());
    }
}

Hub::~Hub() {
    // The deadlines sit with the scheduler, so they are cancelled here rather than left to fire
    // after the hub is gone.
    for (auto it = unanswered_.begin(); it != unanswered_.end(); ++it) {
        it->deadline.cancel();
    }
}

QSslConfiguration Hub::tlsConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(options.identity.certificate);
    configuration.setPrivateKey(options.identity.privateKey);
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    // Certificates are self-signed: we ask for the peer's, and its fingerprint is what counts.
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    return configuration;
}

void Hub::acceptConnection(qintptr descriptor) {
    auto* socket = new QSslSocket;
    // The socket did not take the descriptor over, so it has to be closed by hand or it would
    // leak.
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        delete socket;
        return;
    }
    const QString source = hostOf(socket->peerAddress());
    // The limit per host is tested before the total, so a host already at its limit is turned away
    // without pushing out somebody else's connection.
    if (unansweredBySource_.value(source) >= kMaxUnansweredPerAddress) {
        noteTurnedAway(source);
        socket->abort();
        delete socket;
        return;
    }
    if (unanswered_.size() >= kMaxUnansweredConnections) {
        // Room for the newcomer: the oldest connection of the host holding the most is let go, so a
        // computer with its one connection always gets in, however many others wait and linger.
        makeRoom();
    }
    socket->setSslConfiguration(tlsConfiguration());
    PeerConnection::enableKeepAlive(socket);
    auto* connection = new PeerConnection(socket, clock, scheduler, this);
    // Set before the handshake starts, so no other kind of frame is allowed from the beginning.
    connection->setAllowedKinds({FrameKind::invitation, FrameKind::introduction});
    ++unansweredBySource_[source];
    // One deadline for the handshake and the invitation together.
    unanswered_.insert(connection,
                       {scheduler.schedule(kInvitationDeadlineSeconds,
                                           [c = QPointer<PeerConnection>(connection)] {
                                               if (c) {
                                                   c->abort(QStringLiteral("no invitation in time"));
                                               }
                                           }),
                        source, ++acceptedCount_});
    connect(connection, &PeerConnection::frameReceived, this,
            [this, connection](FrameKind kind, const QByteArray& body) {
                // Nothing more may arrive before our answer.
                connection->setAllowedKinds({});
                // The deadline ends with the first frame, since the user's answer may take longer.
                // The entry itself stays and goes on counting until settle removes it.
                if (auto it = unanswered_.find(connection); it != unanswered_.end()) {
                    it->deadline.cancel();
                }
                if (kind == FrameKind::introduction) {
                    introduce(connection);
                } else {
                    receiveInvitation(connection, body);
                }
            });
    connect(connection, &PeerConnection::closed, this, [this, connection] { forget(connection); });
    socket->startServerEncryption();
}

void Hub::makeRoom() {
    PeerConnection* victim = nullptr;
    int most = 0;
    quint64 oldest = 0;
    for (auto it = unanswered_.cbegin(); it != unanswered_.cend(); ++it) {
        const int held = unansweredBySource_.value(it->source);
        // Each waiting host holds at least one, so the first entry is always taken as a candidate.
        // If host A holds three and B one, A's oldest goes, even when B's has waited longer;
        // between hosts holding equally many, the lowest order decides.
        if (held > most || (held == most && it->order < oldest)) {
            victim = it.key();
            most = held;
            oldest = it->order;
        }
    }
    if (victim == nullptr) {
        return;
    }
    noteTurnedAway(unanswered_.value(victim).source);
    // Settled before the abort, so the place is free at once. If the closed signal then leads to
    // forget, settle finds no entry and does not count down twice.
    settle(victim);
    victim->abort(QStringLiteral("made room for another computer"));
}

void Hub::noteTurnedAway(const QString& host) {
    ++turnedAway_;
    turnedAwayHosts_.insert(host);
    // The set is emptied once it holds 4097 hosts, which bounds its memory; turnedAway_ keeps
    // counting.
    if (turnedAwayHosts_.size() > 4096) {
        turnedAwayHosts_.clear();  // a count of hosts, not a record of them
    }
}

QString Hub::admissionSummary() const {
    if (turnedAway_ == 0) {
        return QString();
    }
    return QCoreApplication::translate(
               "TlsNetwork", "Turned away %1 connection(s) from %2 host(s) that did not say who they are.")
        .arg(turnedAway_)
        .arg(std::max<qsizetype>(turnedAwayHosts_.size(), 1));
}

// Can be called again for the same connection: without an entry it returns. A host whose count
// falls to zero is removed, so the table does not grow with hosts long gone.
void Hub::settle(PeerConnection* connection) {
    const auto it = unanswered_.find(connection);
    if (it == unanswered_.end()) {
        return;
    }
    it->deadline.cancel();
    if (--unansweredBySource_[it->source] <= 0) {
        unansweredBySource_.remove(it->source);
    }
    unanswered_.erase(it);
}

void Hub::forget(PeerConnection* connection) {
    settle(connection);
    // A connection that now has another parent belongs to that parent and is left alone; deletion
    // is deferred because this runs inside the connection's own signal.
    if (connection->parent() == this) {
        connection->deleteLater();
    }
}

std::optional<quint16> Hub::listeningPort() const {
    return server.isListening() ? std::optional(server.serverPort()) : std::nullopt;
}

// Later starters are appended, so the last live entry is the newest. Null when nothing advertises,
// which callers answer with a refusal.
Advertiser* Hub::newestAdvertiser() const {
    Advertiser* advertiser = nullptr;
    for (const QPointer<Advertiser>& candidate : advertisers) {
        if (candidate) {
            advertiser = candidate;
        }
    }
    return advertiser;
}

void Hub::introduce(PeerConnection* connection) {
    // No more than an announcement tells, and only while this computer announces itself.
    const Advertiser* advertiser = newestAdvertiser();
    if (advertiser == nullptr || connection->peerFingerprint().isEmpty()) {
        connection->send(FrameKind::refusal, {});
    } else {
        connection->send(FrameKind::introduction,
                         encodeGreeting({options.deviceID, advertiser->localPeer().displayName(),
                                         std::nullopt, listeningPort()}));
    }
    connection->finish();
}

void Hub::receiveInvitation(PeerConnection* connection, const QByteArray& body) {
    const QString fingerprint = connection->peerFingerprint();
    if (fingerprint.isEmpty()) {
        connection->abort(QStringLiteral("no certificate"));
        return;
    }
    const std::optional<PeerGreeting> greeting = decodeGreeting(body);
    if (!greeting) {
        connection->abort(QStringLiteral("unreadable invitation"));
        return;
    }
    Advertiser* advertiser = newestAdvertiser();
    if (advertiser == nullptr) {
        connection->send(FrameKind::refusal, {});
        connection->finish();
        return;
    }
    const TransportPeerID peer = peerFor(greeting->deviceID, fingerprint, greeting->name);
    if (greeting->port && greeting->deviceID != options.deviceID) {
        // So that an answer can go back to a computer DNS-SD does not show us.
        for (const QPointer<Browser>& browser : std::as_const(browsers)) {
            if (browser) {
                browser->learn(peer, connection->socket()->peerAddress(), *greeting->port);
            }
        }
    }
    // The handler may be kept for as long as the user thinks, so it holds weak references: it
    // neither keeps the hub alive nor touches a connection that has closed.
    const std::weak_ptr<Hub> weakHub = weak_from_this();
    const QPointer<PeerConnection> weakConnection(connection);
    const QString deviceID = greeting->deviceID;
    const std::optional<quint16> port = greeting->port;
    InvitationHandler handler(
        [weakHub, weakConnection, peer, deviceID, port](bool accept, TransportSession* answering) {
            if (const auto hub = weakHub.lock()) {
                // A null session means refusal, both when the answer is no and when the session
                // offered is not one of this transport's.
                hub->answerInvitation(weakConnection, peer, deviceID, port,
                                      accept ? dynamic_cast<Session*>(answering) : nullptr);
            }
        },
        [](const char* what) { qCWarning(log::net, "pastiq: invitation handler: %s", what); });
    advertiser->deliverInvitation(peer, greeting->context, std::move(handler));
}

void Hub::answerInvitation(const QPointer<PeerConnection>& connection, const TransportPeerID& peer,
                           const QString& deviceID, std::optional<quint16> port, Session* session) {
    PeerConnection* c = connection.data();
    if (c == nullptr || !c->isOpen()) {
        return;  // the inviter gave up meanwhile
    }
    if (session == nullptr) {
        c->send(FrameKind::refusal, {});
        c->finish();
        return;
    }
    // Taken out of the unanswered ones before the session adopts it, so it stops counting against
    // its host and makeRoom can no longer choose it.
    settle(c);
    c->send(FrameKind::acceptance, encodeGreeting({options.deviceID, session->localPeer().displayName(),
                                                   std::nullopt, listeningPort()}));
    session->postState(peer, SessionState::connecting);
    // The inviter's address is joined with the port it says it listens on, not the port this
    // connection came from, which takes no connections.
    session->adopt(peer, deviceID, c,
                   port ? std::optional(endpointOf(c->socket()->peerAddress(), *port)) : std::nullopt);
}

}  // namespace pastiq::tls

namespace pastiq {

QString dnsServiceType(const QString& serviceType) {
    return QLatin1Char('_') + serviceType + QStringLiteral("._tcp");
}

// DNS-SD allows an instance name 63 bytes of UTF-8, so bytes are measured while characters are
// cut: 40 two-byte letters are 80 bytes and end as 31 letters, 62 bytes. If the cut leaves the
// first half of a surrogate pair at the end, that half goes too.
QString instanceName(const QString& displayName) {
    QString name = displayName;
    while (name.toUtf8().size() > 63) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate()) {
            name.chop(1);
        }
    }
    return name;
}

// make_shared matters here: receiveInvitation calls weak_from_this, which yields a usable pointer
// only when a shared_ptr owns the hub.
TlsPeerTransport::TlsPeerTransport(TlsTransportOptions options, ServiceDiscovery& discovery, Clock& clock,
                                   Scheduler& scheduler)
    : hub_(std::make_shared<tls::Hub>(std::move(options), discovery, clock, scheduler)) {}

TlsPeerTransport::~TlsPeerTransport() = default;

// Zero means the server is not listening; listenError then holds the reason.
quint16 TlsPeerTransport::serverPort() const {
    return hub_->server.isListening() ? hub_->server.serverPort() : 0;
}

QString TlsPeerTransport::listenError() const {
    return hub_->listenError;
}

QString TlsPeerTransport::admissionSummary() const {
    return hub_->admissionSummary();
}

// The name is shortened just as for the announcement, so the name sent in greetings and the one
// published agree.
TransportPeerID TlsPeerTransport::makeLocalPeer(const QString& displayName) {
    return tls::peerFor(hub_->options.deviceID, hub_->options.identity.fingerprint,
                        instanceName(displayName));
}

// The session gets its own share of the hub, as advertisers and browsers do, so the hub lives on
// until the last of them is gone, even after this transport.
std::unique_ptr<TransportSession> TlsPeerTransport::makeSession(const TransportPeerID& localPeer) {
    return std::make_unique<tls::Session>(hub_, localPeer);
}

std::unique_ptr<TransportAdvertiser> TlsPeerTransport::makeAdvertiser(const TransportPeerID& localPeer,
                                                                      const DiscoveryInfo& info,
                                                                      const QString& serviceType) {
    return std::make_unique<tls::Advertiser>(hub_, localPeer, info, serviceType);
}

std::unique_ptr<TransportBrowser> TlsPeerTransport::makeBrowser(const TransportPeerID& localPeer,
                                                                const QString& serviceType) {
    return std::make_unique<tls::Browser>(hub_, localPeer, serviceType);
}

}  // namespace pastiq
