#include "platform/linux/X11SelectionReader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QString>
#include <cstdlib>

namespace pastiq {

X11SelectionReader::X11SelectionReader() {
    if (!x11_) {
        return;
    }
    window_ = xcb_generate_id(x11_.get());
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;  // for server timestamps
    xcb_create_window(x11_.get(), XCB_COPY_FROM_PARENT, window_, x11_.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, x11_.rootVisual(), XCB_CW_EVENT_MASK, &events);
    clipboardAtom_ = x11_.atom("CLIPBOARD");
    stampAtom_ = x11_.atom("PASTIQ_TIMESTAMP");
    for (std::size_t i = 0; i < propertyAtoms_.size(); ++i) {
        propertyAtoms_[i] = x11_.atom(qPrintable(QStringLiteral("PASTIQ_SELECTION_%1").arg(i)));
    }
}

namespace {

// Handles events until done says so (true) or the time is up (false).
template <typename Done>
bool waitFor(xcb_connection_t* connection, Done done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::max<qint64>(1, timeoutMs - waited.elapsed())));
            if (xcb_connection_has_error(connection)) {
                return false;
            }
            continue;
        }
        const bool finished = done(event);
        std::free(event);
        if (finished) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A server timestamp of now: the time of a property change we make on our own window.
std::optional<std::uint32_t> X11SelectionReader::serverTime(int timeoutMs) {
    xcb_change_property(x11_.get(), XCB_PROP_MODE_APPEND, window_, stampAtom_, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(x11_.get());
    std::optional<std::uint32_t> time;
    waitFor(
        x11_.get(),
        [&](const xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                return false;
            }
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (notify->window == window_ && notify->atom == stampAtom_) {
                time = notify->time;
                return true;
            }
            return false;
        },
        timeoutMs);
    return time;
}

std::optional<QByteArray> X11SelectionReader::read(const char* target, int timeoutMs) {
    if (!x11_) {
        return std::nullopt;
    }
    QElapsedTimer waited;
    waited.start();
    const auto time = serverTime(timeoutMs);
    if (!time) {
        return std::nullopt;
    }
    xcb_connection_t* const connection = x11_.get();
    const std::uint32_t targetAtom = x11_.atom(target);
    const std::uint32_t property = propertyAtoms_[requests_++ % propertyAtoms_.size()];
    xcb_convert_selection(connection, window_, clipboardAtom_, targetAtom, property, *time);
    xcb_flush(connection);

    bool refused = false;
    const bool answered = waitFor(
        connection,
        [&](const xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) {
                return false;
            }
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            // Owners echo the request's time; a few send CurrentTime, and then the property tells.
            const bool ours =
                notify->requestor == window_ && notify->target == targetAtom &&
                (notify->time == *time || (notify->time == XCB_CURRENT_TIME && notify->property == property));
            if (!ours || (notify->property != property && notify->property != XCB_ATOM_NONE)) {
                return false;
            }
            refused = notify->property == XCB_ATOM_NONE;
            return true;
        },
        static_cast<int>(std::max<qint64>(1, timeoutMs - waited.elapsed())));
    if (!answered || refused) {
        return std::nullopt;
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
        nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    if (reply->format == 8 && reply->bytes_after == 0) {  // large transfers (INCR) are not for us
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return bytes;
}

}  // namespace pastiq
