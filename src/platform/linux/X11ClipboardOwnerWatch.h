// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <optional>

#include "platform/linux/X11Connection.h"

namespace pastiq {

// Counts changes of the CLIPBOARD selection's owner made by other clients (XFixes), on a connection
// of our own: a new owner, the owner taking it again for a new copy, or the owner gone. The
// clipboard poll asks it, so a change Qt's notice missed is still caught; asking costs no request,
// only a look at what the X server already sent. Counts nothing without a display or XFixes.
class X11ClipboardOwnerWatch {
public:
    // Windows whose ids carry this client base (the resource-id base and mask of the connection Qt
    // owns the clipboard on) are ours: taking the clipboard with one is no change of another's.
    X11ClipboardOwnerWatch(std::uint32_t ownIdBase, std::uint32_t ownIdMask);

    bool isActive() const { return active_; }
    // Readable when news of a change may have come (then ask changes()); -1 when not active.
    int eventDescriptor() const { return active_ ? x11_.descriptor() : -1; }
    // Changes seen so far.
    quint64 changes();
    // Changes up to now, after one round trip: every change made before the call is counted.
    quint64 changesUpToNow();

    // Who owns the clipboard now (one round trip), and since when when a change told it.
    struct Owner {
        std::uint32_t window = 0;  // none: nobody owns it
        std::optional<std::uint32_t> selectionTime;
        bool ours = false;  // one of the windows of the connection Qt owns the clipboard on
    };
    Owner currentOwner();

private:
    X11Connection x11_;
    std::uint32_t ownIdBase_;
    std::uint32_t ownIdMask_;
    std::uint8_t eventBase_ = 0;
    std::uint32_t clipboardAtom_ = 0;
    bool active_ = false;
    quint64 changes_ = 0;
    std::uint32_t lastOwner_ = 0;
    std::uint32_t lastSelectionTime_ = 0;
    bool ownerKnown_ = false;
};

}  // namespace pastiq
