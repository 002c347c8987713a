// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/TlsIdentity.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

#include "platform/PrivateFile.h"

namespace pastiq {
namespace {

// Provides the key and self-signed certificate this installation presents, loading them from a
// folder or making them with OpenSSL. loadOrCreate reads both PEM files and lets arePair judge
// them; if they do not fit, makePair replaces both texts in memory. fromPem then turns the PEM
// into Qt's types and adds the fingerprint, so stored and new pairs take the same last step. The
// owning pointers built on this deleter release the OpenSSL objects on early returns too.
template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

// 50 × 365 × 86400 is 1,576,800,000, which still fits a 32-bit long.
constexpr long kValiditySeconds = 50L * 365 * 24 * 3600;  // peers pin the certificate, not its dates

const QString kKeyFile = QStringLiteral("device-key.pem");
const QString kCertificateFile = QStringLiteral("device-certificate.pem");

// BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied before the BIO is
// freed.
QByteArray bioBytes(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

// The BIO reads the array in place without copying, so bytes must outlive it. The cast to int
// holds because readSmallFile caps the input at 64 KiB.
Bio memoryBio(const QByteArray& bytes) {
    return Bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

// Whether key and certificate are a P-256 pair that belongs together.
bool arePair(const QByteArray& keyPem, const QByteArray& certificatePem) {
    const Bio keyBio = memoryBio(keyPem);
    const Bio certificateBio = memoryBio(certificatePem);
    const Key key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    const Certificate certificate(PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr));
    // An unread file arrives as empty bytes, parses to a null pointer and fails here, which leads
    // loadOrCreate to make a new pair.
    return key && certificate && EVP_PKEY_is_a(key.get(), "EC") &&
           X509_check_private_key(certificate.get(), key.get()) == 1;
}

bool makePair(QByteArray& keyPem, QByteArray& certificatePem) {
    const Key key(EVP_EC_gen("P-256"));
    const Certificate certificate(X509_new());
    const BigNumber serial(BN_new());
    // Version 2 means X.509 v3, as the field counts from zero. A 63-bit serial stays positive
    // within eight bytes.
    if (!key || !certificate || !serial || X509_set_version(certificate.get(), 2) != 1 ||
        BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) == nullptr) {
        return false;
    }
    // Starting a day in the past lets a peer whose clock is somewhat behind still see a
    // certificate that has begun.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24L * 3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValiditySeconds);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const auto* commonName = reinterpret_cast<const unsigned char*>("Pastiq device");
    // Issuer and subject are the same name because the certificate signs itself. Signing comes
    // last, since the signature covers the fields set before it; X509_sign returns a length, so
    // zero is its failure.
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, commonName, -1, -1, 0) != 1 ||
        X509_set_issuer_name(certificate.get(), name) != 1 ||
        X509_set_pubkey(certificate.get(), key.get()) != 1 ||
        X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        return false;
    }
    const Bio keyBio(BIO_new(BIO_s_mem()));
    const Bio certificateBio(BIO_new(BIO_s_mem()));
    if (!keyBio || !certificateBio ||
        PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
        PEM_write_bio_X509(certificateBio.get(), certificate.get()) != 1) {
        return false;
    }
    keyPem = bioBytes(keyBio.get());
    certificatePem = bioBytes(certificateBio.get());
    return true;
}

// A file over 64 KiB is treated like one that cannot be opened: both give empty bytes.
QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) {
        return {};
    }
    return file.readAll();
}

TlsIdentity fromPem(const QByteArray& keyPem, const QByteArray& certificatePem) {
    TlsIdentity identity;
    identity.privateKey = QSslKey(keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    identity.certificate = QSslCertificate(certificatePem, QSsl::Pem);
    identity.fingerprint = certificateFingerprint(identity.certificate);
    return identity;
}

}  // namespace

QString certificateFingerprint(const QSslCertificate& certificate) {
    if (certificate.isNull()) {
        return {};
    }
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex());
}

TlsIdentity TlsIdentity::loadOrCreate(const QString& folder, QString* error) {
    const QString keyPath = folder + QLatin1Char('/') + kKeyFile;
    const QString certificatePath = folder + QLatin1Char('/') + kCertificateFile;
    QByteArray keyPem = readSmallFile(keyPath);
    QByteArray certificatePem = readSmallFile(certificatePath);
    if (arePair(keyPem, certificatePem)) {
        TlsIdentity stored = fromPem(keyPem, certificatePem);
        // OpenSSL has accepted the pair, but Qt must be able to load it as well; otherwise a new
        // one is made.
        if (!stored.isNull()) {
            return stored;
        }
    }
    if (!makePair(keyPem, certificatePem)) {
        if (error) {
            *error =
                QCoreApplication::translate("TlsIdentity", "OpenSSL could not make a key and certificate.");
        }
        return TlsIdentity();
    }
    // Unsaved, the pair still serves this run; the next launch makes another.
    if (!QDir().mkpath(folder)) {
        if (error) {
            *error = QCoreApplication::translate("TlsIdentity", "Cannot create %1.").arg(folder);
        }
    } else if (writePrivateFileAtomically(keyPath, keyPem, error)) {
        // The certificate is written only after the key was saved. If the run ends between the
        // two, the new key no longer matches the old certificate, arePair fails at the next launch
        // and both are replaced.
        writePrivateFileAtomically(certificatePath, certificatePem, error);
    }
    return fromPem(keyPem, certificatePem);
}

}  // namespace pastiq
