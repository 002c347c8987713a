// SPDX-License-Identifier: GPL-3.0-or-later
// The frontmost application as a window manager reports it, with windows of pretend applications.
#include <xcb/xcb.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "platform/linux/X11FrontmostApplication.h"

using namespace pastiq;

namespace {

// Writes one desktop entry whose file name is the id plus ".desktop". QVERIFY returns from the
// enclosing function on failure, so this helper has to return void.
void writeEntry(const QString& folder, const QString& id, const QString& body) {
    QFile file(folder + QLatin1Char('/') + id + QStringLiteral(".desktop"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body.toUtf8());
}

}  // namespace

// The tests build on each other in declaration order: the first runs before this class starts a
// window manager, the second starts openbox, and the third needs it still running. They share one
// xcb connection, on which the pretend windows are made, and one folder of desktop entries.
class TestX11Frontmost : public QObject {
    Q_OBJECT
    xcb_connection_t* c_ = nullptr;
    // Points into the setup data owned by c_, so it is valid only while connected and is not
    // freed.
    xcb_screen_t* screen_ = nullptr;
    QProcess windowManager_;
    QTemporaryDir applications_;

    // Waits for the server's reply. The 0 is only_if_exists, so a name not yet known to the server
    // is created rather than answered with XCB_ATOM_NONE.
    xcb_atom_t atom(const char* name) {
        auto* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    }

    // Replaces the whole value, in 8-bit units, so the size is a byte count. The request is only
    // queued: callers flush before another client has to see it.
    void setProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const QByteArray& value) {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, 8, uint32_t(value.size()),
                            value.constData());
    }

    // A window of a pretend application, shown and made active.
    xcb_window_t openWindow(const QByteArray& wmClass, const QByteArray& gtkApplicationID = {}) {
        const xcb_window_t w = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen_->root, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
        // The class and the application id are set before mapping, so they are already there when
        // the window manager first handles the window.
        setProperty(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wmClass);
        if (!gtkApplicationID.isEmpty()) {
            setProperty(w, atom("_GTK_APPLICATION_ID"), atom("UTF8_STRING"), gtkApplicationID);
        }
        xcb_map_window(c_, w);
        // xdotool is a separate client, so the queued requests must reach the server before it is
        // asked to activate this window.
        xcb_flush(c_);
        activate(w);
        return w;
    }

    void activate(xcb_window_t w) {
        QTest::qWait(100);  // let the window manager take the new window first
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(w)});
    }

    // Each call builds a new object that is given only the temporary folder, so a test that checks
    // behaviour across changes must hold on to one.
    std::unique_ptr<X11FrontmostApplication> frontmost() {
        return std::make_unique<X11FrontmostApplication>(
            std::make_unique<DesktopEntries>(QStringList{applications_.path()}));
    }

