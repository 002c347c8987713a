// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pastiq {

// The body of an invitation or acceptance frame: who is speaking, under which name, and (for an
// invitation) the inviter's context bytes. The device id is bound to the certificate of the
// connection it arrives on. The port is where the speaker takes connections, so a computer that was
// not announced to us can be reached again.
struct PeerGreeting {
    QString deviceID;
    QString name;
    std::optional<QByteArray> context;
    std::optional<quint16> port{};

    bool operator==(const PeerGreeting&) const = default;
};

inline constexpr qsizetype kMaxGreetingDeviceIDLength = 128;
inline constexpr qsizetype kMaxGreetingNameLength = 255;

QByteArray encodeGreeting(const PeerGreeting& greeting);
// nullopt unless a JSON object with a non-empty device id and a name within their bounds.
std::optional<PeerGreeting> decodeGreeting(const QByteArray& body);

}  // namespace pastiq
