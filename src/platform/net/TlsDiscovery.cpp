// SPDX-License-Identifier: GPL-3.0-or-later
// Advertising, browsing, and the invitations a browser sends.
#include <QCoreApplication>
#include <QRegularExpression>

#include "model/Logging.h"
#include "platform/net/TlsNetwork.h"

namespace pastiq::tls {
namespace {
// Announces this computer, finds others and opens connections to them through a shared hub. An
// Advertiser publishes the server's port and fingerprint, and the hub hands it invitations that
// arrive. A Browser gathers addresses in two tables: found_ from announcements, reached_ from
// probes and received invitations. invitePeer merges both and starts an Invitation, which tries
// the endpoints in turn until one shows the expected certificate, then gives that connection to
// the session once the peer accepts. Probe and Invitation delete themselves when done, and
// delegates are called from the event loop.
const QString kDeviceIDKey = QStringLiteral("deviceID");
const QString kFingerprintKey = QStringLiteral("fingerprint");
// What one browser keeps of the announcements it hears, at most.
constexpr qsizetype kMaxFoundRecords = 256;
// The two tables treat a full list differently: keep drops the oldest address for the new one,
// while resolved ignores further addresses.
constexpr qsizetype kMaxAddressesPerRecord = 8;
// Learned from invitations before anyone decided on them: any host that reaches the port can send
// those, so they take the place of the oldest learned ones, never of the others.
constexpr qsizetype kMaxLearnedRecords = 64;

// Accepts the form certificateFingerprint produces: 32 bytes of SHA-256 as 64 lower-case hex
// digits. Upper-case digits do not match, since fingerprints are later compared as plain text.
bool isFingerprint(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(text).hasMatch();
}
}  // namespace

// ---- Advertiser

Advertiser::Advertiser(std::shared_ptr<Hub> hub, TransportPeerID localPeer, DiscoveryInfo info,
                       QString serviceType)
    : hub_(std::move(hub)),
      localPeer_(std::move(localPeer)),
      info_(std::move(info)),
      serviceType_(std::move(serviceType)) {}

// Stopping also takes this advertiser off the hub's list, so the hub does not pick it for later
// invitations.
Advertiser::~Advertiser() {
    stopAdvertisingPeer();
}

// Queued, so the delegate is not called back from inside startAdvertisingPeer. delegate_ is tested
// when the call runs, because it may have been cleared since, and Qt drops the call if the
// advertiser is destroyed first.
void Advertiser::postFailure(const QString& error) {
    QMetaObject::invokeMethod(
        this,
        [this, error] {
            if (delegate_ != nullptr) {
                delegate_->advertiserDidNotStartAdvertising(error);
            }
        },
        Qt::QueuedConnection);
}

// Needs a listening server, because the port it publishes is the server's. A second call while a
// publisher exists does nothing; after a failure to listen no publisher is kept, so a later call
// tries again.
void Advertiser::startAdvertisingPeer() {
    if (publisher_) {
        return;
    }
    if (!hub_->server.isListening()) {
        postFailure(hub_->listenError);
        return;
    }
    publisher_ = hub_->discovery.makePublisher();
    connect(publisher_.get(), &ServicePublisher::failed, this,
            [this](const QString& error) { postFailure(error); });
    // The fingerprint overrides an entry of that name in info_. The device id is not added here:
    // it has to come with info_, since Browser::resolved ignores a record without one.
    QMap<QString, QString> txt(info_);
    txt.insert(kFingerprintKey, hub_->options.identity.fingerprint);
    publisher_->publish(dnsServiceType(serviceType_), instanceName(localPeer_.displayName()),
                        hub_->server.serverPort(), txt);
    // Removing before appending keeps one entry per advertiser and puts it last, where
    // newestAdvertiser looks for the newest.
    hub_->advertisers.removeAll(this);
    hub_->advertisers.append(this);
}

void Advertiser::stopAdvertisingPeer() {
    hub_->advertisers.removeAll(this);
    if (publisher_) {
        publisher_->unpublish();
        publisher_.reset();
    }
}

// Queued like postFailure, so the delegate may take its time or call the handler at once without
// running inside the hub's frame handling.
void Advertiser::deliverInvitation(const TransportPeerID& peer, const std::optional<QByteArray>& context,
                                   InvitationHandler handler) {
    QMetaObject::invokeMethod(
        this,
        [this, peer, context, handler] {
            if (delegate_ != nullptr) {
                delegate_->advertiserDidReceiveInvitation(peer, context, handler);
            }
        },
        Qt::QueuedConnection);
}

// ---- Browser

Browser::Browser(std::shared_ptr<Hub> hub, TransportPeerID localPeer, QString serviceType)
    : hub_(std::move(hub)), localPeer_(std::move(localPeer)), serviceType_(std::move(serviceType)) {}

Browser::~Browser() {
    hub_->browsers.removeAll(this);
}

// Both conditions are tested at delivery, not when the event is queued: an event still waiting
// when stopBrowsingForPeers resets browser_ is dropped. Events raised while browser_ is null go
// nowhere for the same reason.
void Browser::post(std::function<void(BrowserDelegate&)> event) {
    QMetaObject::invokeMethod(
        this,
        [this, event = std::move(event)] {
            if (delegate_ != nullptr && browser_) {
                event(*delegate_);
            }
        },
        Qt::QueuedConnection);
}

void Browser::startBrowsingForPeers() {
    if (browser_) {
        return;
    }
    browser_ = hub_->discovery.makeBrowser();
    // The signals are connected before browse() is called, so a failure reported during that call
    // still reaches the delegate.
    connect(browser_.get(), &ServiceBrowser::resolved, this, &Browser::resolved);
    connect(browser_.get(), &ServiceBrowser::removed, this, &Browser::removed);
    connect(browser_.get(), &ServiceBrowser::failed, this, [this](const QString& error) {
        post([error](BrowserDelegate& d) { d.browserDidNotStartBrowsing(error); });
    });
    browser_->browse(dnsServiceType(serviceType_));
    hub_->browsers.removeAll(this);
    hub_->browsers.append(this);
}

// browser_ doubles as the running flag that post, learn, reachPeer and reached test. The tables
// and learnedOrder_ are emptied together, since learnedOrder_ holds names of entries in reached_.
void Browser::stopBrowsingForPeers() {
    hub_->browsers.removeAll(this);
    browser_.reset();
    found_.clear();
    reached_.clear();
    learnedOrder_.clear();
}

// Stores an address in reached_ and says whether there was room. The limit of 256 + 64 = 320
// entries applies to new names; a name already present is still updated when the table is full.
bool Browser::keep(const QString& name, const TransportPeerID& peer, const QHostAddress& address,
                   quint16 port) {
    if (!reached_.contains(name) && reached_.size() >= kMaxFoundRecords + kMaxLearnedRecords) {
        return false;
    }
    // For a new name this creates an empty entry. If the name now stands for another peer, the old
    // addresses are cleared, because they belonged to a different device or certificate.
    Found& found = reached_[name];
    if (!(found.peer == peer)) {
        found.addresses.clear();
    }
    found.peer = peer;
    // The newest first: it is where the computer was last.
    found.addresses.removeAll(address);
    // An address seen again moves to the front without growing the list. With eight others stored,
    // a new one makes nine and the last, the one unused for longest, is dropped.
    found.addresses.prepend(address);
    if (found.addresses.size() > kMaxAddressesPerRecord) {
        found.addresses.removeLast();
    }
    found.port = port;
    return true;
}

// Called by the hub for an invitation that names a port. The prefix in the name keeps these
// entries apart from those made by reached, which begin with another word.
void Browser::learn(const TransportPeerID& peer, const QHostAddress& address, quint16 port) {
    if (!browser_ || address.isNull()) {
        return;
    }
    const QString name = QStringLiteral("learned ") + peer.key();
    // The name leaves the queue before the limit is tested. With 64 learned, hearing a known peer
    // again leaves 63, so nobody is evicted and the peer becomes the newest; an unknown peer finds
    // 64 and pushes out the oldest.
    learnedOrder_.removeAll(name);
    while (learnedOrder_.size() >= kMaxLearnedRecords) {
        reached_.remove(learnedOrder_.takeFirst());
    }
    if (keep(name, peer, address, port)) {
        learnedOrder_.append(name);
    }
}

void Browser::reachPeer(const PeerAddress& address, const std::optional<TransportPeerID>& expected) {
    if (browser_) {  // a browser stopped reports nothing more
        new Probe(hub_, *this, address, expected);
    }
}

void Browser::reached(const PeerAddress& asked, const TransportPeerID& peer, const QHostAddress& address,
                      quint16 port) {
    // A probe can answer after browsing has stopped. Without this test it would put an entry into
    // the table that stopBrowsingForPeers has just emptied.
    if (!browser_) {
        return;
    }
    if (!keep(QStringLiteral("address ") + asked.toString(), peer, address, port)) {
        notReached(asked, QStringLiteral("too many computers known by address"), false);
        return;
    }
    post([asked, peer](BrowserDelegate& d) { d.browserReachedPeer(asked, peer); });
}

void Browser::notReached(const PeerAddress& asked, const QString& error, bool refused) {
    qCInfo(log::net, "pastiq: no computer as asked at %s: %s", qUtf8Printable(asked.toString()),
           qUtf8Printable(error));
    post([asked, error, refused](BrowserDelegate& d) { d.browserDidNotReach(asked, error, refused); });
}

// Looks at announcements alone, not at reached_. One peer can be announced under several service
// names, and resolved and removed use this to report it once.
bool Browser::isFound(const TransportPeerID& peer) const {
    return std::any_of(found_.cbegin(), found_.cend(), [&peer](const Found& f) { return f.peer == peer; });
}

void Browser::resolved(const ServiceRecord& record) {
    const QString deviceID = record.txt.value(kDeviceIDKey);
    const QString fingerprint = record.txt.value(kFingerprintKey);
    if (deviceID.isEmpty() || deviceID.size() > kMaxGreetingDeviceIDLength || !isFingerprint(fingerprint) ||
        record.port == 0 || record.address.isNull() || deviceID == hub_->options.deviceID) {
        return;  // not a computer we can talk to, or ourselves
    }
    const TransportPeerID peer = peerFor(deviceID, fingerprint, record.name);
    // Reports the old peer as lost, if no other name still announces it, before the new one is
    // reported under the same name. It also erases the entry, so the code below starts with a
    // fresh one.
    if (const auto known = found_.constFind(record.name); known != found_.cend() && !(known->peer == peer)) {
        removed(record.name);  // the name now belongs to someone else
    }
    if (!found_.contains(record.name) && found_.size() >= kMaxFoundRecords) {
        return;  // a flood of announcements; the ones we know keep working
    }
    Found& found = found_[record.name];
    // operator[] has just created the entry if the name was unknown, and a null peer is how that
    // shows.
    const bool isNew = found.peer.isNull();
    // Has to be worked out before found.peer is set below: afterwards isFound would match this
    // very record, and a new peer would never be reported.
    const bool alreadyReported = isNew && isFound(peer);
    // A computer started again under the same name listens on another port: said like a new finding,
    // so that it is tried there now rather than at the next retry.
    const bool added =
        !found.addresses.contains(record.address) && found.addresses.size() < kMaxAddressesPerRecord;
    // Example: a known name going from port 4000 to 4001 counts as moved and is reported again,
    // while an identical record repeated changes nothing and stays silent.
    const bool moved = !isNew && (found.port != record.port || added);
    found.peer = peer;
    if (added) {
        found.addresses.append(record.address);
    }
    found.port = record.port;
    if ((isNew && !alreadyReported) || moved) {
        post([peer, info = DiscoveryInfo{{kDeviceIDKey, deviceID}}](BrowserDelegate& d) {
            d.browserFoundPeer(peer, info);
        });
    }
}

void Browser::removed(const QString& name) {
    const auto it = found_.find(name);
    if (it == found_.end()) {
        return;
    }
    // Copied because erasing destroys the entry. The erase comes before isFound, so the question
    // is whether another name still announces the peer; only if none does is it reported lost.
    const Found gone = *it;
    found_.erase(it);
    if (!isFound(gone.peer)) {
        post([peer = gone.peer](BrowserDelegate& d) { d.browserLostPeer(peer); });
    }
}

void Browser::invitePeer(const TransportPeerID& peer, TransportSession& session,
                         const std::optional<QByteArray>& context, double timeoutSeconds) {
    // Only this transport's own sessions can adopt a connection; another kind of session is
    // ignored without a state change.
    auto* inviter = dynamic_cast<Session*>(&session);
    if (inviter == nullptr) {
        return;
    }
    inviter->postState(peer, SessionState::connecting);
    // Anyone can repeat a computer's announcement with an address of its own: every record of the
    // peer is tried, so one false record cannot keep us from the real computer.
    QList<Found> records;
    // Announced records come first, so their endpoints are tried before those learned or reached
    // by address.
    for (const QHash<QString, Found>* kept : {&found_, &reached_}) {
        for (const Found& f : *kept) {
            if (f.peer == peer) {
                records.append(f);
            }
        }
    }
    // Besides telling the session, this return keeps a promise to Invitation, whose constructor
    // takes the peer from the first record.
    if (records.isEmpty()) {
        inviter->postState(peer, SessionState::notConnected);
        return;
    }
    new Invitation(hub_, *inviter, std::move(records), context, timeoutSeconds);
}

// ---- Probe

Probe::Probe(std::shared_ptr<Hub> hub, Browser& browser, PeerAddress address,
             std::optional<TransportPeerID> expected)
    // No parent: it holds the hub, and deletes itself once answered or failed.
    : hub_(std::move(hub)), browser_(&browser), address_(std::move(address)), expected_(std::move(expected)) {
    // The scheduler holds a QPointer, not the probe itself, so a callback that runs after the
    // probe is gone does nothing.
    timeout_ = hub_->scheduler.schedule(kProbeTimeoutSeconds, [self = QPointer<Probe>(this)] {
        if (self) {
            self->fail(QCoreApplication::translate("TlsNetwork", "no answer in time"));
        }
    });
    socket_ = new QSslSocket;
    socket_->setSslConfiguration(hub_->tlsConfiguration());
    connection_ = new PeerConnection(socket_, hub_->clock, hub_->scheduler, this);
    connect(socket_, &QAbstractSocket::connected, this, [this] { socket_->startClientEncryption(); });
    connect(socket_, &QSslSocket::encrypted, this, &Probe::encrypted);
    connect(connection_, &PeerConnection::frameReceived, this, &Probe::frame);
    connect(connection_, &PeerConnection::closed, this, [this](const QString& reason) { fail(reason); });
    // A name is looked up by Qt; every address it has is tried in turn.
    socket_->connectToHost(address_.host, address_.port);
}

Probe::~Probe() {
    timeout_.cancel();
}

// With an expected peer, the certificate has to match before anything is sent. Without one,
// whichever certificate answers becomes part of the peer's identity in frame.
void Probe::encrypted() {
    if (expected_ && connection_->peerFingerprint() != expected_->fingerprint()) {
        fail(QCoreApplication::translate("TlsNetwork", "it answers with another certificate"), true);
        return;
    }
    connection_->setAllowedKinds({FrameKind::introduction, FrameKind::refusal});
    connection_->send(FrameKind::introduction, {});
}

void Probe::frame(FrameKind kind, const QByteArray& body) {
    // A refusal takes the same path as an unreadable introduction: greeting stays empty and the
    // probe fails. The port is optional in a greeting but required here, because the browser
    // stores it for later invitations.
    const std::optional<PeerGreeting> greeting =
        kind == FrameKind::introduction ? decodeGreeting(body) : std::nullopt;
    if (!greeting || !greeting->port) {
        fail(QCoreApplication::translate("TlsNetwork", "it does not say who it is"));
        return;
    }
    if (greeting->deviceID == hub_->options.deviceID) {
        fail(QCoreApplication::translate("TlsNetwork", "it is this computer"));
        return;
    }
    if (expected_ && greeting->deviceID != expected_->deviceID()) {
        fail(QCoreApplication::translate("TlsNetwork", "it answers as another computer"), true);
        return;
    }
    const TransportPeerID peer = peerFor(greeting->deviceID, connection_->peerFingerprint(), greeting->name);
    // Reached again at the address that answered, on the port it says it listens on.
    const QHostAddress address = socket_->peerAddress();
    const quint16 port = *greeting->port;
    // Peer, address and port are copied out above because finish aborts the connection they are
    // read from.
    finish();
    if (Browser* browser = browser_.data()) {
        browser->reached(address_, peer, address, port);
    }
}

// done_ lets the first outcome win, so the browser hears one answer per probe even if a timeout
// and a closed connection follow each other.
void Probe::fail(const QString& reason, bool refused) {
    if (done_) {
        return;
    }
    finish();
    if (Browser* browser = browser_.data()) {
        browser->notReached(address_, reason, refused);
    }
}

void Probe::finish() {
    done_ = true;
    timeout_.cancel();
    // Disconnecting first keeps the abort from coming back through the closed signal. Deletion is
    // deferred because this can run inside a signal of the connection itself.
    connection_->disconnect(this);
    connection_->abort(QStringLiteral("asked"));
    deleteLater();
}

// ---- Invitation

Invitation::Invitation(std::shared_ptr<Hub> hub, Session& session, QList<Browser::Found> records,
                       std::optional<QByteArray> context, double timeoutSeconds)
    // No parent: it holds the hub, and deletes itself once answered, refused or timed out.
    : hub_(std::move(hub)),
      session_(&session),
      localName_(session.localPeer().displayName()),
      peer_(records.front().peer),
      context_(std::move(context)) {
    // The same address and port may stand in several records. Two announced addresses on port 5000
    // plus a reached record repeating one of them give two endpoints, not three.
    for (const Browser::Found& record : std::as_const(records)) {
        for (const QHostAddress& address : record.addresses) {
            if (const QPair<QHostAddress, quint16> endpoint(address, record.port);
                !endpoints_.contains(endpoint)) {
                endpoints_.append(endpoint);
            }
        }
    }
    // One timeout spans all endpoints together; it is not restarted by tryNextAddress, so a slow
    // first address uses up time of the later ones.
    timeout_ = hub_->scheduler.schedule(timeoutSeconds, [self = QPointer<Invitation>(this)] {
        if (self) {
            self->fail(QStringLiteral("no answer in time"));
        }
    });
    tryNextAddress();
}

Invitation::~Invitation() {
    timeout_.cancel();
}

void Invitation::tryNextAddress() {
    // The previous connection is cut off before it is dropped, so its late signals cannot advance
    // the list a second time. deleteLater is needed because its own closed signal may have led
    // here.
    if (connection_ != nullptr) {
        connection_->disconnect(this);
        connection_->deleteLater();
        connection_ = nullptr;
    }
    if (nextEndpoint_ >= endpoints_.size()) {
        fail(QStringLiteral("unreachable"));
        return;
    }
    endpoint_ = endpoints_.at(nextEndpoint_++);
    const auto [address, port] = endpoint_;
    auto* socket = new QSslSocket;
    socket->setSslConfiguration(hub_->tlsConfiguration());
    connection_ = new PeerConnection(socket, hub_->clock, hub_->scheduler, this);
    connect(socket, &QAbstractSocket::connected, this, [socket] {
        PeerConnection::enableKeepAlive(socket);
        socket->startClientEncryption();
    });
    connect(socket, &QSslSocket::encrypted, this, &Invitation::encrypted);
    connect(connection_, &PeerConnection::frameReceived, this, &Invitation::frame);
    connect(connection_, &PeerConnection::closed, this, [this, socket](const QString& reason) {
        // Closed before encryption means this endpoint did not work, and the next is tried. Once
        // encrypted, the peer itself has ended the talk, so the whole invitation fails.
        if (socket->isEncrypted()) {
            fail(reason);
        } else {
            tryNextAddress();
        }
    });
    socket->connectToHost(address, port);
}

void Invitation::encrypted() {
    // The peer was chosen by its announced certificate: only that certificate makes it that peer.
    if (connection_->peerFingerprint() != peer_.fingerprint()) {
        qCInfo(log::net, "pastiq: an address announced for %s answers with another certificate",
               qUtf8Printable(peer_.displayName()));
        // The socket is already encrypted here, so without this disconnect the closed handler
        // would take the abort for the end of the invitation and call fail instead of leaving the
        // next endpoint to be tried.
        connection_->disconnect(this);
        connection_->abort(QStringLiteral("the certificate is not the one its service advertises"));
        tryNextAddress();
        return;
    }
    connection_->setAllowedKinds({FrameKind::acceptance, FrameKind::refusal});
    connection_->send(FrameKind::invitation,
                      encodeGreeting({hub_->options.deviceID, localName_, context_, hub_->listeningPort()}));
}

void Invitation::frame(FrameKind kind, const QByteArray& body) {
    if (kind == FrameKind::refusal) {
        fail(QStringLiteral("declined"));
        return;
    }
    // encrypted allowed two kinds of frame, so what is not a refusal is an acceptance. Its device
    // id must be the invited one; the name in it is not compared.
    const std::optional<PeerGreeting> greeting = decodeGreeting(body);
    if (!greeting || greeting->deviceID != peer_.deviceID()) {
        fail(QStringLiteral("the answer names another device"));
        return;
    }
    Session* session = session_.data();
    if (session == nullptr) {
        fail(QStringLiteral("the session is gone"));
        return;
    }
    done_ = true;
    timeout_.cancel();
    // std::exchange clears connection_ as the session takes the connection over, so this object no
    // longer holds it when it is deleted. The endpoint passed along is the one that answered.
    session->adopt(peer_, peer_.deviceID(), std::exchange(connection_, nullptr),
                   endpointOf(endpoint_.first, endpoint_.second));
    deleteLater();
}

void Invitation::fail(const QString& reason) {
    if (done_) {
        return;
    }
    // Set before the abort and the state change, so a further failure reported meanwhile returns
    // at the top.
    done_ = true;
    timeout_.cancel();
    qCInfo(log::net, "pastiq: invitation to %s failed: %s", qUtf8Printable(peer_.displayName()),
           qUtf8Printable(reason));
    if (connection_ != nullptr) {
        connection_->disconnect(this);
        connection_->abort(reason);
    }
    // Another attempt beside this one may have connected meanwhile: then nothing has changed.
    if (Session* session = session_.data();
        session != nullptr && !session->connectedPeers().contains(peer_)) {
        session->postState(peer_, SessionState::notConnected);
    }
    deleteLater();
}

}  // namespace pastiq::tls
