// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace pastiq {

// This installation's key and self-signed certificate, which every TLS connection presents.
struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey privateKey;
    // Lower-case hex SHA-256 of the certificate's DER form.
    QString fingerprint;

    // The identity stored in folder, made there (mode 0600) on first use. A missing, unreadable or
    // mismatched key or certificate is replaced by a new pair; peers that pinned the old one will
    // refuse this computer until they pair with it again. When the files cannot be written the new pair
    // still serves this run and error says why; empty (isNull) only when OpenSSL fails.
    static TlsIdentity loadOrCreate(const QString& folder, QString* error = nullptr);

    bool isNull() const { return certificate.isNull() || privateKey.isNull(); }
};

QString certificateFingerprint(const QSslCertificate& certificate);

}  // namespace pastiq
