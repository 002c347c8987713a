// SPDX-License-Identifier: GPL-3.0-or-later
// System-wide shortcuts and the synthetic paste on a real X display: chords pressed with xdotool,
// and Ctrl+V typed into a window of ours through XTest.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRasterWindow>
#include <QtTest>

#include "CoordinatorHarness.h"
#include "ProcessRunner.h"
#include "platform/linux/LinuxSystemServices.h"
#include "platform/linux/QtClipboardPasteboard.h"
#include "platform/linux/X11HotkeyService.h"
#include "platform/linux/X11UserTime.h"

using namespace pastiq;
using namespace pastiq::test;

namespace {

constexpr quint32 kShiftCommand = 768;

bool pressWithXdotool(const QString& chord) {
    return runProcess(QStringLiteral("xdotool"), {QStringLiteral("key"), chord}).has_value();
}

// A window that notes what Ctrl+V would paste into it, and the text typed into it.
class PasteTarget final : public QRasterWindow {
public:
    QStringList pasted;
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_V && event->modifiers() == Qt::ControlModifier) {
            pasted.append(QGuiApplication::clipboard()->text());
        }
        typed += event->text();
    }
};

void showFocused(PasteTarget& window) {
    window.resize(320, 200);
    window.show();
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.isActive(), 5000);
}

}  // namespace

class TestX11Hotkeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chordsReachTheirNumbers() {
        X11HotkeyService service;
        QList<quint32> pressed;
        service.setPressedHandler([&pressed](quint32 number) { pressed.append(number); });
        QVERIFY(service.registerHotkey(1, 8, kShiftCommand));  // super+shift+c
        QVERIFY(service.registerHotkey(2, 9, kShiftCommand));  // super+shift+v

        QVERIFY(pressWithXdotool(QStringLiteral("super+shift+c")));
        QTRY_COMPARE_WITH_TIMEOUT(pressed, QList<quint32>{1}, 5000);

        // Another chord for the first shortcut; the second one keeps working.
        service.unregisterHotkey(1);
        QVERIFY(service.registerHotkey(3, 8, 4096 | 512));  // ctrl+shift+c
        QVERIFY(pressWithXdotool(QStringLiteral("super+shift+c")));
        QVERIFY(pressWithXdotool(QStringLiteral("ctrl+shift+c")));
        QVERIFY(pressWithXdotool(QStringLiteral("super+shift+v")));
        QTRY_COMPARE_WITH_TIMEOUT(pressed, (QList<quint32>{1, 3, 2}), 5000);