private Q_SLOTS:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            QSKIP("needs an X11 display");
        }
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            QFAIL("needs openbox as the window manager");
        }
        c_ = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(c_));
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        // StartupWMClass matches the first string of the window's class. The action group carries
        // a Name of its own, which must not replace the application's.
        writeEntry(
            applications_.path(), QStringLiteral("org.keepassxc.KeePassXC"),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=KeePassXC\nStartupWMClass=keepassxc\n"
                           "[Desktop Action Lock]\nName=Lock databases\n"));
        // Has no StartupWMClass; its file name equals the _GTK_APPLICATION_ID the test window
        // sets. The expected name is the plain one, not Name[de].
        writeEntry(applications_.path(), QStringLiteral("org.gnome.TextEditor"),
                   QStringLiteral("[Desktop Entry]\nName=Text Editor\nName[de]=Texteditor\n"));
    }

    void cleanupTestCase() {
        if (windowManager_.state() != QProcess::NotRunning) {
            windowManager_.terminate();
            windowManager_.waitForFinished();
        }
        // Still null when initTestCase stopped before connecting.
        if (c_ != nullptr) {
            xcb_disconnect(c_);
        }
    }

    void nothingWithoutAnActiveWindow() {
        // Removes a value left on the root by an earlier window manager, so that the query finds
        // no active window.
        xcb_delete_property(c_, screen_->root, atom("_NET_ACTIVE_WINDOW"));
        xcb_flush(c_);
        const FrontmostApplicationInfo info = frontmost()->query();
        QVERIFY(!info.bundleID && !info.name);
    }

    void namesTheActiveWindowsApplication() {
        // A window manager that ran before on this display leaves its check window named on the
        // root: only a fresh one says this one is ready.
        const xcb_atom_t supporting = atom("_NET_SUPPORTING_WM_CHECK");
        xcb_delete_property(c_, screen_->root, supporting);
        xcb_flush(c_);
        windowManager_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        QVERIFY(windowManager_.waitForStarted());
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Reads at most one 32-bit unit, enough for a window id. A property that is absent
                // gives a length of 0, so the wait goes on.
                auto* reply = xcb_get_property_reply(
                    c_, xcb_get_property(c_, 0, screen_->root, supporting, XCB_ATOM_WINDOW, 0, 1), nullptr);
                const bool ready = reply && xcb_get_property_value_length(reply) > 0;
                std::free(reply);
                return ready;
            },
            5000));

        auto app = frontmost();
        // Polls, because activation passes through xdotool and the window manager before the
        // answer can change.
        auto is = [&](const char* id, const char* name) {
            return QTest::qWaitFor(
                [&] {
                    const FrontmostApplicationInfo info = app->query();
                    return info.bundleID == QString::fromUtf8(id) && info.name == QString::fromUtf8(name);
                },
                3000);
        };
        // The length is explicit because the value holds NULs: 9 + 1 + 9 + 1 = 20 bytes. Without
        // it QByteArray would stop after "keepassxc".
        const xcb_window_t keepass = openWindow(QByteArray("keepassxc\0KeePassXC\0", 20));
        QVERIFY(is("org.keepassxc.KeePassXC", "KeePassXC"));
        openWindow(QByteArray("gnome-text-editor\0Gnome-text-editor\0", 36), "org.gnome.TextEditor");
        QVERIFY(is("org.gnome.TextEditor", "Text Editor"));
        // No entry matches this one, so the second class string, "UnlistedTool", is expected as
        // both id and name.
        openWindow(QByteArray("tool\0UnlistedTool\0", 18));
        QVERIFY(is("UnlistedTool", "UnlistedTool"));
        activate(keepass);
        QVERIFY(is("org.keepassxc.KeePassXC", "KeePassXC"));
        // The answer is kept between changes, never past one: the active window naming itself anew
        // is seen as well as another window becoming active.
        setProperty(keepass, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, QByteArray("tool\0UnlistedTool\0", 18));
        xcb_flush(c_);
        QVERIFY(is("UnlistedTool", "UnlistedTool"));
    }

    // Followed by the server's notices: a switch is told without asking, and quiet stays quiet.
    void switchesAreToldWithoutAsking() {
        auto app = frontmost();
        int told = 0;
        QVERIFY(app->notifyChanges([&] { ++told; }));
        // Asks once before the switch, so the later notices come with an answer already given.
        app->query();
        const xcb_window_t editor =
            openWindow(QByteArray("gnome-text-editor\0Gnome-text-editor\0", 36), "org.gnome.TextEditor");
        QTRY_VERIFY_WITH_TIMEOUT(told > 0, 3000);
        // The first notice may arrive before the new answer is complete, so the name is polled
        // rather than compared once.
        QTRY_COMPARE_WITH_TIMEOUT(app->query().name, std::optional(QStringLiteral("Text Editor")), 3000);
        QTest::qWait(200);  // the window manager's last words about the switch
        // Cleared only after the switch has settled; the following 500 ms must then bring no
        // notice at all.
        told = 0;
        QTest::qWait(500);
        QCOMPARE(told, 0);
        openWindow(QByteArray("keepassxc\0KeePassXC\0", 20));
        QTRY_VERIFY_WITH_TIMEOUT(told > 0, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(app->query().name, std::optional(QStringLiteral("KeePassXC")), 3000);
        told = 0;
        // The editor is behind the other window by now, so its new class must not count as a
        // change.
        setProperty(editor, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, QByteArray("tool\0UnlistedTool\0", 18));
        xcb_flush(c_);
        QTest::qWait(300);
        QCOMPARE(told, 0);  // a window in the back renaming itself changes nothing
        // An empty callback is expected to return false, where the real one above returned true.
        QVERIFY(!app->notifyChanges({}));
    }
};

QTEST_GUILESS_MAIN(TestX11Frontmost)
#include "tst_x11_frontmost.moc"
