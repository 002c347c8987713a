// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/Base64.h"

namespace pastiq::json {

// Turns a sequence of calls into compact JSON appended to a byte array that the caller owns. Keys,
// values and container openings first pass through this method, which decides on the comma from
// shared state: afterKey_, set by key() so that the value after it gets none, and empty_, a stack
// with one flag per open container. The begin calls push a flag and the end calls pop it, so the
// caller has to pair them and to give each object member its key before its value.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) {
            out_.push_back(',');
        }
        empty_.back() = false;
    }
}

void JsonWriter::beginObject() {
    separate();
    out_.push_back('{');
    // Pushed after separate() has marked the parent as non-empty, so the first member in here gets
    // no comma and the parent's next one does.
    empty_.push_back(true);
}

void JsonWriter::endObject() {
    out_.push_back('}');
    // Needs an open container, since popping an empty vector is undefined. The parent's flag is on
    // top again afterwards.
    empty_.pop_back();
}

void JsonWriter::beginArray() {
    separate();
    out_.push_back('[');
    empty_.push_back(true);
}

void JsonWriter::endArray() {
    out_.push_back(']');
    empty_.pop_back();
}

void JsonWriter::key(std::string_view name) {
    separate();
    appendEscaped(out_, name);
    out_.push_back(':');
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    separate();
    appendEscaped(out_, text);
}

void JsonWriter::value(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    value(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void JsonWriter::value(bool flag) {
    separate();
    out_.append(flag ? "true" : "false");
}

void JsonWriter::value(qint64 number) {
    separate();
    // The longest qint64, "-9223372036854775808", takes 20 characters. to_chars writes no
    // terminator, so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, result.ptr - buffer);
}

void JsonWriter::value(double number) {
    appendDouble(number, false);
}

void JsonWriter::doubleValue(double number) {
    appendDouble(number, true);
}

void JsonWriter::appendDouble(double number, bool markAsDouble) {
    separate();
    if (!std::isfinite(number)) {
        // JSON has no spelling for these; no date or size of ours is ever one.
        out_.push_back('0');
        return;
    }
    if (number == 0) {
        number = 0;  // no sign on zero: readers take "-0" for the integer 0 anyway
    }
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    // Without a format, to_chars picks the shorter spelling: 3 gives "3", which doubleValue()
    // turns into "3.0", while 100000 gives "1e+05" and stays. 2^63 comes out as the 19 digits
    // 9223372036854775808 and is rewritten as "9.223372036854776e+18".
    const bool spelledAsInteger =
        std::find_if(buffer, result.ptr, [](char c) { return c == '.' || c == 'e'; }) == result.ptr;
    // A whole number beyond 64 bits spelled out in digits is one parsers refuse as an integer that
    // does not fit (simdjson does, and a file with it would not load again): give it an exponent.
    if (spelledAsInteger && std::fabs(number) >= 0x1p63) {
        result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    } else if (spelledAsInteger && markAsDouble) {
        *result.ptr++ = '.';
        *result.ptr++ = '0';
    }
    out_.append(buffer, result.ptr - buffer);
}

void JsonWriter::dataValue(QByteArrayView bytes) {
    separate();
    out_.push_back('"');
    base64::appendEncoded(out_, bytes);
    out_.push_back('"');
}

void JsonWriter::uuidValue(const QUuid& uuid) {
    separate();
    out_.push_back('"');
    out_.append(uuid.toByteArray(QUuid::WithoutBraces).toUpper());
    out_.push_back('"');
}

// The text has to be exactly one complete value: separate() counts it as a single member, and it
// is neither parsed nor escaped.
void JsonWriter::rawValue(std::string_view json) {
    separate();
    out_.append(json.data(), static_cast<qsizetype>(json.size()));
}

void JsonWriter::appendEscaped(QByteArray& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.reserve(out.size() + static_cast<qsizetype>(utf8.size()) + 2);
    out.push_back('"');
    // First byte not yet copied. Plain bytes are appended in whole runs: for a"b, the quote at 1
    // flushes "a" and moves this to 2, and the append after the loop writes "b".
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Unsigned, so that the bytes of multi-byte UTF-8 characters (0x80 and up) pass through
        // unchanged; as negative chars they would fall below 0x20 and be escaped.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(utf8.data() + runStart, static_cast<qsizetype>(i - runStart));
        runStart = i + 1;
        out.push_back('\\');
        switch (c) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '\n':
                out.push_back('n');
                break;
            case '\r':
                out.push_back('r');
                break;
            case '\t':
                out.push_back('t');
                break;
            case '\b':
                out.push_back('b');
                break;
            case '\f':
                out.push_back('f');
                break;
            default:
                out.append("u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
        }
    }
    out.append(utf8.data() + runStart, static_cast<qsizetype>(utf8.size() - runStart));
    out.push_back('"');
}

QString uuidString(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace pastiq::json
