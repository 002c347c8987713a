// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

namespace pastiq {

// Incremental SHA-256 through OpenSSL's EVP interface (hardware accelerated where available).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(QByteArrayView bytes);
    // 64 lower-case hexadecimal digits.
    QString finalHex();

    static QString hex(QByteArrayView bytes);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace pastiq
