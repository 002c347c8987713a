// SPDX-License-Identifier: GPL-3.0-or-later
#include "peers/VerificationCode.h"

#include "model/Sha256.h"

namespace pastiq {

QString verificationCode(const QString& fingerprintA, const QString& fingerprintB) {
    // In a fixed order, so the computer on either side gets the same digits.
    const bool aFirst = fingerprintA < fingerprintB;
    const QString& low = aFirst ? fingerprintA : fingerprintB;
    const QString& high = aFirst ? fingerprintB : fingerprintA;
    const QString digest = Sha256::hex(QByteArrayLiteral("pastiq verification code\n") + low.toLatin1() +
                                       '\n' + high.toLatin1());
    // 64 bits of the digest, reduced to six digits: the bias of the reduction is below 1e-13.
    const quint64 value = digest.left(16).toULongLong(nullptr, 16) % 1000000;
    const QString digits = QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0'));
    return digits.left(3) + QLatin1Char(' ') + digits.mid(3);
}

}  // namespace pastiq
