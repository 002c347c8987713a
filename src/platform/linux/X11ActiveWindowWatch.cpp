// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11ActiveWindowWatch.h"

#include <xcb/xcb.h>

#include <QTimer>
#include <cstdlib>

namespace pastiq {

X11ActiveWindowWatch::X11ActiveWindowWatch(std::function<void(quint32 window)> activated)
    : activated_(std::move(activated)) {
    if (!x11_) {
        return;
    }
    activeWindowAtom_ = x11_.atom("_NET_ACTIVE_WINDOW");
    // Our own selection on the root: other clients' (Qt's included) are theirs.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(x11_.get(), x11_.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x11_.get());
    notifier_ = std::make_unique<QSocketNotifier>(x11_.descriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
}

X11ActiveWindowWatch::~X11ActiveWindowWatch() = default;

quint32 X11ActiveWindowWatch::current() {
    const quint32 window = x11_.windowProperty(x11_.root(), activeWindowAtom_);
    if (!reading_ && notifier_) {
        // Asked from outside: events that came with the answer are read from the event loop.
        QTimer::singleShot(0, notifier_.get(), [this] { readEvents(); });
    }
    return window;
}

bool X11ActiveWindowWatch::takeChanges() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x11_.get())) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            changed = changed || (notify->window == x11_.root() && notify->atom == activeWindowAtom_);
        }
        std::free(event);
    }
    return changed;
}

void X11ActiveWindowWatch::readEvents() {
    // Reading the answer can bring later events along into xcb's own queue, where the socket no
    // longer tells of them: look again until neither holds a change.
    reading_ = true;
    while (takeChanges()) {
        if (activated_) {
            activated_(current());
        }
    }
    reading_ = false;
    if (xcb_connection_has_error(x11_.get()) != 0) {
        notifier_.reset();  // a broken connection reports nothing more
    }
}

}  // namespace pastiq
