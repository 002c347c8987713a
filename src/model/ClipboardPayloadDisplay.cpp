// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardPayloadDisplay.h"

#include <QCoreApplication>
#include <QStringList>
#include <QStringTokenizer>

#include "model/TextMetrics.h"
#include "model/WebURL.h"

namespace pastiq::display {
namespace {

// Set between the parts of a one-line description, such as a name and its size.
const QString kBullet = QStringLiteral(" \u2022 ");
// The longest text preview, in characters as characterCount counts them; the closing dots are
// included.
constexpr qsizetype kPreviewLength = 160;

// An address without a host, such as a mailto one, is shown whole in its encoded form, so there is
// something to show.
QString hostDisplayOf(const QUrl& url) {
    return url.host().isEmpty() ? url.toString(QUrl::FullyEncoded) : url.host();
}

// A single attachment's name or kind, and its size when known.
QString withSize(const QString& label, const std::optional<qint64>& byteCount) {
    return byteCount ? label + kBullet + formattedByteCount(*byteCount) : label;
}

// The first three non-empty lines; only as much of the text is looked at as they take.
QString codePreview(const QString& text) {
    QStringList lines;
    // The tokens are produced one at a time, so leaving the loop after three lines spares the rest
    // of a long text.
    for (QStringView line : qTokenize(text, u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);  // a CR LF line ends like any other
        }
        // The tokenizer skips empty lines, but a line holding only a carriage return becomes empty
        // just above and is dropped here.
        if (!line.isEmpty()) {
            lines.append(line.toString().replace(QLatin1Char('\t'), QStringLiteral("    ")));
        }
        if (lines.size() == 3) {
            break;
        }
    }
    // Trimming removes the first line's indentation but keeps that of the next two. Lines of
    // spaces count among the three, so the result can be empty, and then the fixed wording stands
    // in.
    const QString preview = lines.join(QStringLiteral("  ")).trimmed();
    return preview.isEmpty() ? QCoreApplication::translate("ClipboardPayloadDisplay", "Code snippet")
                             : preview;
}

// Replaces each break character with one space, so the length in UTF-16 units stays the same and a
// CR LF pair becomes two spaces.
QString flattened(QStringView text) {
    QString flat = text.toString();
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return flat;
}

// Returns the trimmed text on one line, cut to kPreviewLength characters. It tries the start of a
// long text first and flattens the whole only when that start does not settle the matter.
QString textPreview(const QString& text) {
    // Line breaks count as spaces, so trimming the text trims its flattened form too.
    const QStringView trimmed = QStringView(text).trimmed();
    // A long text is cut within its first few kilobytes: a character is a handful of units at most,
    // but the count of a cut-off start is trusted only once it holds enough whole characters.
    constexpr qsizetype kLookAt = 8 * kPreviewLength;
    // The limit is 8 * 160 = 1280 units. A plain text of 5000 letters is cut to 1280, counts far
    // more than 161 characters, and yields its first 157 followed by three dots, 160 in all.
    if (trimmed.size() > kLookAt) {
        const QString start = flattened(trimmed.left(kLookAt));
        if (characterCount(start) > kPreviewLength + 1) {
            return leftCharacters(start, kPreviewLength - 3) + QStringLiteral("...");
        }
    }
    // Reached by shorter texts, and by long ones whose start holds too few characters to decide
    // on.
    const QString flat = flattened(trimmed);
    // Cheap bound first: fewer UTF-16 units than the limit means fewer characters too.
    if (flat.size() <= kPreviewLength || characterCount(flat) <= kPreviewLength) {
        return flat;
    }
    // Three characters are given up for the dots: a text of 160 characters is returned whole, one
    // of 161 as its first 157 and "...".
    return leftCharacters(flat, kPreviewLength - 3) + QStringLiteral("...");
}

}  // namespace

// The singular has a string of its own. The number goes in through arg, which takes the full
// 64-bit value, whereas the count for %n is an int.
QString characterCountText(qint64 n) {
    return n == 1 ? QCoreApplication::translate("ClipboardPayloadDisplay", "1 character")
                  : QCoreApplication::translate("ClipboardPayloadDisplay", "%1 characters").arg(n);
}

