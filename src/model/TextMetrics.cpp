// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/TextMetrics.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextBoundaryFinder>

namespace pastiq {
namespace {
// Graphemes only differ from UTF-16 units outside plain ASCII without CR LF pairs.
bool isSimpleText(const QString& text) {
    for (const QChar c : text) {
        // CR LF is one grapheme but two units: "a\r\nb" has size 4 and counts as 3, so a CR sends
        // the text to the boundary finder.
        if (c.unicode() >= 0x80 || c == QLatin1Char('\r')) {
            return false;
        }
    }
    return true;
}
}  // namespace

qsizetype characterCount(const QString& text) {
    if (isSimpleText(text)) {
        return text.size();
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder starts at 0 and stops at the text's end before giving -1, so "éa" steps to 1,
    // then 2, and counts 2.
    while (graphemes.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

QString leftCharacters(const QString& text, qsizetype count) {
    if (isSimpleText(text)) {
        return text.left(count);
    }
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (seen < count && graphemes.toNextBoundary() != -1) {
        ++seen;
    }
    // Too few graphemes means the finder ran off the end and its position is no longer usable, so
    // the whole text is returned.
    return seen < count ? text : text.left(graphemes.position());
}

QString formattedByteCount(qint64 bytes) {
    const QLocale locale;
    if (bytes == 1 || bytes == -1) {
        return QCoreApplication::translate("TextMetrics", "%1 byte").arg(locale.toString(bytes));
    }
    // Exact below 1000 either way; 1500 becomes 1.5 kB in an English locale.
    if (bytes > -1000 && bytes < 1000) {
        return QCoreApplication::translate("TextMetrics", "%1 bytes").arg(locale.toString(bytes));
    }
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

}  // namespace pastiq
