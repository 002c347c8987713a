// SPDX-License-Identifier: GPL-3.0-or-later
// A session: the answered connections of this computer, and the messages on them.
#include "platform/net/TlsNetwork.h"

#include <QCoreApplication>
#include <algorithm>

#include "model/Logging.h"

namespace pastiq::tls {

// Keeps one link per connected peer and moves messages between its connection and the delegate.
// adopt takes over an answered connection, takeFrame queues what arrives for the delegate, and
// dropLink ends the link and reports it. The delegate hears everything through the event queue,
// never from inside the call that caused it. Reading from a peer stops while setReceiving holds it
// back or too many of its frames wait to be handled. The hub lists the session from construction
// to destruction.
Session::Session(std::shared_ptr<Hub> hub, TransportPeerID localPeer)
    : hub_(std::move(hub)), localPeer_(std::move(localPeer)) {
    hub_->sessions.append(this);
}

Session::~Session() {
    hub_->sessions.removeAll(this);
    // Adopted connections are children of this object, so QObject's destructor deletes them after
    // links_ is gone. Cutting their signals here keeps a late closed from reaching dropLink then.
    for (const Link& link : std::as_const(links_)) {
        link.connection->disconnect(this);
    }
}

// The delegate is looked up when the event runs, not when it is posted, so clearing it also
// silences events already queued. Qt discards those still queued when the session is destroyed.
void Session::post(std::function<void(SessionDelegate&)> event) {
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event)] {
            if (delegate_ != nullptr) {
                event(*delegate_);
            }
        },
        Qt::QueuedConnection);
}

void Session::postState(const TransportPeerID& peer, SessionState state) {
    post([peer, state](SessionDelegate& d) { d.sessionPeerDidChangeState(peer, state); });
}

std::optional<QString> Session::authenticatedDeviceID(const TransportPeerID& peer) const {
    const auto it = links_.constFind(peer);
    return it == links_.cend() ? std::nullopt : std::optional(it->deviceID);
}

std::optional<PeerAddress> Session::peerAddress(const TransportPeerID& peer) const {
    const auto it = links_.constFind(peer);
    return it == links_.cend() ? std::nullopt : it->address;
}

void Session::disconnectPeer(const TransportPeerID& peer) {
    const auto it = links_.constFind(peer);
    if (it == links_.cend()) {
        return;
    }
    // Copied out because a closed signal during abort runs dropLink, which erases the entry behind
    // the iterator. The dropLink below then finds nothing and returns.
    PeerConnection* connection = it->connection;
    connection->abort(QStringLiteral("disconnected by this computer"));
    dropLink(peer, connection);
}

// The choice is kept by peer, not by link: it may be made before the peer connects, and it
// outlasts a dropped or replaced connection.
void Session::setReceiving(const TransportPeerID& peer, bool receiving) {
    if (receiving) {
        notReceiving_.remove(peer);
    } else {
        notReceiving_.insert(peer);
    }
    updateReading(peer);
}

void Session::updateReading(const TransportPeerID& peer) {
    if (const auto it = links_.constFind(peer); it != links_.cend()) {
        // Both reasons to pause are weighed together, so a handled frame cannot resume a peer that
        // setReceiving holds back, nor setReceiving one that is over budget.
        it->connection->setReadingPaused(notReceiving_.contains(peer) || it->inFlight->overBudget());
    }
}

void Session::takeFrame(const TransportPeerID& peer, FrameKind kind, const QByteArray& body) {
    const auto it = links_.find(peer);
    if (it == links_.end()) {
        return;
    }
    if (kind == FrameKind::presence) {
        // A beat says only "still here": one a second is all anyone needs to hear.
        const double now = hub_->clock.monotonicSeconds();
        // Only handled beats move lastPresenceAt. With beats at 10.0, 10.4, 10.8 and 11.2, the
        // first and last pass; if dropped ones counted too, a steady fast beat would never pass
        // again.
        if (now - it->lastPresenceAt < kPresenceSpacingSeconds) {
            return;
        }
        it->lastPresenceAt = now;
    }
    // The queued handler shares this count, so it can still settle it after the link is dropped. A
    // replacement link starts with its own count at zero.
    const std::shared_ptr<InFlight> inFlight = it->inFlight;
    const qint64 cost = body.size() + kFrameBookkeepingBytes;
    ++inFlight->frames;
    inFlight->bytes += cost;
    // Checked after adding, so the frame that reaches a bound is still delivered. 64 empty frames
    // cost only 32 KiB and stop at the frame count; two bodies of 32 MiB stop at the byte bound.
    if (inFlight->overBudget()) {
        it->connection->setReadingPaused(true);
    }
    QMetaObject::invokeMethod(
        this,
        [this, peer, body, inFlight, cost] {
            // Counted down even without a delegate, or reading would stay paused for good.
            --inFlight->frames;
            inFlight->bytes -= cost;
            if (delegate_ != nullptr) {
                delegate_->sessionDidReceiveData(body, peer);
            }
            updateReading(peer);
        },
        Qt::QueuedConnection);
}

