// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/InMemoryNetwork.h"

#include <QCryptographicHash>
#include <QHash>
#include <deque>
#include <limits>
#include <set>

namespace pastiq {

// Simulates a peer-to-peer network inside one process. Sessions, advertisers and browsers are
// entries in the maps of one shared State, each under an integer id; the Memory classes are
// handles that add their entry on construction and erase it on destruction. Calls change the
// shared state at once, but delegates are told through events posted to the scheduler, which look
// the receiver up again when they run. A browser's invitation, once accepted, links two sessions;
// data then goes from sendData through deliver into a queue per sender, which pump empties into
// the receiving delegate.
struct InMemoryNetwork::State : std::enable_shared_from_this<InMemoryNetwork::State> {
    explicit State(Scheduler& s) : scheduler(s) {}

    struct SessionEntry {
        TransportPeerID peer;
        SessionDelegate* delegate = nullptr;
        // No limit until setMaximumMessageSize. With a limit of 100, a message of 100 bytes
        // arrives and one of 101 breaks the connection.
        qint64 maximumMessageSize = std::numeric_limits<qint64>::max();
        // Senders (by peer key) this session does not read from now, and what they sent meanwhile.
        QSet<QString> paused;
        // All arriving data passes through here, even while reading is on, so a new message cannot
        // overtake older ones still waiting. An entry without messages is removed by pump.
        std::map<QString, std::deque<QByteArray>> held;
    };
    struct AdvertiserEntry {
        TransportPeerID peer;
        DiscoveryInfo info;
        QString serviceType;
        bool active = false;
        AdvertiserDelegate* delegate = nullptr;
    };
    struct BrowserEntry {
        TransportPeerID peer;
        QString serviceType;
        bool active = false;
        BrowserDelegate* delegate = nullptr;
    };
    // Shared by an invitation's timeout and its answer. Whichever runs first sets resolved, and
    // the other then does nothing.
    struct Invitation {
        bool resolved = false;
        TaskHandle timeout;
    };

    Scheduler& scheduler;
    int nextPeer = 1;
    // One counter for sessions, advertisers and browsers. It starts at 1, which leaves 0 free to
    // mean "no session" in connectedSession, and it only goes up, so a late event cannot reach a
    // newer object under an old id.
    int nextObject = 1;
    QHash<QString, QString> deviceIDByPeerKey;
    QHash<QString, PeerAddress> addressByIdentity;  // "device id/fingerprint"
    // Keeps announcements apart only: invitations, sends and reachPeer do not look at it.
    QSet<QPair<QString, QString>> separateLinks;    // device ids, both orders
    // setAddress builds the same text by hand, so the two must change together or addresses are no
    // longer found.
    static QString identity(const TransportPeerID& peer) {
        return peer.deviceID() + QLatin1Char('/') + peer.fingerprint();
    }
    bool announcementReaches(const TransportPeerID& browser, const TransportPeerID& advertiser) const {
        return !separateLinks.contains({browser.deviceID(), advertiser.deviceID()});
    }
    std::map<int, SessionEntry> sessions;
    std::map<int, AdvertiserEntry> advertisers;
    std::map<int, BrowserEntry> browsers;
    // Ordered by link(), so either end finds the connection under the same key, and inserting it
    // twice leaves one.
    std::set<std::pair<int, int>> connections;  // session ids, smaller first
    // From and to, by peer key: one direction only, unlike downLinks.
    QSet<QPair<QString, QString>> refusedSends;
    QSet<QPair<QString, QString>> downLinks;  // both orders
    bool isDown(const TransportPeerID& a, const TransportPeerID& b) const {
        return downLinks.contains({a.key(), b.key()});
    }
    // By peer key, the error for the next start; the start that reports it also removes it.
    QHash<QString, QString> advertisingFailures;
    QHash<QString, QString> browsingFailures;
    bool dropUnreliable = false;
    int invitationsSent = 0;
    int messagesDelivered = 0;
    qint64 bytesSent = 0;
    QStringList faults;

    // Holds the state weakly, so a waiting event does not keep the network alive and does nothing
    // once it is gone. Callers rely on the scheduler running events of the same delay in the order
    // they were posted: connecting must come before connected, and messages must stay in order.
    void post(std::function<void(State&)> event) {
        scheduler.schedule(0, [weak = weak_from_this(), event = std::move(event)] {
            if (auto self = weak.lock()) {
                event(*self);
            }
        });
    }

