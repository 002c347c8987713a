// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

namespace pastiq {

// Seconds since 2001-01-01 00:00:00 UTC, the one time base of every stored and transmitted date.
using Timestamp = double;

inline constexpr double kReferenceDateUnixSeconds = 978307200.0;

inline Timestamp timestampFromUnixMilliseconds(qint64 ms) {
    return static_cast<double>(ms) / 1000.0 - kReferenceDateUnixSeconds;
}

inline QDateTime dateTimeFromTimestamp(Timestamp t) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>((t + kReferenceDateUnixSeconds) * 1000.0),
                                          Qt::UTC);
}

}  // namespace pastiq
