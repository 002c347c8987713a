// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq::ClipboardThumbnailFactory {

// A PNG of the image, upright, its longest side at most maxPixelSize. Made from the image itself, never
// from a thumbnail embedded in the file. Thread-safe; callers run it off the main thread.
std::optional<QByteArray> thumbnailData(const QByteArray& imageBytes, int maxPixelSize);

// The whole image of a clip: its image bytes, or the one inlined image file of a file clip.
QImage image(const ClipboardPayload& payload);

// The bytes thumbnails of a clip are made from, by the same rule.
std::optional<QByteArray> imageSourceData(const ClipboardPayload& payload);

}  // namespace pastiq::ClipboardThumbnailFactory