void Session::setMaximumMessageSize(qint64 bytes) {
    // Clamped before the cast: a negative size becomes 0 and a huge one the frame limit. The
    // result is kept for connections adopted later.
    messageLimit_ = static_cast<quint32>(std::clamp<qint64>(bytes, 0, kMessageFrameLimit));
    for (const Link& link : std::as_const(links_)) {
        link.connection->setMessageLimit(messageLimit_);
    }
}

void Session::adopt(const TransportPeerID& peer, const QString& deviceID, PeerConnection* connection,
                    std::optional<PeerAddress> address) {
    if (const auto old = links_.constFind(peer); old != links_.cend()) {
        // A newer connection to the same computer replaces the old one without a state change.
        old->connection->disconnect(this);
        // Its signals are already cut, so this abort cannot lead to dropLink and a notConnected
        // for a peer that is still here.
        old->connection->abort(QStringLiteral("replaced by a newer connection"));
        old->connection->deleteLater();
    }
    connection->disconnect();  // from whoever set it up
    connection->setParent(this);
    connection->setAllowedKinds({FrameKind::message, FrameKind::presence});
    connection->setMessageLimit(messageLimit_);
    // The new link has nothing in flight yet, so only the receiving choice matters.
    connection->setReadingPaused(notReceiving_.contains(peer));
    connection->setIdleLimit(kSilentLinkSeconds);
    Link link;
    link.connection = connection;
    link.deviceID = deviceID;
    link.address = std::move(address);
    links_.insert(peer, link);
    connect(connection, &PeerConnection::frameReceived, this,
            [this, peer](FrameKind kind, const QByteArray& body) { takeFrame(peer, kind, body); });
    connect(connection, &PeerConnection::closed, this, [this, peer, connection](const QString& reason) {
        qCInfo(log::net, "pastiq: connection to %s closed: %s", qUtf8Printable(peer.displayName()),
               qUtf8Printable(reason));
        dropLink(peer, connection);
    });
    postState(peer, SessionState::connected);
}

void Session::dropLink(const TransportPeerID& peer, PeerConnection* connection) {
    const auto it = links_.find(peer);
    // A connection that is no longer the peer's current one must not take down its successor. The
    // check also makes a second call for the same connection harmless, so notConnected is posted
    // once.
    if (it == links_.end() || it->connection != connection) {
        return;
    }
    links_.erase(it);
    connection->disconnect(this);
    connection->deleteLater();
    postState(peer, SessionState::notConnected);
}

void Session::disconnect() {
    // A copy of the keys, since dropLink erases from links_ during the loop.
    const auto peers = links_.keys();
    for (const TransportPeerID& peer : peers) {
        PeerConnection* connection = links_.value(peer).connection;
        connection->abort(QStringLiteral("the session was disconnected"));
        dropLink(peer, connection);
    }
}

std::optional<QString> Session::sendData(const QByteArray& data, const TransportPeerID& peer, SendMode mode) {
    const auto it = links_.constFind(peer);
    if (it == links_.cend() || !it->connection->isOpen()) {
        return QCoreApplication::translate("TlsNetwork", "%1 is not connected.").arg(peer.displayName());
    }
    PeerConnection* connection = it->connection;
    if (mode == SendMode::unreliable) {
        if (static_cast<quint64>(data.size()) > kPresenceFrameLimit) {
            return QCoreApplication::translate("TlsNetwork",
                                               "An unreliable message may hold at most %1 bytes.")
                .arg(kPresenceFrameLimit);
        }
        // Past the backlog limit the beat is dropped and the caller still gets no error, so
        // success here does not mean it was sent.
        if (connection->queuedBytes() <= kPresenceBacklogLimit) {
            connection->send(FrameKind::presence, data);
        }
        return std::nullopt;
    }
    if (static_cast<quint64>(data.size()) > kMessageFrameLimit) {
        return QCoreApplication::translate("TlsNetwork", "The message is larger than %1 MiB.")
            .arg(kMessageFrameLimit / (1024 * 1024));
    }
    // The new message counts too: with 1000 MiB waiting, 24 MiB more is accepted and 25 MiB
    // refused.
    if (connection->queuedBytes() + data.size() > kMessageBacklogLimit) {
        return QCoreApplication::translate("TlsNetwork", "Too much is still waiting to be sent to %1.")
            .arg(peer.displayName());
    }
    connection->send(FrameKind::message, data);
    return std::nullopt;
}

}  // namespace pastiq::tls
