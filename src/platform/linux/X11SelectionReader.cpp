#include "platform/linux/X11SelectionReader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>

namespace pastiq {
X11SelectionReader::X11SelectionReader() {
    if (!x11_) {
        return;
    }
    window_ = xcb_generate_id(x11_.get());
    xcb_create_window(x11_.get(), XCB_COPY_FROM_PARENT, window_, x11_.root(), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, x11_.rootVisual(), 0, nullptr);
    clipboardAtom_ = x11_.atom("CLIPBOARD");
    propertyAtom_ = x11_.atom("PASTIQ_SELECTION");
}

std::optional<QByteArray> X11SelectionReader::read(const char* target, int timeoutMs) {
    if (!x11_) {
        return std::nullopt;
    }
    xcb_connection_t* const connection = x11_.get();
    const std::uint32_t targetAtom = x11_.atom(target);
    xcb_convert_selection(connection, window_, clipboardAtom_, targetAtom, propertyAtom_, XCB_CURRENT_TIME);
    xcb_flush(connection);

    QElapsedTimer waited;
    waited.start();
    bool answered = false;
    bool refused = false;
    while (!answered && waited.elapsed() < timeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::max<qint64>(1, timeoutMs - waited.elapsed())));
            if (xcb_connection_has_error(connection)) {
                return std::nullopt;
            }
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_selection_notify_event_t*>(event);
            if (notify->requestor == window_ && notify->target == targetAtom) {
                answered = true;
                refused = notify->property == XCB_ATOM_NONE;
            }
        }
        std::free(event);
    }
    if (!answered || refused) {
        return std::nullopt;
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 1, window_, propertyAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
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
