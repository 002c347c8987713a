// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <memory>

#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"
#include "platform/net/TlsIdentity.h"

namespace pastiq {

class ServiceDiscovery;

struct TlsTransportOptions {
    QString deviceID;
    TlsIdentity identity;
    QHostAddress listenAddress = QHostAddress::Any;
    quint16 listenPort = 0;  // 0: any free port
    // With listenPort 0, tried first: the port of the last run. A computer that comes back on the
    // port it had is reached at the address the others still remember, before it is announced anew.
    quint16 preferredPort = 0;
};

namespace tls {
class Hub;
}

// The transport between computers on one network: TLS 1.3 over TCP with both certificates, framed
// messages, DNS-SD to find each other. Every peer it reports carries the fingerprint of the
// certificate it holds (proven by the handshake once connected or inviting) and the device id it
// claims; whether that certificate may speak for that id is decided by the pins of whoever uses it.
class TlsPeerTransport final : public PeerTransport {
public:
    // Connections not answered yet, at most: in all, and from one host (an IPv4 address, a
    // link-local IPv6 address, other IPv6 by /64). One host holding its share cannot keep the others
    // out, and when all are taken the oldest of the host holding the most makes room.
    static constexpr int kMaxUnansweredConnections = 64;
    static constexpr int kMaxUnansweredPerHost = 4;

    TlsPeerTransport(TlsTransportOptions options, ServiceDiscovery& discovery, Clock& clock,
                     Scheduler& scheduler);
    ~TlsPeerTransport() override;

    // Where sessions are accepted; 0 when listening failed, with the reason in listenError().
    quint16 serverPort() const;
    QString listenError() const;
    // Connections turned away before they said who they are, in aggregate ("" when none).
    QString admissionSummary() const;

    TransportPeerID makeLocalPeer(const QString& displayName) override;
    std::unique_ptr<TransportSession> makeSession(const TransportPeerID& localPeer) override;
    std::unique_ptr<TransportAdvertiser> makeAdvertiser(const TransportPeerID& localPeer,
                                                        const DiscoveryInfo& info,
                                                        const QString& serviceType) override;
    std::unique_ptr<TransportBrowser> makeBrowser(const TransportPeerID& localPeer,
                                                  const QString& serviceType) override;

private:
    std::shared_ptr<tls::Hub> hub_;
};

// "pastiq" -> "_pastiq._tcp".
QString dnsServiceType(const QString& serviceType);
// A display name cut to the 63 bytes of UTF-8 a DNS-SD instance name may hold, at a character boundary.
QString instanceName(const QString& displayName);

}  // namespace pastiq
