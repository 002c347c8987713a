// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipPresentation.h"

#include <QLocale>
#include <QUrl>
#include <array>

#include "model/ClipboardPayloadDisplay.h"
#include "model/TextMetrics.h"
#include "model/WebURL.h"

namespace pastiq {
namespace {

// Full-width digits and letters (as Asian input methods type them) count as hexadecimal digits.
bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') ||
           (u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF26) || (u >= 0xFF41 && u <= 0xFF46);
}

QString asciiDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) {
            c = QChar(c.unicode() - 0xFEE0);
        }
    }
    return out;
}

// Drops "#" and doubles the digits of a three-digit form.
QString sixDigitForm(QString hex) {
    if (hex.startsWith(QLatin1Char('#'))) {
        hex.remove(0, 1);
    }
    if (hex.size() == 3) {
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    }
    return hex;
}

int asciiHexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Red, green and blue from the first six digits.
std::optional<std::array<int, 3>> rgb(const QString& digits) {
    if (digits.size() < 6) {
        return std::nullopt;
    }
    std::array<int, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        const int high = asciiHexValue(digits[2 * i]);
        const int low = asciiHexValue(digits[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = high * 16 + low;
    }
    return channels;
}

}  // namespace

std::optional<QString> hexColor(const ClipboardPayload& p) {
    if ((p.kind != ClipboardPayloadKind::text && p.kind != ClipboardPayloadKind::code) || !p.text) {
        return std::nullopt;
    }
    const QString trimmed = p.text->trimmed();
    if (!trimmed.startsWith(QLatin1Char('#'))) {
        return std::nullopt;
    }
    const QStringView digits = QStringView(trimmed).mid(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (!isHexDigit(c)) {
            return std::nullopt;
        }
    }
    return trimmed.toUpper();
}

ClipCardKind cardKind(const ClipboardHistoryItem& item) {
    const PayloadSummary& p = item.payload;
    if (p.kind == ClipboardPayloadKind::image || p.isImageFileAttachment()) {
        return ClipCardKind::image;
    }
    if (p.kind == ClipboardPayloadKind::link || p.kind == ClipboardPayloadKind::browserTab) {
        return ClipCardKind::link;
    }
    if (hexColor(p)) {
        return ClipCardKind::color;
    }
    return ClipCardKind::text;
}

QString imageFilename(const ClipboardHistoryItem& item) {
    if (!item.payload.attachments.isEmpty()) {
        return item.payload.attachments.front().name;
    }
    const QString title = display::title(item.payload);
    return title.isEmpty() ? QStringLiteral("Image") : title;
}

QString deliveryLabel(DeliveryState state) {
    switch (state) {
        case DeliveryState::pending:
            return QStringLiteral("Sending…");
        case DeliveryState::delivered:
            return QStringLiteral("Delivered");
        case DeliveryState::clipboardUpdated:
            return QStringLiteral("On its clipboard");
        case DeliveryState::skipped:
            return QStringLiteral("Skipped");
        case DeliveryState::failed:
            return QStringLiteral("Not delivered");
    }
    return QString();
}

QString attachmentsSize(const PayloadSummary& p) {
    qint64 total = 0;
    bool sizesKnown = true;
    qsizetype folders = 0;
    for (const AttachmentSummary& a : p.attachments) {
        if (a.isDirectory) {
            ++folders;
        } else if (a.byteCount) {
            total += *a.byteCount;
        } else {
            sizesKnown = false;
        }
    }
    const qsizetype files = p.attachments.size() - folders;
    const auto counted = [](qsizetype n, const char* one, const char* many) {
        return n == 1 ? QString::fromLatin1(one)
                      : QString::number(n) + QLatin1Char(' ') + QLatin1String(many);
    };
    QStringList parts;
    if (files > 0) {
        parts.append(counted(files, "1 file", "files"));
    }
    if (folders > 0) {
        parts.append(counted(folders, "1 folder", "folders"));
    }
    QString text = parts.join(QStringLiteral(", "));
    if (files > 0 && sizesKnown) {
        text += QStringLiteral(" · ") + formattedByteCount(total);
    }
    return text;
}

