// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Computers on the real TLS transport inside one process, for tests and benchmarks on 127.0.0.1.
// Discovery is the in-process directory, so each one finds the others as a DNS-SD daemon would
// tell it, without a daemon.

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "platform/fake/LoopbackServiceDirectory.h"
#include "platform/net/TlsPeerTransport.h"

namespace pastiq::test {

// One computer: its transport, one session, advertiser and browser, and everything they reported.
class TlsPeer final : public SessionDelegate, public AdvertiserDelegate, public BrowserDelegate {
public:
    // hold neither accepts nor declines: the handler goes into held, for the test to call when it
    // chooses.
    enum class Answer { accept, decline, hold };

    // The identity is read from a temporary folder of this peer's own, so two peers in one process
    // do not share a certificate. The session gets its delegate here, before anything is
    // advertised or browsed, so state changes are recorded from the start.
    TlsPeer(const QString& id, const QString& name, ServiceDiscovery& discovery, Clock& clock,
            Scheduler& scheduler)
        : deviceID(id),
          identity(TlsIdentity::loadOrCreate(folder.path())),
          transport({id, identity, QHostAddress(QHostAddress::LocalHost), 0}, discovery, clock, scheduler) {
        localPeer = transport.makeLocalPeer(name);
        session = transport.makeSession(localPeer);
        session->setDelegate(this);
    }

    // Left to the test, so a peer can browse without being found. The deviceID entry published
    // here is the one foundPeer() looks for on the other side.
    void advertise() {
        advertiser = transport.makeAdvertiser(localPeer, {{QStringLiteral("deviceID"), deviceID}},
                                              QStringLiteral("pastiq"));
        // Set before starting, so that a failure reported during the start still reaches failures.
        advertiser->setDelegate(this);
        advertiser->startAdvertisingPeer();
    }
    // The service type has to equal the one in advertise(), or the two sides would be looking for
    // different services.
    void browse() {
        browser = transport.makeBrowser(localPeer, QStringLiteral("pastiq"));
        browser->setDelegate(this);
        browser->startBrowsingForPeers();
    }

    // Searches the log of found peers from its oldest entry. browserLostPeer() removes nothing
    // from that log, so a peer that has since gone is still returned; lost tells the difference.
    std::optional<TransportPeerID> foundPeer(const QString& otherDeviceID) const {
        for (const auto& [peer, info] : found) {
            if (info.value(QStringLiteral("deviceID")) == otherDeviceID) {
                return peer;
            }
        }
        return std::nullopt;
    }
    // Compares the id the session has authenticated for each connected peer, not the one announced
    // in the discovery info.
    bool isConnectedTo(const QString& otherDeviceID) const {
        for (const TransportPeerID& peer : session->connectedPeers()) {
            if (session->authenticatedDeviceID(peer) == otherDeviceID) {
                return true;
            }
        }
        return false;
    }
    // The newest change across all peers, so with several of them it may belong to a different one
    // than the test has in mind; states keeps the peer beside each change. Nothing is returned
    // before the first change.
    std::optional<SessionState> lastState() const {
        return states.isEmpty() ? std::nullopt : std::optional(states.back().second);
    }

    void sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) override {
        states.append({peer, state});
    }
    void sessionDidReceiveData(const QByteArray& data, const TransportPeerID& peer) override {
        received.append({peer, data});
    }
    // The invitation is logged before it is answered and whatever the answer is, so invitations
    // also counts those declined or held. Changing answer later affects only the invitations that
    // come after, not the ones in held.
    void advertiserDidReceiveInvitation(const TransportPeerID& peer, const std::optional<QByteArray>& context,
                                        InvitationHandler handler) override {
        invitations.append({peer, context});
        if (answer == Answer::accept) {
            handler.accept(*session);
        } else if (answer == Answer::decline) {
            handler.decline();
        } else {
            held.append(handler);
        }
    }
    void advertiserDidNotStartAdvertising(const QString& error) override { failures.append(error); }
    void browserFoundPeer(const TransportPeerID& peer, const std::optional<DiscoveryInfo>& info) override {
        // Missing info is stored as an empty set of entries, so the peer is still counted as
        // found, though foundPeer() cannot match it to an id.
        found.append({peer, info.value_or(DiscoveryInfo())});
    }
    void browserLostPeer(const TransportPeerID& peer) override { lost.append(peer); }
    void browserDidNotStartBrowsing(const QString& error) override { failures.append(error); }
    void browserReachedPeer(const PeerAddress& address, const TransportPeerID& peer) override {
        reached.append({address, peer});
    }
    void browserDidNotReach(const PeerAddress& address, const QString& error, bool refused) override {
        notReached.append({address, error, refused});
    }

    QString deviceID;
    // Declared before identity, which is loaded from this folder, and identity before transport,
    // which is built with it. The constructor relies on this order.
    QTemporaryDir folder;
    TlsIdentity identity;
    TlsPeerTransport transport;
    TransportPeerID localPeer;
    // The session, advertiser and browser come after the transport that makes them, so they are
    // destroyed while it still exists.
    std::unique_ptr<TransportSession> session;
    std::unique_ptr<TransportAdvertiser> advertiser;
    std::unique_ptr<TransportBrowser> browser;
    Answer answer = Answer::accept;

    // The lists from here on are logs in order of arrival. This class only appends to them, so a
    // test that wants to see just what is new must clear them or remember their size.
    QList<QPair<TransportPeerID, SessionState>> states;
    QList<QPair<TransportPeerID, QByteArray>> received;
    QList<QPair<TransportPeerID, std::optional<QByteArray>>> invitations;
    QList<InvitationHandler> held;
    QList<QPair<TransportPeerID, DiscoveryInfo>> found;
    QList<TransportPeerID> lost;
    QStringList failures;
    QList<QPair<PeerAddress, TransportPeerID>> reached;
    struct NotReached {
        PeerAddress address;
        QString error;
        bool refused = false;
    };
    QList<NotReached> notReached;
};

}  // namespace pastiq::test
