// SPDX-License-Identifier: GPL-3.0-or-later
// What a window manager is told when the window application comes forward: the test stands in for
// the manager (it takes the root window's redirect) and reads the requests, so a stale or missing
// time stamp shows even where the real manager would let it pass.
#include <xcb/xcb.h>

#include <QtTest>

#include "ProcessRunner.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11HotkeyService.h"
#include "platform/linux/X11UserTime.h"
#include "platform/linux/X11WindowManagement.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

// Plays the window manager: client messages sent to the root window come to it.
struct ManagerStandIn {
    X11Connection x11;
    bool owned = false;

    ManagerStandIn() {
        const quint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error = xcb_request_check(
            x11.get(), xcb_change_window_attributes_checked(x11.get(), x11.root(), XCB_CW_EVENT_MASK, &mask));
        owned = error == nullptr;
        std::free(error);
    }

    // The next client message of that type, as (window, data).
    std::optional<std::pair<quint32, std::array<quint32, 5>>> next(const char* type, int timeoutMs = 5000) {
        const quint32 atom = x11.atom(type);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents();
            while (xcb_generic_event_t* event = xcb_poll_for_event(x11.get())) {
                std::optional<std::pair<quint32, std::array<quint32, 5>>> found;
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (message->type == atom) {
                        std::array<quint32, 5> data{};
                        std::copy_n(message->data.data32, 5, data.begin());
                        found = std::pair(message->window, data);
                    }
                }
                std::free(event);
                if (found) {
                    return found;
                }
            }
            QThread::msleep(5);
        }
        return std::nullopt;
    }
};

}  // namespace

class TestX11WindowActivation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aShortcutActivatesWithItsKeyPressTime() {
        ManagerStandIn manager;
        if (!manager.owned) {
            QSKIP("another window manager runs on this display");
        }
        X11WindowManagement windows;
        X11HotkeyService hotkeys;
        constexpr quint32 window = 0x4200001;  // never looked up: the request is only read
        hotkeys.setPressedHandler([&windows](quint32) { windows.activate(window, X11UserTime::current()); });
        QVERIFY(hotkeys.registerHotkey(1, 9, 768));  // super+shift+v

        const quint32 before = windows.serverTime();
        QVERIFY(
            runProcess(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("super+shift+v")}));
        const auto request = manager.next("_NET_ACTIVE_WINDOW");
        const quint32 after = windows.serverTime();
        QVERIFY(request);
        QCOMPARE(request->first, window);
        QCOMPARE(request->second[0], 1u);  // from an application
        const quint32 pressedAt = request->second[1];
        QVERIFY2(pressedAt >= before && pressedAt <= after,
                 qPrintable(QStringLiteral("%1 not within %2..%3").arg(pressedAt).arg(before).arg(after)));
        QCOMPARE(X11UserTime::current(), 0u);  // only while the press is handled
    }

    void taskbarStateIsAskedOfTheManager_data() {
        QTest::addColumn<bool>("skip");
        QTest::newRow("kept out") << true;
        QTest::newRow("listed") << false;
    }
    void taskbarStateIsAskedOfTheManager() {
        QFETCH(bool, skip);
        ManagerStandIn manager;
        if (!manager.owned) {
            QSKIP("another window manager runs on this display");
        }
        X11Connection own;
        const quint32 window = xcb_generate_id(own.get());
        xcb_create_window(own.get(), XCB_COPY_FROM_PARENT, window, own.root(), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, own.rootVisual(), 0, nullptr);
        const quint32 above = own.atom("_NET_WM_STATE_ABOVE");
        xcb_change_property(own.get(), XCB_PROP_MODE_REPLACE, window, own.atom("_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, 1, &above);
        xcb_flush(own.get());

        X11WindowManagement windows;
        windows.setSkipTaskbar(window, true);
        windows.setSkipTaskbar(window, skip);
        const auto request = manager.next("_NET_WM_STATE");
        QVERIFY(request);
        // The second request is the one that counts; the first one came before it.
        const auto second = manager.next("_NET_WM_STATE");
        QVERIFY(second);
        QCOMPARE(second->second[0], skip ? 1u : 0u);
        QCOMPARE(second->second[1], own.atom("_NET_WM_STATE_SKIP_TASKBAR"));
        QCOMPARE(second->second[2], own.atom("_NET_WM_STATE_SKIP_PAGER"));

        // What a manager reads when the window maps: our atoms beside the ones already there.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            own.get(),
            xcb_get_property(own.get(), 0, window, own.atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 16), nullptr);
        QVERIFY(reply);
        const auto* atoms = static_cast<const quint32*>(xcb_get_property_value(reply));
        const QList<quint32> state(atoms, atoms + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
        const QList<quint32> expected = skip ? QList<quint32>{above, own.atom("_NET_WM_STATE_SKIP_TASKBAR"),
                                                              own.atom("_NET_WM_STATE_SKIP_PAGER")}
                                             : QList<quint32>{above};
        QCOMPARE(state, expected);
        xcb_destroy_window(own.get(), window);
        xcb_flush(own.get());
    }
};

QTEST_MAIN(TestX11WindowActivation)
#include "tst_x11_window_activation.moc"
