// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Base64.h"
#include "model/LargeBuffer.h"

namespace pastiq::json {
namespace {

// Each thread keeps one parser, so the buffers of a busy decoding thread (receipts, presence, everyday
// clips) are made once. A parser's buffers come to several times the largest document it has read
// (about 14 bytes for each byte of JSON), so a document past this size gets a parser of its own,
// gone with its buffers once the document has been read: otherwise every thread that ever met a big
// clip would hold that memory for the rest of the program's life.
constexpr std::size_t kKeptParserCapacity = std::size_t{1} << 20;

bool parseWith(simdjson::dom::parser& parser, const char* data, std::size_t size, bool padded,
               const std::function<bool(Element)>& read) {
    Element root;
    if (parser.parse(data, size, !padded).get(root) != simdjson::SUCCESS) {
        return false;
    }
    return read(root);
}

// Fresh memory touched page by page costs more than parsing into it, so the large document and the
// parts of the parser's buffers it can fill (its strings, tape and structural indexes, at most 1, 8
// and 4 bytes for each byte of JSON) are asked for on huge pages.
bool parseLarge(const char* data, std::size_t size, bool padded, const std::function<bool(Element)>& read) {
    simdjson::dom::parser parser;
    if (parser.allocate(size) == simdjson::SUCCESS && parser.doc.allocate(size) == simdjson::SUCCESS) {
        adviseHugePages(parser.doc.string_buf.get(), size);
        adviseHugePages(parser.doc.tape.get(), size * sizeof(std::uint64_t));
        adviseHugePages(parser.implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
    }
    if (padded) {
        return parseWith(parser, data, size, true, read);
    }
    QByteArray copy;
    reserveLarge(copy, static_cast<qsizetype>(size + simdjson::SIMDJSON_PADDING));
    copy.append(data, static_cast<qsizetype>(size));
    return parseWith(parser, copy.constData(), size, true, read);
}

bool parseBytes(const char* data, std::size_t size, bool padded, const std::function<bool(Element)>& read) {
    thread_local simdjson::dom::parser reusable;
    thread_local bool reusableBusy = false;
    if (size > kKeptParserCapacity) {
        return parseLarge(data, size, padded, read);
    }
    if (reusableBusy) {  // a document read while another is being read on this thread
        simdjson::dom::parser parser;
        return parseWith(parser, data, size, padded, read);
    }
    reusableBusy = true;
    const bool ok = parseWith(reusable, data, size, padded, read);
    reusableBusy = false;
    return ok;
}

}  // namespace

bool parse(const QByteArray& document, const std::function<bool(Element)>& read) {
    const bool padded = document.capacity() - document.size() >= qsizetype{simdjson::SIMDJSON_PADDING};
    return parseBytes(document.constData(), static_cast<std::size_t>(document.size()), padded, read);
}

bool parse(std::string_view document, const std::function<bool(Element)>& read) {
    return parseBytes(document.data(), document.size(), false, read);
}

std::optional<std::string_view> toStringView(Element e) {
    std::string_view s;
    if (e.get_string().get(s) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return s;
}

std::optional<QString> toString(Element e) {
    const auto s = toStringView(e);
    if (!s) {
        return std::nullopt;
    }
    return QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size()));
}

std::optional<qint64> toInt64(Element e) {
    switch (e.type()) {
        case simdjson::dom::element_type::INT64:
            return e.get_int64().value_unsafe();
        case simdjson::dom::element_type::UINT64: {
            const std::uint64_t u = e.get_uint64().value_unsafe();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
                return std::nullopt;
            }
            return static_cast<qint64>(u);
        }
        case simdjson::dom::element_type::DOUBLE: {
            // A whole number written with a fraction or exponent ("3.0", "1e3") is still that number.
            const double d = e.get_double().value_unsafe();
            if (std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18) {
                return std::nullopt;
            }
            return static_cast<qint64>(d);
        }
        default:
            return std::nullopt;
    }
}

std::optional<double> toNumber(Element e) {
    double d = 0;
    if (e.get_double().get(d) != simdjson::SUCCESS) {  // simdjson converts integers too
        return std::nullopt;
    }
    return d;
}

std::optional<QByteArray> toData(Element e) {
    const auto s = toStringView(e);
    if (!s) {
        return std::nullopt;
    }
    return base64::decode(*s);
}

std::optional<QUuid> toUuid(Element e) {
    const auto s = toStringView(e);
    if (!s || s->size() != 36) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 36; ++i) {
        const char c = (*s)[i];
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (hyphenPlace ? c != '-' : !hex) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(QLatin1StringView(s->data(), 36));
}

ObjectReader::ObjectReader(Element element) {
    if (element.get_object().get(object_) != simdjson::SUCCESS) {
        failed_ = true;
    }
}

std::optional<Element> ObjectReader::lookup(std::string_view key) {
    if (failed_) {
        return std::nullopt;
    }
    Element e;
    if (object_.at_key(key).get(e) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return e;
}

std::optional<Element> ObjectReader::element(std::string_view key) {
    auto e = lookup(key);
    if (!e) {
        failed_ = true;
    }
    return e;
}

std::optional<Element> ObjectReader::optionalElement(std::string_view key) {
    auto e = lookup(key);
    if (e && e->is_null()) {
        return std::nullopt;
    }
    return e;
}

namespace {
template <typename T>
T required(ObjectReader& reader, std::optional<Element> e, std::optional<T> (*convert)(Element)) {
    if (!e) {
        return T{};
    }
    auto v = convert(*e);
    if (!v) {
        reader.fail();
        return T{};
    }
    return *v;
}

template <typename T>
std::optional<T> optional(ObjectReader& reader, std::optional<Element> e,
                          std::optional<T> (*convert)(Element)) {
    if (!e) {
        return std::nullopt;
    }
    auto v = convert(*e);
    if (!v) {
        reader.fail();
    }
    return v;
}

std::optional<bool> toBool(Element e) {
    bool b = false;
    if (e.get_bool().get(b) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return b;
}
}  // namespace

QString ObjectReader::string(std::string_view key) {
    return required(*this, element(key), &toString);
}

std::optional<QString> ObjectReader::optionalString(std::string_view key) {
    return optional(*this, optionalElement(key), &toString);
}

bool ObjectReader::boolean(std::string_view key) {
    return required(*this, element(key), &toBool);
}

qint64 ObjectReader::int64(std::string_view key) {
    return required(*this, element(key), &toInt64);
}

std::optional<qint64> ObjectReader::optionalInt64(std::string_view key) {
    return optional(*this, optionalElement(key), &toInt64);
}

Timestamp ObjectReader::timestamp(std::string_view key) {
    return required(*this, element(key), &toNumber);
}

std::optional<Timestamp> ObjectReader::optionalTimestamp(std::string_view key) {
    return optional(*this, optionalElement(key), &toNumber);
}

QByteArray ObjectReader::data(std::string_view key) {
    return required(*this, element(key), &toData);
}

std::optional<QByteArray> ObjectReader::optionalData(std::string_view key) {
    return optional(*this, optionalElement(key), &toData);
}

QUuid ObjectReader::uuid(std::string_view key) {
    return required(*this, element(key), &toUuid);
}

}  // namespace pastiq::json
