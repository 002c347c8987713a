// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SelectionContents.h"

#include <QImage>
#include <QImageReader>
#include <QUrl>

#include "model/Utf8Pieces.h"
#include "platform/linux/MozUrl.h"

namespace pastiq {
namespace {

// Turns the targets another application offers into the types, text, images and URLs a pasteboard
// reader asks for. Each read starts from the remembered target list, so a target that was not
// offered is not requested. Bytes arrive through a sink: fetch gathers them whole and remembers
// the result, while text decodes them piece by piece. Both report to noteOutcome, whose record of
// an oversized target also ends the search in readImages. The readers are const but fill mutable
// caches without a lock, so one object must not be read from two threads at once.
const QString kMozUrl = QStringLiteral("text/x-moz-url");
const QString kUriList = QStringLiteral("text/uri-list");
// Text targets in the order they are asked for, and whether they are Latin-1.
const QList<QPair<QString, bool>> kTextTargets{
    {QStringLiteral("UTF8_STRING"), false},
    {QStringLiteral("STRING"), true},
    {QStringLiteral("TEXT"), true},
    {QStringLiteral("text/plain"), false},
    {QStringLiteral("text/plain;charset=utf-8"), false},
};

}  // namespace

// Takes ownership of the source but asks it nothing yet. The source must not be null, as the
// readers dereference it unchecked.
SelectionContents::SelectionContents(std::unique_ptr<SelectionSource> source, qint64 maxBytes)
    : source_(std::move(source)), maxBytes_(maxBytes) {}

SelectionContents::~SelectionContents() = default;

// Keeps the largest size seen among refused-for-size transfers: 5 MB and then 8 MB leaves 8 MB.
// Other failures leave no trace here, so an empty oversized_ does not mean that the reads
// succeeded.
void SelectionContents::noteOutcome(const TransferOutcome& outcome) const {
    if (outcome.result == TransferResult::tooLarge) {
        oversized_ = std::max(oversized_.value_or(0), outcome.bytes);
    }
}

const QStringList& SelectionContents::targets() const {
    if (!targets_) {
        targets_ = source_->targets();
    }
    return *targets_;
}

// Failures are cached too, as an entry holding nullopt, so a target that timed out is not waited
// for again. That is why the lookup tests for the entry and not for its value.
std::optional<QByteArray> SelectionContents::fetch(const QString& target) const {
    if (const auto it = fetched_.constFind(target); it != fetched_.cend()) {
        return *it;
    }
    QByteArray bytes;
    const SelectionSink sink{[&bytes](qint64 announced) { bytes.reserve(announced); },
                             [&bytes](QByteArrayView piece) { bytes.append(piece); }};
    const auto outcome = source_->transfer(target, sink, maxBytes_);
    noteOutcome(outcome);
    std::optional<QByteArray> result;
    // A transfer that stops early may have left some bytes in the buffer; they are dropped, so a
    // caller sees the whole target or nothing.
    if (outcome.result == TransferResult::complete) {
        result = std::move(bytes);
    }
    fetched_.insert(target, result);
    return result;
}

// The outer optional of text_ says whether the text was looked for, the inner one whether it was
// found. Marking it as looked for before the loop makes a failed search final as well.
std::optional<QString> SelectionContents::text() const {
    if (text_) {
        return *text_;
    }
    text_.emplace();
    const QStringList& offered = targets();
    for (const auto& entry : kTextTargets) {
        // Named copies: clang 14 cannot capture structured bindings in lambdas.
        const auto& target = entry.first;
        const bool latin1 = entry.second;
        if (!offered.contains(target)) {
            continue;
        }
        // Both buffers are new for each target, so what a failed transfer left behind cannot end
        // up in front of the next target's text.
        Utf8Pieces utf8;
        QString decoded;
        const SelectionSink sink{[&](qint64 announced) {
                                     if (latin1) {
                                         decoded.reserve(announced);
                                     } else {
                                         utf8.reserve(announced);
                                     }
                                 },
                                 [&](QByteArrayView piece) {
                                     // In Latin-1 one byte is one character, so a piece can be
                                     // decoded alone. A UTF-8 character may be split between two
                                     // pieces, which is why those bytes go through one decoder
                                     // that lives across the calls.
                                     if (latin1) {
                                         decoded.append(QString::fromLatin1(piece));
                                     } else {
                                         utf8.append(piece);
                                     }
                                 }};
        const auto outcome = source_->transfer(target, sink, maxBytes_);
        noteOutcome(outcome);
        if (outcome.result == TransferResult::complete) {
            *text_ = latin1 ? std::move(decoded) : utf8.take();
            break;
        }
        if (outcome.result == TransferResult::tooLarge) {
            break;  // the other forms of the text are as large
        }
    }
    return *text_;
}

QStringList SelectionContents::urlWithTitle() const {
    if (!targets().contains(kMozUrl)) {
        return {};
    }
    const auto raw = fetch(kMozUrl);
    return raw ? MozUrl::decode(*raw) : QStringList();
}

// Lists the pasteboard types first, then the owner's own target names, without transferring any
// contents. The X11 housekeeping targets are left out because they carry no clip data.
QStringList SelectionContents::types() const {
    const QStringList& offered = targets();
    QStringList out;
    if (std::any_of(kTextTargets.cbegin(), kTextTargets.cend(),
                    [&offered](const auto& t) { return offered.contains(t.first); })) {
        out.append(PasteboardType::string);
    }
    if (offered.contains(QStringLiteral("image/png"))) {
        out.append(PasteboardType::png);
    }
    if (offered.contains(QStringLiteral("image/tiff"))) {
        out.append(PasteboardType::tiff);
    }
    if (offered.contains(kMozUrl)) {
        out.append(PasteboardType::urlName);  // its title is looked at only when asked for
    }
    for (const QString& target : offered) {
        if (target != QLatin1String("TARGETS") && target != QLatin1String("MULTIPLE") &&
            target != QLatin1String("TIMESTAMP") && !out.contains(target)) {
            out.append(target);
        }
    }
    return out;
}

std::optional<QByteArray> SelectionContents::dataForType(const QString& type) const {
    if (type == PasteboardType::string) {
        // Goes through text, so the caller gets UTF-8 even when the owner offered only Latin-1.
        const auto string = text();
        return string ? std::optional(string->toUtf8()) : std::nullopt;
    }
    const QString target = type == PasteboardType::png    ? QStringLiteral("image/png")
                           : type == PasteboardType::tiff ? QStringLiteral("image/tiff")
                                                          : type;
    if (!targets().contains(target)) {
        return std::nullopt;
    }
    return fetch(target);
}

std::optional<QString> SelectionContents::stringForType(const QString& type) const {
    if (type == PasteboardType::string) {
        return text();
    }
    if (type == PasteboardType::urlName) {
        const QStringList lines = urlWithTitle();
        // The title is the second line, so a single line gives no title, not an empty one.
        return lines.size() >= 2 ? std::optional(lines[1]) : std::nullopt;
    }
    const auto bytes = dataForType(type);
    return bytes ? std::optional(QString::fromUtf8(*bytes)) : std::nullopt;
}

// Reads an extra form under a bound of its own. The result is not put in fetched_: a form refused
// under this smaller bound would otherwise look missing to a later dataForType, which allows
// maxBytes_.
std::optional<QByteArray> SelectionContents::optionalDataForType(const QString& type, qint64 maxBytes) const {
    if (!targets().contains(type)) {
        return std::nullopt;
    }
    if (const auto it = fetched_.constFind(type); it != fetched_.cend()) {
        // A form already read is held to the caller's bound too, and an earlier failure stays a
        // failure.
        return *it && (*it)->size() <= maxBytes ? *it : std::nullopt;
    }
    QByteArray bytes;
    const SelectionSink sink{[&bytes](qint64 announced) { bytes.reserve(announced); },
                             [&bytes](QByteArrayView piece) { bytes.append(piece); }};
    // The tighter bound wins: 1 MB asked for with maxBytes_ at 20 MB gives 1 MB. A maxBytes_ of 0
    // means no bound, so it must not take part in the minimum.
    const qint64 bound = maxBytes_ > 0 ? std::min(maxBytes, maxBytes_) : maxBytes;
    // Its outcome is not noted: a form over its bound is left out, and the clip is kept without it.
    if (source_->transfer(type, sink, bound).result != TransferResult::complete) {
        return std::nullopt;
    }
    return bytes;
}

// Tries the image targets in the owner's order and returns at most one image. A target that is
// refused or does not decode gives way to the next.
QList<QImage> SelectionContents::readImages() const {
    const QList<QByteArray> decodable = QImageReader::supportedMimeTypes();
    for (const QString& target : targets()) {
        if (!target.startsWith(QLatin1String("image/")) || !decodable.contains(target.toLatin1())) {
            continue;
        }
        if (const auto bytes = fetch(target)) {
            const QImage image = QImage::fromData(*bytes);
            if (!image.isNull()) {
                return {image};
            }
        }
        if (oversized_) {
            break;  // its other forms are as large
        }
    }
    return {};
}

QList<QUrl> SelectionContents::readURLs() const {
    if (targets().contains(kUriList)) {
        QList<QUrl> urls;
        // As Qt reads a uri-list: one URL a line, comments left out.
        for (const QByteArray& line : fetch(kUriList).value_or(QByteArray()).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (!trimmed.isEmpty() && !trimmed.startsWith('#')) {
                urls.append(QUrl::fromEncoded(trimmed));
            }
        }
        return urls;
    }
    const QStringList lines = urlWithTitle();
    if (!lines.isEmpty() && !lines.front().isEmpty()) {
        return {QUrl(lines.front())};
    }
    return {};
}

}  // namespace pastiq
