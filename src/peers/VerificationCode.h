// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pastiq {

// Six digits that both computers of a pair compute alike from their two certificate fingerprints,
// shown as "123 456". A person compares the two screens: equal codes mean each computer talks to
// the other's certificate and not to a stranger's in between.
QString verificationCode(const QString& fingerprintA, const QString& fingerprintB);

}  // namespace pastiq
