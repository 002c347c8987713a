// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's light or dark preference, read from a stand-in of the XDG desktop portal on a private
// session bus (with_private_bus.sh): its first answer, then its SettingChanged news.
#include <QDBusConnection>
#include <QDBusVariant>
#include <QtTest>

#include "platform/linux/PortalColorScheme.h"

using namespace pastiq;

// Each test builds a PortalColorScheme, lets the event loop run and compares its preference with
// the number a Portal serves: 1 gives dark, 2 gives light and 0 gives no value. Read serves the
// first answer, and Portal::change raises the signal for later ones. The tests that have a portal
// use the same bus name, object path and connection name, so one Portal has to be gone before the
// next is built; being a local of its test sees to that.
Q_DECLARE_METATYPE(std::optional<ColorScheme>)

namespace {

// org.freedesktop.portal.Settings as the portal serves it: Read answers a variant in a variant.
class PortalStandIn final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint colorScheme = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group == QStringLiteral("org.freedesktop.appearance") && key == QStringLiteral("color-scheme")) {
            // QVariant::fromValue keeps the inner QDBusVariant as a layer of its own, so a scheme
            // of 1 travels as a variant holding a variant holding the uint 1.
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme)));
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

struct Portal {
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    PortalStandIn object;
    explicit Portal(uint scheme) {
        object.colorScheme = scheme;
        // The object goes up before the name is claimed, so whoever reacts to the name appearing
        // finds something to call at the path.
        bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &object,
                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~Portal() {
        bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        // Frees the connection name. Otherwise connectToBus would hand the next Portal this same
        // connection instead of opening a new one.
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }
    void change(const QString& key, uint value) {
        // The signal has a single variant layer, unlike the reply of Read. The stored colorScheme
        // stays as it was, so Read would still answer the number given to the constructor.
        Q_EMIT object.SettingChanged(QStringLiteral("org.freedesktop.appearance"), key, QDBusVariant(value));
    }
};

}  // namespace

class TestPortalColorScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstAnswer_data() {
        QTest::addColumn<uint>("stored");
        QTest::addColumn<std::optional<ColorScheme>>("expected");
        QTest::newRow("dark") << 1u << std::optional(ColorScheme::dark);
        QTest::newRow("light") << 2u << std::optional(ColorScheme::light);
        QTest::newRow("no preference") << 0u << std::optional<ColorScheme>();
    }
    void firstAnswer() {
        QFETCH(uint, stored);
        QFETCH(std::optional<ColorScheme>, expected);
        Portal portal(stored);
        PortalColorScheme scheme;
        if (expected) {
            QSignalSpy changed(&scheme, &PortalColorScheme::preferenceChanged);
            QVERIFY(changed.wait(5000));
        } else {
            QTest::qWait(200);  // the answer changes nothing
        }
        QCOMPARE(scheme.preference(), expected);
    }

    void followsChangesOfItsOwnKeyOnly() {
        Portal portal(2);
        PortalColorScheme scheme;
        QSignalSpy changed(&scheme, &PortalColorScheme::preferenceChanged);
        QTRY_COMPARE(scheme.preference(), std::optional(ColorScheme::light));
        portal.change(QStringLiteral("contrast"), 1);
        portal.change(QStringLiteral("color-scheme"), 1);
        QTRY_COMPARE(scheme.preference(), std::optional(ColorScheme::dark));
        portal.change(QStringLiteral("color-scheme"), 0);
        QTRY_COMPARE(scheme.preference(), std::optional<ColorScheme>());
        // The first answer counts too: unset to light, light to dark and dark to unset make three.
        QCOMPARE(changed.size(), 3);
    }

    // The portal is started by the first call for it (D-Bus activation): its news from then on count.
    void aPortalThatStartsAfterUsIsFollowed() {
        PortalColorScheme scheme;
        // It serves 0, so reading it cannot give dark; that can only come from the signal sent
        // below.
        Portal portal(0);
        QTest::qWait(50);
        portal.change(QStringLiteral("color-scheme"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(scheme.preference(), std::optional(ColorScheme::dark), 3000);
    }

    void withoutAPortalThereIsNoPreference() {
        PortalColorScheme scheme;
        QTest::qWait(200);
        QCOMPARE(scheme.preference(), std::optional<ColorScheme>());
    }
};

QTEST_GUILESS_MAIN(TestPortalColorScheme)
#include "tst_portal_color_scheme.moc"
