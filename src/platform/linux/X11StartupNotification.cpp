// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11StartupNotification.h"

#define SN_API_NOT_YET_FROZEN
#include <libsn/sn.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/linux/X11Connection.h"

namespace pastiq::X11StartupNotification {

// Reads the startup id from the environment, takes the launch time out of it, and tells the
// launcher that the start is over. Nothing is kept here: the caller holds on to the id and passes
// it to the other two functions.
QByteArray launchId() {
    return qgetenv("DESKTOP_STARTUP_ID");
}

quint32 launchTime(const QByteArray& id) {
    // The last match counts, as the text before it is free-form. "app_TIME1234" gives 1234; a
    // suffix that is not a number gives 0.
    const qsizetype at = id.lastIndexOf("_TIME");
    return at < 0 ? 0 : id.mid(at + 5).toUInt();
}

bool complete(const QByteArray& id) {
    if (id.isEmpty()) {
        return false;
    }
    const X11Connection x;
    if (!x) {
        return false;
    }
    SnDisplay* display = sn_xcb_display_new(x.get(), nullptr, nullptr);
    SnLauncheeContext* launchee = sn_launchee_context_new(display, x.screenNumber(), id.constData());
    sn_launchee_context_complete(launchee);
    sn_launchee_context_unref(launchee);
    sn_display_unref(display);
    // A round trip: the message has reached the server before the connection closes.
    std::free(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    return true;
}

}  // namespace pastiq::X11StartupNotification