        // With CapsLock on the chord is still the chord.
        QVERIFY(pressWithXdotool(QStringLiteral("Caps_Lock")));
        QVERIFY(pressWithXdotool(QStringLiteral("super+shift+v")));
        QVERIFY(pressWithXdotool(QStringLiteral("Caps_Lock")));
        QTRY_COMPARE_WITH_TIMEOUT(pressed, (QList<quint32>{1, 3, 2, 2}), 5000);
    }

    void aChordHeldElsewhereIsRefused() {
        X11HotkeyService first;
        X11HotkeyService second;
        QVERIFY(first.registerHotkey(1, 11, kShiftCommand));
        QVERIFY(!second.registerHotkey(1, 11, kShiftCommand));
        first.unregisterHotkey(1);
        QVERIFY(second.registerHotkey(1, 11, kShiftCommand));
    }

    // From the hot key's press, keys typed come to us as the focused window would have had them.
    // Without a hold they go where they always went.
    void keysTypedDuringAHoldAreKept() {
        PasteTarget window;
        showFocused(window);
        X11HotkeyService service;
        bool held = false;
        int presses = 0;
        service.setPressedHandler([&](quint32) {
            ++presses;
            held = service.holdKeyboard(X11UserTime::current());
        });
        QVERIFY(service.registerHotkey(1, 8, kShiftCommand));  // super+shift+c
        const auto xdotool = [](std::initializer_list<const char*> args) {
            QStringList list;
            for (const char* arg : args) {
                list.append(QString::fromLatin1(arg));
            }
            return runProcess(QStringLiteral("xdotool"), list).has_value();
        };
        // "z" comes while the hot key is still down, before anybody could ask for the hold.
        QVERIFY(xdotool({"keydown", "super+shift+c", "keyup", "super+shift", "keydown", "z", "keyup", "c",
                         "keyup", "z"}));
        QTRY_VERIFY_WITH_TIMEOUT(held, 5000);
        QVERIFY(xdotool({"key", "shift+q", "1", "BackSpace", "Return", "ctrl+2"}));
        QVERIFY(xdotool({"key", "super+shift+c"}));  // a hot key is still a hot key
        QTRY_COMPARE_WITH_TIMEOUT(presses, 2, 5000);
        QTest::qWait(300);
        const QList<TypedKey> typed = service.releaseKeyboard();
        QCOMPARE(typed, (QList<TypedKey>{{Qt::Key_Z, {}, QStringLiteral("z")},
                                         {Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q")},
                                         {Qt::Key_1, {}, QStringLiteral("1")},
                                         {Qt::Key_Backspace, {}, QStringLiteral("\b")},
                                         {Qt::Key_Return, {}, QStringLiteral("\r")},
                                         {Qt::Key_2, Qt::ControlModifier, QString()}}));
        QCOMPARE(window.typed, QString());
        QVERIFY(service.releaseKeyboard().isEmpty());

        // Let go: typing reaches the window again; a key rolled over from a hot key nobody held for is not
        // kept for a later hold.
        service.setPressedHandler([](quint32) {});
        QVERIFY(xdotool({"key", "a"}));
        QVERIFY(xdotool({"keydown", "super+shift+c", "keyup", "super+shift", "keydown", "x", "keyup", "c",
                         "keyup", "x"}));
        QVERIFY(xdotool({"key", "b"}));
        QTRY_COMPARE_WITH_TIMEOUT(window.typed, QStringLiteral("ab"), 5000);
        QTest::qWait(100);
        QVERIFY(service.releaseKeyboard().isEmpty());
    }

    void pasteShortcutPastesTheLatestClip() {
        PasteTarget window;
        showFocused(window);

        QGuiApplication::clipboard()->clear();  // whatever an earlier test left there
        QTest::qWait(100);
        CoordinatorHarness h;
        QtClipboardPasteboard pasteboard(QGuiApplication::clipboard());
        LinuxSystemServices system;
        PastiqCoordinator coordinator({pasteboard, *h.defaults, h.clock, h.scheduler, h.executor, system,
                                       *h.transport, h.historyStore(), h.folder.path(), h.folder.path()});
        coordinator.start();
        QVERIFY(coordinator.clipboardHistory().isEmpty());
        QVERIFY(pressWithXdotool(QStringLiteral("super+ctrl+v")));
        QTRY_COMPARE_WITH_TIMEOUT(coordinator.statusText(), QStringLiteral("No clips to paste."), 5000);
        QVERIFY(window.pasted.isEmpty());

        const QString text = QStringLiteral("pasted by shortcut %1").arg(QCoreApplication::applicationPid());
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), text.toUtf8()));
        QTRY_COMPARE_WITH_TIMEOUT(coordinator.clipboardHistory().size(), 1, 5000);
        QVERIFY(copyWithXclip(QStringLiteral("UTF8_STRING"), "something newer, not recorded yet"));
        QVERIFY(pressWithXdotool(QStringLiteral("super+ctrl+v")));
        QTRY_COMPARE_WITH_TIMEOUT(window.pasted, QStringList{text}, 5000);
        coordinator.prepareForTermination();
    }
};

QTEST_MAIN(TestX11Hotkeys)
#include "tst_x11_hotkeys.moc"
