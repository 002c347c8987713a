// SPDX-License-Identifier: GPL-3.0-or-later
// The shared look and the small rules of the window application: palette, favicon colours, device
// symbols, the tray picture, toasts on virtual time and the application icon's candidates.
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "model/DeviceSymbol.h"
#include "model/StatusSymbol.h"
#include "platform/fake/ManualScheduler.h"
#include "ui/DesignSystem.h"
#include "ui/Palette.h"
#include "ui/SymbolIcons.h"
#include "ui/ToastCenter.h"

using namespace pastiq;

// Checks the appearance rules of the window application, mostly as tables of inputs and expected
// results. Colours are followed from the palette table through the properties of ThemePalette into
// QML, where each engine must see the palette installed for it. Host names, device names and
// clipboard states are mapped to colours and symbol names, and the symbols must also lead to an
// icon. The toast tests move a manual clock forward, so expiry times are exact and nothing waits.
Q_DECLARE_METATYPE(ColorScheme)

class TestDesign : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paletteValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<double>("alpha");
        QTest::newRow("ink light") << "ink" << ColorScheme::light << "#15151a" << 1.0;
        QTest::newRow("ink dark") << "ink" << ColorScheme::dark << "#f3f4f7" << 1.0;
        QTest::newRow("border18 light") << "border18" << ColorScheme::light << "#14141e" << 0.18;
        QTest::newRow("border18 dark") << "border18" << ColorScheme::dark << "#ffffff" << 0.16;
        QTest::newRow("accentSoft dark") << "accentSoft" << ColorScheme::dark << "#3b82ff" << 0.16;
        // The number in a name is not a promise about the opacity in both schemes: accentSoft12 is
        // 0.22 in dark, just as border18 is 0.16 there.
        QTest::newRow("accentSoft12 dark") << "accentSoft12" << ColorScheme::dark << "#3b82ff" << 0.22;
        QTest::newRow("accentSoft16 light") << "accentSoft16" << ColorScheme::light << "#0a6cff" << 0.16;
        QTest::newRow("dangerSoft dark") << "dangerSoft" << ColorScheme::dark << "#f06a6a" << 0.14;
        QTest::newRow("dangerBorder light") << "dangerBorder" << ColorScheme::light << "#dc2626" << 0.20;
        QTest::newRow("darkTile dark") << "darkTile" << ColorScheme::dark << "#26262e" << 1.0;
        QTest::newRow("toggleOff dark") << "toggleOff" << ColorScheme::dark << "#3a3a42" << 1.0;
    }
    void paletteValues() {
        QFETCH(QString, name);
        QFETCH(ColorScheme, scheme);
        QFETCH(QString, rgb);
        QFETCH(double, alpha);
        const QColor color = paletteColor(name, scheme);
        // QColor::name() gives #rrggbb without the alpha, which is why opacity has its own column
        // and check.
        QCOMPARE(color.name(), rgb);
        // QColor stores alpha as an integer, so an exact comparison could fail. With 8 bits, for
        // example, 0.18 becomes 46 of 255, or 0.1804; rounded to hundredths both sides are 18.
        QCOMPARE(qRound(color.alphaF() * 100), qRound(alpha * 100));
    }

    void paletteHasEveryNameOnceAndFollowsTheScheme() {
        QSet<QString> names;
        for (const PaletteColor& color : paletteColors()) {
            names.insert(QString::fromLatin1(color.name));
        }
        // The set drops duplicates, so equal sizes mean that no name occurs twice in the table.
        QCOMPARE(names.size(), paletteColors().size());
        // The count is fixed on purpose to the table: adding or removing a colour means changing
        // this number too.
        QCOMPARE(names.size(), 35);
        ThemePalette palette;
        QSignalSpy changed(&palette, &ThemePalette::schemeChanged);
        // No scheme has been set yet, so this also fixes light as the starting scheme.
        QCOMPARE(palette.property("surface").value<QColor>().name(), QStringLiteral("#ffffff"));
        palette.setScheme(ColorScheme::dark);
        QCOMPARE(palette.property("surface").value<QColor>().name(), QStringLiteral("#16161a"));
        QVERIFY(palette.dark());
        palette.setScheme(ColorScheme::dark);
        // Two calls, one signal: setting the scheme that is already in force must not make the
        // views evaluate their colours again.
        QCOMPARE(changed.size(), 1);
    }

    // The views read each colour as a property of PQColor: every one of the table, by its name, with
    // the table's value in either appearance, and told of a change of appearance.
    void everyPaletteColorIsAPropertyOfTheViews() {
        ThemePalette palette;
        const QMetaObject* meta = palette.metaObject();
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            palette.setScheme(scheme);
            for (const PaletteColor& color : paletteColors()) {
                // Properties are looked up by the name in the table, so a colour added there
                // without a matching property fails here with its name as the message.
                const int index = meta->indexOfProperty(color.name);
                QVERIFY2(index >= 0, color.name);
                const QMetaProperty property = meta->property(index);
                // QML bindings update only through the notify signal; a property without it would
                // keep the old colour after a change of scheme.
                QCOMPARE(property.notifySignal(), QMetaMethod::fromSignal(&ThemePalette::schemeChanged));
                QVERIFY2(!property.isWritable(), color.name);
                QCOMPARE(property.read(&palette).value<QColor>(), color.resolved(scheme));
            }
        }
    }

    // PQColor in QML is the palette installed for that engine: two engines, two appearances.
    void eachEngineSeesItsOwnPalette() {
        // The palettes are declared before the engines, so they are still alive when the engines
        // are destroyed.
        ThemePalette light;
        ThemePalette dark;
        dark.setScheme(ColorScheme::dark);
        QQmlEngine first;
        QQmlEngine second;
        installDesignSystem(first, light);
        installDesignSystem(second, dark);
        const QByteArray source =
            "import QtQuick\nimport Pastiq\nQtObject { property color surface: PQColor.surface }\n";
        const auto surfaceIn = [&source](QQmlEngine& engine) {
            QQmlComponent component(&engine);
            // The component is compiled from the bytes in memory; the address only gives it a base
            // for names and error messages, and no such file has to exist.
            component.setData(source, QUrl(QStringLiteral("qrc:/test/Surface.qml")));
            std::unique_ptr<QObject> made(component.create());
            // If the component cannot be created, its error text is returned in place of the
            // colour, so the failed comparison shows the reason.
            return made ? made->property("surface").value<QColor>().name() : component.errorString();
        };
        QCOMPARE(surfaceIn(first), QStringLiteral("#ffffff"));
        QCOMPARE(surfaceIn(second), QStringLiteral("#16161a"));
        // The palette stays the program's: the engine does not take it with it.
        {
            // This engine is destroyed at the end of the block. Had it taken ownership of the
            // palette, the read after the block would touch a deleted object.
            QQmlEngine third;
            installDesignSystem(third, light);
            QCOMPARE(surfaceIn(third), QStringLiteral("#ffffff"));
        }
        QCOMPARE(light.property("surface").value<QColor>().name(), QStringLiteral("#ffffff"));
    }

    void favicon_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::newRow("tracker") << "linear.app"
                                 << "#5e6ad2"
                                 << "#5e6ad2";
        // Host names are matched without regard to case.
        QTest::newRow("design tool, upper case") << "FIGMA.COM"
                                                 << "#a259ff"
                                                 << "#a259ff";
        QTest::newRow("code host") << "github.com"
                                   << "#1f2328"
                                   << "#2c313a";
        // The whole host has to match: a subdomain of a known site gets the same neutral pair as
        // an unknown or empty host.
        QTest::newRow("subdomain") << "gist.github.com"
                                   << "#5c5c66"
                                   << "#6b6f78";
        QTest::newRow("other") << "example.org"
                               << "#5c5c66"
                               << "#6b6f78";
        QTest::newRow("empty") << ""
                               << "#5c5c66"
                               << "#6b6f78";
    }
    void favicon() {
        QFETCH(QString, host);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QCOMPARE(faviconColor(host, ColorScheme::light).name(), light);
        QCOMPARE(faviconColor(host, ColorScheme::dark).name(), dark);
    }

    void deviceSymbol_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("MacBook Pro") << "MacBook Pro"
                                     << "laptopcomputer";
        QTest::newRow("laptop host name") << "anna-laptop"
                                          << "laptopcomputer";
        QTest::newRow("notebook") << "Büro-Notebook"
                                  << "laptopcomputer";
        QTest::newRow("thinkpad") << "ThinkPad-X1"
                                  << "laptopcomputer";
        // Words are found anywhere in the name, so the "air" inside "Claire" is enough, and it
        // wins over "desktop" because that is only the fallback. The row records this behaviour so
        // that a change to it is noticed.
        QTest::newRow("air in a person's name") << "Claire's desktop"
                                                << "laptopcomputer";
        QTest::newRow("mac pro") << "Mac Pro"
                                 << "macpro.gen3";
        // Both words match here, so the result depends on "mini" being tested first.
        QTest::newRow("mini before studio") << "studio mini"
                                            << "macmini";
        // Case and accents are both ignored: "MÍNI" has to compare equal to "mini".
        QTest::newRow("accented upper-case mini") << "MÍNI"
                                                  << "macmini";
        QTest::newRow("studio") << "Studio"
                                << "macstudio";
        QTest::newRow("plain desktop") << "workstation"
                                       << "desktopcomputer";
        QTest::newRow("empty") << ""
                               << "desktopcomputer";
    }
    void deviceSymbol() {
        QFETCH(QString, name);
        QFETCH(QString, symbol);
        QCOMPARE(deviceSFSymbolName(name), symbol);
        QVERIFY(!freedesktopIconName(symbol).isEmpty());  // every device symbol has an icon
    }

    void trayPicture_data() {
        QTest::addColumn<std::optional<ClipboardPayloadKind>>("newest");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("symbol");
        // An empty optional means that there is no newest clip. Being connected only adds ".fill"
        // to the name, whatever the clip is.
        QTest::newRow("empty history")
            << std::optional<ClipboardPayloadKind>() << false << "doc.on.clipboard";
        QTest::newRow("empty, connected")
            << std::optional<ClipboardPayloadKind>() << true << "doc.on.clipboard.fill";
        QTest::newRow("image") << std::optional(ClipboardPayloadKind::image) << false
                               << "photo.on.rectangle.angled";
        QTest::newRow("image, connected")
            << std::optional(ClipboardPayloadKind::image) << true << "photo.on.rectangle.angled.fill";
        // Only an image has a picture of its own; a file shares the one for an empty history.
        QTest::newRow("file") << std::optional(ClipboardPayloadKind::file) << false << "doc.on.clipboard";
    }
    void trayPicture() {
        QFETCH(std::optional<ClipboardPayloadKind>, newest);
        QFETCH(bool, connected);
        QFETCH(QString, symbol);
        QCOMPARE(menuBarSymbolName(newest, connected), symbol);
        QVERIFY(!symbolIcon(symbol).pixmap(22, 22).isNull());  // one of our own four pictures
    }

    // The first toast at 0 s would expire at 1.7 s, the second at 1.0 s expires at 2.7 s. The
    // checks fall at 1.701 s, 2.681 s and 2.701 s, just around those two moments.
    void aNewerToastReplacesAndOutlivesTheOlder() {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        ToastCenter toasts(scheduler);
        QSignalSpy changed(&toasts, &ToastCenter::messageChanged);
        toasts.show(QStringLiteral("Copied to clipboard"));
        QVERIFY(toasts.shown());
        scheduler.advance(1.0);
        toasts.show(QStringLiteral("Clip deleted"), QStringLiteral("danger"));
        QCOMPARE(toasts.message(), QStringLiteral("Clip deleted"));
        QCOMPARE(toasts.accent(), QStringLiteral("danger"));
        // The token has gone up with each show, which lets an expiry check tell whether its toast
        // is still the current one.
        QCOMPARE(toasts.token(), 2);
        scheduler.advance(0.7 + 0.001);  // the first one's 1.7 s are over: its check fails
        QVERIFY(toasts.shown());
        scheduler.advance(0.98);
        QVERIFY(toasts.shown());
        scheduler.advance(0.02);  // 1.7 s after the second
        QVERIFY(!toasts.shown());
        // One signal for each of the two toasts and one for hiding; the expiry of the replaced
        // toast must not send another.
        QCOMPARE(changed.size(), 3);
    }

    // With equal texts the message cannot tell the toasts apart. The second starts at 1.5 s and
    // lasts until 3.2 s, so it is still there at 3.1 s and gone at 3.3 s.
    void theSameMessageTwiceStaysUntilTheLaterExpires() {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        ToastCenter toasts(scheduler);
        toasts.show(QStringLiteral("Sent to Laptop"));
        scheduler.advance(1.5);
        toasts.show(QStringLiteral("Sent to Laptop"));
        scheduler.advance(1.6);
        QVERIFY(toasts.shown());
        scheduler.advance(0.2);
        QVERIFY(!toasts.shown());
    }
};

// Unlike a guiless main, this one creates a GUI application, which QPixmap needs for the tray
// pictures.
QTEST_MAIN(TestDesign)
#include "tst_design.moc"
