// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PeerAddress.h"

#include <QRegularExpression>

namespace pastiq {
namespace {

// Turns text into a host and port, and back. parse takes one of three branches by the shape of the
// text: a leading bracket, more than one colon, or at most one colon. Each branch splits off the
// host and checks it with isIPv6Literal or isHostName, and a port that was given goes through
// portOf at the end. toString puts back the brackets that parse strips, so that the colons of an
// IPv6 host stay apart from the one before the port.
constexpr qsizetype kMaxHostLength = 253;

// Letters, digits and hyphens in labels of at most 63, not starting or ending with a hyphen; an IPv4
// address is such a name too.
bool isHostName(const QString& host) {
    static const QRegularExpression name(QStringLiteral(
        "^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
        "[A-Za-z0-9])?)*\\.?$"));
    return name.match(host).hasMatch();
}

// Hexadecimal groups with colons (an IPv4 tail allowed), and a zone after "%".
bool isIPv6Literal(const QString& host) {
    static const QRegularExpression v6(
        QStringLiteral("^(?=.*:.*:)[0-9A-Fa-f:.]{2,45}(?:%[A-Za-z0-9_.-]{1,64})?$"));
    return v6.match(host).hasMatch() && !host.contains(QStringLiteral(":::"));
}

std::optional<quint16> portOf(const QString& digits) {
    // Five digits at most keep toUInt far from overflow, so the range check sees the true value:
    // 99999 is converted and then refused. A sign is refused here.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,5}$"));
    if (!number.match(digits).hasMatch()) {
        return std::nullopt;
    }
    const uint port = digits.toUInt();
    return port >= 1 && port <= 65535 ? std::optional(static_cast<quint16>(port)) : std::nullopt;
}

}  // namespace

QString PeerAddress::toString() const {
    return (isIPv6() ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':') +
           QString::number(port);
}

std::optional<PeerAddress> PeerAddress::parse(const QString& text, quint16 defaultPort) {
    const QString t = text.trimmed();
    // Overlong text is refused before any pattern runs; 253 + 8 = 261 characters is the most that
    // goes on.
    if (t.isEmpty() || t.size() > kMaxHostLength + 8) {
        return std::nullopt;
    }
    QString host;
    QString port;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close < 0) {
            return std::nullopt;
        }
        host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':'))) {
                return std::nullopt;
            }
            port = rest.mid(1);
            // A colon with nothing after it, as in "[::1]:", is refused and does not mean the
            // default port.
            if (port.isEmpty()) {
                return std::nullopt;
            }
        }
        if (!isIPv6Literal(host)) {
            return std::nullopt;
        }
    } else if (t.count(QLatin1Char(':')) > 1) {
        // Without brackets nothing tells a port from a last group, so the whole text is the host:
        // "::1:80" is an address with the default port.
        host = t;
        if (!isIPv6Literal(host)) {
            return std::nullopt;
        }
    } else {
        const qsizetype colon = t.indexOf(QLatin1Char(':'));
        host = colon < 0 ? t : t.left(colon);
        if (colon >= 0) {
            port = t.mid(colon + 1);
            if (port.isEmpty()) {
                return std::nullopt;
            }
        }
        if (!isHostName(host)) {
            return std::nullopt;
        }
        // The dot is dropped so that "example.org." and "example.org" give equal addresses.
        if (host.endsWith(QLatin1Char('.'))) {
            host.chop(1);
        }
    }
    PeerAddress address{host, defaultPort};
    if (!port.isEmpty()) {
        const std::optional<quint16> number = portOf(port);
        if (!number) {
            return std::nullopt;
        }
        address.port = *number;
    }
    // portOf never gives 0, so this catches a defaultPort of 0.
    if (address.port == 0) {
        return std::nullopt;
    }
    return address;
}

}  // namespace pastiq