QString lineCountText(qint64 n) {
    return n == 1 ? QCoreApplication::translate("ClipboardPayloadDisplay", "1 line")
                  : QCoreApplication::translate("ClipboardPayloadDisplay", "%1 lines").arg(n);
}

// Lowers everything after the first character, so "JSON" becomes "Json".
QString capitalized(const QString& word) {
    if (word.isEmpty()) {
        return word;
    }
    return word.left(1).toUpper() + word.mid(1).toLower();
}

// None both when there is no address and when it does not parse; callers bring their own fallback,
// such as the raw address or a fixed word.
std::optional<QString> hostDisplay(const ClipboardPayload& p) {
    if (!p.urlString) {
        return std::nullopt;
    }
    const auto url = parseURL(*p.urlString);
    if (!url) {
        return std::nullopt;
    }
    return hostDisplayOf(*url);
}

// Unlike hostDisplay, this gives back an address that does not parse as it stands, so the result
// is none only when the clip has no address. For a parsed address with a host, the query and
// fragment are left out.
std::optional<QString> urlDisplay(const ClipboardPayload& p) {
    if (!p.urlString) {
        return std::nullopt;
    }
    const auto url = parseURL(*p.urlString);
    if (!url) {
        return *p.urlString;
    }
    return hostDisplayOf(*url) + url->path();
}

// A single attachment is named, with its size if known; any other number, zero included, becomes a
// count of files or folders according to the clip's kind.
QString attachmentSummary(const ClipboardPayload& p) {
    if (p.attachments.size() == 1) {
        return withSize(p.attachments.front().name, p.attachments.front().byteCount);
    }
    const int n = static_cast<int>(p.attachments.size());
    return p.kind == ClipboardPayloadKind::folder
               ? QCoreApplication::translate("ClipboardPayloadDisplay", "%n folders", nullptr, n)
               : QCoreApplication::translate("ClipboardPayloadDisplay", "%n files", nullptr, n);
}

// The short content line for a clip, also used by title, detailText and plainTextRepresentation
// for some kinds. Text can come back empty, which title checks for; code, links and images have a
// fixed wording to fall back on.
QString previewText(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text:
            return textPreview(p.text.value_or(QString()));
        case ClipboardPayloadKind::code:
            return codePreview(p.text.value_or(QString()));
        case ClipboardPayloadKind::link:
            return urlDisplay(p).value_or(QCoreApplication::translate("ClipboardPayloadDisplay", "Link"));
        case ClipboardPayloadKind::browserTab:
            // The address goes before the page title here, while title() prefers the page title,
            // so the two lines can tell different things about a tab.
            if (auto shown = urlDisplay(p)) {
                return *shown;
            }
            return p.linkTitle.value_or(
                QCoreApplication::translate("ClipboardPayloadDisplay", "Browser tab"));
        case ClipboardPayloadKind::image:
            // Both dimensions are needed: 640 and 480 give "640 × 480 image", and with one missing
            // the text is just "Image".
            if (p.imageWidth && p.imageHeight) {
                //: Width and height in pixels.
                return QCoreApplication::translate("ClipboardPayloadDisplay", "%1 × %2 image")
                    .arg(*p.imageWidth)
                    .arg(*p.imageHeight);
            }
            return QCoreApplication::translate("ClipboardPayloadDisplay", "Image");
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            return attachmentSummary(p);
    }
    return QString();
}

