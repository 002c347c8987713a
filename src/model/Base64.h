// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <string_view>

namespace pastiq::base64 {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
//
// Our own codec because clips carry images of tens of megabytes through JSON: Qt's decoder runs at
// about 65 MB/s and OpenSSL's at about 500 MB/s on our reference machine, and Debian ships no
// vectorised library. This one uses AVX2 where the processor has it and a table-driven loop otherwise.

std::size_t encodedLength(std::size_t byteCount);

// Writes encodedLength(input.size()) characters to out.
void encodeInto(QByteArrayView input, char* out);
void appendEncoded(QByteArray& out, QByteArrayView input);
QByteArray encode(QByteArrayView input);

// Strict: the length must be a multiple of four, "=" may only pad the last group, and any other
// character outside the alphabet rejects the whole text.
std::optional<QByteArray> decode(std::string_view text);

}  // namespace pastiq::base64
