// SPDX-License-Identifier: GPL-3.0-or-later
// One computer on the real network stack (Avahi on the system bus, TLS), run inside a network
// namespace by avahi_namespaces.sh: it advertises, finds the expected other computer, connects
// (the lower device id invites), exchanges one message and prints what happened, until it is stopped.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "TlsPeers.h"
#include "platform/linux/QtScheduling.h"
#include "platform/net/AvahiServiceDiscovery.h"

using namespace pastiq;

namespace {

// Turns one peer's discovery and session events into printed lines, so that a run can be followed
// from its output. main builds the transport and hands it to a Probe, which starts advertising and
// browsing in its constructor. Finding the expected peer leads to an invitation from one side and
// acceptance by the other, and the connected event then sends the greeting. main runs the event
// loop until the timer ends it.
void say(const QString& line) {
    std::printf("%s\n", qUtf8Printable(line));
    // Output to a pipe is normally held in a buffer; flushing lets a reader see each line at once,
    // and keeps it if the process is killed.
    std::fflush(stdout);
}

class Probe final : public SessionDelegate, public AdvertiserDelegate, public BrowserDelegate {
public:
    Probe(QString own, QString other, TlsPeerTransport& transport, const QString& name)
        : own_(std::move(own)), other_(std::move(other)), transport_(transport) {
        local_ = transport_.makeLocalPeer(name);
        session_ = transport_.makeSession(local_);
        session_->setDelegate(this);
        advertiser_ =
            transport_.makeAdvertiser(local_, {{QStringLiteral("deviceID"), own_}}, QStringLiteral("pastiq"));
        // Set before starting, as with the browser below, so that even the first event finds its
        // delegate.
        advertiser_->setDelegate(this);
        advertiser_->startAdvertisingPeer();
        browser_ = transport_.makeBrowser(local_, QStringLiteral("pastiq"));
        browser_->setDelegate(this);
        browser_->startBrowsingForPeers();
    }

    void sessionPeerDidChangeState(const TransportPeerID& peer, SessionState state) override {
        if (state == SessionState::connected) {
            // The id printed here comes from the session, not from the discovery info that
            // browserFoundPeer prints.
            say(QStringLiteral("connected: %1 as %2")
                    .arg(peer.displayName(), *session_->authenticatedDeviceID(peer)));
            session_->sendData(QStringLiteral("hello from %1").arg(own_).toUtf8(), peer, SendMode::reliable);
        } else if (state == SessionState::notConnected) {
            say(QStringLiteral("not connected: %1").arg(peer.displayName()));
        }
    }
    void sessionDidReceiveData(const QByteArray& data, const TransportPeerID&) override {
        say(QStringLiteral("received: %1").arg(QString::fromUtf8(data)));
    }
    void advertiserDidReceiveInvitation(const TransportPeerID& peer, const std::optional<QByteArray>&,
                                        InvitationHandler handler) override {
        say(QStringLiteral("invited by: %1").arg(peer.displayName()));
        // The invited side joins with the same session it would invite from, so
        // sessionPeerDidChangeState reports the connection whichever side began it.
        handler.accept(*session_);
    }
    void advertiserDidNotStartAdvertising(const QString& error) override {
        say(QStringLiteral("Advertising failed: %1").arg(error));
    }
    void browserFoundPeer(const TransportPeerID& peer, const std::optional<DiscoveryInfo>& info) override {
        const QString deviceID = info.value_or(DiscoveryInfo()).value(QStringLiteral("deviceID"));
        say(QStringLiteral("found: %1 deviceID=%2 entries=%3")
                .arg(peer.displayName(), deviceID)
                .arg(info.value_or(DiscoveryInfo()).size()));
        // Compared as text, so "10" is lower than "9". With ids "a1" and "b2", only "a1" invites,
        // which avoids two crossing invitations; equal ids never invite. A peer without info has
        // an empty id and is not invited either, since no string sorts before an empty one.
        if (deviceID == other_ && own_ < other_) {
            browser_->invitePeer(peer, *session_, QByteArray("context"), 10);
        }
    }
    void browserLostPeer(const TransportPeerID& peer) override {
        say(QStringLiteral("lost: %1").arg(peer.displayName()));
    }
    void browserDidNotStartBrowsing(const QString& error) override {
        say(QStringLiteral("Browsing failed: %1").arg(error));
    }

private:
    QString own_;
    QString other_;
    TlsPeerTransport& transport_;
    TransportPeerID local_;
    // Declared before the advertiser and browser and so destroyed after them, because their
    // callbacks use *session_.
    std::unique_ptr<TransportSession> session_;
    std::unique_ptr<TransportAdvertiser> advertiser_;
    std::unique_ptr<TransportBrowser> browser_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption id(QStringLiteral("device-id"), QStringLiteral("Own device id."),
                                QStringLiteral("id"));
    const QCommandLineOption other(QStringLiteral("expect"), QStringLiteral("The other device id."),
                                   QStringLiteral("id"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Advertised name."),
                                  QStringLiteral("name"));
    parser.addOptions({id, other, name});
    parser.process(app);

    // A new empty folder for each run, removed when main returns, so no identity carries over from
    // one run to the next.
    QTemporaryDir folder;
    SystemClock clock;
    QtScheduler scheduler(&app);
    AvahiServiceDiscovery discovery;
    TlsPeerTransport transport(
        {parser.value(id), TlsIdentity::loadOrCreate(folder.path()), QHostAddress::Any, 0}, discovery, clock,
        scheduler);
    // Declared last and so destroyed first, while the transport it refers to still exists.
    Probe probe(parser.value(id), parser.value(other), transport, parser.value(name));
    // Fires even after a successful exchange: a probe left alone for 60 s prints this and exits
    // with 1, so the printed lines, not the exit code, tell whether it connected.
    QTimer::singleShot(60000, [] {
        say(QStringLiteral("timed out"));
        QCoreApplication::exit(1);
    });
    return QCoreApplication::exec();
}
