#include "model/Utf8Pieces.h"

namespace pastiq {
namespace {

// Where the bytes can be cut: before a lead byte among the last three whose character is not whole.
qsizetype wholeCharacters(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype at = size - 1; at >= 0 && at >= size - 3; --at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its lead is further back
        }
        if (byte >= 0xC0) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return size - at < length ? at : size;
        }
        return size;
    }
    return size;
}

}  // namespace

void Utf8Pieces::append(QByteArrayView piece) {
    if (!held_.isEmpty()) {
        held_.append(piece);
        const qsizetype cut = wholeCharacters(held_);
        text_.append(decoder_(QByteArrayView(held_).first(cut)));
        held_.remove(0, cut);
        return;
    }
    const qsizetype cut = wholeCharacters(piece);
    text_.append(decoder_(piece.first(cut)));
    held_ = piece.sliced(cut).toByteArray();
}

QString Utf8Pieces::take() {
    text_.append(decoder_(held_));
    held_.clear();
    decoder_.resetState();
    return std::exchange(text_, QString());
}

}  // namespace pastiq
