// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardPayloadModels.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QSet>
#include <array>

#include "model/EnumNames.h"
#include "model/Sha256.h"
#include "model/Utf8Pieces.h"

namespace pastiq {
namespace {

// Gives a clip its stored kind name, its fingerprint, its hash values and its image tests. The
// fingerprint is a SHA-256 over a descriptive header, the image bytes and the attachments' inline
// bytes; fingerprintData() builds that sequence in memory while fingerprint() streams it, so both
// must change together. Images are recognised by type identifier or file suffix, and their pixel
// size is read through Qt. The kind names in this table go into both the JSON and the fingerprint,
// so renaming one changes the fingerprints of clips of that kind.
constexpr EnumNames<ClipboardPayloadKind, 7> kKindNames{{
    {ClipboardPayloadKind::text, "text"},
    {ClipboardPayloadKind::code, "code"},
    {ClipboardPayloadKind::link, "link"},
    {ClipboardPayloadKind::browserTab, "browserTab"},
    {ClipboardPayloadKind::image, "image"},
    {ClipboardPayloadKind::file, "file"},
    {ClipboardPayloadKind::folder, "folder"},
}};

// Marks where one field ends and the next begins. Without it a text "ab" with no URL would give
// the same bytes as a text "a" with the URL "b".
constexpr char kUnitSeparator = '\x1f';

// An absent string and an empty one both add nothing, so the fingerprint does not tell them apart,
// although equality does.
void appendUtf8(QByteArray& out, const std::optional<QString>& s) {
    if (s) {
        out.append(s->toUtf8());
    }
}

// Builds one record per attachment, such as "a.txt|/tmp/a.txt|false|12|text/plain", with "||"
// between records. A missing size or type leaves its place empty, as in "false||text/plain". The
// id is left out, so the same files under new ids give the same descriptor. Any change here
// changes the fingerprints of clips with attachments.
QByteArray attachmentDescriptor(const QList<ClipboardAttachment>& attachments) {
    QByteArray out;
    for (qsizetype i = 0; i < attachments.size(); ++i) {
        const ClipboardAttachment& a = attachments[i];
        if (i > 0) {
            out.append("||");
        }
        out.append(a.name.toUtf8()).append('|');
        out.append(a.originalPath.toUtf8()).append('|');
        out.append(a.isDirectory ? "true" : "false").append('|');
        if (a.byteCount) {
            out.append(QByteArray::number(*a.byteCount));
        }
        out.append('|');
        appendUtf8(out, a.typeIdentifier);
    }
    return out;
}

// The text's UTF-8 form into the digest, a piece at a time; a piece never ends between the two
// halves of a surrogate pair, so the pieces encode exactly as the whole would.
void updateWithUtf8(Sha256& sha, QStringView text) {
    forEachUtf8Piece(text, [&sha](QByteArrayView piece) { sha.update(piece); });
}

// Writes a separator before each field even when the field is absent, which keeps every field at a
// fixed place. A bare text clip "hi" gives "text", a separator, "hi" and six more separators. The
// field order must match the one in fingerprint().
QByteArray descriptiveHeader(const ClipboardPayload& p) {
    QByteArray out;
    const std::string_view kind = rawValue(p.kind);
    out.append(kind.data(), static_cast<qsizetype>(kind.size()));
    for (const auto* field :
         {&p.text, &p.urlString, &p.linkTitle, &p.languageHint, &p.sourceAppBundleID, &p.sourceAppName}) {
        out.append(kUnitSeparator);
        appendUtf8(out, *field);
    }
    out.append(kUnitSeparator);
    out.append(attachmentDescriptor(p.attachments));
    return out;
}

// Uniform type identifiers that conform to the generic image type. The platform's type database is
// not available here, so the common ones are listed.
const QSet<QString>& imageTypeIdentifiers() {
    static const QSet<QString> types{
        "public.image",
        "public.png",
        "public.jpeg",
        "public.jpeg-2000",
        "public.tiff",
        "public.heic",
        "public.heif",
        "public.heics",
        "public.avif",
        "public.jxl",
        "public.svg-image",
        "public.xbitmap-image",
        "public.camera-raw-image",
        "public.radiance",
        "public.pbm",
        "public.pvr",
        "public.fax",
        "public.ico",
        "com.compuserve.gif",
        "com.microsoft.bmp",
        "com.microsoft.ico",
        "com.microsoft.cur",
        "com.apple.icns",
        "com.apple.pict",
        "com.apple.macpaint-image",
        "com.apple.quicktime-image",
        "com.adobe.photoshop-image",
        "com.adobe.raw-image",
        "com.canon.cr2-raw-image",
        "com.canon.cr3-raw-image",
        "com.nikon.raw-image",
        "com.sony.arw-raw-image",
        "com.fuji.raw-image",
        "com.olympus.raw-image",
        "com.panasonic.raw-image",
        "com.ilm.openexr-image",
        "com.truevision.tga-image",
        "com.sgi.sgi-image",
        "com.kodak.flashpix-image",
        "org.webmproject.webp",
        "com.google.webp",
        "org.khronos.ktx",
        "org.khronos.ktx2",
        "org.khronos.astc",
        "com.microsoft.dds",
        "org.jpeg.jpeg-xl",
    };
    return types;
}

// Suffixes are listed in lower case and without the dot, so callers must lower the case before
// looking one up.
const QSet<QString>& imageExtensions() {
    static const QSet<QString> extensions{"png",  "jpg", "jpeg", "gif", "webp", "svg", "heic",
                                          "heif", "tif", "tiff", "bmp", "avif", "jxl", "icns"};
    return extensions;
}

bool attachmentIsImage(const ClipboardAttachment& a) {
    if (a.typeIdentifier) {
        if (typeIdentifierConformsToImage(*a.typeIdentifier)) {
            return true;
        }
        // The lookup above is case-sensitive; this one accepts the SVG identifier in any case.
        if (a.typeIdentifier->toLower() == QLatin1String("public.svg-image")) {
            return true;
        }
    }
    // Also reached when a type identifier is present but names no image, so
    // "application/octet-stream" with the path "/x/photo.JPG" still counts as an image. Only the
    // path's text is looked at; the file need not exist.
    return imageExtensions().contains(QFileInfo(a.originalPath).suffix().toLower());
}

}  // namespace

std::string_view rawValue(ClipboardPayloadKind kind) {
    return nameOf(kKindNames, kind);
}

std::optional<ClipboardPayloadKind> clipboardPayloadKindFromRawValue(std::string_view raw) {
    return valueOf(kKindNames, raw);
}

const QStringList& formattedTextTypes() {
    static const QStringList types{QStringLiteral("text/html"), QStringLiteral("text/rtf"),
                                   QStringLiteral("application/rtf")};
    return types;
}

bool typeIdentifierConformsToImage(const QString& typeIdentifier) {
    // The prefix "image/" is six characters long, so a subtype must follow: "image/png" passes and
    // "image/" alone does not. Both tests are case-sensitive.
    return imageTypeIdentifiers().contains(typeIdentifier) ||
           (typeIdentifier.startsWith(QLatin1String("image/")) && typeIdentifier.size() > 6);
}

QByteArray ClipboardPayload::fingerprintData() const {
    QByteArray out = descriptiveHeader(*this);
    if (imageData) {
        out.append(*imageData);
    }
    for (const ClipboardAttachment& a : attachments) {
        if (a.inlineData) {
            out.append(*a.inlineData);
        }
    }
    return out;
}

// Must feed the same bytes in the same order as fingerprintData(). The image dimensions, createdAt
// and the attachment ids are not among them, so the same content copied later keeps its
// fingerprint, while the same words from another source application get a different one.
QString ClipboardPayload::fingerprint() const {
    // Streams the parts into the digest rather than hashing fingerprintData(), so large texts and
    // images are never copied whole.
    Sha256 sha;
    const std::string_view kindName = rawValue(kind);
    sha.update(QByteArrayView(kindName.data(), static_cast<qsizetype>(kindName.size())));
    for (const auto* field :
         {&text, &urlString, &linkTitle, &languageHint, &sourceAppBundleID, &sourceAppName}) {
        sha.update(QByteArrayView(&kUnitSeparator, 1));
        if (*field) {
            updateWithUtf8(sha, **field);
        }
    }
    sha.update(QByteArrayView(&kUnitSeparator, 1));
    sha.update(attachmentDescriptor(attachments));
    if (imageData) {
        sha.update(*imageData);
    }
    for (const ClipboardAttachment& a : attachments) {
        if (a.inlineData) {
            sha.update(*a.inlineData);
        }
    }
    return sha.finalHex();
}

bool ClipboardPayload::isImageFileAttachment() const {
    // The empty list needs its own test, since the loop below would otherwise answer true for it.
    // Every attachment has to pass: photo.png together with notes.txt gives false.
    if (kind != ClipboardPayloadKind::file || attachments.isEmpty()) {
        return false;
    }
    for (const ClipboardAttachment& a : attachments) {
        if (!attachmentIsImage(a)) {
            return false;
        }
    }
    return true;
}

ImageDimensions ClipboardPayload::imageDimensions(const QByteArray& imageBytes) {
    // The reader keeps a pointer to this buffer, so the buffer is declared first and is destroyed
    // last.
    QBuffer buffer;
    buffer.setData(imageBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);  // pixel size as stored, before any orientation
    const QSize size = reader.size();
    ImageDimensions dimensions;
    // Qt reports an invalid size of -1 by -1 when it cannot tell the dimensions, and both fields
    // then stay absent.
    if (size.width() > 0) {
        dimensions.width = size.width();
    }
    if (size.height() > 0) {
        dimensions.height = size.height();
    }
    return dimensions;
}

size_t qHash(const ClipboardAttachment& a, size_t seed) noexcept {
    // Each optional goes in as a value and a presence flag, so an absent byte count and a stored
    // -1 give different input to the hash.
    return qHashMulti(seed, a.id, a.name, a.originalPath, a.isDirectory, a.byteCount.value_or(-1),
                      a.byteCount.has_value(), a.typeIdentifier.value_or(QString()),
                      a.typeIdentifier.has_value(), a.inlineData.value_or(QByteArray()),
                      a.inlineData.has_value());
}

size_t qHash(const ClipboardPayload& p, size_t seed) noexcept {
    // Adding one keeps a present string whose hash is 0 apart from an absent one, which counts as
    // 0.
    auto optionalString = [](const std::optional<QString>& s) { return s ? qHash(*s) + 1 : 0; };
    // Payloads that differ only in formattedText get the same hash and are told apart by equality.
    seed = qHashMulti(seed, static_cast<int>(p.kind), optionalString(p.text),
                      p.imageData ? qHash(*p.imageData) + 1 : 0, p.imageWidth.value_or(-1),
                      p.imageHeight.value_or(-1), optionalString(p.urlString), optionalString(p.linkTitle),
                      optionalString(p.languageHint), optionalString(p.sourceAppBundleID),
                      optionalString(p.sourceAppName), p.createdAt);
    for (const ClipboardAttachment& a : p.attachments) {
        // Each attachment's hash seeds the next, so the order of the attachments counts, as it
        // does for equality.
        seed = qHash(a, seed);
    }
    return seed;
}

}  // namespace pastiq
