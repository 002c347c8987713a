// SPDX-License-Identifier: GPL-3.0-or-later
// Power and wake-up news from D-Bus services, against python3-dbusmock stand-ins for UPower, logind
// and a screensaver on a private bus, desktop notifications against a notification daemon stand-in
// and files shown by a file manager stand-in, and resolving DNS-SD services through an Avahi stand-in
// (see with_private_bus.sh); and the sysfs fallback.
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QJSEngine>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "TestFiles.h"
#include "platform/linux/DesktopNotifications.h"
#include "platform/linux/FileManagerReveal.h"
#include "platform/linux/KWinFrontmostApplication.h"
#include "platform/linux/PortalGlobalShortcuts.h"
#include "platform/linux/PortalRemoteDesktopPaste.h"
#include "platform/linux/UPowerPowerSource.h"
#include "platform/linux/WakeNotifications.h"
#include "platform/net/AvahiServiceDiscovery.h"

using namespace pastiq;

namespace {

bool call(const QString& service, const QString& path, const QString& interface, const QString& method,
          const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::systemBus().call(message).type() == QDBusMessage::ReplyMessage;
}

// Asks the mock to send a signal with one boolean argument, which is what the signature "b"
// declares. True means that the mock took the request, not that the signal has been handled, so
// callers still have to wait for its effect.
bool emitMockSignal(const QString& service, const QString& path, const QString& interface,
                    const QString& name, bool value) {
    return call(
        service, path, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"),
        {interface, name, QStringLiteral("b"), QVariantList{QVariant::fromValue(QDBusVariant(value))}});
}

// The arguments of each call a session-bus mock took of the method, oldest first.
QList<QVariantList> mockCalls(const QString& service, const QString& path, const QString& method) {
    // The mock records the calls it receives and hands them out through its own control interface,
    // so this needs no help from the class under test.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("GetMethodCalls"));
    ask.setArguments({method});
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask);
    QList<QVariantList> out;
    // An error reply reads as no calls at all, which lets a polling comparison simply try again.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return out;
    }
    // Const, so that beginStructure and endStructure pick the overloads that read rather than
    // those that write.
    const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        quint64 time = 0;
        QVariantList arguments;
        list.beginStructure();
        // An entry is a structure of the time and then the arguments. Both have to be read, in
        // this order, although the time is thrown away.
        list >> time >> arguments;
        list.endStructure();
        out.append(arguments);
    }
    list.endArray();
    return out;
}

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A call of the test interface (org.pastiq.Test) the Python stand-ins of tests/support add.
QDBusMessage testCall(const QString& service, const QString& path, const QString& method,
                      const QVariantList& arguments = {}) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(service, path, QStringLiteral("org.pastiq.Test"), method);
    message.setArguments(arguments);
    return message;
}

// A stand-in of tests/support (the portal, KWin) on the session bus, up once it owns its name and
// ended with the test.
struct StandIn {
    QProcess process;
    StandIn(const char* script, const QString& name) {
        // Python's error output goes to the test's own, so a script that dies at its start can be
        // seen in the log.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(QT_TESTCASE_SOURCEDIR "/support/") + QLatin1String(script)});
        for (int i = 0; i < 100 && !QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
             ++i) {
            QTest::qWait(100);
        }
    }
    // Ending the process closes its bus connection, and with it goes the name it owned. The portal
    // tests rely on this: both begin by checking that no portal is offered. Waiting keeps the
    // QProcess from being destroyed while its program still runs.
    ~StandIn() {
        process.kill();
        process.waitForFinished();
    }
};

}  // namespace

// QtTest runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase. The mocks and their logs are shared between them, so a new test that calls the
// same mock method can change the counts another one expects.
class TestDBusServices : public QObject {
    Q_OBJECT

    QList<QProcess*> mocks_;

