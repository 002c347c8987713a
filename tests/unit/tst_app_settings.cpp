// SPDX-License-Identifier: GPL-3.0-or-later
// The window application's three switches against a login item and a taskbar that record what they
// are asked, and launch at login as a real XDG autostart entry in a temporary folder.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "coordinator/AppSettingsStore.h"
#include "platform/DefaultsStore.h"
#include "platform/LoginItemService.h"
#include "platform/linux/XdgAutostartEntry.h"

using namespace pastiq;

namespace {

// Records each request, also a refused one, so tests can check both what was asked and what came
// of it. With refuses set, both requests return false and leave enabled as it was.
struct FakeLoginItem final : LoginItemService {
    bool enabled = false;
    bool refuses = false;
    QStringList calls;
    bool isEnabled() const override { return enabled; }
    bool registerItem() override {
        calls.append(QStringLiteral("register"));
        // Refused, this keeps the old value: false stays false and true stays true. Otherwise it
        // becomes true.
        enabled = enabled || !refuses;
        return !refuses;
    }
    bool unregisterItem() override {
        calls.append(QStringLiteral("unregister"));
        // The mirror of registerItem(): a refused removal leaves an enabled item enabled, and a
        // granted one always ends at false.
        enabled = enabled && refuses;
        return !refuses;
    }
};

struct FakeTaskbar final : TaskbarPresence {
    QList<bool> shown;
    void setShownInTaskbar(bool value) override { shown.append(value); }
};

// One installation in a folder of its own. The folder comes first because the path of defaults is
// made from it, and store comes after the defaults, login item and taskbar it is built on, so it
// is destroyed before them.
struct Store {
    QTemporaryDir folder;
    DefaultsStore defaults{folder.path() + QStringLiteral("/defaults.json")};
    FakeLoginItem login;
    FakeTaskbar taskbar;
    std::unique_ptr<AppSettingsStore> store;
    QList<bool> menuBarCalls;

    // Calling it again stands for the next launch: a new settings store over the same defaults and
    // login item, with the recorded calls kept. References from an earlier make() are dangling
    // after that.
    AppSettingsStore& make() {
        store = std::make_unique<AppSettingsStore>(defaults, login, taskbar);
        store->onMenuBarChange = [this](bool value) { menuBarCalls.append(value); };
        return *store;
    }
    // Opens the file afresh, so a check through it shows what reached the disk and not merely what
    // defaults holds in memory.
    DefaultsStore reread() const { return DefaultsStore(folder.path() + QStringLiteral("/defaults.json")); }
};

}  // namespace

