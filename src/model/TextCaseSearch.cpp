// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TextCaseSearch.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace pastiq {
namespace {

// Stands for any character outside ASCII: no needle contains it.
constexpr char kGap = '\x80';
constexpr qsizetype kPieceUnits = 65536;

// What one UTF-16 unit becomes: up to three characters, each kept when ASCII and a gap otherwise.
// Case conversion maps each character on its own, so a text's projection is the sequence of its
// units' projections. Surrogates stand for characters outside the BMP, none of which converts to
// ASCII.
struct Projected {
    std::array<char, 3> bytes{kGap, kGap, kGap};
    quint8 size = 1;
};

std::vector<Projected> projectionTable(TextCase textCase) {
    std::vector<Projected> table(0x10000);
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const QChar c(static_cast<char16_t>(unit));
        if (c.isSurrogate()) {
            continue;
        }
        const QString one(c);
        const QString converted = textCase == TextCase::lower   ? one.toLower()
                                  : textCase == TextCase::upper ? one.toUpper()
                                                                : one;
        Projected p;
        p.size = static_cast<quint8>(std::min<qsizetype>(converted.size(), 3));
        for (quint8 i = 0; i < p.size; ++i) {
            const char16_t u = converted[i].unicode();
            p.bytes[i] = u < 0x80 ? static_cast<char>(u) : kGap;
        }
        table[unit] = p;
    }
    return table;
}

const std::vector<Projected>& projection(TextCase textCase) {
    static const std::vector<Projected> asIs = projectionTable(TextCase::asIs);
    static const std::vector<Projected> lower = projectionTable(TextCase::lower);
    static const std::vector<Projected> upper = projectionTable(TextCase::upper);
    switch (textCase) {
        case TextCase::asIs:
            break;
        case TextCase::lower:
            return lower;
        case TextCase::upper:
            return upper;
    }
    return asIs;
}

void project(QStringView text, const std::vector<Projected>& table, std::string& out) {
    for (const QChar c : text) {
        const Projected& p = table[c.unicode()];
        out.append(p.bytes.data(), p.size);
    }
}

}  // namespace

QList<bool> containsInCase(QStringView text, TextCase textCase, const QList<QLatin1String>& needles) {
    QList<bool> found(needles.size(), false);
    qsizetype longest = 0;
    qsizetype missing = 0;
    for (qsizetype i = 0; i < needles.size(); ++i) {
        found[i] = needles[i].isEmpty();
        missing += found[i] ? 0 : 1;
        longest = std::max(longest, needles[i].size());
    }
    const std::vector<Projected>& table = projection(textCase);
    std::string piece;
    piece.reserve(static_cast<std::size_t>(kPieceUnits * 3 + longest));
    for (qsizetype at = 0; at < text.size() && missing > 0; at += kPieceUnits) {
        project(text.mid(at, std::min(kPieceUnits, text.size() - at)), table, piece);
        for (qsizetype i = 0; i < needles.size(); ++i) {
            if (!found[i] && ::memmem(piece.data(), piece.size(), needles[i].data(),
                                      static_cast<std::size_t>(needles[i].size())) != nullptr) {
                found[i] = true;
                --missing;
            }
        }
        // A needle may straddle two pieces: the next one starts with the end of this one.
        const auto keep = static_cast<std::size_t>(std::max<qsizetype>(longest - 1, 0));
        if (piece.size() > keep) {
            piece.erase(0, piece.size() - keep);
        }
    }
    return found;
}

bool startsWithInCase(QStringView text, TextCase textCase, QLatin1String needle) {
    // Every unit converts to at least one character: the needle's length of units is enough.
    std::string start;
    project(text.left(needle.size()), projection(textCase), start);
    return start.size() >= static_cast<std::size_t>(needle.size()) &&
           std::memcmp(start.data(), needle.data(), static_cast<std::size_t>(needle.size())) == 0;
}

}  // namespace pastiq