    // arguments: a template (--template NAME) or a bare object (NAME PATH INTERFACE).
    void startMock(const QString& bus, const QStringList& arguments, const QString& serviceName) {
        auto* mock = new QProcess(this);
        // Debian's interpreter, which has python3-dbusmock, even when another python3 comes first in PATH.
        const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        mock->start(python, QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock"), bus} + arguments);
        // Listed before the wait below, so that cleanupTestCase also ends a mock whose name never
        // appeared.
        mocks_.append(mock);
        // The name is looked up on the system bus even for a mock started with --session. That
        // works because both bus addresses have to lead to the same private bus, something
        // emitMockSignal and the Avahi test depend on as well.
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::systemBus().interface()->isServiceRegistered(serviceName),
                                 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        // Without this variable the system bus would be the machine's own, where the real services
        // hold the names the mocks want to own.
        if (qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS")) {
            QFAIL("run me through with_private_bus.sh: the mocks need a bus of their own");
        }
        const auto fromTemplate = [](const char* name) {
            return QStringList{QStringLiteral("--template"), QString::fromLatin1(name)};
        };
        startMock(QStringLiteral("--system"), fromTemplate("upower"),
                  QStringLiteral("org.freedesktop.UPower"));
        startMock(QStringLiteral("--system"), fromTemplate("logind"),
                  QStringLiteral("org.freedesktop.login1"));
        startMock(QStringLiteral("--session"), fromTemplate("gnome_screensaver"),
                  QStringLiteral("org.gnome.ScreenSaver"));
        startMock(QStringLiteral("--session"), fromTemplate("notification_daemon"),
                  QStringLiteral("org.freedesktop.Notifications"));
        // This one is a bare object with no template behind it, so the method the code under test
        // calls has to be added by hand once the mock is up.
        const QString fileManager = QStringLiteral("org.freedesktop.FileManager1");
        startMock(QStringLiteral("--session"),
                  {fileManager, QStringLiteral("/org/freedesktop/FileManager1"), fileManager}, fileManager);
        QDBusMessage add = QDBusMessage::createMethodCall(
            fileManager, QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        // The signature "ass" is an array of strings, the URIs to show, followed by one string.
        // Calls to an added method are logged too, which is how filesAreShownByTheFileManager sees
        // them.
        add.setArguments(
            {fileManager, QStringLiteral("ShowItems"), QStringLiteral("ass"), QString(), QString()});
        QCOMPARE(QDBusConnection::sessionBus().call(add).type(), QDBusMessage::ReplyMessage);
    }
    void cleanupTestCase() {
        for (QProcess* mock : mocks_) {
            // Killed first and then waited for, so no mock outlives the test program.
            mock->kill();
            mock->waitForFinished();
        }
    }

    // KDE's GlobalShortcuts portal: our shortcuts bound by name with our chords as the triggers we
    // would like (one request for all), a press of the desktop's told by its name, and a shortcut
    // let go of no longer answered.
    void theDesktopPortalBindsTheShortcutsByName() {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(!PortalGlobalShortcuts::isOffered(bus));
        const StandIn portal("mock_portal.py", kPortal);
        QVERIFY(PortalGlobalShortcuts::isOffered(bus));
        // Together with the triggers further down, these pairs pin the mapping: key 9 is v and 49
        // is space, while 4096 adds CTRL, 2048 ALT, 512 SHIFT and 256 LOGO. So 4096 | 256 with key
        // 9 gives CTRL+LOGO+v.
        QCOMPARE(PortalGlobalShortcuts::preferredTrigger(9, 4096 | 256), QStringLiteral("CTRL+LOGO+v"));
        QCOMPARE(PortalGlobalShortcuts::preferredTrigger(49, 2048 | 512), QStringLiteral("ALT+SHIFT+space"));

        PortalGlobalShortcuts shortcuts(bus);
        QList<quint32> pressed;
        shortcuts.setPressedHandler([&pressed](quint32 number) { pressed.append(number); });
        // The number is what the pressed handler gets back; the name is the id the portal knows
        // the shortcut by. The test presses by name and expects numbers.
        QVERIFY(shortcuts.registerNamedHotkey(7, QStringLiteral("pasteLast"), 9, 4096 | 256));
        QVERIFY(shortcuts.registerNamedHotkey(8, QStringLiteral("open"), 9, 512 | 256));
        const auto bound = [&bus] {
            const QDBusMessage reply = bus.call(testCall(kPortal, kPortalPath, QStringLiteral("Bound")));
            QMap<QString, QMap<QString, QString>> out;
            if (reply.type() == QDBusMessage::ReplyMessage) {
                reply.arguments().front().value<QDBusArgument>() >> out;
            }
            return out;
        };
        // Binding is a conversation with the portal, so the result is polled for. QMap keeps its
        // keys sorted, which is why "open" comes first although it was registered second.
        QTRY_COMPARE_WITH_TIMEOUT(bound().keys(),
                                  (QStringList{QStringLiteral("open"), QStringLiteral("pasteLast")}), 5000);
        QCOMPARE(bound().value(QStringLiteral("pasteLast")).value(QStringLiteral("preferred_trigger")),
                 QStringLiteral("CTRL+LOGO+v"));
        QCOMPARE(bound().value(QStringLiteral("open")).value(QStringLiteral("preferred_trigger")),
                 QStringLiteral("SHIFT+LOGO+v"));
        // Just that there is a description is checked, so its wording may change freely.
        QVERIFY(!bound().value(QStringLiteral("open")).value(QStringLiteral("description")).isEmpty());

        const auto press = [&bus](const QString& id, const QString& how = QStringLiteral("Press")) {
            return bus.call(testCall(kPortal, kPortalPath, how, {id})).type() == QDBusMessage::ReplyMessage;
        };
        QVERIFY(press(QStringLiteral("pasteLast")));
        QTRY_COMPARE_WITH_TIMEOUT(pressed, QList<quint32>{7}, 1000);
        // Held: acted on when let go, not while the shortcut's keys are down (a paste would meet them);
        // a desktop that never says it was let go gets it a moment later.
        QVERIFY(press(QStringLiteral("pasteLast"), QStringLiteral("Hold")));
        // After 400 ms of holding, the list must still have its single 7. The second 7 may then
        // take up to five seconds to come.
        QTest::qWait(400);
        QCOMPARE(pressed, QList<quint32>{7});
        QTRY_COMPARE_WITH_TIMEOUT(pressed, (QList<quint32>{7, 7}), 5000);
        shortcuts.unregisterHotkey(7);
        // The released shortcut is pressed before the live one on purpose: if it were still
        // answered, a third 7 would stand in front of the 8 and the comparison would fail.
        QVERIFY(press(QStringLiteral("pasteLast")));
        QVERIFY(press(QStringLiteral("open")));
        QTRY_COMPARE_WITH_TIMEOUT(pressed, (QList<quint32>{7, 7, 8}), 5000);
    }

    // GNOME's RemoteDesktop portal: the first paste asks the person (a session with a keyboard),
    // then types Ctrl+V; the permission's token is kept privately, so the next run's session asks
    // with it; a refusal types nothing and keeps no token.
    void theDesktopPortalTypesThePasteOnceAllowed() {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(!PortalRemoteDesktopPaste::isOffered(bus));
        const StandIn portal("mock_portal.py", kPortal);
        QVERIFY(PortalRemoteDesktopPaste::isOffered(bus));
        const auto ask = [&bus](const char* method, const QVariantList& arguments = {}) {
            return bus.call(testCall(kPortal, kPortalPath, QString::fromLatin1(method), arguments));
        };
        const auto keys = [&ask] {
            QList<QPair<int, uint>> out;
            const QDBusMessage reply = ask("Keys");
            if (reply.type() == QDBusMessage::ReplyMessage) {
                const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
                list.beginArray();
                while (!list.atEnd()) {
                    int code = 0;
                    uint state = 0;
                    list.beginStructure();
                    list >> code >> state;
                    list.endStructure();
                    out.append({code, state});
                }
                list.endArray();
            }
            return out;
        };
        // One map of options for each device selection the portal was asked for. Its size
        // therefore tells how many sessions were requested, and its last entry what the latest one
        // carried.
        const auto selections = [&ask] {
            QList<QMap<QString, QString>> out;
            const QDBusMessage reply = ask("Selections");
            if (reply.type() == QDBusMessage::ReplyMessage) {
                reply.arguments().front().value<QDBusArgument>() >> out;
            }
            return out;
        };
        // State 1 is down and 0 is up. V has to go down and up while Ctrl is held, so the order is
        // compared as well as the keys.
        const QList<QPair<int, uint>> chord{{29, 1}, {47, 1}, {47, 0}, {29, 0}};  // Ctrl down, V, Ctrl up
        QTemporaryDir folder;
        const QString tokenPath = folder.filePath(QStringLiteral("remote-desktop-token"));
        {
            // Each block stands for one run of the program: the object goes at its end, while the
            // token file and the portal's logs stay for the next.
            PortalRemoteDesktopPaste paste(bus, tokenPath);
            paste.paste();
            QTRY_COMPARE_WITH_TIMEOUT(keys(), chord, 5000);
            QCOMPARE(selections().size(), 1);
            // Nothing has been granted yet, so the first request has no token to offer.
            QVERIFY(!selections().front().contains(QStringLiteral("restore_token")));
            QCOMPARE(selections().front().value(QStringLiteral("types")), QStringLiteral("1"));  // a keyboard
            // Waited for separately, since the keys may have been typed before the token is on
            // disk.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(tokenPath), 5000);
            // Takes away the owner's read and write bits and expects nothing to be left. Mode 0600
            // passes; 0644 would leave the read bits of group and others. Qt reports the owner's
            // rights under both Owner and User, so both sets are masked.
            QCOMPARE(QFile(tokenPath).permissions() &
                         ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                     QFile::Permissions());
            paste.paste();  // the session is there: no second request
            QTRY_COMPARE_WITH_TIMEOUT(keys(), chord + chord, 5000);
            QCOMPARE(selections().size(), 1);
        }
        {
            PortalRemoteDesktopPaste paste(bus, tokenPath);  // the next run
            paste.paste();
            // Three pastes of four key events each: eight from the first run and four from this
            // one.
            QTRY_COMPARE_WITH_TIMEOUT(keys().size(), 12, 5000);
            QCOMPARE(selections().last().value(QStringLiteral("restore_token")),
                     QStringLiteral("allowed-by-the-person-1"));
        }
        QCOMPARE(ask("SetAllowed", {false}).type(), QDBusMessage::ReplyMessage);
        // With the old token gone, any file found at the end of the block could only come from the
        // refused session.
        QVERIFY(QFile::remove(tokenPath));
        {
            PortalRemoteDesktopPaste paste(bus, tokenPath);
            paste.paste();
            // The third request proves that the portal was really asked. Without it, the unchanged
            // key count below could just mean that nothing had happened yet.
            QTRY_COMPARE_WITH_TIMEOUT(selections().size(), 3, 5000);
            // Leaves time for keys that should not come, as an absence cannot be polled for.
            QTest::qWait(300);
            QCOMPARE(keys().size(), 12);
            QVERIFY(!QFile::exists(tokenPath));
        }
    }

    // Under KWin on Wayland a script of ours tells the active window: it is loaded (an earlier run's
    // taken away first), its news names the application by its desktop entry, and news from any
    // connection but KWin's is not believed.
    void kwinsScriptNamesTheActiveWindow() {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QTemporaryDir folder;
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("applications"))));
        // The file's base name is the id that the window's class is matched to, and Name is what
        // the query is expected to return: org.kde.kate becomes "Kate".
        QVERIFY(test::writeFile(folder.filePath(QStringLiteral("applications/org.kde.kate.desktop")),
                                "[Desktop Entry]\nType=Application\nName=Kate\nExec=kate\n"));
        DesktopEntries entries(QStringList{folder.filePath(QStringLiteral("applications"))});
        {
            // With no KWin on the bus, start has to say so by returning false instead of waiting
            // for news.
            KWinFrontmostApplication absent(bus, entries, folder.filePath(QStringLiteral("runtime")));
            QVERIFY(!absent.start());
        }
        const StandIn kwin("mock_kwin.py", QStringLiteral("org.kde.KWin"));
        QVERIFY(bus.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")));
        // An earlier run that ended without unloading its script left it loaded under our name.
        QVERIFY(test::writeFile(folder.filePath(QStringLiteral("old.js")), "// an earlier run's\n"));
        QDBusMessage old = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
            QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("loadScript"));
        // Loaded under the very plugin name the class uses, so that start finds the name taken and
        // has to unload the old script first.
        old << folder.filePath(QStringLiteral("old.js"))
            << QString::fromLatin1(KWinFrontmostApplication::kPluginName);
        // value(0) of an error reply is an invalid QVariant, which reads as 0. A failed load thus
        // shows up as a failed comparison.
        QCOMPARE(bus.call(old).arguments().value(0).toInt(), 1);
        {
            auto windows = std::make_unique<KWinFrontmostApplication>(
                bus, entries, folder.filePath(QStringLiteral("runtime")));
            int changes = 0;
            windows->setChangeHandler([&changes] { ++changes; });
            QVERIFY(windows->start());
            const QString script = bus.call(testCall(QStringLiteral("org.kde.KWin"),
                                                     QStringLiteral("/Scripting"), QStringLiteral("Script")))
                                       .arguments()
                                       .value(0)
                                       .toString();
            // The script has to call this connection by its unique name, since that is where the
            // object taking the news lives.
            QVERIFY(script.contains(bus.baseService()));
            QVERIFY(script.contains(QStringLiteral("Activated")));
            // Until the first news arrives there is no answer, rather than an application with
            // empty fields.
            QVERIFY(!windows->query());
            // Asked without waiting: the stand-in calls back into this process before it answers.
            bus.asyncCall(testCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                   QStringLiteral("Activate"),
                                   {bus.baseService(), QStringLiteral("org.kde.kate"), QStringLiteral("kate"),
                                    QVariant::fromValue(qlonglong(4242))}));
            QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 5000);
            QCOMPARE(windows->query()->name, std::optional(QStringLiteral("Kate")));
            QCOMPARE(windows->query()->bundleID, std::optional(QStringLiteral("org.kde.kate")));
            // Another program of the session saying a password manager is in front is not KWin.
            QDBusConnection other =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
            QDBusMessage spoof = QDBusMessage::createMethodCall(
                bus.baseService(), QStringLiteral("/org/pastiq/FrontWindow"),
                QStringLiteral("org.pastiq.FrontWindow"), QStringLiteral("Activated"));
            // Path, interface, method and argument types are those of real news. The sender is
            // what differs: this connection has a unique name of its own, although it belongs to
            // the same process.
            spoof << QStringLiteral("org.keepassxc.KeePassXC") << QStringLiteral("keepassxc") << 1;
            other.call(spoof);
            QCOMPARE(windows->query()->name, std::optional(QStringLiteral("Kate")));
            QDBusConnection::disconnectFromBus(QStringLiteral("other"));
        }
    }

    // The script itself, run as KWin would run it, with Plasma 5's names and with Plasma 6's: it
    // tells the window active now and every one activated later, none as empty names.
    void kwinsScriptSpeaksBothPlasmas() {
        // The bus name is made up; it has to come back as the first argument of the recorded
        // calls.
        const QString script = QString::fromUtf8(KWinFrontmostApplication::script(QStringLiteral(":1.7")));
        for (const auto& [activated, active] :
             {std::pair{"clientActivated", "activeClient"}, std::pair{"windowActivated", "activeWindow"}}) {
            QJSEngine js;
            // A minimal KWin: callDBus records its arguments and connect records the handler. A
            // pass defines just one generation's names, so a script that used the other's without
            // checking would end in an error or record nothing.
            js.evaluate(
                QStringLiteral("var calls = [], handlers = [];"
                               "function callDBus() { calls.push(Array.prototype.slice.call(arguments)); }"
                               "var workspace = { %1: { connect: function (f) { handlers.push(f); } },"
                               "  %2: { resourceClass: 'org.kde.kate', resourceName: 'kate', pid: 7 } };")
                    .arg(QLatin1String(activated), QLatin1String(active)));
            const QJSValue result = js.evaluate(script);
            QVERIFY2(!result.isError(), qPrintable(result.toString()));
            // KWin hands each argument on as its QJSValue::toVariant(): the process id goes as an int,
            // the type our method takes.
            QCOMPARE(js.evaluate(QStringLiteral("calls[0][6]")).toVariant().typeId(), QMetaType::Int);
            // Stands for no window being active. The handler must not read properties of null, but
            // report two empty names and process id 0, as the second recorded call shows.
            js.evaluate(QStringLiteral("handlers[0](null)"));
            QCOMPARE(js.evaluate(QStringLiteral("JSON.stringify(calls)")).toString(),
                     QStringLiteral(
                         "[[\":1.7\",\"/org/pastiq/FrontWindow\",\"org.pastiq.FrontWindow\",\"Activated\","
                         "\"org.kde.kate\",\"kate\",7],"
                         "[\":1.7\",\"/org/pastiq/FrontWindow\",\"org.pastiq.FrontWindow\",\"Activated\","
                         "\"\",\"\",0]]"));
        }
    }

    void upowerSaysWhenTheBatteryTakesOver() {
        // The sysfs folder does not exist, so the answers can come from UPower alone.
        UPowerPowerSource power(QDBusConnection::systemBus(), QStringLiteral("/nonexistent"));
        QVERIFY(!power.isRunningOnBattery());
        int changes = 0;
        QVERIFY(power.startMonitoring([&changes] { ++changes; }));
        // Setting the property through the standard interface also makes the mock announce the
        // change, which is what the monitoring listens for.
        QVERIFY(call(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"),
                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                     {QStringLiteral("org.freedesktop.UPower"), QStringLiteral("OnBattery"),
                      QVariant::fromValue(QDBusVariant(true))}));
        QTRY_COMPARE_WITH_TIMEOUT(changes, 1, 5000);
        QVERIFY(power.isRunningOnBattery());
        power.stopMonitoring();
        // Puts the mock back on mains power, and shows at once that the handler is no longer
        // called.
        QVERIFY(call(QStringLiteral("org.freedesktop.UPower"), QStringLiteral("/org/freedesktop/UPower"),
                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                     {QStringLiteral("org.freedesktop.UPower"), QStringLiteral("OnBattery"),
                      QVariant::fromValue(QDBusVariant(false))}));
        QTest::qWait(200);
        QCOMPARE(changes, 1);
        // The question is still answered with the current value after monitoring has stopped.
        QVERIFY(!power.isRunningOnBattery());
    }

    // A row lists supplies as "name type status", the answer expected, and whether startMonitoring
    // should find something to follow. One discharging battery is enough for true, even next to a
    // full one; without a battery there is nothing to follow.
    void withoutUPowerSysfsDecides_data() {
        QTest::addColumn<QStringList>("supplies");  // "name type status"
        QTest::addColumn<bool>("onBattery");
        QTest::addColumn<bool>("followed");
        QTest::newRow("discharging battery")
            << QStringList{"AC Mains -", "BAT0 Battery Discharging"} << true << true;
        QTest::newRow("charging battery") << QStringList{"BAT0 Battery Charging"} << false << true;
        QTest::newRow("one of two discharging")
            << QStringList{"BAT0 Battery Full", "BAT1 Battery Discharging"} << true << true;
        QTest::newRow("desktop: no battery") << QStringList{"AC Mains -"} << false << false;
        QTest::newRow("nothing readable") << QStringList{} << false << false;
    }
    void withoutUPowerSysfsDecides() {
        QFETCH(QStringList, supplies);
        QFETCH(bool, onBattery);
        QFETCH(bool, followed);
        QTemporaryDir sysfs;
        for (const QString& supply : supplies) {
            const QStringList parts = supply.split(QLatin1Char(' '));
            // Lays the supply out as the kernel does, one folder with a file for each attribute
            // and a newline after the value. "BAT0 Battery Charging" becomes BAT0/type with
            // Battery and BAT0/status with Charging.
            QVERIFY(test::writeFile(sysfs.filePath(parts[0] + "/type"), parts[1].toUtf8() + "\n"));
            QVERIFY(test::writeFile(sysfs.filePath(parts[0] + "/status"), parts[2].toUtf8() + "\n"));
        }
        // A QDBusConnection made from a name nobody registered is not connected, which rules
        // UPower out and leaves the files to decide.
        UPowerPowerSource power(QDBusConnection(QStringLiteral("not connected")),
                                supplies.isEmpty() ? QStringLiteral("/nonexistent") : sysfs.path());
        QCOMPARE(power.isRunningOnBattery(), onBattery);
        QCOMPARE(power.startMonitoring([] {}), followed);
    }

    void wakeUpsAreHeard() {
        WakeNotifications wake(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
        QSignalSpy didWake(&wake, &WakeNotifications::didWake);
        QSignalSpy screensDidWake(&wake, &WakeNotifications::screensDidWake);
        QTest::qWait(100);  // the match rules reach the bus
        // logind sends PrepareForSleep with true before sleeping and with false after waking. Both
        // are sent here, and the count of 1 below shows that going to sleep is not taken for a
        // wake-up.
        QVERIFY(emitMockSignal(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), true));
        QVERIFY(emitMockSignal(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), false));
        QTRY_COMPARE_WITH_TIMEOUT(didWake.count(), 1, 5000);
        QVERIFY(
            emitMockSignal(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
                           QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), true));
        // The screensaver going off is what counts as the screens waking; the true just before it
        // must add nothing.
        QVERIFY(
            emitMockSignal(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
                           QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), false));
        QTRY_COMPARE_WITH_TIMEOUT(screensDidWake.count(), 1, 5000);
        // Screens that wake must not be reported as the computer waking too.
        QCOMPARE(didWake.count(), 1);
    }

    // One key, one notification: shown again it replaces itself (the daemon's number), withdrawn it
    // is closed, and a body is plain text even where the daemon reads markup.
    void notificationsReplaceAndClose() {
        DesktopNotifications notifications(QDBusConnection::sessionBus());
        const auto calls = [](const QString& method) {
            return mockCalls(QStringLiteral("org.freedesktop.Notifications"),
                             QStringLiteral("/org/freedesktop/Notifications"), method);
        };
        notifications.show(QStringLiteral("disk"), QStringLiteral("Pastiq cannot save the history"),
                           QStringLiteral("The disk is full (/home/a&b/<History>)."));
        QTRY_COMPARE_WITH_TIMEOUT(calls(QStringLiteral("Notify")).size(), 1, 5000);
        // The second show can replace the first notification only once its number is known, and
        // the log shows the call before the answer has been handled here.
        QTest::qWait(100);  // the daemon's answer, with the number it gave
        notifications.show(QStringLiteral("disk"), QStringLiteral("Pastiq cannot save the history"),
                           QStringLiteral("The folder is read-only (/home/a)."));
        QTRY_COMPARE_WITH_TIMEOUT(calls(QStringLiteral("Notify")).size(), 2, 5000);
        const QList<QVariantList> notified = calls(QStringLiteral("Notify"));
        // Notify takes the application name, the number to replace, an icon, the summary and the
        // body, so index 1 is the number, 3 the summary and 4 the body. Zero replaces nothing.
        QCOMPARE(notified[0][1].toUInt(), 0u);  // a new one
        QCOMPARE(notified[0][3].toString(), QStringLiteral("Pastiq cannot save the history"));
        // The ampersand and the angle brackets are escaped, so a daemon that reads markup shows
        // the folder name instead of taking it for a tag.
        QCOMPARE(notified[0][4].toString(),
                 QStringLiteral("The disk is full (/home/a&amp;b/&lt;History&gt;)."));
        QCOMPARE(notified[1][1].toUInt(), 1u);  // replacing the first
        QTest::qWait(100);
        notifications.withdraw(QStringLiteral("disk"));
        QTRY_COMPARE_WITH_TIMEOUT(calls(QStringLiteral("CloseNotification")).size(), 1, 5000);
        // A replacement keeps the number of what it replaced, so the one to close is still 1.
        QCOMPARE(calls(QStringLiteral("CloseNotification"))[0][0].toUInt(), 1u);
    }

    // A file is shown by the file manager, selected in its folder; a path that is not there is not.
    void filesAreShownByTheFileManager() {
        const auto shown = [] {
            return mockCalls(QStringLiteral("org.freedesktop.FileManager1"),
                             QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("ShowItems"));
        };
        QTemporaryDir folder;
        // The number sign would begin a fragment in a URL, so it has to be encoded; the name ends
        // in %231.pdf in what the file manager gets.
        const QString file = folder.path() + QStringLiteral("/a report #1.pdf");
        QVERIFY(test::writeFile(file, "pdf"));
        // Neither refusal may reach the file manager: the log compared below holds just the one
        // call for the real file.
        QVERIFY(!revealInFileManager(folder.path() + QStringLiteral("/gone.pdf")));
        QVERIFY(!revealInFileManager(QString()));
        QVERIFY(revealInFileManager(file));
        QTRY_COMPARE_WITH_TIMEOUT(shown().size(), 1, 5000);
        QCOMPARE(shown()[0][0].toStringList(), QStringList{QUrl::fromLocalFile(file).toString()});
    }

    // An instance is resolved by a resolver the daemon keeps: each change of its records (a computer
    // started again on another port) arrives; a resolver that fails (a service that has only just
    // announced itself, a daemon under load) is asked for again, and one whose instance is gone freed.
    void resolversFollowTheInstance() {
        const QString avahi = QStringLiteral("org.freedesktop.Avahi");
        const QString mock = QStringLiteral("org.freedesktop.DBus.Mock");
        const QString resolverInterface = QStringLiteral("org.freedesktop.Avahi.ServiceResolver");
        // Started here because no other test needs it, but ended by cleanupTestCase like the rest.
        startMock(QStringLiteral("--system"),
                  {avahi, QStringLiteral("/"), QStringLiteral("org.freedesktop.Avahi.Server")}, avahi);
        // Adds a method to the mock server from its name, its input and output signatures and a
        // piece of Python that sets ret to the answer.
        const auto addMethod = [&](const char* name, const char* in, const char* out, const char* code) {
            return call(avahi, QStringLiteral("/"), mock, QStringLiteral("AddMethod"),
                        {QStringLiteral("org.freedesktop.Avahi.Server"), QString::fromLatin1(name),
                         QString::fromLatin1(in), QString::fromLatin1(out), QString::fromLatin1(code)});
        };
        // The browser object comes into being when this method is called, so its signals cannot be
        // emitted before browse has been. Free is added to have its calls logged.
        QVERIFY(addMethod("ServiceBrowserNew", "iissu", "o",
                          "self.AddObject('/browser', 'org.freedesktop.Avahi.ServiceBrowser', {}, "
                          "[('Free', '', '', '')])\n"
                          "ret = dbus.ObjectPath('/browser')"));
        // Counts up so that resolvers get paths of their own, /resolver1 and then /resolver2. The
        // test can then speak for one of them and see which were freed.
        QVERIFY(addMethod("ServiceResolverNew", "iisssiu", "o",
                          "self.resolvers = getattr(self, 'resolvers', 0) + 1\n"
                          "path = '/resolver%d' % self.resolvers\n"
                          "self.AddObject(path, 'org.freedesktop.Avahi.ServiceResolver', {}, "
                          "[('Free', '', '', '')])\n"
                          "ret = dbus.ObjectPath(path)"));
        const auto emit = [&](const QString& path, const QString& interface, const QString& name,
                              const QString& signature, const QVariantList& args) {
            return call(avahi, path, mock, QStringLiteral("EmitSignal"), {interface, name, signature, args});
        };
        // Plays a resolver reporting its records. The port is "q" in the signature, a 16-bit
        // unsigned number, and the TXT records are "aay", a list of byte strings, hence the
        // explicit types.
        const auto found = [&](const QString& path, uint port) {
            return emit(path, resolverInterface, QStringLiteral("Found"), QStringLiteral("iissssisqaayu"),
                        {2, 0, QStringLiteral("b"), QStringLiteral("_pastiq._tcp"), QStringLiteral("local"),
                         QStringLiteral("b.local"), 0, QStringLiteral("192.0.2.7"),
                         QVariant::fromValue(quint16(port)),
                         QVariant::fromValue(QList<QByteArray>{QByteArrayLiteral("v=1")}), 0u});
        };
        // ItemNew and ItemRemove carry the same arguments, so one helper serves both. Name, type
        // and domain have to match between them for the removal to mean the same instance.
        const auto listing = [&](const char* signal) {
            return emit(
                QStringLiteral("/browser"), QStringLiteral("org.freedesktop.Avahi.ServiceBrowser"),
                QString::fromLatin1(signal), QStringLiteral("iisssu"),
                {2, 0, QStringLiteral("b"), QStringLiteral("_pastiq._tcp"), QStringLiteral("local"), 0u});
        };
        const auto resolversMade = [&] {
            return mockCalls(avahi, QStringLiteral("/"), QStringLiteral("ServiceResolverNew")).size();
        };

        AvahiServiceDiscovery discovery(QDBusConnection::systemBus());
        const std::unique_ptr<ServiceBrowser> browser = discovery.makeBrowser();
        QSignalSpy resolved(browser.get(), &ServiceBrowser::resolved);
        QSignalSpy removed(browser.get(), &ServiceBrowser::removed);
        browser->browse(QStringLiteral("_pastiq._tcp"));
        QVERIFY(listing("ItemNew"));
        QTRY_COMPARE_WITH_TIMEOUT(resolversMade(), 1, 5000);
        // A failure must lead to a new resolver and not to a removal; the instance is still
        // listed.
        QVERIFY(emit(QStringLiteral("/resolver1"), resolverInterface, QStringLiteral("Failure"),
                     QStringLiteral("s"), {QStringLiteral("Timeout reached")}));
        QTRY_COMPARE_WITH_TIMEOUT(resolversMade(), 2, 5000);  // asked again after a second
        QCOMPARE(mockCalls(avahi, QStringLiteral("/resolver1"), QStringLiteral("Free")).size(), 1);

        // The mock's Free has no effect on the object, so /resolver1 can still send signals. If it
        // were heard, port 1 would come first in the list of resolved records.
        QVERIFY(found(QStringLiteral("/resolver1"), 1));  // from the one freed: not heard
        QVERIFY(found(QStringLiteral("/resolver2"), 4711));
        QVERIFY(found(QStringLiteral("/resolver2"), 4712));
        // Two reports from one resolver give two signals: the second, with port 4712, is the
        // computer started again on another port.
        QTRY_COMPARE_WITH_TIMEOUT(resolved.count(), 2, 5000);
        const auto record = resolved.at(0).front().value<ServiceRecord>();
        QCOMPARE(record.name, QStringLiteral("b"));
        QCOMPARE(record.address, QHostAddress(QStringLiteral("192.0.2.7")));
        // The TXT entry "v=1" is split at the equals sign into a key and its value.
        QCOMPARE(record.txt.value(QStringLiteral("v")), QStringLiteral("1"));
        QCOMPARE(record.port, quint16(4711));
        QCOMPARE(resolved.at(1).front().value<ServiceRecord>().port, quint16(4712));

        QVERIFY(listing("ItemRemove"));
        QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 5000);
        // The resolver is already freed when the removal is reported, so this needs no polling.
        QCOMPARE(mockCalls(avahi, QStringLiteral("/resolver2"), QStringLiteral("Free")).size(), 1);
        // Longer than the one-second pause before a retry, so a retry still pending for the
        // removed instance would show up as a third resolver.
        QTest::qWait(1500);
        QCOMPARE(resolversMade(), 2);  // nothing asked for an instance no longer listed
    }
};

QTEST_MAIN(TestDBusServices)
#include "tst_dbus_services.moc"
