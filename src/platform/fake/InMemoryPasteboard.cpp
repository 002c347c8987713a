#include "platform/fake/InMemoryPasteboard.h"

namespace pastiq {

QStringList InMemoryPasteboard::types() const {
    QStringList out;
    for (const auto& [type, bytes] : representations_) {
        out.append(type);
    }
    return out;
}

std::optional<QByteArray> InMemoryPasteboard::dataForType(const QString& type) const {
    for (const auto& [t, bytes] : representations_) {
        if (t == type) {
            return bytes;
        }
    }
    return std::nullopt;
}

std::optional<QString> InMemoryPasteboard::stringForType(const QString& type) const {
    const auto bytes = dataForType(type);
    if (!bytes) {
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

QList<QImage> InMemoryPasteboard::readImages() const {
    if (!images_.isEmpty()) {
        return images_;
    }
    // Image representations can also be produced as image objects.
    QList<QImage> decoded;
    for (const QString& type : {PasteboardType::png, PasteboardType::tiff}) {
        if (const auto bytes = dataForType(type)) {
            QImage image = QImage::fromData(*bytes);
            if (!image.isNull()) {
                decoded.append(image);
                break;
            }
        }
    }
    return decoded;
}

void InMemoryPasteboard::clearContents() {
    ++changeCount_;
    ++clearCount;
    representations_.clear();
    images_.clear();
    urls_.clear();
}

bool InMemoryPasteboard::writeURLs(const QList<QUrl>& urls) {
    if (refuseWrites) {
        return false;
    }
    urls_.append(urls);
    return true;
}

bool InMemoryPasteboard::writeImage(const QImage& image) {
    if (refuseWrites || image.isNull()) {
        return false;
    }
    images_.append(image);
    return true;
}

void InMemoryPasteboard::setString(const QString& text, const QString& type) {
    setRepresentation(type, text.toUtf8());
}

void InMemoryPasteboard::setData(const QByteArray& bytes, const QString& type) {
    setRepresentation(type, bytes);
}

void InMemoryPasteboard::setRepresentation(const QString& type, const QByteArray& bytes) {
    for (auto& [t, existing] : representations_) {
        if (t == type) {
            existing = bytes;
            return;
        }
    }
    representations_.append({type, bytes});
}

void InMemoryPasteboard::copyString(const QString& text) {
    clearContents();
    setString(text, PasteboardType::string);
}

}  // namespace pastiq
