// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/PeerConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QPointer>
#include <QTimer>

#include "platform/net/TlsIdentity.h"

namespace pastiq {
namespace {
// Bytes handed to TLS at a time, and how much may wait inside the socket before more is handed.
constexpr qint64 kWriteChunk = 256 * 1024;
// pump() tests this before each write, so what the socket holds can pass it by nearly one chunk:
// at one byte under 1 MiB a further 256 KiB still goes in.
constexpr qint64 kSocketWindow = 1024 * 1024;
constexpr qint64 kReadChunk = 4 * 1024 * 1024;

void setOption(int fd, int level, int name, int value) {
    ::setsockopt(fd, level, name, &value, sizeof value);
}
}  // namespace

// Both write signals lead to pump() because its window counts plain bytes as well as encrypted
// ones, and either count going down can make room for more.
PeerConnection::PeerConnection(QSslSocket* socket, Clock& clock, Scheduler& scheduler, QObject* parent)
    : QObject(parent), socket_(socket), clock_(clock), scheduler_(scheduler) {
    socket_->setParent(this);
    socket_->setReadBufferSize(kReadBufferBytes);
    lastProgress_ = clock_.monotonicSeconds();
    connect(socket_, &QIODevice::readyRead, this, &PeerConnection::readAvailable);
    connect(socket_, &QIODevice::bytesWritten, this, &PeerConnection::pump);
    connect(socket_, &QSslSocket::encryptedBytesWritten, this, &PeerConnection::pump);
    connect(socket_, &QAbstractSocket::disconnected, this,
            [this] { close(QStringLiteral("the peer closed the connection")); });
    connect(socket_, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { close(socket_->errorString()); });
}

PeerConnection::~PeerConnection() {
    stallCheck_.cancel();
    idleCheck_.cancel();
    closed_ = true;
    // Comes before abort(), whose disconnected signal would otherwise call back into an object
    // that is being destroyed.
    socket_->disconnect(this);
    socket_->abort();
}

QString PeerConnection::peerFingerprint() const {
    return certificateFingerprint(socket_->peerCertificate());
}

void PeerConnection::enableKeepAlive(QAbstractSocket* socket) {
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (fd < 0) {
        return;
    }
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // By these three values alone, a silent peer is given up after 10 + 3 * 5 = 25 seconds.
    setOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, 10);
    setOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, 5);
    setOption(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
    // Data unacknowledged this long also ends the connection.
    setOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, 15000);
}

// True means queued, not delivered. Header and body are separate queue entries, and both count in
// queuedBytes_: a 10-byte body adds 15.
bool PeerConnection::send(FrameKind kind, const QByteArray& body) {
    if (!isOpen()) {
        return false;
    }
    queue_.push_back(frameHeader(kind, static_cast<quint32>(body.size())));
    queuedBytes_ += kFrameHeaderSize;
    // An empty entry must never be queued: pump() would write 0 bytes, take that for an error and
    // stay stuck on it.
    if (!body.isEmpty()) {
        queue_.push_back(body);  // shared, not copied
        queuedBytes_ += body.size();
    }
    pump();
    return true;
}

void PeerConnection::pump() {
    if (closed_ || !socket_->isEncrypted()) {
        return;
    }
    while (!queue_.empty() && socket_->bytesToWrite() + socket_->encryptedBytesToWrite() < kSocketWindow) {
        const QByteArray& front = queue_.front();
        // A body of 600 KiB goes out as 256, 256 and 88 KiB. The offset moves by what the socket
        // really took, so a short write resumes at the right byte.
        const qint64 n = std::min<qint64>(kWriteChunk, front.size() - frontOffset_);
        const qint64 written = socket_->write(front.constData() + frontOffset_, n);
        if (written <= 0) {
            return;  // an error follows through errorOccurred
        }
        frontOffset_ += written;
        queuedBytes_ -= written;
        if (frontOffset_ == front.size()) {
            queue_.pop_front();
            frontOffset_ = 0;
        }
    }
    // Encrypted bytes may still be pending here, since disconnectFromHost() itself waits for them
    // to be written. The disconnected signal then leads to close().
    if (closing_ && queue_.empty() && socket_->bytesToWrite() == 0) {
        socket_->disconnectFromHost();
    }
}

void PeerConnection::finish() {
    if (!isOpen()) {
        return;
    }
    // From here send() refuses and reading stops, but pump() goes on, as it looks only at closed_.
    closing_ = true;
    reader_.setAllowedKinds({});
    pump();
}

void PeerConnection::abort(const QString& reason) {
    if (closed_) {
        return;
    }
    closing_ = true;
    // Listeners hear of it from the event loop, never from inside a call of theirs.
    socket_->disconnect(this);
    // With the signals already cut, the disconnect caused here can't reach close() first and
    // replace the caller's reason with its own.
    socket_->abort();
    QTimer::singleShot(0, this, [this, reason] { close(reason); });
}