    // The session and its delegate are looked up when the event runs, so a session destroyed or a
    // delegate cleared in the meantime is skipped.
    void postToSession(int id, std::function<void(SessionDelegate&)> event) {
        post([id, event = std::move(event)](State& s) {
            const auto it = s.sessions.find(id);
            if (it != s.sessions.end() && it->second.delegate) {
                event(*it->second.delegate);
            }
        });
    }

    // sessionID is the session being told; peer is the one at the other end whose state changed.
    void postState(int sessionID, const TransportPeerID& peer, SessionState state) {
        postToSession(sessionID,
                      [peer, state](SessionDelegate& d) { d.sessionPeerDidChangeState(peer, state); });
    }

    // Whether the browser is active is judged when the event runs: a find posted before
    // stopBrowsingForPeers is dropped if the browser is still stopped by then.
    void postToBrowser(int id, std::function<void(BrowserDelegate&)> event) {
        post([id, event = std::move(event)](State& s) {
            const auto it = s.browsers.find(id);
            if (it != s.browsers.end() && it->second.active && it->second.delegate) {
                event(*it->second.delegate);
            }
        });
    }

    static std::pair<int, int> link(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

    // The id of the session at the other end, or nullopt. Each id in connections must still have
    // its entry in sessions, or at() throws; that is why a session disconnects before it is
    // erased.
    std::optional<int> connectedSession(int sessionID, const TransportPeerID& peer) const {
        for (const auto& [a, b] : connections) {
            // For the connection (3, 7), session 7 gets 3, session 3 gets 7, and session 5 gets 0,
            // which is no session's id.
            const int other = a == sessionID ? b : (b == sessionID ? a : 0);
            if (other != 0 && sessions.at(other).peer == peer) {
                return other;
            }
        }
        return std::nullopt;
    }

    // Both sessions must still be in the map. The key is taken by value, so it stays usable after
    // the erase. A connection already gone returns early, so neither side hears notConnected
    // twice.
    void breakConnection(std::pair<int, int> key) {
        if (connections.erase(key) == 0) {
            return;
        }
        // What was held back on either side goes with the connection.
        sessions.at(key.first).held.erase(sessions.at(key.second).peer.key());
        sessions.at(key.second).held.erase(sessions.at(key.first).peer.key());
        postState(key.first, sessions.at(key.second).peer, SessionState::notConnected);
        postState(key.second, sessions.at(key.first).peer, SessionState::notConnected);
    }

    // Hands data from the session `from` to the session `to`. It arrives through the scheduler, as the
    // receiving side reads it: in order, and held back while that side does not read from `from`.
    void deliver(int to, const TransportPeerID& from, const QByteArray& data) {
        // The connection is checked again on arrival: a message still under way when the
        // connection breaks is lost, although its sender was told nothing.
        post([to, from, data](State& s) {
            const auto it = s.sessions.find(to);
            if (it == s.sessions.end() || !s.connectedSession(to, from)) {
                return;
            }
            // Too large a message ends the connection from the receiving side and is not queued.
            // The sender's sendData has already reported success; it learns of this by the state
            // change.
            if (data.size() > it->second.maximumMessageSize) {
                s.breakConnection(link(to, *s.connectedSession(to, from)));
                return;
            }
            it->second.held[from.key()].push_back(data);
            s.pump(to, from);
        });
    }

    // Hands over waiting messages until the queue is empty or the sender is paused. The session
    // must exist, so callers check that first. It is run from posted events, never directly from a
    // caller's sendData or setReceiving.
    void pump(int to, const TransportPeerID& from) {
        SessionEntry& target = sessions.at(to);
        auto held = target.held.find(from.key());
        while (held != target.held.end() && !held->second.empty() && !target.paused.contains(from.key())) {
            // Copied and taken off the queue before the delegate is called, since the delegate may
            // break the connection and so erase the whole queue.
            const QByteArray data = held->second.front();
            held->second.pop_front();
            ++messagesDelivered;
            if (target.delegate) {
                target.delegate->sessionDidReceiveData(data, from);
            }
            // The delegate may have stopped reading, or ended the connection.
            if (!sessions.contains(to)) {
                return;
            }
            // Looked up afresh because breakConnection may have erased this entry during the call,
            // leaving the old iterator invalid. The reference target is still good: a std::map
            // keeps its other elements in place.
            held = target.held.find(from.key());
        }
        if (held != target.held.end() && held->second.empty()) {
            target.held.erase(held);
        }
    }

    void disconnectSession(int id) {
        // A copy, because breakConnection erases from the set being walked.
        const auto all = connections;
        for (const auto& key : all) {
            if (key.first == id || key.second == id) {
                breakConnection(key);
            }
        }
    }

    // Tells the active browsers of the same service type, apart from those of the advertiser's own
    // peer. The peer and info are copied into each event, as the advertiser may be gone when it
    // runs.
    void announce(const AdvertiserEntry& ad, bool found) {
        for (const auto& [id, browser] : browsers) {
            if (browser.active && browser.serviceType == ad.serviceType && !(browser.peer == ad.peer) &&
                announcementReaches(browser.peer, ad.peer)) {
                if (found) {
                    postToBrowser(id, [peer = ad.peer, info = ad.info](BrowserDelegate& d) {
                        d.browserFoundPeer(peer, info);
                    });
                } else {
                    postToBrowser(id, [peer = ad.peer](BrowserDelegate& d) { d.browserLostPeer(peer); });
                }
            }
        }
    }
};

namespace {

using State = InMemoryNetwork::State;

// A session's handle: apart from its id it keeps nothing itself, so other sessions and posted
// events can work on the entry without this object.
class MemorySession final : public TransportSession {
public:
    MemorySession(std::shared_ptr<State> state, const TransportPeerID& peer) : state_(std::move(state)) {
        id_ = state_->nextObject++;
        state_->sessions[id_].peer = peer;
    }
    ~MemorySession() override {
        // Must come before the erase, as breakConnection reads both entries. The other side hears
        // notConnected; the event posted to this session finds no entry and is dropped.
        state_->disconnectSession(id_);
        state_->sessions.erase(id_);
    }

