// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace pastiq {

// Computes a SHA-256 digest over bytes fed in pieces and gives it as text. The constructor starts
// the digest, update adds bytes in the order of the calls, and finalHex ends it, so it comes last
// and once per object; hex does all of this for bytes held whole. Context owns the OpenSSL handle
// and frees it.
struct Sha256::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    // Without a digest context nothing of ours can work; this only fails when memory is exhausted.
    if (context_->ctx == nullptr || EVP_DigestInit_ex(context_->ctx, EVP_sha256(), nullptr) != 1) {
        std::abort();
    }
}

// Defined here because unique_ptr needs the complete Context to delete it, and the header only
// declares that type.
Sha256::~Sha256() = default;

void Sha256::update(QByteArrayView bytes) {
    if (!bytes.isEmpty()) {
        EVP_DigestUpdate(context_->ctx, bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
}

QString Sha256::finalHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->ctx, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    QString out(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
    for (unsigned int i = 0; i < length; ++i) {
        // Each byte gives two digits, the high half first: 0xaf becomes "a" and then "f".
        out[2 * i] = QLatin1Char(kHex[digest[i] >> 4]);
        out[2 * i + 1] = QLatin1Char(kHex[digest[i] & 15]);
    }
    return out;
}

QString Sha256::hex(QByteArrayView bytes) {
    Sha256 sha;
    sha.update(bytes);
    return sha.finalHex();
}

}  // namespace pastiq
