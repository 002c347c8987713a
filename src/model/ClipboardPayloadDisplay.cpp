// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClipboardPayloadDisplay.h"

#include <QStringList>
#include <QStringTokenizer>

#include "model/TextMetrics.h"
#include "model/WebURL.h"

namespace pastiq::display {
namespace {

const QString kBullet = QStringLiteral(" \u2022 ");
constexpr qsizetype kPreviewLength = 160;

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
    for (QStringView line : qTokenize(text, u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);  // a CR LF line ends like any other
        }
        if (!line.isEmpty()) {
            lines.append(line.toString().replace(QLatin1Char('\t'), QStringLiteral("    ")));
        }
        if (lines.size() == 3) {
            break;
        }
    }
    const QString preview = lines.join(QStringLiteral("  ")).trimmed();
    return preview.isEmpty() ? QStringLiteral("Code snippet") : preview;
}

QString flattened(QStringView text) {
    QString flat = text.toString();
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return flat;
}

QString textPreview(const QString& text) {
    // Line breaks count as spaces, so trimming the text trims its flattened form too.
    const QStringView trimmed = QStringView(text).trimmed();
    // A long text is cut within its first few kilobytes: a character is a handful of units at most,
    // but the count of a cut-off start is trusted only once it holds enough whole characters.
    constexpr qsizetype kLookAt = 8 * kPreviewLength;
    if (trimmed.size() > kLookAt) {
        const QString start = flattened(trimmed.left(kLookAt));
        if (characterCount(start) > kPreviewLength + 1) {
            return leftCharacters(start, kPreviewLength - 3) + QStringLiteral("...");
        }
    }
    const QString flat = flattened(trimmed);
    // Cheap bound first: fewer UTF-16 units than the limit means fewer characters too.
    if (flat.size() <= kPreviewLength || characterCount(flat) <= kPreviewLength) {
        return flat;
    }
    return leftCharacters(flat, kPreviewLength - 3) + QStringLiteral("...");
}

QString countOf(qsizetype n, const char* singular, const char* plural) {
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? singular : plural);
}

}  // namespace

QString capitalized(const QString& word) {
    if (word.isEmpty()) {
        return word;
    }
    return word.left(1).toUpper() + word.mid(1).toLower();
}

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

QString attachmentSummary(const ClipboardPayload& p) {
    if (p.attachments.size() == 1) {
        return withSize(p.attachments.front().name, p.attachments.front().byteCount);
    }
    return QString::number(p.attachments.size()) +
           (p.kind == ClipboardPayloadKind::folder ? QStringLiteral(" folders") : QStringLiteral(" files"));
}

QString previewText(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text:
            return textPreview(p.text.value_or(QString()));
        case ClipboardPayloadKind::code:
            return codePreview(p.text.value_or(QString()));
        case ClipboardPayloadKind::link:
            return urlDisplay(p).value_or(QStringLiteral("Link"));
        case ClipboardPayloadKind::browserTab:
            if (auto shown = urlDisplay(p)) {
                return *shown;
            }
            return p.linkTitle.value_or(QStringLiteral("Browser tab"));
        case ClipboardPayloadKind::image:
            if (p.imageWidth && p.imageHeight) {
                return QString::number(*p.imageWidth) + QStringLiteral(" \u00d7 ") +
                       QString::number(*p.imageHeight) + QStringLiteral(" image");
            }
            return QStringLiteral("Image");
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            return attachmentSummary(p);
    }
    return QString();
}

QString title(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text: {
            const QString preview = previewText(p);
            return preview.isEmpty() ? QStringLiteral("Empty text clip") : preview;
        }
        case ClipboardPayloadKind::code:
            return p.languageHint ? capitalized(*p.languageHint) + QStringLiteral(" snippet")
                                  : QStringLiteral("Code snippet");
        case ClipboardPayloadKind::link:
            if (p.linkTitle) {
                return *p.linkTitle;
            }
            if (p.urlString) {
                return hostDisplay(p).value_or(*p.urlString);
            }
            return QStringLiteral("Link");
        case ClipboardPayloadKind::browserTab:
            if (p.linkTitle) {
                return *p.linkTitle;
            }
            return hostDisplay(p).value_or(QStringLiteral("Browser tab"));
        case ClipboardPayloadKind::image:
            return previewText(p);
        case ClipboardPayloadKind::file:
        case ClipboardPayloadKind::folder:
            if (p.attachments.size() == 1) {
                return p.attachments.front().name;
            }
            return QString::number(p.attachments.size()) + (p.kind == ClipboardPayloadKind::file
                                                                ? QStringLiteral(" files")
                                                                : QStringLiteral(" items"));
    }
    return QString();
}

QString detailText(const ClipboardPayload& p) {
    switch (p.kind) {
        case ClipboardPayloadKind::text:
            return countOf(characterCount(p.text.value_or(QString())), "character", "characters");
        case ClipboardPayloadKind::code: {
            const qsizetype lines = p.text ? p.text->count(QLatin1Char('\n')) + 1 : 1;
            const QString count = countOf(lines, "line", "lines");
            return p.languageHint ? capitalized(*p.languageHint) + kBullet + count : count;
        }
        case ClipboardPayloadKind::link:
            return hostDisplay(p).value_or(QStringLiteral("URL"));
        case ClipboardPayloadKind::browserTab: {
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
                return withSize(a.isDirectory ? QStringLiteral("Folder") : QStringLiteral("File"),
                                a.byteCount);
            }
            return attachmentSummary(p);
    }
    return QString();
}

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