// Resuming reads from the event loop, not directly, because a frame's listener may call this while
// the reader is still inside feedUntil().
void PeerConnection::setReadingPaused(bool paused) {
    if (readingPaused_ == paused) {
        return;
    }
    readingPaused_ = paused;
    if (!paused) {
        lastProgress_ = clock_.monotonicSeconds();  // the wait was ours, not a stall of the peer's
        // What arrived meanwhile raises no new readyRead.
        QTimer::singleShot(0, this, &PeerConnection::readAvailable);
    }
}

void PeerConnection::readAvailable() {
    while (!closed_ && !closing_ && !readingPaused_) {
        if (unreadOffset_ >= unread_.size()) {
            if (socket_->bytesAvailable() <= 0) {
                break;
            }
            unread_ = socket_->read(std::min(socket_->bytesAvailable(), kReadChunk));
            unreadOffset_ = 0;
            lastProgress_ = clock_.monotonicSeconds();
        }
        // A pause asked for by a frame's listener stops the next frame, not only the next read.
        const qsizetype taken = reader_.feedUntil(QByteArrayView(unread_).sliced(unreadOffset_),
                                                  [this](FrameKind kind, QByteArray&& body) {
                                                      if (closed_ || closing_) {
                                                          return false;
                                                      }
                                                      Q_EMIT frameReceived(kind, body);
                                                      // Looked at after the signal, as the listener may
                                                      // have called finish(), abort() or
                                                      // setReadingPaused().
                                                      return !closed_ && !closing_ && !readingPaused_;
                                                  });
        if (taken < 0) {
            abort(QStringLiteral("protocol error: ") + reader_.error());
            return;
        }
        // If a listener pauses after a 300-byte frame out of 900 bytes read, the other 600 stay in
        // unread_ and are parsed first on resuming.
        unreadOffset_ += taken;
        if (unreadOffset_ >= unread_.size()) {
            unread_ = QByteArray();
            unreadOffset_ = 0;
        }
    }
    armStallCheck();
}

// Silence counts from the last bytes read, not from this call, so a limit that is already exceeded
// ends the connection almost at once.
void PeerConnection::setIdleLimit(double seconds) {
    idleLimit_ = seconds;
    idleCheck_.cancel();
    armIdleCheck();
}

void PeerConnection::armIdleCheck() {
    if (idleLimit_ <= 0 || closed_) {
        return;
    }
    // With a limit of 60 and the last bytes 45 seconds ago, the check runs in 15. Reads only move
    // lastProgress_; checkIdle() then arms itself for the rest.
    const double remaining = idleLimit_ - (clock_.monotonicSeconds() - lastProgress_);
    idleCheck_ = scheduler_.schedule(std::max(remaining, 0.05), [self = QPointer<PeerConnection>(this)] {
        if (self) {
            self->checkIdle();
        }
    });
}

void PeerConnection::checkIdle() {
    if (closed_) {
        return;
    }
    // Time spent paused by us is not the peer's silence.
    if (readingPaused_) {
        lastProgress_ = clock_.monotonicSeconds();
    } else if (clock_.monotonicSeconds() - lastProgress_ >= idleLimit_) {
        abort(QStringLiteral("nothing heard for %1 s").arg(idleLimit_));
        return;
    }
    armIdleCheck();
}

// One check at a time, and only while a frame is incomplete. Any bytes read put the limit off, so
// a slow peer is kept and only a silent one dropped.
void PeerConnection::armStallCheck() {
    if (!reader_.isMidFrame() || readingPaused_ || stallCheck_.isPending()) {
        return;
    }
    const double remaining = kStallLimitSeconds - (clock_.monotonicSeconds() - lastProgress_);
    stallCheck_ = scheduler_.schedule(std::max(remaining, 0.0), [self = QPointer<PeerConnection>(this)] {
        if (self) {
            self->checkStall();
        }
    });
}

void PeerConnection::checkStall() {
    if (closed_ || readingPaused_) {
        return;  // resuming arms the check again
    }
    if (reader_.isMidFrame() && clock_.monotonicSeconds() - lastProgress_ >= kStallLimitSeconds) {
        abort(QStringLiteral("the peer stalled in the middle of a frame"));
    } else {
        // Bytes came since the check was armed, so it waits out the remainder; between frames this
        // arms nothing, and readAvailable() does it later.
        armStallCheck();
    }
}

// Several paths can end here for one connection, such as an error followed by disconnected; the
// first reason wins. The signal goes out last, so listeners already see isOpen() false and nothing
// queued.
void PeerConnection::close(const QString& reason) {
    if (closed_) {
        return;
    }
    closed_ = true;
    closing_ = true;
    stallCheck_.cancel();
    idleCheck_.cancel();
    queue_.clear();
    queuedBytes_ = 0;
    Q_EMIT closed(reason);
}

}  // namespace pastiq
