#pragma once

#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <memory>

#include "platform/HotkeyService.h"
#include "platform/linux/X11Connection.h"

struct _XCBKeySymbols;
using xcb_key_symbols_t = _XCBKeySymbols;

namespace pastiq {

// Hot keys as key grabs on the X root window, on a connection of our own whose events are read from
// the event loop. Each chord is grabbed with and without CapsLock and NumLock, which X counts as
// modifiers. Nothing works without X (native Wayland): every grab is refused.
class X11HotkeyService final : public QObject, public HotkeyService {
public:
    X11HotkeyService();
    ~X11HotkeyService() override;

    bool registerHotkey(quint32 number, quint32 keyCode, quint32 modifiers) override;
    void unregisterHotkey(quint32 number) override;
    void setPressedHandler(std::function<void(quint32 number)> handler) override {
        handler_ = std::move(handler);
    }

private:
    struct Grab {
        quint8 keycode = 0;
        quint16 modifiers = 0;
    };
    void readEvents();
    void ungrab(const Grab& grab);

    X11Connection x11_;
    xcb_key_symbols_t* symbols_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    QHash<quint32, Grab> grabs_;
    std::function<void(quint32)> handler_;
};

}  // namespace pastiq
