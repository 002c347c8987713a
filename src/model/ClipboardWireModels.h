// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>
#include <string_view>

#include "model/ClipboardPayloadModels.h"
#include "model/PeerModels.h"

namespace pastiq {

// One clip sent to one or more computers.
// How a clip is to be taken: a copy made just now goes on the clipboard; a clip offered when two
// computers (re)connect goes there only when it is newer than the receiver's own; a clip that waited
// for the receiver while it was away behind a newer one goes into its history only.
enum class ClipDelivery { live, offer, history };
std::string_view rawValue(ClipDelivery delivery);
std::optional<ClipDelivery> clipDeliveryFromRawValue(std::string_view raw);

struct ClipboardMessage {
    QUuid id;
    QString senderID;
    QString senderName;
    ClipboardPayload payload;
    Timestamp sentAt = 0;
    // Written only when not live; a reader that does not know the field takes every clip as live.
    ClipDelivery delivery = ClipDelivery::live;
    bool operator==(const ClipboardMessage&) const = default;
};

enum class ClipboardReceiptKind { delivered, clipboardUpdated, skipped };
std::string_view rawValue(ClipboardReceiptKind kind);
std::optional<ClipboardReceiptKind> clipboardReceiptKindFromRawValue(std::string_view raw);
DeliveryState deliveryState(ClipboardReceiptKind kind);

// The answer to one clip.
struct ClipboardReceipt {
    QUuid messageID;
    QString recipientID;
    QString recipientName;
    ClipboardReceiptKind kind = ClipboardReceiptKind::delivered;
    Timestamp sentAt = 0;
    bool operator==(const ClipboardReceipt&) const = default;
};

// The periodic beat that says the sender is still there.
struct PeerPresence {
    QString senderID;
    QString senderName;
    Timestamp sentAt = 0;
    bool operator==(const PeerPresence&) const = default;
};

// Everything computers say to each other once connected: one of three bodies.
struct PastiqWireMessage {
    enum class Kind { clipboard, receipt, presence };
    Kind kind = Kind::clipboard;
    std::optional<ClipboardMessage> clipboard;
    std::optional<ClipboardReceipt> receipt;
    std::optional<PeerPresence> presence;
    bool operator==(const PastiqWireMessage&) const = default;
};

// What an invitation is for besides connecting: the steps of pairing two computers.
enum class PairingIntent {
    none,
    request,  // please pair with me
    accept,   // I trust you now: trust me back
    reject,
    unpair,  // I no longer trust you
};

// Attached to an invitation.
struct PeerInvitationContext {
    QString deviceID;
    QString deviceName;
    PairingIntent pairing = PairingIntent::none;  // an older computer sends none and reads none
    QString requestID{};  // the pairing request a step is about: repeats of one request carry one id
    bool operator==(const PeerInvitationContext&) const = default;
};

QByteArray encodeWireMessage(const PastiqWireMessage& message);
// Strict: a body that is present must be whole; a missing or null body is absent.
std::optional<PastiqWireMessage> decodeWireMessage(const QByteArray& json);

QByteArray encodeInvitationContext(const PeerInvitationContext& context);
std::optional<PeerInvitationContext> decodeInvitationContext(const QByteArray& json);

}  // namespace pastiq
