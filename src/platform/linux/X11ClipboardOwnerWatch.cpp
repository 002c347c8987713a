// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11ClipboardOwnerWatch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace pastiq {

// Turns XFixes selection events into a running count that leaves out owners belonging to one given
// client, while remembering the latest owner and its timestamp. Events are taken in only when a
// caller asks: changes() drains what has arrived, and the other two queries make a round trip
// first, so news sent before the reply is included. Without a display or XFixes the watch stays
// inactive and the count stays 0.
X11ClipboardOwnerWatch::X11ClipboardOwnerWatch(std::uint32_t ownIdBase, std::uint32_t ownIdMask)
    : ownIdBase_(ownIdBase), ownIdMask_(ownIdMask) {
    if (!x11_) {
        return;
    }
    xcb_connection_t* const c = x11_.get();
    clipboardAtom_ = x11_.atom("CLIPBOARD");
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (extension == nullptr || !extension->present) {
        return;
    }
    // XFixes expects a client to negotiate the version before its other requests. The reply's
    // contents are not needed, only that the exchange took place.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
    eventBase_ = extension->first_event;
    xcb_xfixes_select_selection_input(c, x11_.root(), clipboardAtom_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    active_ = true;
}

quint64 X11ClipboardOwnerWatch::changes() {
    if (!active_) {
        return changes_;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(x11_.get())) {
        // The top bit marks events sent by another client and is masked off. The server assigns
        // extension event numbers at run time, hence the added base.
        if ((event->response_type & 0x7f) == eventBase_ + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
            // With base 0x2400000 and mask 0x1fffff, owner 0x2400007 keeps 0x2400000 after masking
            // and is ours. A mask of 0 makes no owner ours, and a vanished owner counts as a
            // change.
            const bool ours = notify->owner != XCB_WINDOW_NONE && ownIdMask_ != 0 &&
                              (notify->owner & ~ownIdMask_) == ownIdBase_;
            if (!ours) {
                ++changes_;
            }
            lastOwner_ = notify->owner;
            lastSelectionTime_ = notify->selection_timestamp;
            ownerKnown_ = true;
        }
        std::free(event);
    }
    return changes_;
}

quint64 X11ClipboardOwnerWatch::changesUpToNow() {
    if (active_) {
        // The server sends events in order: those of earlier changes come before this reply.
        std::free(xcb_get_input_focus_reply(x11_.get(), xcb_get_input_focus(x11_.get()), nullptr));
    }
    return changes();
}

X11ClipboardOwnerWatch::Owner X11ClipboardOwnerWatch::currentOwner() {
    Owner owner;
    if (!x11_) {
        return owner;
    }
    xcb_connection_t* const c = x11_.get();
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboardAtom_), nullptr);
    owner.window = reply ? reply->owner : 0;
    std::free(reply);
    changes();  // the news that came with the reply
    // The remembered time belongs to the owner named in the last event. If the reply names a
    // different window, the time is left unset rather than paired with the wrong owner.
    if (active_ && ownerKnown_ && lastOwner_ == owner.window && owner.window != XCB_WINDOW_NONE) {
        owner.selectionTime = lastSelectionTime_;
    }
    owner.ours =
        owner.window != XCB_WINDOW_NONE && ownIdMask_ != 0 && (owner.window & ~ownIdMask_) == ownIdBase_;
    return owner;
}

}  // namespace pastiq