    int id() const { return id_; }
    TransportPeerID localPeer() const override { return state_->sessions.at(id_).peer; }
    void setDelegate(SessionDelegate* delegate) override { state_->sessions.at(id_).delegate = delegate; }

    QList<TransportPeerID> connectedPeers() const override {
        QList<TransportPeerID> out;
        for (const auto& [a, b] : state_->connections) {
            if (a == id_) {
                out.append(state_->sessions.at(b).peer);
            } else if (b == id_) {
                out.append(state_->sessions.at(a).peer);
            }
        }
        return out;
    }

    // Known only while connected, as an identity proven by the connection would be. The id is the
    // one makeLocalPeer recorded for the peer's key.
    std::optional<QString> authenticatedDeviceID(const TransportPeerID& peer) const override {
        if (!state_->connectedSession(id_, peer)) {
            return std::nullopt;
        }
        return state_->deviceIDByPeerKey.value(peer.key());
    }

    // Needs both a connection and an address given by setAddress for this device id and
    // fingerprint; otherwise nullopt.
    std::optional<PeerAddress> peerAddress(const TransportPeerID& peer) const override {
        const auto it = state_->addressByIdentity.constFind(State::identity(peer));
        if (!state_->connectedSession(id_, peer) || it == state_->addressByIdentity.cend()) {
            return std::nullopt;
        }
        return *it;
    }

    void disconnect() override { state_->disconnectSession(id_); }

    void disconnectPeer(const TransportPeerID& peer) override {
        if (const auto other = state_->connectedSession(id_, peer)) {
            state_->breakConnection(State::link(id_, *other));
        }
    }

    // Pausing takes effect at once: pump checks it before each message, so a delegate that pauses
    // while receiving gets no further one from that sender. If reading is paused again before the
    // posted pump runs, that pump delivers nothing. The pause is kept by peer key and is not
    // lifted when a connection breaks.
    void setReceiving(const TransportPeerID& peer, bool receiving) override {
        auto& entry = state_->sessions.at(id_);
        if (!receiving) {
            entry.paused.insert(peer.key());
            return;
        }
        entry.paused.remove(peer.key());
        // What waited comes next, from the event loop, never inside this call.
        state_->post([id = id_, peer](State& s) {
            if (s.sessions.contains(id)) {
                s.pump(id, peer);
            }
        });
    }

    void setMaximumMessageSize(qint64 bytes) override { state_->sessions.at(id_).maximumMessageSize = bytes; }

