// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11TargetServer.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace pastiq {
namespace {

// Answers clipboard requests for one extra target on Qt's own X connection, ahead of Qt. The
// constructor interns the atoms and installs a native event filter; the filter picks out selection
// requests for that target, gets the bytes from the provider, stores them on the requestor's
// window and notifies it. Every other event is passed on to Qt. Off X11 there is no connection, so
// no filter is installed and the atoms stay 0.
xcb_connection_t* qtConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Blocks for a round trip. A failure gives 0, and a targetAtom_ of 0 turns the filter off.
std::uint32_t internAtom(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

}  // namespace

X11TargetServer::X11TargetServer(QByteArray target, Provider provider)
    : target_(std::move(target)), provider_(std::move(provider)) {
    xcb_connection_t* connection = qtConnection();
    if (connection == nullptr) {
        return;  // not on X11: nothing to answer
    }
    clipboardAtom_ = internAtom(connection, "CLIPBOARD");
    targetAtom_ = internAtom(connection, target_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11TargetServer::~X11TargetServer() {
    // The application object may be gone before this one.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool X11TargetServer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // The event type has to be checked before the cast, since it tells what message points to.
    if (eventType != "xcb_generic_event_t" || targetAtom_ == 0) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST) {
        return false;
    }
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    if (request->selection != clipboardAtom_ || request->target != targetAtom_) {
        return false;
    }
    // The provider runs anew for each request; when it has nothing, the request falls through to
    // Qt.
    const std::optional<QByteArray> bytes = provider_(target_);
    if (!bytes) {
        return false;
    }
    xcb_connection_t* connection = qtConnection();
    // Old clients leave the property out and mean the target's own name.
    const xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
    // The data must be in place before the notification, because the requestor reads the property
    // as soon as it is told.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
                        static_cast<std::uint32_t>(bytes->size()), bytes->constData());
    xcb_selection_notify_event_t notify;
    std::memset(&notify, 0, sizeof notify);
    notify.response_type = XCB_SELECTION_NOTIFY;
    // Requestors match answers by the time they sent, as X11SelectionReader does.
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = property;
    xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
    // Stops Qt from handling the request as well, which would send the requestor a second answer.
    return true;
}

}  // namespace pastiq
