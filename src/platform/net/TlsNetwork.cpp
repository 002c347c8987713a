// The transport's shared hub: listening, receiving invitations, authenticating device ids.
#include "platform/net/TlsNetwork.h"

#include <QSslKey>
#include <QTimer>

#include "model/ClipboardWireModels.h"

namespace pastiq::tls {

TransportPeerID peerFor(const QString& deviceID, const QString& fingerprint, const QString& name) {
    return TransportPeerID(deviceID + QLatin1Char('/') + fingerprint, name);
}

Hub::Hub(TlsTransportOptions o, ServiceDiscovery& d, PeerPins& p, Clock& c, Scheduler& s)
    : options(std::move(o)), discovery(d), pins(p), clock(c), scheduler(s) {
    server.setSslConfiguration(tlsConfiguration());
    server.setHandshakeTimeout(static_cast<int>(kInvitationDeadlineSeconds * 1000));
    connect(&server, &QTcpServer::pendingConnectionAvailable, this, &Hub::acceptConnections);
    if (options.identity.isNull()) {
        listenError = QStringLiteral("This computer has no TLS certificate.");
    } else if (!server.listen(options.listenAddress, options.listenPort)) {
        listenError =
            QStringLiteral("Cannot listen on port %1: %2").arg(options.listenPort).arg(server.errorString());
    }
}

Hub::~Hub() {
    for (auto it = unanswered_.begin(); it != unanswered_.end(); ++it) {
        it.value().cancel();
    }
}

QSslConfiguration Hub::tlsConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(options.identity.certificate);
    configuration.setPrivateKey(options.identity.privateKey);
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    // Certificates are self-signed: we ask for the peer's and compare it with the pin ourselves.
    configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
    return configuration;
}

std::optional<QString> Hub::refusalFor(const QString& deviceID, const QString& fingerprint,
                                       const QString& name) const {
    std::optional<QString> expected = pins.pinnedFingerprint(deviceID);
    if (!expected && pins.isTrusted(deviceID) && foundFingerprintByDeviceID.contains(deviceID)) {
        expected = foundFingerprintByDeviceID.value(deviceID);
    }
    if (!expected || *expected == fingerprint) {
        return std::nullopt;
    }
    return QStringLiteral(
               "Refused %1: its security certificate is not the one it was trusted with. "
               "If it was set up again, trust it again.")
        .arg(name.isEmpty() ? QStringLiteral("a device") : name);
}

void Hub::noteAuthenticated(const QString& deviceID, const QString& fingerprint) {
    if (!pins.pinnedFingerprint(deviceID) && pins.isTrusted(deviceID)) {
        pins.pin(deviceID, fingerprint);
    }
}

void Hub::pinDevice(const QString& deviceID) {
    QString fingerprint = foundFingerprintByDeviceID.value(deviceID);
    for (const QPointer<Session>& session : sessions) {
        if (session) {
            if (const auto connected = session->connectedFingerprint(deviceID)) {
                fingerprint = *connected;
            }
        }
    }
    if (!fingerprint.isEmpty()) {
        pins.pin(deviceID, fingerprint);
    }
    for (const QPointer<Browser>& browser : browsers) {
        if (browser) {
            browser->reconsider();
        }
    }
}

void Hub::tellRefusal(const QString& message) {
    qInfo("pastiq: %s", qUtf8Printable(message));
    QTimer::singleShot(0, this, [this, message] {
        if (refusalHandler) {
            refusalHandler(message);
        }
    });
}

