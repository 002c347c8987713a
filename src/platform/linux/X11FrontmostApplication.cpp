// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/X11FrontmostApplication.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <cstdlib>
#include <cstring>

namespace pastiq {
namespace {

// The raw bytes of a window property (any type), at most 4 KiB.
QByteArray property(xcb_connection_t* c, std::uint32_t window, std::uint32_t atom) {
    // X11Connection::atom gives 0 when a name could not be looked up, so such a property is
    // treated as absent without asking the server.
    if (atom == 0) {
        return {};
    }
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    QByteArray bytes;
    if (reply != nullptr) {
        const int length = xcb_get_property_value_length(reply);
        if (length > 0) {
            bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
        }
        std::free(reply);
    }
    return bytes;
}

// Keeps only what precedes the first NUL, so a value stored with its terminator, or followed by
// further strings, yields just the first string.
QString text(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
}

}  // namespace

// The atoms are looked up through x11_, which works because the class declares x11_ before them
// and members are initialised in declaration order. Moving that declaration below the atoms would
// use the connection before it exists.
X11FrontmostApplication::X11FrontmostApplication(std::unique_ptr<DesktopEntries> entries)
    : entries_(std::move(entries)),
      activeWindowAtom_(x11_.atom("_NET_ACTIVE_WINDOW")),
      gtkApplicationIDAtom_(x11_.atom("_GTK_APPLICATION_ID")),
      kdeDesktopFileAtom_(x11_.atom("_KDE_NET_WM_DESKTOP_FILE")),
      wmPidAtom_(x11_.atom("_NET_WM_PID")) {
    if (!x11_ || x11_.root() == 0) {
        return;
    }
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The checked form waits for the server's verdict, so watching_ is settled before the first
    // query. If the selection is refused, query() does not trust its stored answer and asks the
    // server on each call.
    xcb_generic_error_t* error = xcb_request_check(
        x11_.get(), xcb_change_window_attributes_checked(x11_.get(), x11_.root(), XCB_CW_EVENT_MASK, &mask));
    watching_ = error == nullptr;
    std::free(error);
}

FrontmostApplicationInfo X11FrontmostApplication::query() {
    if (!x11_ || x11_.root() == 0) {
        return {};
    }
    // The order of the tests matters: changedSinceLastLook() consumes events, and it runs here
    // only when there is a stored answer they could invalidate.
    if (watching_ && current_ && !changedSinceLastLook()) {
        return lastAnswer_;
    }
    // Events that came in while looking (read with the replies, so the socket never tells of them)
    // may say the window changed meanwhile: look again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        lastAnswer_ = lookUp();
        current_ = watching_;
        if (!watching_ || !changedSinceLastLook()) {
            return lastAnswer_;
        }
        current_ = false;
    }
    // Reached when changes kept arriving through all three attempts. current_ is false here, so
    // the next query looks again instead of reusing this answer.
    return lastAnswer_;
}

bool X11FrontmostApplication::notifyChanges(std::function<void()> changed) {
    // Destroying the old notifier also removes its handler, since the notifier is the connection's
    // context object. At most one callback is therefore registered at a time.
    notifier_.reset();
    if (!changed || !watching_) {
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(x11_.descriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this, changed = std::move(changed)] {
                         if (hasNews()) {
                             changed();
                         }
                     });
    return true;
}

// Reading the events uses them up, so a change is remembered by clearing current_. The result then
// stays true on repeated calls until query() stores an answer that holds, and it is also true
// before the first query.
bool X11FrontmostApplication::hasNews() {
    if (!watching_) {
        return false;
    }
    if (changedSinceLastLook()) {
        current_ = false;
    }
    return !current_;
}

bool X11FrontmostApplication::changedSinceLastLook() {
    bool changed = false;
    // The queue is emptied even after a match, because events left in it would not make the socket
    // readable again and would be taken for new changes at the next look.
    while (xcb_generic_event_t* event = xcb_poll_for_event(x11_.get())) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            changed = changed || (notify->window == x11_.root() && notify->atom == activeWindowAtom_) ||
                      (notify->window == lastWindow_ &&
                       (notify->atom == XCB_ATOM_WM_CLASS || notify->atom == gtkApplicationIDAtom_ ||
                        notify->atom == kdeDesktopFileAtom_));
        }
        std::free(event);
    }
    // A connection that broke reports nothing more: ask, and get nothing.
    return changed || xcb_connection_has_error(x11_.get()) != 0;
}

