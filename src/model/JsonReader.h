// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Strict reading helpers over simdjson's DOM, shared by every decoder of ours. Only source files
// include this header: simdjson is large and stays out of the public headers.

#include <simdjson.h>
#include <QByteArray>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <string_view>

#include "model/Timestamp.h"

namespace pastiq::json {

using Element = simdjson::dom::element;

// Parses a whole document (strict JSON, valid UTF-8) and hands its root to read, whose answer is
// returned; false when the bytes are not JSON. Avoids copying the input when the array has room for
// simdjson's padding behind its end.
bool parse(const QByteArray& document, const std::function<bool(Element)>& read);
bool parse(std::string_view document, const std::function<bool(Element)>& read);

// Conversions of single values; nullopt on a wrong type.
std::optional<QString> toString(Element e);
std::optional<std::string_view> toStringView(Element e);
std::optional<qint64> toInt64(Element e);
std::optional<double> toNumber(Element e);
std::optional<QByteArray> toData(Element e);
std::optional<QUuid> toUuid(Element e);

// The value of one required or optional field, with our shared encodings. A field that is missing or
// has the wrong type makes the reader fail; for optional fields, missing and null mean absent.
class ObjectReader {
public:
    explicit ObjectReader(Element element);

    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

    std::optional<Element> element(std::string_view key);
    std::optional<Element> optionalElement(std::string_view key);

    QString string(std::string_view key);
    std::optional<QString> optionalString(std::string_view key);
    bool boolean(std::string_view key);
    qint64 int64(std::string_view key);
    std::optional<qint64> optionalInt64(std::string_view key);
    Timestamp timestamp(std::string_view key);
    std::optional<Timestamp> optionalTimestamp(std::string_view key);
    QByteArray data(std::string_view key);
    std::optional<QByteArray> optionalData(std::string_view key);
    QUuid uuid(std::string_view key);
    // A required string that must name one value of an enumeration.
    template <typename Enum>
    Enum enumeration(std::string_view key, std::optional<Enum> (*fromRawValue)(std::string_view)) {
        const auto e = element(key);
        const auto raw = e ? toStringView(*e) : std::nullopt;
        const auto value = raw ? fromRawValue(*raw) : std::nullopt;
        if (!value) {
            fail();
            return Enum{};
        }
        return *value;
    }

private:
    std::optional<Element> lookup(std::string_view key);

    simdjson::dom::object object_;
    bool failed_ = false;
};

}  // namespace pastiq::json
