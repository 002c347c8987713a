#include "platform/linux/X11SelectionReader.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <cstdlib>
#include <cstring>

namespace pastiq {
namespace {

std::uint32_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const std::uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

}  // namespace

X11SelectionReader::X11SelectionReader() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return;
    }
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screens.data->root_visual, 0, nullptr);
    clipboardAtom_ = internAtom(connection_, "CLIPBOARD");
    propertyAtom_ = internAtom(connection_, "PASTIQ_SELECTION");
}

X11SelectionReader::~X11SelectionReader() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

std::optional<QByteArray> X11SelectionReader::read(const char* target, int timeoutMs) {
    if (connection_ == nullptr) {
        return std::nullopt;
    }
    const std::uint32_t targetAtom = internAtom(connection_, target);
    xcb_convert_selection(connection_, window_, clipboardAtom_, targetAtom, propertyAtom_, XCB_CURRENT_TIME);
    xcb_flush(connection_);

    QElapsedTimer waited;
    waited.start();
    bool answered = false;
    bool refused = false;
    while (!answered && waited.elapsed() < timeoutMs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection_);
        if (event == nullptr) {
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(std::max<qint64>(1, timeoutMs - waited.elapsed())));
            if (xcb_connection_has_error(connection_)) {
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
        connection_, xcb_get_property(connection_, 1, window_, propertyAtom_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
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