ExtraMetadata extraMetadata(const ClipboardHistoryItem& item) {
    const PayloadSummary& p = item.payload;
    switch (cardKind(item)) {
        case ClipCardKind::color:
            return {QStringLiteral("Format"), QStringLiteral("HEX")};
        case ClipCardKind::link: {
            QString value;
            if (p.urlString) {
                const auto url = parseURL(*p.urlString);
                value =
                    url && !url->host().isEmpty() ? url->host().remove(QStringLiteral("www.")) : *p.urlString;
            } else {
                value = p.text.value_or(QString());
            }
            return {QStringLiteral("Domain"), value};
        }
        case ClipCardKind::image:
            return {QStringLiteral("Size"),
                    p.imageByteCount ? formattedByteCount(*p.imageByteCount) : display::previewText(p)};
        case ClipCardKind::text: {
            if (!p.attachments.isEmpty()) {
                return {QStringLiteral("Size"), attachmentsSize(p)};
            }
            const qint64 n =
                p.longText ? p.longText->characterCount : characterCount(p.text.value_or(QString()));
            return {QStringLiteral("Length"),
                    QString::number(n) + (n == 1 ? QStringLiteral(" char") : QStringLiteral(" chars"))};
        }
    }
    return {};
}

std::optional<QColor> colorFromHexString(const QString& hexString) {
    const QString hex = sixDigitForm(asciiDigits(hexString.trimmed()));
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    const auto channels = rgb(hex);
    if (!channels) {
        return std::nullopt;
    }
    return QColor::fromRgb((*channels)[0], (*channels)[1], (*channels)[2]);
}

ReadableInk readableInk(const QString& hex) {
    const auto channels = rgb(sixDigitForm(hex));
    if (!channels) {
        return ReadableInk::themeInk;
    }
    const double luminance = 0.299 * (*channels)[0] + 0.587 * (*channels)[1] + 0.114 * (*channels)[2];
    return luminance < 150 ? ReadableInk::white : ReadableInk::themeInk;
}

QString PQRelativeTime::string(Timestamp date, Timestamp now) {
    const double s = now - date;
    if (s < 5) {
        return QStringLiteral("just now");
    }
    if (s < 60) {
        return QString::number(static_cast<qint64>(s)) + QStringLiteral("s ago");
    }
    if (const auto m = static_cast<qint64>(s / 60); m <= 59) {
        return QString::number(m) + QStringLiteral("m ago");
    }
    if (const auto h = static_cast<qint64>(s / 3600); h <= 23) {
        return QString::number(h) + QStringLiteral("h ago");
    }
    const auto d = static_cast<qint64>(s / 86400);
    if (d == 1) {
        return QStringLiteral("Yesterday");
    }
    if (d <= 6) {
        return QString::number(d) + QStringLiteral("d ago");
    }
    return QLocale().toString(dateTimeFromTimestamp(date).toLocalTime(), QStringLiteral("MMM d"));
}

bool usesMonospace(const PayloadSummary& payload) {
    if (payload.kind == ClipboardPayloadKind::code) {
        return true;
    }
    if (!payload.text) {
        return false;
    }
    const QString trimmed = payload.text->trimmed();
    static const QString codeMarks = QStringLiteral("{}();=<>/\\$|`#");
    const bool marked =
        std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return codeMarks.contains(c); });
    return marked && !trimmed.contains(QStringLiteral(" \n"));
}

QString cardHost(const PayloadSummary& payload) {
    if (payload.urlString) {
        return QUrl(*payload.urlString).host().remove(QStringLiteral("www."));
    }
    return payload.text.value_or(QString());
}

QString cardKindName(ClipCardKind kind) {
    switch (kind) {
        case ClipCardKind::image:
            return QStringLiteral("image");
        case ClipCardKind::link:
            return QStringLiteral("link");
        case ClipCardKind::color:
            return QStringLiteral("color");
        case ClipCardKind::text:
            break;
    }
    return QStringLiteral("text");
}

}  // namespace pastiq
