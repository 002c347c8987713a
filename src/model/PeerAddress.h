// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace pastiq {

// The port a computer listens on when the person fixes one, and the one tried when an address is
// given without a port.
inline constexpr quint16 kDefaultPeerPort = 45721;

// Where another computer listens: a host (a name, an IPv4 address, or an IPv6 address without
// brackets, with its zone when it has one) and a port. Typed by a person or learned from a
// connection: never more than that; whose computer answers there is for its certificate to say.
struct PeerAddress {
    QString host;
    quint16 port = 0;

    bool operator==(const PeerAddress&) const = default;
    bool isIPv6() const { return host.contains(QLatin1Char(':')); }
    // "host:port", an IPv6 host in brackets: what parse reads back.
    QString toString() const;

    // HOST, HOST:PORT, [IPV6] or [IPV6]:PORT, with spaces around it ignored; an IPv6 address alone
    // may also go without brackets (it then has no port). A missing port is defaultPort. None for
    // anything else: no scheme, path, user, or characters a host name cannot hold; port 1 to 65535.
    static std::optional<PeerAddress> parse(const QString& text, quint16 defaultPort = kDefaultPeerPort);
};

}  // namespace pastiq
