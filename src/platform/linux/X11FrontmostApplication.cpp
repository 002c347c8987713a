#include "platform/linux/X11FrontmostApplication.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <cstring>

namespace pastiq {
namespace {

// The raw bytes of a window property (any type), at most 4 KiB.
QByteArray property(xcb_connection_t* c, std::uint32_t window, std::uint32_t atom) {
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

QString text(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
}

}  // namespace

X11FrontmostApplication::X11FrontmostApplication(std::unique_ptr<DesktopEntries> entries)
    : entries_(std::move(entries)),
      activeWindowAtom_(x11_.atom("_NET_ACTIVE_WINDOW")),
      gtkApplicationIDAtom_(x11_.atom("_GTK_APPLICATION_ID")),
      kdeDesktopFileAtom_(x11_.atom("_KDE_NET_WM_DESKTOP_FILE")) {}

FrontmostApplicationInfo X11FrontmostApplication::query() {
    if (!x11_ || x11_.root() == 0) {
        return {};
    }
    const QByteArray active = property(x11_.get(), x11_.root(), activeWindowAtom_);
    if (active.size() < 4) {
        return {};
    }
    std::uint32_t window = 0;
    std::memcpy(&window, active.constData(), sizeof window);
    if (window == 0) {
        return {};
    }
    if (window != lastWindow_ || !lastInfo_.bundleID) {
        lastInfo_ = describe(window);
        lastWindow_ = window;
    }
    return lastInfo_;
}

FrontmostApplicationInfo X11FrontmostApplication::describe(std::uint32_t window) {
    QString desktopID = text(property(x11_.get(), window, gtkApplicationIDAtom_));
    if (desktopID.isEmpty()) {
        desktopID = text(property(x11_.get(), window, kdeDesktopFileAtom_));
        if (desktopID.endsWith(QLatin1String(".desktop"))) {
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
    for (const QString& candidate : {windowClass, instance}) {
        if (candidate.isEmpty()) {
            continue;
        }
        if (const auto entry = entries_->byWindowClass(candidate)) {
            return {entry->id, entry->name.isEmpty() ? candidate : entry->name};
        }
    }
    if (!windowClass.isEmpty()) {
        return {windowClass, windowClass};
    }
    return {};
}

}  // namespace pastiq
