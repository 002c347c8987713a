// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSslSocket>
#include <deque>

#include "platform/Scheduling.h"
#include "platform/net/PeerFrames.h"

namespace pastiq {

// One TLS connection to another computer, in frames. Writes are queued and handed to the socket a
// window at a time, so a large message neither copies itself into the socket whole nor starves the
// event loop; reads are checked frame by frame against the kinds allowed at the moment. A peer that
// stops in the middle of a frame for longer than the stall limit, or breaks the framing, is dropped.
class PeerConnection : public QObject {
    Q_OBJECT
public:
    static constexpr double kStallLimitSeconds = 20.0;
    // What the socket may hold that we have not read; beyond it, the kernel's window stops the peer.
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;

    // Takes the socket (connected, or being connected) as its child.
    PeerConnection(QSslSocket* socket, Clock& clock, Scheduler& scheduler, QObject* parent = nullptr);
    ~PeerConnection() override;

    QSslSocket* socket() const { return socket_; }
    // Fingerprint of the certificate the peer presented; empty before the handshake.
    QString peerFingerprint() const;

    void setAllowedKinds(std::initializer_list<FrameKind> kinds) { reader_.setAllowedKinds(kinds); }
    void setMessageLimit(quint32 bytes) { reader_.setMessageLimit(bytes); }
    // While paused nothing is taken from the socket: once its bounded buffer is full, TCP makes the
    // peer wait. No frame is delivered while paused, also from bytes already read.
    void setReadingPaused(bool paused);
    // Ends the connection when nothing at all has arrived for this long while reading (0: never):
    // a link that died without a word is noticed although nothing is being sent on it.
    void setIdleLimit(double seconds);
    // Queues one frame; false once the connection is closing or closed.
    bool send(FrameKind kind, const QByteArray& body);
    // Bytes queued and not yet handed to TLS.
    qint64 queuedBytes() const { return queuedBytes_; }
    bool isOpen() const { return !closed_ && !closing_; }

    // Sends what is queued, then closes.
    void finish();
    // Closes at once; closed(reason) follows from the event loop.
    void abort(const QString& reason);

    // Keep-alive probes so a peer that vanished without a word is noticed in well under a minute.
    static void enableKeepAlive(QAbstractSocket* socket);

Q_SIGNALS:
    void frameReceived(pastiq::FrameKind kind, const QByteArray& body);
    // Once, whatever ended the connection.
    void closed(const QString& reason);

private:
    void readAvailable();
    void pump();
    void armStallCheck();
    void checkStall();
    void armIdleCheck();
    void checkIdle();
    void close(const QString& reason);

    QSslSocket* socket_;
    Clock& clock_;
    Scheduler& scheduler_;
    FrameReader reader_;
    std::deque<QByteArray> queue_;
    qsizetype frontOffset_ = 0;
    qint64 queuedBytes_ = 0;
    double lastProgress_ = 0;
    TaskHandle stallCheck_;
    TaskHandle idleCheck_;
    double idleLimit_ = 0;
    // Read from the socket, not yet taken by the reader (it stopped at a pause).
    QByteArray unread_;
    qsizetype unreadOffset_ = 0;
    bool closing_ = false;
    bool closed_ = false;
    bool readingPaused_ = false;
};

}  // namespace pastiq
