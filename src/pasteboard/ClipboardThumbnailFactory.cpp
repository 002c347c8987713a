// SPDX-License-Identifier: GPL-3.0-or-later
#include "pasteboard/ClipboardThumbnailFactory.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace pastiq::ClipboardThumbnailFactory {

// Makes PNG thumbnails and full-size images from encoded image bytes, applying the stored
// orientation in both. A clip's bytes come from imageSourceData, which prefers the payload's own
// image and otherwise takes the inline content of a sole image file. Input that is missing or
// cannot be decoded becomes nullopt, or a null QImage where an image is returned.
std::optional<QByteArray> thumbnailData(const QByteArray& imageBytes, int maxPixelSize) {
    if (maxPixelSize <= 0) {
        return std::nullopt;
    }
    QBuffer input;
    input.setData(imageBytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();  // before orientation
    if (stored.isValid() && std::max(stored.width(), stored.height()) > maxPixelSize) {
        // The reader scales while decoding (JPEG decodes at a fraction of its size), which is what
        // makes thumbnails of camera photos cheap. Rotation does not change the longest side.
        const double scale = double(maxPixelSize) / std::max(stored.width(), stored.height());
        // 4000 by 3000 at a limit of 400 gives 400 by 300. The floor of 1 matters for thin images:
        // 5000 by 3 at 100 would round to a height of 0.
        reader.setScaledSize(QSize(std::max(1, int(std::lround(stored.width() * scale))),
                                   std::max(1, int(std::lround(stored.height() * scale)))));
    }
    QImage thumbnail = reader.read();
    if (thumbnail.isNull()) {
        return std::nullopt;
    }
    // Still needed when the reader could not tell the size beforehand; smaller images are never
    // enlarged.
    if (std::max(thumbnail.width(), thumbnail.height()) > maxPixelSize) {
        thumbnail =
            thumbnail.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "png");
    if (!writer.write(thumbnail)) {
        return std::nullopt;
    }
    return png;
}

std::optional<QByteArray> imageSourceData(const ClipboardPayload& payload) {
    if (payload.imageData) {
        return payload.imageData;
    }
    if (payload.isImageFileAttachment() && payload.attachments.size() == 1) {
        // May itself be nullopt, when the file was kept by reference.
        return payload.attachments.front().inlineData;
    }
    return std::nullopt;
}

QImage image(const ClipboardPayload& payload) {
    const auto bytes = imageSourceData(payload);
    if (!bytes) {
        return QImage();
    }
    QBuffer input;
    input.setData(*bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    return reader.read();
}

}  // namespace pastiq::ClipboardThumbnailFactory
