// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Utf8Pieces.h"

namespace pastiq {
namespace {

// Where the bytes can be cut: before a lead byte among the last three whose character is not whole.
qsizetype wholeCharacters(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    // An unfinished character has at most three bytes, so looking further back could not change
    // the cut.
    for (qsizetype at = size - 1; at >= 0 && at >= size - 3; --at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its lead is further back
        }
        if (byte >= 0xC0) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            // A tail of E2 82 has 2 of its 3 bytes, so the cut falls before E2; once AC follows,
            // all three pass.
            return size - at < length ? at : size;
        }
        return size;
    }
    return size;
}

}  // namespace

void Utf8Pieces::append(QByteArrayView piece) {
    // Held bytes must precede the new piece, so the two are joined before the cut is sought.
    if (!held_.isEmpty()) {
        held_.append(piece);
        const qsizetype cut = wholeCharacters(held_);
        text_.append(decoder_(QByteArrayView(held_).first(cut)));
        held_.remove(0, cut);
        return;
    }
    const qsizetype cut = wholeCharacters(piece);
    text_.append(decoder_(piece.first(cut)));
    // Copied, since the bytes behind the view belong to the caller.
    held_ = piece.sliced(cut).toByteArray();
}

QString Utf8Pieces::take() {
    text_.append(decoder_(held_));
    held_.clear();
    decoder_.resetState();
    return std::exchange(text_, QString());
}

void forEachUtf8Piece(QStringView text, const std::function<void(QByteArrayView)>& take) {
    constexpr qsizetype kPieceUnits = 65536;
    while (!text.isEmpty()) {
        qsizetype length = std::min(kPieceUnits, text.size());
        // Encoded apart, the halves of a pair would not give its four bytes, so a high surrogate
        // at the cut waits for the next piece.
        if (length < text.size() && text[length - 1].isHighSurrogate()) {
            --length;
        }
        // The view points at a temporary and is valid only during the call.
        take(text.left(length).toUtf8());
        text = text.mid(length);
    }
}

qint64 utf8Length(QStringView text) {
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both units are consumed here, four bytes for the pair.
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            bytes += 1;  // a lone half of a pair becomes '?'
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

}  // namespace pastiq