// Names a clip by the most telling thing it has and goes down to a fixed wording when that is
// missing.
QString title(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text: {
            const QString preview = previewText(p);
            // A clip whose text is empty or only whitespace has an empty preview and would
            // otherwise have no title.
            return preview.isEmpty()
                       ? QCoreApplication::translate("ClipboardPayloadDisplay", "Empty text clip")
                       : preview;
        }
        case ClipboardPayloadKind::code:
            //: A language's name: "Json snippet".
            return p.languageHint ? QCoreApplication::translate("ClipboardPayloadDisplay", "%1 snippet")
                                        .arg(capitalized(*p.languageHint))
                                  : QCoreApplication::translate("ClipboardPayloadDisplay", "Code snippet");
        case ClipboardPayloadKind::link:
            if (p.linkTitle) {
                return *p.linkTitle;
            }
            if (p.urlString) {
                // Tried in order after the page title: the host, then the raw address when it does
                // not parse.
                return hostDisplay(p).value_or(*p.urlString);
            }
            return QCoreApplication::translate("ClipboardPayloadDisplay", "Link");
        case ClipboardPayloadKind::browserTab:
            if (p.linkTitle) {
                return *p.linkTitle;
            }
            // A tab whose address does not parse gets the fixed wording, where a link would show
            // the raw address.
            return hostDisplay(p).value_or(
                QCoreApplication::translate("ClipboardPayloadDisplay", "Browser tab"));
        case ClipboardPayloadKind::image:
            return previewText(p);
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            // The name stands alone here; its size belongs to detailText and attachmentSummary.
            if (p.attachments.size() == 1) {
                return p.attachments.front().name;
            }
            const int n = static_cast<int>(p.attachments.size());
            return p.kind == ClipboardPayloadKind::file
                       ? QCoreApplication::translate("ClipboardPayloadDisplay", "%n files", nullptr, n)
                       : QCoreApplication::translate("ClipboardPayloadDisplay", "%n items", nullptr, n);
    }
    return QString();
}

// The secondary line: a measure of the content, such as characters, lines, pixels or bytes, or
// where a link comes from.
QString detailText(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text:
            return characterCountText(characterCount(p.text.value_or(QString())));
        case ClipboardPayloadKind::code: {
            // Counts breaks and adds one, so "a\nb" has 2 lines, and an empty or absent text has
            // 1.
            const qsizetype lines = p.text ? p.text->count(QLatin1Char('\n')) + 1 : 1;
            const QString count = lineCountText(lines);
            return p.languageHint ? capitalized(*p.languageHint) + kBullet + count : count;
        }
        case ClipboardPayloadKind::link:
            return hostDisplay(p).value_or(QCoreApplication::translate("ClipboardPayloadDisplay", "URL"));
        case ClipboardPayloadKind::browserTab: {
            // Joined from what is there, so no bullet is left hanging when the page title or the
            // host is missing; with neither the line is empty.
            QStringList parts;
            if (p.linkTitle) {
                parts.append(*p.linkTitle);
            }
            if (auto host = hostDisplay(p)) {
                parts.append(*host);
            }
            return parts.join(kBullet);
        }
        case ClipboardPayloadKind::image:
            return previewText(p);
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            if (p.attachments.size() == 1) {
                const ClipboardAttachment& a = p.attachments.front();
                // Says folder or file instead of the name, which title() already gives for a
                // single attachment.
                return withSize(a.isDirectory
                                    ? QCoreApplication::translate("ClipboardPayloadDisplay", "Folder")
                                    : QCoreApplication::translate("ClipboardPayloadDisplay", "File"),
                                a.byteCount);
            }
            return attachmentSummary(p);
    }
    return QString();
}

// The clip as text alone. Links and tabs give their full address, not the shortened form
// urlDisplay makes; images have no text of their own and give their description.
QString plainTextRepresentation(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text:
        case ClipboardPayloadKind::code:
            return p.text.value_or(QString());
        case ClipboardPayloadKind::link:
        case ClipboardPayloadKind::browserTab:
            return p.urlString ? *p.urlString : p.text.value_or(QString());
        case ClipboardPayloadKind::image:
            return previewText(p);
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder: {
            // One original path per line, in the order of the attachments; a clip without
            // attachments gives an empty string.
            QStringList paths;
            for (const ClipboardAttachment& a : p.attachments) {
                paths.append(a.originalPath);
            }
            return paths.join(QLatin1Char('\n'));
        }
    }
    return QString();
}

}  // namespace pastiq::display
