// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/PayloadSummary.h"

#include "model/SummaryDescription.h"
#include "model/TextMetrics.h"
#include "model/Utf8Pieces.h"

namespace pastiq {
namespace {

// The beginning of a long text, never ending inside a surrogate pair.
QString textHead(const QString& text) {
    // The text has to be longer than this, as summarize() checks, or at() would be out of range.
    // If the last unit kept is a high surrogate, the head is 32767 units long.
    qsizetype length = kSummaryTextLength;
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

ClipboardAttachment describedAttachment(const AttachmentSummary& a) {
    return {a.id, a.name, a.originalPath, a.isDirectory, a.byteCount, a.typeIdentifier, std::nullopt};
}

}  // namespace

// Leaves image bytes, inlined contents and formatted forms unset, and a long text cut to its head;
// restorePayload() starts from this and fills them in.
ClipboardPayload describedPayload(const PayloadSummary& s) {
    ClipboardPayload p;
    p.kind = s.kind;
    p.text = s.text;
    p.imageWidth = s.imageWidth;
    p.imageHeight = s.imageHeight;
    p.urlString = s.urlString;
    p.linkTitle = s.linkTitle;
    p.attachments.reserve(s.attachments.size());
    for (const AttachmentSummary& a : s.attachments) {
        p.attachments.append(describedAttachment(a));
    }
    p.languageHint = s.languageHint;
    p.sourceAppBundleID = s.sourceAppBundleID;
    p.sourceAppName = s.sourceAppName;
    p.createdAt = s.createdAt;
    return p;
}

bool PayloadSummary::isImageFileAttachment() const {
    // Builds a payload without its bytes so that the payload's own test answers; checking the kind
    // first spares other clips that work.
    return kind == ClipboardPayloadKind::file && describedPayload(*this).isImageFileAttachment();
}

bool PayloadSummary::hasStoredBytes() const {
    // Tests whether the counts are present, not their values, so an image or inlined file of zero
    // bytes still counts as stored.
    return imageByteCount || longText ||
           std::any_of(attachments.cbegin(), attachments.cend(),
                       [](const AttachmentSummary& a) { return a.inlineByteCount.has_value(); }) ||
           std::any_of(formattedText.cbegin(), formattedText.cend(),
                       [](const FormattedTextSummary& f) { return !f.data.has_value(); });
}

QList<FormattedTextSummary> summarizeFormattedText(const QList<ClipboardFormattedText>& forms) {
    QList<FormattedTextSummary> out;
    out.reserve(forms.size());
    for (const ClipboardFormattedText& form : forms) {
        const qint64 size = form.data.size();
        out.append(
            {form.type, size, size <= kSummaryFormattedTextBytes ? std::optional(form.data) : std::nullopt});
    }
    return out;
}

PayloadSummary summarize(const ClipboardPayload& p) {
    PayloadSummary s;
    s.kind = p.kind;
    s.text = p.text;
    // A text of exactly 32768 units stays whole. longText is set only when the text was cut, and
    // restorePayload() relies on it to know that the full text is needed.
    if (p.text && p.text->size() > kSummaryTextLength) {
        s.text = textHead(*p.text);
        // Counted on the whole text, not the head. Lines are newlines plus one, so a text ending
        // in a newline counts an empty last line: "a\nb\n" gives 3.
        s.longText =
            PayloadSummary::LongText{utf8Length(*p.text), static_cast<qint64>(characterCount(*p.text)),
                                     static_cast<qint64>(p.text->count(QLatin1Char('\n')) + 1)};
    }
    s.imageWidth = p.imageWidth;
    s.imageHeight = p.imageHeight;
    if (p.imageData) {
        s.imageByteCount = p.imageData->size();
    }
    s.urlString = p.urlString;
    s.linkTitle = p.linkTitle;
    s.attachments.reserve(p.attachments.size());
    for (const ClipboardAttachment& a : p.attachments) {
        // An empty inlined file gives 0 and one that was not inlined gives nullopt, which
        // restorePayload() keeps apart.
        s.attachments.append({a.id, a.name, a.originalPath, a.isDirectory, a.byteCount, a.typeIdentifier,
                              a.inlineData ? std::optional<qint64>(a.inlineData->size()) : std::nullopt});
    }
    s.languageHint = p.languageHint;
    s.sourceAppBundleID = p.sourceAppBundleID;
    s.sourceAppName = p.sourceAppName;
    s.createdAt = p.createdAt;
    s.formattedText = summarizeFormattedText(p.formattedText);
    return s;
}

ClipDigest digestOf(const ClipboardPayload& payload) {
    return {payload.fingerprint(), summarize(payload)};
}

// Each part is checked against the summary before it is put in, and one mismatch gives nullopt
// rather than a partly filled payload. Without longText the summary's text is already whole, and
// bytes.text is ignored.
std::optional<ClipboardPayload> restorePayload(const PayloadSummary& s, const StoredBytes& bytes) {
    ClipboardPayload p = describedPayload(s);
    if (s.longText) {
        if (!bytes.text) {
            return std::nullopt;
        }
        p.text = QString::fromUtf8(*bytes.text);
        if (!p.text->startsWith(*s.text)) {
            return std::nullopt;
        }
    }
    // Both must be present or both absent. That comparison comes first, so the expected size is
    // read only when it is set.
    if (s.imageByteCount.has_value() != bytes.imageData.has_value() ||
        (bytes.imageData && bytes.imageData->size() != *s.imageByteCount)) {
        return std::nullopt;
    }
    p.imageData = bytes.imageData;
    // The list needs an entry for each attachment, empty for those not inlined; this also keeps
    // the indexing below in range.
    if (bytes.inlineData.size() != s.attachments.size()) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < s.attachments.size(); ++i) {
        const std::optional<qint64>& expected = s.attachments[i].inlineByteCount;
        const std::optional<QByteArray>& inline_ = bytes.inlineData[i];
        if (expected.has_value() != inline_.has_value() || (inline_ && inline_->size() != *expected)) {
            return std::nullopt;
        }
        p.attachments[i].inlineData = inline_;
    }
    p.formattedText.reserve(s.formattedText.size());
    for (qsizetype i = 0; i < s.formattedText.size(); ++i) {
        const FormattedTextSummary& form = s.formattedText[i];
        // Bytes held in the summary win over those passed in. value(i) gives an empty optional
        // past the end of the list, so the list may be short when the summary holds the remaining
        // forms.
        const std::optional<QByteArray> data = form.data ? form.data : bytes.formattedText.value(i);
        if (!data || data->size() != form.byteCount) {
            return std::nullopt;
        }
        p.formattedText.append({form.type, *data});
    }
    return p;
}

std::optional<ClipboardPayload> wholePayload(const PayloadSummary& summary) {
    // One empty entry per attachment satisfies the count check. If the summary lacks any bytes,
    // the checks in restorePayload() fail and the result is nullopt.
    return restorePayload(summary,
                          {{}, {}, QList<std::optional<QByteArray>>(summary.attachments.size()), {}});
}

}  // namespace pastiq
