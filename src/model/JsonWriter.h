// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QUuid>
#include <string_view>
#include <vector>

#include "model/Timestamp.h"

namespace pastiq::json {

// The one JSON writer: streams compact JSON (no added white space) into a byte array, with the value
// encodings every document of ours shares (timestamps, Base64 byte strings, upper-case UUIDs).
class JsonWriter {
public:
    explicit JsonWriter(QByteArray& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const QString& text);
    void value(bool flag);
    void value(qint64 number);
    // The shortest spelling that reads back as the same number (whole numbers without a fraction).
    void value(double number);
    // The same, but always with a fraction or an exponent, so a reader takes it back as a double and
    // not as an integer.
    void doubleValue(double number);
    void dataValue(QByteArrayView bytes);
    void uuidValue(const QUuid& uuid);
    void timestampValue(Timestamp t) { value(t); }
    // Already encoded JSON, written as is.
    void rawValue(std::string_view json);

    template <typename T>
    void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }
    void field(std::string_view name, const char* v) = delete;

    static void appendEscaped(QByteArray& out, std::string_view utf8);

private:
    void separate();
    void appendDouble(double number, bool markAsDouble);

    QByteArray& out_;
    // One entry per open container: whether it has no member yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};

QString uuidString(const QUuid& uuid);

}  // namespace pastiq::json
