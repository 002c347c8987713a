// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/StagedClipboard.h"

#include <QBuffer>
#include <QMimeDatabase>

#include "platform/linux/MozUrl.h"

namespace pastiq {
namespace {

// Holds the clip being written and gives it back in the forms applications request. A write starts
// with clear, which makes an empty clip, and the later steps add values or an image to it. Plain
// text is stored once under text/plain and files as a list of URLs; mimeTypes and bytesFor expand
// these into the names and bytes offered, while contents presents the same clip as a pasteboard
// snapshot. StagingPasteboard runs each step and publishes when the step reports a change, so a
// publish may offer a clip that later steps still add to.
const QString kGnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString kMozUrl = QStringLiteral("text/x-moz-url");
const QString kTextPlain = QStringLiteral("text/plain");
const QString kTextUtf8 = QStringLiteral("text/plain;charset=utf-8");
const QString kUriList = QStringLiteral("text/uri-list");
const QString kPng = QStringLiteral("image/png");
// The names text goes by besides text/plain: X11's, which XWayland and older applications ask for.
const QStringList kTextNames{kTextUtf8, kTextPlain, QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"),
                             QStringLiteral("TEXT")};

}  // namespace

// Replaces a value in place, so each type occurs once and keeps the position of its first write,
// which is also its position in mimeTypes.
void StagedClipboard::Clip::set(const QString& mimeType, const QVariant& value) {
    for (auto& [type, existing] : values) {
        if (type == mimeType) {
            existing = value;
            return;
        }
    }
    values.append({mimeType, value});
}

std::optional<QVariant> StagedClipboard::Clip::value(const QString& mimeType) const {
    for (const auto& [type, existing] : values) {
        if (type == mimeType) {
            return existing;
        }
    }
    return std::nullopt;
}

QString StagedClipboard::mimeTypeFor(const QString& type) {
    if (type == PasteboardType::string) {
        return kTextUtf8;
    }
    if (type == PasteboardType::png) {
        return kPng;
    }
    if (type == PasteboardType::tiff) {
        return QStringLiteral("image/tiff");
    }
    return type;
}

// Also forgets the link, or a title in the new write would be paired with the URL of the previous
// one.
void StagedClipboard::clear() {
    clip_.emplace();
    webUrl_.clear();
}

// Needs a clip from clear. One URL that is not a local file makes the whole list count as a web
// link, of which the first URL is kept. That link stays outside the clip until setString receives
// its title.
bool StagedClipboard::writeURLs(const QList<QUrl>& urls) {
    if (!clip_ || urls.isEmpty()) {
        return false;
    }
    const bool allFiles =
        std::all_of(urls.cbegin(), urls.cend(), [](const QUrl& url) { return url.isLocalFile(); });
    if (!allFiles) {
        // A web link goes as browsers offer one: as text, and with a title as text/x-moz-url. Browsers
        // take text/uri-list for a list of files and paste nothing into a page.
        webUrl_ = urls.front().toString(QUrl::FullyEncoded);
        return true;
    }
    // Files as file managers offer them.
    QVariantList list;
    QByteArray gnome = "copy";
    for (const QUrl& url : urls) {
        list.append(url);
        gnome.append('\n').append(url.toEncoded());
    }
    clip_->set(kUriList, list);
    clip_->set(kGnomeCopiedFiles, gnome);
    return true;
}

// Leaves encoded bytes from an earlier step in place. The clip may then hold both, and bytesFor
// prefers the bytes for their own type and this image for a PNG conversion.
bool StagedClipboard::writeImage(const QImage& image) {
    if (!clip_ || image.isNull()) {
        return false;
    }
    clip_->image = image;
    return true;
}

// The type is worked out from the bytes themselves, so data not recognised as an image is turned
// down and the clip stays as it was.
bool StagedClipboard::writeImageBytes(const QByteArray& bytes) {
    const QMimeType type = QMimeDatabase().mimeTypeForData(bytes);
    if (!clip_ || bytes.isEmpty() || !type.name().startsWith(QStringLiteral("image/"))) {
        return false;
    }
    clip_->encodedImage = bytes;
    clip_->encodedImageType = type.name();
    // A decoded image from an earlier step would otherwise win when bytesFor makes a PNG, and show
    // a different picture from these bytes.
    clip_->image = QImage();
    return true;
}

// Needs a clip, which StagingPasteboard makes sure of before calling. For a title, writeURLs must
// have come first, since it supplies webUrl_.
bool StagedClipboard::setString(const QString& text, const QString& type) {
    if (type == PasteboardType::string) {
        // Text stays a QString under text/plain, the one key that contents, mimeTypes and bytesFor
        // expand into the other text names.
        clip_->set(kTextPlain, text);
    } else if (type == PasteboardType::urlName) {
        if (webUrl_.isEmpty() || text.trimmed().isEmpty()) {
            return false;  // a link without a title is plain text, as "Copy Link" gives it
        }
        clip_->set(kMozUrl, MozUrl::encode(webUrl_, text));
    } else {
        clip_->set(mimeTypeFor(type), text.toUtf8());
    }
    return true;
}

void StagedClipboard::setData(const QByteArray& bytes, const QString& type) {
    clip_->set(mimeTypeFor(type), bytes);
}

PasteboardSnapshot StagedClipboard::contents() const {
    PasteboardSnapshot contents;
    if (!clip_) {
        return contents;
    }
    const Clip& clip = *clip_;
    if (const auto text = clip.value(kTextPlain)) {
        contents.setString(PasteboardType::string, text->toString());
    }
    if (!clip.encodedImage.isEmpty()) {
        const QString type = clip.encodedImageType == kPng                          ? PasteboardType::png
                             : clip.encodedImageType == QLatin1String("image/tiff") ? PasteboardType::tiff
                                                                                    : clip.encodedImageType;
        contents.setData(type, clip.encodedImage);
    }
    if (!clip.image.isNull()) {
        contents.addImage(clip.image);
    }
    // One stored value supplies both the title and, when there is no file list, the URL.
    const QStringList link = MozUrl::decode(clip.value(kMozUrl).value_or(QVariant()).toByteArray());
    if (link.size() >= 2) {
        contents.setString(PasteboardType::urlName, link[1]);
    }
    if (const auto urls = clip.value(kUriList)) {
        QList<QUrl> list;
        for (const QVariant& url : urls->toList()) {
            list.append(url.toUrl());
        }
        contents.addURLs(list);
    } else if (!link.isEmpty() && !link.front().isEmpty()) {
        contents.addURLs({QUrl(link.front())});
    }
    for (const auto& [type, value] : clip.values) {
        // These two were converted above. The file list is a list of variants, which toByteArray
        // could not turn into bytes.
        if (type != kTextPlain && type != kUriList) {
            contents.setData(
                type, value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray());
        }
    }
    return contents;
}

QStringList StagedClipboard::mimeTypes() const {
    QStringList types;
    if (!clip_) {
        return types;
    }
    for (const auto& [type, value] : clip_->values) {
        if (type == kTextPlain) {
            types.append(kTextNames);
        } else {
            types.append(type);
        }
    }
    if (!clip_->encodedImage.isEmpty()) {
        types.append(clip_->encodedImageType);
    }
    // A JPEG is thus offered as image/jpeg and image/png. The PNG is not made until bytesFor is
    // asked for it.
    if ((!clip_->encodedImage.isEmpty() || !clip_->image.isNull()) && !types.contains(kPng)) {
        types.append(kPng);
    }
    // A value set directly under a name such as UTF8_STRING would otherwise appear twice beside
    // the expanded text names.
    types.removeDuplicates();
    return types;
}

std::optional<QByteArray> StagedClipboard::bytesFor(const QString& mimeType) const {
    if (!clip_) {
        return std::nullopt;
    }
    const Clip& clip = *clip_;
    // Without plain text this falls through, so bytes stored under one of these names are still
    // found at the end.
    if (kTextNames.contains(mimeType)) {
        if (const auto text = clip.value(kTextPlain)) {
            return text->toString().toUtf8();
        }
    }
    // Comes before the PNG branch so that bytes which are already PNG go out unchanged and are not
    // decoded and encoded again.
    if (!clip.encodedImage.isEmpty() && mimeType == clip.encodedImageType) {
        return clip.encodedImage;
    }
    if (mimeType == kPng && (!clip.encodedImage.isEmpty() || !clip.image.isNull())) {
        const QImage image = clip.image.isNull() ? QImage::fromData(clip.encodedImage) : clip.image;
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG")) {
            return png;
        }
        return std::nullopt;
    }
    if (mimeType == kUriList) {
        if (const auto urls = clip.value(kUriList)) {
            QByteArray list;
            for (const QVariant& url : urls->toList()) {
                // Every line ends in CR LF, the last one included, as the text/uri-list format has
                // it.
                list.append(url.toUrl().toEncoded()).append("\r\n");
            }
            return list;
        }
    }
    if (const auto value = clip.value(mimeType)) {
        return value->typeId() == QMetaType::QString ? value->toString().toUtf8() : value->toByteArray();
    }
    return std::nullopt;
}