    // Returns an error text, or nullopt when the message was accepted, which does not mean it
    // arrived: it may still be dropped, held back or lost with the connection.
    std::optional<QString> sendData(const QByteArray& data, const TransportPeerID& peer,
                                    SendMode mode) override {
        const auto target = state_->connectedSession(id_, peer);
        if (!target) {
            return QStringLiteral("Peer is not connected.");
        }
        const TransportPeerID from = localPeer();
        if (state_->refusedSends.contains({from.key(), peer.key()}) || state_->isDown(from, peer)) {
            return QStringLiteral("The send was refused.");
        }
        // Counted before the drop and the size check. An unreliable message of 40 bytes that is
        // dropped still adds 40 here, while messagesDelivered stays as it was. Refused sends add
        // nothing.
        state_->bytesSent += data.size();
        if (mode == SendMode::unreliable && state_->dropUnreliable) {
            return std::nullopt;
        }
        state_->deliver(*target, from, data);
        return std::nullopt;
    }

private:
    std::shared_ptr<State> state_;
    int id_ = 0;
};

// An advertiser's handle. Its entry exists from construction, but browsers and invitations pass it
// over until it is started.
class MemoryAdvertiser final : public TransportAdvertiser {
public:
    MemoryAdvertiser(std::shared_ptr<State> state, const TransportPeerID& peer, const DiscoveryInfo& info,
                     const QString& serviceType)
        : state_(std::move(state)) {
        id_ = state_->nextObject++;
        state_->advertisers[id_] = {peer, info, serviceType, false, nullptr};
    }
    ~MemoryAdvertiser() override {
        // Stopping first lets browsers hear that the peer is lost; after the erase there would be
        // no entry to announce.
        stopAdvertisingPeer();
        state_->advertisers.erase(id_);
    }

    void setDelegate(AdvertiserDelegate* delegate) override {
        state_->advertisers.at(id_).delegate = delegate;
    }

    void startAdvertisingPeer() override {
        auto& entry = state_->advertisers.at(id_);
        if (entry.active) {
            return;
        }
        const QString key = entry.peer.key();
        if (state_->advertisingFailures.contains(key)) {
            // take() uses the failure up, so the next start succeeds. The entry stays inactive,
            // and the error comes as an event, so a delegate set just after this call still hears
            // it.
            const QString error = state_->advertisingFailures.take(key);
            state_->post([id = id_, error](State& s) {
                const auto it = s.advertisers.find(id);
                if (it != s.advertisers.end() && it->second.delegate) {
                    it->second.delegate->advertiserDidNotStartAdvertising(error);
                }
            });
            return;
        }
        entry.active = true;
        state_->announce(entry, true);
    }

    // Does nothing when not active, so the destructor can call it after an explicit stop without a
    // second loss being announced.
    void stopAdvertisingPeer() override {
        auto& entry = state_->advertisers.at(id_);
        if (!entry.active) {
            return;
        }
        entry.active = false;
        state_->announce(entry, false);
    }

private:
    std::shared_ptr<State> state_;
    int id_ = 0;
};

class MemoryBrowser final : public TransportBrowser {
public:
    MemoryBrowser(std::shared_ptr<State> state, const TransportPeerID& peer, const QString& serviceType)
        : state_(std::move(state)) {
        id_ = state_->nextObject++;
        state_->browsers[id_] = {peer, serviceType, false, nullptr};
    }
    // No stop is needed: events still on their way look the id up and find nothing.
    ~MemoryBrowser() override { state_->browsers.erase(id_); }

    void setDelegate(BrowserDelegate* delegate) override { state_->browsers.at(id_).delegate = delegate; }

    void startBrowsingForPeers() override {
        auto& entry = state_->browsers.at(id_);
        if (entry.active) {
            return;
        }
        const QString key = entry.peer.key();
        if (state_->browsingFailures.contains(key)) {
            const QString error = state_->browsingFailures.take(key);
            state_->post([id = id_, error](State& s) {
                const auto it = s.browsers.find(id);
                if (it != s.browsers.end() && it->second.delegate) {
                    it->second.delegate->browserDidNotStartBrowsing(error);
                }
            });
            return;
        }
        entry.active = true;
        // Advertisers already active are reported here and later ones by announce, so it does not
        // matter which side starts first. Both places must apply the same conditions. Stopping and
        // starting again reports the active ones anew.
        for (const auto& [adID, ad] : state_->advertisers) {
            if (ad.active && ad.serviceType == entry.serviceType && !(ad.peer == entry.peer) &&
                state_->announcementReaches(entry.peer, ad.peer)) {
                state_->postToBrowser(id_, [peer = ad.peer, info = ad.info](BrowserDelegate& d) {
                    d.browserFoundPeer(peer, info);
                });
            }
        }
    }

