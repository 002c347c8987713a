// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SelectionSound.h"

#include <canberra.h>
#include <xcb/xcb.h>

#include "platform/linux/X11Connection.h"

namespace pastiq {

SelectionSound::SelectionSound() {
    if (ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
    }
}

SelectionSound::~SelectionSound() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

void SelectionSound::play() {
    // Read out or shown in place of the sound where the desktop does so.
    const QByteArray description = tr("Clip received").toUtf8();
    if (context_ != nullptr &&
        ca_context_play(context_, 0, CA_PROP_EVENT_ID, "message-new-instant", CA_PROP_EVENT_DESCRIPTION,
                        description.constData(), nullptr) == CA_SUCCESS) {
        return;
    }
    const X11Connection x11;
    if (x11) {
        xcb_bell(x11.get(), 0);
        xcb_flush(x11.get());
    }
}

}  // namespace pastiq
