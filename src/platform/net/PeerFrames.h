// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <functional>

namespace pastiq {

// What one connection between two computers carries, after TLS: frames of
//   kind (1 byte) | body length (4 bytes, big-endian) | body.
// Every kind has a bound on its body; a frame declaring more is a protocol error found on its
// header, before any of its body is allocated.
enum class FrameKind : quint8 {
    invitation = 1,  // inviter -> invitee, first and only frame before an answer
    acceptance = 2,  // invitee -> inviter
    refusal = 3,     // invitee -> inviter, then the connection closes
    message = 4,     // reliable: clips and receipts
    presence = 5,    // unreliable: may be dropped under load
    // In place of an invitation: who listens here? Answered with one of the invitee's own, then closed.
    introduction = 6,
};

inline constexpr int kFrameHeaderSize = 5;
inline constexpr quint32 kHandshakeFrameLimit = 64 * 1024;
inline constexpr quint32 kPresenceFrameLimit = 64 * 1024;
// Clips are sent whole: a 380 MB image fits once Base64 and JSON are added.
inline constexpr quint32 kMessageFrameLimit = 512u * 1024 * 1024;

quint32 frameLimit(FrameKind kind);
QByteArray frameHeader(FrameKind kind, quint32 bodyLength);

// Cuts a byte stream into frames, whatever the pieces it arrives in. Only the kinds allowed at the
// moment are accepted; anything else stops the reader for good with an error.
class FrameReader {
public:
    // Bit set of FrameKind values.
    void setAllowedKinds(std::initializer_list<FrameKind> kinds);
    // A tighter bound for message frames than kMessageFrameLimit (never a looser one).
    void setMessageLimit(quint32 bytes) { messageLimit_ = std::min(bytes, kMessageFrameLimit); }
    quint32 limit(FrameKind kind) const;

    // Hands every completed frame to onFrame, which returns false when the connection is done with
    // (the rest of the bytes is ignored). Returns false on a protocol error.
    bool feed(QByteArrayView bytes, const std::function<bool(FrameKind, QByteArray&&)>& onFrame);
    // The same, stopping after the frame for which onFrame returns false: the bytes taken (the
    // rest is for a later call), or -1 on a protocol error.
    qsizetype feedUntil(QByteArrayView bytes, const std::function<bool(FrameKind, QByteArray&&)>& onFrame);

    // Part of a frame has arrived and the rest is awaited.
    bool isMidFrame() const { return header_.size() > 0 || inBody_; }
    bool hasFailed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    bool acceptHeader();

    quint32 allowed_ = 0;
    quint32 messageLimit_ = kMessageFrameLimit;
    QByteArray header_;
    bool inBody_ = false;
    FrameKind kind_ = FrameKind::message;
    quint32 length_ = 0;
    QByteArray body_;
    QString error_;
};

}  // namespace pastiq
