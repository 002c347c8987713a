// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Another application owning the CLIPBOARD, served from a thread of its own so the test's own main
// thread can block reading it. Each selection request goes to a handler that answers (or holds it to
// answer later) with answer().
#include <poll.h>

#include <atomic>
#include <functional>
#include <thread>

#include "XClipboardOwner.h"

namespace pastiq::testing {

class ThreadedClipboardOwner {
public:
    using Handler = std::function<void(ThreadedClipboardOwner&, const xcb_selection_request_event_t&)>;

    // Owns the clipboard with these targets and serves them: by default every request is answered
    // at once with the target's bytes as they are.
    // pieceSize: contents larger than this go in pieces (INCR); 0 sends them whole.
    explicit ThreadedClipboardOwner(std::vector<std::pair<std::string, std::string>> contents,
                                    Handler handler = {}, std::size_t pieceSize = 0)
        : handler_(std::move(handler)) {
        c_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        owner_ = std::make_unique<XClipboardOwner>(c_, window_);
        owner_->setPieceSize(pieceSize);
        owner_->copy(contents);
        thread_ = std::thread([this] { serve(); });
    }
    ~ThreadedClipboardOwner() {
        stop_ = true;
        thread_.join();
        xcb_disconnect(c_);
    }

    // The default answer: the target's bytes, or a refusal.
    void answer(const xcb_selection_request_event_t& request) {
        owner_->handle(reinterpret_cast<const xcb_generic_event_t*>(&request));
        transfersUnderWay_ = owner_->transfersUnderWay();
    }
    // An answer with other bytes than the target holds.
    void answer(const xcb_selection_request_event_t& request, const std::string& bytes) {
        const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                            uint32_t(bytes.size()), bytes.data());
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(c_, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
        xcb_flush(c_);
    }
    xcb_atom_t atom(const char* name) { return internAtom(c_, name); }
    // Transfers in pieces that have not reached their end.
    std::size_t transfersUnderWay() const { return transfersUnderWay_; }

private:
    void serve() {
        while (!stop_) {
            xcb_generic_event_t* event = xcb_poll_for_event(c_);
            if (event == nullptr) {
                pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
                ::poll(&fd, 1, 20);
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                const auto& request = *reinterpret_cast<const xcb_selection_request_event_t*>(event);
                if (handler_) {
                    handler_(*this, request);
                } else {
                    answer(request);
                }
            } else {
                owner_->handle(event);  // the next piece of a transfer
                transfersUnderWay_ = owner_->transfersUnderWay();
            }
            std::free(event);
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
    std::unique_ptr<XClipboardOwner> owner_;
    Handler handler_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> transfersUnderWay_{0};
    std::thread thread_;
};

}  // namespace pastiq::testing
