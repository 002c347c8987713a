// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake/InMemoryPasteboard.h"

namespace pastiq {

// Keeps everything in one snapshot and counts the clears and the readers handed out. Writing adds
// to the snapshot without raising the change count, so a caller clears first and then writes, as
// copyString does.
Pasteboard::ContentsReader InMemoryPasteboard::contentsReader(qint64 maxBytes) {
    ++contentReads;
    return [contents = contents_.bounded(maxBytes)]() -> std::unique_ptr<PasteboardContents> {
        return std::make_unique<PasteboardSnapshot>(contents);
    };
}

void InMemoryPasteboard::clearContents() {
    ++changeCount_;
    ++clearCount;
    contents_.clear();
}

bool InMemoryPasteboard::writeURLs(const QList<QUrl>& urls) {
    if (refuseWrites) {
        return false;
    }
    contents_.addURLs(urls);
    return true;
}

bool InMemoryPasteboard::writeImage(const QImage& image) {
    // A null image is refused too, so writeImageBytes reports false for bytes that do not decode.
    if (refuseWrites || image.isNull()) {
        return false;
    }
    contents_.addImage(image);
    return true;
}

void InMemoryPasteboard::copyString(const QString& text) {
    clearContents();
    setString(text, PasteboardType::string);
}

}  // namespace pastiq
