// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <string_view>

#include "model/Timestamp.h"

namespace pastiq {

enum class ClipboardPayloadKind { text, code, link, browserTab, image, file, folder };

std::string_view rawValue(ClipboardPayloadKind kind);
std::optional<ClipboardPayloadKind> clipboardPayloadKindFromRawValue(std::string_view raw);

// One file or folder of a file or folder clip.
struct ClipboardAttachment {
    QUuid id;  // identifies the record in lists; never part of content comparisons
    QString name;
    QString originalPath;
    bool isDirectory = false;
    std::optional<qint64> byteCount;
    std::optional<QString> typeIdentifier;
    std::optional<QByteArray> inlineData;

    bool operator==(const ClipboardAttachment&) const = default;
};

// One formatted form of a text clip, as the application offered it beside the plain text: its MIME
// type (text/html, text/rtf, application/rtf) and its bytes as they were, charset and all.
struct ClipboardFormattedText {
    QString type;
    QByteArray data;

    bool operator==(const ClipboardFormattedText&) const = default;
};

// The MIME types of the formatted forms a text clip keeps, in the order they are looked for.
const QStringList& formattedTextTypes();
// Whether a form of this type joins the forms already taken: one of a text's own formatted types,
// and not among them yet.
template <typename Form>
bool isKeptFormattedType(const QString& type, const QList<Form>& taken) {
    return formattedTextTypes().contains(type) &&
           std::none_of(taken.cbegin(), taken.cend(),
                        [&type](const Form& form) { return form.type == type; });
}

struct ImageDimensions {
    std::optional<qint64> width;
    std::optional<qint64> height;
};

// The content of one clipboard item. A plain value: equality and hashing cover every field,
// createdAt included; the fingerprint is what recognises the same content again.
struct ClipboardPayload {
    ClipboardPayloadKind kind = ClipboardPayloadKind::text;
    std::optional<QString> text;
    std::optional<QByteArray> imageData;
    std::optional<qint64> imageWidth;
    std::optional<qint64> imageHeight;
    std::optional<QString> urlString;
    std::optional<QString> linkTitle;
    QList<ClipboardAttachment> attachments;
    std::optional<QString> languageHint;
    std::optional<QString> sourceAppBundleID;
    std::optional<QString> sourceAppName;
    Timestamp createdAt = 0;
    // The formatted forms of a text clip, in the order offered; empty for plain text. Not part of
    // the fingerprint: the same words copied formatted or not are one clip, whose forms are those of
    // its newest copy. Readers that do not know the field paste the plain text.
    QList<ClipboardFormattedText> formattedText;

    bool operator==(const ClipboardPayload&) const = default;

    // 64 lower-case hexadecimal digits of SHA-256 over fingerprintData(); computed on every call.
    QString fingerprint() const;
    // The hashed bytes: the eight descriptive strings joined by U+001F, then the image bytes, then
    // the inline bytes of each attachment.
    QByteArray fingerprintData() const;

    bool isImageFileAttachment() const;

    static ImageDimensions imageDimensions(const QByteArray& imageBytes);
};

size_t qHash(const ClipboardAttachment& attachment, size_t seed = 0) noexcept;
size_t qHash(const ClipboardPayload& payload, size_t seed = 0) noexcept;

// JSON form: one object with the field names as keys; absent optionals are left out.
QByteArray encodeClipboardPayload(const ClipboardPayload& payload);
std::optional<ClipboardPayload> decodeClipboardPayload(const QByteArray& json);

// Whether a type identifier names an image type; our type names are uniform type identifiers for
// content from other computers and MIME types for content from this one.
bool typeIdentifierConformsToImage(const QString& typeIdentifier);

}  // namespace pastiq
