#pragma once

#include <QHostAddress>
#include <memory>

#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"
#include "platform/net/TlsIdentity.h"

namespace pastiq {

class PeerPins;
class ServiceDiscovery;

struct TlsTransportOptions {
    QString deviceID;
    TlsIdentity identity;
    QHostAddress listenAddress = QHostAddress::Any;
    quint16 listenPort = 0;  // 0: any free port
};

namespace tls {
class Hub;
}

// The transport between computers on one network: TLS 1.3 over TCP with both certificates, framed
// messages, DNS-SD to find each other. A device id is believed only from a connection whose
// certificate matches the pin of that id (when it has one); see PeerPins.
class TlsPeerTransport final : public PeerTransport {
public:
    TlsPeerTransport(TlsTransportOptions options, ServiceDiscovery& discovery, PeerPins& pins, Clock& clock,
                     Scheduler& scheduler);
    ~TlsPeerTransport() override;

    // Where sessions are accepted; 0 when listening failed, with the reason in listenError().
    quint16 serverPort() const;
    QString listenError() const;

    TransportPeerID makeLocalPeer(const QString& displayName) override;
    std::unique_ptr<TransportSession> makeSession(const TransportPeerID& localPeer) override;
    std::unique_ptr<TransportAdvertiser> makeAdvertiser(const TransportPeerID& localPeer,
                                                        const DiscoveryInfo& info,
                                                        const QString& serviceType) override;
    std::unique_ptr<TransportBrowser> makeBrowser(const TransportPeerID& localPeer,
                                                  const QString& serviceType) override;
    void pinDevice(const QString& deviceID) override;
    void setRefusalHandler(RefusalHandler handler) override;

private:
    std::shared_ptr<tls::Hub> hub_;
};

// "pastiq" -> "_pastiq._tcp".
QString dnsServiceType(const QString& serviceType);
// A display name cut to the 63 bytes of UTF-8 a DNS-SD instance name may hold, at a character boundary.
QString instanceName(const QString& displayName);

}  // namespace pastiq
