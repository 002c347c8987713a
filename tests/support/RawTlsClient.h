// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A TLS client of our own making, to send what a well-behaved transport never would.

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "platform/net/PeerFrames.h"
#include "platform/net/PeerGreeting.h"
#include "platform/net/TlsIdentity.h"

namespace pastiq::test {

// Runs the event loop until done() holds; false after timeoutMs.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

inline QByteArray frame(FrameKind kind, const QByteArray& body) {
    return frameHeader(kind, static_cast<quint32>(body.size())) + body;
}

inline QByteArray invitationFrame(const QString& deviceID,
                                  const std::optional<QByteArray>& context = std::nullopt,
                                  const QString& name = QStringLiteral("Stranger")) {
    return frame(FrameKind::invitation, encodeGreeting({deviceID, name, context}));
}

// With its own fresh certificate; from a chosen local address when given one.
class RawClient {
public:
    explicit RawClient(bool useTls = true, const QHostAddress& from = {})
        : identity_(TlsIdentity::loadOrCreate(folder_.path())), useTls_(useTls) {
        if (!from.isNull()) {
            socket_.bind(from);
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity_.certificate);
        configuration.setPrivateKey(identity_.privateKey);
        configuration.setPeerVerifyMode(QSslSocket::QueryPeer);
        socket_.setSslConfiguration(configuration);
        // Closed also when the server dropped it before it counted as connected.
        QObject::connect(&socket_, &QAbstractSocket::stateChanged,
                         [this](QAbstractSocket::SocketState state) {
                             if (state == QAbstractSocket::UnconnectedState) {
                                 closed_ = true;
                             }
                         });
        QObject::connect(&socket_, &QIODevice::readyRead, [this] { received_ += socket_.readAll(); });
    }

    bool connectTo(quint16 port) {
        // The server runs on this thread: wait in the event loop, never in a blocking call.
        if (useTls_) {
            socket_.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
            return waitUntil([this] { return socket_.isEncrypted() || closed_; }) && !closed_;
        }
        socket_.connectToHost(QHostAddress::LocalHost, port);
        return waitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; }) &&
               !closed_;
    }
    void send(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
    }
    bool waitClosed() {
        return waitUntil([this] { return closed_; });
    }
    bool waitAccepted() {
        return waitUntil([this] { return received_.size() >= kFrameHeaderSize; }) &&
               static_cast<FrameKind>(received_.at(0)) == FrameKind::acceptance;
    }
    bool isClosed() const { return closed_; }
    void kill() { socket_.abort(); }
    QString fingerprint() const { return identity_.fingerprint; }

private:
    QTemporaryDir folder_;
    TlsIdentity identity_;
    bool useTls_;
    QSslSocket socket_;
    QByteArray received_;
    bool closed_ = false;
};

}  // namespace pastiq::test