    // Nothing is posted: the browser's peers are not reported lost, and waiting finds are held off
    // by the check in postToBrowser.
    void stopBrowsingForPeers() override { state_->browsers.at(id_).active = false; }

    // Ends in one of two ways, the answer or the timeout. The inviter hears connecting at once in
    // either case, then connected or notConnected. A session of another kind than MemorySession is
    // ignored and not counted.
    void invitePeer(const TransportPeerID& peer, TransportSession& session,
                    const std::optional<QByteArray>& context, double timeoutSeconds) override {
        auto* inviter = dynamic_cast<MemorySession*>(&session);
        if (inviter == nullptr) {
            return;
        }
        ++state_->invitationsSent;
        const int inviterID = inviter->id();
        const TransportPeerID inviterPeer = inviter->localPeer();
        state_->postState(inviterID, peer, SessionState::connecting);

        auto invitation = std::make_shared<State::Invitation>();
        std::weak_ptr<State> weak = state_;
        // Scheduled before the link is checked, so an invitation nobody receives still ends with
        // notConnected after timeoutSeconds.
        invitation->timeout = state_->scheduler.schedule(timeoutSeconds, [weak, invitation, inviterID, peer] {
            auto s = weak.lock();
            if (!s || invitation->resolved) {
                return;
            }
            invitation->resolved = true;
            // Another attempt beside this one may have connected meanwhile: then nothing changed.
            if (!s->connectedSession(inviterID, peer)) {
                s->postState(inviterID, peer, SessionState::notConnected);
            }
        });

        InvitationHandler::Answer answer = [weak, invitation, inviterID, inviterPeer, peer](
                                               bool accept, TransportSession* answering) {
            auto s = weak.lock();
            if (!s || invitation->resolved) {
                return;  // the inviter gave up already
            }
            invitation->resolved = true;
            invitation->timeout.cancel();
            auto* accepted = dynamic_cast<MemorySession*>(answering);
            // Declining, accepting without a usable session, and an inviter's session that has
            // since been destroyed all end the same way. In the last case the posted state finds
            // no session and is dropped.
            if (!accept || accepted == nullptr || !s->sessions.contains(inviterID)) {
                s->postState(inviterID, peer, SessionState::notConnected);
                return;
            }
            // The connection exists before the states are posted, so a delegate hearing connected
            // can send straight away. The inviter is not told connecting again, having heard it
            // when it invited.
            s->connections.insert(State::link(inviterID, accepted->id()));
            s->postState(accepted->id(), inviterPeer, SessionState::connecting);
            s->postState(accepted->id(), inviterPeer, SessionState::connected);
            s->postState(inviterID, peer, SessionState::connected);
        };
        // Copies the text into the network's list, which faults() returns, so what need not live
        // on after the call.
        InvitationHandler::Fault fault = [weak](const char* what) {
            if (auto s = weak.lock()) {
                s->faults.append(QString::fromLatin1(what));
            }
        };
        // An invitation to a computer that is not there goes unanswered until its timeout.
        if (state_->isDown(inviterPeer, peer)) {
            return;
        }
        // The advertiser is looked for when the event runs, so one started just after the
        // invitation can still get it. Only the first active match with a delegate is asked; with
        // none, the timeout settles it.
        state_->post([peer, inviterPeer, context, answer, fault](State& s) {
            for (auto& [id, ad] : s.advertisers) {
                if (ad.active && ad.peer == peer && ad.delegate) {
                    ad.delegate->advertiserDidReceiveInvitation(inviterPeer, context,
                                                                InvitationHandler(answer, fault));
                    return;
                }
            }
        });
    }

