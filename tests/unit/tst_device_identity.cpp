// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QtTest>

#include "peers/DeviceIdentity.h"
#include "platform/DefaultsStore.h"
#include "platform/linux/LinuxSystemServices.h"

using namespace pastiq;

// Checks what a computer is known by: its stored device id, its display name as cleaned for peers,
// and the pretty host name taken from machine-info text. The id case works on a real defaults file
// in a temporary folder and opens it through two stores in turn. The name cases are tables, where
// a _data slot fills the rows and Qt Test runs the slot of the same base name once per row.
class TestDeviceIdentity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deviceIDIsMadeOnceAndKept() {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/defaults.json");
        QString first;
        {
            // The scope ends this store before a second one opens the same path, so the two never
            // work on the file at once.
            DefaultsStore store(path);
            first = loadOrCreateDeviceID(store);
        }
        QVERIFY(QRegularExpression(
                    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(first)
                    .hasMatch());
        DefaultsStore again(path);
        QCOMPARE(loadOrCreateDeviceID(again), first);

        again.setString(QStringLiteral("device-id"), QStringLiteral("Hand-Written ID"));
        QCOMPARE(loadOrCreateDeviceID(again), QStringLiteral("Hand-Written ID"));  // used unchanged
        again.setString(QStringLiteral("device-id"), QString());
        QVERIFY(loadOrCreateDeviceID(again) != QString());
    }

    void sanitizedPeerNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("Studio") << QStringLiteral("Studio");
        QTest::newRow("colons") << QStringLiteral(" a:b:c \n") << QStringLiteral("a-b-c");
        QTest::newRow("blank") << QStringLiteral(" \t\n") << QStringLiteral("Pastiq computer");
        QTest::newRow("64 letters") << QString(64, QLatin1Char('x')) << QString(63, QLatin1Char('x'));
        // Flags are two code points each and an emoji with a modifier is more: counted as one each.
        const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
        QString flags;
        // A flag takes four UTF-16 units, so a cut at 63 units would keep 15 flags and a broken
        // sixteenth; the limit must leave 63 whole ones.
        for (int i = 0; i < 70; ++i) {
            flags += flag;
        }
        QString expectedFlags;
        for (int i = 0; i < 63; ++i) {
            expectedFlags += flag;
        }
        QTest::newRow("70 flags") << flags << expectedFlags;
    }
    void sanitizedPeerNames() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(sanitizedPeerName(name), expected);
    }

    void prettyHostName_data() {
        QTest::addColumn<QByteArray>("machineInfo");
        QTest::addColumn<QString>("expected");
        // The outer quotes go, the escaped ones lose their backslash, and the apostrophe does not
        // end the value.
        QTest::newRow("quoted") << QByteArray("CHASSIS=laptop\nPRETTY_HOSTNAME=\"Ada's \\\"Laptop\\\"\"\n")
                                << QStringLiteral("Ada's \"Laptop\"");
        QTest::newRow("bare") << QByteArray("PRETTY_HOSTNAME=Workshop") << QStringLiteral("Workshop");
        QTest::newRow("single quotes")
            << QByteArray("PRETTY_HOSTNAME='Büro PC'") << QStringLiteral("Büro PC");
        QTest::newRow("empty") << QByteArray("PRETTY_HOSTNAME=\"\"") << QString();
        QTest::newRow("absent") << QByteArray("DEPLOYMENT=production") << QString();
    }
    void prettyHostName() {
        QFETCH(QByteArray, machineInfo);
        QFETCH(QString, expected);
        // QString compares null and empty as equal, so the "empty" and "absent" rows pass whether
        // the parser returns an empty name or no value.
        QCOMPARE(prettyHostNameFromMachineInfo(machineInfo).value_or(QString()), expected);
    }
};

QTEST_APPLESS_MAIN(TestDeviceIdentity)
#include "tst_device_identity.moc"
