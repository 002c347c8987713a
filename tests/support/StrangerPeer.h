// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Fleet.h"
#include "model/ClipboardWireModels.h"

namespace pastiq::test {

// A computer that is not Pastiq: its own transport, session and browser, driven by the test; it
// keeps every message it is sent.
struct Stranger : SessionDelegate {
    // The members are built in the order they are declared, and each one needs those before it:
    // the transport makes the peer, and the peer is then given to both the session and the
    // browser. Moving a declaration would hand an empty pointer or peer to the next step.
    Stranger(Fleet& fleet, const QString& deviceID, const QString& name, const QString& fingerprint = {})
        : transport(fleet.network.makeTransport(deviceID, fingerprint)),
          peer(transport->makeLocalPeer(name)),
          session(transport->makeSession(peer)),
          browser(transport->makeBrowser(peer, QStringLiteral("pastiq"))) {
        session->setDelegate(this);
    }
    // received is destroyed before the session, being declared after it, so the delegate is taken
    // away first: a late callback would otherwise append to a list that is gone.
    ~Stranger() override { session->setDelegate(nullptr); }

    void sessionPeerDidChangeState(const TransportPeerID&, SessionState) override {}
    void sessionDidReceiveData(const QByteArray& data, const TransportPeerID&) override {
        // Data that does not decode is dropped without a record, so received counts decoded
        // messages, not deliveries.
        if (auto message = decodeWireMessage(data)) {
            received.append(*message);
        }
    }

    void invite(const TransportPeerID& target, const std::optional<QByteArray>& context) {
        browser->invitePeer(target, *session, context, 10);
    }
    bool isConnectedTo(const TransportPeerID& target) const {
        return session->connectedPeers().contains(target);
    }
    void send(const PastiqWireMessage& message, const TransportPeerID& target) {
        session->sendData(encodeWireMessage(message), target, SendMode::reliable);
    }

    std::unique_ptr<PeerTransport> transport;
    TransportPeerID peer;
    std::unique_ptr<TransportSession> session;
    std::unique_ptr<TransportBrowser> browser;
    QList<PastiqWireMessage> received;
};

}  // namespace pastiq::test
