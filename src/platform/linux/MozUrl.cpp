// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/MozUrl.h"

#include <QStringDecoder>

namespace pastiq::MozUrl {
namespace {

enum class Encoding { utf8, utf16LE, utf16BE };

// Text of URLs and titles is mostly ASCII, so in UTF-16 every other byte is zero: at the odd
// offsets for little-endian, at the even ones for big-endian.
Encoding guess(const QByteArray& raw) {
    if (raw.startsWith("\xff\xfe")) {
        return Encoding::utf16LE;
    }
    if (raw.startsWith("\xfe\xff")) {
        return Encoding::utf16BE;
    }
    // UTF-16 takes two bytes per unit, so an odd length rules it out.
    if (raw.size() < 2 || raw.size() % 2 != 0) {
        return Encoding::utf8;
    }
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\0') {
            ++(i % 2 == 0 ? evenZeros : oddZeros);
        }
    }
    if (evenZeros == 0 && oddZeros == 0) {
        return Encoding::utf8;
    }
    // "hi" in little-endian is 68 00 69 00, with zeros at offsets 1 and 3, so the odd count wins.
    // A tie also goes to little-endian.
    return evenZeros > oddZeros ? Encoding::utf16BE : Encoding::utf16LE;
}

}  // namespace

QStringList decode(const QByteArray& raw) {
    QString text;
    switch (guess(raw)) {
        case Encoding::utf8:
            text = QString::fromUtf8(raw);
            break;
        case Encoding::utf16LE:
            text = QStringDecoder(QStringConverter::Utf16LE)(raw);
            break;
        case Encoding::utf16BE:
            text = QStringDecoder(QStringConverter::Utf16BE)(raw);
            break;
    }
    // Marks and NUL characters go before the split, because trimmed() strips neither and they
    // would stay attached to the URL or title.
    text.remove(QChar(0xfeff));
    text.remove(QChar(0));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return lines;
}

QByteArray encode(const QString& url, const QString& title) {
    return QStringEncoder(QStringConverter::Utf16LE)(url + QLatin1Char('\n') + title);
}

}  // namespace pastiq::MozUrl