// Each case builds its own Store or temporary folder, so no case depends on what another one left
// behind.
class TestAppSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With nothing stored, launch at login counts as off and both icons as on. The login item is
    // present although unwanted, so applying the setting must ask for exactly one removal.
    void firstLaunchDefaultsAndRemovesAStrayLoginItem() {
        Store s;
        s.login.enabled = true;  // left registered by an earlier install
        AppSettingsStore& store = s.make();
        QVERIFY(!store.launchAtLogin());
        QVERIFY(store.showInMenuBar());
        QVERIFY(store.showInDock());
        store.applyLaunchAtLogin();
        QCOMPARE(s.login.calls, QStringList{QStringLiteral("unregister")});
        QVERIFY(s.defaults.keys().isEmpty());  // nothing stored until a switch moves
    }

    // All four combinations of the stored wish and the actual state. A request is expected only
    // where they differ; where they agree, the login item must not be touched.
    void loginItemRule_data() {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("wanted, missing") << true << false << QStringList{QStringLiteral("register")};
        QTest::newRow("wanted, present") << true << true << QStringList{};
        QTest::newRow("unwanted, present") << false << true << QStringList{QStringLiteral("unregister")};
        QTest::newRow("unwanted, missing") << false << false << QStringList{};
    }
    void loginItemRule() {
        QFETCH(bool, wanted);
        QFETCH(bool, enabled);
        QFETCH(QStringList, calls);
        Store s;
        // Stored before make(), so the settings store finds the value already there, as on a later
        // launch.
        s.defaults.setBool(QStringLiteral("pq.settings.launchAtLogin"), wanted);
        s.login.enabled = enabled;
        s.make().applyLaunchAtLogin();
        QCOMPARE(s.login.calls, calls);
    }

    // The refusal must not flip the switch back: the choice stays on, in memory and on disk. As
    // the item is still missing at the second make(), wanted and actual differ again and a second
    // register is expected.
    void aRefusedRegistrationKeepsTheChoiceAndIsTriedAgain() {
        Store s;
        s.login.refuses = true;
        s.make().setLaunchAtLogin(true);
        QVERIFY(s.store->launchAtLogin());
        QCOMPARE(s.reread().boolObject(QStringLiteral("pq.settings.launchAtLogin")), std::optional(true));
        s.make().applyLaunchAtLogin();  // the next launch
        QCOMPARE(s.login.calls, (QStringList{QStringLiteral("register"), QStringLiteral("register")}));
    }

    void switchesAreStoredAndActedOn() {
        Store s;
        AppSettingsStore& store = s.make();
        // Connected before the switches move, since a spy counts only the signals sent after it
        // was made.
        QSignalSpy dockChanged(&store, &AppSettingsStore::showInDockChanged);
        store.setShowInMenuBar(false);
        store.setShowInDock(false);
        QCOMPARE(s.menuBarCalls, QList<bool>{false});
        QCOMPARE(s.taskbar.shown, QList<bool>{false});
        QCOMPARE(dockChanged.size(), 1);
        const DefaultsStore stored = s.reread();
        QCOMPARE(stored.boolObject(QStringLiteral("pq.settings.showInMenuBar")), std::optional(false));
        QCOMPARE(stored.boolObject(QStringLiteral("pq.settings.showInDock")), std::optional(false));

        // Both icons off survive a restart: the window and the shortcuts remain.
        Store again;
        // A second Store has its own folder and sees nothing of the first, so the values are
        // written by hand before it is made.
        again.defaults.setBool(QStringLiteral("pq.settings.showInMenuBar"), false);
        again.defaults.setBool(QStringLiteral("pq.settings.showInDock"), false);
        QVERIFY(!again.make().showInMenuBar());
        QVERIFY(!again.store->showInDock());
    }

    // Every switch starts at the opposite of its default, so each one has to change and each
    // effect shows up once: one removal, one menu bar call, one taskbar call. The defaults are
    // then expected in the file as explicit values, unlike at a first launch, where no key exists.
    void resetTurnsEverythingBackAtOnce() {
        Store s;
        s.defaults.setBool(QStringLiteral("pq.settings.launchAtLogin"), true);
        s.defaults.setBool(QStringLiteral("pq.settings.showInMenuBar"), false);
        s.defaults.setBool(QStringLiteral("pq.settings.showInDock"), false);
        s.login.enabled = true;
        AppSettingsStore& store = s.make();
        store.resetToDefaults();
        QVERIFY(!store.launchAtLogin() && store.showInMenuBar() && store.showInDock());
        QCOMPARE(s.login.calls, QStringList{QStringLiteral("unregister")});
        QCOMPARE(s.menuBarCalls, QList<bool>{true});
        QCOMPARE(s.taskbar.shown, QList<bool>{true});
        const DefaultsStore stored = s.reread();
        QCOMPARE(stored.boolObject(QStringLiteral("pq.settings.launchAtLogin")), std::optional(false));
        QCOMPARE(stored.boolObject(QStringLiteral("pq.settings.showInMenuBar")), std::optional(true));
        QCOMPARE(stored.boolObject(QStringLiteral("pq.settings.showInDock")), std::optional(true));
    }

    // An entry counts as enabled when the file exists and its [Desktop Entry] group does not say
    // Hidden=true. The rows also cover spaces around the equals sign and a Hidden key in another
    // group, which must not count.
    void autostartEntry_data() {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("enabled");
        // A null array, not merely an empty one, means no file: autostartEntry() tests isNull()
        // and then creates neither the file nor its folder, so registerItem() has to cope with a
        // missing folder.
        QTest::newRow("none") << QByteArray() << false;
        QTest::newRow("plain") << QByteArray("[Desktop Entry]\nType=Application\nExec=pastiq\n") << true;
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=pastiq\nHidden=true\n") << false;
        QTest::newRow("hidden false") << QByteArray("[Desktop Entry]\nHidden = false\n") << true;
        QTest::newRow("hidden in another group")
            << QByteArray("[Desktop Entry]\nExec=pastiq\n[Desktop Action x]\nHidden=true\n") << true;
    }
    void autostartEntry() {
        QFETCH(QByteArray, existing);
        QFETCH(bool, enabled);
        QTemporaryDir home;
        const QString path = home.path() + QStringLiteral("/config/autostart/pastiq.desktop");
        if (!existing.isNull()) {
            QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/config/autostart")));
            // The file object ends with this block, which flushes and closes it; otherwise the
            // entry could read a file whose text is still in the buffer.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(existing);
        }
        // The space in the program's path is deliberate: it makes the quoting checked below
        // matter.
        XdgAutostartEntry entry(path, home.path() + QStringLiteral("/my programs/pastiq"));
        QCOMPARE(entry.isEnabled(), enabled);
        QVERIFY(entry.registerItem());  // written anew, also over a hidden one
        QVERIFY(entry.isEnabled());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        // Exec is a command line, so the path with a space must stand in quotes before the
        // argument. The leading newline ties the match to the start of a line, as TryExec= also
        // contains Exec=.
        QVERIFY2(text.contains("\nExec=\"" + home.path().toUtf8() + "/my programs/pastiq\" --background\n"),
                 text.constData());
        // TryExec holds a plain path and no command line, so here the same path is expected
        // without quotes or arguments.
        QVERIFY2(text.contains("\nTryExec=" + home.path().toUtf8() + "/my programs/pastiq\n"),
                 text.constData());
        QVERIFY(entry.unregisterItem());
        QVERIFY(!entry.isEnabled());
    }
};

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