    // Goes by address rather than by announcement: service type and separate links are not
    // considered, and the browser need not be started. Exactly one result is given, unless the
    // browser or its delegate is gone by then.
    void reachPeer(const PeerAddress& address, const std::optional<TransportPeerID>& expected) override {
        state_->post([id = id_, address, expected](State& s) {
            const auto browser = s.browsers.find(id);
            if (browser == s.browsers.end() || browser->second.delegate == nullptr) {
                return;
            }
            BrowserDelegate& d = *browser->second.delegate;
            for (const auto& [adID, ad] : s.advertisers) {
                if (ad.active && s.addressByIdentity.value(State::identity(ad.peer)) == address &&
                    !s.isDown(browser->second.peer, ad.peer)) {
                    // Both device id and fingerprint must match the expected peer; without an
                    // expectation, whoever is at the address is accepted. The first advertiser
                    // found there decides, even if it is the wrong one.
                    if (expected && (expected->deviceID() != ad.peer.deviceID() ||
                                     expected->fingerprint() != ad.peer.fingerprint())) {
                        // The final true tells this case, where someone else answered, from the
                        // false given below when nobody did.
                        d.browserDidNotReach(address, QStringLiteral("another certificate"), true);
                    } else {
                        d.browserReachedPeer(address, ad.peer);
                    }
                    return;
                }
            }
            d.browserDidNotReach(address, QStringLiteral("unreachable"), false);
        });
    }

private:
    std::shared_ptr<State> state_;
    int id_ = 0;
};

// One device's way into the network: its id and fingerprint go into each peer it makes, and all
// its objects share the same State.
class MemoryTransport final : public PeerTransport {
public:
    MemoryTransport(std::shared_ptr<State> state, QString deviceID, QString fingerprint)
        : state_(std::move(state)), deviceID_(std::move(deviceID)), fingerprint_(std::move(fingerprint)) {}

