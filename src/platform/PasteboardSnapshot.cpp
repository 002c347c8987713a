// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PasteboardSnapshot.h"

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

// Keeps at most one representation per type in a list that find() searches from the front, and
// answers the typed reads from it. The setters overwrite the entry found or append a new one. An
// entry holds either text or bytes, and a read that wants the other form converts through UTF-8 on
// each call. bounded() reduces a copy and leaves this snapshot as it was.
PasteboardSnapshot::Representation* PasteboardSnapshot::find(const QString& type) {
    for (Representation& r : representations_) {
        if (r.type == type) {
            return &r;
        }
    }
    return nullptr;
}

// The cast only lets both overloads share one search; nothing is modified through it.
const PasteboardSnapshot::Representation* PasteboardSnapshot::find(const QString& type) const {
    return const_cast<PasteboardSnapshot*>(this)->find(type);
}

void PasteboardSnapshot::setString(const QString& type, const QString& text) {
    if (Representation* r = find(type)) {
        *r = {type, {}, text};
    } else {
        representations_.append({type, {}, text});
    }
}

void PasteboardSnapshot::setData(const QString& type, const QByteArray& bytes) {
    if (Representation* r = find(type)) {
        *r = {type, bytes, std::nullopt};
    } else {
        representations_.append({type, bytes, std::nullopt});
    }
}

void PasteboardSnapshot::clear() {
    representations_.clear();
    images_.clear();
    urls_.clear();
    oversized_.reset();
}

// Only representations are measured: image objects and URLs stay in the copy whatever their size.
PasteboardSnapshot PasteboardSnapshot::bounded(qint64 maxBytes) const {
    PasteboardSnapshot out = *this;
    if (maxBytes <= 0) {
        return out;
    }
    out.representations_.removeIf([&out, maxBytes](const Representation& r) {
        if (r.size() <= maxBytes) {
            return false;
        }
        if (formattedTextTypes().contains(r.type)) {
            return true;  // the text goes without this form of it (see optionalDataForType)
        }
        // Keeps the maximum, starting from a value copied from this snapshot, so bounding again
        // never lowers it. With maxBytes 100, sizes 80, 150 and 300 leave the 80 and give 300; if
        // the 300 is a formatted text type, the result is 150.
        out.oversized_ = std::max(out.oversized_.value_or(0), r.size());
        return true;
    });
    return out;
}

QStringList PasteboardSnapshot::types() const {
    QStringList out;
    for (const Representation& r : representations_) {
        out.append(r.type);
    }
    return out;
}

std::optional<QByteArray> PasteboardSnapshot::dataForType(const QString& type) const {
    const Representation* r = find(type);
    if (r == nullptr) {
        return std::nullopt;
    }
    return r->text ? r->text->toUtf8() : r->bytes;
}

std::optional<QString> PasteboardSnapshot::stringForType(const QString& type) const {
    const Representation* r = find(type);
    if (r == nullptr) {
        return std::nullopt;
    }
    return r->text ? *r->text : QString::fromUtf8(r->bytes);
}

QList<QImage> PasteboardSnapshot::readImages() const {
    if (!images_.isEmpty()) {
        return images_;
    }
    // Image representations can also be produced as image objects: PNG first, then TIFF, then the rest.
    QList<const Representation*> candidates;
    for (const QString& type : {PasteboardType::png, PasteboardType::tiff}) {
        if (const Representation* r = find(type)) {
            candidates.append(r);
        }
    }
    for (const Representation& r : representations_) {
        if (r.type.startsWith(QLatin1String("image/"))) {
            candidates.append(&r);
        }
    }
    for (const Representation* r : candidates) {
        // An entry set as text counts as undecodable, and bytes that fail to decode pass the turn
        // to the next candidate, so a broken PNG still lets the TIFF be used.
        const QImage decoded = r->text ? QImage() : QImage::fromData(r->bytes);
        if (!decoded.isNull()) {
            return {decoded};
        }
    }
    return {};
}

}  // namespace pastiq
