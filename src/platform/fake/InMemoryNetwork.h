// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "platform/PeerTransport.h"
#include "platform/Scheduling.h"

namespace pastiq {

// Any number of transports in one process, joined by a pretend network. Events are delivered through
// the scheduler (delay 0), so with the manual scheduler a test decides when they arrive. Discovery
// works by itself (starting an advertiser and a browser of one service type makes them find each
// other); tests can also script found and lost events, drop connections and refuse sends.
class InMemoryNetwork {
public:
    explicit InMemoryNetwork(Scheduler& scheduler);
    ~InMemoryNetwork();
    InMemoryNetwork(const InMemoryNetwork&) = delete;
    InMemoryNetwork& operator=(const InMemoryNetwork&) = delete;

    // One computer: deviceID and fingerprint are what its handshake proves to the computers it meets.
    // Without a fingerprint it gets the one fingerprintFor(deviceID) gives, so a second transport
    // with the same id and another fingerprint plays a stranger claiming that computer's id.
    std::unique_ptr<PeerTransport> makeTransport(const QString& deviceID, const QString& fingerprint = {});
    static QString fingerprintFor(const QString& deviceID);

    // Scripted events for the browser of browserOwner (delivered only while it is browsing).
    void emitFound(const TransportPeerID& browserOwner, const TransportPeerID& peer,
                   const std::optional<DiscoveryInfo>& info);
    void emitLost(const TransportPeerID& browserOwner, const TransportPeerID& peer);
    // Ends the connection between the sessions of a and b; both sides see "not connected".
    void dropConnection(const TransportPeerID& a, const TransportPeerID& b);
    void setSendsRefused(const TransportPeerID& from, const TransportPeerID& to, bool refused);
    // An outage between a and b: their connection ends, and until it is back invitations between
    // them go unanswered and sends fail.
    void setLinkDown(const TransportPeerID& a, const TransportPeerID& b, bool down);
    void setUnreliableSendsDropped(bool dropped);
    // Where the computer of that id and certificate (the one fingerprintFor gives, unless given) takes
    // connections: a browser's reachPeer finds it there while it advertises.
    void setAddress(const QString& deviceID, const PeerAddress& address, const QString& fingerprint = {});
    // The computers of these two ids are on links of their own: no announcement of one reaches the
    // other (invitations and connections still do, as through a router).
    void setSeparateLinks(const QString& deviceIDA, const QString& deviceIDB);
    // The next start of an advertiser or browser of this peer fails with error.
    void failNextAdvertising(const TransportPeerID& peer, const QString& error);
    void failNextBrowsing(const TransportPeerID& peer, const QString& error);

    bool isAdvertising(const TransportPeerID& peer) const;
    bool isBrowsing(const TransportPeerID& peer) const;
    int invitationsSent() const;
    int messagesDelivered() const;
    // Messages held back because their receiver stopped reading from their sender.
    int messagesHeld() const;
    qint64 bytesSent() const;
    // Invitations answered twice or dropped unanswered.
    QStringList faults() const;

    struct State;

private:
    // Shared with the transport objects, which may outlive the network in a test's teardown.
    std::shared_ptr<State> state_;
};

}  // namespace pastiq