void Hub::acceptConnections() {
    while (server.hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(server.nextPendingConnection());
        if (socket == nullptr) {
            continue;
        }
        if (unanswered_.size() >= kMaxUnansweredConnections || socket->peerCertificate().isNull() ||
            !socket->isEncrypted()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        PeerConnection::enableKeepAlive(socket);
        auto* connection = new PeerConnection(socket, clock, scheduler, this);
        connection->setAllowedKinds({FrameKind::invitation});
        unanswered_.insert(
            connection,
            scheduler.schedule(kInvitationDeadlineSeconds, [c = QPointer<PeerConnection>(connection)] {
                if (c) {
                    c->abort(QStringLiteral("no invitation in time"));
                }
            }));
        connect(connection, &PeerConnection::frameReceived, this,
                [this, connection](FrameKind, const QByteArray& body) {
                    // Nothing more may arrive before our answer.
                    connection->setAllowedKinds({});
                    if (auto it = unanswered_.find(connection); it != unanswered_.end()) {
                        it->cancel();
                    }
                    receiveInvitation(connection, body);
                });
        connect(connection, &PeerConnection::closed, this, [this, connection] { forget(connection); });
    }
}

void Hub::forget(PeerConnection* connection) {
    if (auto it = unanswered_.find(connection); it != unanswered_.end()) {
        it->cancel();
        unanswered_.erase(it);
    }
    if (connection->parent() == this) {
        connection->deleteLater();
    }
}

void Hub::receiveInvitation(PeerConnection* connection, const QByteArray& body) {
    const std::optional<PeerGreeting> greeting = decodeGreeting(body);
    if (!greeting) {
        connection->abort(QStringLiteral("unreadable invitation"));
        return;
    }
    const QString fingerprint = connection->peerFingerprint();
    // The context the coordinator reads names a device too; it must be the one the connection proved.
    if (greeting->context) {
        const auto context = decodeInvitationContext(*greeting->context);
        if (context && context->deviceID != greeting->deviceID) {
            tellRefusal(
                QStringLiteral("Refused %1: it claimed two different device ids.").arg(greeting->name));
            connection->abort(QStringLiteral("mismatched device ids"));
            return;
        }
    }
    if (const auto refusal = refusalFor(greeting->deviceID, fingerprint, greeting->name)) {
        tellRefusal(*refusal);
        connection->abort(QStringLiteral("certificate does not match the pin"));
        return;
    }
    Advertiser* advertiser = nullptr;
    for (const QPointer<Advertiser>& candidate : advertisers) {
        if (candidate) {
            advertiser = candidate;
        }
    }
    if (advertiser == nullptr) {
        connection->send(FrameKind::refusal, {});
        connection->finish();
        return;
    }
    const TransportPeerID peer = peerFor(greeting->deviceID, fingerprint, greeting->name);
    const std::weak_ptr<Hub> weakHub = weak_from_this();
    const QPointer<PeerConnection> weakConnection(connection);
    const QString deviceID = greeting->deviceID;
    InvitationHandler handler(
        [weakHub, weakConnection, peer, deviceID, fingerprint](bool accept, TransportSession* answering) {
            if (const auto hub = weakHub.lock()) {
                hub->answerInvitation(weakConnection, peer, deviceID, fingerprint,
                                      accept ? dynamic_cast<Session*>(answering) : nullptr);
            }
        },
        [](const char* what) { qWarning("pastiq: invitation handler: %s", what); });
    advertiser->deliverInvitation(peer, greeting->context, std::move(handler));
}

void Hub::answerInvitation(const QPointer<PeerConnection>& connection, const TransportPeerID& peer,
                           const QString& deviceID, const QString& fingerprint, Session* session) {
    PeerConnection* c = connection.data();
    if (c == nullptr || !c->isOpen()) {
        return;  // the inviter gave up meanwhile
    }
    if (session == nullptr) {
        c->send(FrameKind::refusal, {});
        c->finish();
        return;
    }
    if (auto it = unanswered_.find(c); it != unanswered_.end()) {
        it->cancel();
        unanswered_.erase(it);
    }
    c->send(FrameKind::acceptance,
            encodeGreeting({options.deviceID, session->localPeer().displayName(), std::nullopt}));
    noteAuthenticated(deviceID, fingerprint);
    session->postState(peer, SessionState::connecting);
    session->adopt(peer, deviceID, c);
}

}  // namespace pastiq::tls

namespace pastiq {

QString dnsServiceType(const QString& serviceType) {
    return QLatin1Char('_') + serviceType + QStringLiteral("._tcp");
}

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

TlsPeerTransport::TlsPeerTransport(TlsTransportOptions options, ServiceDiscovery& discovery, PeerPins& pins,
                                   Clock& clock, Scheduler& scheduler)
    : hub_(std::make_shared<tls::Hub>(std::move(options), discovery, pins, clock, scheduler)) {}

TlsPeerTransport::~TlsPeerTransport() = default;

quint16 TlsPeerTransport::serverPort() const {
    return hub_->server.isListening() ? hub_->server.serverPort() : 0;
}

QString TlsPeerTransport::listenError() const {
    return hub_->listenError;
}

TransportPeerID TlsPeerTransport::makeLocalPeer(const QString& displayName) {
    return tls::peerFor(hub_->options.deviceID, hub_->options.identity.fingerprint,
                        instanceName(displayName));
}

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

void TlsPeerTransport::pinDevice(const QString& deviceID) {
    hub_->pinDevice(deviceID);
}

void TlsPeerTransport::setRefusalHandler(RefusalHandler handler) {
    hub_->refusalHandler = std::move(handler);
}

}  // namespace pastiq
