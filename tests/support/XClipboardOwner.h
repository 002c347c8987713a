// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning an X display's CLIPBOARD the way any application does, for test and benchmark drivers that
// play other applications: whoever asks for a target gets its bytes as they are (no conversions),
// and TARGETS lists them. With a piece size, larger contents go in pieces of that size (INCR), each
// sent once the requestor has taken the one before.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace pastiq::testing {

inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

class XClipboardOwner {
public:
    XClipboardOwner(xcb_connection_t* c, xcb_window_t window)
        : c_(c),
          window_(window),
          clipboard_(internAtom(c, "CLIPBOARD")),
          targets_(internAtom(c, "TARGETS")) {}

    // Contents over this many bytes go in pieces; 0 sends everything whole.
    void setPieceSize(std::size_t bytes) { pieceSize_ = bytes; }
    // Transfers in pieces not ended yet.
    std::size_t transfersUnderWay() const { return transfers_.size(); }

    // Takes the clipboard with these targets (type name, bytes).
    void copy(const std::vector<std::pair<std::string, std::string>>& contents) {
        contents_.clear();
        transfers_.clear();
        for (const auto& [type, bytes] : contents) {
            contents_.emplace_back(internAtom(c_, type.c_str()), bytes);
        }
        xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    // Answers a selection request, or sends the next piece a requestor is ready for; false for any
    // other event.
    bool handle(const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            return nextPiece(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
        }
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST) {
            return false;
        }
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
        xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
        if (request->target == targets_) {
            std::vector<xcb_atom_t> atoms{targets_};
            for (const auto& content : contents_) {
                atoms.push_back(content.first);
            }
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(atoms.size()), atoms.data());
        } else if (const auto* content = find(request->target);
                   content && pieceSize_ > 0 && content->size() > pieceSize_) {
            // Announced with its size; the pieces follow as the requestor deletes the property.
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, request->requestor, XCB_CW_EVENT_MASK, &events);
            const uint32_t size = uint32_t(content->size());
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                internAtom(c_, "INCR"), 32, 1, &size);
            transfers_.push_back({request->requestor, property, request->target, content, 0});
        } else if (content) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request->requestor, property, request->target, 8,
                                uint32_t(content->size()), content->data());
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = property;
        xcb_send_event(c_, 0, request->requestor, 0, reinterpret_cast<const char*>(&notify));
        xcb_flush(c_);
        return true;
    }

private:
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t target;
        const std::string* content;
        std::size_t sent;
    };

    bool nextPiece(const xcb_property_notify_event_t& notify) {
        if (notify.state != XCB_PROPERTY_DELETE) {
            return false;
        }
        for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
            if (it->requestor != notify.window || it->property != notify.atom) {
                continue;
            }
            // After the last piece an empty one: the end.
            const std::size_t size = std::min(pieceSize_, it->content->size() - it->sent);
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, it->requestor, it->property, it->target, 8,
                                uint32_t(size), it->content->data() + it->sent);
            xcb_flush(c_);
            it->sent += size;
            if (size == 0) {
                transfers_.erase(it);
            }
            return true;
        }
        return false;
    }

    const std::string* find(xcb_atom_t target) const {
        for (const auto& content : contents_) {
            if (content.first == target) {
                return &content.second;
            }
        }
        return nullptr;
    }

    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_atom_t clipboard_;
    xcb_atom_t targets_;
    std::vector<std::pair<xcb_atom_t, std::string>> contents_;
    std::size_t pieceSize_ = 0;
    std::vector<Transfer> transfers_;
};

}  // namespace pastiq::testing