void X11FrontmostApplication::follow(std::uint32_t window) {
    if (!watching_) {
        return;
    }
    // The window's own names may come after it became active. Errors (a window already gone) arrive as
    // events and are dropped with them.
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // lastWindow_ must still name the previous window here, which is why lookUp() updates it only
    // after this call. An event mask belongs to one client, so clearing it leaves other clients'
    // selections on that window alone.
    if (lastWindow_ != 0) {
        xcb_change_window_attributes(x11_.get(), lastWindow_, XCB_CW_EVENT_MASK, &none);
    }
    if (window != 0) {
        xcb_change_window_attributes(x11_.get(), window, XCB_CW_EVENT_MASK, &mask);
    }
}

// Finds the active window from the root property and describes it when it differs from the last
// one. When no window is active it returns early and leaves lastWindow_ as it was, so that
// window's events keep arriving.
FrontmostApplicationInfo X11FrontmostApplication::lookUp() {
    const QByteArray active = property(x11_.get(), x11_.root(), activeWindowAtom_);
    if (active.size() < 4) {
        return {};
    }
    std::uint32_t window = 0;
    std::memcpy(&window, active.constData(), sizeof window);
    if (window == 0) {
        return {};
    }
    if (window != lastWindow_ || !lastInfo_.bundleID || current_) {
        if (window != lastWindow_) {
            // Selected before the names are read: a change made after the read is reported.
            follow(window);
        }
        lastInfo_ = describe(window);
        lastInfo_.ownWindow = ownedByThisProcess(window);
        lastWindow_ = window;
    }
    return lastInfo_;
}

bool X11FrontmostApplication::ownedByThisProcess(std::uint32_t window) {
    const QByteArray pid = property(x11_.get(), window, wmPidAtom_);
    std::uint32_t value = 0;
    if (pid.size() >= 4) {
        std::memcpy(&value, pid.constData(), sizeof value);
    }
    // A missing or short property leaves the value at 0, which counts as not ours.
    return value != 0 && value == static_cast<std::uint32_t>(QCoreApplication::applicationPid());
}

// Tries the sources from most to least explicit: the GTK id, the KDE desktop file, then WM_CLASS
// matched against the desktop entries. An explicit id is kept even when no entry is found for it,
// and then serves as the name too.
FrontmostApplicationInfo X11FrontmostApplication::describe(std::uint32_t window) {
    QString desktopID = text(property(x11_.get(), window, gtkApplicationIDAtom_));
    if (desktopID.isEmpty()) {
        desktopID = text(property(x11_.get(), window, kdeDesktopFileAtom_));
        if (desktopID.endsWith(QLatin1String(".desktop"))) {
            // The suffix is eight characters long, so "org.example.Editor.desktop" becomes
            // "org.example.Editor".
            desktopID.chop(8);
        }
    }
    if (!desktopID.isEmpty()) {
        const auto entry = entries_->byID(desktopID);
        return {desktopID, entry && !entry->name.isEmpty() ? entry->name : desktopID};
    }
    // WM_CLASS holds the instance and the class name, each ending in NUL.
    const QList<QByteArray> parts = property(x11_.get(), window, XCB_ATOM_WM_CLASS).split('\0');
    const QString instance = parts.size() > 0 ? QString::fromUtf8(parts[0]) : QString();
    const QString windowClass = parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString();
    // The class is tried before the instance, and the first one with a desktop entry decides. The
    // id returned is the entry's own, which may differ from the candidate that matched it.
    for (const QString& candidate : {windowClass, instance}) {
        if (candidate.isEmpty()) {
            continue;
        }
        if (const auto entry = entries_->byWindowClass(candidate)) {
            return {entry->id, entry->name.isEmpty() ? candidate : entry->name};
        }
    }
    // Without an entry the class still identifies the application, as both id and name. An
    // instance name alone is not enough and gives an empty answer.
    if (!windowClass.isEmpty()) {
        return {windowClass, windowClass};
    }
    return {};
}

}  // namespace pastiq
