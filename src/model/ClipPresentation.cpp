// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipPresentation.h"

#include <QCoreApplication>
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
    // The three upper ranges are the full-width forms of 0-9, A-F and a-f. asciiHexValue takes
    // only the ASCII ones, so text accepted here must go through asciiDigits before rgb can read
    // it.
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F') ||
           (u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF26) || (u >= 0xFF41 && u <= 0xFF46);
}

// Maps the full-width block U+FF01 to U+FF5E onto ASCII by a fixed distance, so U+FF11 becomes
// U+0031, the digit 1. It covers punctuation too, which turns a full-width "#" into the one
// sixDigitForm looks for.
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
    // "1ab" becomes "11aabb". Other lengths pass through unchanged, so callers still have to check
    // the size.
    if (hex.size() == 3) {
        hex = QString(hex[0]) + hex[0] + hex[1] + hex[1] + hex[2] + hex[2];
    }
    return hex;
}

// The value of one ASCII hexadecimal digit, or -1 for any other character, full-width digits
// included.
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
    // Keeps the indexing below in range, as the loop reads digits 0 to 5. Digits after the sixth
    // are not looked at.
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
        // Two digits make one channel: "2B" is 2 * 16 + 11 = 43, so a channel lies between 0 and
        // 255.
        channels[i] = high * 16 + low;
    }
    return channels;
}

}  // namespace

// Trims the text, then demands "#" and nothing but 3, 6 or 8 hexadecimal digits. The result is in
// upper case but keeps its length and any full-width digits; colorFromHexString does the rest of
// the normalising.
std::optional<QString> hexColor(const ClipboardPayload& p) {
    if ((p.kind != ClipboardPayloadKind::text && p.kind != ClipboardPayloadKind::code) || !p.text) {
        return std::nullopt;
    }
    const QString trimmed = p.text->trimmed();
    if (!trimmed.startsWith(QLatin1Char('#'))) {
        return std::nullopt;
    }
    // A view into trimmed, which has to outlive it. The length is checked before the digits, so a
    // long text that starts with "#" is turned down without a scan.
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

// The order of the tests decides. A file clip that is a picture counts as an image, and links are
// settled before the text is examined for a colour. What is left is text, including file clips
// that are not pictures, which is why extraMetadata looks for attachments in its text case.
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
    // The first attachment names the image even when there are several; the title is used only
    // when there is none.
    if (!item.payload.attachments.isEmpty()) {
        return item.payload.attachments.front().name;
    }
    const QString title = display::title(item.payload);
    return title.isEmpty() ? QCoreApplication::translate("ClipPresentation", "Image") : title;
}