    // Each call gives a new peer, memory-1, then memory-2 and so on, even for the same device and
    // name. Its key is recorded here for authenticatedDeviceID.
    TransportPeerID makeLocalPeer(const QString& displayName) override {
        TransportPeerID peer(QStringLiteral("memory-%1").arg(state_->nextPeer++), displayName, deviceID_,
                             fingerprint_);
        state_->deviceIDByPeerKey.insert(peer.key(), deviceID_);
        return peer;
    }
    std::unique_ptr<TransportSession> makeSession(const TransportPeerID& localPeer) override {
        return std::make_unique<MemorySession>(state_, localPeer);
    }
    std::unique_ptr<TransportAdvertiser> makeAdvertiser(const TransportPeerID& localPeer,
                                                        const DiscoveryInfo& info,
                                                        const QString& serviceType) override {
        return std::make_unique<MemoryAdvertiser>(state_, localPeer, info, serviceType);
    }
    std::unique_ptr<TransportBrowser> makeBrowser(const TransportPeerID& localPeer,
                                                  const QString& serviceType) override {
        return std::make_unique<MemoryBrowser>(state_, localPeer, serviceType);
    }

private:
    std::shared_ptr<State> state_;
    QString deviceID_;
    QString fingerprint_;
};

}  // namespace

// Transports and the objects they make share the state, so it can outlive this object. The
// scheduler is held by reference and must live as long as the state does.
InMemoryNetwork::InMemoryNetwork(Scheduler& scheduler) : state_(std::make_shared<State>(scheduler)) {}
InMemoryNetwork::~InMemoryNetwork() = default;

std::unique_ptr<PeerTransport> InMemoryNetwork::makeTransport(const QString& deviceID,
                                                              const QString& fingerprint) {
    return std::make_unique<MemoryTransport>(state_, deviceID,
                                             fingerprint.isEmpty() ? fingerprintFor(deviceID) : fingerprint);
}

// SHA-256 of the id as 64 hex digits. The same id gives the same fingerprint, so makeTransport and
// setAddress agree when both are left to derive it.
QString InMemoryNetwork::fingerprintFor(const QString& deviceID) {
    return QString::fromLatin1(
        QCryptographicHash::hash(deviceID.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Reports a peer without any advertiser behind it and without regard to separate links. Browsers
// of that owner hear it if they are active when the event runs.
void InMemoryNetwork::emitFound(const TransportPeerID& browserOwner, const TransportPeerID& peer,
                                const std::optional<DiscoveryInfo>& info) {
    for (const auto& [id, browser] : state_->browsers) {
        if (browser.peer == browserOwner) {
            state_->postToBrowser(id, [peer, info](BrowserDelegate& d) { d.browserFoundPeer(peer, info); });
        }
    }
}

void InMemoryNetwork::emitLost(const TransportPeerID& browserOwner, const TransportPeerID& peer) {
    for (const auto& [id, browser] : state_->browsers) {
        if (browser.peer == browserOwner) {
            state_->postToBrowser(id, [peer](BrowserDelegate& d) { d.browserLostPeer(peer); });
        }
    }
}

// Connections are ordered by session id, not by peer, so a may be at either end and both ways
// round are compared.
void InMemoryNetwork::dropConnection(const TransportPeerID& a, const TransportPeerID& b) {
    const auto all = state_->connections;
    for (const auto& key : all) {
        const TransportPeerID& first = state_->sessions.at(key.first).peer;
        const TransportPeerID& second = state_->sessions.at(key.second).peer;
        if ((first == a && second == b) || (first == b && second == a)) {
            state_->breakConnection(key);
        }
    }
}

// Affects one direction and leaves the connection up: with from to to refused, to can still send
// to from.
void InMemoryNetwork::setSendsRefused(const TransportPeerID& from, const TransportPeerID& to, bool refused) {
    if (refused) {
        state_->refusedSends.insert({from.key(), to.key()});
    } else {
        state_->refusedSends.remove({from.key(), to.key()});
    }
}

// Taking a link down breaks its connections at once; bringing it up again only permits new ones,
// and the peers must connect anew. Announcements go on while it is down.
void InMemoryNetwork::setLinkDown(const TransportPeerID& a, const TransportPeerID& b, bool down) {
    if (down) {
        state_->downLinks.insert({a.key(), b.key()});
        state_->downLinks.insert({b.key(), a.key()});
        dropConnection(a, b);
    } else {
        state_->downLinks.remove({a.key(), b.key()});
        state_->downLinks.remove({b.key(), a.key()});
    }
}

// Replaces an earlier address for the same device and fingerprint. The same device under another
// fingerprint has its own address.
void InMemoryNetwork::setAddress(const QString& deviceID, const PeerAddress& address,
                                 const QString& fingerprint) {
    state_->addressByIdentity.insert(
        deviceID + QLatin1Char('/') + (fingerprint.isEmpty() ? fingerprintFor(deviceID) : fingerprint),
        address);
}

// By device id, so it covers all peers of both devices. Connections and finds already reported are
// left as they are.
void InMemoryNetwork::setSeparateLinks(const QString& deviceIDA, const QString& deviceIDB) {
    state_->separateLinks.insert({deviceIDA, deviceIDB});
    state_->separateLinks.insert({deviceIDB, deviceIDA});
}

void InMemoryNetwork::setUnreliableSendsDropped(bool dropped) {
    state_->dropUnreliable = dropped;
}

// Applies to the next start that is not ignored: starting an advertiser already active returns
// before the failure is looked at, and leaves it waiting.
void InMemoryNetwork::failNextAdvertising(const TransportPeerID& peer, const QString& error) {
    state_->advertisingFailures.insert(peer.key(), error);
}

void InMemoryNetwork::failNextBrowsing(const TransportPeerID& peer, const QString& error) {
    state_->browsingFailures.insert(peer.key(), error);
}

bool InMemoryNetwork::isAdvertising(const TransportPeerID& peer) const {
    for (const auto& [id, ad] : state_->advertisers) {
        if (ad.peer == peer && ad.active) {
            return true;
        }
    }
    return false;
}

bool InMemoryNetwork::isBrowsing(const TransportPeerID& peer) const {
    for (const auto& [id, browser] : state_->browsers) {
        if (browser.peer == peer && browser.active) {
            return true;
        }
    }
    return false;
}

// Includes invitations over a link that is down and those no advertiser received.
int InMemoryNetwork::invitationsSent() const {
    return state_->invitationsSent;
}
// Counts messages as they leave the queue, even when the session has no delegate to take them.
int InMemoryNetwork::messagesDelivered() const {
    return state_->messagesDelivered;
}
// Counts what waits in the queues now: one session holding 2 messages and another holding 1 give
// 3. Data sent but not yet brought in by the scheduler is not included.
int InMemoryNetwork::messagesHeld() const {
    int held = 0;
    for (const auto& [id, session] : state_->sessions) {
        for (const auto& [sender, messages] : session.held) {
            held += static_cast<int>(messages.size());
        }
    }
    return held;
}
qint64 InMemoryNetwork::bytesSent() const {
    return state_->bytesSent;
}
QStringList InMemoryNetwork::faults() const {
    return state_->faults;
}

}  // namespace pastiq
