// SPDX-License-Identifier: GPL-3.0-or-later
// The XSETTINGS property is a small binary format with no reader in the libraries we use (GTK has one
// of its own): this reads its string entries only.
#include "platform/linux/XSettings.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/linux/X11Connection.h"

namespace pastiq {
namespace {

// Reads the string settings out of an XSETTINGS property and judges from the theme's name whether
// the desktop is light or dark. Reader moves one position forward through the bytes and checks no
// bounds when it reads, so the parser must ask has() before each read. At the first entry that
// does not fit, the parser stops and returns the strings found so far. Reader keeps a reference to
// the bytes, which must outlive it.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes), msbFirst_(!bytes.isEmpty() && bytes[0] == 1) {}
    bool has(qsizetype n) const { return n >= 0 && at_ + n <= bytes_.size(); }
    void skip(qsizetype n) { at_ += n; }
    // Builds the number from its most significant byte down in either byte order: 02 01 with the
    // least significant byte first reads as 0x0102 = 258.
    quint32 card(int width) {
        quint32 value = 0;
        for (int i = 0; i < width; ++i) {
            const auto byte = static_cast<quint8>(bytes_[at_ + (msbFirst_ ? i : width - 1 - i)]);
            value = (value << 8) | byte;
        }
        at_ += width;
        return value;
    }
    QByteArray take(qsizetype n) {
        const QByteArray out = bytes_.mid(at_, n);
        at_ += n;
        return out;
    }

private:
    const QByteArray& bytes_;
    bool msbFirst_;
    qsizetype at_ = 0;
};

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
qsizetype padded(qsizetype n) {
    return (n + 3) & ~qsizetype{3};
}

}  // namespace

QMap<QString, QString> parseXSettingsStrings(const QByteArray& property) {
    QMap<QString, QString> strings;
    Reader r(property);
    if (!r.has(12)) {
        return strings;
    }
    r.skip(4);  // byte order and padding
    r.skip(4);  // serial
    const quint32 count = r.card(4);
    // has(4) covers the entry's fixed start: type, one unused byte and the two-byte name length.
    for (quint32 i = 0; i < count && r.has(4); ++i) {
        const quint32 type = r.card(1);
        r.skip(1);
        const qsizetype nameLength = r.card(2);
        if (!r.has(padded(nameLength) + 4)) {
            break;
        }
        const QString name = QString::fromUtf8(r.take(nameLength));
        // For the 13 bytes of "Net/ThemeName" this skips 3 of padding and 4 of serial.
        r.skip(padded(nameLength) - nameLength + 4);  // padding, last-change serial
        if (type == 0) {                              // integer
            if (!r.has(4)) {
                break;
            }
            r.skip(4);
        } else if (type == 1) {  // string
            if (!r.has(4)) {
                break;
            }
            const qsizetype length = r.card(4);
            if (!r.has(padded(length))) {
                break;
            }
            // A name that comes twice keeps its last value.
            strings.insert(name, QString::fromUtf8(r.take(length)));
            r.skip(padded(length) - length);
        } else if (type == 2) {  // colour
            if (!r.has(8)) {
                break;
            }
            r.skip(8);
        } else {
            break;  // an unknown type: its size is unknown too
        }
    }
    return strings;
}

std::optional<ColorScheme> gtkThemeColorScheme(const X11Connection& x) {
    const QByteArray selection = "_XSETTINGS_S" + QByteArray::number(x.screenNumber());
    const QByteArray property = x.selectionOwnerProperty(selection.constData(), "_XSETTINGS_SETTINGS");
    // Without a settings manager or a theme entry the name comes out empty.
    const QString theme = parseXSettingsStrings(property).value(QStringLiteral("Net/ThemeName"));
    if (theme.isEmpty()) {
        return std::nullopt;
    }
    return theme.endsWith(QStringLiteral("-dark"), Qt::CaseInsensitive) ? ColorScheme::dark
                                                                        : ColorScheme::light;
}

}  // namespace pastiq