// Starts a write. The count rises here and not in the steps below, so the steps of one write share
// a count. The empty clip is published at once and replaces what was offered before.
void StagingPasteboard::clearContents() {
    staged_.clear();
    ++changeCount_;
    publish();
}

bool StagingPasteboard::writeURLs(const QList<QUrl>& urls) {
    if (!staged_.writeURLs(urls)) {
        return false;
    }
    publish();
    return true;
}

bool StagingPasteboard::writeImage(const QImage& image) {
    if (!staged_.writeImage(image)) {
        return false;
    }
    publish();
    return true;
}

bool StagingPasteboard::writeImageBytes(const QByteArray& bytes) {
    if (!staged_.writeImageBytes(bytes)) {
        return false;
    }
    publish();
    return true;
}

void StagingPasteboard::setString(const QString& text, const QString& type) {
    // A string may arrive with no write begun. Starting one here gives StagedClipboard the clip it
    // needs and raises the count.
    if (!staged_.hasClip()) {
        clearContents();
    }
    // A title without a link changes nothing, so nothing is offered again.
    if (staged_.setString(text, type)) {
        publish();
    }
}

void StagingPasteboard::setData(const QByteArray& bytes, const QString& type) {
    if (!staged_.hasClip()) {
        clearContents();
    }
    staged_.setData(bytes, type);
    publish();
}

}  // namespace pastiq
