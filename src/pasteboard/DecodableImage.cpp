// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasteboard/DecodableImage.h"

#include <zlib.h>

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace pastiq {
namespace {

// Decides whether image bytes are complete, in two stages. Qt must first recognise the format and
// report a non-empty size. A PNG is then walked chunk by chunk, while other formats have their
// pixels decoded.
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Every chunk whole and intact from IHDR to IEND, with image data in between.
bool isWholePng(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = kPngSignature.size();
    bool first = true;
    bool sawData = false;
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each, around possibly empty
    // data.
    while (size - at >= 12) {
        const quint32 length = qFromBigEndian<quint32>(data + at);
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        // With 20 bytes left, a length of 8 fits and 9 is refused, which keeps the checksum read
        // below inside the buffer.
        if (length > 0x7fffffffU || static_cast<qsizetype>(length) > size - at - 12) {
            return false;  // cut off
        }
        const quint32 stored = qFromBigEndian<quint32>(data + at + 8 + length);
        // The checksum covers type and data but not the length field, hence the start at 4 and the
        // 4 extra bytes.
        const uLong computed = crc32(crc32(0L, nullptr, 0), data + at + 4, static_cast<uInt>(length + 4));
        if (stored != computed || (first && type != "IHDR")) {
            return false;
        }
        first = false;
        sawData = sawData || type == "IDAT";
        if (type == "IEND") {
            return sawData;
        }
        at += 12 + static_cast<qsizetype>(length);
    }
    return false;
}

}  // namespace

bool isDecodableImage(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead() || !reader.size().isValid() || reader.size().isEmpty()) {
        return false;
    }
    if (bytes.startsWith(kPngSignature)) {
        return isWholePng(bytes);
    }
    return !reader.read().isNull();
}

}  // namespace pastiq
