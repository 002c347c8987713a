// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/PeerFrames.h"

#include <QtEndian>
#include <algorithm>

#include "model/JsonReader.h"
#include "model/LargeBuffer.h"

namespace pastiq {
namespace {

// Kind n takes bit n: acceptance (2) and refusal (3) together give 4 | 8 = 12.
quint32 bit(FrameKind kind) {
    return 1u << static_cast<quint8>(kind);
}

bool isKnown(quint8 raw) {
    return raw >= static_cast<quint8>(FrameKind::invitation) &&
           raw <= static_cast<quint8>(FrameKind::introduction);
}
}  // namespace

quint32 frameLimit(FrameKind kind) {
    switch (kind) {
        case FrameKind::invitation:
        case FrameKind::acceptance:
        case FrameKind::refusal:
        case FrameKind::introduction:
            return kHandshakeFrameLimit;
        case FrameKind::presence:
            return kPresenceFrameLimit;
        case FrameKind::message:
            return kMessageFrameLimit;
    }
    return 0;
}

QByteArray frameHeader(FrameKind kind, quint32 bodyLength) {
    QByteArray header(kFrameHeaderSize, Qt::Uninitialized);
    header[0] = static_cast<char>(kind);
    qToBigEndian(bodyLength, header.data() + 1);
    return header;
}

void FrameReader::setAllowedKinds(std::initializer_list<FrameKind> kinds) {
    // The new set replaces the old one. It is consulted on headers only, so a body already begun
    // is still delivered.
    allowed_ = 0;
    for (FrameKind kind : kinds) {
        allowed_ |= bit(kind);
    }
}

quint32 FrameReader::limit(FrameKind kind) const {
    return kind == FrameKind::message ? messageLimit_ : frameLimit(kind);
}

bool FrameReader::acceptHeader() {
    const auto raw = static_cast<quint8>(header_[0]);
    length_ = qFromBigEndian<quint32>(header_.constData() + 1);
    header_.clear();
    if (!isKnown(raw)) {
        error_ = QStringLiteral("unknown frame kind %1").arg(raw);
        return false;
    }
    kind_ = static_cast<FrameKind>(raw);
    if ((allowed_ & bit(kind_)) == 0) {
        error_ = QStringLiteral("frame of kind %1 not allowed now").arg(raw);
        return false;
    }
    if (length_ > limit(kind_)) {
        error_ = QStringLiteral("frame of %1 bytes exceeds the bound of %2").arg(length_).arg(limit(kind_));
        return false;
    }
    inBody_ = true;
    body_ = QByteArray();
    // The whole body at once, in huge pages where the kernel has them: growing it piece by piece
    // costs a copy and a page fault per piece. Reserved pages take memory only once bytes land in
    // them, so a peer that declares much and sends little holds address space, not memory, until
    // its stall gets it dropped. The room behind it lets the JSON reader read it where it is.
    reserveLarge(body_, length_ + static_cast<qsizetype>(simdjson::SIMDJSON_PADDING));
    return true;
}

bool FrameReader::feed(QByteArrayView bytes, const std::function<bool(FrameKind, QByteArray&&)>& onFrame) {
    return feedUntil(bytes, onFrame) >= 0;
}

qsizetype FrameReader::feedUntil(QByteArrayView bytes,
                                 const std::function<bool(FrameKind, QByteArray&&)>& onFrame) {
    if (hasFailed()) {
        return -1;
    }
    const qsizetype total = bytes.size();
    while (true) {
        if (!inBody_) {
            const qsizetype take = std::min<qsizetype>(kFrameHeaderSize - header_.size(), bytes.size());
            header_.append(bytes.first(take));
            bytes = bytes.sliced(take);
            if (header_.size() < kFrameHeaderSize) {
                return total - bytes.size();
            }
            if (!acceptHeader()) {
                return -1;
            }
        }
        const qsizetype take = std::min<qsizetype>(length_ - body_.size(), bytes.size());
        body_.append(bytes.first(take));
        bytes = bytes.sliced(take);
        if (body_.size() < static_cast<qsizetype>(length_)) {
            return total - bytes.size();
        }
        inBody_ = false;
        const bool goOn = onFrame(kind_, std::move(body_));
        body_ = QByteArray();
        if (!goOn || bytes.isEmpty()) {
            return total - bytes.size();
        }
    }
}

}  // namespace pastiq
