// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq {

class DefaultsStore;

// The stored "device-id", or a new lower-case UUID stored there on first use.
QString loadOrCreateDeviceID(DefaultsStore& defaults);

// The name this computer shows on the transport: ":" replaced by "-", trimmed, at most 63 user-perceived
// characters; "Pastiq computer" when nothing is left.
QString sanitizedPeerName(const QString& localDeviceName);

}  // namespace pastiq
