// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "model/ClipboardPayloadModels.h"

namespace pastiq {

// A file or folder of a summarised clip: its description, and how many bytes of its content were
// inlined (the bytes themselves stay in the history store).
struct AttachmentSummary {
    QUuid id;
    QString name;
    QString originalPath;
    bool isDirectory = false;
    std::optional<qint64> byteCount;
    std::optional<QString> typeIdentifier;
    std::optional<qint64> inlineByteCount;

    bool operator==(const AttachmentSummary&) const = default;
};

// A formatted form of a summarised text clip: its type and size, and its bytes when they are few
// (larger ones stay in the history store).
struct FormattedTextSummary {
    QString type;
    qint64 byteCount = 0;
    std::optional<QByteArray> data;

    bool operator==(const FormattedTextSummary&) const = default;
};

// Formatted forms up to this many bytes stay in memory and in the index; larger ones are blobs.
inline constexpr qint64 kSummaryFormattedTextBytes = 4096;

QList<FormattedTextSummary> summarizeFormattedText(const QList<ClipboardFormattedText>& forms);

// A clip as the running history keeps it: every field of its payload except the large bytes (image
// bytes, inlined file contents, all but the beginning of a very long text), which stay on disk in the
// history store. Views, search and ordering read it. Writing the clipboard, sending and saving need
// the whole payload, which only the store gives back (PastiqCoordinator::loadPayload): a type of its
// own, so a summary can never be written, sent or saved in place of the clip.
struct PayloadSummary {
    ClipboardPayloadKind kind = ClipboardPayloadKind::text;
    // The whole text, or its first kSummaryTextLength UTF-16 units when it is longer.
    std::optional<QString> text;
    std::optional<qint64> imageWidth;
    std::optional<qint64> imageHeight;
    std::optional<qint64> imageByteCount;
    std::optional<QString> urlString;
    std::optional<QString> linkTitle;
    QList<AttachmentSummary> attachments;
    std::optional<QString> languageHint;
    std::optional<QString> sourceAppBundleID;
    std::optional<QString> sourceAppName;
    Timestamp createdAt = 0;
    // Of the whole text, when text holds only its beginning.
    struct LongText {
        qint64 utf8ByteCount = 0;
        qint64 characterCount = 0;
        qint64 lineCount = 0;
        bool operator==(const LongText&) const = default;
    };
    std::optional<LongText> longText;
    QList<FormattedTextSummary> formattedText;

    bool operator==(const PayloadSummary&) const = default;

    bool isImageFileAttachment() const;
    // Some of the clip's bytes are not in the summary.
    bool hasStoredBytes() const;
};

// Texts up to this many UTF-16 units stay whole in memory and in the index (and are searched whole);
// of a longer one they keep this many.
inline constexpr qsizetype kSummaryTextLength = 32768;

PayloadSummary summarize(const ClipboardPayload& payload);

// A clip's fingerprint and summary. Both take a pass over all of a long clip, so a clip that may be
// large gets them once, on a worker, before it reaches the history.
struct ClipDigest {
    QString fingerprint;
    PayloadSummary summary;
};
ClipDigest digestOf(const ClipboardPayload& payload);
// The whole payload again, from the summary and the bytes it lacks. Nothing when the bytes do not fit
// the summary (a text whose beginning differs, a different number of attachments).
struct StoredBytes {
    std::optional<QByteArray> text;  // UTF-8 of the whole text
    std::optional<QByteArray> imageData;
    QList<std::optional<QByteArray>> inlineData;  // one per attachment
    // One per formatted form: the bytes of each the summary does not hold.
    QList<std::optional<QByteArray>> formattedText;
};
std::optional<ClipboardPayload> restorePayload(const PayloadSummary& summary, const StoredBytes& bytes);
// The payload itself, when the summary holds all of it (hasStoredBytes() is false).
std::optional<ClipboardPayload> wholePayload(const PayloadSummary& summary);

}  // namespace pastiq