QString deliveryLabel(DeliveryState state) {
    switch (state) {
        case DeliveryState::pending:
            return QCoreApplication::translate("ClipPresentation", "Sending…");
        case DeliveryState::delivered:
            return QCoreApplication::translate("ClipPresentation", "Delivered");
        case DeliveryState::clipboardUpdated:
            return QCoreApplication::translate("ClipPresentation", "On its clipboard");
        case DeliveryState::skipped:
            return QCoreApplication::translate("ClipPresentation", "Skipped");
        case DeliveryState::failed:
            return QCoreApplication::translate("ClipPresentation", "Not delivered");
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a new state lacks its case.
    return QString();
}

// Walks the attachments once, counting folders and adding up file sizes, then builds the text from
// the counts. Without attachments the result is empty.
QString attachmentsSize(const PayloadSummary& p) {
    qint64 total = 0;
    bool sizesKnown = true;
    qsizetype folders = 0;
    for (const AttachmentSummary& a : p.attachments) {
        // A folder is only counted: its size is neither added nor missed, so a folder never hides
        // the files' total.
        if (a.isDirectory) {
            ++folders;
        } else if (a.byteCount) {
            total += *a.byteCount;
        } else {
            // One file of unknown size is enough to drop the total, since a partial sum would pass
            // for the whole.
            sizesKnown = false;
        }
    }
    const qsizetype files = p.attachments.size() - folders;
    // Counts for the translations' plural forms.
    const int fileCount = static_cast<int>(files);
    const int folderCount = static_cast<int>(folders);
    QStringList parts;
    // A count of zero adds no part, so a clip with folders alone reads "2 folders" without a
    // leading "0 files".
    if (files > 0) {
        parts.append(files == 1
                         ? QCoreApplication::translate("ClipPresentation", "1 file")
                         : QCoreApplication::translate("ClipPresentation", "%n files", nullptr, fileCount));
    }
    if (folders > 0) {
        parts.append(folders == 1 ? QCoreApplication::translate("ClipPresentation", "1 folder")
                                  : QCoreApplication::translate("ClipPresentation", "%n folders", nullptr,
                                                                folderCount));
    }
    //: Between the counts of files and of folders: "2 files, 1 folder".
    QString text = parts.join(QCoreApplication::translate("ClipPresentation", ", "));
    // Two files of 300 and 200 bytes beside a folder give "2 files, 1 folder" followed by the size
    // of 500 bytes. With folders alone there is no file size to tell.
    if (files > 0 && sizesKnown) {
        //: The files' count, then their total size: "1 file · 482.1 kB".
        text =
            QCoreApplication::translate("ClipPresentation", "%1 · %2").arg(text, formattedByteCount(total));
    }
    return text;
}

// Picks the label and value by cardKind, so the detail shown agrees with the way the card is
// classed.
ExtraMetadata extraMetadata(const ClipboardHistoryItem& item) {
    const PayloadSummary& p = item.payload;
    switch (cardKind(item)) {
        case ClipCardKind::color:
            return {QCoreApplication::translate("ClipPresentation", "Format"),
                    QCoreApplication::translate("ClipPresentation", "HEX")};
        case ClipCardKind::link: {
            QString value;
            if (p.urlString) {
                const auto url = parseURL(*p.urlString);
                // An address that does not parse, or has no host, is shown whole rather than as an
                // empty domain.
                value =
                    url && !url->host().isEmpty() ? url->host().remove(QStringLiteral("www.")) : *p.urlString;
            } else {
                value = p.text.value_or(QString());
            }
            return {QCoreApplication::translate("ClipPresentation", "Domain"), value};
        }
        case ClipCardKind::image:
            return {QCoreApplication::translate("ClipPresentation", "Size"),
                    p.imageByteCount ? formattedByteCount(*p.imageByteCount) : display::previewText(p)};
        case ClipCardKind::text: {
            // File clips that are not pictures land in the text case too; they tell their size
            // instead of a character count.
            if (!p.attachments.isEmpty()) {
                return {QCoreApplication::translate("ClipPresentation", "Size"), attachmentsSize(p)};
            }
            // A long text brings its own character count, which is used in place of counting
            // p.text.
            const qint64 n =
                p.longText ? p.longText->characterCount : characterCount(p.text.value_or(QString()));
            return {QCoreApplication::translate("ClipPresentation", "Length"),
                    n == 1 ? QCoreApplication::translate("ClipPresentation", "1 char")
                           : QCoreApplication::translate("ClipPresentation", "%1 chars").arg(n)};
        }
    }
    return {};
}

// Trims, maps full-width characters to ASCII, then brings the text to six or eight digits; "#" is
// optional here. "#1ab" becomes "11aabb" and so red 17, green 170, blue 187. The order matters:
// sixDigitForm sees "#" only in its ASCII form.
std::optional<QColor> colorFromHexString(const QString& hexString) {
    const QString hex = sixDigitForm(asciiDigits(hexString.trimmed()));
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    const auto channels = rgb(hex);
    if (!channels) {
        return std::nullopt;
    }
    // Only three channels are passed, so the colour is opaque; the last two of eight digits have
    // no effect on it.
    return QColor::fromRgb((*channels)[0], (*channels)[1], (*channels)[2]);
}

// Weighs the channels into a brightness from 0 to 255. "#1AB" gives 17, 170 and 187, about 126, so
// white goes on top; "#FFFF00" gives about 226 and keeps the theme's ink. Text that rgb cannot
// read gets the theme's ink as well.
ReadableInk readableInk(const QString& hex) {
    const auto channels = rgb(sixDigitForm(hex));
    if (!channels) {
        return ReadableInk::themeInk;
    }
    const double luminance = 0.299 * (*channels)[0] + 0.587 * (*channels)[1] + 0.114 * (*channels)[2];
    return luminance < 150 ? ReadableInk::white : ReadableInk::themeInk;
}

// Each unit is cut down to whole numbers, and the first range that fits wins: 3599 seconds are
// "59m ago", 3600 are "1h ago".
QString PQRelativeTime::string(Timestamp date, Timestamp now) {
    const double s = now - date;
    // A date later than now gives a negative difference and reads "just now" as well.
    if (s < 5) {
        return QCoreApplication::translate("ClipPresentation", "just now");
    }
    if (s < 60) {
        //: Seconds.
        return QCoreApplication::translate("ClipPresentation", "%1s ago").arg(static_cast<qint64>(s));
    }
    if (const auto m = static_cast<qint64>(s / 60); m <= 59) {
        //: Minutes.
        return QCoreApplication::translate("ClipPresentation", "%1m ago").arg(m);
    }
    if (const auto h = static_cast<qint64>(s / 3600); h <= 23) {
        //: Hours.
        return QCoreApplication::translate("ClipPresentation", "%1h ago").arg(h);
    }
    const auto d = static_cast<qint64>(s / 86400);
    // Days are spans of 86400 seconds, not calendar days: "Yesterday" covers an age of 24 up to 48
    // hours, and from seven full days on the date is shown.
    if (d == 1) {
        return QCoreApplication::translate("ClipPresentation", "Yesterday");
    }
    if (d <= 6) {
        //: Days.
        return QCoreApplication::translate("ClipPresentation", "%1d ago").arg(d);
    }
    return QLocale().toString(dateTimeFromTimestamp(date).toLocalTime(), QStringLiteral("MMM d"));
}

// The clip's kind decides first; only other clips with text are judged by their characters.
// Without text the answer is no.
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
    // The text is already trimmed, so only a space before an inner line break can turn the answer
    // to no.
    return marked && !trimmed.contains(QStringLiteral(" \n"));
}

QString cardHost(const PayloadSummary& payload) {
    // The text is used only when there is no address at all.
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
            // Leaves the switch for the shared return below, which also serves a value outside the
            // enumerators.
            break;
    }
    return QStringLiteral("text");
}

}  // namespace pastiq
