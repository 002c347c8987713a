// SPDX-License-Identifier: GPL-3.0-or-later
// The XSETTINGS property as settings managers (xfsettingsd, gsd-xsettings) publish it: its string
// entries among integers and colours, in either byte order, and as far as a cut-off one is whole;
// and the system tray's colours beside it.
#include <QtTest>

#include "platform/linux/SystemTrayColors.h"
#include "platform/linux/XSettings.h"

using namespace pastiq;

namespace {

// Builds a property: entries are (type, name, value bytes already laid out).
struct Property {
    bool msbFirst = false;
    QByteArray body;
    quint32 count = 0;

    void card(QByteArray& out, quint32 value, int width) const {
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (msbFirst ? width - 1 - i : i);
            out.append(static_cast<char>((value >> shift) & 0xff));
        }
    }
    static void pad(QByteArray& out) {
        while (out.size() % 4 != 0) {
            out.append('\0');
        }
    }
    Property& entry(quint8 type, const QByteArray& name, const QByteArray& value) {
        body.append(static_cast<char>(type));
        body.append('\0');
        card(body, static_cast<quint32>(name.size()), 2);
        body.append(name);
        pad(body);
        card(body, 7, 4);  // last-change serial
        body.append(value);
        ++count;
        return *this;
    }
    Property& string(const QByteArray& name, const QByteArray& text) {
        QByteArray value;
        card(value, static_cast<quint32>(text.size()), 4);
        value.append(text);
        pad(value);
        return entry(1, name, value);
    }
    QByteArray bytes() const {
        QByteArray out;
        out.append(static_cast<char>(msbFirst ? 1 : 0));
        out.append(3, '\0');
        card(out, 42, 4);
        card(out, count, 4);
        return out + body;
    }
};

}  // namespace

class TestXSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stringsAmongOtherEntries_data() {
        QTest::addColumn<bool>("msbFirst");
        QTest::newRow("least significant byte first") << false;
        QTest::newRow("most significant byte first") << true;
    }
    void stringsAmongOtherEntries() {
        QFETCH(bool, msbFirst);
        Property p{msbFirst, {}, 0};
        p.entry(0, "Net/DoubleClickTime", QByteArray(4, '\x01'));
        p.string("Net/ThemeName", "Adwaita-dark");
        p.entry(2, "Gtk/Color", QByteArray(8, '\x02'));
        p.string("Gtk/FontName", "Cantarell 11");
        const QMap<QString, QString> strings = parseXSettingsStrings(p.bytes());
        QCOMPARE(strings,
                 (QMap<QString, QString>{{QStringLiteral("Net/ThemeName"), QStringLiteral("Adwaita-dark")},
                                         {QStringLiteral("Gtk/FontName"), QStringLiteral("Cantarell 11")}}));
    }

    void readsAsFarAsItIsWhole() {
        Property p;
        p.string("Net/ThemeName", "Greybird");
        p.string("Net/IconThemeName", "elementary-xfce");
        const QByteArray whole = p.bytes();
        // Cut inside the second entry's value: the first still reads, nothing is read past the end.
        const QMap<QString, QString> cut = parseXSettingsStrings(whole.left(whole.size() - 6));
        QCOMPARE(cut,
                 (QMap<QString, QString>{{QStringLiteral("Net/ThemeName"), QStringLiteral("Greybird")}}));
        for (qsizetype n = 0; n < whole.size(); ++n) {
            parseXSettingsStrings(whole.left(n));  // no read beyond what is there (the sanitizer build)
        }
        // A count larger than the entries there stops at the end.
        QByteArray lying = whole;
        lying[8] = '\x7f';
        QCOMPARE(parseXSettingsStrings(lying).size(), 2);
        QVERIFY(parseXSettingsStrings(QByteArray()).isEmpty());
    }

    void systemTrayForeground_data() {
        QTest::addColumn<QList<quint32>>("values");
        QTest::addColumn<QColor>("foreground");  // invalid: none
        QTest::newRow("a light panel's dark ink, with the other three")
            << QList<quint32>{0x3333, 0x3333, 0x3333, 0xcc00, 0, 0, 0xf500, 0x7900, 0, 0x4e00, 0x9a00, 0x0600}
            << QColor(0x33, 0x33, 0x33);
        QTest::newRow("a dark panel's white")
            << QList<quint32>{0xffff, 0xffff, 0xffff} << QColor(0xff, 0xff, 0xff);
        QTest::newRow("out of range is the brightest")
            << QList<quint32>{0x1ffff, 0x8000, 0} << QColor(0xff, 0x80, 0);
        QTest::newRow("too short") << QList<quint32>{0xffff, 0xffff} << QColor();
        QTest::newRow("none") << QList<quint32>{} << QColor();
    }
    void systemTrayForeground() {
        QFETCH(QList<quint32>, values);
        QFETCH(QColor, foreground);
        const QByteArray property(reinterpret_cast<const char*>(values.constData()),
                                  values.size() * static_cast<qsizetype>(sizeof(quint32)));
        const std::optional<QColor> parsed = parseSystemTrayForeground(property);
        QCOMPARE(parsed.value_or(QColor()), foreground);
    }
};

QTEST_GUILESS_MAIN(TestXSettings)
#include "tst_xsettings.moc"
